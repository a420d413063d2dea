// The modifying sequence operations against the host's, over every input shape and size, on
// vectors, the library's lists and through minimal input and output iterators.
#include <gtest/gtest.h>

#include <vek/algorithm>
#include <vek/list>
#include <vek/slist>
#include <vek/string>

#include <algorithm>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "algorithms/algo_test_support.h"

namespace {

using algo_test::ForEachInput;
using algo_test::InputRange;
using algo_test::Keyed;
using algo_test::OutputIter;
using algo_test::Shape;

bool Divisible3(int x) { return x % 3 == 0; }
// Testing the difference keeps this an equivalence for negative values too: 1 and -6 differ by 7
// and match, although 1 % 7 is 1 and -6 % 7 is -6.
bool SameMod7(int a, int b) { return (a - b) % 7 == 0; }
int Twice(int x) { return 2 * x; }

// Each case transforms a copy of the input with both libraries and compares the ranges and
// the returned positions.
struct Case {
  // Used as the trace label, so a failure inside a shared helper still tells which family it came
  // from.
  const char* name;
  // Runs its own expectations on one input and returns nothing; a case may cover several related
  // algorithms.
  std::function<void(const std::vector<int>&)> check;
};

// Runs both versions on separate copies; each callable takes its vector by reference and returns
// the new logical end. Only the part before that end is compared, since remove and unique leave
// unspecified values behind it: removing 7 from {7, 1, 7, 2} must give position 2 and the prefix
// 1, 2.
template <class F, class G>
void ExpectSameInPlace(const std::vector<int>& input, F mine, G host) {
  std::vector<int> a = input, b = input;
  const long ra = mine(a) - a.begin();
  const long rb = host(b) - b.begin();
  EXPECT_EQ(ra, rb);
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + ra, b.begin()));
}

// Both outputs grow through back_inserter, so comparing the vectors checks the number of elements
// written as well as their values.
template <class F, class G>
void ExpectSameOutput(const std::vector<int>& input, F mine, G host) {
  std::vector<int> a, b;
  mine(input, std::back_inserter(a));
  host(input, std::back_inserter(b));
  EXPECT_EQ(a, b);
}

typedef std::back_insert_iterator<std::vector<int>> Out;

// The table is built on the first call and shared afterwards. Its entries keep no state between
// inputs, because each check copies the vector it is given before changing anything.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"transform",
       [](const std::vector<int>& v) {
         ExpectSameOutput(
             v,
             [](const std::vector<int>& in, Out o) {
               vek::transform(in.begin(), in.end(), o, Twice);
             },
             [](const std::vector<int>& in, Out o) {
               std::transform(in.begin(), in.end(), o, Twice);
             });
         std::vector<int> sums(v.size()), host(v.size());
         // The second input is v read backwards, so {1, 2, 4} gives 5, 4, 5. The output is written
         // through plain iterators and must already have the full size.
         vek::transform(v.begin(), v.end(), v.rbegin(), sums.begin(), std::plus<int>());
         std::transform(v.begin(), v.end(), v.rbegin(), host.begin(), std::plus<int>());
         EXPECT_EQ(sums, host);
         std::vector<int> w = v;
         // The output may start at the input's first element, because each element is read before
         // its own place is written.
         vek::transform(w.begin(), w.end(), w.begin(), Twice);  // in place
         for (size_t i = 0; i < v.size(); ++i) ASSERT_EQ(w[i], 2 * v[i]);
       }},
      {"replace family",
       [](const std::vector<int>& v) {
         std::vector<int> a = v, b = v;
         vek::replace(a.begin(), a.end(), 7, -7);
         std::replace(b.begin(), b.end(), 7, -7);
         EXPECT_EQ(a, b);
         // Works on the result of the replace above, not on v. a and b were just found equal, so
         // both libraries start this step from the same values.
         vek::replace_if(a.begin(), a.end(), Divisible3, 1);
         std::replace_if(b.begin(), b.end(), Divisible3, 1);
         EXPECT_EQ(a, b);
         ExpectSameOutput(
             v,
             [](const std::vector<int>& in, Out o) {
               vek::replace_copy(in.begin(), in.end(), o, 0, 5);
             },
             [](const std::vector<int>& in, Out o) {
               std::replace_copy(in.begin(), in.end(), o, 0, 5);
             });
         ExpectSameOutput(
             v,
             [](const std::vector<int>& in, Out o) {
               vek::replace_copy_if(in.begin(), in.end(), o, Divisible3, 5);
             },
             [](const std::vector<int>& in, Out o) {
               std::replace_copy_if(in.begin(), in.end(), o, Divisible3, 5);
             });
       }},
      {"remove family",
       [](const std::vector<int>& v) {
         for (int x : {0, 7, 3}) {
           ExpectSameInPlace(
               v, [&](std::vector<int>& w) { return vek::remove(w.begin(), w.end(), x); },
               [&](std::vector<int>& w) { return std::remove(w.begin(), w.end(), x); });
           ExpectSameOutput(
               v,
               [&](const std::vector<int>& in, Out o) {
                 vek::remove_copy(in.begin(), in.end(), o, x);
               },
               [&](const std::vector<int>& in, Out o) {
                 std::remove_copy(in.begin(), in.end(), o, x);
               });
         }
         ExpectSameInPlace(
             v, [](std::vector<int>& w) { return vek::remove_if(w.begin(), w.end(), Divisible3); },
             [](std::vector<int>& w) { return std::remove_if(w.begin(), w.end(), Divisible3); });
         ExpectSameOutput(
             v,
             [](const std::vector<int>& in, Out o) {
               vek::remove_copy_if(in.begin(), in.end(), o, Divisible3);
             },
             [](const std::vector<int>& in, Out o) {
               std::remove_copy_if(in.begin(), in.end(), o, Divisible3);
             });
       }},
      {"unique family",
       [](const std::vector<int>& v) {
         ExpectSameInPlace(
             v, [](std::vector<int>& w) { return vek::unique(w.begin(), w.end()); },
             [](std::vector<int>& w) { return std::unique(w.begin(), w.end()); });
         // SameMod7 joins neighbours that are not equal, such as 1 and 8, so the result also shows
         // which one of a run is kept: it has to be the first.
         ExpectSameInPlace(
             v, [](std::vector<int>& w) { return vek::unique(w.begin(), w.end(), SameMod7); },
             [](std::vector<int>& w) { return std::unique(w.begin(), w.end(), SameMod7); });
         ExpectSameOutput(
             v,
             [](const std::vector<int>& in, Out o) { vek::unique_copy(in.begin(), in.end(), o); },
             [](const std::vector<int>& in, Out o) { std::unique_copy(in.begin(), in.end(), o); });
         // From a single-pass input to an output iterator, to a forward range, and with a
         // predicate.
         std::vector<int> expected;
         std::unique_copy(v.begin(), v.end(), std::back_inserter(expected));
         {
           // Neither side can be read again here: the input is single-pass and the output is
           // write-only. unique_copy therefore has to hold the last kept value itself. Each call
           // needs a fresh InputRange, since a pass uses it up.
           InputRange<int> r(v);
           std::vector<int> out;
           vek::unique_copy(r.begin(), r.end(), OutputIter<int>(&out));
           EXPECT_EQ(out, expected);
         }
         {
           InputRange<int> r(v);
           // Sized for the longest possible result, where nothing is dropped. The returned
           // iterator marks what was really written, and the rest is erased before comparing.
           std::vector<int> out(v.size());
           auto end = vek::unique_copy(r.begin(), r.end(), out.begin());
           out.erase(end, out.end());
           EXPECT_EQ(out, expected);
         }
         std::vector<int> host_mod, mine_mod;
         std::unique_copy(v.begin(), v.end(), std::back_inserter(host_mod), SameMod7);
         InputRange<int> r(v);
         vek::unique_copy(r.begin(), r.end(), OutputIter<int>(&mine_mod), SameMod7);
         EXPECT_EQ(mine_mod, host_mod);
       }},
      {"reverse and rotate",
       [](const std::vector<int>& v) {
         std::vector<int> a = v, b = v;
         vek::reverse(a.begin(), a.end());
         std::reverse(b.begin(), b.end());
         EXPECT_EQ(a, b);
         ExpectSameOutput(
             v,
             [](const std::vector<int>& in, Out o) { vek::reverse_copy(in.begin(), in.end(), o); },
             [](const std::vector<int>& in, Out o) { std::reverse_copy(in.begin(), in.end(), o); });
         // 0 and v.size() are the edges where one of the two parts is empty and the order must not
         // change.
         for (size_t m : {size_t(0), size_t(1), v.size() / 3, v.size() / 2, v.size()}) {
           // On an empty input the fixed position 1 would be past the end, and begin() + 1 would
           // be invalid.
           if (m > v.size()) continue;
           std::vector<int> c = v, d = v;
           auto pos = vek::rotate(c.begin(), c.begin() + m, c.end());
           std::rotate(d.begin(), d.begin() + m, d.end());
           EXPECT_EQ(c, d) << "rotate at " << m;
           // rotate returns where the old first element ends up. Rotating {1, 2, 3, 4, 5} at 2
           // gives 3, 4, 5, 1, 2 and position 3, which is 5 - 2.
           EXPECT_EQ(pos - c.begin(), long(v.size() - m));
           ExpectSameOutput(
               v,
               [&](const std::vector<int>& in, Out o) {
                 vek::rotate_copy(in.begin(), in.begin() + m, in.end(), o);
               },
               [&](const std::vector<int>& in, Out o) {
                 std::rotate_copy(in.begin(), in.begin() + m, in.end(), o);
               });
         }
       }},
      {"partition",
       [](const std::vector<int>& v) {
         std::vector<int> a = v;
         long tests = 0;
         // partition may order each group as it likes, so the result isn't compared with the
         // host's. The checks cover the cut, both sides of it, the number of predicate calls and,
         // through sorted copies, that the values are the same.
         auto cut = vek::partition(a.begin(), a.end(), [&](int x) {
           ++tests;
           return Divisible3(x);
         });
         EXPECT_EQ(cut - a.begin(), std::count_if(v.begin(), v.end(), Divisible3));
         EXPECT_TRUE(std::all_of(a.begin(), cut, Divisible3));
         EXPECT_TRUE(std::none_of(cut, a.end(), Divisible3));
         EXPECT_LE(tests, long(v.size()) + 1);
         std::vector<int> sorted_a = a, sorted_v = v;
         std::sort(sorted_a.begin(), sorted_a.end());
         std::sort(sorted_v.begin(), sorted_v.end());
         EXPECT_EQ(sorted_a, sorted_v);
         std::vector<int> b = v, c = v;
         // Here the order within each group is fixed, so there is just one right answer and a
         // direct comparison works.
         EXPECT_EQ(vek::stable_partition(b.begin(), b.end(), Divisible3) - b.begin(),
                   std::stable_partition(c.begin(), c.end(), Divisible3) - c.begin());
         EXPECT_EQ(b, c);
       }},
      {"fill and generate",
       [](const std::vector<int>& v) {
         std::vector<int> a = v;
         vek::fill(a.begin(), a.end(), 9);
         EXPECT_EQ(a, std::vector<int>(v.size(), 9));
         a = v;
         // Only the first half is written, rounded down: 5 elements give 2. The comparison with b
         // below shows that the rest keeps its values.
         EXPECT_EQ(vek::fill_n(a.begin(), long(v.size() / 2), -2) - a.begin(), long(v.size() / 2));
         std::vector<int> b = v;
         std::fill_n(b.begin(), v.size() / 2, -2);
         EXPECT_EQ(a, b);
         int next = 0;
         // The counter is captured by reference, so it advances even if the algorithm copies the
         // callable. Matching iota shows one call per element, from front to back.
         vek::generate(a.begin(), a.end(), [&] { return next++; });
         std::iota(b.begin(), b.end(), 0);
         EXPECT_EQ(a, b);
         next = 5;
         EXPECT_EQ(vek::generate_n(a.begin(), long(v.size()), [&] { return next--; }), a.end());
         // Filling backwards builds the expected countdown from 5: with 3 elements the last gets 6
         // - 3 = 3, then 4, then 5 at the front, giving 5, 4, 3.
         std::iota(b.rbegin(), b.rend(), 6 - int(v.size()));
         EXPECT_EQ(a, b);
       }},
      {"swap_ranges",
       [](const std::vector<int>& v) {
         // b starts as v reversed and has the same length, which swap_ranges relies on. After the
         // exchange a must read as v backwards and b must equal v.
         std::vector<int> a = v, b(v.rbegin(), v.rend());
         EXPECT_EQ(vek::swap_ranges(a.begin(), a.end(), b.begin()), b.end());
         EXPECT_TRUE(std::equal(a.begin(), a.end(), v.rbegin()));
         EXPECT_EQ(b, v);
       }},
  };
  return cases;
}

TEST(Modifying, EveryAlgorithmMatchesTheHostOnEveryInput) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    ForEachInput([&](const std::vector<int>& v, Shape) { c.check(v); });
  }
}

// Forward-only and bidirectional ranges: the algorithms that allow them.
template <class Container, bool kBidirectional>
void CheckOnContainer() {
  ForEachInput([&](const std::vector<int>& v, Shape) {
    auto same = [&](const Container& c, const std::vector<int>& expected) {
      return std::vector<int>(c.begin(), c.end()) == expected;
    };
    for (size_t m : {size_t(0), v.size() / 3, v.size()}) {
      Container c(v.begin(), v.end());
      auto middle = c.begin();
      std::advance(middle, m);
      auto pos = vek::rotate(c.begin(), middle, c.end());
      std::vector<int> expected = v;
      std::rotate(expected.begin(), expected.begin() + m, expected.end());
      EXPECT_TRUE(same(c, expected)) << "rotate at " << m;
      EXPECT_EQ(std::distance(c.begin(), pos), long(v.size() - m));
    }
    Container c(v.begin(), v.end());
    std::vector<int> expected = v;
    EXPECT_EQ(std::distance(c.begin(), vek::remove(c.begin(), c.end(), 7)),
              std::remove(expected.begin(), expected.end(), 7) - expected.begin());
    // Starts over from v, because the host's remove has just changed expected.
    expected = v;
    Container d(v.begin(), v.end());
    auto end = vek::unique(d.begin(), d.end());
    auto host_end = std::unique(expected.begin(), expected.end());
    EXPECT_TRUE(std::equal(d.begin(), end, expected.begin()));
    EXPECT_EQ(std::distance(d.begin(), end), host_end - expected.begin());
    Container e(v.begin(), v.end());
    auto cut = vek::partition(e.begin(), e.end(), Divisible3);
    EXPECT_TRUE(std::all_of(e.begin(), cut, Divisible3));
    EXPECT_TRUE(std::none_of(cut, e.end(), Divisible3));
    Container f(v.begin(), v.end());
    vek::replace(f.begin(), f.end(), 0, 4);
    // An empty range at the front: a fill that wrote even one element would put a 1 there and,
    // unless it already held 1, fail the comparison below.
    vek::fill(f.begin(), f.begin(), 1);
    expected = v;
    std::replace(expected.begin(), expected.end(), 0, 4);
    EXPECT_TRUE(same(f, expected));
    // These algorithms step backwards. if constexpr drops the block for slist; an ordinary if
    // would still have to compile it with iterators that only go forward.
    if constexpr (kBidirectional) {
      Container g(v.begin(), v.end());
      vek::reverse(g.begin(), g.end());
      EXPECT_TRUE(same(g, std::vector<int>(v.rbegin(), v.rend())));
      Container h(v.begin(), v.end());
      expected = v;
      vek::stable_partition(h.begin(), h.end(), Divisible3);
      std::stable_partition(expected.begin(), expected.end(), Divisible3);
      EXPECT_TRUE(same(h, expected));
    }
  });
}
TEST(Modifying, ForwardOnlyRangesMatchTheHost) { CheckOnContainer<vek::slist<int>, false>(); }
TEST(Modifying, BidirectionalRangesMatchTheHost) { CheckOnContainer<vek::list<int>, true>(); }

// copy moves bytes between pointers to one plain type, and assigns elsewhere; both must
// handle the overlaps the algorithms allow.
TEST(Modifying, CopyAndCopyBackwardShiftWithinOneRange) {
  for (int n : {0, 1, 2, 10, 1000}) {
    for (int shift : {1, 3, n / 2}) {
      // Keeps shifts from 1 to n. For n = 0 none is left, for n = 1 only the shift by 1, and for n
      // = 10 the shifts are 1, 3 and 5.
      if (shift <= 0 || shift > n) continue;
      std::vector<int> base(n + shift);
      std::iota(base.begin(), base.end(), 0);
      std::vector<int> left = base, host_left = base;
      // The destination starts before the source, so copying must go front first, or elements
      // would be overwritten before they are read. With n = 10 and shift = 3, 0 to 12 becomes 3 to
      // 12 followed by the untouched 10, 11, 12.
      int* end = vek::copy(left.data() + shift, left.data() + shift + n, left.data());
      std::copy(host_left.begin() + shift, host_left.begin() + shift + n, host_left.begin());
      EXPECT_EQ(left, host_left);
      EXPECT_EQ(end, left.data() + n);
      std::vector<int> right = base, host_right = base;
      // Moving right needs the last element copied first. The third argument is the end of the
      // destination and the result is its start: with n = 10 and shift = 3 the range becomes 0, 1,
      // 2, then 0 to 9.
      int* start = vek::copy_backward(right.data(), right.data() + n, right.data() + n + shift);
      std::copy_backward(host_right.begin(), host_right.begin() + n,
                         host_right.begin() + n + shift);
      EXPECT_EQ(right, host_right);
      EXPECT_EQ(start, right.data() + shift);
      // The same through iterators that are not pointers.
      std::vector<int> via_iterators = base;
      vek::copy_backward(via_iterators.begin(), via_iterators.begin() + n,
                         via_iterators.begin() + n + shift);
      EXPECT_EQ(via_iterators, host_right);
    }
  }
}

TEST(Modifying, CopyBetweenKindsOfRanges) {
  const std::vector<int> v = algo_test::MakeInts(Shape::kRandom, 300);
  const int* cp = v.data();
  std::vector<int> out(v.size());
  EXPECT_EQ(vek::copy(cp, cp + v.size(), out.data()), out.data() + out.size());
  EXPECT_EQ(out, v);
  std::vector<long> widened(v.size());
  vek::copy(v.begin(), v.end(), widened.begin());  // converting, element by element
  EXPECT_TRUE(std::equal(widened.begin(), widened.end(), v.begin()));
  vek::list<int> l;
  vek::copy(v.begin(), v.end(), std::back_inserter(l));
  EXPECT_TRUE(std::equal(l.begin(), l.end(), v.begin()));
  std::vector<int> back(v.size());
  // Needs only a source that can step backwards. Writing starts at back.end() and moves down, so
  // back must already have the size of the list.
  vek::copy_backward(l.begin(), l.end(), back.end());
  EXPECT_EQ(back, v);
  std::vector<int> once;
  InputRange<int> r(v);
  vek::copy(r.begin(), r.end(), OutputIter<int>(&once));
  EXPECT_EQ(once, v);
  std::vector<vek::string> strings(3, vek::string("abc")), copies(3);
  vek::copy(strings.begin(), strings.end(), copies.begin());
  EXPECT_TRUE(copies == strings);
  // An empty range given as null pointers must come back as the null destination, with nothing
  // read or written.
  const int* null = nullptr;
  EXPECT_EQ(vek::copy(null, null, static_cast<int*>(nullptr)), nullptr);
}

TEST(Modifying, FillOfBytesAndOfOtherTypes) {
  std::vector<char> c(100, 'x');
  // Fills positions 10 to 89, which makes 80 bytes; the neighbours at 9 and 90 show that neither
  // end is overrun.
  vek::fill(c.data() + 10, c.data() + 90, 'y');
  EXPECT_EQ(std::count(c.begin(), c.end(), 'y'), 80);
  EXPECT_EQ(c[9], 'x');
  EXPECT_EQ(c[90], 'x');
  unsigned char bytes[4] = {0, 0, 0, 0};
  // 300 doesn't fit an unsigned char and becomes 300 - 256 = 44. Only three of the four bytes are
  // asked for, so the last must stay 0.
  EXPECT_EQ(vek::fill_n(bytes, 3, 300), bytes + 3);  // the value converts as by assignment
  EXPECT_EQ(bytes[2], static_cast<unsigned char>(300));
  EXPECT_EQ(bytes[3], 0);
  // A negative count writes nothing and returns the start.
  EXPECT_EQ(vek::fill_n(bytes, -1, 1), bytes);
  std::vector<std::string> s(5);
  vek::fill(s.begin(), s.end(), std::string("long enough to live on the heap"));
  EXPECT_EQ(std::count(s.begin(), s.end(), "long enough to live on the heap"), 5);
}

// swap goes through the swap the element type has: the library's strings only exchange
// their storage; the host's and plain values swap as they always do.
TEST(Modifying, SwapAndIterSwap) {
  vek::string a("first, long enough to be allocated"), b("second");
  // The buffer's address is remembered to follow the storage: after the swap b must hold this very
  // buffer, and after the iter_swap below a must have it back. A swap that copied characters would
  // fail.
  const char* a_data = a.data();
  vek::swap(a, b);
  EXPECT_EQ(b.data(), a_data);
  EXPECT_STREQ(a.c_str(), "second");
  vek::iter_swap(&a, &b);
  EXPECT_EQ(a.data(), a_data);
  std::string x = "x", y = "y";
  vek::iter_swap(&x, &y);
  EXPECT_EQ(x, "y");
  int i = 1, j = 2;
  vek::swap(i, j);
  EXPECT_EQ(i, 2);
  EXPECT_EQ(j, 1);
  std::vector<bool> bits = {true, false};
  // Dereferencing a vector<bool> iterator gives a temporary proxy and not a bool&, so iter_swap
  // can't just bind two references and swap them.
  vek::iter_swap(bits.begin(), bits.begin() + 1);  // proxies exchange values
  EXPECT_FALSE(bits[0]);
  EXPECT_TRUE(bits[1]);
  std::vector<int> u = {1, 2, 3};
  std::list<int> w = {4, 5, 6};
  // The two ranges may come from different containers, here a vector and a list.
  vek::swap_ranges(u.begin(), u.end(), w.begin());
  EXPECT_EQ(u, (std::vector<int>{4, 5, 6}));
}

// Every arrangement shows up, about equally often, whether the generator is the default or
// a given one.
TEST(Modifying, RandomShuffleIsAPermutationAndReachesEveryArrangement) {
  std::vector<int> v = {0, 1, 2, 3};
  std::map<std::vector<int>, int> seen;
  unsigned state = 12345;
  // Returns a number from 0 to n - 1, so n must be positive. The low 8 bits are dropped because in
  // a generator of this kind, which wraps at a power of two, they repeat after short cycles. The
  // state is captured by reference and carries on between shuffles.
  auto generator = [&](long n) {
    state = state * 1103515245u + 12345u;
    return static_cast<long>((state >> 8) % static_cast<unsigned>(n));
  };
  for (int i = 0; i < 24000; ++i) {
    // Each round starts from the same order, so the counts show what a single shuffle does and not
    // a chain of them. Even rounds use the default generator, odd ones the given one.
    std::vector<int> w = v;
    if (i % 2 == 0)
      vek::random_shuffle(w.begin(), w.end());
    else
      vek::random_shuffle(w.begin(), w.end(), generator);
    ++seen[w];
  }
  // An arrangement that didn't come up has no entry in the map, so the limits below couldn't
  // notice it; the size check does.
  EXPECT_EQ(seen.size(), 24u);
  for (const auto& [arrangement, times] : seen) {
    // 24000 shuffles over 4! = 24 arrangements average 1000 each. Chance alone spreads a count by
    // about 31, so limits 300 away leave ample room for a fair shuffle.
    EXPECT_GT(times, 700);
    EXPECT_LT(times, 1300);
  }
  std::vector<int> big = algo_test::MakeInts(Shape::kRandom, 5000), shuffled = big;
  vek::random_shuffle(shuffled.begin(), shuffled.end());
  // With 5000 random values, a shuffle that gives back the same order is too unlikely to matter;
  // the sorted comparison then shows that no value was lost.
  EXPECT_NE(shuffled, big);
  std::sort(shuffled.begin(), shuffled.end());
  std::sort(big.begin(), big.end());
  EXPECT_EQ(shuffled, big);
  std::vector<int> none;
  vek::random_shuffle(none.begin(), none.end());
}

// stable_partition keeps the order of both groups; with keyed elements the tags show it.
TEST(Modifying, StablePartitionKeepsTheOrderWithinEachGroup) {
  ForEachInput([](const std::vector<int>& keys, Shape) {
    std::vector<Keyed> a = algo_test::Tagged(keys), b = a;
    // An odd negative key gives -1, which also differs from 0, so it counts as odd.
    auto even = [](const Keyed& k) { return k.key % 2 == 0; };
    EXPECT_EQ(vek::stable_partition(a.begin(), a.end(), even) - a.begin(),
              std::stable_partition(b.begin(), b.end(), even) - b.begin());
    EXPECT_EQ(a, b);
  });
}

// remove and unique leave what they drop as valid values; for the library's strings the
// kept ones are the same strings, exchanged rather than copied.
TEST(Modifying, RemoveAndUniqueOnLibraryStrings) {
  std::vector<vek::string> v;
  for (int k : algo_test::MakeInts(Shape::kFewValues, 200))
    v.push_back(vek::string(std::to_string(k).c_str()));
  std::vector<std::string> host;
  for (const vek::string& s : v) host.push_back(s.c_str());
  auto end = vek::remove(v.begin(), v.end(), vek::string("2"));
  auto host_end = std::remove(host.begin(), host.end(), std::string("2"));
  // Stops here if the lengths differ, since the loop would otherwise compare against host elements
  // behind its own new end.
  ASSERT_EQ(end - v.begin(), host_end - host.begin());
  for (long i = 0; i < end - v.begin(); ++i) EXPECT_EQ(std::string(v[i].c_str()), host[i]);
  // Runs only on the part remove kept, as what lies behind it is unspecified. Dropping "2" can
  // bring equal neighbours together: 1, 2, 1 becomes 1, 1 and then a single 1.
  end = vek::unique(v.begin(), end);
  host_end = std::unique(host.begin(), host_end);
  ASSERT_EQ(end - v.begin(), host_end - host.begin());
  for (long i = 0; i < end - v.begin(); ++i) EXPECT_EQ(std::string(v[i].c_str()), host[i]);
}

}  // namespace
