// list and slist beside the host's list, through random steps in which a copy or a
// comparison of an element may throw: strong operations leave both lists as they were,
// sort and merge keep every element, remove and unique only remove; at every step the live
// elements and the allocated blocks are exactly those the two lists hold.
#include "containers/node_test_support.h"

#include <vek/list>
#include <vek/slist>

#include <gtest/gtest.h>

#include <iterator>
#include <list>
#include <vector>

namespace {

using node_test::Fragile;
using node_test::FuseDriver;
using node_test::kNoEffect;
using node_test::kSameElements;
using node_test::kSubsequence;
using seq_test::TaggedAllocator;
using seq_test::Values;

typedef TaggedAllocator<Fragile> Alloc;
typedef vek::list<Fragile, Alloc> VekList;
typedef vek::slist<Fragile, Alloc> VekSlist;
typedef std::list<int> Host;

// Holds the two vek lists under test and a host model of each, and offers FuseDriver the views it
// compares after every step. One std::list<int> model serves both kinds of list, because positions
// are passed around as indices and turned into iterators on each side.
template <class C>
struct Lists {
  C vek;
  C other;
  Host host;
  Host other_host;
  // Must point at a generator before the first step runs, since Below draws from it. The test uses
  // the driver's own, so one seed fixes the steps, the armed failures and the values alike.
  std::mt19937* rng = nullptr;

  // Both lists carry tag 1, so splices and merges between them stay within equal allocators.
  Lists() : vek(Alloc(1)), other(Alloc(1)) {}

  std::vector<int> VekValues() const { return Values(vek); }
  std::vector<int> OtherValues() const { return Values(other); }
  std::vector<int> HostValues() const { return std::vector<int>(host.begin(), host.end()); }
  std::vector<int> HostOtherValues() const {
    return std::vector<int>(other_host.begin(), other_host.end());
  }
  // Counts one block for each element, so the driver's ledger check also fails if a list keeps a
  // block for anything else.
  size_t BlocksHeld() const { return vek.size() + other.size(); }
  // After a throw the vek contents become the model. A sort cut short may leave a new order, and
  // without this the next step would be compared with a stale list.
  void TakeOver() {
    const std::vector<int> v = VekValues(), o = OtherValues();
    host.assign(v.begin(), v.end());
    other_host.assign(o.begin(), o.end());
  }

  int Below(size_t n) { return n == 0 ? 0 : int((*rng)() % n); }
  // Only 25 values, so duplicates are common and remove, unique and merge have equal elements to
  // deal with.
  int Value() { return Below(25); }
  // Gives 0 to 8, but always 0 once the model has more than 60 elements, which keeps the lists
  // from growing without bound.
  size_t Count() { return host.size() > 60 ? 0 : size_t(Below(9)); }
  // A position in [0, size()] of the first list, as a vek and a host iterator.
  typename C::iterator VekAt(size_t i) { return std::next(vek.begin(), i); }
  Host::iterator HostAt(size_t i) { return std::next(host.begin(), i); }
};

// Steps both lists offer.
template <class C>
void AddCommonSteps(FuseDriver<Lists<C> >& d) {
  typedef Lists<C> S;
  d.Add("push_front", kNoEffect, [](S& s) {
    const int v = s.Value();
    s.vek.push_front(Fragile(v));
    s.host.push_front(v);
  }, 6);
  // The index runs up to size() itself, so inserting at the end is covered.
  d.Add("insert one", kNoEffect, [](S& s) {
    const size_t i = s.Below(s.host.size() + 1);
    const int v = s.Value();
    s.vek.insert(s.VekAt(i), Fragile(v));
    s.host.insert(s.HostAt(i), v);
  }, 6);
  // If a later copy throws, the copies already inserted have to be taken out again for the step to
  // have no effect.
  d.Add("insert copies", kNoEffect, [](S& s) {
    const size_t i = s.Below(s.host.size() + 1), n = s.Count();
    const int v = s.Value();
    s.vek.insert(s.VekAt(i), n, Fragile(v));
    s.host.insert(s.HostAt(i), n, v);
  }, 6);
  // Fragile's constructor from int is explicit, so the container has to convert v itself. The host
  // gets size_t and int, two different types, which cannot be taken for an iterator pair.
  d.Add("insert copies given as two ints", kNoEffect, [](S& s) {
    const size_t i = s.Below(s.host.size() + 1);
    const int n = int(s.Count()), v = s.Value();
    s.vek.insert(s.VekAt(i), n, v);
    s.host.insert(s.HostAt(i), size_t(n), v);
  });
  d.Add("insert the other's range", kNoEffect, [](S& s) {
    const size_t i = s.Below(s.host.size() + 1);
    s.vek.insert(s.VekAt(i), s.other.begin(), s.other.end());
    s.host.insert(s.HostAt(i), s.other_host.begin(), s.other_host.end());
  });
  d.Add("insert its own range", kNoEffect, [](S& s) {
    // This step doubles the list, so it runs only up to 60 elements, which become 120 at most.
    if (s.host.size() > 60) return;
    const size_t i = s.Below(s.host.size() + 1);
    s.vek.insert(s.VekAt(i), s.vek.begin(), s.vek.end());
    // std::list does not allow a range of its own as the source, so the model inserts from a copy.
    // That also fixes the expected result: the old elements once more, with none of the newly
    // inserted ones.
    const Host copy = s.host;
    s.host.insert(s.HostAt(i), copy.begin(), copy.end());
  });
  d.Add("insert into the other", kNoEffect, [](S& s) {
    if (s.other_host.size() > 40) return;
    const int v = s.Value();
    s.other.push_front(Fragile(v));
    s.other_host.push_front(v);
  }, 6);
  d.Add("erase one", kNoEffect, [](S& s) {
    if (s.host.empty()) return;
    const size_t i = s.Below(s.host.size());
    s.vek.erase(s.VekAt(i));
    s.host.erase(s.HostAt(i));
  });
  // Elements matched before a throwing comparison may already be gone, so only a subsequence is
  // promised.
  d.Add("remove a value", kSubsequence, [](S& s) {
    const int v = s.Value();
    s.vek.remove(Fragile(v));
    s.host.remove(v);
  });
  d.Add("remove its own element", kSubsequence, [](S& s) {
    if (s.host.empty()) return;
    const size_t i = s.Below(s.host.size());
    // The value is read out first, so the host's remove does not get a reference into the list it
    // is changing.
    const int v = *s.HostAt(i);
    s.vek.remove(*s.VekAt(i));
    s.host.remove(v);
  });
  d.Add("remove_if", kNoEffect, [](S& s) {
    if (s.host.size() < 40) return;
    const int k = s.Below(23);
    // The predicate reads value() and never calls Fragile's operators, so it does not tick the
    // comparison fuse. With k = 1 it removes both 1 and 24.
    s.vek.remove_if([k](const Fragile& f) { return f.value() % 23 == k; });
    s.host.remove_if([k](int v) { return v % 23 == k; });
  });
  d.Add("unique", kSubsequence, [](S& s) {
    s.vek.unique();
    s.host.unique();
  });
  d.Add("unique by a predicate", kSubsequence, [](S& s) {
    // Neighbours in the same group of four count as equal: 8 and 11 collapse into 8, while 12
    // stays.
    s.vek.unique([](const Fragile& a, const Fragile& b) { return a.value() / 4 == b.value() / 4; });
    s.host.unique([](int a, int b) { return a / 4 == b / 4; });
  });
  d.Add("sort", kSameElements, [](S& s) {
    s.vek.sort();
    s.host.sort();
  });
  d.Add("sort descending", kSameElements, [](S& s) {
    s.vek.sort([](const Fragile& a, const Fragile& b) { return b < a; });
    s.host.sort([](int a, int b) { return b < a; });
  });
  // Merge needs both lists sorted by the same order. A throw may come in either sort or in the
  // merge, when elements may already have changed lists, so the guarantee covers the two lists
  // taken together.
  d.Add("sort both and merge", kSameElements, [](S& s) {
    s.vek.sort();
    s.other.sort();
    s.vek.merge(s.other);
    s.host.sort();
    s.other_host.sort();
    s.host.merge(s.other_host);
  });
  // The model is left alone because nothing may change, even though the list is usually not sorted
  // here.
  d.Add("merge with itself", kNoEffect, [](S& s) {
    s.vek.merge(s.vek);
    s.vek.merge(s.vek, [](const Fragile& a, const Fragile& b) { return a < b; });
  });
  d.Add("reverse", kNoEffect, [](S& s) {
    s.vek.reverse();
    s.host.reverse();
  });
  d.Add("resize", kNoEffect, [](S& s) {
    // Covers shrinking and growing: a list of 10 gets a new size from 0 to 15.
    const size_t n = s.Below(s.host.size() + 6);
    const int v = s.Value();
    s.vek.resize(n, Fragile(v));
    s.host.resize(n, v);
  });
  d.Add("assign copies", kNoEffect, [](S& s) {
    // The new length is never below the old one: a list of 10 becomes 10 to 18 long.
    const size_t n = s.host.size() + s.Count();
    const int v = s.Value();
    s.vek.assign(n, Fragile(v));
    s.host.assign(n, v);
  });
  d.Add("assign copies given as two ints", kNoEffect, [](S& s) {
    const int n = int(s.Count()), v = s.Value();
    s.vek.assign(n, v);
    s.host.assign(size_t(n), v);
  });
  d.Add("assign copies of its own element", kNoEffect, [](S& s) {
    if (s.host.empty()) return;
    // At least one copy is asked for, and its source is an element of the list being overwritten,
    // so the value must outlast the old contents.
    const size_t i = s.Below(s.host.size()), n = s.Count() + 1;
    const int v = *s.HostAt(i);
    s.vek.assign(n, *s.VekAt(i));
    s.host.assign(n, v);
  });
  d.Add("assign the other's range", kNoEffect, [](S& s) {
    s.vek.assign(s.other.begin(), s.other.end());
    s.host.assign(s.other_host.begin(), s.other_host.end());
  });
  d.Add("copy", kNoEffect, [](S& s) {
    // The copy is gone before the driver counts, so any element or block it fails to give back
    // shows up as a leak.
    const C copy(s.vek);
    EXPECT_EQ(Values(copy), s.HostValues());
    EXPECT_EQ(copy.get_allocator().tag, 1);
  });
  d.Add("construct from a range", kNoEffect, [](S& s) {
    const C made(s.vek.begin(), s.vek.end(), Alloc(1));
    EXPECT_EQ(Values(made), s.HostValues());
  });
  d.Add("construct copies from two ints", kNoEffect, [](S& s) {
    const int n = int(s.Count()), v = s.Value();
    const C made(n, v, Alloc(1));
    EXPECT_EQ(Values(made), std::vector<int>(size_t(n), v));
  });
  d.Add("splice one of the other", kNoEffect, [](S& s) {
    if (s.other_host.empty()) return;
    const size_t i = s.Below(s.host.size() + 1), k = s.Below(s.other_host.size());
    s.vek.splice(s.VekAt(i), s.other, std::next(s.other.begin(), k));
    s.host.splice(s.HostAt(i), s.other_host, std::next(s.other_host.begin(), k));
  });
  d.Add("splice a range of the other", kNoEffect, [](S& s) {
    // Keeps k + n within the other list: with 5 elements and k = 3, n is 0 to 2. Empty ranges are
    // included, also when the other list is empty.
    const size_t i = s.Below(s.host.size() + 1), k = s.Below(s.other_host.size() + 1),
                 n = s.Below(s.other_host.size() - k + 1);
    s.vek.splice(s.VekAt(i), s.other, std::next(s.other.begin(), k),
                 std::next(s.other.begin(), k + n));
    s.host.splice(s.HostAt(i), s.other_host, std::next(s.other_host.begin(), k),
                  std::next(s.other_host.begin(), k + n));
  });
  d.Add("clear the other", kNoEffect, [](S& s) {
    // Clears on about one pick in three, so the other list has time to fill.
    if (s.Below(3) != 0) return;
    s.other.clear();
    s.other_host.clear();
  });
}

void AddListSteps(FuseDriver<Lists<VekList> >& d) {
  typedef Lists<VekList> S;
  d.Add("push_back", kNoEffect, [](S& s) {
    const int v = s.Value();
    s.vek.push_back(Fragile(v));
    s.host.push_back(v);
  }, 6);
  d.Add("pop_back and pop_front", kNoEffect, [](S& s) {
    // Two elements are needed, because one is popped from each end.
    if (s.host.size() < 2) return;
    EXPECT_EQ(s.vek.back().value(), s.host.back());
    s.vek.pop_back();
    s.vek.pop_front();
    s.host.pop_back();
    s.host.pop_front();
  });
  // The driver reads the lists forwards only, so this step is what checks the links used for
  // walking back.
  d.Add("walk backwards", kNoEffect, [](S& s) {
    const VekList& c = s.vek;
    std::vector<int> backwards;
    for (VekList::const_reverse_iterator it = c.rbegin(); it != c.rend(); ++it)
      backwards.push_back(it->value());
    EXPECT_EQ(backwards, std::vector<int>(s.host.rbegin(), s.host.rend()));
  });
  d.Add("erase a range", kNoEffect, [](S& s) {
    const size_t i = s.Below(s.host.size() + 1), n = s.Below(s.host.size() - i + 1);
    s.vek.erase(s.VekAt(i), s.VekAt(i + n));
    s.host.erase(s.HostAt(i), s.HostAt(i + n));
  });
  d.Add("splice the other", kNoEffect, [](S& s) {
    const size_t i = s.Below(s.host.size() + 1);
    s.vek.splice(s.VekAt(i), s.other);
    s.host.splice(s.HostAt(i), s.other_host);
  });
  d.Add("splice one of its own", kNoEffect, [](S& s) {
    if (s.host.empty()) return;
    // The target may be the element itself or the place just after it, where the splice must leave
    // the order unchanged.
    const size_t i = s.Below(s.host.size() + 1), k = s.Below(s.host.size());
    s.vek.splice(s.VekAt(i), s.vek, s.VekAt(k));
    s.host.splice(s.HostAt(i), s.host, s.HostAt(k));
  });
}

void AddSlistSteps(FuseDriver<Lists<VekSlist> >& d) {
  typedef Lists<VekSlist> S;
  d.Add("insert_after", kNoEffect, [](S& s) {
    const size_t i = s.Below(s.host.size() + 1);
    const int v = s.Value();
    // Stepping i places from before_begin reaches the element ahead of position i, so inserting
    // after it matches the host's insert at i; i = 0 inserts at the front.
    s.vek.insert_after(std::next(s.vek.before_begin(), i), Fragile(v));
    s.host.insert(s.HostAt(i), v);
  }, 6);
  d.Add("insert_after copies given as two ints", kNoEffect, [](S& s) {
    const size_t i = s.Below(s.host.size() + 1);
    const int n = int(s.Count()), v = s.Value();
    s.vek.insert_after(std::next(s.vek.before_begin(), i), n, v);
    s.host.insert(s.HostAt(i), size_t(n), v);
  });
  d.Add("erase_after a range", kNoEffect, [](S& s) {
    const size_t i = s.Below(s.host.size() + 1), n = s.Below(s.host.size() - i + 1);
    // Both ends are exclusive: i = 2 and n = 3 start from element 1 and stop at element 5, erasing
    // elements 2, 3 and 4.
    s.vek.erase_after(std::next(s.vek.before_begin(), i), s.VekAt(i + n));
    s.host.erase(s.HostAt(i), s.HostAt(i + n));
  });
  d.Add("splice_after the other", kNoEffect, [](S& s) {
    const size_t i = s.Below(s.host.size() + 1);
    s.vek.splice_after(std::next(s.vek.before_begin(), i), s.other);
    s.host.splice(s.HostAt(i), s.other_host);
  });
}

template <class C>
class ListsWithFailures : public seq_test::BalancedFixture {};
typedef testing::Types<VekList, VekSlist> Kinds;
TYPED_TEST_SUITE(ListsWithFailures, Kinds);

// Overloads pick the steps by driver type, so the typed test never instantiates a call that its
// kind of list lacks.
void AddOwnSteps(FuseDriver<Lists<VekList> >& d) { AddListSteps(d); }
void AddOwnSteps(FuseDriver<Lists<VekSlist> >& d) { AddSlistSteps(d); }

TYPED_TEST(ListsWithFailures, MatchTheHostListAndLoseNothing) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    FuseDriver<Lists<TypeParam> > driver(seed);
    AddCommonSteps(driver);
    AddOwnSteps(driver);
    node_test::AddPairSteps(driver);
    Lists<TypeParam> lists;
    // Has to come before Run. The driver is declared first and so outlives the lists that point
    // into it.
    lists.rng = &driver.rng();
    driver.Run(lists, 1500);
    if (this->HasFailure()) return;
  }
}

}  // namespace
