// sort, stable_sort, partial_sort, partial_sort_copy and nth_element against the host's,
// with their comparison counts bounded on adversarial inputs, the order of equal elements
// of the stable sort, and elements whose comparison or copy throws.
#include <gtest/gtest.h>

#include <vek/algorithm>
#include <vek/string>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "algorithms/algo_test_support.h"

namespace {

using algo_test::CountingLess;
using algo_test::ForEachInput;
using algo_test::Keyed;
using algo_test::Log2;
using algo_test::Shape;
using algo_test::Sorted;

// Every way to sort a whole range must give the host's order.
TEST(Sort, SortAndStableSortMatchTheHost) {
  ForEachInput([](const std::vector<int>& input, Shape) {
    const std::vector<int> expected = Sorted(input);
    std::vector<int> v = input;
    vek::sort(v.begin(), v.end());
    EXPECT_EQ(v, expected);
    v = input;
    vek::stable_sort(v.begin(), v.end());
    EXPECT_EQ(v, expected);
    std::vector<int> descending = expected;
    std::reverse(descending.begin(), descending.end());
    v = input;
    vek::sort(v.begin(), v.end(), std::greater<int>());
    EXPECT_EQ(v, descending);
    v = input;
    vek::stable_sort(v.begin(), v.end(), std::greater<int>());
    EXPECT_EQ(v, descending);
  });
}

// Plain arrays, a deque's iterators and reverse iterators are random-access ranges too.
TEST(Sort, AcceptsPointersHostIteratorsAndReverseIterators) {
  ForEachInput([](const std::vector<int>& input, Shape) {
    const std::vector<int> expected = Sorted(input);
    std::vector<int> v = input;
    vek::sort(v.data(), v.data() + v.size());
    EXPECT_EQ(v, expected);
    std::deque<int> d(input.begin(), input.end());
    vek::stable_sort(d.begin(), d.end());
    EXPECT_TRUE(std::equal(d.begin(), d.end(), expected.begin()));
    v = input;
    vek::sort(v.rbegin(), v.rend());
    EXPECT_TRUE(std::equal(v.rbegin(), v.rend(), expected.begin()));
  });
}

// stable_sort keeps equal keys in their original order, with and without a comparator
// that looks at the key only.
TEST(Sort, StableSortKeepsTheOrderOfEqualElements) {
  ForEachInput([](const std::vector<int>& keys, Shape) {
    const std::vector<Keyed> input = algo_test::Tagged(keys);
    std::vector<Keyed> expected = input;
    std::stable_sort(expected.begin(), expected.end());
    std::vector<Keyed> v = input;
    vek::stable_sort(v.begin(), v.end());
    EXPECT_EQ(v, expected);
    v = input;
    vek::stable_sort(v.begin(), v.end(), algo_test::KeyLess);
    EXPECT_EQ(v, expected);
  });
}

// Strings of both libraries; the library's own are exchanged rather than copied.
template <class String>
std::vector<String> MakeStrings(const std::vector<int>& keys) {
  std::vector<String> v;
  for (int k : keys)
    v.push_back(String(("s" + std::to_string(k % 997) + std::string(k & 15, '*')).c_str()));
  return v;
}
template <class String>
void CheckStringSorts() {
  ForEachInput([](const std::vector<int>& keys, Shape) {
    std::vector<String> input = MakeStrings<String>(keys);
    std::vector<String> expected = input;
    std::sort(expected.begin(), expected.end());
    std::vector<String> v = input;
    vek::sort(v.begin(), v.end());
    EXPECT_TRUE(v == expected);
    v = input;
    vek::stable_sort(v.begin(), v.end());
    EXPECT_TRUE(v == expected);
    v = input;
    vek::sort(v.begin(), v.end(), std::less<String>());
    EXPECT_TRUE(v == expected);
    if (!v.empty()) {
      v = input;
      vek::nth_element(v.begin(), v.begin() + v.size() / 3, v.end());
      EXPECT_TRUE(v[v.size() / 3] == expected[v.size() / 3]);
      v = input;
      vek::partial_sort(v.begin(), v.begin() + v.size() / 2, v.end());
      EXPECT_TRUE(std::equal(v.begin(), v.begin() + v.size() / 2, expected.begin()));
    }
  });
}
TEST(Sort, HostStringsSort) { CheckStringSorts<std::string>(); }
TEST(Sort, LibraryStringsSort) { CheckStringSorts<vek::string>(); }

// The library's string order in place agrees with its operator< on every pair, including
// prefixes, empty strings and bytes above 127.
TEST(Sort, LibraryStringOrderWithoutComparatorIsOperatorLess) {
  const std::vector<vek::string> s = {"", "a", "ab", "abc", "b", "\xff", "\x7f", "a\xff", "A"};
  std::vector<vek::string> mine = s, host = s;
  vek::sort(mine.begin(), mine.end());
  std::sort(host.begin(), host.end(),
            [](const vek::string& a, const vek::string& b) { return a < b; });
  EXPECT_TRUE(mine == host);
}

// McIlroy's adversary: it decides the order of the values only when they are compared, so
// as to make any quicksort take a bad pivot at every step. Sorting against it must still
// cost no more than some N log N compares.
class Adversary {
 public:
  explicit Adversary(int n) : value_(n, n), gas_(n), candidate_(0), solid_(0) {}
  bool Less(int x, int y) {
    ++compares;
    if (value_[x] == gas_ && value_[y] == gas_) Freeze(x == candidate_ ? x : y);
    if (value_[x] == gas_)
      candidate_ = x;
    else if (value_[y] == gas_)
      candidate_ = y;
    return value_[x] < value_[y];
  }
  long compares = 0;

 private:
  void Freeze(int x) { value_[x] = solid_++; }
  std::vector<int> value_;
  int gas_, candidate_, solid_;
};

long NLogN(long n) { return n * Log2(n); }
// N log2 N with the true logarithm, the bound the standard states for stable_sort.
long ExactNLogN(long n) { return static_cast<long>(n * std::log2(static_cast<double>(n))); }

TEST(Sort, SortCompareCountStaysNLogNAgainstAnAdversary) {
  for (int n : {100, 1000, 20000}) {
    Adversary adversary(n);
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = i;
    vek::sort(v.begin(), v.end(), [&](int a, int b) { return adversary.Less(a, b); });
    EXPECT_LE(adversary.compares, 5 * NLogN(n)) << "n = " << n;
  }
}

// The classic killer of the median of three, and other shapes that unbalance quicksort.
std::vector<int> MedianOfThreeKiller(int n) {
  std::vector<int> v(n);
  const int k = n / 2;
  for (int i = 1; i <= k; ++i) {
    if (i % 2 == 1) {
      v[i - 1] = i;
      v[i] = k + i;
    }
    v[k + i - 1] = 2 * i;
  }
  return v;
}

TEST(Sort, SortCompareCountStaysNLogNOnUnbalancingShapes) {
  const int n = 30000;
  std::vector<std::pair<const char*, std::vector<int>>> inputs = {
      {"median-of-3 killer", MedianOfThreeKiller(n)},
      {"organ pipe", algo_test::MakeInts(Shape::kOrganPipe, n)},
      {"sawtooth", algo_test::MakeInts(Shape::kSawtooth, n)},
      {"all equal", algo_test::MakeInts(Shape::kAllEqual, n)},
      {"few values", algo_test::MakeInts(Shape::kFewValues, n)},
      {"sorted", algo_test::MakeInts(Shape::kSorted, n)},
      {"reversed", algo_test::MakeInts(Shape::kReversed, n)},
  };
  for (auto& [name, input] : inputs) {
    SCOPED_TRACE(name);
    const std::vector<int> expected = Sorted(input);
    long calls = 0;
    std::vector<int> v = input;
    vek::sort(v.begin(), v.end(), CountingLess{&calls});
    EXPECT_EQ(v, expected);
    EXPECT_LE(calls, 3 * NLogN(n));
    calls = 0;
    v = input;
    vek::stable_sort(v.begin(), v.end(), CountingLess{&calls});
    EXPECT_EQ(v, expected);
    EXPECT_LE(calls, ExactNLogN(n));
    calls = 0;
    v = input;
    vek::nth_element(v.begin(), v.begin() + n / 2, v.end(), CountingLess{&calls});
    EXPECT_EQ(v[n / 2], expected[n / 2]);
    EXPECT_LE(calls, 3 * NLogN(n));
  }
}

TEST(Sort, PartialSortPutsTheSmallestInOrderFirst) {
  ForEachInput([](const std::vector<int>& input, Shape) {
    const std::vector<int> expected = Sorted(input);
    const size_t n = input.size();
    for (size_t m : {size_t(0), size_t(1), n / 3, n / 2, n}) {
      if (m > n) continue;
      std::vector<int> v = input;
      long calls = 0;
      vek::partial_sort(v.begin(), v.begin() + m, v.end(), CountingLess{&calls});
      EXPECT_TRUE(std::equal(v.begin(), v.begin() + m, expected.begin())) << "m = " << m;
      EXPECT_EQ(Sorted(v), expected);
      const long bound = static_cast<long>(n) * (Log2(m < 2 ? 2 : static_cast<long>(m)) + 1) * 3;
      EXPECT_LE(calls, bound + 3 * static_cast<long>(n));
    }
  });
}

TEST(Sort, PartialSortCopyTakesTheSmallestIntoAShorterOrLongerRange) {
  ForEachInput([](const std::vector<int>& input, Shape) {
    const std::vector<int> expected = Sorted(input);
    const size_t n = input.size();
    for (size_t m : {size_t(0), size_t(1), n / 2, n, n + 5}) {
      std::vector<int> out(m, -1), host(m, -1);
      algo_test::InputRange<int> r(input);
      auto end = vek::partial_sort_copy(r.begin(), r.end(), out.begin(), out.end());
      auto host_end = std::partial_sort_copy(input.begin(), input.end(), host.begin(), host.end());
      EXPECT_EQ(end - out.begin(), host_end - host.begin());
      EXPECT_EQ(out, host) << "m = " << m;
      std::vector<int> descending(m, -1), host_descending(m, -1);
      vek::partial_sort_copy(input.begin(), input.end(), descending.begin(), descending.end(),
                             std::greater<int>());
      std::partial_sort_copy(input.begin(), input.end(), host_descending.begin(),
                             host_descending.end(), std::greater<int>());
      EXPECT_EQ(descending, host_descending);
    }
  });
}

TEST(Sort, NthElementPlacesTheNthAndSplitsAroundIt) {
  ForEachInput([](const std::vector<int>& input, Shape) {
    const std::vector<int> expected = Sorted(input);
    const size_t n = input.size();
    for (size_t k : {size_t(0), n / 4, n / 2, n - 1, n}) {
      if (k > n) continue;
      std::vector<int> v = input;
      vek::nth_element(v.begin(), v.begin() + k, v.end());
      EXPECT_EQ(Sorted(v), expected);
      if (k == n) continue;
      EXPECT_EQ(v[k], expected[k]) << "k = " << k;
      for (size_t i = 0; i < k; ++i) ASSERT_LE(v[i], v[k]);
      for (size_t i = k; i < n; ++i) ASSERT_GE(v[i], v[k]);
      vek::nth_element(v.begin(), v.begin() + k, v.end(), std::greater<int>());
      EXPECT_EQ(v[k], expected[n - 1 - k]);
    }
  });
}

// nth_element gives up on quickselect after about 2 log2 N bad splits; against an
// adversary it still costs only N log N compares.
TEST(Sort, NthElementCompareCountStaysBoundedAgainstAnAdversary) {
  const int n = 20000;
  Adversary adversary(n);
  std::vector<int> v(n);
  for (int i = 0; i < n; ++i) v[i] = i;
  vek::nth_element(v.begin(), v.begin() + n / 2, v.end(),
                   [&](int a, int b) { return adversary.Less(a, b); });
  EXPECT_LE(adversary.compares, 5 * NLogN(n));
}

// Patterned input takes nth_element a few passes over the range wherever the nth element
// is: the pivot is not fooled into splitting off a few elements a pass, which costs about
// 2 log2 N passes before the heap selection takes over (over 20 N compares).
TEST(Sort, NthElementStaysLinearOnPatternedInputs) {
  const int n = 100000;
  std::vector<int> smallest_last(n);
  for (int i = 0; i < n; ++i) smallest_last[i] = i + 1;
  smallest_last[n - 1] = 0;
  std::vector<std::pair<const char*, std::vector<int>>> inputs = {
      {"sorted", algo_test::MakeInts(Shape::kSorted, n)},
      {"reversed", algo_test::MakeInts(Shape::kReversed, n)},
      {"organ pipe", algo_test::MakeInts(Shape::kOrganPipe, n)},
      {"sawtooth", algo_test::MakeInts(Shape::kSawtooth, n)},
      {"few values", algo_test::MakeInts(Shape::kFewValues, n)},
      {"all equal", algo_test::MakeInts(Shape::kAllEqual, n)},
      {"random", algo_test::MakeInts(Shape::kRandom, n)},
      {"median-of-3 killer", MedianOfThreeKiller(n)},
      {"sorted, smallest last", smallest_last},
  };
  for (auto& [name, input] : inputs) {
    SCOPED_TRACE(name);
    const std::vector<int> expected = Sorted(input);
    for (int k : {n / 10, n / 4, n / 2, 3 * n / 4, 9 * n / 10}) {
      long calls = 0;
      std::vector<int> v = input;
      vek::nth_element(v.begin(), v.begin() + k, v.end(), CountingLess{&calls});
      EXPECT_EQ(v[k], expected[k]) << "k = " << k;
      EXPECT_LE(calls, 6L * n) << "k = " << k;
    }
  }
}

// The basic guarantee: when a comparison or a copy throws part way through, every element
// is still a valid object, the range holds as many as before, and nothing leaks.
TEST(Sort, AThrowingElementLeavesValidElementsAndLeaksNothing) {
  using algo_test::Fragile;
  typedef void (*Algorithm)(std::vector<Fragile>&);
  const std::vector<std::pair<const char*, Algorithm>> algorithms = {
      {"sort", [](std::vector<Fragile>& v) { vek::sort(v.begin(), v.end()); }},
      {"stable_sort", [](std::vector<Fragile>& v) { vek::stable_sort(v.begin(), v.end()); }},
      {"partial_sort",
       [](std::vector<Fragile>& v) { vek::partial_sort(v.begin(), v.begin() + 50, v.end()); }},
      {"nth_element",
       [](std::vector<Fragile>& v) { vek::nth_element(v.begin(), v.begin() + 70, v.end()); }},
  };
  for (const auto& [name, algorithm] : algorithms) {
    SCOPED_TRACE(name);
    for (long fail_at = 0; fail_at < 3000; fail_at += 37) {
      {
        std::vector<Fragile> v;
        for (int k : algo_test::MakeInts(Shape::kRandom, 200)) v.push_back(Fragile(k % 50));
        const long live = Fragile::live;
        Fragile::countdown = fail_at;
        try {
          algorithm(v);
        } catch (const Fragile::Failure&) {
        }
        Fragile::countdown = -1;
        EXPECT_EQ(Fragile::live, live);
        EXPECT_EQ(v.size(), 200u);
        std::sort(v.begin(), v.end());  // every element still compares
      }
      EXPECT_EQ(Fragile::live, 0);
    }
  }
}

// A comparison that throws from a sort of elements that move without throwing leaves the
// range a permutation of what it held: the element lifted out goes back.
TEST(Sort, AThrowingComparisonLeavesAPermutationOfMovableElements) {
  struct Failure {};
  for (long fail_at = 1; fail_at < 4000; fail_at += 53) {
    const std::vector<int> input = algo_test::MakeInts(Shape::kRandom, 300);
    for (int which = 0; which < 2; ++which) {
      std::vector<std::string> v;
      for (int k : input) v.push_back(std::to_string(k));
      std::vector<std::string> expected = v;
      std::sort(expected.begin(), expected.end());
      long left = fail_at;
      auto less = [&](const std::string& a, const std::string& b) {
        if (--left == 0) throw Failure();
        return a < b;
      };
      try {
        if (which == 0)
          vek::sort(v.begin(), v.end(), less);
        else
          vek::partial_sort(v.begin(), v.begin() + 100, v.end(), less);
      } catch (const Failure&) {
      }
      std::sort(v.begin(), v.end());
      EXPECT_EQ(v, expected) << (which == 0 ? "sort" : "partial_sort") << ", failing at "
                             << fail_at;
    }
  }
}

}  // namespace
