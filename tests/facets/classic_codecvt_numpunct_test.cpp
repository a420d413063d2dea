// The classic code conversions and numeric punctuation.
#include <gtest/gtest.h>

#include <vek/locale>

namespace {

using vek::codecvt;
using vek::codecvt_base;
// Checks the classic locale's code conversion and numeric punctuation for char and unsigned short
// elements. The conversion tests hand in source and target ranges and then read the result code
// together with the two next pointers, which tell how far each side got. Narrow text is left
// untouched, while wide text is cut to low bytes on output and sign-extended on input. The
// punctuation tests read the built-in values first and then those of a derived facet placed in a
// copy of the locale.
typedef codecvt<char, char, int> narrow_cvt;
typedef codecvt<unsigned short, char, int> wide_cvt;

TEST(ClassicCodecvt, NarrowNeverConverts) {
  const narrow_cvt& cvt = vek::use_facet<narrow_cvt>(vek::locale::classic());
  const char from[] = "abc";
  const char* from_next = nullptr;
  char to[4] = {'x', 'x', 'x', 'x'};
  char* to_next = nullptr;
  EXPECT_EQ(cvt.out(0, from, from + 3, from_next, to, to + 4, to_next), codecvt_base::noconv);
  // With noconv nothing is consumed or written, so both next pointers are set to the start of
  // their ranges and the target keeps its 'x' filler.
  EXPECT_EQ(from_next, from);
  EXPECT_EQ(to_next, to);
  EXPECT_EQ(to[0], 'x');
  int state = 0;
  EXPECT_EQ(cvt.in(state, from, from + 3, from_next, to, to + 4, to_next), codecvt_base::noconv);
  EXPECT_EQ(cvt.unshift(state, to, to + 4, to_next), codecvt_base::noconv);
  EXPECT_EQ(to_next, to);
  EXPECT_EQ(cvt.encoding(), 1);
  EXPECT_TRUE(cvt.always_noconv());
  EXPECT_EQ(cvt.max_length(), 1);
  const char ten[10] = {};
  // The length is the smaller of the bytes available and the maximum asked for: min(10, 3) = 3
  // here and min(2, 3) = 2 below.
  EXPECT_EQ(cvt.length(state, ten, ten + 10, 3), 3);
  EXPECT_EQ(cvt.length(state, ten, ten + 2, 3), 2);
}

TEST(ClassicCodecvt, WideOutTakesLowBytesAndStopsWhenFull) {
  const wide_cvt& cvt = vek::use_facet<wide_cvt>(vek::locale::classic());
  const unsigned short from[] = {0x0041, 0x0142};
  const unsigned short* from_next = nullptr;
  char to[2] = {};
  char* to_next = nullptr;
  // One slot of room takes one of the two units. The result is still ok, not partial, so a caller
  // has to look at from_next to learn that input remains.
  EXPECT_EQ(cvt.out(0, from, from + 2, from_next, to, to + 1, to_next), codecvt_base::ok);
  EXPECT_EQ(from_next, from + 1);
  EXPECT_EQ(to_next, to + 1);
  EXPECT_EQ(to[0], 0x41);
  EXPECT_EQ(cvt.out(0, from, from + 2, from_next, to, to + 2, to_next), codecvt_base::ok);
  EXPECT_EQ(from_next, from + 2);
  // Only the low byte is kept: 0x0142 & 0xFF = 0x42.
  EXPECT_EQ(to[1], 0x42);
  EXPECT_EQ(cvt.encoding(), 1);
  EXPECT_TRUE(cvt.always_noconv());
}

TEST(ClassicCodecvt, WideInSignExtends) {
  const wide_cvt& cvt = vek::use_facet<wide_cvt>(vek::locale::classic());
  const char from[] = "\xe9z";
  const char* from_next = nullptr;
  unsigned short to[3] = {};
  unsigned short* to_next = nullptr;
  EXPECT_EQ(cvt.in(0, from, from + 2, from_next, to, to + 3, to_next), codecvt_base::ok);
  // The byte 0xE9 is -23 as a signed char, and 65536 - 23 = 65513 = 0xFFE9.
  EXPECT_EQ(to[0], 0xFFE9);
  EXPECT_EQ(to[1], 'z');
  EXPECT_EQ(from_next, from + 2);
  EXPECT_EQ(to_next, to + 2);
}

TEST(ClassicNumpunct, BothCharacterTypes) {
  const auto& np = vek::use_facet<vek::numpunct<char>>(vek::locale::classic());
  EXPECT_EQ(np.decimal_point(), '.');
  EXPECT_EQ(np.thousands_sep(), ',');
  EXPECT_TRUE(np.grouping().empty());
  EXPECT_STREQ(np.truename().c_str(), "true");
  EXPECT_STREQ(np.falsename().c_str(), "false");

  const auto& wp = vek::use_facet<vek::numpunct<unsigned short>>(vek::locale::classic());
  EXPECT_EQ(wp.decimal_point(), '.');
  EXPECT_EQ(wp.thousands_sep(), ',');
  vek::basic_string<char> grouping = wp.grouping();  // narrow, also for the wide facet
  EXPECT_TRUE(grouping.empty());
  const unsigned short wtrue[] = {'t', 'r', 'u', 'e', 0};
  const unsigned short wfalse[] = {'f', 'a', 'l', 's', 'e', 0};
  EXPECT_TRUE(wp.truename() == vek::basic_string<unsigned short>(wtrue));
  EXPECT_TRUE(wp.falsename() == vek::basic_string<unsigned short>(wfalse));
}

// A user's numpunct with its own values, installed by the facet-adding constructor.
struct Dutch : vek::numpunct<char> {
  // Only these two queries are overridden; the thousands separator still comes from the base
  // class, which is why the test below sees a comma for both.
  char do_decimal_point() const override { return ','; }
  vek::basic_string<char> do_grouping() const override { return "\3"; }
};

TEST(ClassicNumpunct, UserOverridesAreSeenThroughTheLocale) {
  vek::locale l(vek::locale::classic(), new Dutch);
  const auto& np = vek::use_facet<vek::numpunct<char>>(l);
  EXPECT_EQ(np.decimal_point(), ',');
  EXPECT_EQ(np.grouping(), vek::basic_string<char>("\3"));
  EXPECT_EQ(np.thousands_sep(), ',');
}

}  // namespace
