// Test support: the named locales of every code page and random wchar_t text of the characters
// each one's 16-bit conversion writes and reads back, for the wchar_t conversion tests.
#ifndef VEK_TESTS_FACETS_WCHAR_CODE_PAGE_TEXT_H
#define VEK_TESTS_FACETS_WCHAR_CODE_PAGE_TEXT_H

#include <vek/locale>

#include <cstdint>
#include <string>
#include <vector>

namespace vek_test {

typedef std::vector<unsigned short> Utf16;
typedef std::vector<wchar_t> Points;

inline const std::vector<const char*>& CodePageLocales() {
  static const std::vector<const char*> locales = {
      "Thai_Thailand.874",
      "Japanese_Japan.932",
      "Chinese (Simplified)_People's Republic of China.936",
      "Korean_Korea.949",
      "Chinese (Traditional)_Taiwan.950",
      "Polish_Poland.1250",
      "Russian_Russia.1251",
      "English_United States.1252",
      "Greek_Greece.1253",
      "Turkish_Turkey.1254",
      "Hebrew_Israel.1255",
      "Arabic_Saudi Arabia.1256",
      "Lithuanian_Lithuania.1257",
      "Vietnamese_Viet Nam.1258",
      "English_United States.65001",
  };
  return locales;
}

inline bool IsUtf8Locale(const char* name) {
  return std::string(name).find(".65001") != std::string::npos;
}

// A small deterministic generator, so the run is the same everywhere.
struct CodePageLcg {
  std::uint32_t state;
  std::uint32_t Next(std::uint32_t bound) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % bound;
  }
};

inline Utf16 ToUtf16(const Points& points) {
  Utf16 units;
  for (wchar_t c : points) {
    const std::uint32_t u = static_cast<std::uint32_t>(c);
    if (u < 0x10000) {
      units.push_back(static_cast<unsigned short>(u));
    } else {
      units.push_back(static_cast<unsigned short>(0xD800 | (u - 0x10000) >> 10));
      units.push_back(static_cast<unsigned short>(0xDC00 | (u & 0x3FF)));
    }
  }
  return units;
}

// The 16-bit conversion of a whole text at once: its result, and the bytes it wrote.
inline vek::codecvt_base::result WideBytes(const vek::codecvt<unsigned short, char, int>& wide,
                                           const Utf16& text, std::string& bytes) {
  std::vector<char> out(4 * text.size() + 4);
  int state = 0;
  const unsigned short* from_next = nullptr;
  char* to_next = nullptr;
  const vek::codecvt_base::result r =
      wide.out(state, text.data(), text.data() + text.size(), from_next, out.data(),
               out.data() + out.size(), to_next);
  bytes.assign(out.data(), to_next);
  return r;
}

// The characters of the Basic Multilingual Plane from U+0001 that the 16-bit conversion writes
// and reads back as themselves.
inline Points HeldCharacters(const vek::codecvt<unsigned short, char, int>& wide) {
  Points held;
  for (unsigned u = 1; u < 0xFFFF; ++u) {
    if (u >= 0xD800 && u < 0xE000) continue;
    std::string bytes;
    if (WideBytes(wide, Utf16(1, static_cast<unsigned short>(u)), bytes) != vek::codecvt_base::ok)
      continue;
    unsigned short back[4];
    const char* from_next = nullptr;
    unsigned short* to_next = nullptr;
    if (wide.in(0, bytes.data(), bytes.data() + bytes.size(), from_next, back, back + 4,
                to_next) == vek::codecvt_base::ok &&
        to_next == back + 1 && back[0] == u)
      held.push_back(static_cast<wchar_t>(u));
  }
  return held;
}

// n characters drawn from held; in UTF-8 one in six is above U+FFFF.
inline Points RandomCodePageText(CodePageLcg& rng, const Points& held, bool utf8, size_t n) {
  Points text;
  while (text.size() < n) {
    if (utf8 && rng.Next(6) == 0)
      text.push_back(static_cast<wchar_t>(0x10000 + rng.Next(0x100000)));
    else
      text.push_back(held[rng.Next(static_cast<std::uint32_t>(held.size()))]);
  }
  return text;
}

}  // namespace vek_test

#endif
