// The operations on sorted ranges against the host's: binary searches with their comparison
// bounds, merge and inplace_merge with the order of equal elements, and the set operations
// with repeated elements.
#include <gtest/gtest.h>

#include <vek/algorithm>
#include <vek/list>
#include <vek/slist>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include "algorithms/algo_test_support.h"

namespace {

using algo_test::CountingLess;
using algo_test::ForEachInput;
using algo_test::InputRange;
using algo_test::Keyed;
using algo_test::OutputIter;
using algo_test::Shape;

// Runs each vek operation and its std counterpart on the same sorted data and compares the
// offsets, elements or yes/no answers they return. ForEachInput hands integer vectors to a lambda.
// The searches sort them with Sorted and look up the values from Probes, while the merges and most
// set operations cut them into two ranges with Split. CountingLess adds to a counter owned by the
// test, which must be zero before each measured call.
std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// The values probed in a sorted range: each present one, the gaps and both ends.
std::vector<int> Probes(const std::vector<int>& sorted) {
  // These two go in unconditionally, so an empty range is still searched twice.
  std::vector<int> p = {-1000000, 1000000};
  // The step grows with the size, which limits the number of probes: up to 49 elements it is 1,
  // and for 1000 elements it is 21, so 48 of them are sampled.
  for (size_t i = 0; i < sorted.size(); i += 1 + sorted.size() / 50) {
    p.push_back(sorted[i]);
    // The neighbours need not be absent from the range, since the host supplies the expected
    // answer, but no element may be INT_MAX or INT_MIN or the sums would overflow.
    p.push_back(sorted[i] + 1);
    p.push_back(sorted[i] - 1);
  }
  return p;
}

// log2(0) is minus infinity, a bound no count could meet. Returning 0 lets an empty range be held
// to the same formulas.
double Log2(size_t n) { return n == 0 ? 0 : std::log2(static_cast<double>(n)); }

TEST(SortedRanges, BinarySearchesMatchTheHostWithinTheirCompareBounds) {
  ForEachInput([](const std::vector<int>& input, Shape) {
    const std::vector<int> v = Sorted(input);
    // The logarithm stays unrounded: 5 elements give 2.32, so lg + 1 admits at most 3 compares.
    const double lg = Log2(v.size());
    for (int x : Probes(v)) {
      long calls = 0;
      // The comparator keeps the address of calls, so copies of it made inside an algorithm count
      // in the same place and setting calls to 0 restarts the count.
      CountingLess less{&calls};
      EXPECT_EQ(vek::lower_bound(v.begin(), v.end(), x, less) - v.begin(),
                std::lower_bound(v.begin(), v.end(), x) - v.begin());
      EXPECT_LE(calls, lg + 1);
      calls = 0;
      EXPECT_EQ(vek::upper_bound(v.begin(), v.end(), x, less) - v.begin(),
                std::upper_bound(v.begin(), v.end(), x) - v.begin());
      EXPECT_LE(calls, lg + 1);
      calls = 0;
      auto range = vek::equal_range(v.begin(), v.end(), x, less);
      auto host = std::equal_range(v.begin(), v.end(), x);
      EXPECT_EQ(range.first - v.begin(), host.first - v.begin());
      EXPECT_EQ(range.second - v.begin(), host.second - v.begin());
      EXPECT_LE(calls, 2 * lg + 2);  // three outcomes need two compares even for N = 1
      calls = 0;
      EXPECT_EQ(vek::binary_search(v.begin(), v.end(), x, less),
                std::binary_search(v.begin(), v.end(), x));
      // One compare more than lower_bound is allowed, to tell whether the element found equals x
      // or is greater.
      EXPECT_LE(calls, lg + 2);
      EXPECT_EQ(vek::lower_bound(v.begin(), v.end(), x), std::lower_bound(v.begin(), v.end(), x));
      EXPECT_EQ(vek::upper_bound(v.begin(), v.end(), x), std::upper_bound(v.begin(), v.end(), x));
      EXPECT_EQ(vek::binary_search(v.begin(), v.end(), x),
                std::binary_search(v.begin(), v.end(), x));
    }
  });
}

// The bound of equal_range holds wherever the run of equal elements lies.
TEST(SortedRanges, EqualRangeCompareBoundOverEveryRunPosition) {
  // Sizes up to 130 pass every power of two through 128, where the whole part of the logarithm
  // steps up. The run length goes 0, 1, 3, 7, 15 and so on, and length 0 leaves the value 1 out,
  // so the result must be empty at start.
  for (int n = 1; n <= 130; ++n)
    for (int start = 0; start < n; ++start)
      for (int len = 0; start + len <= n; len += 1 + len) {
        std::vector<int> v(n);
        // For n = 5, start = 1 and len = 3 this gives 0 1 1 1 2, and equal_range of 1 must return
        // offsets 1 and 4.
        for (int i = 0; i < n; ++i) v[i] = i < start ? 0 : (i < start + len ? 1 : 2);
        long calls = 0;
        auto range = vek::equal_range(v.begin(), v.end(), 1, CountingLess{&calls});
        ASSERT_EQ(range.first - v.begin(), start);
        ASSERT_EQ(range.second - v.begin(), start + len);
        ASSERT_LE(calls, 2 * Log2(n) + 2) << n << " " << start << " " << len;
      }
}

// Forward iterators step through the range but still compare only log2 N times.
TEST(SortedRanges, BinarySearchesOnAForwardList) {
  ForEachInput([](const std::vector<int>& input, Shape) {
    const std::vector<int> v = Sorted(input);
    const vek::slist<int> s(v.begin(), v.end());
    for (int x : Probes(v)) {
      long calls = 0;
      auto it = vek::lower_bound(s.begin(), s.end(), x, CountingLess{&calls});
      // Forward iterators cannot be subtracted, so the offset is found by walking from the
      // beginning.
      EXPECT_EQ(std::distance(s.begin(), it), std::lower_bound(v.begin(), v.end(), x) - v.begin());
      EXPECT_LE(calls, Log2(v.size()) + 1);
      auto range = vek::equal_range(s.begin(), s.end(), x);
      // For an absent x the count is 0, so the range must be empty.
      EXPECT_EQ(std::distance(range.first, range.second), std::count(v.begin(), v.end(), x));
      EXPECT_EQ(vek::binary_search(s.begin(), s.end(), x),
                std::binary_search(v.begin(), v.end(), x));
    }
  });
}

// Two sorted ranges cut from one input, with their elements tagged by the range they came
// from so that the order of equal elements shows.
struct TwoRanges {
  // Each range is sorted by stable_sort, and the second member of an element is its index in the
  // input.
  std::vector<Keyed> a, b;
};
// Every third key, from index 0, goes to b: seven keys put indices 0, 3, 6 in b and 1, 2, 4, 5 in
// a. A single key leaves a empty.
TwoRanges Split(const std::vector<int>& keys) {
  TwoRanges r;
  for (size_t i = 0; i < keys.size(); ++i)
    (i % 3 == 0 ? r.b : r.a).push_back(Keyed{keys[i], int(i)});
  // A stable sort leaves equal elements in input order, which fixes one expected order for the
  // merges to keep.
  std::stable_sort(r.a.begin(), r.a.end());
  std::stable_sort(r.b.begin(), r.b.end());
  return r;
}

TEST(SortedRanges, MergeMatchesTheHostAndTakesEqualElementsFromTheFirstRangeFirst) {
  ForEachInput([](const std::vector<int>& keys, Shape) {
    const TwoRanges r = Split(keys);
    std::vector<Keyed> mine, host;
    vek::merge(r.a.begin(), r.a.end(), r.b.begin(), r.b.end(), std::back_inserter(mine));
    std::merge(r.a.begin(), r.a.end(), r.b.begin(), r.b.end(), std::back_inserter(host));
    EXPECT_EQ(mine, host);
    std::vector<Keyed> once;
    InputRange<Keyed> ia(r.a), ib(r.b);
    long calls = 0;
    vek::merge(ia.begin(), ia.end(), ib.begin(), ib.end(), OutputIter<Keyed>(&once),
               CountingLess{&calls});
    EXPECT_EQ(once, host);
    // A merge needs at most N - 1 compares. The cast to long comes before the subtraction, as an
    // unsigned size of 0 would wrap, and the added 1 makes the bound 0 for empty input.
    EXPECT_LE(calls, long(keys.size()) - 1 + (keys.empty() ? 1 : 0));
  });
}

TEST(SortedRanges, InplaceMergeMatchesTheHostWithinNMinusOneCompares) {
  ForEachInput([](const std::vector<int>& keys, Shape) {
    const TwoRanges r = Split(keys);
    std::vector<Keyed> v = r.a;
    v.insert(v.end(), r.b.begin(), r.b.end());
    // Copied before either merge runs, because both work in place.
    std::vector<Keyed> expected = v;
    std::inplace_merge(expected.begin(), expected.begin() + r.a.size(), expected.end());
    long calls = 0;
    vek::inplace_merge(v.begin(), v.begin() + r.a.size(), v.end(), CountingLess{&calls});
    EXPECT_EQ(v, expected);
    EXPECT_LE(calls, std::max(long(keys.size()) - 1, 0L));
    vek::list<Keyed> l;
    l.insert(l.end(), r.a.begin(), r.a.end());
    // A placeholder marks where b will start. Erasing it returns the iterator after it, which is
    // the first element of b, or the end if b is empty.
    auto middle = l.insert(l.end(), Keyed{0, -1});
    l.insert(l.end(), r.b.begin(), r.b.end());
    middle = l.erase(middle);
    vek::inplace_merge(l.begin(), middle, l.end());
    EXPECT_TRUE(std::equal(l.begin(), l.end(), expected.begin()));
  });
}

// Each set operation over inputs with repeated keys; the copies must come from the range
// the host takes them from.
typedef std::vector<Keyed>::const_iterator KeyedIter;
typedef std::back_insert_iterator<std::vector<Keyed>> KeyedOut;
// One signature for all the operations lets the vek and std versions sit side by side in a table.
typedef std::function<KeyedOut(KeyedIter, KeyedIter, KeyedIter, KeyedIter, KeyedOut)> SetOp;
struct SetCase {
  const char* name;
  SetOp mine, host;
};

TEST(SortedRanges, SetOperationsMatchTheHostWithRepeatedElements) {
  // The functions are overloaded templates, whose bare names cannot initialize a std::function.
  // The generic lambdas leave the choice of overload to the call.
  const SetCase cases[] = {
      {"set_union", [](auto... a) { return vek::set_union(a...); },
       [](auto... a) { return std::set_union(a...); }},
      {"set_intersection", [](auto... a) { return vek::set_intersection(a...); },
       [](auto... a) { return std::set_intersection(a...); }},
      {"set_difference", [](auto... a) { return vek::set_difference(a...); },
       [](auto... a) { return std::set_difference(a...); }},
      {"set_symmetric_difference", [](auto... a) { return vek::set_symmetric_difference(a...); },
       [](auto... a) { return std::set_symmetric_difference(a...); }},
  };
  for (const SetCase& c : cases) {
    SCOPED_TRACE(c.name);
    ForEachInput([&](const std::vector<int>& keys, Shape) {
      const TwoRanges split = Split(keys);
      // Both orders are tried because the result depends on which range is first. With five equal
      // keys a holds indices 1, 2, 4 and b holds 0, 3: the difference a - b keeps the element with
      // index 4, while b - a is empty.
      for (const TwoRanges& r : {split, TwoRanges{split.b, split.a}}) {
        std::vector<Keyed> mine, host;
        c.mine(r.a.begin(), r.a.end(), r.b.begin(), r.b.end(), std::back_inserter(mine));
        c.host(r.a.begin(), r.a.end(), r.b.begin(), r.b.end(), std::back_inserter(host));
        EXPECT_EQ(mine, host);
      }
    });
  }
}

TEST(SortedRanges, SetOperationsWithAComparatorAndInputIterators) {
  ForEachInput([](const std::vector<int>& keys, Shape) {
    std::vector<int> a, b;
    for (size_t i = 0; i < keys.size(); ++i) (i % 2 ? a : b).push_back(keys[i]);
    // Both ranges are descending, so every call below must be given gt. The default order would
    // break the precondition that the inputs are sorted.
    std::sort(a.begin(), a.end(), std::greater<int>());
    std::sort(b.begin(), b.end(), std::greater<int>());
    const std::greater<int> gt;
    std::vector<int> mine, host;
    InputRange<int> ia(a), ib(b);
    vek::set_union(ia.begin(), ia.end(), ib.begin(), ib.end(), OutputIter<int>(&mine), gt);
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(host), gt);
    EXPECT_EQ(mine, host);
    // The back inserters append, so both outputs are emptied before the next operation.
    mine.clear(), host.clear();
    vek::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(mine),
                                  gt);
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(host),
                                  gt);
    EXPECT_EQ(mine, host);
    mine.clear(), host.clear();
    vek::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(mine), gt);
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(host), gt);
    EXPECT_EQ(mine, host);
    mine.clear(), host.clear();
    vek::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(mine), gt);
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(host), gt);
    EXPECT_EQ(mine, host);
    EXPECT_EQ(vek::includes(a.begin(), a.end(), b.begin(), b.end(), gt),
              std::includes(a.begin(), a.end(), b.begin(), b.end(), gt));
    // The first half of a sorted range is always included in it, even when it is empty, as for a
    // of size 0 or 1.
    EXPECT_TRUE(vek::includes(a.begin(), a.end(), a.begin(), a.begin() + a.size() / 2, gt));
  });
}

TEST(SortedRanges, IncludesCountsRepeatedElements) {
  const std::vector<int> a = {1, 2, 2, 3, 5};
  // The subsets cover the empty one, repeats within and beyond the two 2s of a, a gap (4), values
  // below and above the range, and a itself.
  const std::vector<std::vector<int>> subsets = {{},  {2, 2}, {1, 5}, {2, 2, 2},
                                                 {4}, {0},    {6},    {1, 2, 2, 3, 5}};
  for (const std::vector<int>& s : subsets)
    EXPECT_EQ(vek::includes(a.begin(), a.end(), s.begin(), s.end()),
              std::includes(a.begin(), a.end(), s.begin(), s.end()));
  // These two answers are fixed here without the host: a third 2 has no partner in a, while two of
  // them do.
  EXPECT_FALSE(vek::includes(a.begin(), a.end(), subsets[3].begin(), subsets[3].end()));
  EXPECT_TRUE(vek::includes(a.begin(), a.end(), subsets[1].begin(), subsets[1].end()));
}

}  // namespace
