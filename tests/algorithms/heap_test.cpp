// The heap operations, checked against the host's heap predicate and sort, with their
// comparison counts bounded as the standard states.
#include <gtest/gtest.h>

#include <vek/__heap>
#include <vek/string>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "algorithms/algo_test_support.h"

namespace {

using algo_test::CountingLess;
using algo_test::ForEachInput;
using algo_test::Log2;

std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST(Heap, MakeHeapBuildsAHeapOfTheSameElementsWithinThreeNCompares) {
  ForEachInput([](std::vector<int> v, algo_test::Shape) {
    const std::vector<int> original = v;
    long calls = 0;
    vek::make_heap(v.begin(), v.end(), CountingLess{&calls});
    EXPECT_TRUE(std::is_heap(v.begin(), v.end()));
    // A heap check alone would pass if elements were lost or duplicated; equal sorted copies show
    // the values are the same, repeats included.
    EXPECT_EQ(Sorted(v), Sorted(original));
    EXPECT_LE(calls, 3L * static_cast<long>(v.size()));
  });
}

TEST(Heap, PushHeapKeepsEachPrefixAHeapWithinLogNCompares) {
  ForEachInput([](std::vector<int> v, algo_test::Shape) {
    for (size_t i = 1; i <= v.size(); ++i) {
      long calls = 0;
      // Each round relies on the one before: the first i - 1 elements are already a heap and v[i -
      // 1] is the one pushed. If the check below fails, ASSERT leaves the lambda, since later
      // pushes would lack that precondition.
      vek::push_heap(v.begin(), v.begin() + i, CountingLess{&calls});
      ASSERT_TRUE(std::is_heap(v.begin(), v.begin() + i)) << "after pushing element " << i;
      EXPECT_LE(calls, Log2(static_cast<long>(i)) + 1);
    }
  });
}

TEST(Heap, PopHeapMovesTheLargestToTheEndWithinTwoLogNCompares) {
  ForEachInput([](std::vector<int> v, algo_test::Shape) {
    // The host builds the heap, so a failure here points at pop_heap and not at the library's
    // make_heap.
    std::make_heap(v.begin(), v.end());
    const std::vector<int> descending = [&] {
      std::vector<int> d = Sorted(v);
      std::reverse(d.begin(), d.end());
      return d;
    }();
    for (size_t i = v.size(); i > 0; --i) {
      long calls = 0;
      vek::pop_heap(v.begin(), v.begin() + i, CountingLess{&calls});
      // The heap shrinks from the back. With 5 elements, the first round compares v[4] with
      // descending[0], the largest, and the next v[3] with descending[1].
      ASSERT_EQ(v[i - 1], descending[v.size() - i]);
      ASSERT_TRUE(std::is_heap(v.begin(), v.begin() + (i - 1)));
      EXPECT_LE(calls, 2L * Log2(static_cast<long>(i)) + 1);
    }
  });
}

TEST(Heap, SortHeapSortsAHeapWithinNLogNCompares) {
  ForEachInput([](std::vector<int> v, algo_test::Shape) {
    std::make_heap(v.begin(), v.end());
    const std::vector<int> expected = Sorted(v);
    long calls = 0;
    vek::sort_heap(v.begin(), v.end(), CountingLess{&calls});
    EXPECT_EQ(v, expected);
    const long n = static_cast<long>(v.size());
    // The clamp keeps 0 away from Log2; an empty input still gets a bound of 0, so no comparison
    // is allowed.
    EXPECT_LE(calls, n * (Log2(n < 1 ? 1 : n) + 1));
  });
}

TEST(Heap, TheComparatorFormsOrderByTheComparator) {
  ForEachInput([](std::vector<int> v, algo_test::Shape) {
    std::vector<int> expected = v;
    // Under greater the smallest element is at the heap's front, and sort_heap leaves the range
    // descending.
    std::sort(expected.begin(), expected.end(), std::greater<int>());
    vek::make_heap(v.begin(), v.end(), std::greater<int>());
    EXPECT_TRUE(std::is_heap(v.begin(), v.end(), std::greater<int>()));
    vek::sort_heap(v.begin(), v.end(), std::greater<int>());
    EXPECT_EQ(v, expected);
  });
}

// Strings of both libraries: the host's move, the library's are exchanged.
template <class String>
void CheckStringHeap() {
  ForEachInput([](const std::vector<int>& keys, algo_test::Shape) {
    std::vector<String> v;
    std::vector<std::string> expected;
    for (int k : keys) {
      // k & 31 lies in 0 to 31 even for a negative k, so the count is valid and the lengths vary:
      // 33 gives "value 33x".
      std::string s = "value " + std::to_string(k) + std::string(k & 31, 'x');
      v.push_back(String(s.c_str()));
      expected.push_back(s);
      vek::push_heap(v.begin(), v.end());
    }
    std::sort(expected.begin(), expected.end());
    vek::sort_heap(v.begin(), v.end());
    ASSERT_EQ(v.size(), expected.size());
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(std::string(v[i].c_str()), expected[i]);
  });
}
TEST(Heap, HostStringsArePushedAndSorted) { CheckStringHeap<std::string>(); }
TEST(Heap, LibraryStringsArePushedAndSorted) { CheckStringHeap<vek::string>(); }

TEST(Heap, PlainPointersAndReverseIteratorsAreAccepted) {
  int a[] = {5, 1, 9, 3, 7, 2, 8};
  vek::make_heap(a, a + 7);
  vek::sort_heap(a, a + 7);
  EXPECT_TRUE(std::is_sorted(a, a + 7));
  std::vector<int> v(a, a + 7);
  // Through reverse iterators the heap's front is the vector's last element, so sorting leaves v
  // itself descending, from 9 down to 1.
  vek::make_heap(v.rbegin(), v.rend());
  vek::sort_heap(v.rbegin(), v.rend());
  EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
}

// A comparison or copy that throws part way leaves every element a valid object, and none
// leaks.
TEST(Heap, AThrowingElementLeavesValidElementsAndLeaksNothing) {
  using algo_test::Fragile;
  for (long fail_at = 0; fail_at < 400; fail_at += 7) {
    {
      std::vector<Fragile> v;
      for (int k : algo_test::MakeInts(algo_test::Shape::kRandom, 60)) v.push_back(Fragile(k));
      // Counted once the vector is full: the algorithms only rearrange its elements, so any
      // temporary must be gone again afterwards, thrown or not.
      const long live = Fragile::live;
      Fragile::countdown = fail_at;
      try {
        vek::make_heap(v.begin(), v.end());
        vek::sort_heap(v.begin(), v.end());
      } catch (const Fragile::Failure&) {
      }
      // Reset before the std::sort below, which runs outside the try block.
      Fragile::countdown = -1;
      EXPECT_EQ(Fragile::live, live);
      std::sort(v.begin(), v.end());  // every element is still an object that compares
    }
    // The inner block has destroyed the vector by now, so a nonzero count means a leak.
    EXPECT_EQ(Fragile::live, 0);
  }
}

}  // namespace
