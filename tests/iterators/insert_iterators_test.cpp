// The insert iterators, beside the host's: the same values copied through either library's
// inserter give the same containers, whichever library's container or copy is used.
#include <gtest/gtest.h>

#include <vek/iterator>
#include <vek/list>
#include <vek/set>
#include <vek/string>
#include <vek/vector>

#include <algorithm>
#include <deque>
#include <iterator>
#include <list>
#include <random>
#include <set>
#include <type_traits>
#include <vector>

namespace {

// Size 0 must leave each destination at its starting content, and 5000 makes vectors outgrow their
// storage while an inserter is still in use.
const size_t kSizes[] = {0, 1, 2, 7, 100, 5000};

// Random values with many duplicates, so that set insertion also meets values already there.
std::vector<int> random_values(size_t n, unsigned seed) {
  // A fixed seed gives the same sequence on each run, so a failure at one size can be repeated
  // with the same values.
  std::mt19937 rng(seed);
  std::vector<int> v(n);
  // The divisor is at least 1, and there are about half as many possible values as draws. For n =
  // 7 the values are 0 to 3; for n = 100 they are 0 to 50, so at least 49 of the 100 draws are
  // repeats.
  for (int& x : v) x = static_cast<int>(rng() % (n / 2 + 1));
  return v;
}

// Built by push_back alone, the one way of filling that every sequence here shares.
template <class C>
C sequence_of(const std::vector<int>& values) {
  C c;
  for (int x : values) c.push_back(x);
  return c;
}

// Copying into a host vector lets containers of either library be compared with plain vector
// equality.
template <class C>
std::vector<typename C::value_type> contents(const C& c) {
  return std::vector<typename C::value_type>(c.begin(), c.end());
}

// Every insert iterator is an output iterator the host's algorithms can dispatch on.
template <class It>
constexpr bool is_output_iterator =
    std::is_same<typename std::iterator_traits<It>::iterator_category,
                 std::output_iterator_tag>::value&&
        std::is_same<typename vek::iterator_traits<It>::value_type, void>::value;
// The category must be the host's own tag type, since the host's traits are compared with
// std::is_same; the void value type is read through the library's traits.
static_assert(is_output_iterator<vek::back_insert_iterator<vek::list<int> > >, "");
static_assert(is_output_iterator<vek::front_insert_iterator<vek::list<int> > >, "");
static_assert(is_output_iterator<vek::insert_iterator<vek::set<int> > >, "");
// The library's inserter has to accept a host container too, as the tests below rely on when they
// fill std::vector, std::list and std::set.
static_assert(std::is_same<vek::back_insert_iterator<std::vector<int> >::container_type,
                           std::vector<int> >::value,
              "container_type names the container");
// decltype and declval leave the call unevaluated, so only its type is checked and no list is
// built.
static_assert(std::is_same<decltype(vek::inserter(std::declval<vek::list<int>&>(),
                                                  std::declval<vek::list<int>::iterator>())),
                           vek::insert_iterator<vek::list<int> > >::value,
              "inserter makes an insert_iterator of the container");

// The three -1 values in front show that values are appended and nothing is overwritten. The
// source is never negative, so n = 2 must give -1, -1, -1, x0, x1 with no ambiguity.
TEST(InsertIterators, BackInserterAppendsInOrder) {
  for (size_t n : kSizes) {
    SCOPED_TRACE(n);
    std::vector<int> src = random_values(n, 1 + static_cast<unsigned>(n));
    std::vector<int> host_prefix(3, -1);
    std::vector<int> host = host_prefix;
    std::copy(src.begin(), src.end(), std::back_inserter(host));

    vek::list<int> vl = sequence_of<vek::list<int> >(host_prefix);
    // Here the host's algorithm drives the library's inserter into the library's list.
    std::copy(src.begin(), src.end(), vek::back_inserter(vl));
    EXPECT_EQ(contents(vl), host);

    vek::vector<int> vv = sequence_of<vek::vector<int> >(host_prefix);
    vek::back_insert_iterator<vek::vector<int> > out(vv);
    for (int x : src) *out++ = x;  // the postfix step and the dereference hand back the inserter
    EXPECT_EQ(contents(vv), host);

    // The opposite mix: a host container filled through the library's inserter.
    std::vector<int> sv = host_prefix;
    std::copy(src.begin(), src.end(), vek::back_inserter(sv));
    EXPECT_EQ(sv, host);
  }
}

// Each value lands before the ones inserted earlier, so a source of 4, 1 gives 1, 4, -7, -7. The
// host side uses a deque because std::vector has no push_front.
TEST(InsertIterators, FrontInserterPrependsInReverse) {
  for (size_t n : kSizes) {
    SCOPED_TRACE(n);
    std::vector<int> src = random_values(n, 2 + static_cast<unsigned>(n));
    std::deque<int> host(2, -7);
    std::copy(src.begin(), src.end(), std::front_inserter(host));
    std::vector<int> expected(host.begin(), host.end());

    vek::list<int> vl = sequence_of<vek::list<int> >({-7, -7});
    std::copy(src.begin(), src.end(), vek::front_inserter(vl));
    EXPECT_EQ(contents(vl), expected);

    std::list<int> sl(2, -7);
    vek::front_insert_iterator<std::list<int> > out(sl);
    // The prefix step is used here and the postfix one in the back inserter test; neither may move
    // anything or drop a value.
    for (int x : src) *++out = x;
    EXPECT_EQ(contents(sl), expected);
  }
}

// Values go in before the position given, in the order they come; the position stays in
// front of the element it designated at the start.
TEST(InsertIterators, InserterKeepsOrderBeforeItsPosition) {
  for (size_t n : kSizes) {
    // The positions are the front, the middle and the last of six elements. None is the end, so
    // the position can still be dereferenced after the copy.
    for (size_t at : {size_t(0), size_t(2), size_t(5)}) {
      SCOPED_TRACE(testing::Message() << n << " values inserted at " << at);
      std::vector<int> src = random_values(n, 3 + static_cast<unsigned>(n + at));
      const std::vector<int> start = {10, 11, 12, 13, 14, 15};
      std::list<int> host(start.begin(), start.end());
      std::copy(src.begin(), src.end(), std::inserter(host, std::next(host.begin(), at)));
      std::vector<int> expected(host.begin(), host.end());

      vek::list<int> vl = sequence_of<vek::list<int> >(start);
      vek::list<int>::iterator pos = vl.begin();
      vek::advance(pos, at);
      std::copy(src.begin(), src.end(), vek::inserter(vl, pos));
      EXPECT_EQ(contents(vl), expected);
      // The starting elements are 10 + index, so at = 2 must still read 12. Only the list is
      // checked this way: inserting into a vector may move its elements and invalidate the
      // caller's iterator.
      EXPECT_EQ(*pos, 10 + static_cast<int>(at)) << "the position still designates its element";

      vek::vector<int> vv = sequence_of<vek::vector<int> >(start);
      // The inserter has to take its position afresh from each insertion, because a growing vector
      // leaves an iterator into the old storage dangling.
      std::copy(src.begin(), src.end(), vek::inserter(vv, vv.begin() + at));
      EXPECT_EQ(contents(vv), expected);

      vek::string vs("abcdef");
      std::string hs("abcdef");
      std::string letters;
      // x % 20 is 0 to 19, which maps to 'g' to 'z', so inserted letters never coincide with the
      // "abcdef" they go into.
      for (int x : src) letters.push_back(static_cast<char>('g' + x % 20));
      std::copy(letters.begin(), letters.end(), std::inserter(hs, hs.begin() + at));
      std::copy(letters.begin(), letters.end(), vek::inserter(vs, vs.begin() + at));
      EXPECT_EQ(std::string(vs.begin(), vs.end()), hs);
    }
  }
}

TEST(InsertIterators, InserterIntoSetsMatchesTheHost) {
  for (size_t n : kSizes) {
    SCOPED_TRACE(n);
    std::vector<int> src = random_values(n, 4 + static_cast<unsigned>(n));
    // The sets start with 0 and 3, which the source may contain as well; such values must be
    // ignored, not stored twice.
    std::set<int> host = {0, 3};
    std::copy(src.begin(), src.end(), std::inserter(host, host.begin()));
    std::vector<int> expected(host.begin(), host.end());

    vek::set<int> vs;
    vs.insert(0);
    vs.insert(3);
    // The position is only a hint for a set, so starting from end() here and from begin() on the
    // host side must give the same contents.
    std::copy(src.begin(), src.end(), vek::inserter(vs, vs.end()));
    EXPECT_EQ(contents(vs), expected);

    // A multiset keeps repeats, so the expected contents are the whole source in sorted order, all
    // n values of it.
    vek::multiset<int> vm;
    std::copy(src.begin(), src.end(), vek::inserter(vm, vm.begin()));
    std::vector<int> sorted = src;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(contents(vm), sorted);

    std::set<int> hs = {0, 3};
    std::copy(src.begin(), src.end(), vek::inserter(hs, hs.begin()));
    EXPECT_EQ(hs, host);
  }
}

}  // namespace
