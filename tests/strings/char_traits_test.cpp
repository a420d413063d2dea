// Character traits of the three character types, and where char_traits<char> departs from its
// base.
#include <gtest/gtest.h>

#include <vek/string>

#include <cwchar>
#include <type_traits>
#include <string>

namespace {

typedef vek::char_traits<char> ct;
// Naming the base directly lets the tests call the versions that char_traits<char> hides with its
// own.
typedef vek::__char_traits_base<char, int> cbase;
typedef vek::char_traits<unsigned short> wt;

TEST(CharTraits, CharCompareIsUnsignedWhileLtIsSigned) {
  const char hi[] = "\x80", a[] = "a";
  // As an unsigned byte 0x80 is 128, above the 97 of the letter a. As a signed char it is -128, so
  // lt orders the same pair the other way.
  EXPECT_EQ(ct::compare(hi, a, 1), 1);
  EXPECT_EQ(ct::compare(a, hi, 1), -1);
  EXPECT_TRUE(ct::lt('\x80', 'a'));
  EXPECT_EQ(cbase::compare(hi, a, 1), -1);  // the base compares signed values
  EXPECT_EQ(ct::compare("abc", "abd", 3), -1);
  EXPECT_EQ(ct::compare("abc", "abd", 2), 0);
  EXPECT_EQ(ct::compare(hi, a, 0), 0);
  EXPECT_EQ(ct::compare("\xff\x01", "\xff\x00", 2), 1);  // results are exactly -1, 0, 1
}

TEST(CharTraits, IntConversionsAndEndOfFile) {
  // The byte 0xFF must stay apart from eof(), which is -1. The base returns -1 for it, so a reader
  // using the base could not tell that byte from the end of input.
  EXPECT_EQ(ct::to_int_type('\xff'), 255);
  EXPECT_FALSE(ct::eq_int_type(ct::to_int_type('\xff'), ct::eof()));
  EXPECT_EQ(cbase::to_int_type('\xff'), -1);
  // Only the low eight bits survive, so 0x1FF becomes 0xFF.
  EXPECT_EQ(ct::to_char_type(0x1ff), '\xff');
  EXPECT_EQ(ct::eof(), -1);
  EXPECT_EQ(ct::not_eof(ct::eof()), 0);
  EXPECT_EQ(ct::not_eof(65), 65);
  EXPECT_EQ(wt::eof(), 0xFFFF);
  EXPECT_EQ(wt::not_eof(wt::eof()), 0);
  EXPECT_EQ(wt::not_eof(65), 65);
  EXPECT_TRUE(wt::eq_int_type(wt::to_int_type(0xFFFF), wt::eof()));  // indistinguishable
  EXPECT_EQ(wt::to_char_type(0x1234), 0x1234);
}

TEST(CharTraits, WideCompareAndLtAreUnsigned) {
  // Taken as a signed 16-bit value, 0x8000 would be -32768 and sort below 0x0041.
  const unsigned short hi[] = {0x8000, 0}, lo[] = {0x0041, 0};
  EXPECT_TRUE(wt::lt(lo[0], hi[0]));
  EXPECT_EQ(wt::compare(hi, lo, 1), 1);
  EXPECT_EQ(wt::compare(lo, hi, 1), -1);
  EXPECT_EQ(wt::length(hi), 1u);
}

// wchar_t: int_type is wint_t and eof() is WEOF, as the host's traits have them; every code
// point and the negative wchar_t values order as the host orders them.
TEST(CharTraits, WcharTraitsMatchTheHost) {
  typedef vek::char_traits<wchar_t> wct;
  typedef std::char_traits<wchar_t> host;
  EXPECT_EQ(sizeof(wct::int_type), sizeof(wint_t));
  EXPECT_EQ(wct::eof(), WEOF);
  EXPECT_EQ(wct::eof(), host::eof());
  EXPECT_EQ(wct::not_eof(wct::eof()), host::not_eof(host::eof()));
  // The list ends with -2, not -1, because a 32-bit -1 converts to the same value as WEOF. -2
  // still tests negative ordering and stays distinct from the end marker.
  const wchar_t units[] = {0, L'A', 0xE4, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF,
                           static_cast<wchar_t>(-2)};
  for (wchar_t a : units) {
    EXPECT_EQ(wct::to_int_type(a), host::to_int_type(a)) << a;
    EXPECT_EQ(wct::to_char_type(wct::to_int_type(a)), a);
    EXPECT_EQ(wct::eq_int_type(wct::to_int_type(a), wct::eof()),
              host::eq_int_type(host::to_int_type(a), host::eof()));
    // The inner loop pairs each value with itself and with the others in both orders, so equality
    // and both signs are covered.
    for (wchar_t b : units) {
      EXPECT_EQ(wct::lt(a, b), host::lt(a, b)) << a << " " << b;
      const int ours = wct::compare(&a, &b, 1), theirs = host::compare(&a, &b, 1);
      // Only the sign of the result is compared, because the standard leaves the size of a nonzero
      // result open.
      EXPECT_EQ(ours < 0, theirs < 0) << a << " " << b;
      EXPECT_EQ(ours == 0, theirs == 0);
    }
  }
  const wchar_t text[] = L"B\u00e4r\U0001F600";
  EXPECT_EQ(wct::length(text), host::length(text));
  EXPECT_EQ(wct::length(text), 4u);
  // The traits fit the library's streams: positions are the streams' streampos.
  EXPECT_TRUE((std::is_same<wct::pos_type, vek::streampos>::value));
}

template <class T> class TraitsOps : public ::testing::Test {};
typedef ::testing::Types<char, unsigned short, wchar_t> CharTypes;
TYPED_TEST_SUITE(TraitsOps, CharTypes);

TYPED_TEST(TraitsOps, SearchCopyMoveFill) {
  typedef vek::char_traits<TypeParam> tr;
  // The initializer zeroes the rest of the array, so the text ends at index 4 and there is spare
  // room for the shift by one below.
  TypeParam s[8] = {'a', 'b', 'c', 'b', 0};
  EXPECT_EQ(tr::length(s), 4u);
  EXPECT_EQ(tr::find(s, 4, TypeParam('b')), s + 1);
  EXPECT_EQ(tr::find(s, 4, TypeParam('z')), nullptr);
  EXPECT_EQ(tr::find(s, 0, TypeParam('a')), nullptr);
  EXPECT_EQ(tr::move(s + 1, s, 0), s + 1);
  EXPECT_EQ(tr::copy(s + 5, s, 0), s + 5);
  // A plain forward copy would read elements it had just overwritten and spread the first letter
  // through the range. The move also replaces the terminator at index 4, so the checks go by index
  // and not by length.
  EXPECT_EQ(tr::move(s + 1, s, 4), s + 1);  // overlapping
  const TypeParam moved[] = {'a', 'a', 'b', 'c', 'b'};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s[i], moved[i]) << i;
  EXPECT_EQ(tr::assign(s, 3, TypeParam('x')), s);
  EXPECT_EQ(s[2], TypeParam('x'));
  // The fill covers indexes 0 to 2 only, so the moved c right after them must be untouched.
  EXPECT_EQ(s[3], TypeParam('c'));
  TypeParam c;
  tr::assign(c, TypeParam('q'));
  EXPECT_TRUE(tr::eq(c, TypeParam('q')));
}

}  // namespace
