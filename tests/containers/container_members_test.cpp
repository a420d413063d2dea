// Members every container of the standard's container clause has, checked on the node
// containers that lacked them: reverse iteration, the six comparisons, the allocator
// constructors and the nested types, and basic_string's insertion of a default character.
#include "containers/sequence_test_support.h"

#include <vek/deque>
#include <vek/hash_map>
#include <vek/hash_set>
#include <vek/list>
#include <vek/map>
#include <vek/set>
#include <vek/slist>
#include <vek/string>
#include <vek/vector>

#include <gtest/gtest.h>

#include <iterator>
#include <type_traits>
#include <vector>

// The constant iterators are made from the mutable ones, never the other way round, and
// both copy as plain values.
template struct seq_test::IteratorConstness<vek::list<int> >;
template struct seq_test::IteratorConstness<vek::slist<int> >;
template struct seq_test::IteratorConstness<vek::map<int, int> >;
template struct seq_test::IteratorConstness<vek::multimap<int, int> >;
template struct seq_test::IteratorConstness<vek::hash_map<int, int> >;
template struct seq_test::IteratorConstness<vek::hash_multimap<int, int> >;

namespace {

using seq_test::TaggedAllocator;

// Builds each kind of container from a list of numbers; a map maps n to 10 * n.
template <class C, class = void>
struct Build {
  static C From(const std::vector<int>& v) { return C(v.begin(), v.end()); }
  static int Read(int x) { return x; }
};
template <class C>
struct Build<C, std::void_t<typename C::mapped_type> > {
  static C From(const std::vector<int>& v) {
    C c;
    for (int x : v) c.insert(vek::make_pair(x, 10 * x));
    return c;
  }
  static int Read(const typename C::value_type& p) { return p.first; }
};

template <class C>
class Comparisons : public testing::Test {};
typedef testing::Types<vek::list<int>, vek::slist<int>, vek::set<int>, vek::multiset<int>,
                       vek::map<int, int>, vek::multimap<int, int>, vek::deque<int>,
                       vek::vector<int> >
    AllKinds;
TYPED_TEST_SUITE(Comparisons, AllKinds);

// The six comparisons order containers as the host orders vectors of the same elements
// (the cases are sorted and distinct, so every kind holds them as given).
TYPED_TEST(Comparisons, OrderLexicographically) {
  const std::vector<int> cases[][2] = {
      {{}, {}},           {{1}, {}},          {{}, {1}},        {{1, 2}, {1, 3}},
      {{1, 2}, {1, 2, 5}}, {{2}, {1, 9}},     {{4, 5, 6}, {4, 5, 6}}, {{1, 3}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    const TypeParam x = Build<TypeParam>::From(c[0]), y = Build<TypeParam>::From(c[1]);
    SCOPED_TRACE(testing::Message() << c[0].size() << " and " << c[1].size() << " elements");
    EXPECT_EQ(x == y, c[0] == c[1]);
    EXPECT_EQ(x != y, c[0] != c[1]);
    EXPECT_EQ(x < y, c[0] < c[1]);
    EXPECT_EQ(x > y, c[0] > c[1]);
    EXPECT_EQ(x <= y, c[0] <= c[1]);
    EXPECT_EQ(x >= y, c[0] >= c[1]);
  }
}

template <class C>
class ReverseIteration : public testing::Test {};
typedef testing::Types<vek::list<int>, vek::set<int>, vek::multiset<int>, vek::map<int, int>,
                       vek::multimap<int, int> >
    Bidirectional;
TYPED_TEST_SUITE(ReverseIteration, Bidirectional);

TYPED_TEST(ReverseIteration, WalksTheElementsBackwards) {
  typedef TypeParam C;
  static_assert(std::is_same<typename C::reverse_iterator::iterator_type,
                             typename C::iterator>::value,
                "reverse_iterator over iterator");
  static_assert(std::is_same<typename C::const_reverse_iterator::iterator_type,
                             typename C::const_iterator>::value,
                "const_reverse_iterator over const_iterator");
  static_assert(std::is_pointer<typename C::pointer>::value &&
                    std::is_pointer<typename C::const_pointer>::value,
                "pointer types");
  C c = Build<C>::From({1, 2, 3, 5, 8});
  std::vector<int> backwards;
  for (typename C::reverse_iterator it = c.rbegin(); it != c.rend(); ++it)
    backwards.push_back(Build<C>::Read(*it));
  EXPECT_EQ(backwards, (std::vector<int>{8, 5, 3, 2, 1}));
  const C& constant = c;
  typename C::const_reverse_iterator it = constant.rbegin();
  EXPECT_EQ(Build<C>::Read(*it), 8);
  ++it;
  EXPECT_EQ(Build<C>::Read(*it), 5);
  typename C::const_reverse_iterator from_mutable = c.rbegin();
  EXPECT_TRUE(from_mutable == constant.rbegin());
  const C empty;
  EXPECT_TRUE(empty.rbegin() == empty.rend());
}

class AllocatorConstructors : public seq_test::BalancedFixture {};

TEST_F(AllocatorConstructors, ListUsesTheAllocatorItIsGiven) {
  typedef TaggedAllocator<int> A;
  const int values[] = {4, 5, 6};
  vek::list<int, A> empty{A(3)};
  vek::list<int, A> copies(2, 9, A(4));
  vek::list<int, A> range(values, values + 3, A(5));
  EXPECT_EQ(empty.get_allocator().tag, 3);
  EXPECT_EQ(copies.get_allocator().tag, 4);
  EXPECT_EQ(range.get_allocator().tag, 5);
  EXPECT_EQ(std::vector<int>(copies.begin(), copies.end()), (std::vector<int>{9, 9}));
  // A copy takes the source's allocator; assignment keeps the target's; swap exchanges.
  vek::list<int, A> copy(range);
  EXPECT_EQ(copy.get_allocator().tag, 5);
  copies = range;
  EXPECT_EQ(copies.get_allocator().tag, 4);
  EXPECT_EQ(std::vector<int>(copies.begin(), copies.end()), (std::vector<int>{4, 5, 6}));
  copies.swap(empty);
  EXPECT_EQ(copies.get_allocator().tag, 3);
  EXPECT_EQ(empty.get_allocator().tag, 4);
  EXPECT_EQ(empty.size(), 3u);
  empty.assign(values, values + 2);
  EXPECT_EQ(std::vector<int>(empty.begin(), empty.end()), (std::vector<int>{4, 5}));
}

TEST_F(AllocatorConstructors, TreesUseTheAllocatorTheyAreGiven) {
  typedef TaggedAllocator<int> A;
  typedef TaggedAllocator<vek::pair<const int, int> > PA;
  const int values[] = {3, 1, 2};
  vek::set<int, vek::less<int>, A> s(values, values + 3, vek::less<int>(), A(6));
  vek::multiset<int, vek::less<int>, A> ms(vek::less<int>(), A(7));
  vek::map<int, int, vek::less<int>, PA> m(vek::less<int>(), PA(8));
  m[1] = 2;
  ms.insert(4);
  EXPECT_EQ(s.get_allocator().tag, 6);
  EXPECT_EQ(ms.get_allocator().tag, 7);
  EXPECT_EQ(m.get_allocator().tag, 8);
  vek::set<int, vek::less<int>, A> other{vek::less<int>(), A(9)};
  other = s;
  EXPECT_EQ(other.get_allocator().tag, 9);
  EXPECT_EQ(other.size(), 3u);
  other.swap(s);
  EXPECT_EQ(other.get_allocator().tag, 6);
}

TEST(MapValueCompare, OrdersElementsByKey) {
  vek::map<int, int> m;
  const vek::map<int, int>::value_compare by_key = m.value_comp();
  EXPECT_TRUE(by_key(vek::make_pair(1, 9), vek::make_pair(2, 0)));
  EXPECT_FALSE(by_key(vek::make_pair(2, 0), vek::make_pair(2, 9)));
  static_assert(std::is_base_of<vek::binary_function<vek::map<int, int>::value_type,
                                                     vek::map<int, int>::value_type, bool>,
                                vek::map<int, int>::value_compare>::value,
                "value_compare is a binary function");
}

// A hint right before or after the new element's place is honoured, so sorted input goes
// in from either end and the result is where the host puts it.
TEST(TreeHints, InsertWithAHintPutsTheElementInItsPlace) {
  vek::multimap<int, int> m;
  for (int i = 0; i < 50; ++i) m.insert(m.end(), vek::make_pair(i / 3, i));
  for (int i = 0; i < 50; ++i) m.insert(m.begin(), vek::make_pair(-i, i));
  int previous = -1000;
  for (vek::multimap<int, int>::const_iterator it = m.begin(); it != m.end(); ++it) {
    EXPECT_LE(previous, it->first);
    previous = it->first;
  }
  EXPECT_EQ(m.size(), 100u);
  // Equal keys: an end hint puts the new one last among them, a hint at the first of them
  // puts it first.
  vek::multimap<int, char> e;
  e.insert(vek::make_pair(1, 'a'));
  e.insert(e.end(), vek::make_pair(1, 'b'));
  e.insert(e.begin(), vek::make_pair(1, 'c'));
  std::string order;
  for (vek::multimap<int, char>::const_iterator it = e.begin(); it != e.end(); ++it)
    order += it->second;
  EXPECT_EQ(order, "cab");
}

TEST(StringInsert, InsertsANullCharacterWithoutAValue) {
  vek::string s("ab");
  vek::string::iterator it = s.insert(s.begin() + 1);
  EXPECT_EQ(it - s.begin(), 1);
  EXPECT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1], '\0');
}

}  // namespace

namespace {

// Hash tables compare by their elements, whatever their bucket counts and the order of
// equal keys, and offer the members of their associative interface.
TEST(HashTables, CompareByElementsAndEraseRanges) {
  const int keys[] = {5, 1, 5, 9, 14, 1, 5};
  vek::hash_multiset<int> a(keys, keys + 7), b(keys, keys + 7, 500);
  EXPECT_NE(a.bucket_count(), b.bucket_count());
  EXPECT_TRUE(a == b);
  b.erase(b.find(9));
  EXPECT_TRUE(a != b);
  b.insert(1);
  EXPECT_TRUE(a != b) << "same size, one 9 against a third 1";
  const vek::hash_multiset<int>& constant = a;
  vek::pair<vek::hash_multiset<int>::const_iterator, vek::hash_multiset<int>::const_iterator>
      fives = constant.equal_range(5);
  EXPECT_EQ(std::distance(fives.first, fives.second), 3);
  a.erase(fives.first, fives.second);
  EXPECT_EQ(a.count(5), 0u);
  EXPECT_EQ(a.size(), 4u);

  vek::hash_multimap<int, char> m, n;
  m.insert(vek::make_pair(1, 'a'));
  m.insert(vek::make_pair(1, 'b'));
  n.insert(vek::make_pair(1, 'b'));
  n.insert(vek::make_pair(1, 'a'));
  EXPECT_TRUE(m == n) << "equal keys in another order";
  n.insert(vek::make_pair(1, 'a'));
  m.insert(vek::make_pair(1, 'b'));
  EXPECT_FALSE(m == n) << "a,b,b against b,a,a";
  EXPECT_GE(m.max_bucket_count(), m.bucket_count());
  EXPECT_EQ(m.hash_funct()(7), 7u);
  EXPECT_TRUE(m.key_eq()(3, 3));
}

class HashAllocators : public seq_test::BalancedFixture {};

TEST_F(HashAllocators, TablesUseTheAllocatorTheyAreGiven) {
  typedef TaggedAllocator<vek::pair<const int, int> > A;
  vek::hash_map<int, int, vek::hash<int>, vek::equal_to<int>, A> m(10, vek::hash<int>(),
                                                                    vek::equal_to<int>(), A(4));
  for (int i = 0; i < 200; ++i) m[i] = i;
  EXPECT_EQ(m.get_allocator().tag, 4);
  vek::hash_map<int, int, vek::hash<int>, vek::equal_to<int>, A> copy(m);
  EXPECT_EQ(copy.get_allocator().tag, 4);
  EXPECT_TRUE(copy == m);
}

}  // namespace
