// Input streams over fuzzer text, for both character types, and the checks every read shares.
#ifndef VEK_TESTS_FUZZ_FUZZ_STREAMS_H
#define VEK_TESTS_FUZZ_FUZZ_STREAMS_H

#include <vek/locale>
#include <vek/sstream>
#include <vek/string>

#include <string>

#include "fuzz_input.h"

namespace vek_fuzz {

// The classic locale and two named ones with other punctuation, names and code pages.
inline const vek::locale& LocaleNumber(unsigned n) {
  static const vek::locale locales[] = {vek::locale::classic(), vek::locale("German_Germany.1252"),
                                        vek::locale("Japanese_Japan.932")};
  return locales[n % 3];
}

// Narrow text as it stands; wide text takes two bytes per character, low byte first, so wide
// readers meet characters outside the narrow range too. The wide end-of-file value 0xFFFF is
// not a character of a wide stream, so it becomes 0xFFFE.
template <class C>
vek::basic_string<C> Widen(const std::string& bytes);
template <>
inline vek::basic_string<char> Widen<char>(const std::string& bytes) {
  return vek::basic_string<char>(bytes.data(), bytes.size());
}
template <>
inline vek::basic_string<unsigned short> Widen<unsigned short>(const std::string& bytes) {
  vek::basic_string<unsigned short> text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const unsigned c =
        static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
    text += static_cast<unsigned short>(c == 0xFFFF ? 0xFFFE : c);
  }
  return text;
}

// The input position of a string stream's buffer.
template <class C>
long InputPosition(vek::basic_istringstream<C>& is) {
  return static_cast<long>(is.rdbuf()->pubseekoff(0, vek::ios_base::cur, vek::ios_base::in));
}

// A facet read leaves only failbit and eofbit, and eofbit only where the input is used up.
template <class C>
void CheckFacetRead(int err, vek::basic_istringstream<C>& is, size_t length) {
  VEK_FUZZ_CHECK((err & ~(vek::ios_base::failbit | vek::ios_base::eofbit)) == 0);
  const long at = InputPosition(is);
  VEK_FUZZ_CHECK(at >= 0 && static_cast<size_t>(at) <= length);
  if (err & vek::ios_base::eofbit) VEK_FUZZ_CHECK(static_cast<size_t>(at) == length);
}

}  // namespace vek_fuzz

#endif
