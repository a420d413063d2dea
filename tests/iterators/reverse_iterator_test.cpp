// reverse_iterator driven by random steps beside the host's over the same range: the same
// positions, the same elements, the same comparisons and distances.
#include <gtest/gtest.h>

#include <vek/iterator>
#include <vek/list>

#include <iterator>
#include <list>
#include <random>
#include <type_traits>
#include <vector>

namespace {

struct Element {
  int value;
  int twice() const { return 2 * value; }
};

std::vector<Element> elements(int n) {
  std::vector<Element> v;
  for (int i = 0; i < n; ++i) v.push_back(Element{i * 3 + 1});
  return v;
}

// Steps a random-access reverse iterator of either library the same way; r picks the step
// and n its size, kept inside [rbegin, rend].
template <class R>
void step(R& it, unsigned r, std::ptrdiff_t n) {
  switch (r % 8) {
    case 0:
      ++it;
      break;
    case 1:
      --it;
      break;
    case 2:
      it++;
      break;
    case 3:
      it--;
      break;
    case 4:
      it += n;
      break;
    case 5:
      it -= n;
      break;
    case 6:
      it = it + n;
      break;
    case 7:
      it = n + it;
      break;
  }
}

TEST(ReverseIterator, RandomStepsOverRandomAccessIteratorsMatchTheHost) {
  for (int size : {1, 2, 9, 64}) {
    std::vector<Element> v = elements(size);
    typedef std::vector<Element>::iterator Base;
    std::mt19937 rng(static_cast<unsigned>(size));
    vek::reverse_iterator<Base> it(v.end()), other(v.end());
    std::reverse_iterator<Base> host(v.end()), host_other(v.end());
    for (int i = 0; i < 3000; ++i) {
      const std::ptrdiff_t pos = v.end() - it.base();  // elements already walked
      unsigned r = static_cast<unsigned>(rng());
      std::ptrdiff_t n = 0;
      if (r % 8 == 0 || r % 8 == 2) n = pos < size ? 1 : 0;
      if (r % 8 == 1 || r % 8 == 3) n = pos > 0 ? 1 : 0;
      if (n == 0 && r % 8 < 4) continue;
      if (r % 8 >= 4) {
        std::ptrdiff_t lo = -pos, hi = size - pos;  // the reach of a forward step n
        n = lo + static_cast<std::ptrdiff_t>(rng() % static_cast<unsigned>(hi - lo + 1));
        if (r % 8 == 5) n = -n;
      }
      step(it, r, n);
      step(host, r, n);
      ASSERT_EQ(it.base(), host.base()) << "step " << r % 8 << " by " << n;
      if (it.base() != v.begin()) {
        EXPECT_EQ((*it).value, (*host).value);
        EXPECT_EQ(it->twice(), host->twice());
      }
      if (rng() % 5 == 0) {
        other = it;
        host_other = host;
      }
      EXPECT_EQ(it - other, host - host_other);
      EXPECT_EQ(it == other, host == host_other);
      EXPECT_EQ(it != other, host != host_other);
      EXPECT_EQ(it < other, host < host_other);
      EXPECT_EQ(it > other, host > host_other);
      EXPECT_EQ(it <= other, host <= host_other);
      EXPECT_EQ(it >= other, host >= host_other);
      std::ptrdiff_t k = static_cast<std::ptrdiff_t>(rng() % static_cast<unsigned>(size));
      if (k < size - (v.end() - it.base())) {
        EXPECT_EQ(it[k].value, host[k].value) << k;
      }
    }
  }
}

// Over a bidirectional iterator it walks a list backwards as the host's does.
TEST(ReverseIterator, WalksAListBackwards) {
  vek::list<int> l;
  std::list<int> hl;
  for (int i = 0; i < 50; ++i) {
    l.push_back(i * i % 17);
    hl.push_back(i * i % 17);
  }
  typedef vek::reverse_iterator<vek::list<int>::iterator> R;
  std::vector<int> got(R(l.end()), R(l.begin())), host(hl.rbegin(), hl.rend());
  EXPECT_EQ(got, host);
  R it(l.end());
  R before = it++;
  EXPECT_EQ(*before, hl.back());
  EXPECT_EQ(*it, *std::next(hl.rbegin()));
  EXPECT_TRUE(--it == before);
  EXPECT_EQ(vek::distance(R(l.end()), R(l.begin())), 50);
  static_assert(std::is_same<std::iterator_traits<R>::iterator_category,
                             std::bidirectional_iterator_tag>::value,
                "the category is the underlying iterator's");
}

// A reverse iterator over pointers converts to one over pointers to const, and the two
// compare and subtract with each other.
TEST(ReverseIterator, MutableAndConstMix) {
  int a[] = {1, 2, 3, 4, 5};
  vek::reverse_iterator<int*> m(a + 5);
  vek::reverse_iterator<const int*> c(m), c_end(a);
  EXPECT_EQ(*c, 5);
  EXPECT_TRUE(m == c);
  ++m;
  EXPECT_TRUE(c < m);
  EXPECT_TRUE(m != c);
  EXPECT_EQ(m - c, 1);
  EXPECT_EQ(c_end - m, 4);
  *m = 40;
  EXPECT_EQ(a[3], 40);
  const vek::reverse_iterator<int*> fixed(a + 2);
  EXPECT_EQ(fixed[1], 1);
  EXPECT_EQ(*(fixed + 1), 1);
  EXPECT_EQ(*(fixed - 2), 40);
  vek::reverse_iterator<int*> empty;
  EXPECT_EQ(empty.base(), static_cast<int*>(0))
      << "the default one holds a value-initialised iterator";
  static_assert(std::is_same<vek::reverse_iterator<const int*>::reference, const int&>::value, "");
  static_assert(std::is_same<vek::reverse_iterator<int*>::iterator_type, int*>::value, "");
}

}  // namespace
