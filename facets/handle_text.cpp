// The texts of named-locale handles for the narrow, the 16-bit wide and the wchar_t facets.
#include "facets/handle_text.h"

#include "platform_locale/c_locale.h"

#include <cstring>

// Converts the byte strings of a named locale into the string or single character that a facet of
// a given character type needs. The last, unnamed pointer parameter carries no data: its type
// alone selects the overload. Everything wide goes through UTF-16 by way of _Locale_text_to_wide,
// and the wchar_t versions build on the 16-bit ones. Missing or unconvertible text yields an empty
// string, a zero or the given ASCII substitute, not an error.
_VEK_BEGIN_NAMESPACE
namespace {
// The no-break, typographic and ideographic spaces.
bool __is_space_separator(unsigned short __c) {
  return __c == 0xA0 || __c == 0x1680 || (__c >= 0x2000 && __c <= 0x200A) || __c == 0x202F ||
         __c == 0x205F || __c == 0x3000;
}
}  // namespace

basic_string<char> __handle_text(const char* __text, int, const char*) {
  return basic_string<char>(__text != 0 ? __text : "");
}

basic_string<unsigned short> __handle_text(const char* __text, int __code_page,
                                           const unsigned short*) {
  // The length is settled here so that strlen is not called on a null text.
  return __handle_text(__text, __text != 0 ? std::strlen(__text) : 0, __code_page);
}

basic_string<unsigned short> __handle_text(const char* __text, size_t __length, int __code_page) {
  // The first call passes no room and only asks for the number of units; the second fills a string
  // of that size. A differing second count discards the result rather than returning a partly
  // filled string.
  const int __count = _Locale_text_to_wide(__code_page, __text, __length, 0, 0);
  if (__count <= 0) return basic_string<unsigned short>();
  basic_string<unsigned short> __wide(static_cast<size_t>(__count), 0);
  if (_Locale_text_to_wide(__code_page, __text, __length, &__wide[0], __wide.size()) != __count)
    return basic_string<unsigned short>();
  return __wide;
}

// Separators are a few characters; a text too long for the local room reports nothing.
unsigned short __handle_char(const char* __text, int __code_page, char,
                             const unsigned short*) noexcept {
  if (__text == 0) return 0;
  unsigned short __wide[32];
  return _Locale_text_to_wide(__code_page, __text, std::strlen(__text), __wide, 32) > 0 ? __wide[0]
                                                                                        : 0;
}

char __handle_char(const char* __text, int __code_page, char __ascii, const char*) noexcept {
  if (__text == 0) return 0;
  // An empty text returns its null here, before the second byte is looked at. Beyond that, a plain
  // ASCII byte or a single-byte character can be used as it stands.
  if (static_cast<unsigned char>(__text[0]) < 0x80 || __text[1] == 0) return __text[0];
  const unsigned short __wide = __handle_char(__text, __code_page, __ascii,
                                              static_cast<const unsigned short*>(0));
  // A multibyte separator cannot fit one char: in UTF-8 the bytes C2 A0 become 0xA0 and give a
  // space, while E2 80 99 becomes 0x2019 and gives the substitute. A failed conversion is 0 and
  // also gives the substitute.
  return __is_space_separator(__wide) ? ' ' : __ascii;
}

namespace {
inline bool __is_lead_surrogate(unsigned short __u) { return __u >= 0xD800 && __u < 0xDC00; }
inline bool __is_trail_surrogate(unsigned short __u) { return __u >= 0xDC00 && __u < 0xE000; }
}  // namespace

basic_string<wchar_t> __code_points_of(const basic_string<unsigned short>& __utf16) {
  basic_string<wchar_t> __points;
  // Pairs only shrink the text, so the number of units is enough room.
  __points.reserve(__utf16.size());
  for (size_t __i = 0; __i < __utf16.size(); ++__i) {
    const unsigned short __u = __utf16[__i];
    // D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which needs a wchar_t wider than
    // 16 bits. A surrogate without its partner, also one at the very end, is copied unchanged.
    if (__is_lead_surrogate(__u) && __i + 1 < __utf16.size() &&
        __is_trail_surrogate(__utf16[__i + 1])) {
      __points.push_back(static_cast<wchar_t>(0x10000 + ((__u - 0xD800) << 10) +
                                              (__utf16[__i + 1] - 0xDC00)));
      ++__i;
    } else {
      __points.push_back(static_cast<wchar_t>(__u));
    }
  }
  return __points;
}

basic_string<wchar_t> __handle_text(const char* __text, int __code_page, const wchar_t*) {
  return __code_points_of(
      __handle_text(__text, __code_page, static_cast<const unsigned short*>(0)));
}

// Every separator of the platform's locales is one UTF-16 unit.
wchar_t __handle_char(const char* __text, int __code_page, char __ascii, const wchar_t*) noexcept {
  return static_cast<wchar_t>(
      __handle_char(__text, __code_page, __ascii, static_cast<const unsigned short*>(0)));
}

_VEK_END_NAMESPACE
