// The integer text, separator and fill routines behind number output.
#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <string>

#include "facets/num_put_text.h"

namespace {

using vek::ios_base;
typedef ios_base::fmtflags flags_t;

// The routine fills the buffer from its end towards the front and returns the start of the text.
// The string is built from that pointer up to end, so no terminator is involved.
template <class T>
std::string int_text(flags_t flags, T v) {
  char buf[vek::__int_text_buffer_size];
  char* end = buf + sizeof buf;
  return std::string(vek::__int_text_backward(end, flags, v), end);
}

// The value lives inside a function pointer rather than a field, which lets one table mix long,
// unsigned long and the 64-bit types.
struct IntCase {
  const char* name;
  flags_t flags;
  std::string (*text)(flags_t);
  const char* expected;
};

// A lambda without captures converts to the plain function pointer in IntCase. Since it cannot
// capture, v must be a constant expression written in the row.
#define TEXT_OF(T, v) [](flags_t f) { return int_text<T>(f, v); }

// A plus sign depends on the type as well as the flags: an unsigned zero gets one under showpos,
// an unsigned five does not. The last rows target conversion in nine-digit pieces: 5000000000
// splits into 5 and 000000000, so a lower piece must keep its leading zeros while the top piece
// drops them.
const IntCase kIntCases[] = {
    {"zero with showpos", ios_base::showpos, TEXT_OF(long, 0), "+0"},
    {"zero with showpos in hex", ios_base::showpos | ios_base::hex, TEXT_OF(long, 0), "0"},
    {"zero with showpos and two base bits", ios_base::showpos | ios_base::hex | ios_base::oct,
     TEXT_OF(long, 0), "0"},
    {"unsigned zero with showpos", ios_base::showpos, TEXT_OF(unsigned long, 0), "+0"},
    {"unsigned five with showpos", ios_base::showpos, TEXT_OF(unsigned long, 5), "5"},
    {"unsigned 64-bit zero with showpos", ios_base::showpos, TEXT_OF(unsigned long long, 0), "+0"},
    {"positive with showpos", ios_base::showpos, TEXT_OF(long, 42), "+42"},
    {"several base bits mean decimal", ios_base::showpos | ios_base::hex | ios_base::dec,
     TEXT_OF(long, 42), "+42"},
    {"negative decimal", 0, TEXT_OF(long, -42), "-42"},
    {"minus one in hex", ios_base::hex, TEXT_OF(long, -1L),
     sizeof(long) == 4 ? "ffffffff" : "ffffffffffffffff"},
    {"64-bit minus one, hex, showbase, uppercase",
     ios_base::hex | ios_base::showbase | ios_base::uppercase, TEXT_OF(long long, -1LL),
     "0XFFFFFFFFFFFFFFFF"},
    {"no sign in hex", ios_base::hex | ios_base::showpos, TEXT_OF(long, 255), "ff"},
    {"hex with showbase", ios_base::hex | ios_base::showbase, TEXT_OF(long, 42), "0x2a"},
    {"zero never has a prefix", ios_base::hex | ios_base::showbase, TEXT_OF(long, 0), "0"},
    {"octal with showbase", ios_base::oct | ios_base::showbase, TEXT_OF(long, 255), "0377"},
    {"octal zero with showbase", ios_base::oct | ios_base::showbase, TEXT_OF(long, 0), "0"},
    {"octal of minus one, 64 bits", ios_base::oct | ios_base::showbase,
     TEXT_OF(unsigned long long, ULLONG_MAX), "01777777777777777777777"},
    {"LONG_MIN", 0, TEXT_OF(long, LONG_MIN),
     sizeof(long) == 4 ? "-2147483648" : "-9223372036854775808"},
    {"LONG_MAX", 0, TEXT_OF(long, LONG_MAX),
     sizeof(long) == 4 ? "2147483647" : "9223372036854775807"},
    {"ULONG_MAX", 0, TEXT_OF(unsigned long, ULONG_MAX),
     sizeof(long) == 4 ? "4294967295" : "18446744073709551615"},
    {"LLONG_MIN", 0, TEXT_OF(long long, LLONG_MIN), "-9223372036854775808"},
    {"ULLONG_MAX", 0, TEXT_OF(unsigned long long, ULLONG_MAX), "18446744073709551615"},
    {"2^32 in 64 bits", 0, TEXT_OF(unsigned long long, 4294967296ull), "4294967296"},
    {"chunk with inner zeros", 0, TEXT_OF(long long, -1000000000000000001LL),
     "-1000000000000000001"},
    {"nine-digit chunk boundary", 0, TEXT_OF(unsigned long long, 5000000000ull), "5000000000"},
    {"chunk of zeros", 0, TEXT_OF(unsigned long long, 1000000000000000000ull),
     "1000000000000000000"},
};

TEST(IntText, Table) {
  for (const IntCase& c : kIntCases) EXPECT_EQ(c.text(c.flags), c.expected) << c.name;
}

TEST(IntText, DecimalDigitsOfEveryMagnitude) {
  unsigned long long v = 1;
  // Grows 1, 12, 123 and so on up to 1234567890123456789, which has 19 digits and still fits long
  // long, so the negated form is valid too. The step after the last round makes a 20-digit value
  // that still fits the unsigned type.
  for (int digits = 1; digits <= 19; ++digits, v = v * 10 + digits % 10) {
    EXPECT_EQ(int_text<unsigned long long>(0, v), std::to_string(v));
    EXPECT_EQ(int_text<long long>(0, -static_cast<long long>(v)), "-" + std::to_string(v));
  }
}

// The grouping is a std::string, not a C string, because some rows contain a zero byte that would
// end a C string early.
struct GroupCase {
  const char* text;
  std::string grouping;
  int basechars;
  const char* expected;
};

// A size of zero or 0x7f stops grouping for the remaining digits: "\1\x7f" splits off one digit
// and leaves "123456" whole. basechars is the length of the base prefix, which takes no part in
// the count: with 2, "0x12345" groups just "12345".
const GroupCase kGroupCases[] = {
    {"1234567", "\3", 0, "1,234,567"},
    {"123", "\3", 0, "123"},
    {"1234", "\3", 0, "1,234"},
    {"-1234", "\3", 0, "-1,234"},
    {"+1234567", "\3", 0, "+1,234,567"},
    {"1234567", "\3\2", 0, "12,34,567"},
    {"0x12345", "\3", 2, "0x12,345"},
    {"012345", "\3", 1, "012,345"},
    {"1234567", std::string(1, '\0'), 0, "1234567"},
    {"1234567", "\x7f", 0, "1234567"},
    {"1234567", "\x80", 0, "1234567"},  // -128: a negative size ends grouping
    {"1234567", "\1\x7f", 0, "123456,7"},
    {"123456789", std::string("\2\0", 2), 0, "1234567,89"},
    {"1234567", "", 0, "1234567"},
    {"1234567", "\1", 0, "1,2,3,4,5,6,7"},
};

TEST(ThousandsSeparators, Table) {
  for (const GroupCase& c : kGroupCases) {
    // Separators are inserted in place, so the buffer must have room beyond the text: seven digits
    // with groups of one grow to 13 characters.
    char buf[64] = {};
    const std::string text = c.text;
    text.copy(buf, text.size());
    const vek::string grouping(c.grouping.data(), c.grouping.size());
    const int len = vek::__add_thousands_separators(buf, buf + text.size(), grouping, ',', '+', '-',
                                                    c.basechars);
    // The returned length covers the sign and prefix as well as the digits, and it is what bounds
    // the text here.
    EXPECT_EQ(std::string(buf, len), c.expected)
        << c.text << " grouping size " << c.grouping.size();
  }
}

TEST(ThousandsSeparators, EmptyTextGivesZero) {
  char buf[4] = {};
  EXPECT_EQ(vek::__add_thousands_separators(buf, buf, vek::string("\3"), ',', '+', '-', 0), 0);
}

TEST(ThousandsSeparators, WideCharacters) {
  unsigned short buf[16] = {'-', '1', '2', '3', '4', '5'};
  // The explicit template argument fixes the character type, so the int and char arguments convert
  // to unsigned short. Groups of two turn 12345 into 1, 23, 45: two separators bring six
  // characters to eight.
  const int len = vek::__add_thousands_separators<unsigned short>(buf, buf + 6, vek::string("\2"),
                                                                  0x2019, '+', '-', 0);
  const unsigned short expected[] = {'-', '1', 0x2019, '2', '3', 0x2019, '4', '5'};
  ASSERT_EQ(len, 8);
  for (int i = 0; i < len; ++i) EXPECT_EQ(buf[i], expected[i]) << i;
}

struct PadCase {
  const char* text;
  flags_t flags;
  int width;
  const char* expected;
};

// Internal fill goes after a sign, or after 0x when both hex and showbase are set. An octal 0 is
// not split off, and a lone "0" has no prefix. Left counts only if it is the sole adjustment bit;
// combined with right or internal the fill goes in front. A width no larger than the text,
// including a negative one, adds nothing.
const PadCase kPadCases[] = {
    {"-42", ios_base::internal, 6, "-***42"},
    {"+42", ios_base::internal, 6, "+***42"},
    {"0x2a", ios_base::internal | ios_base::hex | ios_base::showbase, 6, "0x**2a"},
    {"052", ios_base::internal | ios_base::oct | ios_base::showbase, 6, "***052"},
    {"0x2a", ios_base::internal | ios_base::hex, 6, "**0x2a"},  // no showbase: no prefix rule
    {"0", ios_base::internal | ios_base::hex | ios_base::showbase, 6, "*****0"},
    {"42", ios_base::internal, 6, "****42"},
    {"42", ios_base::left, 6, "42****"},
    {"-42", ios_base::left, 6, "-42***"},
    {"42", ios_base::right, 6, "****42"},
    {"42", 0, 6, "****42"},
    {"42", ios_base::left | ios_base::right, 6, "****42"},
    {"-42", ios_base::left | ios_base::internal, 6, "***-42"},
    {"123", 0, 2, "123"},
    {"123", ios_base::left, 3, "123"},
    {"123", 0, 0, "123"},
    {"123", 0, -5, "123"},
    {"", 0, 3, "***"},
    {"", ios_base::internal, 3, "***"},
};

TEST(PaddedText, Table) {
  for (const PadCase& c : kPadCases) {
    std::string out;
    const std::string text = c.text;
    vek::__emit_padded_text(text.data(), static_cast<int>(text.size()), std::back_inserter(out),
                            c.flags, c.width, '*', '+', '-');
    EXPECT_EQ(out, c.expected) << c.text << " width " << c.width << " flags " << c.flags;
  }
}

TEST(PaddedText, TrailingZerosCountTowardsTheWidth) {
  std::string out;
  const std::string text = "-1.5";
  // Four characters and three zeros make 7, so a width of 10 leaves three fill characters.
  // Omitting the zeros from the sum would give six.
  vek::__emit_field(text.data(), 4, 3, '0', std::back_inserter(out), ios_base::internal, 10, '*',
                    '+', '-');
  EXPECT_EQ(out, "-***1.5000");
  // The back inserter appends, so the first result has to be removed before the second call.
  out.clear();
  vek::__emit_field(text.data(), 4, 3, '0', std::back_inserter(out), ios_base::left, 10, '*', '+',
                    '-');
  EXPECT_EQ(out, "-1.5000***");
}

TEST(PaddedText, NullSignsDoNotSplitAnInternalField) {
  std::string out;
  // With null sign characters the leading 't' matches neither sign, so all three fill characters
  // go in front of the word.
  vek::__emit_padded_text("true", 4, std::back_inserter(out), ios_base::internal, 7, '*', '\0',
                          '\0');
  EXPECT_EQ(out, "***true");
}

}  // namespace
