// The basic guarantee of the algorithms that rearrange or write elements: when a copy, an
// assignment or a comparison throws part way, the range keeps its length, every element is
// a valid object holding one of the values the range held, and no object leaks.
#include <gtest/gtest.h>

#include <vek/algorithm>
#include <vek/list>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "algorithms/algo_test_support.h"

namespace {

using algo_test::Fragile;
using algo_test::Shape;

// Runs algorithms over Fragile elements with the countdown set to throw at successive points, then
// checks what is left. Each round builds and prepares its data while the countdown is disarmed,
// records the live count, arms, runs, disarms and only then inspects the elements. The first test
// drives a table of vector cases, and the second runs four algorithms in a row on two lists.
// Fragile's static counters are shared by both, so each round must end disarmed and with no live
// objects.
typedef std::vector<Fragile> Range;

// An algorithm run on a range, with what brings the range to the state the algorithm
// requires done before anything may throw.
struct Case {
  const char* name;
  std::function<void(Range&)> run;
  std::function<void(Range&)> prepare = [](Range&) {};
};

// Also right for negative values, where the remainder is -1. It reads the value directly and so
// uses up none of the countdown.
bool Odd(const Fragile& f) { return f.v % 2 != 0; }
// The split at 60 must match the middle passed to inplace_merge, merge and
// set_symmetric_difference, which need both halves sorted.
void SortHalves(Range& v) {
  std::sort(v.begin(), v.begin() + 60);
  std::sort(v.begin() + 60, v.end());
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"remove", [](Range& v) { vek::remove(v.begin(), v.end(), Fragile(3)); }},
      {"remove_if", [](Range& v) { vek::remove_if(v.begin(), v.end(), Odd); }},
      {"unique", [](Range& v) { vek::unique(v.begin(), v.end()); }},
      {"reverse", [](Range& v) { vek::reverse(v.begin(), v.end()); }},
      {"rotate", [](Range& v) { vek::rotate(v.begin(), v.begin() + 37, v.end()); }},
      {"random_shuffle", [](Range& v) { vek::random_shuffle(v.begin(), v.end()); }},
      {"partition", [](Range& v) { vek::partition(v.begin(), v.end(), Odd); }},
      {"stable_partition", [](Range& v) { vek::stable_partition(v.begin(), v.end(), Odd); }},
      {"inplace_merge", [](Range& v) { vek::inplace_merge(v.begin(), v.begin() + 60, v.end()); },
       SortHalves},
      {"copy_backward",
       [](Range& v) { vek::copy_backward(v.begin(), v.begin() + 100, v.begin() + 120); }},
      {"swap_ranges",
       [](Range& v) { vek::swap_ranges(v.begin(), v.begin() + 50, v.begin() + 60); }},
      {"replace", [](Range& v) { vek::replace(v.begin(), v.end(), Fragile(2), Fragile(4)); }},
      {"next_permutation", [](Range& v) { vek::next_permutation(v.begin(), v.end()); }},
      {"heap operations",
       [](Range& v) {
         vek::make_heap(v.begin(), v.end());
         // pop_heap leaves the largest element last and a heap before it, which is just what
         // push_heap requires; that in turn restores the full heap for sort_heap.
         vek::pop_heap(v.begin(), v.end());
         vek::push_heap(v.begin(), v.end());
         vek::sort_heap(v.begin(), v.end());
       }},
      {"partial_sort_copy",
       [](Range& v) {
         Range out(40, Fragile(1));
         vek::partial_sort_copy(v.begin(), v.end(), out.begin(), out.end());
         vek::copy(out.begin(), out.end(), v.begin());
       }},
      {"merge",
       [](Range& v) {
         Range out(v.size(), Fragile(1));
         vek::merge(v.begin(), v.begin() + 60, v.begin() + 60, v.end(), out.begin());
         vek::copy(out.begin(), out.end(), v.begin());
       },
       SortHalves},
      {"set_symmetric_difference",
       [](Range& v) {
         // The output starts empty, so copies made while it grows can throw too. It is destroyed
         // when the lambda exits, before the live count is compared.
         Range out;
         vek::set_symmetric_difference(v.begin(), v.begin() + 60, v.begin() + 60, v.end(),
                                       std::back_inserter(out));
       },
       SortHalves},
  };
  return cases;
}

TEST(ExceptionSafety, EveryAlgorithmLeavesValidValuesAndLeaksNothing) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    int failures = 0;
    // A value of 0 makes the first counted operation throw, while 11 lets eleven pass and fails
    // the twelfth. The step of 11 samples the failure points up to 1496 instead of trying each
    // one.
    for (long fail_at = 0; fail_at < 1500; fail_at += 11) {
      {
        Range v;
        for (int k : algo_test::MakeInts(Shape::kRandom, 150)) v.push_back(Fragile(k % 20));
        c.prepare(v);
        // 1 is the filler of the output ranges that some cases copy back, so it is allowed even
        // when the input lacks it.
        std::set<int> values = {1};
        for (const Fragile& f : v) values.insert(f.v);
        // Taken after the preparation, so it counts the elements of the range and a temporary left
        // alive by the algorithm shows as a difference.
        const long live = Fragile::live;
        Fragile::countdown = fail_at;
        try {
          c.run(v);
        } catch (const Fragile::Failure&) {
          ++failures;
        }
        // An algorithm that finishes early leaves the countdown armed, and the copies that build
        // the next range would then throw outside the try block.
        Fragile::countdown = -1;
        ASSERT_EQ(Fragile::live, live) << "failing at " << fail_at;
        ASSERT_EQ(v.size(), 150u);
        // Only membership is checked, because an interrupted move may leave one value twice and
        // another missing.
        for (const Fragile& f : v)
          ASSERT_TRUE(values.count(f.v)) << f.v << " failing at " << fail_at;
      }
      // The inner block has ended, so the range itself is gone and nothing may remain.
      ASSERT_EQ(Fragile::live, 0);
    }
    EXPECT_GT(failures, 0);  // the countdown reached the algorithm's own work
  }
}

// The same for lists, whose elements the bidirectional algorithms reach one step at a time.
TEST(ExceptionSafety, ListAlgorithmsLeaveValidValuesAndLeakNothing) {
  for (long fail_at = 0; fail_at < 800; fail_at += 7) {
    {
      Range v;
      for (int k : algo_test::MakeInts(Shape::kRandom, 80)) v.push_back(Fragile(k % 10));
      // Sorted here, before the lists are built, so that both halves meet the needs of
      // inplace_merge at the split of 30.
      std::sort(v.begin(), v.begin() + 30);
      std::sort(v.begin() + 30, v.end());
      vek::list<Fragile> l(v.begin(), v.end()), m(v.begin(), v.end());
      vek::list<Fragile>::iterator middle = l.begin();
      std::advance(middle, 30);
      const long live = Fragile::live;
      Fragile::countdown = fail_at;
      try {
        // The four calls share one countdown: low values fail in the merge, higher ones can reach
        // the later calls, and a throw skips the rest.
        vek::inplace_merge(l.begin(), middle, l.end());
        vek::stable_partition(m.begin(), m.end(), Odd);
        vek::reverse(m.begin(), m.end());
        vek::rotate(m.begin(), ++m.begin(), m.end());
      } catch (const Fragile::Failure&) {
      }
      Fragile::countdown = -1;
      EXPECT_EQ(Fragile::live, live);
      // The distance is found by walking the links, so it also shows that the chain still leads
      // from begin to end.
      EXPECT_EQ(std::distance(l.begin(), l.end()), 80);
      EXPECT_EQ(std::distance(m.begin(), m.end()), 80);
      // The remainder by 10 keeps inputs between -9 and 9, so a value outside that range cannot
      // have come from the list.
      for (const Fragile& f : l) ASSERT_TRUE(f.v >= -9 && f.v <= 9);
      for (const Fragile& f : m) ASSERT_TRUE(f.v >= -9 && f.v <= 9);
    }
    EXPECT_EQ(Fragile::live, 0);
  }
}

}  // namespace
