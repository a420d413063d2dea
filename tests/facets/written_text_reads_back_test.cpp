// What the number and money facets write in a locale reads back in that locale: groupings that
// end after their first group, octal and hexadecimal prefixes, money amounts below one unit;
// and short and int keep their 32-bit values and digits in both data models.
#include <gtest/gtest.h>

#include <vek/istream>
#include <vek/locale>
#include <vek/ostream>
#include <vek/sstream>

#include <climits>
#include <string>

#include "money_test.h"

namespace {

using vek::ios_base;
using vek_test::GetResult;
using vek_test::MoneyStream;

template <class C>
class WrittenTextReadsBack : public ::testing::Test {};
typedef ::testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(WrittenTextReadsBack, CharTypes);

// The classic punctuation with a grouping string that may hold 0 and negative sizes.
template <class C>
vek::locale grouping_locale(const std::string& grouping) {
  return vek::locale(
      vek::locale::classic(),
      new vek_test::TestPunct<C>(vek::basic_string<char>(grouping.data(), grouping.size()), C(','),
                                 C('.')));
}

template <class C, class T>
std::string written(const vek::locale& loc, ios_base::fmtflags flags, T v) {
  vek::basic_ostringstream<C> os;
  os.imbue(loc);
  os.flags(flags);
  os << v;
  return vek_test::bytes_of(os.str());
}

// The value and state of one read of text (its bytes as characters).
template <class C, class T>
ios_base::iostate read(const vek::locale& loc, ios_base::fmtflags flags, const std::string& text,
                       T& v) {
  vek::basic_istringstream<C> is(vek_test::vstr<C>(text));
  is.imbue(loc);
  is.flags(flags);
  is >> v;
  return is.rdstate();
}

// --- grouping sizes that end grouping, and base prefixes --------------------------------------

const ios_base::fmtflags kDec = ios_base::dec, kHex = ios_base::hex, kOct = ios_base::oct,
                         kBase = ios_base::showbase, kUpper = ios_base::uppercase,
                         kPos = ios_base::showpos;

const std::string kEndsAfterThree("\3\0", 2);        // a 0 size ends grouping
const std::string kNegativeAfterThree("\3\377", 2);  // so does a negative one
const std::string kMaxAfterThree("\3\177", 2);       // and CHAR_MAX
const std::string kEndsAfterOne("\1\0", 2);

struct GroupedCase {
  std::string grouping;
  ios_base::fmtflags flags;
  long long value;
};

const GroupedCase kGroupedCases[] = {
    {kEndsAfterThree, kDec, 1234567},
    {kEndsAfterThree, kDec, -1234567},
    {kEndsAfterThree, kDec | kPos, 123456789012LL},
    {kNegativeAfterThree, kDec, 1234567},
    {kMaxAfterThree, kDec, -1234567},
    {kEndsAfterOne, kDec, 98765},
    {std::string("\2\3\0", 3), kDec, 123456789},
    {std::string("\0", 1), kDec, 1234567},
    {std::string("\0\3", 2), kDec, 1234567},
    {"\3", kOct | kBase, 01234567},
    {"\3", kOct | kBase, 0123456},
    {"\1", kOct | kBase, 0777},
    {"\2", kOct | kBase, 01234567012345LL},
    {kEndsAfterThree, kOct | kBase, 01234567},
    {"\3", kOct, 0123456},
    {"\3", kHex | kBase, 0x12345},
    {"\3", kHex | kBase | kUpper, 0xabcdef12LL},
    {"\1", kHex | kBase, 0x1234},
    {kEndsAfterThree, kHex | kBase, 0x1234567},
    {"\3", kHex, 0xfedcba98LL},
    {"\3", kDec, -9223372036854775807LL - 1},
};

template <class C, class T>
void expect_reads_back(const GroupedCase& c) {
  const T v = static_cast<T>(c.value);
  if (static_cast<long long>(v) != c.value) return;  // does not fit this type
  const vek::locale loc = grouping_locale<C>(c.grouping);
  const std::string text = written<C>(loc, c.flags, v);
  T back = T(7);
  const ios_base::iostate state = read<C>(loc, c.flags, text, back);
  EXPECT_EQ(state, ios_base::eofbit) << text;
  EXPECT_EQ(back, v) << text;
}

TYPED_TEST(WrittenTextReadsBack, GroupedNumbersInEveryBase) {
  for (const GroupedCase& c : kGroupedCases) {
    SCOPED_TRACE(::testing::Message() << "grouping size " << c.grouping.size() << " flags "
                                      << std::hex << c.flags << " value " << c.value);
    expect_reads_back<TypeParam, long>(c);
    expect_reads_back<TypeParam, long long>(c);
    if (c.value >= 0) expect_reads_back<TypeParam, unsigned long long>(c);
  }
}

// The texts behind the round trips above, and input the writer never produces, which stays
// refused as before.
struct GroupedText {
  std::string grouping;
  ios_base::fmtflags flags;
  const char* text;
  bool accepted;
  long long value;
};

const GroupedText kGroupedTexts[] = {
    {kEndsAfterThree, kDec, "1234,567", true, 1234567},
    {kEndsAfterThree, kDec, "1,234,567", false, 1234567},  // no separator after a 0 size
    {kEndsAfterThree, kDec, "12,34", false, 1234},
    {kNegativeAfterThree, kDec, "98765432,100", true, 98765432100LL},
    {"\3", kDec, "1,234,567", true, 1234567},
    {"\3", kDec, "1234,567", false, 1234567},  // a leftmost group longer than its size
    {"\3", kOct, "01,234", true, 01234},
    {"\3", kOct, "0123,456", true, 0123456},  // the octal prefix stands outside the groups
    {"\3", kOct, "1234,567", false, 01234567},
    {"\3", kHex, "0x12,345", true, 0x12345},
    {"\3", kHex, "0x1234,567", false, 0x1234567},
};

TYPED_TEST(WrittenTextReadsBack, GroupingCheckOfTexts) {
  for (const GroupedText& c : kGroupedTexts) {
    long long v = 7;
    const ios_base::iostate state =
        read<TypeParam>(grouping_locale<TypeParam>(c.grouping), c.flags, c.text, v);
    EXPECT_EQ(state, c.accepted ? ios_base::eofbit : ios_base::eofbit | ios_base::failbit)
        << c.text;
    EXPECT_EQ(v, c.value) << c.text;  // stored even when the groups are refused
  }
  EXPECT_EQ(written<TypeParam>(grouping_locale<TypeParam>(kEndsAfterThree), kDec, 1234567L),
            "1234,567");
  EXPECT_EQ(written<TypeParam>(grouping_locale<TypeParam>("\3"), kOct | kBase, 0123456L),
            "0123,456");
}

// --- money below one unit --------------------------------------------------------------------

struct SmallAmount {
  const char* digits;
  const char* text;  // as written, without showbase
  const char* read;  // the digit string read back
};

const SmallAmount kSmallAmounts[] = {
    {"5", ".05", "05"},    {"-74", "-.74", "-74"}, {"0", ".00", "00"},        {"99", ".99", "99"},
    {"-1", "-.01", "-01"}, {"100", "1.00", "100"}, {"1234", "12.34", "1234"},
};

TYPED_TEST(WrittenTextReadsBack, MoneyBelowOneUnit) {
  vek_test::MoneySpec spec;
  MoneyStream<TypeParam> s{vek_test::money_locale<TypeParam>(spec)};
  for (const SmallAmount& a : kSmallAmounts) {
    EXPECT_EQ(s.put_digits(a.digits), a.text);
    GetResult r = s.get(a.text);
    EXPECT_EQ(r.err, ios_base::eofbit) << a.text;
    EXPECT_EQ(r.digits, a.read) << a.text;
  }
  ios_base::iostate err = ios_base::goodbit;
  EXPECT_EQ(s.get_units("-.74", &err), -74);
  EXPECT_EQ(err, ios_base::eofbit);
}

TYPED_TEST(WrittenTextReadsBack, MoneyPointWithoutDigitsStaysRefused) {
  vek_test::MoneySpec spec;
  MoneyStream<TypeParam> s{vek_test::money_locale<TypeParam>(spec)};
  const char* refused[] = {".", "-.", ". 5", ".5", ".123", "-x"};
  for (const char* text : refused) {
    GetResult r = s.get(text);
    EXPECT_EQ(r.err & ios_base::failbit, ios_base::failbit) << text;
    EXPECT_EQ(r.digits, "unchanged") << text;
  }
  spec.frac = 0;  // without fraction digits an amount never starts at the point
  MoneyStream<TypeParam> whole{vek_test::money_locale<TypeParam>(spec)};
  EXPECT_EQ(whole.get(".05").err, ios_base::failbit);
}

TEST(WrittenMoneyReadsBack, GermanAmountsBelowOneEuro) {
  MoneyStream<char> s{vek::locale("German_Germany.1252")};
  s.format(ios_base::showbase);
  const char* const amounts[][2] = {{"5", "05"}, {"-74", "-74"}, {"-1", "-01"}, {"0", "00"}};
  for (const auto& a : amounts) {
    const std::string text = s.put_digits(a[0]);
    EXPECT_EQ(text.find(','), a[0][0] == '-' ? 1u : 0u) << text;
    GetResult r = s.get(text);
    EXPECT_EQ(r.err, ios_base::eofbit) << text;
    EXPECT_EQ(r.digits, a[1]) << text;
  }
  EXPECT_EQ(s.get(",05 \x80").digits, "05");
}

// --- short and int -------------------------------------------------------------------------

struct IntRead {
  const char* text;
  ios_base::fmtflags flags;
  bool fails;
  long long stored;  // 77: not stored
};

const IntRead kIntReads[] = {
    {"2147483647", kDec, false, 2147483647},
    {"-2147483648", kDec, false, -2147483647LL - 1},
    {"2147483648", kDec, true, 2147483647},
    {"4294967295", kDec, true, 2147483647},
    {"-2147483649", kDec, true, -2147483647LL - 1},
    {"99999999999999999999", kDec, true, 2147483647},
    {"-99999999999999999999", kDec, true, -2147483647LL - 1},
    {"7fffffff", kHex, false, 2147483647},
    {"80000000", kHex, true, 2147483647},
    {"ffffffff", kHex, true, 2147483647},
    {"-80000000", kHex, false, -2147483647LL - 1},
    {"x", kDec, true, 77},
};

// Reads each text of the table into a T that starts at 77.
template <class C, class T, size_t N>
void expect_reads(const IntRead (&table)[N]) {
  for (const IntRead& c : table) {
    T v = 77;
    const ios_base::iostate state = read<C>(vek::locale::classic(), c.flags, c.text, v);
    EXPECT_EQ((state & ios_base::failbit) != 0, c.fails) << c.text;
    EXPECT_EQ(v, c.stored) << c.text;
  }
}

TYPED_TEST(WrittenTextReadsBack, IntKeepsTheIntRange) { expect_reads<TypeParam, int>(kIntReads); }

const IntRead kShortReads[] = {
    {"32767", kDec, false, 32767},  {"-32768", kDec, false, -32768},
    {"40000", kDec, false, -25536}, {"65535", kDec, false, -1},
    {"65536", kDec, true, 77},      {"-32769", kDec, true, 77},
    {"2147483648", kDec, true, 77}, {"4294967295", kDec, true, 77},
    {"ffff", kHex, false, -1},      {"99999999999999999999", kDec, true, 77},
};

TYPED_TEST(WrittenTextReadsBack, ShortKeepsItsSignedAndUnsignedRange) {
  expect_reads<TypeParam, short>(kShortReads);
}

struct IntWrite {
  long long value;
  ios_base::fmtflags flags;
  const char* as_int;
  const char* as_short;  // null: the value is no short
};

const IntWrite kIntWrites[] = {
    {-10, kHex, "fffffff6", "fffffff6"},
    {-10, kOct, "37777777766", "37777777766"},
    {-1, kHex | kBase | kUpper, "0XFFFFFFFF", "0XFFFFFFFF"},
    {-1, kOct | kBase, "037777777777", "037777777777"},
    {-2147483647LL - 1, kHex, "80000000", nullptr},
    {-10, kDec, "-10", "-10"},
    {-10, kHex | kOct, "-10", "-10"},  // several base bits print decimal
    {-10, ios_base::fmtflags(0), "-10", "-10"},
    {-10, kDec | kPos, "-10", "-10"},
    {10, kHex | kPos, "a", "a"},
    {0, kHex | kBase, "0", "0"},
};

TYPED_TEST(WrittenTextReadsBack, NegativeShortAndIntShow32BitDigits) {
  const vek::locale classic = vek::locale::classic();
  for (const IntWrite& c : kIntWrites) {
    EXPECT_EQ(written<TypeParam>(classic, c.flags, static_cast<int>(c.value)), c.as_int);
    if (c.as_short) {
      EXPECT_EQ(written<TypeParam>(classic, c.flags, static_cast<short>(c.value)), c.as_short);
    }
  }
  // long keeps its own width.
  EXPECT_EQ(written<TypeParam>(classic, kHex, -1L),
            sizeof(long) == 8 ? "ffffffffffffffff" : "ffffffff");
  // The 32-bit digits of an int read back as an unsigned int of the same pattern.
  unsigned back = 0;
  EXPECT_EQ(read<TypeParam>(classic, kHex, written<TypeParam>(classic, kHex, -10), back),
            ios_base::eofbit);
  EXPECT_EQ(back, 0xfffffff6u);
}

}  // namespace
