// The node containers built on the library's kernels, checked against the host containers.
#include <gtest/gtest.h>

#include <vek/hash_map>
#include <vek/hash_set>
#include <vek/list>
#include <vek/map>
#include <vek/set>
#include <vek/slist>

#include <algorithm>
#include <list>
#include <map>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// A value type with a real constructor and destructor, counting live objects, so that
// leaks and double destruction show up.
struct Tracked {
  // Every constructor adds one and the destructor takes one away, so the count returns to 0 once
  // all objects are gone. The tests that read it keep their containers in an inner block and look
  // at it after that block closes.
  static int live;
  int v;
  // The conversion from int is implicit so that calls such as push_back(v) with an int compile.
  // The temporary made that way is counted too, and is gone again by the end of the statement.
  Tracked(int x = 0) : v(x) { ++live; }
  // Declaring the copy constructor also suppresses the implicit move, so moving a Tracked copies
  // it and still counts as one more object.
  Tracked(const Tracked& o) : v(o.v) { ++live; }
  // Assignment creates and destroys nothing, so live stays as it is.
  Tracked& operator=(const Tracked& o) {
    v = o.v;
    return *this;
  }
  ~Tracked() { --live; }
  bool operator<(const Tracked& o) const { return v < o.v; }
  bool operator==(const Tracked& o) const { return v == o.v; }
};
int Tracked::live = 0;

// Needs only !=, ++ and * from the iterator, so it works on the library's iterators without any
// traits. The result keeps iteration order, which is how the tests check ordering.
template <class It>
std::vector<int> values_of(It first, It last) {
  std::vector<int> v;
  for (; first != last; ++first) v.push_back(*first);
  return v;
}
// Counts by stepping, so it also serves iterators that have no subtraction. last must be reachable
// from first.
template <class It>
long distance_of(It first, It last) {
  long n = 0;
  for (; first != last; ++first) ++n;
  return n;
}

template <class M, class R>
void expect_same_map(const M& m, const R& ref) {
  // The sizes are settled first because the loop below tests only m's end. With equal sizes r
  // cannot run past the end of ref.
  ASSERT_EQ(m.size(), ref.size());
  auto r = ref.begin();
  for (auto it = m.begin(); it != m.end(); ++it, ++r) {
    EXPECT_EQ(it->first.v, r->first);
    EXPECT_EQ(it->second, r->second);
  }
}

TEST(Map, RandomInsertEraseMatchesTheHostMap) {
  std::mt19937 rng(7);
  {
    // The block around these containers closes before live is checked, so the maps, the copy and
    // all temporaries must have released their elements by then.
    vek::map<Tracked, int> m;
    vek::multimap<Tracked, int> mm;
    std::map<int, int> ref;
    std::multimap<int, int> mref;
    // 20000 steps over 500 keys give about 40 visits a key, so repeated inserts and erasures of
    // absent keys both come up often. Two draws in three insert.
    for (int step = 0; step < 20000; ++step) {
      int k = static_cast<int>(rng() % 500);
      if (rng() % 3) {
        // A second insert of a present key must return false and keep the old value. Using step as
        // the value makes an overwrite visible when the maps are compared.
        bool inserted = m.insert(vek::make_pair(Tracked(k), step)).second;
        EXPECT_EQ(inserted, ref.insert(std::make_pair(k, step)).second);
        // Equal keys stay in insertion order in the host multimap, and their step values let
        // expect_same_map check that order here too.
        mm.insert(vek::make_pair(Tracked(k), step));
        mref.insert(std::make_pair(k, step));
      } else {
        // Erasing by key returns the number removed: 0 or 1 for the map, the whole run of equal
        // keys for the multimap.
        EXPECT_EQ(m.erase(Tracked(k)), ref.erase(k));
        EXPECT_EQ(mm.erase(Tracked(k)), mref.erase(k));
      }
    }
    expect_same_map(m, ref);
    expect_same_map(mm, mref);
    // The stride visits 14 keys, 0, 37, 74 and so on up to 481, whether or not they are still
    // present.
    for (int k = 0; k < 500; k += 37) {
      EXPECT_EQ(m.count(Tracked(k)), ref.count(k));
      EXPECT_EQ(mm.count(Tracked(k)), mref.count(k));
      auto lb = m.lower_bound(Tracked(k));
      auto rlb = ref.lower_bound(k);
      // Whether the bound is the end is compared on its own, because an end iterator has no key to
      // read.
      EXPECT_EQ(lb == m.end(), rlb == ref.end());
      if (rlb != ref.end()) {
        EXPECT_EQ(lb->first.v, rlb->first);
      }
    }
    vek::map<Tracked, int> copy = m;
    EXPECT_TRUE(copy == m);
    // The keys so far lie in 0..499, so 100000 is new and sorts last. Indexing creates the element
    // and the assignment then sets it to 5. The original must not see it, which shows that the
    // copy has nodes of its own.
    copy[Tracked(100000)] = 5;
    EXPECT_TRUE(copy != m);
    EXPECT_EQ(copy.size(), m.size() + 1);
    copy.swap(m);
    EXPECT_EQ(m[Tracked(100000)], 5);
    // Walk backwards from the end over a swapped tree: header links must have moved along.
    auto back = m.end();
    --back;
    EXPECT_EQ(back->first.v, 100000);
    m.erase(m.begin(), m.end());
    EXPECT_TRUE(m.empty());
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(Set, UniqueAndEqualKeysInOrder) {
  const int values[] = {5, 3, 8, 3, 1, 5, 9, 0};
  vek::set<int> s(values, values + 8);
  vek::multiset<int> ms(values, values + 8);
  EXPECT_EQ(values_of(s.begin(), s.end()), (std::vector<int>{0, 1, 3, 5, 8, 9}));
  EXPECT_EQ(values_of(ms.begin(), ms.end()), (std::vector<int>{0, 1, 3, 3, 5, 5, 8, 9}));
  EXPECT_FALSE(s.insert(3).second);
  EXPECT_EQ(ms.count(3), 2u);
  auto range = ms.equal_range(5);
  EXPECT_EQ(distance_of(range.first, range.second), 2);
  s.erase(s.find(8));
  EXPECT_EQ(s.count(8), 0u);
  // Swapping with an empty set is the edge case: the side that becomes empty must have begin()
  // equal to end() again, not links into the tree it gave away.
  vek::set<int> empty, other(values, values + 3);
  empty.swap(other);
  EXPECT_EQ(empty.size(), 3u);
  EXPECT_TRUE(other.empty());
  EXPECT_EQ(other.begin(), other.end());
}

TEST(List, OperationsMatchTheHostList) {
  {
    std::mt19937 rng(3);
    vek::list<Tracked> l;
    std::list<int> ref;
    // Odd steps append and even steps prepend. 300 values drawn from 0..49 guarantee duplicates
    // for unique() to remove.
    for (int i = 0; i < 300; ++i) {
      int v = static_cast<int>(rng() % 50);
      if (i % 2) {
        l.push_back(v);
        ref.push_back(v);
      } else {
        l.push_front(v);
        ref.push_front(v);
      }
    }
    // Captures both lists by reference, so each call compares their state at that moment.
    auto same = [&] {
      std::vector<int> got;
      for (const Tracked& t : l) got.push_back(t.v);
      return got == std::vector<int>(ref.begin(), ref.end());
    };
    // Sorting must come before unique(), which drops only neighbouring equal elements. Once
    // sorted, at most 50 values remain.
    l.sort();
    ref.sort();
    EXPECT_TRUE(same());
    l.unique();
    ref.unique();
    EXPECT_TRUE(same());
    l.reverse();
    ref.reverse();
    EXPECT_TRUE(same());
    l.remove(Tracked(7));
    ref.remove(7);
    EXPECT_TRUE(same());
    vek::list<Tracked> other(4, Tracked(99));
    // Splicing moves the four nodes to just before the second element and leaves other empty. The
    // host list gets the same contents by inserting copies.
    l.splice(++l.begin(), other);
    ref.insert(++ref.begin(), 4, 99);
    EXPECT_TRUE(same());
    EXPECT_TRUE(other.empty());
    l.resize(10);
    ref.resize(10);
    EXPECT_TRUE(same());
    EXPECT_EQ(l.size(), 10u);
    vek::list<Tracked> copy(l);
    EXPECT_TRUE(copy == l);
    copy.swap(other);
    EXPECT_TRUE(copy.empty());
    EXPECT_TRUE(other == l);
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(List, MergeIsStable) {
  // The number is the sort key and the letter names the source list, so the order of equal keys
  // can be read from the result.
  vek::list<std::pair<int, char>> a, b;
  for (auto p : {std::make_pair(1, 'a'), std::make_pair(3, 'a'), std::make_pair(5, 'a')})
    a.push_back(p);
  for (auto p : {std::make_pair(1, 'b'), std::make_pair(4, 'b'), std::make_pair(9, 'b')})
    b.push_back(p);
  // Both lists are already ascending by number, as merge requires. The comparison ignores the
  // letter, so 1a and 1b are equivalent and the element of a must come first.
  a.merge(b, [](const std::pair<int, char>& x, const std::pair<int, char>& y) {
    return x.first < y.first;
  });
  std::string order;
  for (auto& p : a) order += std::to_string(p.first) + p.second;
  EXPECT_EQ(order, "1a1b3a4b5a9b");
  EXPECT_TRUE(b.empty());
}

TEST(Slist, FrontOperationsSpliceAndReverse) {
  {
    vek::slist<Tracked> s;
    for (int i = 0; i < 5; ++i) s.push_front(i);  // 4 3 2 1 0
    EXPECT_EQ(s.size(), 5u);
    s.reverse();  // 0 1 2 3 4
    EXPECT_EQ(s.front().v, 0);
    auto two = s.begin();
    ++two;
    ++two;
    s.insert(two, Tracked(42));  // 0 1 42 2 3 4
    s.erase(s.begin());          // 1 42 2 3 4
    s.remove(Tracked(3));        // 1 42 2 4
    vek::slist<Tracked> t;
    t.push_front(7);
    // before_begin() is the position ahead of the first element, so splicing after it puts 7 at
    // the front.
    s.splice_after(s.before_begin(), t);  // 7 1 42 2 4
    std::vector<int> got;
    for (const Tracked& x : s) got.push_back(x.v);
    EXPECT_EQ(got, (std::vector<int>{7, 1, 42, 2, 4}));
    EXPECT_TRUE(t.empty());
    vek::slist<Tracked> copy(s);
    EXPECT_EQ(copy.size(), 5u);
    EXPECT_EQ(s.previous(s.end())->v, 4);
  }
  EXPECT_EQ(Tracked::live, 0);
}

TEST(HashMap, GrowsThroughThePrimeListAndMatchesTheHostMap) {
  vek::hash_map<std::string::size_type, int> m(10);
  // Asking for 10 buckets yields 53, so the request is a lower bound that gets rounded up.
  EXPECT_EQ(m.bucket_count(), 53u);
  std::unordered_map<size_t, int> ref;
  std::mt19937 rng(11);
  for (int i = 0; i < 5000; ++i) {
    size_t k = rng() % 3000;
    if (rng() % 4) {
      m[k] = i;
      ref[k] = i;
    } else {
      EXPECT_EQ(m.erase(k), ref.erase(k));
    }
  }
  EXPECT_EQ(m.size(), ref.size());
  // Growth must keep the average at one element a bucket or less.
  EXPECT_GE(m.bucket_count(), m.size());
  size_t seen = 0;
  // The two containers iterate in different orders, so each element is looked up by key. at()
  // throws for a key the host lacks, and the count afterwards shows that none was skipped.
  for (auto it = m.begin(); it != m.end(); ++it, ++seen) EXPECT_EQ(ref.at(it->first), it->second);
  EXPECT_EQ(seen, ref.size());

  vek::hash_multimap<vek::string, int> mm;
  mm.insert(vek::make_pair(vek::string("a"), 1));
  mm.insert(vek::make_pair(vek::string("b"), 2));
  mm.insert(vek::make_pair(vek::string("a"), 3));
  EXPECT_EQ(mm.count("a"), 2u);
  auto r = mm.equal_range("a");
  EXPECT_EQ(distance_of(r.first, r.second), 2);
  // The hash multiplies by 5 and adds the next character: 'a' is 97 and 'b' is 98, so "ab" gives 5
  // * 97 + 98 = 583.
  EXPECT_EQ(vek::hash<vek::string>()("ab"), 5u * 'a' + 'b');
}

TEST(HashSet, UniqueAndMulti) {
  vek::hash_set<int> s;
  vek::hash_multiset<int> ms;
  for (int v : {4, 8, 4, 15, 16, 23, 42, 42}) {
    s.insert(v);
    ms.insert(v);
  }
  EXPECT_EQ(s.size(), 6u);
  EXPECT_EQ(ms.size(), 8u);
  EXPECT_EQ(ms.count(42), 2u);
  EXPECT_FALSE(s.insert(15).second);
  EXPECT_EQ(s.erase(4), 1u);
  EXPECT_EQ(s.find(4), s.end());
  // Iteration follows the buckets, so the values go through an ordered set before they are
  // compared.
  std::vector<int> unsorted = values_of(s.begin(), s.end());
  std::set<int> got(unsorted.begin(), unsorted.end());
  EXPECT_EQ(got, (std::set<int>{8, 15, 16, 23, 42}));
}

}  // namespace

// The non-member swap exchanges the nodes themselves: an element keeps its address and moves
// to the other container, whether the library's swap is named or host code finds it.
template <class Container>
void ExpectNodesExchanged(Container a, Container b) {
  // Both arguments arrive by value, so the caller's containers stay untouched. a must not be
  // empty, since its first element is dereferenced here.
  const auto* first_of_a = &*a.begin();
  // The callers pass containers of different sizes, such as 3 and 1, so the size checks can tell
  // an exchange from a swap that did nothing.
  const size_t size_a = a.size(), size_b = b.size();
  vek::swap(a, b);
  EXPECT_EQ(&*b.begin(), first_of_a);
  EXPECT_EQ(a.size(), size_b);
  EXPECT_EQ(b.size(), size_a);
  using std::swap;
  // The unqualified call sees both std::swap and the library's overload through argument-dependent
  // lookup. It swaps back, so a must hold its first element at the original address again.
  swap(a, b);
  EXPECT_EQ(&*a.begin(), first_of_a);
  EXPECT_EQ(a.size(), size_a);
}

// Associative containers insert a range; sequences take it at their end.
template <class Container>
void InsertAll(Container& c, const std::vector<typename Container::value_type>& values) {
  c.insert(values.begin(), values.end());
}
// More specialized than the template above, so overload resolution picks it for vek::list, whose
// insert needs a position.
template <class T>
void InsertAll(vek::list<T>& c, const std::vector<T>& values) {
  c.insert(c.end(), values.begin(), values.end());
}
// Container appears only in the return type and a non-deduced parameter, so callers must name it.
template <class Container>
Container Filled(std::initializer_list<typename Container::value_type> values) {
  Container c;
  InsertAll(c, std::vector<typename Container::value_type>(values));
  return c;
}

TEST(NodeContainers, NonMemberSwapExchangesNodes) {
  ExpectNodesExchanged(Filled<vek::list<int>>({1, 2, 3}), Filled<vek::list<int>>({4}));
  // Filled by hand because InsertAll has a sequence overload for vek::list alone.
  vek::slist<int> s1, s2;
  s1.push_front(1);
  s1.push_front(2);
  s2.push_front(3);
  ExpectNodesExchanged(s1, s2);
  ExpectNodesExchanged(Filled<vek::map<int, int>>({{1, 1}, {2, 2}}),
                       Filled<vek::map<int, int>>({{3, 3}}));
  ExpectNodesExchanged(Filled<vek::multimap<int, int>>({{1, 1}, {1, 2}}),
                       Filled<vek::multimap<int, int>>({{3, 3}}));
  ExpectNodesExchanged(Filled<vek::set<int>>({1, 2}), Filled<vek::set<int>>({3}));
  ExpectNodesExchanged(Filled<vek::multiset<int>>({1, 1}), Filled<vek::multiset<int>>({3}));
  ExpectNodesExchanged(Filled<vek::hash_map<int, int>>({{1, 1}, {2, 2}}),
                       Filled<vek::hash_map<int, int>>({{3, 3}}));
  ExpectNodesExchanged(Filled<vek::hash_multimap<int, int>>({{1, 1}, {1, 2}}),
                       Filled<vek::hash_multimap<int, int>>({{3, 3}}));
  ExpectNodesExchanged(Filled<vek::hash_set<int>>({1, 2}), Filled<vek::hash_set<int>>({3}));
  ExpectNodesExchanged(Filled<vek::hash_multiset<int>>({1, 1}),
                       Filled<vek::hash_multiset<int>>({3}));
}
