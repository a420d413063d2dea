// Integer input over pointer ranges: base detection, limits of every width, grouping, wide
// characters, and a seeded comparison with the host's from_chars.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "facets/integer_scanning.h"

namespace {

// Both arrays list the sign and prefix characters in the same order, one per character type, so
// the narrow and wide tests hand the scanner equivalent tables.
const char kNarrowPrefix[] = {'+', '-', '0', 'x', 'X'};
const unsigned short kWidePrefix[] = {'+', '-', '0', 'x', 'X'};

// What one call to the reader left behind. The value is kept even when the call fails, because an
// overflow still stores a limit and a grouping error still stores the number read.
template <class Int>
struct Outcome {
  bool ok;
  bool stored;
  Int value;
  size_t consumed;
};

// Runs the reader over the text and measures its effects from outside: the reader advances in and
// writes v through its arguments, so the distance from the start of the text is the number of
// characters consumed.
template <class Int>
Outcome<Int> read(const std::string& text, int base_mode, const char* grouping = "",
                  char sep = ',') {
  const char* in = text.data();
  const char* end = in + text.size();
  // The sentinel reveals whether the reader wrote to v. An input whose value is 77 would be
  // reported as not stored, so a test that checks the stored field must not use that number.
  const Int sentinel = Int(77);
  Int v = sentinel;
  vek::basic_string<char> g(grouping);
  bool ok = vek::__read_integer(in, end, base_mode, kNarrowPrefix, sep, g, v);
  return Outcome<Int>{ok, v != sentinel, v, static_cast<size_t>(in - text.data())};
}

struct BaseCase {
  const char* text;
  int base_mode;
  bool ok;
  long value;  // expected stored value; unused when nothing is stored
  bool stored;
  size_t consumed;
};

TEST(IntegerScanning, SignAndBaseDetection) {
  const int any = vek::__base_from_prefix;
  // Failure and position are independent here. "0x" fails after two characters because the prefix
  // is consumed before a digit is found missing. "08" succeeds with 0 after one character: the
  // leading 0 selects octal and 8 is no octal digit. "0x10" in base 10 likewise stops at the x
  // with value 0.
  const BaseCase cases[] = {
      {"0x1A", any, true, 26, true, 4},  {"0X1a", any, true, 26, true, 4},
      {"017", any, true, 15, true, 3},   {"0", any, true, 0, true, 1},
      {"08", any, true, 0, true, 1},     {"0x ", any, false, 0, false, 2},
      {"0x", any, false, 0, false, 2},   {"-0x1a", any, true, -26, true, 5},
      {"+12", any, true, 12, true, 3},   {"-", any, false, 0, false, 1},
      {"+", any, false, 0, false, 1},    {"", any, false, 0, false, 0},
      {"x1", any, false, 0, false, 0},   {"12a", any, true, 12, true, 2},
      {"ff", 16, true, 255, true, 2},    {"0xff", 16, true, 255, true, 4},
      {"0XFF", 16, true, 255, true, 4},  {"0", 16, true, 0, true, 1},
      {"0x", 16, false, 0, false, 2},    {"0g", 16, true, 0, true, 1},
      {"-0x10", 16, true, -16, true, 5}, {"0x10", 10, true, 0, true, 1},
      {"010", 10, true, 10, true, 3},    {"017", 8, true, 15, true, 3},
      {"08", 8, true, 0, true, 1},       {"0x1", 8, true, 0, true, 1},
      {"-+1", any, false, 0, false, 1},  {" 1", any, false, 0, false, 0},
  };
  for (const BaseCase& c : cases) {
    Outcome<long> r = read<long>(c.text, c.base_mode);
    EXPECT_EQ(r.ok, c.ok) << '"' << c.text << "\" base " << c.base_mode;
    EXPECT_EQ(r.stored, c.stored) << '"' << c.text << "\" base " << c.base_mode;
    if (c.stored) {
      EXPECT_EQ(r.value, c.value) << c.text;
    }
    EXPECT_EQ(r.consumed, c.consumed) << '"' << c.text << "\" base " << c.base_mode;
  }
}

// The result packs three facts into one int: the base times 4, plus 2 for a minus sign, plus 1 for
// a zero that counts as a digit. "-0x5" gives 16 * 4 + 2 = 66. In base 16, "0" gives 65 but "0x"
// gives 64, since that zero belongs to the prefix; this is what separates a valid zero from a
// prefix without digits.
TEST(IntegerScanning, ScanReportsBaseSignAndZeroDigit) {
  struct Case {
    const char* text;
    int base_mode;
    int result;
  } cases[] = {
      {"-0x5", 0, 16 * 4 + 2}, {"017", 0, 8 * 4 + 1}, {"0", 0, 8 * 4 + 1},    {"5", 0, 10 * 4},
      {"0", 16, 16 * 4 + 1},   {"0x", 16, 16 * 4},    {"-0", 10, 10 * 4 + 2},
  };
  for (const Case& c : cases) {
    const char* in = c.text;
    const char* end = in + std::char_traits<char>::length(in);
    EXPECT_EQ(vek::__scan_sign_and_base(in, end, c.base_mode, kNarrowPrefix), c.result) << c.text;
  }
}

// "1" followed by as many zeros as it takes to pass the limit is MAX + 1 in decimal text.
std::string plus_one(std::string digits) {
  // Adds one with carry from the right: "1299" becomes "1300", and "999" turns into zeros and
  // gains a leading 1. Testing i before decrementing it lets the unsigned index reach 0 without
  // wrapping.
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

template <class Int>
class IntegerLimits : public ::testing::Test {};
typedef ::testing::Types<long, unsigned short, unsigned int, unsigned long, long long,
                         unsigned long long>
    IntegerTypes;
TYPED_TEST_SUITE(IntegerLimits, IntegerTypes);

TYPED_TEST(IntegerLimits, LimitsOfTheWidth) {
  typedef TypeParam Int;
  const Int max = std::numeric_limits<Int>::max(), min = std::numeric_limits<Int>::min();
  const std::string max_text = std::to_string(max);
  const std::string over = plus_one(max_text);
  Outcome<Int> r = read<Int>(max_text, 10);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.value, max);
  // One past the maximum fails but still stores the maximum, and the whole number is consumed, so
  // the next read would not start in the middle of it.
  r = read<Int>(over, 10);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.value, max);
  EXPECT_EQ(r.consumed, over.size());
  r = read<Int>(over + "123456789", 10);  // every digit is consumed after an overflow
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.value, max);
  EXPECT_EQ(r.consumed, over.size() + 9);
  // A signed maximum has a 7 as its top hex digit, so one f fewer is needed: a 4-byte signed type
  // gives "7fffffff", a 2-byte unsigned one "ffff".
  const std::string hex_max(sizeof(Int) * 2 - (min < 0 ? 1 : 0), 'f');
  r = read<Int>((min < 0 ? "7" : "") + hex_max, 16);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.value, max);
  // A 1 followed by two zeros per byte is 2 to the power of the width, one past the unsigned
  // maximum and therefore too large for the signed types as well.
  r = read<Int>("1" + std::string(sizeof(Int) * 2, '0'), 16);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.value, max);
  if (min < 0) {
    const std::string min_text = std::to_string(min);
    r = read<Int>(min_text, 10);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, min);
    // substr(1) drops the minus so that plus_one works on digits alone. For 32 bits this yields
    // "-2147483649", which must clamp to the minimum rather than the maximum.
    r = read<Int>("-" + plus_one(min_text.substr(1)), 10);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.value, min);
  } else {
    r = read<Int>("-1", 10);  // modular negation, no failure
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, max);
    // Negation wraps modulo the width: for 16 bits, 65536 - 65535 = 1.
    r = read<Int>("-" + max_text, 10);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.value, Int(1));
    // An overflowing magnitude is clamped and not negated afterwards, otherwise the result would
    // be 1 instead of the maximum.
    r = read<Int>("-" + over, 10);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.value, max);
  }
}

// Random digit strings in every base against from_chars, for one target type.
template <class Int>
void compare_with_from_chars(std::mt19937& rng, int rounds) {
  const char digits[] = "0123456789abcdefABCDEF";
  const int bases[] = {8, 10, 16};
  for (int i = 0; i < rounds; ++i) {
    int base = bases[rng() % 3];
    // Bases 8 and 10 draw from the first 8 or 10 characters; base 16 draws from all 22, which
    // mixes lower and upper case letters.
    int alphabet = base == 16 ? 22 : base;
    std::string mag;
    // Up to 24 digits exceeds what 64 bits can hold in each of the three bases (22 octal, 20
    // decimal, 16 hex), so both fitting and overflowing values turn up.
    size_t len = 1 + rng() % 24;
    for (size_t k = 0; k < len; ++k) mag += digits[rng() % static_cast<unsigned>(alphabet)];
    bool negative = rng() % 3 == 0;
    std::string text = (negative ? "-" : "") + mag;
    Int want{};
    bool want_ok;
    if (std::numeric_limits<Int>::is_signed) {
      auto res = std::from_chars(text.data(), text.data() + text.size(), want, base);
      want_ok = res.ec == std::errc();
      // from_chars leaves its output untouched when the value is out of range, so the expected
      // limit has to be filled in here.
      if (!want_ok)
        want = negative ? std::numeric_limits<Int>::min() : std::numeric_limits<Int>::max();
    } else {
      // For unsigned types from_chars accepts no minus sign. The magnitude is converted alone and
      // negated by hand below, where the outer cast matters: unsigned short is promoted to int, so
      // 0 - 5 is -5 until the cast makes it 65531.
      auto res = std::from_chars(mag.data(), mag.data() + mag.size(), want, base);
      want_ok = res.ec == std::errc();
      if (!want_ok)
        want = std::numeric_limits<Int>::max();
      else if (negative)
        want = Int(Int(0) - want);
    }
    Outcome<Int> r = read<Int>(text, base);
    // A failed ASSERT leaves this helper but not the calling test, so the remaining types are
    // still compared.
    ASSERT_EQ(r.ok, want_ok) << text << " base " << base;
    ASSERT_EQ(r.value, want) << text << " base " << base;
    ASSERT_EQ(r.consumed, text.size()) << text;
  }
}

TEST(IntegerScanning, AgreesWithFromCharsInEveryBaseAndWidth) {
  // The fixed seed makes failures repeatable. One generator runs through the six calls, so
  // reordering them or changing a round count changes the inputs of the later types.
  std::mt19937 rng(8);
  compare_with_from_chars<long>(rng, 20000);
  compare_with_from_chars<unsigned short>(rng, 20000);
  compare_with_from_chars<unsigned int>(rng, 20000);
  compare_with_from_chars<unsigned long>(rng, 20000);
  compare_with_from_chars<long long>(rng, 20000);
  compare_with_from_chars<unsigned long long>(rng, 20000);
}

struct GroupCase {
  const char* text;
  const char* grouping;
  bool ok;
  long value;
  size_t consumed;
};

TEST(IntegerScanning, ThousandsSeparators) {
  // Sizes are checked from the right and the last size repeats, while the leftmost group may be
  // shorter: "12,34,567" fits "\3\2", but "1,234,567" has three digits where two are due. A wrong
  // group clears ok yet keeps the value, as "1,23" still gives 123. Without grouping the separator
  // simply ends the number.
  const GroupCase cases[] = {
      {"1,234,567", "\3", true, 1234567, 9},   {"12,345", "\3", true, 12345, 6},
      {"1,23", "\3", false, 123, 4},           {"1234,567", "\3", false, 1234567, 8},
      {"123,456", "\3", true, 123456, 7},      {",123", "\3", true, 123, 4},
      {"123,", "\3", false, 123, 4},           {"1,234", "", true, 1, 1},
      {"12,34,567", "\3\2", true, 1234567, 9}, {"1,234,567", "\3\2", false, 1234567, 9},
      {"1234", "\3", true, 1234, 4},           {"-1,000", "\3", true, -1000, 6},
  };
  for (const GroupCase& c : cases) {
    Outcome<long> r = read<long>(c.text, 10, c.grouping);
    EXPECT_EQ(r.ok, c.ok) << c.text;
    EXPECT_TRUE(r.stored) << c.text;
    EXPECT_EQ(r.value, c.value) << c.text;
    EXPECT_EQ(r.consumed, c.consumed) << c.text;
  }
}

TEST(IntegerScanning, OverlongGroupsAndTooManySeparators) {
  // A group of 300 digits does not pass for a short one once it is counted in 8 bits.
  std::string long_group = std::string(300, '1') + ",111";
  EXPECT_FALSE(read<unsigned long long>(long_group, 10, "\3").ok);
  // The first group has 201 digits, but leading zeros keep the value at 1234. Overflow is thus
  // ruled out, and the failure can come from the group size alone.
  std::string c200 = std::string(200, '0') + "1,234";
  Outcome<long> r = read<long>(c200, 10, "\3");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.value, 1234);
  // Any number of separators is checked: 100 groups overflow the value, not the check.
  std::string many = "1";
  for (int i = 0; i < 100; ++i) many += ",000";
  Outcome<unsigned long long> m = read<unsigned long long>(many, 10, "\3");
  EXPECT_FALSE(m.ok);
  EXPECT_EQ(m.consumed, many.size());
  std::string zeros = "0";  // 200 groups of one digit, value 0
  for (int i = 0; i < 199; ++i) zeros += ",0";
  EXPECT_TRUE(read<long>(zeros, 10, "\1").ok);
  // The extra group has two digits where one is due, so it fails although the value is still 0.
  EXPECT_FALSE(read<long>(zeros + ",00", 10, "\1").ok);
}

TEST(IntegerScanning, NonAsciiCharactersAreNotDigits) {
  // The low seven bits of 0xB1 are those of '1', so a lookup that masked the character would read
  // 11.
  Outcome<long> r = read<long>("1\xb1", 10);  // 0xB1 is no digit, whatever char's sign
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.value, 1);
  EXPECT_EQ(r.consumed, 1u);
  // Wide: the full code decides; 0x130 and 0x141 are not '0' and 'A'.
  const unsigned short wide[] = {'1', 0x0130, '2'};
  const unsigned short* in = wide;
  const unsigned short* end = wide + 3;
  long v = 0;
  EXPECT_TRUE(vek::__read_integer(in, end, 10, kWidePrefix, static_cast<unsigned short>(','),
                                  vek::basic_string<char>(), v));
  EXPECT_EQ(v, 1);
  EXPECT_EQ(in, wide + 1);
  const unsigned short hex[] = {'0', 'x', 'F', 0x0141};
  in = hex;
  end = hex + 4;
  EXPECT_TRUE(vek::__read_integer(in, end, 0, kWidePrefix, static_cast<unsigned short>(','),
                                  vek::basic_string<char>(), v));
  EXPECT_EQ(v, 15);
  EXPECT_EQ(in, hex + 3);
  // A separator is compared by its full value as well.
  const unsigned short grouped[] = {'1', 0x012C, '0', '0', '0'};
  in = grouped;
  end = grouped + 5;
  EXPECT_TRUE(vek::__read_integer(in, end, 10, kWidePrefix, static_cast<unsigned short>(0x012C),
                                  vek::basic_string<char>("\3"), v));
  EXPECT_EQ(v, 1000);
  in = grouped;
  // The low byte of 0x012C is a comma. The text read as 1000 with the matching separator must now
  // stop after the first digit.
  EXPECT_TRUE(vek::__read_integer(in, end, 10, kWidePrefix, static_cast<unsigned short>(','),
                                  vek::basic_string<char>("\3"), v));
  EXPECT_EQ(v, 1);
}

TEST(IntegerScanning, DigitValueTable) {
  // Covers the whole 16-bit range, with 255 as the answer for a character that is no digit in base
  // 16 or below.
  for (unsigned c = 0; c < 0x10000; ++c) {
    unsigned want = 255;
    if (c >= '0' && c <= '9') want = c - '0';
    if (c >= 'a' && c <= 'f') want = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') want = c - 'A' + 10;
    ASSERT_EQ(vek::__digit_value_of(c), want) << c;
  }
}

}  // namespace
