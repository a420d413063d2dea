// The non-modifying sequence operations against the host's, over every input shape and size,
// on random-access ranges, on the library's lists and through minimal input iterators.
#include <gtest/gtest.h>

#include <vek/algorithm>
#include <vek/list>
#include <vek/slist>

#include <algorithm>
#include <functional>
#include <vector>

#include "algorithms/algo_test_support.h"

namespace {

using algo_test::ForEachInput;
using algo_test::InputRange;
using algo_test::Shape;

// Runs the vek searching, counting, comparing and visiting algorithms beside their std
// counterparts and expects the same answers. A table of named checks is applied to generated
// inputs, with iterators turned into offsets so that results from different containers can be
// compared. Later tests repeat a selection of the checks on slist and list, then through input
// iterators, where how far the algorithm read is checked as well, and finally on raw pointers.
// Inputs arrive const, so a check that needs an altered sequence edits its own copy.
bool Divisible3(int x) { return x % 3 == 0; }
// The remainder of a negative difference is zero or negative, so testing for zero works whichever
// argument is larger: 3 and 10 match in both orders.
bool SameMod7(int a, int b) { return (a - b) % 7 == 0; }
// Forces a search through the whole range, so the result must be the end.
bool Never(int) { return false; }

// The patterns searched for in an input: pieces of it, a value it lacks, and nothing.
std::vector<std::vector<int>> PatternsFor(const std::vector<int>& v) {
  // The fixed patterns are used even for an empty input. 123456789 leaves remainder 1 when divided
  // by 7, so under SameMod7 it can still match elements such as 1 or 8.
  std::vector<std::vector<int>> patterns = {{}, {123456789}, {7}, {0, 1}};
  const size_t n = v.size();
  for (size_t len : {size_t(1), size_t(2), size_t(3), size_t(8)}) {
    // Lengths ascend, so the first one that is too long ends the loop. Without this the iterators
    // below would leave the vector.
    if (len > n) break;
    patterns.push_back(std::vector<int>(v.begin(), v.begin() + len));
    patterns.push_back(std::vector<int>(v.end() - len, v.end()));
    // Takes len elements around the middle. With n = 10 and len = 3 it copies positions 4 to 6;
    // with len equal to n it copies the whole input.
    patterns.push_back(
        std::vector<int>(v.begin() + n / 2 - len / 2, v.begin() + n / 2 + (len + 1) / 2));
  }
  return patterns;
}

// Each case runs an algorithm of both libraries over one input and compares the results as
// positions in the input.
struct Case {
  const char* name;
  // Failures are reported through the test macros inside, so nothing is returned.
  std::function<void(const std::vector<int>&)> check;
};

// The iterator must belong to v. An end iterator gives v.size(), which is how "not found" is
// compared.
template <class It>
long Pos(const std::vector<int>& v, It it) {
  return it - v.begin();
}

const std::vector<Case>& Cases() {
  // Built on the first call and kept, so the returned reference stays valid.
  static const std::vector<Case> cases = {
      {"find",
       [](const std::vector<int>& v) {
         // The last and middle elements are values sure to occur. An empty input has neither, so 1
         // stands in to avoid reading outside it.
         for (int x : {0, 7, 3, -1, v.empty() ? 1 : v.back(), v.empty() ? 1 : v[v.size() / 2]})
           EXPECT_EQ(Pos(v, vek::find(v.begin(), v.end(), x)),
                     Pos(v, std::find(v.begin(), v.end(), x)))
               << "value " << x;
       }},
      {"find_if",
       [](const std::vector<int>& v) {
         EXPECT_EQ(Pos(v, vek::find_if(v.begin(), v.end(), Divisible3)),
                   Pos(v, std::find_if(v.begin(), v.end(), Divisible3)));
         EXPECT_EQ(Pos(v, vek::find_if(v.begin(), v.end(), Never)), long(v.size()));
       }},
      {"count and count_if",
       [](const std::vector<int>& v) {
         for (int x : {0, 7, 3})
           EXPECT_EQ(vek::count(v.begin(), v.end(), x), std::count(v.begin(), v.end(), x));
         EXPECT_EQ(vek::count_if(v.begin(), v.end(), Divisible3),
                   std::count_if(v.begin(), v.end(), Divisible3));
       }},
      {"adjacent_find",
       [](const std::vector<int>& v) {
         EXPECT_EQ(Pos(v, vek::adjacent_find(v.begin(), v.end())),
                   Pos(v, std::adjacent_find(v.begin(), v.end())));
         EXPECT_EQ(Pos(v, vek::adjacent_find(v.begin(), v.end(), SameMod7)),
                   Pos(v, std::adjacent_find(v.begin(), v.end(), SameMod7)));
         // std::less is not symmetric, so swapped arguments would show: in 5, 5, 3, 4 the first
         // rising pair is at position 2, but the first falling pair is at 1.
         EXPECT_EQ(Pos(v, vek::adjacent_find(v.begin(), v.end(), std::less<int>())),
                   Pos(v, std::adjacent_find(v.begin(), v.end(), std::less<int>())));
       }},
      {"mismatch and equal",
       [](const std::vector<int>& v) {
         std::vector<int> w = v;
         // For an empty input v.size() - 1 wraps to the largest size_t, and the test below skips
         // it along with the two zeros.
         for (size_t at : {size_t(0), v.size() / 2, v.size() - 1}) {
           if (at >= w.size()) continue;
           // One position now differs by 1, which is not a multiple of 7, so the SameMod7
           // comparison must fail too.
           w[at] += 1;
           auto mine = vek::mismatch(v.begin(), v.end(), w.begin());
           auto host = std::mismatch(v.begin(), v.end(), w.begin());
           EXPECT_EQ(Pos(v, mine.first), Pos(v, host.first));
           EXPECT_EQ(Pos(w, mine.second), Pos(w, host.second));
           EXPECT_FALSE(vek::equal(v.begin(), v.end(), w.begin()));
           EXPECT_FALSE(vek::equal(v.data(), v.data() + v.size(), w.data()));
           EXPECT_EQ(vek::equal(v.begin(), v.end(), w.begin(), SameMod7),
                     std::equal(v.begin(), v.end(), w.begin(), SameMod7));
           // Restores the copy, so that the next round again has a single difference and the final
           // checks see equal ranges.
           w[at] -= 1;
         }
         EXPECT_TRUE(vek::equal(v.begin(), v.end(), w.begin()));
         EXPECT_TRUE(vek::equal(v.data(), v.data() + v.size(), w.data()));
       }},
      {"search, find_end and find_first_of",
       [](const std::vector<int>& v) {
         // For the empty pattern search gives the start of the input, while find_end and
         // find_first_of give its end.
         for (const std::vector<int>& p : PatternsFor(v)) {
           SCOPED_TRACE(testing::Message() << "pattern of " << p.size());
           EXPECT_EQ(Pos(v, vek::search(v.begin(), v.end(), p.begin(), p.end())),
                     Pos(v, std::search(v.begin(), v.end(), p.begin(), p.end())));
           EXPECT_EQ(Pos(v, vek::search(v.begin(), v.end(), p.begin(), p.end(), SameMod7)),
                     Pos(v, std::search(v.begin(), v.end(), p.begin(), p.end(), SameMod7)));
           EXPECT_EQ(Pos(v, vek::find_end(v.begin(), v.end(), p.begin(), p.end())),
                     Pos(v, std::find_end(v.begin(), v.end(), p.begin(), p.end())));
           EXPECT_EQ(Pos(v, vek::find_end(v.begin(), v.end(), p.begin(), p.end(), SameMod7)),
                     Pos(v, std::find_end(v.begin(), v.end(), p.begin(), p.end(), SameMod7)));
           EXPECT_EQ(Pos(v, vek::find_first_of(v.begin(), v.end(), p.begin(), p.end())),
                     Pos(v, std::find_first_of(v.begin(), v.end(), p.begin(), p.end())));
           EXPECT_EQ(Pos(v, vek::find_first_of(v.begin(), v.end(), p.begin(), p.end(), SameMod7)),
                     Pos(v, std::find_first_of(v.begin(), v.end(), p.begin(), p.end(), SameMod7)));
         }
       }},
      {"search_n",
       [](const std::vector<int>& v) {
         // A count of zero or less asks for an empty run, which is found at the start.
         for (int count : {-1, 0, 1, 2, 3, 5, 40})
           for (int x : {7, 0, 3, 1}) {
             EXPECT_EQ(Pos(v, vek::search_n(v.begin(), v.end(), count, x)),
                       Pos(v, std::search_n(v.begin(), v.end(), count, x)))
                 << count << " of " << x;
             // Under SameMod7 the values 7 and 0 ask for the same runs, while plain equality tells
             // them apart.
             EXPECT_EQ(Pos(v, vek::search_n(v.begin(), v.end(), count, x, SameMod7)),
                       Pos(v, std::search_n(v.begin(), v.end(), count, x, SameMod7)))
                 << count << " like " << x;
           }
       }},
      {"for_each",
       [](const std::vector<int>& v) {
         // The functor is passed by value, so the total can be read only from the object for_each
         // returns.
         struct Sum {
           long total = 0;
           void operator()(int x) { total += x; }
         };
         long expected = 0;
         for (int x : v) expected += x;
         EXPECT_EQ(vek::for_each(v.begin(), v.end(), Sum()).total, expected);
       }},
  };
  return cases;
}

TEST(NonModifying, EveryAlgorithmMatchesTheHostOnEveryInput) {
  for (const Case& c : Cases()) {
    // Names the failing algorithm, since the checks share one test.
    SCOPED_TRACE(c.name);
    ForEachInput([&](const std::vector<int>& v, Shape) { c.check(v); });
  }
}

// search_n and search stop early on a range that ends inside a partial match.
TEST(NonModifying, SearchesThatRunOffTheEndFindNothing) {
  // The input ends in two 7s, at positions 3 and 4. A search for three starts matching at 3 and
  // must stop at the end instead of reading on.
  const std::vector<int> v = {1, 2, 3, 7, 7};
  const std::vector<int> tail = {7, 7, 7};
  EXPECT_EQ(vek::search_n(v.begin(), v.end(), 3, 7), v.end());
  EXPECT_EQ(vek::search(v.begin(), v.end(), tail.begin(), tail.end()), v.end());
  EXPECT_EQ(vek::search_n(v.begin(), v.end(), 2, 7), v.begin() + 3);
  // An unsigned count must give the same answer as a signed one.
  EXPECT_EQ(vek::search_n(v.begin(), v.end(), 2u, 7), v.begin() + 3);
}

// Forward-only and bidirectional ranges take the same paths as the host's do.
template <class Container>
void CheckOnContainer() {
  ForEachInput([](const std::vector<int>& v, Shape) {
    const Container c(v.begin(), v.end());
    // List iterators cannot be subtracted, so the offset is counted by walking from the start.
    auto pos = [&](typename Container::const_iterator it) { return std::distance(c.begin(), it); };
    for (const std::vector<int>& p : PatternsFor(v)) {
      // The pattern stays in a vector, so the two ranges have different iterator types. The host
      // runs on the vector of the same values, which makes the offsets comparable.
      EXPECT_EQ(pos(vek::search(c.begin(), c.end(), p.begin(), p.end())),
                Pos(v, std::search(v.begin(), v.end(), p.begin(), p.end())));
      EXPECT_EQ(pos(vek::find_end(c.begin(), c.end(), p.begin(), p.end())),
                Pos(v, std::find_end(v.begin(), v.end(), p.begin(), p.end())));
    }
    EXPECT_EQ(pos(vek::search_n(c.begin(), c.end(), 2, 7)),
              Pos(v, std::search_n(v.begin(), v.end(), 2, 7)));
    EXPECT_EQ(pos(vek::adjacent_find(c.begin(), c.end())),
              Pos(v, std::adjacent_find(v.begin(), v.end())));
    EXPECT_EQ(pos(vek::find(c.begin(), c.end(), 3)), Pos(v, std::find(v.begin(), v.end(), 3)));
    EXPECT_EQ(vek::count(c.begin(), c.end(), 0), std::count(v.begin(), v.end(), 0));
  });
}
// An slist cannot be walked backwards, so find_end has to reach the last match going forward.
TEST(NonModifying, ForwardOnlyRangesMatchTheHost) { CheckOnContainer<vek::slist<int>>(); }
TEST(NonModifying, BidirectionalRangesMatchTheHost) { CheckOnContainer<vek::list<int>>(); }

// The algorithms that need only one pass read input iterators once, in order.
TEST(NonModifying, SinglePassFormsWorkThroughInputIterators) {
  ForEachInput([](const std::vector<int>& v, Shape) {
    const long n = static_cast<long>(v.size());
    {
      // A single pass uses the range up, so each block makes its own.
      InputRange<int> r(v);
      EXPECT_EQ(vek::count(r.begin(), r.end(), 7), std::count(v.begin(), v.end(), 7));
    }
    {
      InputRange<int> r(v);
      EXPECT_EQ(vek::count_if(r.begin(), r.end(), Divisible3),
                std::count_if(v.begin(), v.end(), Divisible3));
    }
    {
      InputRange<int> r(v);
      const bool found = vek::find(r.begin(), r.end(), 3) != r.end();
      EXPECT_EQ(found, std::find(v.begin(), v.end(), 3) != v.end());
      // The search must stop at its match. For 5, 3, 9 the expected offset is 1, so going on to
      // the 9 would fail; with no match it is the full length.
      EXPECT_EQ(r.frontier - v.data(), Pos(v, std::find(v.begin(), v.end(), 3)));
    }
    {
      InputRange<int> r(v), s(v);
      EXPECT_TRUE(vek::equal(r.begin(), r.end(), s.begin()));
      EXPECT_EQ(r.frontier - v.data(), n);
    }
    {
      // The pattern is a vector because it is scanned again for successive elements; only the
      // searched range is single-pass.
      const std::vector<int> pattern = {3, 7, 0};
      InputRange<int> r(v);
      // The result is dropped because the check is on how far the range was read.
      vek::find_first_of(r.begin(), r.end(), pattern.begin(), pattern.end());
      EXPECT_EQ(r.frontier - v.data(),
                Pos(v, std::find_first_of(v.begin(), v.end(), pattern.begin(), pattern.end())));
    }
    {
      InputRange<int> r(v);
      long sum = 0;
      // The lambda adds to a captured reference, so the sum arrives even if the functor is copied.
      vek::for_each(r.begin(), r.end(), [&](int x) { sum += x; });
      long expected = 0;
      for (int x : v) expected += x;
      EXPECT_EQ(sum, expected);
    }
  });
}

// Plain pointers, const or not, take the byte comparison; its answers are the element-wise
// ones, including for signed values whose bytes order differently.
TEST(NonModifying, EqualOnPointersAgreesWithElementwiseEquality) {
  const signed char a[] = {-1, 2, -128, 127};
  signed char b[] = {-1, 2, -128, 127};
  EXPECT_TRUE(vek::equal(a, a + 4, b));
  EXPECT_TRUE(vek::equal(b, b + 4, a));
  b[3] = -127;
  EXPECT_FALSE(vek::equal(a, a + 4, b));
  // An empty range equals anything, so the null second pointer must not be read.
  EXPECT_TRUE(vek::equal(a, a, static_cast<signed char*>(nullptr)));
  const double x[] = {0.0, 1.5};
  const double y[] = {-0.0, 1.5};
  // 0.0 and -0.0 differ in the sign bit, so comparing bytes would wrongly call them unequal;
  // doubles need ==.
  EXPECT_TRUE(vek::equal(x, x + 2, y));  // equal values with different bytes
}

}  // namespace
