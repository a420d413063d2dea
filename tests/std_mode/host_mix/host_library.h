// The interface of host_library.cpp, read by both sides.
#include <string>

int host_word_count(const char* text);
void host_refuse(const char* why);
std::string host_greeting(const std::string& name);
