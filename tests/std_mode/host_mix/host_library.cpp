// A library built on the host's C++ library (libstdc++), as a third-party one would be.
#include <sstream>
#include <stdexcept>
#include <string>

#include "host_library.h"

// An interface of plain C++ types: usable from a program built in std mode.
int host_word_count(const char* text) {
  std::istringstream in(text);
  std::string word;
  int n = 0;
  while (in >> word) ++n;
  return n;
}

// Throws the host library's std::runtime_error.
void host_refuse(const char* why) { throw std::runtime_error(why); }

// An interface with the host library's std::string.
std::string host_greeting(const std::string& name) { return "hello, " + name; }
