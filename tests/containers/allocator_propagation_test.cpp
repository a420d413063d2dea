// Containers with an allocator that has state: a copy takes the source's allocator, an
// assignment keeps the target's, swap exchanges them, the constructors that take one use it,
// and every block goes back to the allocator that made it (checked by the fixture).
#include "containers/sequence_test_support.h"

#include <vek/deque>
#include <vek/memory>
#include <vek/vector>

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

namespace {

using seq_test::Counted;
using seq_test::Elements;
using seq_test::TaggedAllocator;
using seq_test::Values;

template <class C>
class AllocatorPropagation : public seq_test::BalancedFixture {};
typedef testing::Types<
    vek::vector<int, TaggedAllocator<int> >,
    vek::vector<std::string, TaggedAllocator<std::string> >,
    vek::vector<Counted, TaggedAllocator<Counted> >, vek::vector<bool, TaggedAllocator<bool> >,
    vek::deque<int, TaggedAllocator<int> >, vek::deque<Counted, TaggedAllocator<Counted> > >
    Containers;
TYPED_TEST_SUITE(AllocatorPropagation, Containers);

template <class C>
void Append(C& c, int first, int n) {
  for (int i = first; i < first + n; ++i) c.push_back(Elements<typename C::value_type>::Make(i));
}

TYPED_TEST(AllocatorPropagation, CopiesTakeTheSourceAllocatorAssignmentsKeepTheirOwn) {
  typedef TypeParam C;
  typedef typename C::allocator_type A;
  typedef typename C::value_type T;
  C a{A(1)};
  Append(a, 0, 300);
  const C copy(a);
  EXPECT_EQ(copy.get_allocator().tag, 1);
  EXPECT_EQ(Values(copy), Values(a));

  C assigned{A(2)};
  Append(assigned, 1000, 3);
  assigned = a;
  EXPECT_EQ(assigned.get_allocator().tag, 2);
  EXPECT_EQ(Values(assigned), Values(a));
  Append(assigned, 2000, 500);

  C other{A(3)};
  Append(other, 3000, 40);
  const std::vector<int> a_values = Values(a), other_values = Values(other);
  a.swap(other);
  EXPECT_EQ(a.get_allocator().tag, 3);
  EXPECT_EQ(other.get_allocator().tag, 1);
  EXPECT_EQ(Values(a), other_values);
  EXPECT_EQ(Values(other), a_values);
  swap(a, other);
  EXPECT_EQ(a.get_allocator().tag, 1);
  Append(a, 4000, 700);
  Append(other, 5000, 700);
  a.erase(a.begin() + 10, a.end() - 10);
  other.clear();

  const T v = Elements<T>::Make(7);
  const C filled(size_t(90), v, A(4));
  EXPECT_EQ(filled.get_allocator().tag, 4);
  EXPECT_EQ(filled.size(), 90u);
  const C ranged(copy.begin(), copy.end(), A(5));
  EXPECT_EQ(ranged.get_allocator().tag, 5);
  EXPECT_EQ(Values(ranged), Values(copy));
}

// The host's containers build and destroy their elements through the allocator.
class LibraryAllocator : public seq_test::BalancedFixture {};

TEST_F(LibraryAllocator, HostContainersOverItDestroyTheirElements) {
  {
    std::vector<Counted, vek::allocator<Counted> > v(10, Counted(3));
    v.resize(4);
    v.push_back(Counted(5));
    std::list<std::string, vek::allocator<std::string> > l(3, std::string(100, 'x'));
    l.pop_front();
    EXPECT_EQ(l.size(), 2u);
  }
  vek::allocator<Counted> a;
  Counted* p = a.allocate(1);
  a.construct(p, Counted(8));
  EXPECT_EQ(p->value(), 8);
  a.destroy(p);
  a.deallocate(p, 1);
}

}  // namespace
