// Modifiers whose source lies inside the string itself give the result of working from a
// copy taken before the change, with and without room to work in place.
#include <vek/string>

#include <gtest/gtest.h>

#include "string_text.h"

namespace {

using vek_test::Narrow;
using vek_test::Text;

// Applies a modifier to two equal strings, one reading from a separate copy and the other from
// itself, and requires the same text from both. The first result is the expectation, so the table
// lists operations without answers. Both an exact-fit block and one with spare room are tried:
// editing in place can overwrite source characters before they are read, and moving can release
// the block that holds them. A second test checks literal results, because the comparison alone
// would accept an error shared by both runs.
template <class S>
class StringSelfSource : public ::testing::Test {};
TYPED_TEST_SUITE(StringSelfSource, vek_test::StringTypes);

TYPED_TEST(StringSelfSource, MatchesTheResultOfACopiedSource) {
  typedef TypeParam S;
  // Each operation changes target using characters of source.
  struct Case {
    const char* name;
    void (*apply)(S& target, const S& source);
  } cases[] = {
      {"append string", [](S& t, const S& s) { t.append(s); }},
      {"append substring", [](S& t, const S& s) { t.append(s, 2, 3); }},
      {"append pointer", [](S& t, const S& s) { t.append(s.c_str() + 1, 4); }},
      {"assign substring", [](S& t, const S& s) { t.assign(s, 1, 3); }},
      {"assign pointer", [](S& t, const S& s) { t.assign(s.c_str() + 2); }},
      {"insert at front", [](S& t, const S& s) { t.insert(0, s); }},
      {"insert own middle", [](S& t, const S& s) { t.insert(1, s, 2, 2); }},
      {"insert own tail", [](S& t, const S& s) { t.insert(2, s, 3, 3); }},
      {"insert straddling", [](S& t, const S& s) { t.insert(3, s.c_str() + 1, 4); }},
      {"insert after", [](S& t, const S& s) { t.insert(5, s.c_str(), 3); }},
      {"replace with whole", [](S& t, const S& s) { t.replace(1, 1, s); }},
      {"replace with own head", [](S& t, const S& s) { t.replace(1, 3, s, 0, 3); }},
      {"replace growing from the hole", [](S& t, const S& s) { t.replace(1, 2, s, 1, 4); }},
      {"replace growing from the tail", [](S& t, const S& s) { t.replace(0, 2, s, 3, 3); }},
      {"replace shrinking from the tail", [](S& t, const S& s) { t.replace(0, 4, s, 4, 2); }},
      {"replace range",
       [](S& t, const S& s) { t.replace(t.begin() + 2, t.begin() + 3, s.c_str(), 5); }},
  };
  for (int spare = 0; spare < 2; ++spare) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (spare ? " with spare room" : " exact fit"));
      S self = Text<S>("abcdef");
      // reserve(0) trims the block to the six characters, so growing operations must move. 40 is
      // ample for the longest result, 12 characters.
      self.reserve(spare ? 40 : 0);
      S expected = self;
      const S copy = self;
      c.apply(expected, copy);
      c.apply(self, self);
      EXPECT_EQ(Narrow(self), Narrow(expected));
      EXPECT_EQ(self.c_str()[self.size()], 0);
    }
  }
}

TYPED_TEST(StringSelfSource, KnownResults) {
  typedef TypeParam S;
  for (size_t room : {size_t(0), size_t(32)}) {
    SCOPED_TRACE(room);
    S s = Text<S>("abcdef");
    s.reserve(room);
    // The source is the old "abc". Copying forward one character at a time would reread the new a
    // and give "aaaaef".
    s.replace(1, 3, s, 0, 3);
    EXPECT_EQ(Narrow(s), "aabcef");
    S d = Text<S>("xyz");
    d.reserve(room);
    d.append(d);
    d.insert(0, d);
    EXPECT_EQ(Narrow(d), "xyzxyzxyzxyz");
  }
}

}  // namespace
