// Every public header of the library in one program beside the host's algorithms and
// containers, each library's iterators, containers and function objects used with the
// other's.
#include <gtest/gtest.h>

#include <vek/algorithm>
#include <vek/bitset>
#include <vek/complex>
#include <vek/debug>
#include <vek/deque>
#include <vek/exception>
#include <vek/fstream>
#include <vek/functional>
#include <vek/hash_map>
#include <vek/hash_set>
#include <vek/iomanip>
#include <vek/ios>
#include <vek/iosfwd>
#include <vek/iostream>
#include <vek/istream>
#include <vek/iterator>
#include <vek/limits>
#include <vek/list>
#include <vek/locale>
#include <vek/map>
#include <vek/memory>
#include <vek/new>
#include <vek/numeric>
#include <vek/ostream>
#include <vek/queue>
#include <vek/set>
#include <vek/slist>
#include <vek/sstream>
#include <vek/stack>
#include <vek/stdexcept>
#include <vek/streambuf>
#include <vek/string>
#include <vek/strstream>
#include <vek/typeinfo>
#include <vek/utility>
#include <vek/valarray>
#include <vek/vector>

#include <algorithm>
#include <deque>
#include <iterator>
#include <limits>
#include <list>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Returns 200 values that the tests below rely on. Since 101 is prime, the first 101 steps give
// each of 0 to 100 once, and the other 99 repeat from the start (11, 48, 85, 21, ...). So there
// are 101 distinct values, of which only 38 and 75 occur once and the rest twice. The order is
// fixed and unsorted, and a change to the constants or the length can break lookups of 11, 50 and
// the like.
std::vector<int> sample() {
  std::vector<int> v;
  for (int i = 0; i < 200; ++i) v.push_back((i * 37 + 11) % 101);
  return v;
}

// Fills five library containers and a host map from the same values, then lets host algorithms
// walk the library's iterators. The host map serves as the reference for distinct keys and counts,
// the source vector for insertion order.
TEST(AllHeaders, HostAlgorithmsOnLibraryContainers) {
  std::vector<int> src = sample();
  vek::map<int, int> m;
  vek::set<int> s;
  vek::list<int> l;
  vek::slist<int> sl;
  vek::hash_map<int, int> hm;
  for (int x : src) {
    m[x] += 1;
    s.insert(x);
    l.push_back(x);
    sl.push_front(x);
    // Inserting a key a second time must leave the first entry alone, so the 200 inserts are
    // expected to end in 101 entries, as many as the host map has.
    hm.insert(vek::make_pair(x, x));
  }
  std::map<int, int> host_m;
  for (int x : src) host_m[x] += 1;

  EXPECT_EQ(std::distance(m.begin(), m.end()), static_cast<std::ptrdiff_t>(host_m.size()));
  EXPECT_EQ(std::distance(s.begin(), s.end()), static_cast<std::ptrdiff_t>(host_m.size()));
  EXPECT_EQ(std::distance(hm.begin(), hm.end()), static_cast<std::ptrdiff_t>(host_m.size()));
  EXPECT_EQ(std::distance(l.begin(), l.end()), static_cast<std::ptrdiff_t>(src.size()));
  EXPECT_TRUE(std::equal(l.begin(), l.end(), src.begin()));
  // Each push_front put its value ahead of the earlier ones, so the singly linked list holds the
  // source backwards and is compared from rbegin.
  EXPECT_TRUE(std::equal(sl.begin(), sl.end(), src.rbegin()));
  // The set yields its keys in ascending order, which a binary search requires; 50 is among the
  // sample's values, so both sides find 50 itself.
  EXPECT_EQ(*std::lower_bound(s.begin(), s.end(), 50), host_m.lower_bound(50)->first);
  EXPECT_EQ(std::count(l.begin(), l.end(), 11), host_m[11]);
  EXPECT_NE(std::find(sl.begin(), sl.end(), 11), sl.end());
  vek::map<int, int>::iterator mi = m.begin();
  // The host's advance chooses how to step from the iterator's traits. With keys 0 to 100 all
  // present, three steps from the start reach key 3 in both maps.
  std::advance(mi, 3);
  EXPECT_EQ(mi->first, std::next(host_m.begin(), 3)->first);
  EXPECT_EQ(std::prev(m.end())->first, host_m.rbegin()->first);

  // The host's reverse iterator over the library's list, the library's over the host's vector.
  std::vector<int> backwards(std::reverse_iterator<vek::list<int>::iterator>(l.end()),
                             std::reverse_iterator<vek::list<int>::iterator>(l.begin()));
  EXPECT_TRUE(std::equal(backwards.begin(), backwards.end(), src.rbegin()));
  std::vector<int>::iterator b = src.begin(), e = src.end();
  // A reverse iterator built from the end comes first: it refers to the element before its base,
  // so the pair (e, b) runs from the last element to the first.
  EXPECT_TRUE(std::equal(vek::reverse_iterator<std::vector<int>::iterator>(e),
                         vek::reverse_iterator<std::vector<int>::iterator>(b), src.rbegin()));
}

TEST(AllHeaders, HostSortOnLibraryVectorsAndPointers) {
  std::vector<int> src = sample();
  vek::vector<int> v;
  std::copy(src.begin(), src.end(), vek::back_inserter(v));
  std::vector<int> host = src;
  std::sort(v.begin(), v.end(), vek::greater<int>());
  std::sort(host.begin(), host.end(), std::greater<int>());
  EXPECT_TRUE(std::equal(v.begin(), v.end(), host.begin()));
  // Sorting ascending through reverse iterators leaves the smallest value at the back, so the
  // vector read forwards is descending.
  std::sort(v.rbegin(), v.rend());
  EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));

  int raw[] = {5, 3, 9, 1, 7};
  std::sort(raw, raw + 5, vek::less<int>());
  EXPECT_TRUE(std::is_sorted(raw, raw + 5));
  EXPECT_EQ(vek::distance(raw, raw + 5), 5);
}

TEST(AllHeaders, LibraryStringsInHostContainers) {
  std::vector<vek::string> words;
  const char* text[] = {"pear", "apple", "fig", "apple", "kiwi"};
  for (const char* w : text) words.push_back(vek::string(w));
  std::sort(words.begin(), words.end());
  // unique only drops neighbours that are equal, hence the sort before it. It also leaves the size
  // alone and returns the new end, so the erase is what takes five words to four: apple, fig,
  // kiwi, pear.
  words.erase(std::unique(words.begin(), words.end()), words.end());
  ASSERT_EQ(words.size(), 4u);
  EXPECT_EQ(words.front(), vek::string("apple"));

  std::map<vek::string, int, vek::less<vek::string> > counts;
  for (const char* w : text) ++counts[vek::string(w)];
  EXPECT_EQ(counts[vek::string("apple")], 2);

  // The host's sort exchanges elements with an unqualified swap, which also finds the
  // library's swaps by argument-dependent lookup: none of them may compete with the host's.
  std::vector<vek::pair<int, vek::string> > pairs;
  std::vector<std::pair<int, std::string> > host_pairs;
  for (int i = 0; i < 50; ++i) {
    // The remainder binds before the addition, so the letter is 'a' plus (i * 11 % 26): i = 3
    // gives 33 % 26 = 7, an 'h'. Letters repeat every 26 steps and the numbers every 5, so no two
    // of the 50 pairs are equal and an unstable sort has just one possible result.
    std::string letter(1, static_cast<char>('a' + i * 11 % 26));
    pairs.push_back(vek::make_pair(i * 7 % 5, vek::string(letter.c_str())));
    host_pairs.push_back(std::make_pair(i * 7 % 5, letter));
  }
  std::sort(pairs.begin(), pairs.end());
  std::sort(host_pairs.begin(), host_pairs.end());
  // These four calls cancel out: the two exchanges of first and last undo each other, and so do
  // the two reversals. The pairs must therefore be back in sorted order for the comparison with
  // the host's.
  std::reverse(pairs.begin(), pairs.end());
  std::iter_swap(pairs.begin(), pairs.end() - 1);
  std::swap(pairs.front(), pairs.back());
  std::reverse(pairs.begin(), pairs.end());
  // Stops the test on a size mismatch, since the loop indexes both vectors by the size of one.
  ASSERT_EQ(pairs.size(), host_pairs.size());
  for (size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(pairs[i].first, host_pairs[i].first);
    EXPECT_EQ(std::string(pairs[i].second.c_str()), host_pairs[i].second);
  }

  vek::map<std::string, std::string> m;
  m["b"] = "two";
  m["a"] = "one";
  EXPECT_EQ(m.begin()->second, "one");
}

// Uses host strings as elements of library vectors, first flat and then nested, and ends with
// checks of the numeric limits and of a bitset's text form.
TEST(AllHeaders, HostStringsInLibraryVectors) {
  vek::vector<std::string> v;
  const char* text[] = {"pear", "apple", "fig", "apple", "kiwi"};
  std::copy(text, text + 5, vek::back_inserter(v));
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  std::vector<std::string> host(text, text + 5);
  std::sort(host.begin(), host.end());
  host.erase(std::unique(host.begin(), host.end()), host.end());
  ASSERT_EQ(v.size(), host.size());
  EXPECT_TRUE(std::equal(v.begin(), v.end(), host.begin()));
  // Inserts four words in order after the first, giving apple, apple, fig, kiwi, pear, fig, kiwi,
  // pear. The inserter has to follow its position through each insertion, because the vector may
  // move its elements as it grows.
  std::copy(host.begin(), host.end(), vek::inserter(v, v.begin() + 1));
  EXPECT_EQ(v.size(), 2 * host.size());
  EXPECT_EQ(v[1], host[0]);

  vek::vector<vek::vector<std::string> > nested(3, v);
  EXPECT_EQ(nested[2].back(), host.back());
  std::vector<vek::vector<int> > host_of_vek(2);
  host_of_vek[1].push_back(vek::numeric_limits<int>::max());
  EXPECT_EQ(host_of_vek[1][0], std::numeric_limits<int>::max());
  EXPECT_EQ(vek::numeric_limits<long>::digits, std::numeric_limits<long>::digits);

  vek::bitset<70> bits;
  // Sets bits 0, 3, ... 69, which is 24 of the 70. The size is more than 64, so the bits do not
  // fit in one 64-bit word.
  for (size_t i = 0; i < bits.size(); i += 3) bits.set(i);
  vek::string shown = bits.to_string<char, vek::char_traits<char>, vek::allocator<char> >();
  EXPECT_EQ(static_cast<size_t>(std::count(shown.begin(), shown.end(), '1')), bits.count());
}

TEST(AllHeaders, LibraryAlgorithmsOnHostIterators) {
  std::vector<int> src = sample();
  std::vector<int> v = src, host = src;
  vek::sort(v.begin(), v.end());
  std::sort(host.begin(), host.end());
  EXPECT_EQ(v, host);
  EXPECT_EQ(vek::lower_bound(v.begin(), v.end(), 50) - v.begin(),
            std::lower_bound(host.begin(), host.end(), 50) - host.begin());
  // The 0L start value makes the running sum a long; the algorithm takes its result type from that
  // argument, not from the elements.
  EXPECT_EQ(vek::accumulate(src.begin(), src.end(), 0L),
            std::accumulate(src.begin(), src.end(), 0L));
  EXPECT_EQ(vek::inner_product(src.begin(), src.end(), v.begin(), 0, vek::plus<int>(),
                               vek::multiplies<int>()),
            std::inner_product(src.begin(), src.end(), v.begin(), 0));

  // Stable sorting keeps equal keys in their order: the tens digit is the key.
  std::vector<int> stable = src, host_stable = src;
  // For example, 48 comes before 41 in the source and both have key 4, so 48 must stay ahead
  // although it is larger. The value 100 has key 10 and forms the last group.
  vek::stable_sort(stable.begin(), stable.end(), [](int a, int b) { return a / 10 < b / 10; });
  std::stable_sort(host_stable.begin(), host_stable.end(),
                   [](int a, int b) { return a / 10 < b / 10; });
  EXPECT_EQ(stable, host_stable);

  std::list<int> l(src.begin(), src.end());
  EXPECT_EQ(*vek::find(l.begin(), l.end(), 11), 11);
  // Binding the second argument of less to 30 gives the test x < 30; binding the first argument of
  // multiplies to 2 below gives 2 * x.
  EXPECT_EQ(vek::count_if(l.begin(), l.end(), vek::bind2nd(vek::less<int>(), 30)),
            std::count_if(l.begin(), l.end(), [](int x) { return x < 30; }));
  std::vector<int> doubled;
  vek::transform(l.begin(), l.end(), std::back_inserter(doubled),
                 vek::bind1st(vek::multiplies<int>(), 2));
  std::vector<int> host_doubled;
  std::transform(l.begin(), l.end(), std::back_inserter(host_doubled), [](int x) { return 2 * x; });
  EXPECT_EQ(doubled, host_doubled);
  std::vector<int> copied;
  vek::copy(src.begin(), src.end(), vek::back_inserter(copied));
  EXPECT_EQ(copied, src);
  int raw[] = {4, 1, 3};
  vek::sort(raw, raw + 3);
  EXPECT_TRUE(std::is_sorted(raw, raw + 3));

  std::vector<vek::string> words;
  std::vector<std::string> host_words;
  for (const char* w : {"pear", "apple", "fig", "kiwi"}) {
    words.push_back(vek::string(w));
    host_words.push_back(w);
  }
  vek::sort(words.begin(), words.end());
  std::sort(host_words.begin(), host_words.end());
  for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(std::string(words[i].c_str()), host_words[i]);
  vek::vector<std::string> vek_words(host_words.begin(), host_words.end());
  // The library reverses and the host reverses back, so the words must match the sorted originals
  // again.
  vek::reverse(vek_words.begin(), vek_words.end());
  std::reverse(vek_words.begin(), vek_words.end());
  EXPECT_TRUE(vek::equal(vek_words.begin(), vek_words.end(), host_words.begin()));
}

TEST(AllHeaders, LibraryAdaptersOverHostContainers) {
  std::vector<int> src = sample();
  // The greater comparison puts the smallest element on top, where the default order would give
  // the largest.
  vek::priority_queue<int, std::vector<int>, vek::greater<int> > smallest_first;
  vek::stack<int, std::vector<int> > st;
  // A queue removes from the front, which a host vector has no member for, so this adapter sits on
  // a deque while the other two use vectors.
  vek::queue<int, std::deque<int> > q;
  for (int x : src) {
    smallest_first.push(x);
    st.push(x);
    q.push(x);
  }
  std::vector<int> sorted = src;
  std::sort(sorted.begin(), sorted.end());
  // Drains the three adapters in step: the priority queue follows the sorted copy, duplicates
  // included, the stack runs from the last value back and the queue from the first onward.
  for (size_t i = 0; i < src.size(); ++i) {
    EXPECT_EQ(smallest_first.top(), sorted[i]);
    EXPECT_EQ(st.top(), src[src.size() - 1 - i]);
    EXPECT_EQ(q.front(), src[i]);
    smallest_first.pop();
    st.pop();
    q.pop();
  }

  vek::deque<std::string> d;
  std::vector<std::string> names = {"d", "b", "a", "c"};
  std::copy(names.begin(), names.end(), vek::front_inserter(d));
  std::sort(d.begin(), d.end());
  EXPECT_TRUE(std::is_sorted(d.begin(), d.end()));
  EXPECT_EQ(std::distance(d.begin(), d.end()), 4);

  vek::valarray<double> va(src.size());
  for (size_t i = 0; i < src.size(); ++i) va[i] = src[i];
  // Takes the valarray's elements as one contiguous array through a pointer to the first. Exact
  // equality of doubles is sound here because the terms are small whole numbers, so no partial sum
  // is rounded, whatever the order of adding.
  EXPECT_EQ(std::accumulate(&va[0], &va[0] + va.size(), 0.0), va.sum());
}

TEST(AllHeaders, IteratorsAcrossLibraries) {
  std::vector<int> src = sample();
  vek::ostringstream os;
  // Writes a space after every number, the last included; without it the digits would run together
  // and could not be read back as separate values.
  std::copy(src.begin(), src.end(), vek::ostream_iterator<int>(os, " "));
  vek::istringstream is(os.str());
  std::vector<int> back;
  // The default-constructed iterator marks the end of the stream: the copy stops when a read
  // fails, here once only the trailing space is left.
  std::copy(vek::istream_iterator<int>(is), vek::istream_iterator<int>(), std::back_inserter(back));
  EXPECT_EQ(back, src);

  vek::list<int> l;
  std::copy(src.begin(), src.end(), vek::front_inserter(l));
  std::vector<int> host(src.rbegin(), src.rend());
  EXPECT_TRUE(std::equal(l.begin(), l.end(), host.begin()));

  std::vector<int>::iterator it = host.begin();
  vek::advance(it, 5);
  EXPECT_EQ(vek::distance(host.begin(), it), 5);
  std::map<int, int> hm;
  for (int x : src) hm[x] = x;
  std::map<int, int>::iterator hi = hm.end();
  // A negative distance needs an iterator that can step backwards, as a map's can; stepping back
  // from the end stays in range because the map has 101 entries.
  vek::advance(hi, -2);
  EXPECT_EQ(vek::distance(hi, hm.end()), 2);

  vek::auto_ptr<std::string> owned(new std::string("owned"));
  vek::pair<vek::string, std::string> mixed(vek::string("vek"), *owned);
  EXPECT_EQ(mixed.second, "owned");
}

}  // namespace

// Host code exchanges the library's values through its own swap: the host's generic swap and
// the library's must not make the call ambiguous, and each value ends where the other was.
TEST(AllHeaders, HostSwapOfLibraryValues) {
  std::vector<vek::complex<double> > numbers;
  for (int i = 0; i < 4; ++i) numbers.push_back(vek::complex<double>(i, -i));
  std::reverse(numbers.begin(), numbers.end());
  // Reversing four elements exchanges 0 with 3 and 1 with 2, so the number made from i = 3 comes
  // first.
  EXPECT_EQ(numbers.front(), vek::complex<double>(3, -3));

  std::vector<vek::list<int> > lists(3);
  lists[0].push_back(7);
  std::reverse(lists.begin(), lists.end());
  // The reversal exchanges the outer two lists and leaves the middle one in place. The size is
  // asserted first because front() needs an element.
  ASSERT_EQ(lists[2].size(), 1u);
  EXPECT_EQ(lists[2].front(), 7);

  vek::map<int, int> a, b;
  a[1] = 2;
  using std::swap;
  // The unqualified call considers the host's generic swap, brought in by the using declaration,
  // together with the library's own found through the argument types. It has to compile as well as
  // exchange the contents.
  swap(a, b);
  // Tested with empty() rather than by indexing, since looking up a missing key with [] would
  // insert it.
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(b[1], 2);
  vek::swap(a, b);
  EXPECT_EQ(a[1], 2);
  EXPECT_TRUE(b.empty());
}
