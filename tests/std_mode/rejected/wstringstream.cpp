// Must not compile in std mode: the wide string streams are the 16-bit ones.
#include <sstream>
int main() { std::wostringstream out; return 0; }
