// Collecting the characters of a floating-point number, and the whole read over a range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "facets/float_scanning.h"

namespace {

// The widening is the identity, so the tests can pass plain text; only the point and separator
// vary.
vek::__float_chars<char> narrow_chars(char point = '.', char sep = ',') {
  vek::__float_chars<char> c;
  c._M_widen_from([](char ch) { return ch; });
  c._M_point = point;
  c._M_sep = sep;
  return c;
}

// consumed counts every character taken from the input, including a leading plus and the
// separators, which do not show up in collected.
struct CollectCase {
  const char* text;
  const char* grouping;
  const char* collected;
  bool ok;
  size_t consumed;
};

TEST(FloatScanning, Collection) {
  // A failed read keeps what it had: "1e+" takes three characters and leaves "1e". An exponent
  // letter is collected in lower case, and a plus is dropped both in front and in the exponent. A
  // separator ends the number when the grouping is empty or the point has been seen.
  const CollectCase cases[] = {
      {"3.25", "", "3.25", true, 4},
      {"-.5", "", "-.5", true, 3},
      {"+7", "", "7", true, 2},
      {"5.", "", "5.", true, 2},
      {"1e5", "", "1e5", true, 3},
      {"1E-2", "", "1e-2", true, 4},
      {"1e+2x", "", "1e2", true, 4},
      {"1e", "", "1e", false, 2},
      {"1e+", "", "1e", false, 3},
      {"1ex", "", "1e", false, 2},
      {"e5", "", "", false, 0},
      {".", "", ".", false, 1},
      {"-", "", "-", false, 1},
      {"+-1", "", "", false, 1},
      {"", "", "", false, 0},
      {"1.2.3", "", "1.2", true, 3},
      {"1.5e-3x", "", "1.5e-3", true, 6},
      {"1,234.5", "\3", "1234.5", true, 7},
      {"12,34.5", "\3", "1234.5", false, 7},
      {"1,234.5", "", "1", true, 1},
      {"1.5,3", "\3", "1.5", true, 3},
      {",123", "\3", "123", true, 4},
      {",5", "\3", "5", false, 2},
      {"007", "", "007", true, 3},
  };
  for (const CollectCase& c : cases) {
    // in and end point into text, so it has to outlive the call, which advances in.
    std::string text(c.text);
    const char* in = text.data();
    const char* end = in + text.size();
    vek::basic_string<char> buf;
    bool ok = vek::__collect_float_text(buf, in, end, narrow_chars(),
                                        vek::basic_string<char>(c.grouping));
    EXPECT_EQ(ok, c.ok) << c.text;
    EXPECT_STREQ(buf.c_str(), c.collected) << c.text;
    EXPECT_EQ(static_cast<size_t>(in - text.data()), c.consumed) << c.text;
  }
}

TEST(FloatScanning, LocalisedDecimalPoint) {
  // The point and separator swap roles: the dot closes a group of one digit and the comma starts
  // the fraction.
  std::string text = "1.234,5";
  const char* in = text.data();
  const char* end = in + text.size();
  double v = 0;
  EXPECT_TRUE(vek::__read_float(in, end, narrow_chars(',', '.'), vek::basic_string<char>("\3"), v));
  EXPECT_EQ(v, 1234.5);
  EXPECT_EQ(in, end);
}

template <class Float>
struct ReadOutcome {
  bool ok;
  Float value;
  size_t consumed;
};

template <class Float>
ReadOutcome<Float> read(const std::string& text, const char* grouping = "") {
  const char* in = text.data();
  const char* end = in + text.size();
  // -42 is no expected result, so a call that left v untouched would fail the value checks.
  Float v = Float(-42);
  bool ok = vek::__read_float(in, end, narrow_chars(), vek::basic_string<char>(grouping), v);
  return ReadOutcome<Float>{ok, v, static_cast<size_t>(in - text.data())};
}

TEST(FloatScanning, ValueIsStoredEvenWhenMalformed) {
  EXPECT_EQ(read<double>("1e").value, 1.0);
  EXPECT_FALSE(read<double>("1e").ok);
  ReadOutcome<double> e5 = read<double>("e5");
  EXPECT_FALSE(e5.ok);
  EXPECT_EQ(e5.value, 0.0);
  EXPECT_EQ(e5.consumed, 0u);
  EXPECT_EQ(read<double>(".").value, 0.0);
  // Groups of 2 and 2 break the size of 3, yet the separator is skipped and the digits are still
  // converted.
  ReadOutcome<double> grouped = read<double>("12,34.5", "\3");
  EXPECT_FALSE(grouped.ok);
  EXPECT_EQ(grouped.value, 1234.5);
}

TEST(FloatScanning, SignedZerosAndInfinities) {
  ReadOutcome<double> z = read<double>("-0");
  EXPECT_TRUE(z.ok);
  EXPECT_FALSE(std::signbit(z.value));  // no digit stored: +0.0
  // A nonzero digit was stored here, so the sign survives the underflow. The next line holds for
  // either zero, hence the separate signbit check.
  EXPECT_TRUE(std::signbit(read<double>("-1e-400").value));
  EXPECT_EQ(read<double>("-1e-400").value, 0.0);
  // Overflow counts as a successful read that yields infinity.
  ReadOutcome<double> inf = read<double>("1e309");
  EXPECT_TRUE(inf.ok);
  EXPECT_TRUE(std::isinf(inf.value));
  EXPECT_EQ(read<double>("-1e400").value, -HUGE_VAL);
  // 1e39 is well within double but above the largest float, about 3.4e38.
  ReadOutcome<float> finf = read<float>("1e39");
  EXPECT_TRUE(finf.ok);
  EXPECT_EQ(finf.value, HUGE_VALF);
  EXPECT_EQ(read<float>("0.1").value, 0.1f);
  EXPECT_EQ(read<float>("3.4028235e38").value, 3.4028235e38f);
  EXPECT_EQ(read<long double>("3.25").value, 3.25L);
}

TEST(FloatScanning, WideCharactersAreTheWidenedOnes) {
  // A widening that maps the ASCII digits and letters to the full-width forms.
  vek::__float_chars<unsigned short> c;
  // The offset takes '0' (0x30) to 0xFF10, '-' to 0xFF0D and 'e' to 0xFF45, so the array below
  // spells -12.5e3.
  c._M_widen_from([](char ch) { return static_cast<unsigned short>(ch + 0xFEE0); });
  c._M_point = 0xFF0E;
  c._M_sep = 0xFF0C;
  const unsigned short wide[] = {0xFF0D, 0xFF11, 0xFF12, 0xFF0E, 0xFF15, 0xFF45, 0xFF13};
  const unsigned short* in = wide;
  const unsigned short* end = wide + 7;
  double v = 0;
  EXPECT_TRUE(vek::__read_float(in, end, c, vek::basic_string<char>(), v));
  EXPECT_EQ(v, -12.5e3);
  EXPECT_EQ(in, end);
  const unsigned short ascii[] = {'1', '2'};  // plain digits do not widen to themselves here
  in = ascii;
  end = ascii + 2;
  EXPECT_FALSE(vek::__read_float(in, end, c, vek::basic_string<char>(), v));
  EXPECT_EQ(in, ascii);
  // A widening whose digits are not contiguous is looked up digit by digit.
  vek::__float_chars<unsigned short> odd;
  odd._M_widen_from([](char ch) {
    return static_cast<unsigned short>(ch >= '0' && ch <= '9' ? 0x100 + 2 * (ch - '0') : ch);
  });
  odd._M_point = '.';
  odd._M_sep = ',';
  EXPECT_FALSE(odd._M_contiguous_digits);
  // With digit d at 0x100 + 2 * d these are 1, 9 and the gap between 0 and 1. Subtracting the code
  // of 0 would take 0x101 for a 1; the lookup has to stop there, after two characters.
  const unsigned short digits[] = {0x102, 0x112, 0x101};
  in = digits;
  end = digits + 3;
  EXPECT_TRUE(vek::__read_float(in, end, odd, vek::basic_string<char>(), v));
  EXPECT_EQ(v, 19.0);
  EXPECT_EQ(in, digits + 2);
}

}  // namespace
