// Floating-point text: digit conversion, the three notations, the caps and the special words.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "facets/float_text.h"

namespace {

using vek::ios_base;
typedef ios_base::fmtflags flags_t;

// The text with its counted trailing zeros written out.
template <class T>
std::string float_text(flags_t flags, int precision, T v) {
  char buf[vek::__float_text_buffer_size];
  // -1 shows up a count that was never set: converted to size_t it makes the string constructor
  // throw.
  long long zeros = -1;
  char* end = vek::__float_to_text(buf, flags, precision, v, &zeros);
  EXPECT_EQ(*end, '\0');
  // Strictly less, because the terminator at end needs a place in the buffer too.
  EXPECT_LT(end - buf, vek::__float_text_buffer_size);
  return std::string(buf, end) + std::string(static_cast<size_t>(zeros), '0');
}

struct FloatCase {
  double value;
  flags_t flags;
  int precision;
  const char* expected;
};

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

const FloatCase kFloatCases[] = {
    {1234.5, 0, 6, "1234.5"},
    {1234567.0, 0, 6, "1.23457e+06"},
    {0.0001, 0, 6, "0.0001"},
    {0.00001, 0, 6, "1e-05"},
    {100.0, 0, 6, "100"},
    {0.0, 0, 6, "0"},
    {-0.0, 0, 6, "0"},
    {100.0, ios_base::showpoint, 6, "100.000"},
    {0.0, ios_base::showpoint, 6, "0.00000"},
    {-0.0, ios_base::showpoint, 6, "-0.00000"},
    {1.0 / 3, ios_base::fixed, 6, "0.333333"},
    {0.0, ios_base::scientific, 6, "0.000000e+00"},
    {-0.0, ios_base::scientific, 6, "-0.000000e+00"},
    {12345.678, ios_base::scientific, 6, "1.234568e+04"},
    {1e-300, ios_base::scientific | ios_base::uppercase, 6, "1.000000E-300"},
    {123.0, ios_base::showpoint, 0, "1.e+02"},
    {123.0, 0, 0, "123"},
    {1234567.0, 0, 0, "1.23457e+06"},
    {1e10, 0, 6, "1e+10"},
    {1e100, 0, 6, "1e+100"},
    {-1.5, 0, 6, "-1.5"},
    {1.5, ios_base::showpos, 6, "+1.5"},
    {0.0, ios_base::showpos, 6, "+0"},
    {-0.0001, ios_base::fixed, 2, "0.00"},
    {-0.0001, ios_base::fixed | ios_base::showpos, 2, "+0.00"},
    {-0.005, ios_base::fixed, 2, "-0.01"},
    {-0.0, ios_base::fixed, 3, "0.000"},
    {2.5, ios_base::fixed, 0, "2"},  // ties go to even
    {3.5, ios_base::fixed, 0, "4"},
    {2.5, ios_base::fixed | ios_base::showpoint, 0, "2."},
    {0.125, ios_base::fixed, 2, "0.12"},
    {0.375, ios_base::fixed, 2, "0.38"},
    {0.05, ios_base::fixed, 2, "0.05"},
    {0.4, ios_base::fixed, 0, "0"},
    {0.6, ios_base::fixed, 0, "1"},
    {9.9999999, ios_base::fixed, 2, "10.00"},
    {9.9999999, 0, 3, "10"},
    {999999.5, 0, 6, "1e+06"},
    {1.0, ios_base::scientific, 0, "1e+00"},
    {1.0, ios_base::scientific | ios_base::showpoint, 0, "1.e+00"},
    {5e-324, 0, 6, "4.94066e-324"},
    {5e-324, ios_base::scientific, 3, "4.941e-324"},
    {DBL_MAX, 0, 17, "1.7976931348623157e+308"},
    {DBL_MIN, 0, 6, "2.22507e-308"},
    {1.5, ios_base::fixed | ios_base::scientific, 6, "1.5"},  // both bits: general
    {1.5, ios_base::fixed, -1, "1.500000"},                   // a negative precision is the default
    {1.5, ios_base::scientific, -3, "1.500000e+00"},
    {1.5, ios_base::showpoint, -2, "1.50000"},
    {-kInf, 0, 6, "-inf"},
    {kInf, ios_base::showpos, 6, "+inf"},
    {kInf, ios_base::uppercase, 6, "Inf"},
    {kInf, ios_base::fixed, 6, "inf"},
    {kNaN, ios_base::uppercase, 6, "NaN"},
    {kNaN, ios_base::showpos, 6, "+nan"},
    {-kNaN, 0, 6, "-nan"},
};

TEST(FloatText, Table) {
  for (const FloatCase& c : kFloatCases)
    EXPECT_EQ(float_text(c.flags, c.precision, c.value), c.expected)
        << c.value << " flags " << std::hex << c.flags << std::dec << " precision " << c.precision;
}

TEST(FloatText, FixedShowsThirtySixConvertedFractionDigitsThenZeros) {
  // The exact value goes on with 3294.
  EXPECT_EQ(float_text(ios_base::fixed, 40, 0.01),
            "0.010000000000000000208166817117216851"
            "0000");
  // The 36th digit of 0.1 (a 2) lies past the 35-digit cap.
  EXPECT_EQ(float_text(ios_base::fixed, 40, 0.1),
            "0.100000000000000005551115123125782700"
            "0000");
  EXPECT_EQ(float_text(ios_base::fixed, 40, 1.0), "1." + std::string(40, '0'));
}

TEST(FloatText, FixedCapsSignificantDigits) {
  // 1e300 has 301 integer digits; only the first 35 come from the conversion.
  const std::string text = float_text(ios_base::fixed, 0, 1e300);
  ASSERT_EQ(text.size(), 301u);
  // Digits past the cap are zero filler, not the exact digits of the double, which the 70-digit
  // text below shows going on with 48704.
  EXPECT_EQ(text.substr(0, 35), "10000000000000000525047602552044202");
  EXPECT_EQ(text.substr(35), std::string(301 - 35, '0'));
  // long double takes 70.
  const std::string wide = float_text(ios_base::fixed, 0, static_cast<long double>(1e300));
  EXPECT_EQ(wide.substr(0, 70),
            "1000000000000000052504760255204420248704468581108159154915854115511802");
  EXPECT_EQ(wide.substr(70), std::string(301 - 70, '0'));
  // Below 1 the leading zeros are not counted.
  const std::string small = float_text(ios_base::fixed, 36, 1.0 / 3);
  // 36 places are asked for, but the conversion stops at 35 significant digits, so the last 0 is
  // filler.
  EXPECT_EQ(small, "0.333333333333333314829616256247390990");
}

TEST(FloatText, LargestFixedTextsStayInTheBuffer) {
  const std::string max_text =
      float_text(ios_base::fixed | ios_base::showpos | ios_base::showpoint, 36, -DBL_MAX);
  EXPECT_EQ(max_text.size(), 1u + 309 + 1 + 36);
  EXPECT_EQ(max_text.substr(0, 11), "-1797693134");
  const std::string huge = float_text(ios_base::fixed, 100000, -DBL_MAX);
  EXPECT_EQ(huge.size(), 1u + 309 + 1 + 100000);
  // The fraction starts at 311, after the sign, 309 integer digits and the point.
  EXPECT_EQ(huge.substr(311), std::string(100000, '0'));
  const std::string general = float_text(ios_base::showpoint, 5000, DBL_MAX);
  // Precision counts significant digits here: 309 before the point leave 4691 after it.
  EXPECT_EQ(general.size(), 309u + 1 + 5000 - 309);
  const std::string tiny = float_text(ios_base::fixed, 400, 5e-324);
  EXPECT_EQ(tiny.size(), 402u);
  EXPECT_EQ(tiny, "0." + std::string(400, '0'));  // its digits lie past the 36th position
}

TEST(FloatText, ScientificStopsAtThirtyFiveDigits) {
  // The precision asks for 51 digits but 35 come out, with no filler. Zeros counted in error would
  // land after the exponent, since the helper appends them at the end.
  const std::string text = float_text(ios_base::scientific, 50, 0.1);
  EXPECT_EQ(text, "1.0000000000000000555111512312578270e-01");
}

TEST(FloatText, GeneralWithLargePrecision) {
  // 35 converted digits, then trailing zeros dropped.
  EXPECT_EQ(float_text(0, 50, 0.1), "0.1000000000000000055511151231257827");
  // 1e40 has 41 integer digits, fewer than the precision of 50, so it stays out of exponent form;
  // six zeros follow the 35 converted digits.
  EXPECT_EQ(float_text(0, 50, 1e40),
            "10000000000000000303786028427003667"
            "000000");
  // The double nearest 1e60 lies just below it, so its exponent is 59; that is not under 50, so
  // exponent form is used.
  EXPECT_EQ(float_text(0, 50, 1e60), "9.9999999999999994938713529707401887e+59");
}

TEST(DigitConversion, EcvtIsCorrectlyRounded) {
  char digits[64];
  int decpt = 0;
  bool sign = false;
  EXPECT_EQ(vek::__ecvt(-1234.5, 4, digits, &decpt, &sign), 4);
  EXPECT_STREQ(digits, "1234");  // the tie goes to even
  // decpt is the place of the point counted from the first digit: 4 puts it after 1234, and -3
  // below means 0.000 before 123.
  EXPECT_EQ(decpt, 4);
  EXPECT_TRUE(sign);
  vek::__ecvt(0.000123456, 3, digits, &decpt, &sign);
  EXPECT_STREQ(digits, "123");
  EXPECT_EQ(decpt, -3);
  EXPECT_FALSE(sign);
  vek::__ecvt(9.96, 2, digits, &decpt, &sign);
  EXPECT_STREQ(digits, "10");
  // Rounding up 9.96 carries into a new digit, which moves decpt from 1 to 2.
  EXPECT_EQ(decpt, 2);
  vek::__ecvt(0.0, 5, digits, &decpt, &sign);
  EXPECT_STREQ(digits, "00000");
}

TEST(DigitConversion, FcvtGivesIntegerAndFractionDigits) {
  char digits[vek::__fcvt_buffer_size];
  int decpt = 0;
  bool sign = false;
  EXPECT_EQ(vek::__fcvt(123.456, 2, digits, &decpt, &sign), 5);
  EXPECT_STREQ(digits, "12346");
  EXPECT_EQ(decpt, 3);
  // Leading zeros of the fraction are not stored; decpt accounts for them, 0.05 being 0.5 * 10^-1.
  EXPECT_EQ(vek::__fcvt(0.05, 2, digits, &decpt, &sign), 1);
  EXPECT_STREQ(digits, "5");
  EXPECT_EQ(decpt, -1);
  // The value rounds away to no digits, but the sign is still reported, so a caller that prints it
  // has to decide whether to show the minus.
  EXPECT_EQ(vek::__fcvt(-0.0001, 2, digits, &decpt, &sign), 0);
  EXPECT_STREQ(digits, "");
  EXPECT_TRUE(sign);
  EXPECT_EQ(vek::__fcvt(DBL_MAX, 36, digits, &decpt, &sign), 309 + 36);
  EXPECT_EQ(decpt, 309);
}

struct GroupCase {
  const char* text;
  const char* expected;
};

TEST(FloatGrouping, OnlyTheIntegerPartIsGrouped) {
  const GroupCase cases[] = {
      {"1234567.25", "1,234,567.25"},
      {"-1234567", "-1,234,567"},
      {"+1234.5678", "+1,234.5678"},
      {"1.23457e+06", "1.23457e+06"},
      {"12345e+10", "12,345e+10"},
      {"123", "123"},
      {"-inf", "-inf"},
      {"NaN", "NaN"},
      {"0.000012345", "0.000012345"},
  };
  for (const GroupCase& c : cases) {
    // copy writes no terminator, so the zeroed buffer supplies it; the extra room is for the
    // separators, which are inserted in place.
    char buf[64] = {};
    const std::string text = c.text;
    text.copy(buf, text.size());
    // The integer part is located before grouping because the insertion shifts what follows it. It
    // ends at a point or an exponent letter, as in 12345e+10, and words such as inf have nothing
    // to group.
    const vek::__integer_part part = vek::__find_integer_part(buf, buf + text.size());
    const int len =
        vek::__group_integer_part(buf, static_cast<int>(text.size()), part, vek::string("\3"), ',');
    EXPECT_EQ(std::string(buf, len), c.expected);
  }
}

TEST(FloatGrouping, LargestIntegerPartWithSingleDigitGroups) {
  char buf[vek::__float_text_buffer_size];
  long long zeros = 0;
  char* end = vek::__float_to_text(buf, ios_base::fixed | ios_base::showpos, 36, -DBL_MAX, &zeros);
  const vek::__integer_part part = vek::__find_integer_part(buf, end);
  const int len =
      vek::__group_integer_part(buf, static_cast<int>(end - buf), part, vek::string("\1"), '\'');
  ASSERT_LT(len, vek::__float_text_buffer_size);
  EXPECT_EQ(len, 1 + 309 + 308 + 1 + 36);
  EXPECT_EQ(std::string(buf, 8), "-1'7'9'7");
  // With 36 digits after the point, the point sits at len - 37 and the last integer digit just
  // before it. That digit is a 0 since only the first 35 are converted.
  EXPECT_EQ(buf[len - 38], '0');
  EXPECT_EQ(buf[len - 37], '.');
}

}  // namespace
