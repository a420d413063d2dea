// num_get for integers, booleans and pointers, through stream buffer iterators, for both
// character types and with input handed out one character per refill or all at once.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "num_get_test.h"

namespace {

using vek::ios_base;
using vek_test::get;

// Typed tests read integers, booleans and pointers as char and as unsigned short; plain tests at
// the end check the facet's virtual slots, its place in the classic locale and its ownership. A
// read returns the error state, the value and the number of characters consumed. The caller passes
// the value that the target starts with, which is how a stored result is told from an untouched
// one. CountingGet replaces one virtual to show which path a boolean read takes.
const ios_base::iostate kGood = ios_base::goodbit, kFail = ios_base::failbit,
                        kEof = ios_base::eofbit;
// kNoBase leaves the base to the prefix of the text: 0x for hexadecimal, a leading 0 for octal,
// otherwise decimal.
const ios_base::fmtflags kNoBase = 0, kDec = ios_base::dec, kHex = ios_base::hex,
                         kOct = ios_base::oct;

template <class C>
class NumGetInteger : public ::testing::Test {};
typedef ::testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(NumGetInteger, CharTypes);

struct LongCase {
  const char* text;
  ios_base::fmtflags flags;
  ios_base::iostate err;
  long value;  // 77: not stored
  // Counts the sign and the prefix as well as the digits.
  size_t consumed;
};

// Without a base flag 0x1A is 26 and 017 is 15, while 08 ends after the 0 because 8 is no octal
// digit. A bare 0x fails with both characters consumed. Hexadecimal mode accepts the prefix but
// does not need it, and decimal mode reads 0x10 as 0 and stops at the x. Leading spaces are not
// skipped. The lowest value is written as -2147483647L - 1 because 2147483648 does not fit a
// 32-bit long.
const LongCase kLongCases[] = {
    {"0x1A", kNoBase, kEof, 26, 4},
    {"017", kNoBase, kEof, 15, 3},
    {"0", kNoBase, kEof, 0, 1},
    {"08", kNoBase, kGood, 0, 1},
    {"0x ", kNoBase, kFail, 77, 2},
    {"0x", kNoBase, kFail | kEof, 77, 2},
    {"ff", kHex, kEof, 255, 2},
    {"0xff", kHex, kEof, 255, 4},
    {"0x10", kDec, kGood, 0, 1},
    {"017", kOct, kEof, 15, 3},
    {"018", kOct, kGood, 1, 2},
    {"0x1A", kDec | kHex, kEof, 26, 4},  // several base bits: the prefix decides
    {"42 ", kDec, kGood, 42, 2},
    {"-42", kDec, kEof, -42, 3},
    {"+42", kDec, kEof, 42, 3},
    {"", kDec, kFail | kEof, 77, 0},
    {"-", kDec, kFail | kEof, 77, 1},
    {"a", kDec, kFail, 77, 0},
    {" 1", kDec, kFail, 77, 0},
    {"1,234", kDec, kGood, 1, 1},  // classic grouping is empty: the comma ends the number
    {"2147483647", kDec, kEof, 2147483647L, 10},
    {"-2147483648", kDec, kEof, -2147483647L - 1, 11},
};

TYPED_TEST(NumGetInteger, LongTable) {
  // A run of 1 forces a refill between characters, and a run of 1000 delivers each text at once.
  // The results must not depend on it.
  for (size_t run : {size_t(1), size_t(1000)}) {
    for (const LongCase& c : kLongCases) {
      vek_test::Got<long> r = get<TypeParam>(c.text, c.flags, 77L, run);
      EXPECT_EQ(r.err, c.err) << '"' << c.text << "\" run " << run;
      EXPECT_EQ(r.value, c.value) << '"' << c.text << "\" run " << run;
      EXPECT_EQ(r.consumed, c.consumed) << '"' << c.text << "\" run " << run;
    }
  }
}

// Checks the error state and the value but not the characters consumed. The target starts at 77,
// which is none of the limits tested below, so a read that stores nothing is noticed.
template <class C, class T>
void expect_read(const std::string& text, ios_base::iostate err, T value,
                 ios_base::fmtflags flags = kDec) {
  vek_test::Got<T> r = get<C>(text, flags, T(77));
  EXPECT_EQ(r.err, err) << text;
  EXPECT_EQ(r.value, value) << text;
}

TYPED_TEST(NumGetInteger, EveryTargetWidth) {
  typedef TypeParam C;
  // A minus sign is accepted for unsigned targets, and the value wraps: -1 becomes 2^16 - 1
  // without a failure.
  expect_read<C, unsigned short>("-1", kEof, 65535);
  expect_read<C, unsigned short>("65535", kEof, 65535);
  // One past the limit stores the largest value and sets failbit, so the target is changed even
  // though the read failed.
  expect_read<C, unsigned short>("65536", kFail | kEof, 65535);
  expect_read<C, unsigned int>("4294967295", kEof, 4294967295u);
  expect_read<C, unsigned int>("4294967296", kFail | kEof, 4294967295u);
  expect_read<C, unsigned int>("-1", kEof, 4294967295u);
  // long has four or eight bytes depending on the platform. The limits therefore come from
  // numeric_limits, and sizeof picks the text that lies one past them.
  const unsigned long ul_max = std::numeric_limits<unsigned long>::max();
  expect_read<C, unsigned long>(std::to_string(ul_max), kEof, ul_max);
  expect_read<C, unsigned long>("-1", kEof, ul_max);
  expect_read<C, unsigned long>(sizeof(long) == 4 ? "4294967296" : "18446744073709551616",
                                kFail | kEof, ul_max);
  const long l_max = std::numeric_limits<long>::max(), l_min = std::numeric_limits<long>::min();
  expect_read<C, long>(sizeof(long) == 4 ? "2147483648" : "9223372036854775808", kFail | kEof,
                       l_max);
  // Below the range a signed target gets its lowest value, not its highest.
  expect_read<C, long>(sizeof(long) == 4 ? "-2147483649" : "-9223372036854775809", kFail | kEof,
                       l_min);
  expect_read<C, long long>("9223372036854775807", kEof, 9223372036854775807LL);
  expect_read<C, long long>("9223372036854775808", kFail | kEof, 9223372036854775807LL);
  expect_read<C, long long>("-9223372036854775808", kEof, -9223372036854775807LL - 1);
  expect_read<C, long long>("-9223372036854775809", kFail | kEof, -9223372036854775807LL - 1);
  expect_read<C, unsigned long long>("18446744073709551615", kEof, 18446744073709551615ULL);
  expect_read<C, unsigned long long>("18446744073709551616", kFail | kEof, 18446744073709551615ULL);
  // Sixteen f digits fill all 64 bits, so this is the largest value and not an overflow.
  expect_read<C, unsigned long long>("ffffffffffffffff", kEof, 18446744073709551615ULL, kHex);
  // The digits after an overflow are consumed; the character after them is not.
  vek_test::Got<unsigned short> r = get<C>("999999x", kDec, (unsigned short)(77));
  // There is no eofbit, since reading stopped at the x and not at the end of the input.
  EXPECT_EQ(r.err, kFail);
  EXPECT_EQ(r.value, 65535);
  EXPECT_EQ(r.consumed, 6u);
}

TYPED_TEST(NumGetInteger, Grouping) {
  typedef TypeParam C;
  vek::locale three = vek_test::input_locale<C>("\3");
  // Groups are counted from the right and each but the leftmost must have three digits, so 1,23
  // and 1234,567 fail, as does 123, with its empty last group. A leading separator is accepted.
  // The prefix is not part of a group: 0x1,000 is hexadecimal 1000, which is 4096.
  struct Case {
    const char* text;
    ios_base::iostate err;
    long value;
  } cases[] = {
      {"1,234,567", kEof, 1234567},        {"12,345", kEof, 12345},   {"1,23", kFail | kEof, 123},
      {"1234,567", kFail | kEof, 1234567}, {"123,456", kEof, 123456}, {",123", kEof, 123},
      {"123,", kFail | kEof, 123},         {"0x1,000", kEof, 4096},
  };
  for (const Case& c : cases) {
    // No base flag is set, so that the case with the 0x prefix is read as hexadecimal.
    vek_test::Got<long> r = get<C>(c.text, kNoBase, 77L, 1, three);
    EXPECT_EQ(r.err, c.err) << c.text;
    // A grouping error does not hold back the value: 1,23 stores 123 together with failbit.
    EXPECT_EQ(r.value, c.value) << c.text;
  }
}

TYPED_TEST(NumGetInteger, BoolWithoutBoolalpha) {
  typedef TypeParam C;
  EXPECT_EQ(get<C>("1", kDec, false).value, true);
  // The target starts as true, so the result proves that false was stored.
  EXPECT_EQ(get<C>("0", kDec, true).value, false);
  EXPECT_EQ(get<C>("1", kDec, false).err, kEof);
  // Only 0 and 1 are booleans here. Any other number sets failbit, although it is a valid integer
  // and is consumed in full.
  vek_test::Got<bool> two = get<C>("2", kDec, true);
  EXPECT_EQ(two.err, kFail | kEof);
  EXPECT_EQ(two.value, true);  // untouched
  vek_test::Got<bool> bad = get<C>("x", kDec, true);
  EXPECT_EQ(bad.err, kFail);
  EXPECT_EQ(bad.consumed, 0u);
  // The prefix rules for integers apply to booleans too when boolalpha is off.
  EXPECT_EQ(get<C>("0x1", kNoBase, false).value, true);
}

TYPED_TEST(NumGetInteger, BoolWithBoolalpha) {
  typedef TypeParam C;
  const ios_base::fmtflags alpha = kDec | ios_base::boolalpha;
  // The text is matched character by character against both names. In "tx!" the t still fits
  // "true" and the x fits neither name, yet the x is consumed, which makes two. "fals" runs out
  // before its name is complete, so it fails with eofbit and stores nothing.
  struct Case {
    const char* text;
    ios_base::iostate err;
    bool value;  // the sentinel is the opposite of the expected value
    bool stored;
    size_t consumed;
  } cases[] = {
      {"true", kEof, true, true, 4},       {"false", kEof, false, true, 5},
      {"true!", kGood, true, true, 4},     {"fals", kFail | kEof, false, false, 4},
      {"tx!", kFail, false, false, 2},     {"1", kFail | kEof, true, false, 1},
      {"", kFail | kEof, false, false, 0},
  };
  for (size_t run : {size_t(1), size_t(1000)}) {
    for (const Case& c : cases) {
      vek_test::Got<bool> r = get<C>(c.text, alpha, !c.value, run);
      EXPECT_EQ(r.err, c.err) << c.text;
      // When nothing is stored, the target must still hold the opposite value it started with.
      EXPECT_EQ(r.value, c.stored ? c.value : !c.value) << c.text;
      EXPECT_EQ(r.consumed, c.consumed) << c.text;
    }
  }
  // Here one name is the beginning of the other: "yes" stands for true and "yesno" for false.
  vek::locale yes_no = vek_test::input_locale<C>("", C(','), C('.'), "yes", "yesno");
  vek_test::Got<bool> r = get<C>("yesno", alpha, false, 1000, yes_no);
  EXPECT_EQ(r.err, kGood);
  EXPECT_EQ(r.value, true);
  EXPECT_EQ(r.consumed, 3u);  // the shorter name is complete first
}

TYPED_TEST(NumGetInteger, PointerReadsBackWhatPointerOutputWrote) {
  typedef TypeParam C;
  int object = 0;
  void* p = &object;
  // The text is put together by hand as 0x and the address in hexadecimal, so this test does not
  // depend on the output facet.
  std::string text = "0x" + [&] {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(p)));
    return std::string(buf);
  }();
  // Hexadecimal mode and the prefix rule must lead to the same address.
  EXPECT_EQ(get<C>(text, kHex, static_cast<void*>(nullptr)).value, p);
  EXPECT_EQ(get<C>(text, kNoBase, static_cast<void*>(nullptr)).value, p);
  vek_test::Got<void*> dec = get<C>(text, kDec, static_cast<void*>(nullptr));
  EXPECT_EQ(dec.value, nullptr);  // "0" then the x ends the number
  EXPECT_EQ(dec.err, kGood);
  EXPECT_EQ(dec.consumed, 1u);
  // The target starts as p, so its value afterwards shows that a failed read leaves a pointer
  // alone.
  vek_test::Got<void*> bad = get<C>("zz", kHex, p);
  EXPECT_EQ(bad.err, kFail);
  EXPECT_EQ(bad.value, p);
}

TYPED_TEST(NumGetInteger, WideCodesAboveAsciiAreNoDigits) {
  typedef TypeParam C;
  // A char can't hold the code 0x0132, so there is nothing to test for the narrow type.
  if (sizeof(C) == 1) return;
  // Cut to its low byte, 0x0132 would be '2' and the text would read as 123. The read has to stop
  // after the first character instead.
  std::vector<C> text = {C('1'), C(0x0132), C('3')};  // 0x132 is not '2' in any width
  vek_test::Got<long> r = vek_test::get_text(text, kDec, 77L);
  EXPECT_EQ(r.value, 1);
  EXPECT_EQ(r.err, kGood);
  EXPECT_EQ(r.consumed, 1u);
}

// Every integer width round-trips through the number output facet in every base.
template <class C, class T, class Out>
void round_trip(std::mt19937_64& rng, int rounds) {
  // T is the type read back and Out the type handed to the output facet, so unsigned short and
  // unsigned int are widened to unsigned long first. The text has no prefix, since showbase is not
  // set, and is read with the same base flag it was written with.
  for (int i = 0; i < rounds; ++i) {
    T v = static_cast<T>(rng());
    for (ios_base::fmtflags base : {kDec, kHex, kOct}) {
      std::vector<C> text = vek_test::put_text<C>(static_cast<Out>(v), base);
      vek_test::Got<T> r = vek_test::get_text(text, base, T(0));
      ASSERT_EQ(r.value, v) << "base flags " << base;
      // eofbit alone shows that the read used the whole text.
      ASSERT_EQ(r.err, kEof);
    }
  }
}

TYPED_TEST(NumGetInteger, RoundTripThroughNumPut) {
  typedef TypeParam C;
  // The fixed seed gives the same values on every run, so a failure can be repeated.
  std::mt19937_64 rng(5);
  round_trip<C, unsigned short, unsigned long>(rng, 300);
  round_trip<C, unsigned int, unsigned long>(rng, 300);
  round_trip<C, unsigned long, unsigned long>(rng, 300);
  round_trip<C, unsigned long long, unsigned long long>(rng, 300);
  // Signed values in decimal only: other bases print negative numbers as unsigned.
  for (int i = 0; i < 300; ++i) {
    long v = static_cast<long>(rng());
    expect_read<C, long>(std::to_string(v), kEof, v);
    long long w = static_cast<long long>(rng());
    expect_read<C, long long>(std::to_string(w), kEof, w);
  }
}

// A facet whose long read is replaced: the boolean read without boolalpha goes through it.
class CountingGet : public vek::num_get<char> {
 public:
  // Mutable because do_get is const.
  mutable int long_reads = 0;
  typedef vek::istreambuf_iterator<char> It;
  typedef vek::num_get<char> B;

  // Returns the virtual table index of each do_get overload, in the order of the calls below. That
  // order is what the test compares, so it must not be rearranged.
  static std::vector<size_t> slots() {
    std::vector<size_t> offsets;
    auto add = [&](auto pmf) {
      std::uintptr_t raw[2];
      static_assert(sizeof pmf == sizeof raw, "two-word member pointer");
      std::memcpy(raw, &pmf, sizeof raw);
      // In the common form of the Itanium C++ ABI, the first word of a pointer to a virtual member
      // is the byte offset of its table entry plus 1. With eight-byte pointers a word of 17 gives
      // (17 - 1) / 8 = 2.
      offsets.push_back((raw[0] - 1) / sizeof(void*));
    };
    typedef ios_base::iostate S;
    // Each cast selects one overload by its last parameter. The name is taken through CountingGet
    // because do_get is protected in the base and can't be named as B::do_get here.
    add(static_cast<It (B::*)(It, It, ios_base&, S&, unsigned long long&) const>(
        &CountingGet::do_get));
    add(static_cast<It (B::*)(It, It, ios_base&, S&, long long&) const>(&CountingGet::do_get));
    add(static_cast<It (B::*)(It, It, ios_base&, S&, long double&) const>(&CountingGet::do_get));
    add(static_cast<It (B::*)(It, It, ios_base&, S&, void*&) const>(&CountingGet::do_get));
    add(static_cast<It (B::*)(It, It, ios_base&, S&, double&) const>(&CountingGet::do_get));
    add(static_cast<It (B::*)(It, It, ios_base&, S&, float&) const>(&CountingGet::do_get));
    add(static_cast<It (B::*)(It, It, ios_base&, S&, unsigned long&) const>(&CountingGet::do_get));
    add(static_cast<It (B::*)(It, It, ios_base&, S&, unsigned int&) const>(&CountingGet::do_get));
    add(static_cast<It (B::*)(It, It, ios_base&, S&, unsigned short&) const>(&CountingGet::do_get));
    add(static_cast<It (B::*)(It, It, ios_base&, S&, long&) const>(&CountingGet::do_get));
    add(static_cast<It (B::*)(It, It, ios_base&, S&, bool&) const>(&CountingGet::do_get));
    return offsets;
  }

 protected:
  using B::do_get;
  // Counts the read and leaves the work to the base. Declaring this overload would hide the others
  // by name; the using line above keeps them visible, which slots needs.
  It do_get(It in, It end, ios_base& f, ios_base::iostate& err, long& v) const override {
    ++long_reads;
    return B::do_get(in, end, f, err, v);
  }
};

TEST(NumGetFacet, VirtualSlotsFollowTheDestructor) {
  // Entries 0 and 1 belong to the destructor, which takes two in this ABI, so the eleven overloads
  // fill 2 to 12.
  const std::vector<size_t> expected = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_EQ(CountingGet::slots(), expected);
}

TEST(NumGetFacet, BoolGoesThroughTheVirtualLongRead) {
  // The facet is called directly and is not installed in a locale; ios supplies the flags, and
  // boolalpha is not among them by default.
  CountingGet facet;
  std::vector<char> text = {'1'};
  vek_test::RunBuf<char> buf(text, 10);
  vek::basic_ios<char> ios(&buf);
  ios_base::iostate err = 0;
  bool v = false;
  facet.get(vek::istreambuf_iterator<char>(&buf), vek::istreambuf_iterator<char>(), ios, err, v);
  // Exactly one call shows that the boolean read passes through the override and does not parse
  // the number on its own.
  EXPECT_EQ(facet.long_reads, 1);
  EXPECT_TRUE(v);
}

TEST(NumGetFacet, ClassicLocaleEntries) {
  const vek::locale& c = vek::locale::classic();
  EXPECT_EQ(vek::num_get<char>::id._M_number, 12u);
  EXPECT_EQ(vek::num_get<unsigned short>::id._M_number, 31u);
  // The id is the index into the locale's facet table, so the entry there and the result of
  // use_facet must be the same object.
  EXPECT_EQ(c._M_body->_M_facet_table[12], &vek::use_facet<vek::num_get<char> >(c));
  EXPECT_EQ(c._M_body->_M_facet_table[31], &vek::use_facet<vek::num_get<unsigned short> >(c));
  // The places right after both num_get entries stay empty in the classic locale.
  EXPECT_EQ(c._M_body->_M_facet_table[13], nullptr);
  EXPECT_EQ(c._M_body->_M_facet_table[32], nullptr);
  // The facets of the classic locale are not marked as owned, unlike one created with new and no
  // reference count, as in the next test.
  EXPECT_FALSE(vek::use_facet<vek::num_get<char> >(c)._M_owned);
  EXPECT_FALSE(vek::use_facet<vek::num_get<unsigned short> >(c)._M_owned);
}

TEST(NumGetFacet, OwnedWhenBuiltWithoutReferences) {
  vek::num_get<char>* f = new vek::num_get<char>;
  EXPECT_TRUE(f->_M_owned);
  vek::locale loc(vek::locale::classic(), f);  // the locale deletes it
  // The locale holds the very object it was given, not a copy, so f is valid only as long as a
  // locale keeps it.
  EXPECT_EQ(&vek::use_facet<vek::num_get<char> >(loc), f);
}

}  // namespace
