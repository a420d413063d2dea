// num_put through stream buffer iterators: integers, booleans, pointers and floating-point
// values in both character types, with fill, grouping and the facet's virtual dispatch.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

#include "facets/num_put_test.h"

namespace {

using vek::ios_base;
using vek_test::Format;
using vek_test::put_narrow;

// Compares the text the number output facet writes with literal strings. A table row pairs a
// Format with a Writer, a closure over one typed value; run_table calls it with a locale, and
// put_narrow builds a fresh PutStream, runs the facet found in that locale and returns what its
// buffer collected. Tests that look at stream state, limit the buffer or need wide characters hold
// a PutStream themselves. The dispatch tests call a facet subclass that logs which overrides were
// reached.
typedef std::function<std::string(const vek::locale&, const Format&)> Writer;

// T is deduced from the argument and decides which put overload runs, so literal suffixes matter:
// value(0L) and value(0UL) take different paths. The value is captured by copy, so the closure can
// outlive this call.
template <class T>
Writer value(T v) {
  return [v](const vek::locale& loc, const Format& f) { return put_narrow(f, v, loc); };
}

// Braces fill Format in the order flags, width, precision, fill; what is left out stays at 0, 6
// and a space. Given flags replace the default dec, so {kPos} sets no base bit and still has to
// print in decimal.
struct Case {
  const char* name;
  Format format;
  Writer write;
  std::string expected;
};

// A mismatch doesn't stop the loop, so one run reports each bad row by its name.
void run_table(const std::vector<Case>& cases, const vek::locale& loc = vek::locale::classic()) {
  for (const Case& c : cases) EXPECT_EQ(c.write(loc, c.format), c.expected) << c.name;
}

const ios_base::fmtflags kHex = ios_base::hex, kOct = ios_base::oct, kPos = ios_base::showpos,
                         kBase = ios_base::showbase, kUpper = ios_base::uppercase,
                         kInternal = ios_base::internal, kLeft = ios_base::left,
                         kRight = ios_base::right, kAlpha = ios_base::boolalpha,
                         kFixed = ios_base::fixed, kSci = ios_base::scientific,
                         kPoint = ios_base::showpoint;

// The pointer rows use this too, which relies on long and void* having the same size.
const bool kLong64 = sizeof(long) == 8;

TEST(NumPutInteger, Table) {
  // Showpos adds a sign to signed decimal output, not to hex; among the unsigned rows 0UL gets a
  // plus and 5UL doesn't. Internal fill goes after a sign or 0x: 42 is 0x2a, four characters, so
  // width 6 puts two stars between 0x and 2a. An octal prefix is an ordinary leading digit, so 052
  // gets its three stars in front. A negative width acts like no width.
  run_table({
      {"zero with showpos", {kPos}, value(0L), "+0"},
      {"zero with showpos in hex", {kPos | kHex}, value(0L), "0"},
      {"unsigned zero with showpos", {kPos}, value(0UL), "+0"},
      {"unsigned five with showpos", {kPos}, value(5UL), "5"},
      {"positive with showpos", {kPos}, value(42L), "+42"},
      {"minus one in hex", {kHex}, value(-1L), kLong64 ? "ffffffffffffffff" : "ffffffff"},
      {"64-bit minus one", {kHex | kBase | kUpper}, value(-1LL), "0XFFFFFFFFFFFFFFFF"},
      {"LONG_MIN", {}, value(LONG_MIN), kLong64 ? "-9223372036854775808" : "-2147483648"},
      {"LLONG_MIN", {}, value(LLONG_MIN), "-9223372036854775808"},
      {"ULLONG_MAX", {}, value(ULLONG_MAX), "18446744073709551615"},
      {"octal with showbase", {kOct | kBase}, value(255L), "0377"},
      {"octal zero with showbase", {kOct | kBase}, value(0L), "0"},
      {"internal after the sign", {kInternal, 6, 6, '*'}, value(-42L), "-***42"},
      {"internal after the hex prefix",
       {kInternal | kHex | kBase, 6, 6, '*'},
       value(42L),
       "0x**2a"},
      {"internal before an octal prefix",
       {kInternal | kOct | kBase, 6, 6, '*'},
       value(42L),
       "***052"},
      {"left", {kLeft, 6, 6, '*'}, value(42L), "42****"},
      {"right", {kRight, 6, 6, '*'}, value(-42LL), "***-42"},
      {"narrower width", {kRight, 2, 6, '*'}, value(123UL), "123"},
      {"negative width", {kRight, -4, 6, '*'}, value(123UL), "123"},
  });
}

// PutStream::put sets the width before each output, so a zero afterwards is the facet's doing. It
// must be cleared on each path: integer, bool name, pointer and floating point.
TEST(NumPutInteger, WidthIsZeroAfterEveryOutput) {
  vek_test::PutStream<char> s;
  s.put({kLeft, 9}, 1L);
  EXPECT_EQ(s.ios.width(), 0);
  s.put({kLeft, 1}, 100L);  // no fill written
  EXPECT_EQ(s.ios.width(), 0);
  s.put({kAlpha, 9}, true);
  EXPECT_EQ(s.ios.width(), 0);
  s.put({0, 30}, static_cast<const void*>(&s));
  EXPECT_EQ(s.ios.width(), 0);
  s.put({0, 30}, 1.5);
  EXPECT_EQ(s.ios.width(), 0);
  // Precision, unlike width, survives an output; 6 is the Format default that put stored.
  EXPECT_EQ(s.ios.precision(), 6);
}

TEST(NumPutInteger, GroupingInEveryBase) {
  const vek::locale loc = vek_test::punct_locale<char>("\3", ',', '.');
  // The 0x prefix is not counted as digits: 0x12345 becomes 0x12,345, eight characters, and width
  // 10 adds two stars after the prefix. A pointer is grouped first and then filled with zeros to
  // its fixed width, so on 64 bits 0x1,234 takes eleven zeros to reach 18 characters and the zeros
  // get no separators.
  run_table(
      {
          {"decimal", {}, value(1234567L), "1,234,567"},
          {"short", {}, value(123L), "123"},
          {"negative", {}, value(-1234L), "-1,234"},
          {"showpos", {kPos}, value(1234LL), "+1,234"},
          {"hex with prefix", {kHex | kBase}, value(0x12345L), "0x12,345"},
          {"octal with prefix", {kOct | kBase}, value(01234567L), "01,234,567"},
          {"grouped and filled",
           {kInternal | kHex | kBase, 10, 6, '*'},
           value(0x12345L),
           "0x**12,345"},
          {"pointer",
           {},
           value(reinterpret_cast<const void*>(0x1234)),
           kLong64 ? "0x000000000001,234" : "0x0001,234"},  // the fill follows the grouping
      },
      loc);
  run_table({{"size 0", {}, value(1234567L), "1234567"}},
            vek_test::punct_locale<char>("\0", ',', '.'));
  // Octal 177 is 127, a group far longer than the seven digits, so no separator appears.
  run_table({{"size 127", {}, value(1234567L), "1234567"}},
            vek_test::punct_locale<char>("\177", ',', '.'));
  // Sizes count from the right and the last one repeats: 567 takes the 3, then 34 and 12 take the
  // 2.
  run_table({{"3 then 2", {}, value(1234567L), "12,34,567"}},
            vek_test::punct_locale<char>("\3\2", ',', '.'));
}

TEST(NumPutBool, Table) {
  // A name has no sign or prefix to split at, so internal fill goes in front: width 7 less four
  // letters gives three stars. Without boolalpha the value prints as the integer 0 or 1, and
  // showpos and internal apply as for any integer, giving +*0.
  run_table({
      {"true with boolalpha, internal", {kAlpha | kInternal, 7, 6, '*'}, value(true), "***true"},
      {"false, left", {kAlpha | kLeft, 7, 6, '*'}, value(false), "false**"},
      {"true without boolalpha", {}, value(true), "1"},
      {"false without boolalpha, filled", {kInternal | kPos, 3, 6, '*'}, value(false), "+*0"},
  });
}

// With a group size of 1, a name treated like digits would come out as t,r,u,e.
TEST(NumPutBool, NamesAreNotGrouped) {
  run_table({{"true", {kAlpha}, value(true), "true"}},
            vek_test::punct_locale<char>("\1", ',', '.'));
}

TEST(NumPutPointer, Table) {
  const void* p = reinterpret_cast<const void*>(0x1a2b);
  // A pointer is written in hex with two digits per byte plus the prefix, 18 characters on 64
  // bits, filled with zeros whatever fill, width, base or adjustment the caller set; only
  // uppercase carries over. Null loses its prefix, as a hex zero does, so the fill supplies all 18
  // zeros.
  run_table({
      {"pointer", {}, value(p), kLong64 ? "0x0000000000001a2b" : "0x00001a2b"},
      {"uppercase", {kUpper}, value(p), kLong64 ? "0X0000000000001A2B" : "0X00001A2B"},
      {"null",
       {},
       value(static_cast<const void*>(nullptr)),
       kLong64 ? "000000000000000000" : "0000000000"},
      {"fill, width and base are its own",
       {kLeft | kOct | kPos, 30, 6, '*'},
       value(p),
       kLong64 ? "0x0000000000001a2b" : "0x00001a2b"},
      {"highest",
       {},
       value(reinterpret_cast<const void*>(UINTPTR_MAX)),
       kLong64 ? "0xffffffffffffffff" : "0xffffffff"},
  });
}

// Pointer output needs hex and internal adjustment of its own, so the caller's conflicting left
// and oct must be back in place afterwards. The width is not restored: it ends at 0, not 20.
TEST(NumPutPointer, RestoresTheFlags) {
  vek_test::PutStream<char> s;
  const ios_base::fmtflags flags = kLeft | kOct | kUpper;
  s.put({flags, 20}, static_cast<const void*>(&s));
  EXPECT_EQ(s.ios.flags(), flags);
  EXPECT_EQ(s.ios.width(), 0);
}

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumPutFloat, Table) {
  // General format keeps six significant digits, so 1234567 needs an exponent. Precision 0 behaves
  // as 6 there, but as 1 with showpoint (1.e+02). A value that rounds to zero digits loses its
  // minus: -0.0001 at two decimals is 0.00. The tie 2.125 goes to the even digit, 2.12. Hex and
  // showbase add no prefix to floating values, and fixed together with scientific means general.
  run_table({
      {"1234.5", {}, value(1234.5), "1234.5"},
      {"1234567.0", {}, value(1234567.0), "1.23457e+06"},
      {"0.0001", {}, value(0.0001), "0.0001"},
      {"0.00001", {}, value(0.00001), "1e-05"},
      {"100.0", {}, value(100.0), "100"},
      {"0.0", {}, value(0.0), "0"},
      {"100.0 showpoint", {kPoint}, value(100.0), "100.000"},
      {"0.0 showpoint", {kPoint}, value(0.0), "0.00000"},
      {"third fixed", {kFixed}, value(1.0 / 3), "0.333333"},
      {"zero scientific", {kSci}, value(0.0), "0.000000e+00"},
      {"12345.678 scientific", {kSci}, value(12345.678), "1.234568e+04"},
      {"1e-300 scientific uppercase", {kSci | kUpper}, value(1e-300), "1.000000E-300"},
      {"-inf", {}, value(-kInf), "-inf"},
      {"+inf", {kPos}, value(kInf), "+inf"},
      {"NaN", {kUpper}, value(kNaN), "NaN"},
      {"Inf", {kUpper}, value(kInf), "Inf"},
      {"no minus on zero digits", {kFixed, 0, 2}, value(-0.0001), "0.00"},
      {"plus on zero digits", {kFixed | kPos, 0, 2}, value(-0.0001), "+0.00"},
      {"precision 0 general", {0, 0, 0}, value(1234567.0), "1.23457e+06"},
      {"precision 0 showpoint", {kPoint, 0, 0}, value(123.0), "1.e+02"},
      {"long double", {kFixed, 0, 2}, value(2.125L), "2.12"},
      {"internal", {kInternal, 10, 6, '*'}, value(-1.5), "-******1.5"},
      {"right inf", {kRight, 10, 6, '*'}, value(kInf), "*******inf"},
      {"left", {kLeft, 6, 6, '*'}, value(-1.5), "-1.5**"},
      {"no prefix rule", {kInternal | kHex | kBase, 6, 6, '*'}, value(12.5), "**12.5"},
      {"internal plus", {kInternal | kPos | kSci, 14, 2, '#'}, value(1.5), "+#####1.50e+00"},
      {"fixed and scientific is general", {kFixed | kSci}, value(0.00001), "1e-05"},
  });
}

TEST(NumPutFloat, FixedFractionBeyondThirtySixDigits) {
  // The double's digits are expected through the 35th decimal, and zeros fill the remaining five
  // of the 40 places.
  const std::string text = put_narrow({kFixed, 0, 40}, 1.0 / 3);
  EXPECT_EQ(text,
            "0.333333333333333314829616256247390990"
            "0000");
  // The text is 43 characters long: sign, 0, point and 40 decimals. Width 50 therefore leaves
  // seven stars, placed after the sign.
  const std::string filled = put_narrow({kInternal | kFixed, 50, 40, '*'}, -0.5);
  EXPECT_EQ(filled, "-*******0.5" + std::string(39, '0'));
}

// DBL_MAX has 309 integer digits, and a group size of 1 puts 308 separators between them. With the
// sign, the point and 1000 decimals that makes 1619 characters, so any fixed-size buffer on the
// way has to allow for grouping and precision together.
TEST(NumPutFloat, LargestFixedTextGroupedAndFilled) {
  const vek::locale loc = vek_test::punct_locale<char>("\1", '\'', ',');
  const std::string text = put_narrow({kFixed | kPos, 0, 1000}, DBL_MAX, loc);
  // Fatal on mismatch, because the offsets below are computed from this length.
  ASSERT_EQ(text.size(), 1u + 309 + 308 + 1 + 1000);
  EXPECT_EQ(text.substr(0, 8), "+1'7'9'7");
  EXPECT_EQ(text[1 + 309 + 308], ',');
  EXPECT_EQ(text.substr(text.size() - 964), std::string(964, '0'));
  // The minus takes the place of the plus, so the text is again 1619 characters and 2000 - 1619 =
  // 381 stars follow it.
  const std::string filled = put_narrow({kFixed | kLeft, 2000, 1000, '*'}, -DBL_MAX, loc);
  EXPECT_EQ(filled.size(), 2000u);
  EXPECT_EQ(filled.substr(1619), std::string(381, '*'));
}

TEST(NumPutFloat, LocalePunctuation) {
  const vek::locale loc = vek_test::punct_locale<char>("\3", '.', ',');
  // Only the integer part is grouped; fraction, exponent and inf are left alone. Here the dot
  // separates and the comma is the decimal point, so -123.456 is a whole number. Seven significant
  // digits of 1234567 leave no fraction, yet showpoint keeps the trailing comma.
  run_table(
      {
          {"grouped fixed", {kFixed, 0, 2}, value(1234567.25), "1.234.567,25"},
          {"general exponent", {}, value(1e10), "1e+10"},
          {"general fixed", {}, value(-123456.0), "-123.456"},
          {"scientific", {kSci, 0, 2}, value(1234567.25), "1,23e+06"},
          {"showpoint integer", {kPoint, 0, 7}, value(1234567.0), "1.234.567,"},
          {"inf is not grouped", {}, value(kInf), "inf"},
          {"fill after the sign", {kInternal | kFixed, 12, 1, '*'}, value(-1234.5), "-****1.234,5"},
      },
      loc);
}

TEST(NumPutFailure, StopsAtARefusingBuffer) {
  vek_test::PutStream<char> s(vek::locale::classic(), 3);
  // The facet has to stop at the first refused character and return an iterator that reports the
  // failure. Clearing the collected text between outputs doesn't reset the buffer's count of
  // accepted characters.
  EXPECT_EQ(vek_test::narrow(s.put({}, 12345L)), "123");
  EXPECT_TRUE(s.last.failed());
  EXPECT_EQ(vek_test::narrow(s.put({kFixed}, 1.5)), "");  // the buffer stays full
  EXPECT_TRUE(s.last.failed());
  // A limit equal to the length of the text is the boundary: the fifth character is still
  // accepted.
  vek_test::PutStream<char> wide_enough(vek::locale::classic(), 5);
  wide_enough.put({}, 12345L);
  EXPECT_FALSE(wide_enough.last.failed());
}

// Digits shown in full width: proves that wide output widens through the stream's ctype.
class FullWidthCtype : public vek::ctype<unsigned short> {
 protected:
  // '5' becomes 0xFF15. Other characters go through unsigned char first, so a negative char isn't
  // sign-extended into the upper byte.
  unsigned short do_widen(char c) const override {
    return c >= '0' && c <= '9' ? static_cast<unsigned short>(0xFF10 + (c - '0'))
                                : static_cast<unsigned short>(static_cast<unsigned char>(c));
  }
  // Uses the single-character version, so the facet gets the same digits whichever form it calls.
  const char* do_widen(const char* low, const char* high, unsigned short* to) const override {
    for (; low != high; ++low) *to++ = do_widen(*low);
    return high;
  }
};

// Goes through no ctype, which keeps the expected text independent of the code being tested.
std::vector<unsigned short> widened(const std::string& s) {
  std::vector<unsigned short> w;
  for (char c : s) w.push_back(static_cast<unsigned char>(c));
  return w;
}

// Both streams use the classic locale; a failure prints the narrow text, which is easier to read
// than a list of code units.
template <class T>
void expect_same_as_narrow(const Format& f, T v) {
  vek_test::PutStream<unsigned short> s;
  const std::string n = put_narrow(f, v);
  EXPECT_EQ(s.put(f, v), widened(n)) << n;
}

TEST(NumPutWide, SameCharactersAsNarrow) {
  const Format internal{kInternal | kHex | kBase | kUpper, 12, 3, '*'};
  const Format alpha{kAlpha | kLeft, 8, 6, '_'};
  const Format sci{kSci | kPos, 15, 4, '.'};
  expect_same_as_narrow(internal, 0xbeefL);
  // In hex this is the 64-bit pattern, 18 characters with its prefix, so width 12 adds no fill.
  expect_same_as_narrow(internal, -7LL);
  expect_same_as_narrow(internal, 2.5L);
  expect_same_as_narrow(alpha, true);
  expect_same_as_narrow(alpha, false);
  expect_same_as_narrow(sci, -1e-200);
  expect_same_as_narrow(Format{}, kNaN);
  expect_same_as_narrow(Format{}, ULLONG_MAX);
  // Any address will do, since both outputs print the same one.
  expect_same_as_narrow(Format{}, static_cast<const void*>(&sci));
}

TEST(NumPutWide, WidensThroughTheStreamsCtype) {
  const vek::locale loc(vek::locale::classic(), new FullWidthCtype);
  vek_test::PutStream<unsigned short> s(loc);
  const std::vector<unsigned short> expected = {'-', 0xFF11, 0xFF12};
  // The sign passes through unchanged and only the digits are mapped, which tells this ctype's
  // work from plain widening.
  EXPECT_EQ(s.put({}, -12L), expected);
  const std::vector<unsigned short> point = {0xFF11, '.', 0xFF15};
  EXPECT_EQ(s.put({}, 1.5), point);
  const std::vector<unsigned short> pointer = {0xFF10, 'x', 0xFF10};
  std::vector<unsigned short> p = s.put({}, reinterpret_cast<const void*>(0xa));
  ASSERT_EQ(p.size(), 2 + 2 * sizeof(void*));
  EXPECT_EQ(p[0], 0xFF10);
  EXPECT_EQ(p[1], 'x');
  EXPECT_EQ(p[2], 0xFF10);  // the fill is the widened '0'
  EXPECT_EQ(p.back(), 'a');
}

TEST(NumPutWide, WideSeparatorAndDecimalPoint) {
  // Neither value fits in 8 bits, so both must come from the wide numpunct and never pass through
  // a char.
  const vek::locale loc = vek_test::punct_locale<unsigned short>("\3", 0x2009, 0x066B);
  vek_test::PutStream<unsigned short> s(loc);
  const std::vector<unsigned short> integer = {'-', '1', 0x2009, '2', '3', '4'};
  EXPECT_EQ(s.put({}, -1234L), integer);
  const std::vector<unsigned short> fixed = {'1', 0x2009, '2', '3', '4', 0x066B, '5', '0'};
  EXPECT_EQ(s.put({kFixed, 0, 2}, 1234.5), fixed);
}

// Records which virtual output a call reached.
class RecordingPut : public vek::num_put<char> {
 public:
  // Starting the reference count at 1 keeps a locale from deleting the facet, which here lives on
  // the stack.
  RecordingPut() : vek::num_put<char>(1) {}
  // Mutable because the overrides that append to it are const.
  mutable std::string calls;
  using vek::num_put<char>::do_put;

  // Itanium C++ ABI: a pointer to a virtual member holds 1 + its byte offset in the table.
  static std::vector<size_t> slots() {
    typedef vek::ostreambuf_iterator<char> It;
    typedef vek::num_put<char> B;
    std::vector<size_t> offsets;
    // The member pointer is two words and the first holds the offset plus one: with 8-byte
    // pointers, 17 gives (17 - 1) / 8 = slot 2.
    auto add = [&](auto pmf) {
      std::uintptr_t raw[2];
      static_assert(sizeof pmf == sizeof raw, "two-word member pointer");
      std::memcpy(raw, &pmf, sizeof raw);
      offsets.push_back((raw[0] - 1) / sizeof(void*));
    };
    // Each cast selects one do_put overload. The order of these calls is the expected table order,
    // from const void* first to bool last.
    add(static_cast<It (B::*)(It, ios_base&, char, const void*) const>(&RecordingPut::do_put));
    add(static_cast<It (B::*)(It, ios_base&, char, unsigned long long) const>(
        &RecordingPut::do_put));
    add(static_cast<It (B::*)(It, ios_base&, char, long long) const>(&RecordingPut::do_put));
    add(static_cast<It (B::*)(It, ios_base&, char, long double) const>(&RecordingPut::do_put));
    add(static_cast<It (B::*)(It, ios_base&, char, double) const>(&RecordingPut::do_put));
    add(static_cast<It (B::*)(It, ios_base&, char, unsigned long) const>(&RecordingPut::do_put));
    add(static_cast<It (B::*)(It, ios_base&, char, long) const>(&RecordingPut::do_put));
    add(static_cast<It (B::*)(It, ios_base&, char, bool) const>(&RecordingPut::do_put));
    return offsets;
  }

 protected:
  // Logs the call, then uses a qualified base call, which produces the normal output without
  // dispatching back here.
  iter_type do_put(iter_type s, ios_base& f, char fill, long v) const override {
    calls += "long ";
    return vek::num_put<char>::do_put(s, f, fill, v);
  }
  iter_type do_put(iter_type s, ios_base& f, char fill, unsigned long long v) const override {
    calls += "ull ";
    return vek::num_put<char>::do_put(s, f, fill, v);
  }
};

// Slots follow declaration order, so moving or inserting a virtual function in num_put changes
// these numbers and breaks callers already compiled against the table.
TEST(NumPutFacet, VirtualSlotsFollowTheDestructor) {
  const std::vector<size_t> expected = {2, 3, 4, 5, 6, 7, 8, 9};  // the destructor has 0 and 1
  EXPECT_EQ(RecordingPut::slots(), expected);
}

TEST(NumPutFacet, BoolAndPointerGoThroughTheVirtualIntegerOutput) {
  RecordingPut facet;
  vek_test::CollectBuf<char> buf;
  vek::basic_ios<char> ios(&buf);
  vek::ostreambuf_iterator<char> out(&buf);
  // Without boolalpha a bool is handed to the virtual long output. With it the name is written
  // directly and no integer override runs. A pointer goes through the unsigned long long one.
  facet.put(out, ios, ' ', true);
  EXPECT_EQ(facet.calls, "long ");
  facet.calls.clear();
  ios.setf(ios_base::boolalpha);
  facet.put(out, ios, ' ', true);
  EXPECT_EQ(facet.calls, "");
  facet.put(out, ios, ' ', static_cast<const void*>(&facet));
  EXPECT_EQ(facet.calls, "ull ");
}

TEST(NumPutFacet, ClassicLocaleEntries) {
  const vek::locale& c = vek::locale::classic();
  // The id number is the facet's index in the locale's table: 14 for char and 33 for unsigned
  // short. The entry after each is expected to be empty.
  EXPECT_EQ(vek::num_put<char>::id._M_number, 14u);
  EXPECT_EQ(vek::num_put<unsigned short>::id._M_number, 33u);
  EXPECT_TRUE(vek::has_facet<vek::num_put<char> >(c));
  EXPECT_TRUE(vek::has_facet<vek::num_put<unsigned short> >(c));
  EXPECT_EQ(c._M_body->_M_facet_table[14], &vek::use_facet<vek::num_put<char> >(c));
  EXPECT_EQ(c._M_body->_M_facet_table[33], &vek::use_facet<vek::num_put<unsigned short> >(c));
  EXPECT_EQ(c._M_body->_M_facet_table[15], nullptr);
  EXPECT_EQ(c._M_body->_M_facet_table[34], nullptr);
  EXPECT_FALSE(vek::use_facet<vek::num_put<char> >(c)._M_owned);
}

}  // namespace
