// num_get for float, double and long double through stream buffer iterators, for both
// character types, with input handed out one character per refill or all at once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "num_get_test.h"

namespace {

using vek::ios_base;
using vek_test::get;

const ios_base::iostate kGood = ios_base::goodbit, kFail = ios_base::failbit,
                        kEof = ios_base::eofbit;
const ios_base::fmtflags kDec = ios_base::dec;

uint64_t bits_of(double d) {
  uint64_t b;
  std::memcpy(&b, &d, sizeof b);
  return b;
}

template <class C>
class NumGetFloat : public ::testing::Test {};
typedef ::testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(NumGetFloat, CharTypes);

struct DoubleCase {
  const char* text;
  ios_base::iostate err;
  uint64_t bits;
  size_t consumed;
};

const uint64_t kInf = 0x7FF0000000000000ULL;

const DoubleCase kDoubleCases[] = {
    {"3.25", kEof, 0x400A000000000000ULL, 4},
    {"3.25 ", kGood, 0x400A000000000000ULL, 4},
    {"-.5", kEof, 0xBFE0000000000000ULL, 3},
    {"+7", kEof, 0x401C000000000000ULL, 2},
    {"5.", kEof, 0x4014000000000000ULL, 2},
    {"1e5", kEof, 0x40F86A0000000000ULL, 3},
    {"1E-2", kEof, 0x3F847AE147AE147BULL, 4},
    {"1e", kFail | kEof, 0x3FF0000000000000ULL, 2},
    {"1e+x", kFail, 0x3FF0000000000000ULL, 3},
    {"e5", kFail, 0, 0},
    {".", kFail | kEof, 0, 1},
    {"", kFail | kEof, 0, 0},
    {"-0", kEof, 0, 2},
    {"-0.0", kEof, 0, 4},
    {"-1e-400", kEof, 0x8000000000000000ULL, 7},
    {"1e309", kEof, kInf, 5},
    {"-1e400", kEof, 0xFFF0000000000000ULL, 6},
    {"123456789012345678901", kEof, 0x441AC53A7E04BCD9ULL, 21},
    {"1e-320", kEof, 0x00000000000007E8ULL, 6},
    {"0.1", kEof, 0x3FB999999999999AULL, 3},
    {"4.9e-324", kEof, 0x0000000000000001ULL, 8},
    {"1,234.5", kGood, 0x3FF0000000000000ULL, 1},  // classic grouping is empty
    {"1.5.5", kGood, 0x3FF8000000000000ULL, 3},
};

TYPED_TEST(NumGetFloat, DoubleTable) {
  for (size_t run : {size_t(1), size_t(1000)}) {
    for (const DoubleCase& c : kDoubleCases) {
      vek_test::Got<double> r = get<TypeParam>(c.text, kDec, -42.0, run);
      EXPECT_EQ(r.err, c.err) << '"' << c.text << "\" run " << run;
      EXPECT_EQ(bits_of(r.value), c.bits) << '"' << c.text << "\" run " << run;
      EXPECT_EQ(r.consumed, c.consumed) << '"' << c.text << "\" run " << run;
    }
  }
}

TYPED_TEST(NumGetFloat, FloatAndLongDouble) {
  typedef TypeParam C;
  vek_test::Got<float> f = get<C>("1e39", kDec, 0.0f);
  EXPECT_EQ(f.err, kEof);  // overflow is no failure
  EXPECT_TRUE(std::isinf(f.value));
  EXPECT_EQ(get<C>("0.1", kDec, 0.0f).value, 0.1f);
  EXPECT_EQ(get<C>("-1e-50", kDec, 1.0f).value, 0.0f);
  EXPECT_TRUE(std::signbit(get<C>("-1e-50", kDec, 1.0f).value));
  vek_test::Got<long double> ld = get<C>("3.25", kDec, 0.0L);
  EXPECT_EQ(ld.err, kEof);
  EXPECT_EQ(ld.value, 3.25L);
  vek_test::Got<long double> bad = get<C>("1e", kDec, 0.0L);
  EXPECT_EQ(bad.err, kFail | kEof);
  EXPECT_EQ(bad.value, 1.0L);
  EXPECT_TRUE(std::isinf(static_cast<double>(get<C>("1e309", kDec, 0.0L).value)));
}

TYPED_TEST(NumGetFloat, LocalePunctuationAndGrouping) {
  typedef TypeParam C;
  vek::locale three = vek_test::input_locale<C>("\3");
  vek_test::Got<double> r = get<C>("1,234.5", kDec, 0.0, 1, three);
  EXPECT_EQ(r.err, kEof);
  EXPECT_EQ(r.value, 1234.5);
  r = get<C>("12,34.5", kDec, 0.0, 1, three);
  EXPECT_EQ(r.err, kFail | kEof);
  EXPECT_EQ(r.value, 1234.5);
  r = get<C>("1.5,3", kDec, 0.0, 1, three);  // no separators in the fraction
  EXPECT_EQ(r.value, 1.5);
  EXPECT_EQ(r.consumed, 3u);
  vek::locale comma_point = vek_test::input_locale<C>("\3", C('.'), C(','));
  r = get<C>("1.234,5", kDec, 0.0, 1, comma_point);
  EXPECT_EQ(r.err, kEof);
  EXPECT_EQ(r.value, 1234.5);
}

TYPED_TEST(NumGetFloat, WideCharactersMustWidenFromTheNarrowOnes) {
  typedef TypeParam C;
  if (sizeof(C) == 1) return;
  // 0x0131 and 0x0165 narrow to '1' and 'e' when cut to 8 bits, but are other characters.
  std::vector<C> text = {C('2'), C(0x0131)};
  vek_test::Got<double> r = vek_test::get_text(text, kDec, 0.0);
  EXPECT_EQ(r.value, 2.0);
  EXPECT_EQ(r.consumed, 1u);
  text = {C('2'), C(0x0165), C('1')};
  r = vek_test::get_text(text, kDec, 0.0);
  EXPECT_EQ(r.value, 2.0);
  EXPECT_EQ(r.err, kGood);
  EXPECT_EQ(r.consumed, 1u);
}

// Doubles written by the number output facet in scientific notation read back unchanged.
template <class C>
void expect_round_trip(int precision, int rounds) {
  std::mt19937_64 rng(precision);
  int failures = 0;
  for (int i = 0; i < rounds; ++i) {
    uint64_t b = rng() & 0x7FFFFFFFFFFFFFFFULL;
    if ((b >> 52) == 0x7FF) continue;
    if (i % 5 == 0) b &= 0x000FFFFFFFFFFFFFULL;
    double d;
    std::memcpy(&d, &b, sizeof d);
    if (i & 1) d = -d;
    std::vector<C> text = vek_test::put_text<C>(d, ios_base::scientific, precision);
    vek_test::Got<double> r = vek_test::get_text(text, kDec, 0.0);
    if ((bits_of(r.value) != bits_of(d) || r.err != kEof) && ++failures <= 5)
      ADD_FAILURE() << std::string(text.begin(), text.end()) << " reads back as " << std::hexfloat
                    << r.value;
  }
  EXPECT_EQ(failures, 0);
}

// Seventeen significant digits identify every double. (An eighteenth digit is dropped, not
// rounded, so longer texts of values just above a power of ten may read one unit lower.)
TYPED_TEST(NumGetFloat, SeventeenDigitScientificOutputRoundTrips) {
  expect_round_trip<TypeParam>(16, 20000);
}

}  // namespace
