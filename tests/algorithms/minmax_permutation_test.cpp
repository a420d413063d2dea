// min, max, min_element, max_element, lexicographical_compare and the permutation
// generators against the host's.
#include <gtest/gtest.h>

#include <vek/algorithm>
#include <vek/list>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "algorithms/algo_test_support.h"

namespace {

using algo_test::ForEachInput;
using algo_test::Keyed;
using algo_test::Shape;

// Of equal values, min and max give the first argument, as the host's do.
TEST(MinMax, MinAndMaxReturnTheFirstOfEqualValues) {
  // a and b share key 1 and differ only in the second field. Comparing addresses shows which
  // argument came back, and that it is a reference to the argument and not a copy.
  const Keyed a{1, 0}, b{1, 1}, c{2, 2};
  EXPECT_EQ(&vek::min(a, b), &a);
  EXPECT_EQ(&vek::max(a, b), &a);
  EXPECT_EQ(&vek::min(a, c), &a);
  EXPECT_EQ(&vek::max(a, c), &c);
  EXPECT_EQ(&vek::min(c, a), &a);
  EXPECT_EQ(&vek::max(c, a), &c);
  EXPECT_EQ(&vek::min(a, b, algo_test::KeyLess), &std::min(a, b, algo_test::KeyLess));
  EXPECT_EQ(&vek::max(a, b, algo_test::KeyLess), &std::max(a, b, algo_test::KeyLess));
  // greater turns the order round, so max gives the smaller number: greater(3, 9) is false and 3
  // stays.
  EXPECT_EQ(vek::max(3, 9, std::greater<int>()), 3);
  EXPECT_EQ(vek::min(3, 9, std::greater<int>()), 9);
}

TEST(MinMax, MinAndMaxElementFindTheFirstExtremeLikeTheHost) {
  ForEachInput([](const std::vector<int>& v, Shape) {
    // Iterators are compared, not values, so picking a later one of several equal extremes fails.
    // On an empty range both sides give the end.
    EXPECT_EQ(vek::min_element(v.begin(), v.end()), std::min_element(v.begin(), v.end()));
    EXPECT_EQ(vek::max_element(v.begin(), v.end()), std::max_element(v.begin(), v.end()));
    EXPECT_EQ(vek::min_element(v.begin(), v.end(), std::greater<int>()),
              std::min_element(v.begin(), v.end(), std::greater<int>()));
    EXPECT_EQ(vek::max_element(v.begin(), v.end(), std::greater<int>()),
              std::max_element(v.begin(), v.end(), std::greater<int>()));
    const vek::list<int> l(v.begin(), v.end());
    // List iterators can't be subtracted, so the position is counted with std::distance and
    // matched against the offset in the vector.
    EXPECT_EQ(std::distance(l.begin(), vek::max_element(l.begin(), l.end())),
              std::max_element(v.begin(), v.end()) - v.begin());
  });
}

TEST(MinMax, LexicographicalCompareMatchesTheHost) {
  // The words cover the empty string, proper prefixes, a difference in the last place and bytes
  // above 127. The loops pair each word with all nine, itself included.
  const std::vector<std::string> words = {"",  "a",    "ab",   "abc",  "abd",
                                          "b", "\x80", "\xff", "a\x80"};
  for (const std::string& x : words)
    for (const std::string& y : words) {
      SCOPED_TRACE(testing::Message() << '"' << x << "\" vs \"" << y << '"');
      const bool host = std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end());
      EXPECT_EQ(vek::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end()), host);
      const char* xp = x.data();
      EXPECT_EQ(vek::lexicographical_compare(xp, xp + x.size(), y.data(), y.data() + y.size()),
                host);
      // Unsigned bytes, which take the memcmp path, order above 127 as the host does.
      const unsigned char* xu = reinterpret_cast<const unsigned char*>(x.data());
      const unsigned char* yu = reinterpret_cast<const unsigned char*>(y.data());
      // The host is asked again here because host holds the answer for plain char. Where char is
      // signed, "\x80" is -128 and comes before "a"; as an unsigned byte it is 128 and comes
      // after.
      EXPECT_EQ(vek::lexicographical_compare(xu, xu + x.size(), yu, yu + y.size()),
                std::lexicographical_compare(xu, xu + x.size(), yu, yu + y.size()));
      // The comparator turns round only the first mismatch. A proper prefix still comes first, so
      // "a" is less than "ab" under greater too.
      EXPECT_EQ(vek::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                             std::greater<char>()),
                std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                             std::greater<char>()));
    }
  ForEachInput([](const std::vector<int>& v, Shape) {
    std::vector<int> w = v;
    // w differs from v only in its last element, so the whole common part has to be walked: {1, 2}
    // against {1, 3} is decided at the second place. Empty inputs stay equal and compare false.
    if (!w.empty()) ++w.back();
    EXPECT_EQ(vek::lexicographical_compare(v.begin(), v.end(), w.begin(), w.end()),
              std::lexicographical_compare(v.begin(), v.end(), w.begin(), w.end()));
    EXPECT_FALSE(vek::lexicographical_compare(v.begin(), v.end(), v.begin(), v.end()));
  });
}

// Stepping through every arrangement: the same sequence as the host's, ending where it
// wraps round with false.
template <class Step, class HostStep>
void CheckPermutationWalk(std::vector<int> v, Step step, HostStep host_step) {
  std::vector<int> h = v;
  // Bounds the walk, so a step that keeps returning true ends in the failure below instead of
  // looping forever. The longest start has 7 distinct values and 5040 arrangements, well under the
  // limit.
  for (int guard = 0; guard < 50000; ++guard) {
    const bool more = step(v);
    const bool host_more = host_step(h);
    ASSERT_EQ(more, host_more);
    ASSERT_EQ(v, h);
    // Leaves only after both checks, so the arrangement produced by the wrap is compared as well.
    if (!more) return;
  }
  FAIL() << "no wrap round";
}

TEST(Permutation, NextAndPrevPermutationWalkLikeTheHost) {
  // Empty, single and all-equal starts wrap on the first call. Repeated values count once, so {1,
  // 1, 2} has 3 arrangements. From {6, 5, 4, 3, 2, 1, 0} next wraps at once, while prev passes
  // through all 5040.
  const std::vector<std::vector<int>> starts = {{},
                                                {1},
                                                {1, 2},
                                                {2, 1},
                                                {1, 1, 2},
                                                {3, 1, 2, 2},
                                                {1, 2, 3, 4, 5, 6},
                                                {6, 5, 4, 3, 2, 1, 0},
                                                {1, 1, 1},
                                                {2, 3, 2, 3, 1}};
  for (const std::vector<int>& s : starts) {
    CheckPermutationWalk(
        s, [](std::vector<int>& v) { return vek::next_permutation(v.begin(), v.end()); },
        [](std::vector<int>& v) { return std::next_permutation(v.begin(), v.end()); });
    CheckPermutationWalk(
        s, [](std::vector<int>& v) { return vek::prev_permutation(v.begin(), v.end()); },
        [](std::vector<int>& v) { return std::prev_permutation(v.begin(), v.end()); });
    // Under greater the directions trade places: next_permutation takes the steps that
    // prev_permutation takes under the default order.
    CheckPermutationWalk(
        s,
        [](std::vector<int>& v) {
          return vek::next_permutation(v.begin(), v.end(), std::greater<int>());
        },
        [](std::vector<int>& v) {
          return std::next_permutation(v.begin(), v.end(), std::greater<int>());
        });
    CheckPermutationWalk(
        s,
        [](std::vector<int>& v) {
          return vek::prev_permutation(v.begin(), v.end(), std::greater<int>());
        },
        [](std::vector<int>& v) {
          return std::prev_permutation(v.begin(), v.end(), std::greater<int>());
        });
  }
}

TEST(Permutation, WorksOnABidirectionalList) {
  vek::list<int> l;
  for (int i = 0; i < 5; ++i) l.push_back(i);
  // Starts at 1 for the initial arrangement, because the call that wraps returns false and isn't
  // counted: 119 true results make 5! = 120.
  int count = 1;
  while (vek::next_permutation(l.begin(), l.end())) ++count;
  EXPECT_EQ(count, 120);
  EXPECT_TRUE(std::is_sorted(l.begin(), l.end()));
  // The wrap above left the list ascending, its first arrangement, so one step back returns false
  // and wraps to the last, the descending one.
  EXPECT_FALSE(vek::prev_permutation(l.begin(), l.end()));
  EXPECT_TRUE(std::is_sorted(l.begin(), l.end(), std::greater<int>()));
}

}  // namespace
