// Two integral arguments of a sequence container's constructor, assign and insert are a
// count and a value, never an iterator range, in list, slist, deque and vector alike.
#include <vek/deque>
#include <vek/list>
#include <vek/slist>
#include <vek/vector>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads the sequence out as doubles, so one expected vector serves every element type in the
// suite; the small whole numbers used here convert exactly.
template <class C>
std::vector<double> Contents(const C& c) {
  return std::vector<double>(c.begin(), c.end());
}

template <class C>
class CountValueForms : public testing::Test {};
typedef testing::Types<vek::list<double>, vek::slist<double>, vek::deque<double>,
                       vek::vector<double>, vek::list<long>, vek::vector<unsigned char> >
    Sequences;
TYPED_TEST_SUITE(CountValueForms, Sequences);

TYPED_TEST(CountValueForms, ConstructorsTakeACountAndAValue) {
  typedef TypeParam C;
  typedef typename C::value_type T;
  // Both arguments in a row have the same type, which is what a two-iterator template would match
  // most closely. The first must still be the count: (5, 2) gives five 2s, (char 2, char 65) two
  // 65s, and (true, true) a single 1.
  const struct {
    const char* call;
    C made;
    std::vector<double> expected;
  } cases[] = {
      {"(5, 2)", C(5, 2), {2, 2, 2, 2, 2}},
      {"(0, 9)", C(0, 9), {}},
      {"(2u, 7u)", C(2u, 7u), {7, 7}},
      {"(short 3, short 1)", C(short(3), short(1)), {1, 1, 1}},
      {"(3L, 4L)", C(3L, 4L), {4, 4, 4}},
      {"(char 2, char 65)", C(char(2), char(65)), {65, 65}},
      {"(bool, bool)", C(true, true), {1}},
      {"(3, 8, allocator)", C(3, 8, typename C::allocator_type()), {8, 8, 8}},
  };
  for (const auto& c : cases) EXPECT_EQ(Contents(c.made), c.expected) << c.call;
  // A pair of pointers is still a range.
  const T values[] = {T(1), T(2), T(3)};
  EXPECT_EQ(Contents(C(values, values + 3)), (std::vector<double>{1, 2, 3}));
}

TYPED_TEST(CountValueForms, AssignTakesACountAndAValue) {
  TypeParam c(4, 9);
  c.assign(3, 1);
  EXPECT_EQ(Contents(c), (std::vector<double>{1, 1, 1}));
  c.assign(short(1), short(6));
  EXPECT_EQ(Contents(c), (std::vector<double>{6}));
  // A count of zero has to empty the sequence, whatever the value is.
  c.assign(0, 5);
  EXPECT_TRUE(c.empty());
}

TYPED_TEST(CountValueForms, InsertTakesACountAndAValue) {
  TypeParam c(1, 5);
  c.insert(c.begin(), 2, 3);
  EXPECT_EQ(Contents(c), (std::vector<double>{3, 3, 5}));
  c.insert(c.end(), 1u, 4u);
  EXPECT_EQ(Contents(c), (std::vector<double>{3, 3, 5, 4}));
  // With a count of zero the 8 must not appear, and the four elements stay as they are.
  c.insert(c.begin(), 0L, 8L);
  EXPECT_EQ(Contents(c), (std::vector<double>{3, 3, 5, 4}));
}

TEST(CountValueForms, SlistInsertAfterTakesACountAndAValue) {
  vek::slist<double> c(1, 5);
  // The first call puts two 3s behind the 5; the second goes in front of everything, giving 0, 5,
  // 3, 3.
  c.insert_after(c.begin(), 2, 3);
  c.insert_after(c.before_begin(), 1, 0);
  EXPECT_EQ(Contents(c), (std::vector<double>{0, 5, 3, 3}));
}

}  // namespace
