// Test helpers: strings of either character type spelled with narrow literals.
#ifndef VEK_TESTS_STRINGS_STRING_TEXT_H
#define VEK_TESTS_STRINGS_STRING_TEXT_H

#include <gtest/gtest.h>
#include <vek/string>

#include <string>

namespace vek_test {

// The string of type S holding the characters of text (each widened as an unsigned byte).
template <class S>
S Text(const char* text) {
  S s;
  for (; *text != 0; ++text)
    s.push_back(static_cast<typename S::value_type>(static_cast<unsigned char>(*text)));
  return s;
}

// The characters of s narrowed back to a std::string, for readable expectations.
template <class S>
std::string Narrow(const S& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) out.push_back(static_cast<char>(s[i]));
  return out;
}

typedef ::testing::Types<vek::string, vek::wstring> StringTypes;

}  // namespace vek_test

#endif
