// The wchar_t code conversion of named locales against the 16-bit conversion of the same
// locale, in every code page: the same bytes for the same text (a character above U+FFFF being
// one wchar_t and a surrogate pair), the same results and stopping points for every character
// and for random bytes, and random text that reads back whole through random pieces and rooms.
#include <gtest/gtest.h>

#include <vek/locale>

#include <cstdint>
#include <string>
#include <vector>

#include "facets/wchar_code_page_text.h"

namespace {

typedef vek::codecvt<wchar_t, char, int> WcharCodecvt;
typedef vek::codecvt<unsigned short, char, int> WideCodecvt;
using vek_test::CodePageLcg;
using vek_test::Points;
using vek_test::ToUtf16;
using vek_test::Utf16;

Points ToPoints(const unsigned short* from, const unsigned short* end) {
  Points points;
  for (; from != end; ++from) {
    if ((*from & 0xFC00) == 0xD800 && from + 1 != end) {
      points.push_back(static_cast<wchar_t>(0x10000 + ((*from & 0x3FF) << 10) + (from[1] & 0x3FF)));
      ++from;
    } else {
      points.push_back(static_cast<wchar_t>(*from));
    }
  }
  return points;
}

class WcharCodecvtByname : public ::testing::TestWithParam<const char*> {
 protected:
  WcharCodecvtByname()
      : loc_(GetParam()),
        cvt_(vek::use_facet<WcharCodecvt>(loc_)),
        wide_(vek::use_facet<WideCodecvt>(loc_)),
        utf8_(vek_test::IsUtf8Locale(GetParam())) {}

  vek::codecvt_base::result WideOut(const Utf16& text, std::string& bytes) const {
    return vek_test::WideBytes(wide_, text, bytes);
  }
  Points HeldCharacters() const { return vek_test::HeldCharacters(wide_); }
  Points RandomText(CodePageLcg& rng, const Points& held, size_t n) const {
    return vek_test::RandomCodePageText(rng, held, utf8_, n);
  }

  // Writes the text in windows of random sizes into rooms of random sizes.
  std::string PiecewiseOut(CodePageLcg& rng, const Points& text) const {
    std::string bytes;
    const wchar_t* at = text.data();
    const wchar_t* const end = text.data() + text.size();
    int stalls = 0;
    while (at != end && stalls < 100) {
      const wchar_t* window = at + 1 + rng.Next(static_cast<std::uint32_t>(end - at));
      char room[16];
      int state = 0;
      const wchar_t* from_next = nullptr;
      char* to_next = nullptr;
      const vek::codecvt_base::result r =
          cvt_.out(state, at, window, from_next, room, room + 1 + rng.Next(16), to_next);
      EXPECT_NE(r, vek::codecvt_base::error) << at - text.data();
      if (r == vek::codecvt_base::error) break;
      bytes.append(room, to_next);
      stalls = from_next == at ? stalls + 1 : 0;
      at = from_next;
    }
    EXPECT_EQ(at, end);
    return bytes;
  }

  // Reads the bytes in windows of random sizes into rooms of random sizes; a window that ends
  // inside a character is read again from that character's first byte.
  Points PiecewiseIn(CodePageLcg& rng, const std::string& bytes) const {
    Points text;
    const char* at = bytes.data();
    const char* const end = bytes.data() + bytes.size();
    int stalls = 0;
    while (at != end && stalls < 100) {
      const char* window = at + 1 + rng.Next(static_cast<std::uint32_t>(end - at));
      wchar_t room[8];
      int state = 0;
      const char* from_next = nullptr;
      wchar_t* to_next = nullptr;
      const vek::codecvt_base::result r =
          cvt_.in(state, at, window, from_next, room, room + 1 + rng.Next(8), to_next);
      EXPECT_NE(r, vek::codecvt_base::error) << at - bytes.data();
      if (r == vek::codecvt_base::error) break;
      text.insert(text.end(), room, to_next);
      stalls = from_next == at ? stalls + 1 : 0;
      at = from_next;
    }
    EXPECT_EQ(at, end);
    return text;
  }

  vek::locale loc_;
  const WcharCodecvt& cvt_;
  const WideCodecvt& wide_;
  bool utf8_;
};

TEST_P(WcharCodecvtByname, RandomTextGivesTheBytesOfTheWideConversionAndReadsBack) {
  const Points held = HeldCharacters();
  ASSERT_GT(held.size(), 100u);
  CodePageLcg rng = {static_cast<std::uint32_t>(held.size())};
  for (int round = 0; round < 20; ++round) {
    const Points text = RandomText(rng, held, 1 + rng.Next(3000));
    std::string expected;
    ASSERT_EQ(WideOut(ToUtf16(text), expected), vek::codecvt_base::ok) << round;
    const std::string bytes = PiecewiseOut(rng, text);
    ASSERT_TRUE(bytes == expected) << round;
    ASSERT_TRUE(PiecewiseIn(rng, bytes) == text) << round;
  }
}

// Every character of the Basic Multilingual Plane, between two letters: the same result and
// stopping point as the 16-bit conversion, and the same bytes written before it stops.
TEST_P(WcharCodecvtByname, EveryCharacterWritesAsTheWideConversionWritesIt) {
  for (unsigned u = 0; u < 0x10000; ++u) {
    const Points text = {L'a', static_cast<wchar_t>(u), L'b'};
    std::string expected;
    const vek::codecvt_base::result wide_result = WideOut(ToUtf16(text), expected);
    char out[16];
    int state = 0;
    const wchar_t* from_next = nullptr;
    char* to_next = nullptr;
    const vek::codecvt_base::result r =
        cvt_.out(state, text.data(), text.data() + 3, from_next, out, out + 16, to_next);
    // A lone surrogate unit is the end of a pair the 16-bit text has not finished (partial)
    // or none (error); as a code point it is never a character.
    const bool surrogate = u >= 0xD800 && u < 0xE000;
    ASSERT_EQ(r, surrogate ? vek::codecvt_base::error : wide_result) << std::hex << u;
    if (!surrogate) {
      ASSERT_EQ(std::string(out, to_next), expected) << std::hex << u;
    }
    if (r != vek::codecvt_base::ok) {
      ASSERT_EQ(from_next, text.data() + 1) << std::hex << u;
    }
  }
}

// Random bytes, lone and in runs: the same result, stopping point and characters as the
// 16-bit conversion given room for all of them.
TEST_P(WcharCodecvtByname, RandomBytesReadAsTheWideConversionReadsThem) {
  CodePageLcg rng = {99};
  for (int i = 0; i < 20000; ++i) {
    std::string bytes(1 + rng.Next(6), '\0');
    for (char& b : bytes) b = static_cast<char>(rng.Next(4) == 0 ? rng.Next(128) : 128 + rng.Next(128));
    const char* const end = bytes.data() + bytes.size();
    unsigned short units[16];
    int wide_state = 0;
    const char* wide_next = nullptr;
    unsigned short* units_next = nullptr;
    const vek::codecvt_base::result wide_result =
        wide_.in(wide_state, bytes.data(), end, wide_next, units, units + 16, units_next);
    wchar_t points[16];
    int state = 0;
    const char* from_next = nullptr;
    wchar_t* to_next = nullptr;
    const vek::codecvt_base::result r =
        cvt_.in(state, bytes.data(), end, from_next, points, points + 16, to_next);
    ASSERT_EQ(r, wide_result) << i;
    ASSERT_EQ(from_next, wide_next) << i;
    // Stopped at a character's first byte, the state is the state there, which the 16-bit
    // in() leaves as the caller's: the character's bytes are read again from from_next.
    if (r == vek::codecvt_base::partial) {
      ASSERT_EQ(state, 0) << i;
    }
    ASSERT_TRUE(Points(points, to_next) == ToPoints(units, units_next)) << i;
  }
}

// Values that are no character stop the output there, after the characters before them.
TEST_P(WcharCodecvtByname, ValuesThatAreNoCharacterAreErrors) {
  const wchar_t no_character[] = {static_cast<wchar_t>(0xD800), static_cast<wchar_t>(0xDFFF),
                                  static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)};
  for (wchar_t bad : no_character) {
    const wchar_t text[] = {L'x', L'y', bad, L'z'};
    char out[16];
    int state = 0;
    const wchar_t* from_next = nullptr;
    char* to_next = nullptr;
    EXPECT_EQ(cvt_.out(state, text, text + 4, from_next, out, out + 16, to_next),
              vek::codecvt_base::error);
    EXPECT_EQ(from_next, text + 2);
    EXPECT_EQ(std::string(out, to_next), "xy");
  }
  // A character above U+FFFF is one unit in UTF-8 and none in the other code pages.
  const wchar_t smile[] = {L'x', static_cast<wchar_t>(0x1F600)};
  char out[16];
  int state = 0;
  const wchar_t* from_next = nullptr;
  char* to_next = nullptr;
  EXPECT_EQ(cvt_.out(state, smile, smile + 2, from_next, out, out + 16, to_next),
            utf8_ ? vek::codecvt_base::ok : vek::codecvt_base::error);
  EXPECT_EQ(std::string(out, to_next), utf8_ ? "x\xF0\x9F\x98\x80" : "x");
}

// The rest of the facet's description matches the 16-bit conversion's; in UTF-8 the length
// counts characters, each above U+FFFF one, and in other code pages it is the 16-bit count.
TEST_P(WcharCodecvtByname, DescriptionAndLengthMatchTheConversion) {
  EXPECT_EQ(cvt_.encoding(), wide_.encoding());
  EXPECT_EQ(cvt_.max_length(), wide_.max_length());
  EXPECT_FALSE(cvt_.always_noconv());
  const Points held = HeldCharacters();
  CodePageLcg rng = {3};
  for (int i = 0; i < 300; ++i) {
    std::string bytes;
    ASSERT_EQ(WideOut(ToUtf16(RandomText(rng, held, 1 + rng.Next(40))), bytes),
              vek::codecvt_base::ok);
    const size_t max = rng.Next(50);
    const int state = 0;
    const char* const end = bytes.data() + bytes.size();
    const int length = cvt_.length(state, bytes.data(), end, max);
    if (!utf8_) {
      EXPECT_EQ(length, wide_.length(state, bytes.data(), end, max)) << i;
      continue;
    }
    std::vector<wchar_t> room(max + 1);
    int in_state = 0;
    const char* from_next = nullptr;
    wchar_t* to_next = nullptr;
    cvt_.in(in_state, bytes.data(), end, from_next, room.data(), room.data() + max, to_next);
    EXPECT_EQ(length, from_next - bytes.data()) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCodePage, WcharCodecvtByname, ::testing::ValuesIn(vek_test::CodePageLocales()));

}  // namespace
