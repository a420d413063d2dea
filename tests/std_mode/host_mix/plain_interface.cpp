// A std-mode program that calls the host library through its plain interface only. What the
// host library throws is caught through the run-time's std::exception, the one class both
// sides share; the program's std::runtime_error is the library's own, another class.
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "host_library.h"

int main() {
  std::string text = "three little words";
  int n = host_word_count(text.c_str());
  const char* caught = "nothing";
  try {
    host_refuse("no");
  } catch (std::runtime_error&) {
    caught = "std::runtime_error";
  } catch (std::exception& e) {
    caught = std::strcmp(e.what(), "no") == 0 ? "std::exception" : "std::exception, other text";
  }
  std::cout << n << ' ' << caught << std::endl;
  return n == 3 ? 0 : 1;
}
