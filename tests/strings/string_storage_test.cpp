// Blocks, capacities and growth of basic_string, for both character types.
#include <vek/string>

#include <gtest/gtest.h>

#include "string_text.h"

namespace {

using vek_test::Narrow;
using vek_test::Text;

// Checks when a string moves to another block and how large that block is, by watching capacity()
// and data() around an operation. Growth follows one rule based on size, reserve moves to an exact
// size, and the shrinking modifiers stay where they are. Tests that need a full block build the
// string from a c_str() pointer, which sizes it to the contents; a string straight from Text began
// as a default one with capacity 7 and may have slack.
template <class S>
class StringStorage : public ::testing::Test {};
TYPED_TEST_SUITE(StringStorage, vek_test::StringTypes);

TYPED_TEST(StringStorage, ConstructorsSizeTheBlockToTheContents) {
  typedef TypeParam S;
  typedef typename S::value_type C;
  const C abc[] = {'a', 'b', 'c', 0};
  const C empty[] = {0};
  // The spare room shows that a copy or substring is sized by the characters taken, not by the
  // source's capacity of 50.
  S spacious(abc);
  spacious.reserve(50);
  struct Case {
    const char* name;
    S s;
    size_t size, capacity;
  } cases[] = {
      {"default", S(), 0, 7},
      {"empty C string", S(empty), 0, 0},
      {"C string", S(abc), 3, 3},
      {"pointer and count", S(abc, 2), 2, 2},
      {"fill", S(5, C('x')), 5, 5},
      {"reserve tag", S(vek::_String_reserve_t(), 20), 0, 20},
      {"copy of a spacious string", S(spacious), 3, 3},
      {"substring", S(spacious, 1, vek::string::npos), 2, 2},
      {"pointer range", S(abc, abc + 3), 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.s.size(), c.size);
    EXPECT_EQ(c.s.capacity(), c.capacity);
    // The terminator lies outside the capacity, so it must be readable even when the capacity is
    // 0.
    EXPECT_EQ(c.s.c_str()[c.size], C(0));
  }
  EXPECT_EQ(spacious.capacity(), 50u);
}

TYPED_TEST(StringStorage, PushBackDoublesFromAnEmptyBlock) {
  const TypeParam empty = Text<TypeParam>("");
  // Going through the pointer gives a block of capacity 0; copying the pushes into a default
  // string would start at 7 and hide the first steps.
  TypeParam s(empty.c_str());
  // A push moves only when the block is full: the fifth finds 4 of 4 used and goes to 4 + 4 = 8,
  // the ninth goes to 8 + 8 = 16.
  const size_t expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
  for (size_t i = 0; i < sizeof expected / sizeof *expected; ++i) {
    s.push_back('a' + i);
    EXPECT_EQ(s.capacity(), expected[i]) << "after push " << i + 1;
  }
  EXPECT_EQ(Narrow(s), "abcdefghi");
}

// s + n beyond the capacity moves to s + max(s, n); otherwise the block stays.
TYPED_TEST(StringStorage, AppendGrowsBySizePlusTheLargerOfSizeAndCount) {
  // Three characters plus 5 need 8, and 3 + max(3, 5) is 8; three plus 1 go to 3 + 3 = 6. The row
  // 10 in 12 plus 3 gives 20, not 24, because the rule starts from the size and not from the
  // capacity.
  struct Case {
    size_t size, capacity, added, expected_capacity;
  } cases[] = {
      {0, 0, 100, 100}, {3, 3, 1, 6}, {3, 3, 5, 8}, {10, 12, 2, 12},
      {10, 12, 3, 20},  {0, 7, 7, 7}, {0, 7, 8, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size << "+" << c.added << " in " << c.capacity);
    TypeParam s(c.size, 'q');
    if (c.capacity != c.size) s.reserve(c.capacity);
    ASSERT_EQ(s.capacity(), c.capacity);
    const typename TypeParam::value_type* block = s.data();
    s.append(c.added, 'r');
    EXPECT_EQ(s.capacity(), c.expected_capacity);
    EXPECT_EQ(s.size(), c.size + c.added);
    // The address must stay the same exactly when the capacity does. The old pointer is compared
    // but not read, as its block may be gone.
    EXPECT_EQ(s.data() == block, c.expected_capacity == c.capacity);
    EXPECT_EQ(s[s.size()], 0);
  }
}

TYPED_TEST(StringStorage, EveryGrowingModifierFollowsTheSameRule) {
  typedef TypeParam S;
  const S five = Text<S>("12345");
  // Here n is the net growth. Inserting five characters into four gives 4 + max(4, 5) = 9, but
  // replacing one character with five adds only four, so the result is 4 + 4 = 8.
  struct Case {
    const char* name;
    void (*apply)(S&, const S&);
    const char* expected;
    size_t capacity;
  } cases[] = {
      {"insert", [](S& s, const S& t) { s.insert(2, t); }, "ab12345cd", 9},
      {"replace", [](S& s, const S& t) { s.replace(1, 1, t); }, "a12345cd", 8},
      {"assign", [](S& s, const S& t) { s.assign(t); }, "12345", 8},
      {"resize", [](S& s, const S&) { s.resize(6, 'z'); }, "abcdzz", 8},
      {"push_back", [](S& s, const S&) { s.push_back('e'); }, "abcde", 8},
      {"insert one", [](S& s, const S&) { s.insert(s.begin() + 1, 'e'); }, "aebcd", 8},
      {"insert fill", [](S& s, const S&) { s.insert(s.begin(), 3, 'e'); }, "eeeabcd", 8},
      {"operator+=", [](S& s, const S& t) { s += t; }, "abcd12345", 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S s(Text<S>("abcd").c_str());
    ASSERT_EQ(s.capacity(), 4u);
    c.apply(s, five);
    EXPECT_EQ(Narrow(s), c.expected);
    EXPECT_EQ(s.capacity(), c.capacity);
  }
}

TYPED_TEST(StringStorage, ReserveAlwaysMovesToTheExactSize) {
  TypeParam s(Text<TypeParam>("abc").c_str());
  s.reserve(100);
  EXPECT_EQ(s.capacity(), 100u);
  // A request below the size is raised to the size, so reserve(0) trims the block to three
  // characters.
  s.reserve(0);
  EXPECT_EQ(s.capacity(), 3u);
  const typename TypeParam::value_type* block = s.data();
  // Asking for the present capacity still moves the string, so pointers and iterators taken before
  // a reserve must be fetched again.
  s.reserve(3);
  EXPECT_NE(s.data(), block);
  EXPECT_EQ(s.capacity(), 3u);
  EXPECT_EQ(Narrow(s), "abc");
}

TYPED_TEST(StringStorage, ShrinkingModifiersKeepTheBlock) {
  typedef TypeParam S;
  struct Case {
    const char* name;
    void (*apply)(S&);
    const char* expected;
  } cases[] = {
      {"clear", [](S& s) { s.clear(); }, ""},
      {"erase range", [](S& s) { s.erase(1, 3); }, "aefghij"},
      {"erase to end", [](S& s) { s.erase(4); }, "abcd"},
      {"erase at size", [](S& s) { s.erase(s.size(), S::npos); }, "abcdefghij"},
      {"erase one", [](S& s) { s.erase(s.begin() + 9); }, "abcdefghi"},
      {"pop_back", [](S& s) { s.pop_back(); }, "abcdefghi"},
      {"resize down", [](S& s) { s.resize(2); }, "ab"},
      {"assign shorter", [](S& s) { s.assign(Text<S>("xyz")); }, "xyz"},
      {"assign fill", [](S& s) { s.assign(4, 'k'); }, "kkkk"},
      {"replace shorter", [](S& s) { s.replace(2, 5, Text<S>("Z")); }, "abZhij"},
      {"replace same length", [](S& s) { s.replace(s.begin(), s.begin() + 2, 2, 'y'); },
       "yycdefghij"},
      {"assign C string", [](S& s) { s = Text<S>("012345678901234").c_str(); }, "012345678901234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S s = Text<S>("abcdefghij");
    // The longest result, the 15-character C string, fills this block exactly, so none of the rows
    // has a reason to move.
    s.reserve(15);
    const typename S::value_type* block = s.data();
    c.apply(s);
    EXPECT_EQ(Narrow(s), c.expected);
    EXPECT_EQ(s.data(), block);
    EXPECT_EQ(s.capacity(), 15u);
    EXPECT_EQ(s.c_str()[s.size()], 0);
  }
}

TYPED_TEST(StringStorage, AccessCopyAndSubstr) {
  typedef TypeParam S;
  typedef typename S::value_type C;
  S s = Text<S>("hello");
  EXPECT_EQ(s[s.size()], C(0));
  EXPECT_EQ(s.at(4), C('o'));
  // The filler 9 makes an unwanted write visible: copying three characters must leave out[3] as it
  // was.
  C out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(s.copy(out, 3, 1), 3u);
  EXPECT_EQ(out[0], C('e'));
  EXPECT_EQ(out[2], C('l'));
  EXPECT_EQ(out[3], C(9));  // no terminator
  // Only two characters remain from index 3, so the count of 10 is cut to 2. Starting at the size
  // copies nothing and does not throw.
  EXPECT_EQ(s.copy(out, 10, 3), 2u);
  EXPECT_EQ(s.copy(out, 10, 5), 0u);
  const S sub = s.substr(1, 3);
  EXPECT_EQ(Narrow(sub), "ell");
  EXPECT_EQ(sub.capacity(), 3u);
  EXPECT_EQ(Narrow(s.substr(2)), "llo");
  EXPECT_EQ(Narrow(S(s.rbegin(), s.rend())), "olleh");
  S t = Text<S>("abc");
  t.swap(s);
  EXPECT_EQ(Narrow(s), "abc");
  EXPECT_EQ(Narrow(t), "hello");
  EXPECT_EQ(Narrow(t + s + C('!')), "helloabc!");
  EXPECT_TRUE(Text<S>("abc") == s);
  EXPECT_TRUE(Text<S>("abd") > s);
  EXPECT_EQ(vek::__get_c_string(vek::string("text")), std::string("text"));
}

TYPED_TEST(StringStorage, RangeMembersAcceptIntegersPointersAndIterators) {
  typedef TypeParam S;
  S s = Text<S>("abc");
  // Arguments of one integer type also fit a range overload that accepts any iterator type, so
  // they must be told apart from real iterators.
  s.append(3, 65);  // two ints: a count and a character
  EXPECT_EQ(Narrow(s), "abcAAA");
  s.insert(s.begin() + 1, s.rbegin(), s.rbegin() + 2);  // iterators over the string itself
  EXPECT_EQ(Narrow(s), "aAAbcAAA");
  // The source "bc" lies just behind the replaced "aAA" and moves when the gap closes, so it must
  // be taken from the old contents.
  s.replace(s.begin(), s.begin() + 3, s.begin() + 3, s.begin() + 5);
  EXPECT_EQ(Narrow(s), "bcbcAAA");
  s.assign(s.begin() + 4, s.end());
  EXPECT_EQ(Narrow(s), "AAA");
  const typename S::value_type chars[] = {'x', 'y'};
  s.append(chars, chars + 2);
  EXPECT_EQ(Narrow(s), "AAAxy");
}

TYPED_TEST(StringStorage, MaxSizeIsOneBelowTheAllocatorLimit) {
  // The division rounds down, and one character is then held back for the terminator. With 32-bit
  // sizes and two-byte characters that is 2147483647 - 1.
  const size_t per_char = size_t(-1) / sizeof(typename TypeParam::value_type);
  EXPECT_EQ(TypeParam().max_size(), per_char - 1);
  if (sizeof(void*) == 4) {
    EXPECT_EQ(TypeParam().max_size(),
              sizeof(typename TypeParam::value_type) == 1 ? 4294967294u : 2147483646u);
  }
}

}  // namespace
