// A std-mode program that calls the host library with a std::string: its std::string is the
// library's, not the host's, so the call names a function the host library does not define.
#include <iostream>
#include <string>

#include "host_library.h"

int main() {
  std::cout << host_greeting("vek") << std::endl;
  return 0;
}
