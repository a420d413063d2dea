// The library's decimal-to-binary conversion: fixed cases, the power table against exact
// arithmetic, a bit-for-bit comparison with an independent model over random texts, and
// round trips of shortest-form scientific output.
#include <gtest/gtest.h>

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "facets/decimal_conversion.h"
#include "facets/decimal_powers.h"
#include "facets/internal/decimal_model.h"

namespace {

uint64_t bits_of(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

double from_bits(uint64_t b) {
  double d;
  std::memcpy(&d, &b, sizeof d);
  return d;
}

struct TextCase {
  const char* text;
  uint64_t bits;
};

const uint64_t kPosInf = 0x7FF0000000000000ULL, kNegInf = 0xFFF0000000000000ULL;
const uint64_t kNegZero = 0x8000000000000000ULL;

TEST(DecimalConversion, FixedCases) {
  const TextCase cases[] = {
      {"3.25", bits_of(3.25)},
      {"-.5", bits_of(-0.5)},
      {"+7", bits_of(7.0)},
      {"5.", bits_of(5.0)},
      {"1e5", bits_of(100000.0)},
      {"1E-2", 0x3F847AE147AE147BULL},
      {"1e", bits_of(1.0)},
      {"1e-", bits_of(1.0)},
      {"1e+5", bits_of(100000.0)},
      {"1e 5", bits_of(100000.0)},
      {"  \t12", bits_of(12.0)},
      {"", 0},
      {".", 0},
      {"-", 0},
      {"-0", 0},
      {"-0.0", 0},
      {"-000.000e5", 0},
      {"-1e-400", kNegZero},
      {"1e309", kPosInf},
      {"-1e400", kNegInf},
      {"123456789012345678901", 0x441AC53A7E04BCD9ULL},
      {"1e-320", 0x00000000000007E8ULL},
      {"0.1", 0x3FB999999999999AULL},
      {"4.9e-324", 0x0000000000000001ULL},
      {"2.4703282292062327e-324", 0},                      // just below half the smallest
      {"2.2250738585072011e-308", 0x000FFFFFFFFFFFFFULL},  // largest subnormal
      {"2.2250738585072014e-308", 0x0010000000000000ULL},  // smallest normal
      {"1.7976931348623157e308", 0x7FEFFFFFFFFFFFFFULL},   // largest finite
      {"1.7976931348623159e308", kPosInf},                 // rounds past the largest
      {"9007199254740993", bits_of(9007199254740992.0)},   // halfway: ties to even (down)
      {"9007199254740995", bits_of(9007199254740996.0)},   // halfway: ties to even (up)
      {"1e341", kPosInf},                                  // exponent replaces the point
      {"0.0001e312", bits_of(1e308)},                      // exponent added (within 340)
      {"1e-341", 0},
      {"1e0000000000000000000000005", bits_of(1e5)},  // leading zeros of an exponent
      {"1e99999999999999999999", kPosInf},            // exponent digits stop past 340
      {"1.5.5", bits_of(1.5)},                        // a second point ends the number
      {".000000000000000000001e21", bits_of(1.0)},
      {"12x", bits_of(12.0)},
  };
  for (const TextCase& c : cases)
    EXPECT_EQ(bits_of(vek::__decimal_text_to_double(c.text)), c.bits) << '"' << c.text << '"';
}

TEST(DecimalConversion, LongDoubleLimits) {
  // The long double reading adds only exponents in -357..308 and keeps 34 digits.
  EXPECT_EQ(bits_of(double(vek::__decimal_text_to_long_double("0.01e309"))), kPosInf);
  EXPECT_EQ(bits_of(vek::__decimal_text_to_double("0.01e309")), bits_of(1e307));
  EXPECT_EQ(double(vek::__decimal_text_to_long_double("3.25")), 3.25);
  EXPECT_EQ(bits_of(double(vek::__decimal_text_to_long_double("-1e-400"))), kNegZero);
  EXPECT_EQ(bits_of(double(vek::__decimal_text_to_long_double("1e-358"))), 0u);
  // An 18th digit that decides the rounding counts for long double, not for double.
  EXPECT_EQ(vek::__decimal_text_to_double("1.00000000000000012"), 1.0);
  EXPECT_EQ(double(vek::__decimal_text_to_long_double("1.00000000000000012")),
            from_bits(0x3FF0000000000001ULL));
  EXPECT_EQ(
      double(vek::__decimal_text_to_long_double("1234567890123456789012345678901234e-33")),
      decimal_model::convert("1234567890123456789012345678901234e-33", decimal_model::kLongDouble));
}

TEST(DecimalConversion, PowerTableMatchesExactArithmetic) {
  std::vector<int> powers;
  for (int p = 1; p <= 27; ++p) powers.push_back(p);
  for (int k = 2; k <= 11; ++k) powers.push_back(28 * k - 1);
  for (int k = 1; k <= 13; ++k) powers.push_back(-28 * k);
  for (int p : powers) {
    decimal_model::Power want = decimal_model::exact_power(p);
    const vek::__decimal_power& got = vek::__decimal_power_of(p);
    EXPECT_EQ(got._M_mantissa, want.mantissa) << "10^" << p;
    EXPECT_EQ(got._M_exponent, want.exponent) << "10^" << p;
  }
  // The entries the table is known by.
  EXPECT_EQ(vek::__decimal_power_of(1)._M_mantissa, 0xA000000000000000ULL);
  EXPECT_EQ(vek::__decimal_power_of(1)._M_exponent, 4);
  EXPECT_EQ(vek::__decimal_power_of(27)._M_mantissa, 0xCECB8F27F4200F3AULL);
  EXPECT_EQ(vek::__decimal_power_of(27)._M_exponent, 90);
  EXPECT_EQ(vek::__decimal_power_of(307)._M_mantissa, 0xE3D8F9E563A198E5ULL);
  EXPECT_EQ(vek::__decimal_power_of(307)._M_exponent, 1020);
  EXPECT_EQ(vek::__decimal_power_of(-28)._M_mantissa, 0xFD87B5F28300CA0EULL);
  EXPECT_EQ(vek::__decimal_power_of(-28)._M_exponent, -93);
  EXPECT_EQ(vek::__decimal_power_of(-364)._M_mantissa, 0xE1AFA13AFBD14D6EULL);
  EXPECT_EQ(vek::__decimal_power_of(-364)._M_exponent, -1209);
}

TEST(DecimalConversion, RoundingToHigh64) {
  EXPECT_EQ(vek::__round_to_high_64(4, 0x7FFFFFFFFFFFFFFFULL), 4u);
  EXPECT_EQ(vek::__round_to_high_64(4, 0x8000000000000000ULL), 4u);  // tie, even stays
  EXPECT_EQ(vek::__round_to_high_64(5, 0x8000000000000000ULL), 6u);  // tie, odd goes up
  EXPECT_EQ(vek::__round_to_high_64(4, 0x8000000000000001ULL), 5u);
}

TEST(DecimalConversion, ScalingKeepsTheMantissaNormalised) {
  for (int dexp = -358; dexp <= 308; ++dexp) {
    unsigned long long v = 0xF000000000000000ULL;
    int bexp = 0;
    vek::__scale_by_power_of_ten(v, dexp, bexp);
    EXPECT_NE(v >> 63, 0u) << dexp;
    uint64_t model_v = 0xF000000000000000ULL;
    int model_bexp = decimal_model::scale(model_v, dexp);
    EXPECT_EQ(v, model_v) << dexp;
    EXPECT_EQ(bexp, model_bexp) << dexp;
  }
}

// A random text of the shapes the collection step produces, plus the looser ones the
// converter accepts (spaces, '+', exponent signs, leading zeros, long digit runs).
std::string random_text(std::mt19937& rng) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::string s;
  const char* signs[] = {"", "", "-", "+", " "};
  s += signs[pick(5)];
  auto digits = [&](int n) {
    for (int i = 0; i < n; ++i) s += static_cast<char>('0' + pick(10));
  };
  if (pick(4) == 0) s += std::string(static_cast<size_t>(pick(5)), '0');
  digits(pick(4) == 0 ? pick(40) : pick(20));
  if (pick(2)) {
    s += '.';
    if (pick(4) == 0) s += std::string(static_cast<size_t>(pick(30)), '0');
    digits(pick(25));
  }
  if (pick(3)) {
    s += pick(2) ? 'e' : 'E';
    const char* esigns[] = {"", "-", "+", " "};
    s += esigns[pick(4)];
    int range = pick(8) == 0 ? 1000 : 360;
    s += std::to_string(pick(range));
  }
  return s;
}

TEST(DecimalConversion, AgreesWithTheModelOnRandomTexts) {
  std::mt19937 rng(20261222);
  const int count = 200000;
  int differs_from_strtod = 0, mismatches = 0;
  for (int i = 0; i < count; ++i) {
    std::string s = random_text(rng);
    double got = vek::__decimal_text_to_double(s.c_str());
    double want = decimal_model::convert(s, decimal_model::kDouble);
    if (bits_of(got) != bits_of(want) && ++mismatches <= 10)
      ADD_FAILURE() << '"' << s << "\" gives " << std::hexfloat << got << ", model " << want;
    double ld = double(vek::__decimal_text_to_long_double(s.c_str()));
    double ld_want = decimal_model::convert(s, decimal_model::kLongDouble);
    if (bits_of(ld) != bits_of(ld_want) && ++mismatches <= 10)
      ADD_FAILURE() << "long double \"" << s << "\" gives " << std::hexfloat << ld << ", model "
                    << ld_want;
    if (bits_of(got) != bits_of(std::strtod(s.c_str(), nullptr))) ++differs_from_strtod;
  }
  EXPECT_EQ(mismatches, 0);
  // For information only: by design the conversion is not always correctly rounded.
  std::printf("texts differing from strtod: %d of %d\n", differs_from_strtod, count);
  ::testing::Test::RecordProperty("differs_from_strtod", differs_from_strtod);
}

TEST(DecimalConversion, SeventeenDigitScientificTextRoundTrips) {
  std::mt19937_64 rng(17);
  int failures = 0;
  for (int i = 0; i < 200000; ++i) {
    uint64_t b = rng() & 0x7FFFFFFFFFFFFFFFULL;
    if ((b >> 52) == 0x7FF) continue;            // infinities and NaNs have no digits
    if (i % 7 == 0) b &= 0x000FFFFFFFFFFFFFULL;  // a share of subnormals
    double d = from_bits(b) * ((i & 1) ? -1.0 : 1.0);
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf - 1, d, std::chars_format::scientific, 16);
    *r.ptr = '\0';
    double back = vek::__decimal_text_to_double(buf);
    if (bits_of(back) != bits_of(d) && ++failures <= 10)
      ADD_FAILURE() << buf << " reads back as " << std::hexfloat << back;
  }
  EXPECT_EQ(failures, 0);
}

}  // namespace
