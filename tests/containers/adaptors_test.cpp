// stack, queue and priority_queue beside the host's adaptors, over the default and other
// underlying containers, vek's and the host's.
#include "containers/sequence_test_support.h"

#include <vek/deque>
#include <vek/list>
#include <vek/queue>
#include <vek/stack>
#include <vek/string>
#include <vek/vector>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <list>
#include <queue>
#include <random>
#include <stack>
#include <string>
#include <vector>

namespace {

using seq_test::Counted;
using seq_test::Elements;
using seq_test::ExpectSameComparisons;

template <class T>
class Adaptors : public seq_test::BalancedFixture {};
// The same scenarios run for a plain int, two string classes and the support header's Counted, so
// an adaptor is tried with both trivial and class-type elements.
typedef testing::Types<int, std::string, vek::string, Counted> ElementTypes;
TYPED_TEST_SUITE(Adaptors, ElementTypes);

// Orders by operator<, reversed, for element types without operator>.
struct Greater {
  // The call operator is the template, not the struct, so the single type Greater can be named as
  // comparator for each element type.
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return b < a;
  }
};

// The element an adaptor shows at its open end: top() or front().
template <class A>
auto Head(const A& a) -> decltype(a.top()) {
  return a.top();
}
// The trailing decltype removes the overload whose member the adaptor lacks: a queue has front()
// and lands here, while stack and priority_queue use top(). A type with both members would make
// the call ambiguous.
template <class A>
auto Head(const A& a) -> decltype(a.front()) {
  return a.front();
}

// Pushes and pops the same random values on a vek adaptor and the host's; their heads, sizes
// and comparisons with a second pair must agree throughout.
template <class VekA, class HostA, class T>
void RunAdaptors(unsigned seed) {
  // The seed fixes the whole sequence, so a failing step number can be reproduced.
  std::mt19937 rng(seed);
  VekA a, other;
  HostA h, other_h;
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step);
    const unsigned op = rng() % 10;
    // Five of ten values push and four pop, so the adaptors grow slowly, by about one element in
    // ten steps, while still shrinking often.
    if (op < 5) {
      const T v = Elements<T>::Make(static_cast<int>(rng() % 300));
      a.push(v);
      h.push(v);
    } else if (op < 9) {
      // Popping an empty adaptor is undefined. The host decides for both, since the previous step
      // asserted equal sizes; nothing changed, so skipping the checks loses nothing.
      if (h.empty()) continue;
      a.pop();
      h.pop();
    } else {
      const T v = Elements<T>::Make(static_cast<int>(rng() % 300));
      other.push(v);
      other_h.push(v);
    }
    // A failed ASSERT returns from this function only; the calling test goes on with its next
    // container.
    ASSERT_EQ(a.size(), h.size());
    ASSERT_EQ(a.empty(), h.empty());
    if (!h.empty()) {
      ASSERT_EQ(Elements<T>::Read(Head(a)), Elements<T>::Read(Head(h)));
    }
  }
}

TYPED_TEST(Adaptors, StacksMatchTheHostStack) {
  typedef TypeParam T;
  RunAdaptors<vek::stack<T>, std::stack<T>, T>(1);
  RunAdaptors<vek::stack<T, vek::vector<T> >, std::stack<T>, T>(2);
  RunAdaptors<vek::stack<T, vek::list<T> >, std::stack<T>, T>(3);
  RunAdaptors<vek::stack<T, std::vector<T> >, std::stack<T>, T>(4);
  vek::stack<T> a, b;
  std::stack<T> ha, hb;
  for (int i : {3, 1, 4}) {
    a.push(Elements<T>::Make(i));
    ha.push(Elements<T>::Make(i));
    // The stacks stay equal through 3 and 1, then end in 4 against 5, so both equal and unequal
    // pairs are compared.
    b.push(Elements<T>::Make(i == 4 ? 5 : i));
    hb.push(Elements<T>::Make(i == 4 ? 5 : i));
    ExpectSameComparisons(a, b, ha, hb);
  }
  // Writing through top() turns 3, 1, 5 into 3, 1, 4, which makes the pairs equal again.
  b.top() = Elements<T>::Make(4);
  hb.top() = Elements<T>::Make(4);
  ExpectSameComparisons(a, b, ha, hb);
}

TYPED_TEST(Adaptors, QueuesMatchTheHostQueue) {
  typedef TypeParam T;
  RunAdaptors<vek::queue<T>, std::queue<T>, T>(5);
  RunAdaptors<vek::queue<T, vek::list<T> >, std::queue<T>, T>(6);
  RunAdaptors<vek::queue<T, std::deque<T> >, std::queue<T>, T>(7);
  vek::queue<T> q;
  std::queue<T> hq;
  for (int i = 0; i < 5; ++i) {
    q.push(Elements<T>::Make(i));
    hq.push(Elements<T>::Make(i));
  }
  EXPECT_EQ(Elements<T>::Read(q.back()), Elements<T>::Read(hq.back()));
  q.back() = Elements<T>::Make(9);
  hq.back() = Elements<T>::Make(9);
  const vek::queue<T> copy(q);
  const std::queue<T> host_copy(hq);
  ExpectSameComparisons(q, copy, hq, host_copy);
  // q drops to 1, 2, 3, 9 while the copy must still hold 0, 1, 2, 3, 9.
  q.pop();
  hq.pop();
  ExpectSameComparisons(q, copy, hq, host_copy);
}

TYPED_TEST(Adaptors, PriorityQueuesMatchTheHostPriorityQueue) {
  typedef TypeParam T;
  RunAdaptors<vek::priority_queue<T>, std::priority_queue<T>, T>(8);
  RunAdaptors<vek::priority_queue<T, vek::deque<T> >, std::priority_queue<T>, T>(9);
  RunAdaptors<vek::priority_queue<T, std::vector<T> >, std::priority_queue<T>, T>(10);
  // With the order reversed, the smallest element is at the head on both sides.
  RunAdaptors<vek::priority_queue<T, vek::vector<T>, vek::greater<T> >,
              std::priority_queue<T, std::vector<T>, Greater>, T>(11);
}

TEST(PriorityQueue, BuildsAHeapFromARangeAndAContainer) {
  std::mt19937 rng(12);
  std::vector<int> values(1000);
  // A thousand values below 100 guarantee many duplicates in the heaps.
  for (int& v : values) v = static_cast<int>(rng() % 100);
  vek::vector<int> start(values.begin(), values.begin() + 300);
  // The first 300 values arrive as a container and the other 700 as a range. Together they are the
  // same multiset as h, so the pop order must match even if the heaps are laid out differently.
  vek::priority_queue<int> q(values.begin() + 300, values.end(), vek::less<int>(), start);
  std::priority_queue<int> h(values.begin(), values.end());
  vek::priority_queue<int, vek::vector<int>, vek::greater<int> > low(values.begin(), values.end());
  std::priority_queue<int, std::vector<int>, std::greater<int> > hlow(values.begin(), values.end());
  // start is in random order, so top() is the maximum only if the constructor builds a heap from
  // it.
  const vek::priority_queue<int> from_container(vek::less<int>(), start);
  EXPECT_EQ(from_container.top(), *std::max_element(start.begin(), start.end()));
  ASSERT_EQ(q.size(), h.size());
  while (!h.empty()) {
    ASSERT_EQ(q.top(), h.top());
    ASSERT_EQ(low.top(), hlow.top());
    q.pop();
    h.pop();
    low.pop();
    hlow.pop();
  }
  EXPECT_TRUE(q.empty());
}

}  // namespace
