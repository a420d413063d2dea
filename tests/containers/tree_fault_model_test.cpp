// map, multimap, set and multiset beside the host's, through random steps in which a copy
// or a comparison of a key may throw: every operation either completes or leaves both
// containers as they were, and at every step the live keys and the allocated blocks are
// exactly those the two containers hold.
#include "containers/node_test_support.h"

#include <vek/map>
#include <vek/set>

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace {

using node_test::Fragile;
using node_test::FuseDriver;
using node_test::kKeepsOld;
using node_test::kNoEffect;
using seq_test::TaggedAllocator;

// How a kind of container makes, reads and inserts its elements; a map's element reads as
// key * 1000 + mapped value.
template <class VekC, class HostC, bool kIsMap>
struct Kind {
  enum { kMap = kIsMap };
  typedef VekC Vek;
  typedef HostC Host;
  // The null pointer only carries the container type for deduction and is not dereferenced.
  static typename Vek::value_type VekElement(int key, int mapped) { return Make(key, mapped, (Vek*)0); }
  static typename Host::value_type HostElement(int key, int mapped) {
    return MakeHost(key, mapped, (Host*)0);
  }
  static int Read(const typename Vek::value_type& e) { return ReadVek(e); }
  static int ReadHost(const typename Host::value_type& e) { return ReadH(e); }

 private:
  template <class C>
  static typename C::value_type Make(int key, int mapped, C*) {
    // The vek element is built around a Fragile key, so making it can throw before the container
    // is even called.
    return MakeEither<typename C::value_type>(Fragile(key), mapped);
  }
  template <class C>
  static typename C::value_type MakeHost(int key, int mapped, C*) {
    return MakeEither<typename C::value_type>(key, mapped);
  }
  template <class E, class K>
  static E MakeEither(const K& key, int mapped) {
    // The branch not taken is discarded at instantiation; a set's element has no constructor from
    // a key and a mapped value, so a plain if would not compile.
    if constexpr (kMap)
      return E(key, mapped);
    else
      return E(key);
  }
  template <class E>
  static int ReadVek(const E& e) {
    // Key 12 with mapped value 345 reads as 12345. This can be undone only while mapped values
    // stay below 1000, which Mapped() ensures.
    if constexpr (kMap)
      return e.first.value() * 1000 + e.second;
    else
      return e.value();
  }
  template <class E>
  static int ReadH(const E& e) {
    if constexpr (kMap)
      return e.first * 1000 + e.second;
    else
      return e;
  }
};

typedef std::less<Fragile> FragileLess;
// The vek side has keys that may throw and an allocator that enters each block in the ledger. The
// host has int keys, whose copies and comparisons cannot throw, so it can follow once vek's half
// of a step has succeeded.
typedef Kind<vek::map<Fragile, int, FragileLess, TaggedAllocator<vek::pair<const Fragile, int> > >,
             std::map<int, int>, true>
    MapKind;
typedef Kind<
    vek::multimap<Fragile, int, FragileLess, TaggedAllocator<vek::pair<const Fragile, int> > >,
    std::multimap<int, int>, true>
    MultimapKind;
typedef Kind<vek::set<Fragile, FragileLess, TaggedAllocator<Fragile> >, std::set<int>, false>
    SetKind;
typedef Kind<vek::multiset<Fragile, FragileLess, TaggedAllocator<Fragile> >, std::multiset<int>,
             false>
    MultisetKind;

// The black height of the subtree at x, or -1 when it breaks a rule of red-black trees
// (a red node with a red child, unequal black heights, a wrong parent link).
inline int BlackHeight(const vek::_Rb_tree_node_base* x, const vek::_Rb_tree_node_base* parent) {
  // An empty subtree counts as one black leaf. A black root with two red leaf nodes therefore gets
  // 1 from each side and returns 2.
  if (x == nullptr) return 1;
  if (x->_M_parent != parent) return -1;
  const bool red = x->_M_color == vek::_S_rb_tree_red;
  for (const vek::_Rb_tree_node_base* child : {x->_M_left, x->_M_right})
    if (red && child != nullptr && child->_M_color == vek::_S_rb_tree_red) return -1;
  const int left = BlackHeight(x->_M_left, x), right = BlackHeight(x->_M_right, x);
  // Two broken sides both return -1 and would pass as equal, so the sign is tested first.
  if (left < 0 || left != right) return -1;
  return left + (red ? 0 : 1);
}

// The tree behind c is sound: a black root, the rules of red-black trees, and a header
// whose left and right are the first and last elements.
template <class C>
bool SoundTree(const C& c) {
  // end() refers to the header node, whose parent link is the root. Only links and colours are
  // checked here, not the order of keys.
  const vek::_Rb_tree_node_base* header = c.end()._M_node;
  const vek::_Rb_tree_node_base* root = header->_M_parent;
  // An empty tree has no root, and its header points to itself on both sides.
  if (root == nullptr) return c.empty() && header->_M_left == header && header->_M_right == header;
  // The root's parent link leads back to the header, so the header is passed as the expected
  // parent.
  if (root->_M_color != vek::_S_rb_tree_black || BlackHeight(root, header) < 0) return false;
  return header->_M_left == c.begin()._M_node &&
         header->_M_right ==
             vek::_Rb_tree_node_base::_S_maximum(const_cast<vek::_Rb_tree_node_base*>(root));
}

// Two vek trees and their host twins: the state that each step works on. The second pair supplies
// ranges to insert into the first.
template <class K>
struct Trees {
  typedef typename K::Vek Vek;
  typedef typename K::Host Host;
  typedef typename Vek::allocator_type Alloc;
  Vek vek;
  Vek other;
  Host host;
  Host other_host;
  // Must be set before the first step, since Below draws through it.
  std::mt19937* rng = nullptr;

  // Tag 1 differs from the allocator's default 0, so a block made here but released through a
  // default-made allocator counts as mismatched.
  Trees() : vek(FragileLess(), Alloc(1)), other(FragileLess(), Alloc(1)) {}

  static std::vector<int> ValuesOf(const Vek& c) {
    std::vector<int> out;
    for (typename Vek::const_iterator it = c.begin(); it != c.end(); ++it)
      out.push_back(K::Read(*it));
    return out;
  }
  static std::vector<int> ValuesOf(const Host& c) {
    std::vector<int> out;
    for (typename Host::const_iterator it = c.begin(); it != c.end(); ++it)
      out.push_back(K::ReadHost(*it));
    return out;
  }
  std::vector<int> VekValues() const { return ValuesOf(vek); }
  std::vector<int> OtherValues() const { return ValuesOf(other); }
  std::vector<int> HostValues() const { return ValuesOf(host); }
  std::vector<int> HostOtherValues() const { return ValuesOf(other_host); }
  // Expects one block for each element and none for an empty tree. It also checks the shape of
  // both trees on the way.
  size_t BlocksHeld() const {
    EXPECT_TRUE(SoundTree(vek));
    EXPECT_TRUE(SoundTree(other));
    return vek.size() + other.size();
  }
  // Works in the opposite direction to the steps: the hosts are rebuilt from what the vek trees
  // now hold, so that both pairs agree again.
  void TakeOver() {
    host = HostFrom(VekValues());
    other_host = HostFrom(OtherValues());
  }
  static Host HostFrom(const std::vector<int>& values) {
    Host h;
    // The end hint keeps equal keys in the order they are read, so 5001 followed by 5000 stays
    // that way in a multimap. For a map 12345 splits into key 12 and mapped 345; for a set the
    // value is the key itself.
    for (int v : values) h.insert(h.end(), K::HostElement(K::kMap ? v / 1000 : v, v % 1000));
    return h;
  }

  int Below(size_t n) { return n == 0 ? 0 : int((*rng)() % n); }
  // With only 60 keys, duplicates come up often, and a map or set of drawn keys cannot exceed 60
  // elements.
  int Key() { return Below(60); }
  int Mapped() { return Below(1000); }
  size_t Index() { return Below(host.size() + 1); }
};

template <class K>
void AddTreeSteps(FuseDriver<Trees<K> >& d) {
  typedef Trees<K> S;
  typedef typename K::Vek Vek;
  d.Add("insert", kNoEffect, [](S& s) {
    // Drawn into locals first, so both containers get the same pair. The vek insert comes before
    // the host's in the step, so if it throws the host has not changed.
    const int k = s.Key(), m = s.Mapped();
    s.vek.insert(K::VekElement(k, m));
    s.host.insert(K::HostElement(k, m));
  }, 6);
  d.Add("insert with a hint", kNoEffect, [](S& s) {
    const int k = s.Key(), m = s.Mapped();
    const size_t i = s.Index();
    const typename Vek::iterator it = s.vek.insert(std::next(s.vek.begin(), i), K::VekElement(k, m));
    const typename S::Host::iterator hit =
        s.host.insert(std::next(s.host.begin(), i), K::HostElement(k, m));
    // Iterators of different containers cannot be compared, so their distances from begin() are.
    // In the multi kinds the hint decides the place among equal keys: key 5 hinted at index 1 of
    // 5, 5, 5 should land at 1.
    EXPECT_EQ(std::distance(s.vek.begin(), it), std::distance(s.host.begin(), hit));
  }, 4);
  d.Add("insert with the right hint", kNoEffect, [](S& s) {
    const int k = s.Key(), m = s.Mapped();
    // upper_bound gives the place just after any equal keys, where an insert without a hint would
    // put the element. Its comparisons may throw as well, before anything is inserted.
    s.vek.insert(s.vek.upper_bound(Fragile(k)), K::VekElement(k, m));
    s.host.insert(s.host.upper_bound(k), K::HostElement(k, m));
  }, 2);
  d.Add("insert into the other", kNoEffect, [](S& s) {
    // Bounds the second tree, since the multi kinds add its whole contents to the first on each
    // range insert.
    if (s.other_host.size() > 40) return;
    const int k = s.Key(), m = s.Mapped();
    s.other.insert(K::VekElement(k, m));
    s.other_host.insert(K::HostElement(k, m));
  }, 3);
  // Many elements go in during one call, so a throw can come between two of them; the other steps
  // here are marked kNoEffect.
  d.Add("insert the other's range", kKeepsOld, [](S& s) {
    s.vek.insert(s.other.begin(), s.other.end());
    s.host.insert(s.other_host.begin(), s.other_host.end());
  });
  d.Add("erase a key", kNoEffect, [](S& s) {
    const int k = s.Key();
    // The returned counts must agree too; in the multi kinds one key may remove several elements.
    EXPECT_EQ(s.vek.erase(Fragile(k)), s.host.erase(k));
  }, 2);
  d.Add("erase one", kNoEffect, [](S& s) {
    if (s.host.empty()) return;
    const size_t i = s.Below(s.host.size());
    s.vek.erase(std::next(s.vek.begin(), i));
    s.host.erase(std::next(s.host.begin(), i));
  }, 2);
  d.Add("erase a range", kNoEffect, [](S& s) {
    const size_t i = s.Index(), n = s.Below(s.host.size() - i + 1);
    s.vek.erase(std::next(s.vek.begin(), i), std::next(s.vek.begin(), i + n));
    s.host.erase(std::next(s.host.begin(), i), std::next(s.host.begin(), i + n));
  });
  d.Add("look up", kNoEffect, [](S& s) {
    const int k = s.Key();
    const Vek& c = s.vek;
    const typename S::Host& h = s.host;
    EXPECT_EQ(c.count(Fragile(k)), h.count(k));
    // For a missing key find returns end(), so the distance equals the size on both sides.
    EXPECT_EQ(std::distance(c.begin(), c.find(Fragile(k))),
              std::distance(h.begin(), h.find(k)));
    EXPECT_EQ(std::distance(c.begin(), c.lower_bound(Fragile(k))),
              std::distance(h.begin(), h.lower_bound(k)));
    EXPECT_EQ(std::distance(c.begin(), c.upper_bound(Fragile(k))),
              std::distance(h.begin(), h.upper_bound(k)));
    EXPECT_EQ(std::distance(c.equal_range(Fragile(k)).first, c.equal_range(Fragile(k)).second),
              long(h.count(k)));
  });
  d.Add("walk backwards", kNoEffect, [](S& s) {
    const Vek& c = s.vek;
    std::vector<int> backwards;
    // The walk starts by stepping back from end(), so it depends on the header's link to the last
    // element as well as on the parent links.
    for (typename Vek::const_reverse_iterator it = c.rbegin(); it != c.rend(); ++it)
      backwards.push_back(K::Read(*it));
    const std::vector<int> forwards = s.HostValues();
    EXPECT_EQ(backwards, std::vector<int>(forwards.rbegin(), forwards.rend()));
  });
  d.Add("copy", kNoEffect, [](S& s) {
    // A throw partway through must release the nodes already copied, while the source stays as it
    // was. The tag check shows that the copy took over the source's allocator.
    const Vek copy(s.vek);
    EXPECT_EQ(S::ValuesOf(copy), s.HostValues());
    EXPECT_EQ(copy.get_allocator().tag, 1);
  });
  d.Add("construct from a range", kNoEffect, [](S& s) {
    const Vek made(s.vek.begin(), s.vek.end(), FragileLess(), typename S::Alloc(1));
    EXPECT_EQ(S::ValuesOf(made), s.HostValues());
  });
  d.Add("clear", kNoEffect, [](S& s) {
    if (s.Below(4) != 0) return;
    s.vek.clear();
    s.host.clear();
  });
}

void AddOwnSteps(FuseDriver<Trees<MapKind> >& d) {
  typedef Trees<MapKind> S;
  d.Add("subscript", kNoEffect, [](S& s) {
    const int k = s.Key(), m = s.Mapped();
    // The key may be inserted with a default value first, then m is assigned. Assigning an int
    // cannot throw, so a failure can only come before the mapped value changes.
    s.vek[Fragile(k)] = m;
    s.host[k] = m;
  }, 3);
}
// The kinds other than map have no subscript. For MapKind the overload above wins, because a
// non-template function is preferred to an equally good template.
template <class K>
void AddOwnSteps(FuseDriver<Trees<K> >&) {}

template <class K>
class TreesWithFailures : public seq_test::BalancedFixture {};
typedef testing::Types<MapKind, MultimapKind, SetKind, MultisetKind> Kinds;
TYPED_TEST_SUITE(TreesWithFailures, Kinds);

TYPED_TEST(TreesWithFailures, MatchTheHostAndLoseNothing) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    FuseDriver<Trees<TypeParam> > driver(seed);
    AddTreeSteps(driver);
    AddOwnSteps(driver);
    node_test::AddPairSteps(driver);
    // Declared after the driver, so it is destroyed first; its rng points into the driver.
    Trees<TypeParam> trees;
    trees.rng = &driver.rng();
    driver.Run(trees, 3000);
    // Stops at the first failing seed, which the trace above names.
    if (this->HasFailure()) return;
  }
}

}  // namespace
