// Position and length errors of basic_string: exact classes, the message, and positions
// checked before lengths.
#include <vek/string>

#include <gtest/gtest.h>

#include <typeinfo>

#include "string_text.h"

namespace {

using vek_test::Narrow;
using vek_test::Text;

// Each table row names its expected class through this enum, which the check turns into a typeid.
enum Expect { kOutOfRange, kLengthError };

template <class S>
class StringErrors : public ::testing::Test {};
TYPED_TEST_SUITE(StringErrors, vek_test::StringTypes);

TYPED_TEST(StringErrors, ThrowTheNamedClassAndLeaveTheStringAlone) {
  typedef TypeParam S;
  const size_t npos = S::npos;
  // Each row runs on a fresh "abc" with "xyz" as the second string. Most position rows use size()
  // + 1, here 4, since size() itself is a valid position for them; at() already refuses size().
  // The length rows ask for a result that is too long, either outright or once the three existing
  // characters are added.
  struct Case {
    const char* name;
    // Lambdas without captures convert to this pointer type, so a row can hold its call directly.
    void (*apply)(S&, const S&);
    Expect expect;
  } cases[] = {
      {"at(size())", [](S& s, const S&) { s.at(s.size()); }, kOutOfRange},
      {"const at", [](S& s, const S&) { static_cast<const S&>(s).at(99); }, kOutOfRange},
      {"substring constructor", [](S& s, const S&) { S x(s, s.size() + 1, 1); }, kOutOfRange},
      {"append substring", [](S& s, const S& t) { s.append(t, t.size() + 1, 1); }, kOutOfRange},
      {"assign substring", [](S& s, const S& t) { s.assign(t, t.size() + 1, 0); }, kOutOfRange},
      {"insert", [](S& s, const S& t) { s.insert(s.size() + 1, t); }, kOutOfRange},
      {"insert second position", [](S& s, const S& t) { s.insert(0, t, t.size() + 1, 1); },
       kOutOfRange},
      {"erase", [](S& s, const S&) { s.erase(s.size() + 1, npos); }, kOutOfRange},
      {"replace", [](S& s, const S& t) { s.replace(s.size() + 1, 0, t); }, kOutOfRange},
      {"replace second position", [](S& s, const S& t) { s.replace(0, 1, t, t.size() + 1, 1); },
       kOutOfRange},
      {"copy",
       [](S& s, const S&) {
         typename S::value_type out[4];
         s.copy(out, 1, s.size() + 1);
       },
       kOutOfRange},
      {"substr", [](S& s, const S&) { s.substr(s.size() + 1); }, kOutOfRange},
      {"compare", [](S& s, const S& t) { s.compare(s.size() + 1, 0, t); }, kOutOfRange},
      {"compare second position", [](S& s, const S& t) { s.compare(0, 1, t, t.size() + 1, 0); },
       kOutOfRange},
      // Position checks come before length checks.
      {"insert huge at bad position", [](S& s, const S&) { s.insert(s.size() + 1, npos, 'x'); },
       kOutOfRange},
      {"replace huge at bad position",
       [](S& s, const S&) { s.replace(s.size() + 1, 0, npos, 'x'); }, kOutOfRange},
      {"fill constructor of npos", [](S&, const S&) { S x(npos, 'x'); }, kLengthError},
      {"pointer constructor of npos", [](S& s, const S&) { S x(s.c_str(), npos); }, kLengthError},
      {"reserve beyond max_size", [](S& s, const S&) { s.reserve(s.max_size() + 1); },
       kLengthError},
      {"append fill", [](S& s, const S&) { s.append(s.max_size(), 'x'); }, kLengthError},
      {"resize", [](S& s, const S&) { s.resize(s.max_size() + 1); }, kLengthError},
      {"insert fill", [](S& s, const S&) { s.insert(size_t(0), s.max_size(), 'x'); }, kLengthError},
      {"insert npos", [](S& s, const S&) { s.insert(size_t(0), npos, 'x'); }, kLengthError},
      {"replace npos count", [](S& s, const S&) { s.replace(size_t(0), 1, npos, 'x'); },
       kLengthError},
      {"replace to max_size",
       [](S& s, const S&) { s.replace(size_t(0), 0, s.max_size() - 3, 'x'); }, kLengthError},
      {"assign fill", [](S& s, const S&) { s.assign(s.max_size() + 1, 'x'); }, kLengthError},
      {"iterator insert of npos", [](S& s, const S&) { s.insert(s.begin(), npos, 'x'); },
       kLengthError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S s = Text<S>("abc");
    const S t = Text<S>("xyz");
    // Remembers the buffer address, so the end of the loop can show that a refused call didn't
    // move the string to another block.
    const typename S::value_type* block = s.data();
    try {
      c.apply(s, t);
      // Records the failure without leaving the loop, so the remaining rows still run.
      ADD_FAILURE() << "no exception";
    } catch (const vek::logic_error& e) {
      // Both classes are caught through their common base, and typeid on the reference gives the
      // thrown object's real class. A class derived from the expected one would therefore not
      // pass.
      EXPECT_EQ(typeid(e),
                c.expect == kOutOfRange ? typeid(vek::out_of_range) : typeid(vek::length_error));
      EXPECT_STREQ(e.what(), "basic_string");
    }
    // A call that throws must leave both the text and its buffer as they were.
    EXPECT_EQ(Narrow(s), "abc");
    EXPECT_EQ(s.data(), block);
  }
}

// A position equal to size() is accepted, and a count past the end is cut to what is left. The
// calls build on each other's result, so their order matters.
TYPED_TEST(StringErrors, LimitsAtTheBoundariesAreAccepted) {
  typedef TypeParam S;
  S s = Text<S>("abc");
  // Nothing follows position 3, so the npos count removes no characters.
  EXPECT_EQ(Narrow(s.erase(3, S::npos)), "abc");
  EXPECT_EQ(Narrow(s.substr(3)), "");
  EXPECT_EQ(Narrow(s.insert(3, Text<S>("d"))), "abcd");
  // Position 4 is the end of "abcd", so the replacement acts as an append.
  EXPECT_EQ(Narrow(s.replace(4, S::npos, Text<S>("e"))), "abcde");
  // The source has three characters, so position 3 leaves none to take and the count of 5 shrinks
  // to 0.
  EXPECT_EQ(Narrow(s.append(Text<S>("xyz"), 3, 5)), "abcde");
  // The npos count shrinks to the four characters after 'a', which two 'q' then replace.
  EXPECT_EQ(Narrow(s.replace(1, S::npos, 2, 'q')), "aqq");
}

}  // namespace
