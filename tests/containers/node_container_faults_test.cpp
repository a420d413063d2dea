// Regressions of the node containers: merging a list with itself, sorting with a comparison
// that throws, removing a value that is one of the elements, and copying with a copy that
// throws, for every node container (every element destroyed, every block returned, the
// target of a failed assignment unchanged).
#include "containers/node_test_support.h"

#include <vek/hash_map>
#include <vek/hash_set>
#include <vek/list>
#include <vek/map>
#include <vek/set>
#include <vek/slist>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using node_test::compare_fuse;
using node_test::CompareFailure;
using node_test::Fragile;
using seq_test::census;
using seq_test::CopyFailure;
using seq_test::TaggedAllocator;
using seq_test::Values;

typedef TaggedAllocator<Fragile> Alloc;

template <class C>
C Filled(const std::vector<int>& values) {
  C c{typename C::allocator_type(1)};
  for (std::vector<int>::const_reverse_iterator it = values.rbegin(); it != values.rend(); ++it)
    c.push_front(Fragile(*it));
  return c;
}

template <class C>
class Lists : public seq_test::BalancedFixture {};
typedef testing::Types<vek::list<Fragile, Alloc>, vek::slist<Fragile, Alloc> > ListKinds;
TYPED_TEST_SUITE(Lists, ListKinds);

TYPED_TEST(Lists, MergeWithItselfChangesNothing) {
  TypeParam c = Filled<TypeParam>({1, 2, 2, 5, 9});
  c.merge(c);
  EXPECT_EQ(Values(c), (std::vector<int>{1, 2, 2, 5, 9}));
  c.merge(c, [](const Fragile& a, const Fragile& b) { return b < a; });
  EXPECT_EQ(Values(c), (std::vector<int>{1, 2, 2, 5, 9}));
}

// Whichever comparison throws, every element is still in the list afterwards.
TYPED_TEST(Lists, SortKeepsEveryElementWhenAComparisonThrows) {
  for (size_t size : {2, 3, 12, 33, 100}) {
    std::vector<int> values;
    for (size_t i = 0; i < size; ++i) values.push_back(int((i * 7919) % 31));
    for (long n = 1;; ++n) {
      SCOPED_TRACE(testing::Message() << size << " elements, comparison " << n << " failing");
      TypeParam c = Filled<TypeParam>(values);
      compare_fuse.Arm(n);
      bool threw = false;
      try {
        c.sort();
      } catch (const CompareFailure&) {
        threw = true;
      }
      compare_fuse.Disarm();
      std::vector<int> got = Values(c);
      EXPECT_EQ(node_test::Sorted(got), node_test::Sorted(values));
      if (!threw) {
        EXPECT_EQ(got, node_test::Sorted(values));
        break;
      }
      if (this->HasFailure()) return;
    }
  }
}

TYPED_TEST(Lists, SortIsStable) {
  // Values with equal tens keep their order when sorted by tens.
  const std::vector<int> values = {31, 12, 35, 17, 10, 33, 14, 39, 11, 30};
  TypeParam c = Filled<TypeParam>(values);
  c.sort([](const Fragile& a, const Fragile& b) { return a.value() / 10 < b.value() / 10; });
  EXPECT_EQ(Values(c), (std::vector<int>{12, 17, 10, 14, 11, 31, 35, 33, 39, 30}));
}

// The value removed is an element: the equal elements after it go too, and the removed
// element is never read after its destruction (which the census would count).
TYPED_TEST(Lists, RemovingAnElementRemovesEveryEqualOne) {
  const struct {
    std::vector<int> values;
    size_t which;
    std::vector<int> left;
  } cases[] = {
      {{7, 7, 7}, 0, {}},
      {{7, 1, 7, 2, 7}, 0, {1, 2}},
      {{1, 7, 2, 7, 7}, 1, {1, 2}},
      {{1, 7, 2, 7, 7}, 3, {1, 2}},
      {{1, 2, 7}, 2, {1, 2}},
      {{5}, 0, {}},
  };
  for (const auto& c : cases) {
    TypeParam l = Filled<TypeParam>(c.values);
    typename TypeParam::iterator it = l.begin();
    for (size_t i = 0; i < c.which; ++i) ++it;
    l.remove(*it);
    EXPECT_EQ(Values(l), c.left);
    EXPECT_EQ(census.not_intact, 0);
  }
}

TYPED_TEST(Lists, UniqueTakesAPredicate) {
  TypeParam l = Filled<TypeParam>({1, 3, 5, 6, 8, 7, 9, 10});
  l.unique([](const Fragile& a, const Fragile& b) { return a.value() % 2 == b.value() % 2; });
  EXPECT_EQ(Values(l), (std::vector<int>{1, 6, 7, 10}));
}

// Lists with unequal allocators: splicing and merging copy the elements over and every
// block still goes back to the allocator that made it (the fixture checks).
TYPED_TEST(Lists, ElementsCrossToAListWithAnotherAllocator) {
  TypeParam a = Filled<TypeParam>({1, 4, 6});
  TypeParam b{typename TypeParam::allocator_type(2)};
  b.push_front(Fragile(5));
  b.push_front(Fragile(2));
  a.merge(b);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 2, 4, 5, 6}));
  EXPECT_TRUE(b.empty());
  b.push_front(Fragile(8));
  a.splice(a.begin(), b);
  EXPECT_EQ(Values(a), (std::vector<int>{8, 1, 2, 4, 5, 6}));
  EXPECT_TRUE(b.empty());
  EXPECT_EQ(a.get_allocator().tag, 1);
  EXPECT_EQ(b.get_allocator().tag, 2);
}

// Copy construction and assignment with the first, second, ... copy failing: nothing leaks
// and a failed assignment leaves its target as it was.
template <class C>
class Copies : public seq_test::BalancedFixture {};

struct FragileHash {
  size_t operator()(const Fragile& f) const { return size_t(f.value()); }
};
struct FragileEqual {
  bool operator()(const Fragile& a, const Fragile& b) const { return a == b; }
};
typedef TaggedAllocator<vek::pair<const Fragile, int> > PairAlloc;
typedef testing::Types<
    vek::list<Fragile, Alloc>, vek::slist<Fragile, Alloc>,
    vek::set<Fragile, std::less<Fragile>, Alloc>, vek::multiset<Fragile, std::less<Fragile>, Alloc>,
    vek::map<Fragile, int, std::less<Fragile>, PairAlloc>,
    vek::multimap<Fragile, int, std::less<Fragile>, PairAlloc>,
    vek::hash_set<Fragile, FragileHash, FragileEqual, Alloc>,
    vek::hash_multiset<Fragile, FragileHash, FragileEqual, Alloc>,
    vek::hash_map<Fragile, int, FragileHash, FragileEqual, PairAlloc>,
    vek::hash_multimap<Fragile, int, FragileHash, FragileEqual, PairAlloc> >
    AllNodeContainers;
TYPED_TEST_SUITE(Copies, AllNodeContainers);

template <class C>
void Add(C& c, int v, Fragile*) {
  c.insert(c.end(), Fragile(v));
}
template <class C>
void Add(C& c, int v, vek::pair<const Fragile, int>*) {
  c.insert(vek::pair<const Fragile, int>(Fragile(v), v));
}
template <class T, class A>
void Add(vek::slist<T, A>& c, int v, Fragile*) {
  c.push_front(Fragile(v));
}
template <class V, class H, class E, class A>
void Add(vek::hash_set<V, H, E, A>& c, int v, Fragile*) {
  c.insert(Fragile(v));
}
template <class V, class H, class E, class A>
void Add(vek::hash_multiset<V, H, E, A>& c, int v, Fragile*) {
  c.insert(Fragile(v));
}

int KeyOf(const Fragile& f) { return f.value(); }
int KeyOf(const vek::pair<const Fragile, int>& p) { return p.first.value(); }

template <class C>
std::vector<int> Keys(const C& c) {
  std::vector<int> out;
  for (typename C::const_iterator it = c.begin(); it != c.end(); ++it) out.push_back(KeyOf(*it));
  std::sort(out.begin(), out.end());
  return out;
}

TYPED_TEST(Copies, AFailedCopyLeaksNothing) {
  typedef TypeParam C;
  C source;
  for (int i = 0; i < 40; ++i) Add(source, (i * 17) % 23, (typename C::value_type*)0);
  C target;
  for (int i = 0; i < 5; ++i) Add(target, 100 + i, (typename C::value_type*)0);
  const std::vector<int> source_keys = Keys(source), target_keys = Keys(target);
  for (long n = 1;; ++n) {
    SCOPED_TRACE(testing::Message() << "copy " << n << " failing");
    const long live = census.live();
    bool threw = false;
    census.Arm(n);
    try {
      const C copy(source);
      census.Disarm();
      EXPECT_EQ(Keys(copy), source_keys);
    } catch (const CopyFailure&) {
      threw = true;
    }
    census.Arm(n);
    try {
      target = source;
      census.Disarm();
      EXPECT_EQ(Keys(target), source_keys);
      target = C();
      for (int i = 0; i < 5; ++i) Add(target, 100 + i, (typename C::value_type*)0);
    } catch (const CopyFailure&) {
      threw = true;
      EXPECT_EQ(Keys(target), target_keys) << "the failed assignment changed its target";
    }
    census.Disarm();
    EXPECT_EQ(census.live(), live) << "elements leaked";
    if (!threw || this->HasFailure()) break;
  }
}

}  // namespace
