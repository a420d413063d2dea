// Search and comparison members of basic_string, one table run for both character types.
#include <vek/string>

#include <gtest/gtest.h>

#include "string_text.h"

namespace {

using vek_test::Text;

// Runs the search members and compare over strings of both character types, spelling the inputs as
// narrow literals that Text converts. A table row goes through Run, which turns its enum value
// into a member call, once with a string needle and again with a single character when the needle
// has length one. Separate tests cover the pointer-and-count overloads, substring comparison and
// 16-bit character values, which narrow literals cannot spell.
const size_t npos = size_t(-1);

template <class S>
class StringSearch : public ::testing::Test {};
TYPED_TEST_SUITE(StringSearch, vek_test::StringTypes);

// A failure trace prints these as plain numbers, 0 for kFind up to 5 for kLastNotOf, so reordering
// them changes how the output reads.
enum Search { kFind, kRfind, kFirstOf, kLastOf, kFirstNotOf, kLastNotOf };

// The needle is a string or, for the one-character forms, a single character.
template <class S, class Needle>
size_t Run(Search what, const S& s, const Needle& needle, size_t pos) {
  switch (what) {
    case kFind:
      return s.find(needle, pos);
    case kRfind:
      return s.rfind(needle, pos);
    case kFirstOf:
      return s.find_first_of(needle, pos);
    case kLastOf:
      return s.find_last_of(needle, pos);
    case kFirstNotOf:
      return s.find_first_not_of(needle, pos);
    case kLastNotOf:
      return s.find_last_not_of(needle, pos);
  }
  // Reached only when what holds none of the enumerators. 0 is also a valid position, so a new
  // enumerator needs its own case.
  return 0;
}

struct SearchCase {
  Search what;
  const char* haystack;
  const char* needle;
  size_t pos, expected;
};

// Forward searches look from pos upwards, backward ones from pos downwards. "ab" starts at 0, 3
// and 6 in "abcabcab", so rfind from 5 gives 3. An empty needle matches at pos up to and including
// the size: 8 gives 8, 9 gives npos. The find row with pos npos guards against wraparound, because
// npos plus a needle length of 1 is 0.
const SearchCase kSearches[] = {
    // find
    {kFind, "abcabcab", "", 0, 0},
    {kFind, "abcabcab", "", 8, 8},
    {kFind, "abcabcab", "", 9, npos},
    {kFind, "abcabcab", "cab", 0, 2},
    {kFind, "abcabcab", "cab", 3, 5},
    {kFind, "abcabcab", "cab", 6, npos},
    {kFind, "abcabcab", "abcabcabc", 0, npos},
    {kFind, "aaab", "aab", 0, 1},
    {kFind, "abcabcab", "b", 2, 4},
    {kFind, "abcabcab", "b", 8, npos},
    {kFind, "abcabcab", "b", npos, npos},
    {kFind, "", "", 0, 0},
    // rfind
    {kRfind, "abcabcab", "", npos, 8},
    {kRfind, "abcabcab", "", 3, 3},
    {kRfind, "abcabcab", "abc", npos, 3},
    {kRfind, "abcabcab", "abc", 2, 0},
    {kRfind, "abcabcab", "ab", 6, 6},
    {kRfind, "abcabcab", "ab", 5, 3},
    {kRfind, "abc", "abcd", npos, npos},
    {kRfind, "abcabcab", "b", 0, npos},
    {kRfind, "abcabcab", "a", 0, 0},
    {kRfind, "", "a", npos, npos},
    // find_first_of
    {kFirstOf, "hello world", "ow", 0, 4},
    {kFirstOf, "hello world", "ow", 5, 6},
    {kFirstOf, "hello world", "", 0, npos},
    {kFirstOf, "hello world", "xyz", 0, npos},
    {kFirstOf, "hello world", "d", 11, npos},
    // find_last_of
    {kLastOf, "hello world", "lo", npos, 9},
    {kLastOf, "hello world", "lo", 8, 7},
    {kLastOf, "hello world", "h", 0, 0},
    {kLastOf, "hello world", "d", npos, 10},
    {kLastOf, "", "a", npos, npos},
    // find_first_not_of
    {kFirstNotOf, "aaabc", "a", 0, 3},
    {kFirstNotOf, "aaabc", "", 1, 1},
    {kFirstNotOf, "aaabc", "abc", 0, npos},
    {kFirstNotOf, "aaabc", "a", 5, npos},
    {kFirstNotOf, "aaabc", "a", 6, npos},
    // find_last_not_of
    {kLastNotOf, "abccc", "c", npos, 1},
    {kLastNotOf, "abccc", "c", 0, 0},
    {kLastNotOf, "abccc", "abc", npos, npos},
    {kLastNotOf, "abccc", "", 2, 2},
    {kLastNotOf, "", "a", npos, npos},
};

TYPED_TEST(StringSearch, AllFormsAgreeWithTheTable) {
  typedef TypeParam S;
  for (const SearchCase& c : kSearches) {
    SCOPED_TRACE(testing::Message()
                 << c.what << " '" << c.needle << "' in '" << c.haystack << "' from " << c.pos);
    const S s = Text<S>(c.haystack);
    const S needle = Text<S>(c.needle);
    EXPECT_EQ(Run(c.what, s, needle, c.pos), c.expected);
    // A one-character set and a one-character substring mean the same as the character itself, so
    // the expected value serves both overloads.
    if (needle.size() == 1) {
      EXPECT_EQ(Run(c.what, s, needle[0], c.pos), c.expected);
    }
  }
}

TYPED_TEST(StringSearch, PointerAndCountFormsStopAtTheCount) {
  typedef TypeParam S;
  const S s = Text<S>("abcdabcd");
  const S needle = Text<S>("cdX");
  // The X occurs nowhere in s, so "cd" is found at 2 with a count of 2, while the whole needle
  // gives npos.
  EXPECT_EQ(s.find(needle.c_str(), 0, 2), 2u);
  EXPECT_EQ(s.find(needle.c_str(), 0), npos);
  EXPECT_EQ(s.rfind(needle.c_str(), npos, 2), 6u);
  EXPECT_EQ(s.find_first_of(needle.c_str(), 4, 1), 6u);
  // A count of zero makes the set empty, so no character can belong to it.
  EXPECT_EQ(s.find_last_of(needle.c_str(), npos, 0), npos);
  EXPECT_EQ(s.find_first_not_of(needle.c_str(), 2, 2), 4u);
  EXPECT_EQ(s.find_last_not_of(needle.c_str(), npos, 2), 5u);
  // A needle running past the end of the string from pos is not found.
  EXPECT_EQ(s.find(s.c_str() + 4, 5, 4), npos);
  // Four characters from index 4 end exactly at the size, 8. The call above asks for five and
  // could match only by counting the terminator as content.
  EXPECT_EQ(s.find(s.c_str() + 4, 4, 4), 4u);
}

struct CompareCase {
  const char* a;
  const char* b;
  int expected;
};

// The result must be exactly -1, 0 or 1, not just of the right sign: "zzzz" against "zzzzzzz"
// differs by three in length and still gives -1. The \xE9 rows need unsigned comparison, since 233
// is above 65 but the same byte read as signed is negative.
TYPED_TEST(StringSearch, CompareGivesMinusOneZeroOrOne) {
  typedef TypeParam S;
  const CompareCase cases[] = {
      {"abc", "abc", 0}, {"abc", "ab", 1},        {"ab", "abc", -1}, {"", "", 0},
      {"", "a", -1},     {"abd", "abc", 1},       {"b", "abc", 1},   {"\xE9", "A", 1},
      {"A", "\xE9", -1}, {"zzzz", "zzzzzzz", -1},
  };
  for (const CompareCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "'" << c.a << "' vs '" << c.b << "'");
    const S a = Text<S>(c.a), b = Text<S>(c.b);
    EXPECT_EQ(a.compare(b), c.expected);
    EXPECT_EQ(a.compare(b.c_str()), c.expected);
    EXPECT_EQ(a.compare(0, S::npos, b), c.expected);
    EXPECT_EQ(a.compare(0, a.size(), b.c_str(), b.size()), c.expected);
    EXPECT_EQ(S::_M_compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()),
              c.expected);
  }
}

TYPED_TEST(StringSearch, CompareOfSubstringsClampsTheLengths) {
  typedef TypeParam S;
  const S s = Text<S>("hello world");
  const S t = Text<S>("say hello");
  EXPECT_EQ(s.compare(0, 5, t, 4, S::npos), 0);
  // Only five characters follow index 6, so 99 is cut to 5 and the substrings are equal.
  EXPECT_EQ(s.compare(6, 99, Text<S>("world")), 0);
  EXPECT_EQ(s.compare(6, 5, Text<S>("world!").c_str()), -1);
  EXPECT_EQ(s.compare(s.size(), 5, t), -1);  // an empty substring
  EXPECT_EQ(s.compare(s.size(), 5, t, t.size(), 3), 0);
  // A start equal to the size is valid and gives an empty substring; one past it throws, even with
  // a length of 0.
  EXPECT_THROW(s.compare(s.size() + 1, 0, t), vek::out_of_range);
  EXPECT_THROW(s.compare(s.size() + 1, 0, t.c_str()), vek::out_of_range);
}

TEST(StringSearchNarrow, WideCharactersCompareAsUnsignedSixteenBitValues) {
  // As an unsigned value 0xFFFE is 65534 and sorts above 0x0041; as a signed 16-bit value it would
  // be -2 and sort below.
  const unsigned short high[] = {0xFFFE, 0};
  const unsigned short low[] = {0x0041, 0};
  EXPECT_EQ(vek::wstring(high).compare(low), 1);
  EXPECT_EQ(vek::wstring(high).find(0xFFFE), 0u);
  EXPECT_EQ(vek::wstring(low).rfind(0xFFFE), npos);
}

}  // namespace
