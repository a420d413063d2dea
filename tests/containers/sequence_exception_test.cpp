// Exception guarantees of vector and deque when an element copy throws: every operation is run
// with the first, second, third, ... copy failing until it completes. Where the standard
// promises that a failed operation has no effect, the container must be exactly as before
// (same elements, and for vector the same block; for deque the same element addresses);
// elsewhere it must still be a valid container of intact elements. No element may leak.
#include "containers/sequence_test_support.h"

#include <vek/deque>
#include <vek/vector>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using seq_test::census;
using seq_test::CopyFailure;
using seq_test::Counted;
using seq_test::Elements;
using seq_test::InputIter;
using seq_test::Movable;
using seq_test::Values;

// kNoEffect demands the exact state from before a failed call. kValid demands only intact elements
// with explicable values.
enum Guarantee { kNoEffect, kValid };

template <class C>
struct Case {
  typedef typename C::value_type T;
  const char* name;
  Guarantee guarantee;
  // Runs before the snapshot and before copies start to fail, so what it does is part of the
  // starting state. It may be empty.
  std::function<void(C&)> prepare;
  std::function<void(C&, const std::vector<T>& pool)> run;
};

// What must not change when an operation has no effect.
template <class C>
struct State {
  std::vector<int> values;
  // Addresses show a reallocation or a shift that leaves all values equal.
  std::vector<const void*> addresses;
  // Stays 0 for containers other than vector, so there it has no part in the comparison.
  size_t capacity = 0;

  explicit State(C& c) : values(Values(c)) {
    for (size_t i = 0; i < c.size(); ++i) addresses.push_back(&c[i]);
    // The branch is discarded at compile time for deque, so C needs capacity() only when it is a
    // vector.
    if constexpr (std::is_same<C, vek::vector<typename C::value_type> >::value)
      capacity = c.capacity();
  }
  bool operator==(const State& o) const {
    return values == o.values && addresses == o.addresses && capacity == o.capacity;
  }
};

// Holds 0 to n-1 in order. It runs while no failure is armed, so building the starting container
// cannot throw CopyFailure.
template <class C>
C Initial(size_t n) {
  std::vector<typename C::value_type> values;
  for (size_t i = 0; i < n; ++i) values.push_back(Elements<typename C::value_type>::Make(int(i)));
  return C(values.begin(), values.end());
}

// Values an element may hold after a failed operation: one it or the operation brought, or
// (for elements that move) the value a moved-from element keeps.
std::set<int> Plausible(size_t initial, const std::vector<int>& pool) {
  // For two initial elements and the usual pool this yields -1, 0, 1 and 500 to 508.
  std::set<int> ok(pool.begin(), pool.end());
  for (size_t i = 0; i < initial; ++i) ok.insert(int(i));
  ok.insert(-1);
  ok.insert(0);
  return ok;
}

template <class C>
void RunWithFailingCopies(const Case<C>& c, size_t initial) {
  typedef typename C::value_type T;
  std::vector<T> pool;
  // The pool values 500 to 508 lie above every initial value, which ends at 99 for the largest
  // size used, so new and old elements can be told apart.
  for (int i = 0; i < 9; ++i) pool.push_back(Elements<T>::Make(500 + i));
  const std::set<int> plausible = Plausible(initial, Values(pool));
  // Each round starts from a fresh container and lets a later copy fail. An operation that makes
  // three copies throws for n = 1, 2 and 3 and completes at n = 4, which ends the loop.
  for (long n = 1;; ++n) {
    ASSERT_LT(n, 100000) << "the operation never completes";
    SCOPED_TRACE(testing::Message()
                 << c.name << " on " << initial << " elements, copy " << n << " failing");
    // Taken with the pool already alive, so the count must return to this number, not to zero.
    const long live_before = census.live();
    bool threw = false;
    {
      C container = Initial<C>(initial);
      if (c.prepare) c.prepare(container);
      // The snapshot has to follow prepare and precede Arm. It stores integers and addresses, not
      // elements, so it does not disturb the count of live objects.
      const State<C> before(container);
      census.Arm(n);
      try {
        c.run(container, pool);
      } catch (const CopyFailure&) {
        threw = true;
      }
      // Disarmed before the checks, so that a countdown the operation did not use up cannot fail a
      // copy outside it.
      census.Disarm();
      // Shows whether a failed operation left the recorded size and the end position out of step.
      EXPECT_EQ(container.size(), size_t(container.end() - container.begin()));
      EXPECT_TRUE(seq_test::AllIntact(container));
      if (threw && c.guarantee == kNoEffect) {
        EXPECT_TRUE(State<C>(container) == before) << "the failed operation changed the container";
      }
      // Checked after success as well as after failure.
      for (int v : Values(container)) EXPECT_TRUE(plausible.count(v)) << "stray value " << v;
    }
    // The container is destroyed by now, so a difference means that an element was lost or
    // destroyed twice.
    EXPECT_EQ(census.live(), live_before) << "elements leaked or were destroyed twice";
    if (!threw || testing::Test::HasFailure()) return;
  }
}

template <class C>
std::vector<Case<C> > CommonCases() {
  typedef typename C::value_type T;
  typedef const std::vector<T>& Pool;
  // For an empty container this is begin(), which is also end(), so the middle cases still run
  // there.
  auto mid = [](C& c) { return c.begin() + c.size() / 2; };
  // Each row gives a name, a guarantee, no preparation and the operation. Insertions in the middle
  // shift existing elements and can fail halfway, so they promise only a valid container.
  // Constructors leave c alone and must have no effect on it.
  return {
      {"push_back", kNoEffect, nullptr, [](C& c, Pool p) { c.push_back(p[0]); }},
      {"push_back of its own element", kNoEffect, nullptr,
       [](C& c, Pool p) {
         // An empty container has no element of its own to copy, so a pool element stands in.
         if (c.empty())
           c.push_back(p[1]);
         else
           c.push_back(c[c.size() / 2]);
       }},
      {"insert one at the end", kNoEffect, nullptr, [](C& c, Pool p) { c.insert(c.end(), p[2]); }},
      {"insert one in the middle", kValid, nullptr, [=](C& c, Pool p) { c.insert(mid(c), p[3]); }},
      {"insert copies in the middle", kValid, nullptr,
       [=](C& c, Pool p) { c.insert(mid(c), 5, p[4]); }},
      {"insert copies at the end", kValid, nullptr,
       [](C& c, Pool p) { c.insert(c.end(), 4, p[4]); }},
      {"insert a range in the middle", kValid, nullptr,
       [=](C& c, Pool p) { c.insert(mid(c), p.begin(), p.end()); }},
      {"insert an input range in the middle", kValid, nullptr,
       [=](C& c, Pool p) {
         c.insert(mid(c), InputIter<T>(p.data()), InputIter<T>(p.data() + p.size()));
       }},
      {"erase one", kValid, nullptr,
       [](C& c, Pool) {
         if (!c.empty()) c.erase(c.begin() + c.size() / 3);
       }},
      {"erase a range", kValid, nullptr,
       [](C& c, Pool) { c.erase(c.begin() + c.size() / 4, c.begin() + c.size() / 2); }},
      {"resize up", kValid, nullptr, [](C& c, Pool p) { c.resize(c.size() + 6, p[5]); }},
      {"assign copies", kValid, nullptr, [](C& c, Pool p) { c.assign(c.size() + 3, p[6]); }},
      {"assign a range", kValid, nullptr, [](C& c, Pool p) { c.assign(p.begin(), p.end()); }},
      {"assign a container", kValid, nullptr,
       [](C& c, Pool p) {
         // Built while copies may fail, so the early rounds throw here before c is touched, and
         // later ones fail inside the assignment.
         const C other(p.begin(), p.end());
         c = other;
       }},
      {"copy construct", kNoEffect, nullptr, [](C& c, Pool) { const C copy(c); }},
      {"construct from a range", kNoEffect, nullptr,
       [](C&, Pool p) { const C made(p.begin(), p.end()); }},
      {"construct copies", kNoEffect, nullptr, [](C&, Pool p) { const C made(7, p[7]); }},
  };
}

// Declared without a body, so a container type with no list of cases fails to compile.
template <class C>
struct ContainerCases;

template <class T>
struct ContainerCases<vek::vector<T> > {
  typedef vek::vector<T> C;
  static std::vector<Case<C> > Get() {
    std::vector<Case<C> > cases = CommonCases<C>();
    // With spare room the same operations take the in-place paths.
    const size_t common = cases.size();
    // The bound is the count taken beforehand, because the loop appends to the vector it reads.
    for (size_t i = 0; i < common; ++i) {
      // A copy, not a reference, since push_back may move the elements of cases.
      Case<C> roomy = cases[i];
      // Sixteen spare slots are enough for the largest growth in the common cases, the nine pool
      // elements. The reserve comes before the snapshot, so the larger capacity is what must be
      // kept.
      roomy.prepare = [](C& c) { c.reserve(c.size() + 16); };
      cases.push_back(roomy);
    }
    // Asks for more than the size even when the container is empty: 3 for no elements, 203 for
    // 100.
    cases.push_back({"reserve", kNoEffect, nullptr,
                     [](C& c, const std::vector<T>&) { c.reserve(c.size() * 2 + 3); }});
    return cases;
  }
};

template <class T>
struct ContainerCases<vek::deque<T> > {
  typedef vek::deque<T> C;
  static std::vector<Case<C> > Get() {
    std::vector<Case<C> > cases = CommonCases<C>();
    cases.push_back({"push_front", kNoEffect, nullptr,
                     [](C& c, const std::vector<T>& p) { c.push_front(p[0]); }});
    cases.push_back(
        {"push_front of its own element", kNoEffect, nullptr, [](C& c, const std::vector<T>& p) {
           if (c.empty())
             c.push_front(p[1]);
           else
             c.push_front(c[c.size() / 2]);
         }});
    // For a deque this is insertion at an end, which has the strong promise that insertion in the
    // middle lacks.
    cases.push_back({"insert one at the front", kNoEffect, nullptr,
                     [](C& c, const std::vector<T>& p) { c.insert(c.begin(), p[2]); }});
    cases.push_back({"insert copies at the front", kValid, nullptr,
                     [](C& c, const std::vector<T>& p) { c.insert(c.begin(), 40, p[3]); }});
    // The pop belongs to the preparation, so the state to keep is the one without the first
    // element, and the push starts from a front that has just moved.
    cases.push_back({"pop then push at the front", kNoEffect,
                     [](C& c) {
                       if (!c.empty()) c.pop_front();
                     },
                     [](C& c, const std::vector<T>& p) { c.push_front(p[4]); }});
    return cases;
  }
};

template <class C>
class FailingCopies : public seq_test::BalancedFixture {};
typedef testing::Types<vek::vector<Counted>, vek::vector<Movable>, vek::deque<Counted>,
                       vek::deque<Movable> >
    Containers;
TYPED_TEST_SUITE(FailingCopies, Containers);

TYPED_TEST(FailingCopies, GuaranteesHoldAndNothingLeaks) {
  // Sizes around the block boundaries of a deque of these elements as well as small ones.
  const size_t sizes[] = {0, 1, 2, 7, 31, 32, 33, 63, 64, 65, 100};
  // The vector returned by Get() lives until the loop ends, so the reference c stays valid.
  for (const Case<TypeParam>& c : ContainerCases<TypeParam>::Get()) {
    for (size_t size : sizes) {
      RunWithFailingCopies(c, size);
      if (this->HasFailure()) return;
    }
  }
}

}  // namespace
