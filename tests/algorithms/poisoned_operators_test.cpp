// Every algorithm and numeric operation, and the containers' range members, run through
// iterators of the weakest category they accept whose comma operator is deleted in both
// operand positions, and the counted algorithms with counts that only convert to an
// integral type. That the program compiles
// is half the test; the results must also be the host's on the same values.
#include <gtest/gtest.h>

#include <vek/algorithm>
#include <vek/deque>
#include <vek/list>
#include <vek/memory>
#include <vek/numeric>
#include <vek/slist>
#include <vek/vector>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <iterator>
#include <limits>
#include <numeric>
#include <type_traits>
#include <vector>

namespace {

// An iterator over int* that has exactly the operations of its category, and a comma
// operator that no algorithm may apply.
template <class Category>
class Poisoned {
  // These flags turn the category tag into compile-time switches. They serve as default template
  // arguments of the optional operators below, so input, output and forward iterators get neither
  // decrement nor arithmetic, bidirectional ones get decrement, and random access ones get both.
  static constexpr bool kRandom = std::is_same<Category, std::random_access_iterator_tag>::value;
  static constexpr bool kBidirectional =
      kRandom || std::is_same<Category, std::bidirectional_iterator_tag>::value;
  static constexpr bool kOutput = std::is_same<Category, std::output_iterator_tag>::value;

 public:
  typedef Category iterator_category;
  // For the output category the four typedefs below are void, as for the standard library's own
  // output iterators. An algorithm that declares a variable of the output iterator's value_type or
  // difference_type therefore does not compile here.
  typedef typename std::conditional<kOutput, void, int>::type value_type;
  typedef typename std::conditional<kOutput, void, std::ptrdiff_t>::type difference_type;
  typedef typename std::conditional<kOutput, void, int*>::type pointer;
  typedef typename std::conditional<kOutput, void, int&>::type reference;

  // Explicit, so an int* does not turn into an iterator unnoticed. Declaring it also removes the
  // default constructor, so an algorithm that declares one of these iterators without a value
  // fails to compile.
  explicit Poisoned(int* p) : p_(p) {}
  int* base() const { return p_; }

  int& operator*() const { return *p_; }
  int* operator->() const { return p_; }
  // Returning the iterator itself is what arms the trap: in a loop header such as ++first,
  // ++result both operands are Poisoned, and the comma between them finds the deleted overloads
  // instead of the built-in operator.
  Poisoned& operator++() {
    ++p_;
    return *this;
  }
  Poisoned operator++(int) { return Poisoned(p_++); }
  bool operator==(const Poisoned& o) const { return p_ == o.p_; }
  bool operator!=(const Poisoned& o) const { return p_ != o.p_; }

  // The condition goes through the template's own parameter B, so for a weaker category the
  // operator drops out of overload resolution when it is used. Testing kBidirectional directly in
  // enable_if_t would be an error as soon as the class is instantiated. The operators below follow
  // the same pattern.
  template <bool B = kBidirectional, class = std::enable_if_t<B>>
  Poisoned& operator--() {
    --p_;
    return *this;
  }
  template <bool B = kBidirectional, class = std::enable_if_t<B>>
  Poisoned operator--(int) {
    return Poisoned(p_--);
  }

  template <bool B = kRandom, class = std::enable_if_t<B>>
  Poisoned& operator+=(std::ptrdiff_t n) {
    p_ += n;
    return *this;
  }
  template <bool B = kRandom, class = std::enable_if_t<B>>
  Poisoned& operator-=(std::ptrdiff_t n) {
    p_ -= n;
    return *this;
  }
  template <bool B = kRandom, class = std::enable_if_t<B>>
  Poisoned operator+(std::ptrdiff_t n) const {
    return Poisoned(p_ + n);
  }
  template <bool B = kRandom, class = std::enable_if_t<B>>
  Poisoned operator-(std::ptrdiff_t n) const {
    return Poisoned(p_ - n);
  }
  // The distance between two iterators exists for random access alone, so code that subtracts
  // iterators of a weaker category, instead of stepping and counting, does not compile.
  template <bool B = kRandom, class = std::enable_if_t<B>>
  std::ptrdiff_t operator-(const Poisoned& o) const {
    return p_ - o.p_;
  }
  template <bool B = kRandom, class = std::enable_if_t<B>>
  int& operator[](std::ptrdiff_t n) const {
    return p_[n];
  }
  template <bool B = kRandom, class = std::enable_if_t<B>>
  bool operator<(const Poisoned& o) const {
    return p_ < o.p_;
  }
  template <bool B = kRandom, class = std::enable_if_t<B>>
  bool operator>(const Poisoned& o) const {
    return p_ > o.p_;
  }
  template <bool B = kRandom, class = std::enable_if_t<B>>
  bool operator<=(const Poisoned& o) const {
    return p_ <= o.p_;
  }
  template <bool B = kRandom, class = std::enable_if_t<B>>
  bool operator>=(const Poisoned& o) const {
    return p_ >= o.p_;
  }

  // Catches an iterator as the left operand, whatever stands on the right. An operand cast to void
  // cannot bind to const T&, so an expression like (void)++a, ++b still uses the built-in comma
  // and compiles.
  template <class T>
  void operator,(const T&) const = delete;

 private:
  int* p_;
};
// Declared for each category, but the body needs the member operator+, so n + i compiles for
// random access iterators and fails for weaker ones.
template <class Category>
Poisoned<Category> operator+(std::ptrdiff_t n, const Poisoned<Category>& i) {
  return i + n;
}
// Catches an iterator as the right operand, which a member cannot do when the left one is of
// another type, as in --n, ++result with an integer n.
template <class T, class Category>
void operator,(const T&, const Poisoned<Category>&) = delete;

// Five distinct types over the same int*. An algorithm that picks its implementation by
// iterator_category takes a different route for each, while the tests can check the outcome in the
// same underlying vector.
typedef Poisoned<std::input_iterator_tag> In;
typedef Poisoned<std::output_iterator_tag> Out;
typedef Poisoned<std::forward_iterator_tag> Fwd;
typedef Poisoned<std::bidirectional_iterator_tag> Bidi;
typedef Poisoned<std::random_access_iterator_tag> Rand;

// A range of a category over a vector.
template <class It>
struct R {
  // Held by reference, so the iterators write into the caller's vector. They are plain pointers
  // into its storage: the vector has to outlive them and must not reallocate while they are in
  // use.
  std::vector<int>& v;
  It b() const { return It(v.data()); }
  It e() const { return It(v.data() + v.size()); }
  // The offset is applied to the raw pointer, so a position in the middle of the range can be had
  // even for categories that have no operator+.
  It at(size_t n) const { return It(v.data() + n); }
};
// The category is given by the caller and the vector is deduced. The non-const reference rejects
// constants and temporaries, which is why the tests copy kValues and kSorted into locals first.
template <class It>
R<It> range(std::vector<int>& v) {
  return R<It>{v};
}

// Turns a position into an index, so results can be compared with plain numbers. The pointer must
// lie in v's storage or just past its end. It is separate from Pos because the host's set
// operations below return raw pointers.
int Base(int* p, const std::vector<int>& v) { return static_cast<int>(p - v.data()); }
template <class It>
int Pos(It i, const std::vector<int>& v) {
  return Base(i.base(), v);
}

// Compares with zero rather than one, because the remainder of a negative odd number is -1.
bool Odd(int x) { return x % 2 != 0; }
int Twice(int x) { return 2 * x; }

// The tests below hard-code indices into these values, so a change here changes the expected
// numbers. There are fourteen values, seven of them odd, with a pair of 3s at index 1, a run of
// three 2s at index 6, the largest at 5 and the smallest at 12.
const std::vector<int> kValues = {5, 3, 3, 8, 1, 9, 2, 2, 2, 7, 4, 6, 0, 3};
// The same fourteen values in order, so it serves as the expected result of sorting kValues. The
// 2s occupy indices 2 to 4 and the 3s indices 5 to 7.
const std::vector<int> kSorted = {0, 1, 2, 2, 2, 3, 3, 3, 4, 5, 6, 7, 8, 9};
// Sorted as well, as the merges and set operations require. It shares 1, 2, 3, 3 and 6 with
// kSorted, while 10 and 11 are missing there.
const std::vector<int> kOther = {1, 2, 3, 3, 6, 10, 11};

TEST(PoisonedOperators, NonModifyingSequenceOperations) {
  std::vector<int> v = kValues, w = {2, 2}, x = kValues;
  int sum = 0;
  vek::for_each(range<In>(v).b(), range<In>(v).e(), [&](int k) { sum += k; });
  EXPECT_EQ(sum, std::accumulate(v.begin(), v.end(), 0));
  EXPECT_EQ(Pos(vek::find(range<In>(v).b(), range<In>(v).e(), 9), v), 5);
  EXPECT_EQ(Pos(vek::find_if(range<In>(v).b(), range<In>(v).e(), Odd), v), 0);
  EXPECT_EQ(Pos(vek::find_if(range<Rand>(v).b(), range<Rand>(v).e(), Odd), v), 0);
  // The pattern 2, 2 fits the run at indices 6 to 8 twice, overlapping, at 6 and at 7. The last
  // match is 7, while search below has to return 6. A bidirectional range can be searched from the
  // back, so both categories are run and must agree.
  EXPECT_EQ(
      Pos(vek::find_end(range<Fwd>(v).b(), range<Fwd>(v).e(), range<Fwd>(w).b(), range<Fwd>(w).e()),
          v),
      7);
  EXPECT_EQ(Pos(vek::find_end(range<Bidi>(v).b(), range<Bidi>(v).e(), range<Bidi>(w).b(),
                              range<Bidi>(w).e()),
                v),
            7);
  EXPECT_EQ(Pos(vek::find_first_of(range<In>(v).b(), range<In>(v).e(), range<Fwd>(w).b(),
                                   range<Fwd>(w).e()),
                v),
            6);
  EXPECT_EQ(Pos(vek::adjacent_find(range<Fwd>(v).b(), range<Fwd>(v).e()), v), 1);
  EXPECT_EQ(vek::count(range<In>(v).b(), range<In>(v).e(), 2), 3);
  EXPECT_EQ(vek::count_if(range<In>(v).b(), range<In>(v).e(), Odd), 7);
  // Up to here x equals v. Changing index 4 makes mismatch stop there and equal fail over the
  // whole range, while the first four elements still compare equal.
  x[4] = 100;
  EXPECT_EQ(Pos(vek::mismatch(range<In>(v).b(), range<In>(v).e(), range<In>(x).b()).first, v), 4);
  EXPECT_FALSE(vek::equal(range<In>(v).b(), range<In>(v).e(), range<In>(x).b()));
  EXPECT_TRUE(vek::equal(range<In>(v).b(), range<In>(v).at(4), range<In>(x).b()));
  EXPECT_EQ(
      Pos(vek::search(range<Fwd>(v).b(), range<Fwd>(v).e(), range<Fwd>(w).b(), range<Fwd>(w).e()),
          v),
      6);
  EXPECT_EQ(Pos(vek::search_n(range<Fwd>(v).b(), range<Fwd>(v).e(), 3, 2), v), 6);
}

TEST(PoisonedOperators, CopyingAndTransformingOperations) {
  std::vector<int> v = kValues, out(v.size()), expected(v.size());
  vek::copy(range<In>(v).b(), range<In>(v).e(), range<Out>(out).b());
  EXPECT_EQ(out, v);
  // Cleared between the copies; otherwise the result of the previous one would satisfy the next
  // check even if nothing were written.
  std::fill(out.begin(), out.end(), 0);
  vek::copy(range<Rand>(v).b(), range<Rand>(v).e(), range<Out>(out).b());
  EXPECT_EQ(out, v);
  std::fill(out.begin(), out.end(), 0);
  // The destination is given by its end, since copy_backward fills it from the last element down.
  vek::copy_backward(range<Bidi>(v).b(), range<Bidi>(v).e(), range<Bidi>(out).e());
  EXPECT_EQ(out, v);

  std::vector<int> a = kValues, b = kSorted;
  vek::swap_ranges(range<Fwd>(a).b(), range<Fwd>(a).e(), range<Fwd>(b).b());
  EXPECT_EQ(a, kSorted);
  EXPECT_EQ(b, kValues);
  // After the swap above, a holds kSorted and starts with 0, 1. Exchanging the first two puts 1 in
  // front.
  vek::iter_swap(range<Fwd>(a).b(), range<Fwd>(a).at(1));
  EXPECT_EQ(a[0], kSorted[1]);

  vek::transform(range<In>(v).b(), range<In>(v).e(), range<Out>(out).b(), Twice);
  std::transform(v.begin(), v.end(), expected.begin(), Twice);
  EXPECT_EQ(out, expected);
  vek::transform(range<In>(v).b(), range<In>(v).e(), range<In>(b).b(), range<Out>(out).b(),
                 std::plus<int>());
  std::transform(v.begin(), v.end(), b.begin(), expected.begin(), std::plus<int>());
  EXPECT_EQ(out, expected);

  std::vector<int> r = kValues, host = kValues;
  vek::replace(range<Fwd>(r).b(), range<Fwd>(r).e(), 3, 30);
  std::replace(host.begin(), host.end(), 3, 30);
  EXPECT_EQ(r, host);
  // Works on the result of the replacement before it: the three 30s are even and stay, while 5, 1,
  // 9 and 7 become -1.
  vek::replace_if(range<Fwd>(r).b(), range<Fwd>(r).e(), Odd, -1);
  std::replace_if(host.begin(), host.end(), Odd, -1);
  EXPECT_EQ(r, host);
  vek::replace_copy(range<In>(v).b(), range<In>(v).e(), range<Out>(out).b(), 2, 20);
  std::replace_copy(v.begin(), v.end(), expected.begin(), 2, 20);
  EXPECT_EQ(out, expected);
  vek::replace_copy_if(range<In>(v).b(), range<In>(v).e(), range<Out>(out).b(), Odd, 0);
  std::replace_copy_if(v.begin(), v.end(), expected.begin(), Odd, 0);
  EXPECT_EQ(out, expected);
}

TEST(PoisonedOperators, FillingGeneratingAndRemovingOperations) {
  std::vector<int> v(10, 0);
  vek::fill(range<Fwd>(v).b(), range<Fwd>(v).e(), 4);
  EXPECT_EQ(v, std::vector<int>(10, 4));
  vek::fill(range<Rand>(v).b(), range<Rand>(v).e(), 5);
  EXPECT_EQ(v, std::vector<int>(10, 5));
  // The returned position is one past the last element written. Index 2 holding 6 and index 3
  // still holding 5 show that exactly three were filled.
  EXPECT_EQ(Pos(vek::fill_n(range<Out>(v).b(), 3, 6), v), 3);
  EXPECT_EQ(v[2], 6);
  EXPECT_EQ(v[3], 5);
  // The counter is shared by both generators. The first call uses up 0 to 9, so the second writes
  // 10 to 13 and index 3 ends as 13. A generator called once too often for an element would shift
  // these numbers.
  int next = 0;
  vek::generate(range<Fwd>(v).b(), range<Fwd>(v).e(), [&] { return next++; });
  EXPECT_EQ(v[9], 9);
  EXPECT_EQ(Pos(vek::generate_n(range<Out>(v).b(), 4, [&] { return next++; }), v), 4);
  EXPECT_EQ(v[3], 13);

  const std::vector<int> input = kValues;
  std::vector<int> a = input, host = input;
  EXPECT_EQ(Pos(vek::remove(range<Fwd>(a).b(), range<Fwd>(a).e(), 3), a),
            std::remove(host.begin(), host.end(), 3) - host.begin());
  // Three 3s go, so eleven elements are kept. What lies behind the returned position is
  // unspecified, so the comparison stops there.
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + 11, host.begin()));
  a = host = input;
  const int kept = Pos(vek::remove_if(range<Fwd>(a).b(), range<Fwd>(a).e(), Odd), a);
  EXPECT_EQ(kept, std::remove_if(host.begin(), host.end(), Odd) - host.begin());
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + kept, host.begin()));

  // The value -9 does not occur in the input, so comparing the whole vectors also shows a write
  // past the returned end. The second call keeps seven elements, and the tail left over from the
  // first is the same in both vectors.
  std::vector<int> out(input.size(), -9), expected(input.size(), -9);
  std::vector<int> in = input;
  EXPECT_EQ(
      Pos(vek::remove_copy(range<In>(in).b(), range<In>(in).e(), range<Out>(out).b(), 2), out),
      std::remove_copy(in.begin(), in.end(), expected.begin(), 2) - expected.begin());
  EXPECT_EQ(out, expected);
  vek::remove_copy_if(range<In>(in).b(), range<In>(in).e(), range<Out>(out).b(), Odd);
  std::remove_copy_if(in.begin(), in.end(), expected.begin(), Odd);
  EXPECT_EQ(out, expected);
}

TEST(PoisonedOperators, UniqueInEveryPairOfCategories) {
  // The value 1 comes back after the 3 and has to survive, because unique compares neighbours and
  // does not look for equal values further apart.
  const std::vector<int> input = {1, 1, 2, 2, 2, 3, 1, 1, 4, 4};
  const std::vector<int> expected = {1, 2, 3, 1, 4};
  std::vector<int> a = input;
  const int end = Pos(vek::unique(range<Fwd>(a).b(), range<Fwd>(a).e()), a);
  EXPECT_EQ(std::vector<int>(a.begin(), a.begin() + end), expected);
  std::vector<int> in = input, out(input.size());
  // From a single-pass source to a write-only destination neither side may be read again, so the
  // last value has to be kept in a copy. The pairs below differ in that the destination, or the
  // source, can be read again for the comparison.
  EXPECT_EQ(Pos(vek::unique_copy(range<In>(in).b(), range<In>(in).e(), range<Out>(out).b()), out),
            5);
  EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 5), expected);
  std::fill(out.begin(), out.end(), 0);
  vek::unique_copy(range<In>(in).b(), range<In>(in).e(), range<Fwd>(out).b());
  EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 5), expected);
  std::fill(out.begin(), out.end(), 0);
  vek::unique_copy(range<Fwd>(in).b(), range<Fwd>(in).e(), range<Out>(out).b());
  EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 5), expected);
}

TEST(PoisonedOperators, ReorderingOperations) {
  const std::vector<int> input = kValues;
  std::vector<int> a = input, host = input, out(input.size()), expected(input.size());
  vek::reverse(range<Bidi>(a).b(), range<Bidi>(a).e());
  std::reverse(host.begin(), host.end());
  EXPECT_EQ(a, host);
  // Reversing a second time restores the input, which reverse_copy then turns into the reversed
  // order still held in host. The three checks depend on this order.
  vek::reverse(range<Rand>(a).b(), range<Rand>(a).e());
  EXPECT_EQ(a, input);
  vek::reverse_copy(range<Bidi>(a).b(), range<Bidi>(a).e(), range<Out>(out).b());
  EXPECT_EQ(out, host);

  a = host = input;
  std::rotate(host.begin(), host.begin() + 5, host.end());
  // The result is where the old first element lands: with 14 elements rotated by 5, that is 14 - 5
  // = 9.
  EXPECT_EQ(Pos(vek::rotate(range<Fwd>(a).b(), range<Fwd>(a).at(5), range<Fwd>(a).e()), a), 9);
  EXPECT_EQ(a, host);
  a = input;
  vek::rotate(range<Bidi>(a).b(), range<Bidi>(a).at(5), range<Bidi>(a).e());
  EXPECT_EQ(a, host);
  a = input;
  vek::rotate(range<Rand>(a).b(), range<Rand>(a).at(5), range<Rand>(a).e());
  EXPECT_EQ(a, host);
  a = input;
  vek::rotate_copy(range<Fwd>(a).b(), range<Fwd>(a).at(5), range<Fwd>(a).e(), range<Out>(out).b());
  EXPECT_EQ(out, host);

  a = input;
  // The order after a shuffle is not fixed, so what is checked is that the values are still the
  // same ones.
  vek::random_shuffle(range<Rand>(a).b(), range<Rand>(a).e());
  EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), input.begin()));
  // A caller's generator gets n and has to return an index from 0 to n - 1; this one returns the
  // largest index allowed.
  vek::random_shuffle(range<Rand>(a).b(), range<Rand>(a).e(),
                      [](std::ptrdiff_t n) { return n - 1; });
  EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), input.begin()));

  // The three rounds are partition over forward and bidirectional iterators, then
  // stable_partition. The cut is 7 each time, one for each odd value. The stable round must stay
  // last, because the comparison with the host after the loop uses what it leaves in a.
  for (int kind = 0; kind < 3; ++kind) {
    a = input;
    int cut = kind == 0 ? Pos(vek::partition(range<Fwd>(a).b(), range<Fwd>(a).e(), Odd), a)
              : kind == 1
                  ? Pos(vek::partition(range<Bidi>(a).b(), range<Bidi>(a).e(), Odd), a)
                  : Pos(vek::stable_partition(range<Bidi>(a).b(), range<Bidi>(a).e(), Odd), a);
    EXPECT_EQ(cut, 7) << kind;
    EXPECT_TRUE(std::is_partitioned(a.begin(), a.end(), Odd)) << kind;
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), input.begin())) << kind;
  }
  host = input;
  std::stable_partition(host.begin(), host.end(), Odd);
  EXPECT_EQ(a, host);
}

TEST(PoisonedOperators, SortingOperations) {
  const std::vector<int> input = kValues;
  std::vector<int> a = input;
  vek::sort(range<Rand>(a).b(), range<Rand>(a).e());
  EXPECT_EQ(a, kSorted);
  a = input;
  vek::stable_sort(range<Rand>(a).b(), range<Rand>(a).e());
  EXPECT_EQ(a, kSorted);
  a = input;
  // The first five places are defined, here 0, 1, 2, 2, 2. The order of the remaining elements is
  // not, so they are not compared.
  vek::partial_sort(range<Rand>(a).b(), range<Rand>(a).at(5), range<Rand>(a).e());
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + 5, kSorted.begin()));
  // The output has room for six of the fourteen values, so the six smallest are expected and the
  // returned position is the end of the output.
  std::vector<int> in = input, out(6);
  EXPECT_EQ(Pos(vek::partial_sort_copy(range<In>(in).b(), range<In>(in).e(), range<Rand>(out).b(),
                                       range<Rand>(out).e()),
                out),
            6);
  EXPECT_TRUE(std::equal(out.begin(), out.end(), kSorted.begin()));
  a = input;
  // Index 7 must hold what sorting would put there, a 3. The order on either side is left open.
  vek::nth_element(range<Rand>(a).b(), range<Rand>(a).at(7), range<Rand>(a).e());
  EXPECT_EQ(a[7], kSorted[7]);

  a = input;
  // The heap steps build on one another: pop_heap needs a heap and moves its largest value, 9, to
  // the back; push_heap takes that last element in again; sort_heap needs the whole range to be a
  // heap once more.
  vek::make_heap(range<Rand>(a).b(), range<Rand>(a).e());
  EXPECT_TRUE(std::is_heap(a.begin(), a.end()));
  vek::pop_heap(range<Rand>(a).b(), range<Rand>(a).e());
  EXPECT_EQ(a.back(), 9);
  vek::push_heap(range<Rand>(a).b(), range<Rand>(a).e());
  EXPECT_TRUE(std::is_heap(a.begin(), a.end()));
  vek::sort_heap(range<Rand>(a).b(), range<Rand>(a).e());
  EXPECT_EQ(a, kSorted);
}

TEST(PoisonedOperators, SortedRangeOperations) {
  std::vector<int> s = kSorted, o = kOther;
  EXPECT_EQ(Pos(vek::lower_bound(range<Fwd>(s).b(), range<Fwd>(s).e(), 3), s), 5);
  EXPECT_EQ(Pos(vek::upper_bound(range<Fwd>(s).b(), range<Fwd>(s).e(), 3), s), 8);
  EXPECT_EQ(Pos(vek::equal_range(range<Fwd>(s).b(), range<Fwd>(s).e(), 2).second, s), 5);
  EXPECT_TRUE(vek::binary_search(range<Fwd>(s).b(), range<Fwd>(s).e(), 7));
  EXPECT_FALSE(vek::binary_search(range<Fwd>(s).b(), range<Fwd>(s).e(), 10));

  // Sized for both inputs together, 14 + 7 = 21, which is what merge writes and more than any of
  // the set operations below needs.
  std::vector<int> out(s.size() + o.size(), -1), expected(out.size(), -1);
  vek::merge(range<In>(s).b(), range<In>(s).e(), range<In>(o).b(), range<In>(o).e(),
             range<Out>(out).b());
  std::merge(s.begin(), s.end(), o.begin(), o.end(), expected.begin());
  EXPECT_EQ(out, expected);
  std::vector<int> both = s;
  both.insert(both.end(), o.begin(), o.end());
  // The vector holds two sorted runs that meet at s.size(), and merging them in place must give
  // what merge wrote from the separate ranges.
  vek::inplace_merge(range<Bidi>(both).b(), range<Bidi>(both).at(s.size()), range<Bidi>(both).e());
  EXPECT_EQ(both, expected);

  EXPECT_FALSE(
      vek::includes(range<In>(s).b(), range<In>(s).e(), range<In>(o).b(), range<In>(o).e()));
  // The first four values are 1, 2, 3, 3. Repeated values count, and the two 3s are covered by the
  // three in s; the full range fails on 10 and 11.
  EXPECT_TRUE(
      vek::includes(range<In>(s).b(), range<In>(s).e(), range<In>(o).b(), range<In>(o).at(4)));
  typedef std::function<int*(int*, int*, int*, int*, int*)> HostSetOp;
  typedef std::function<Out(In, In, In, In, Out)> VekSetOp;
  // Pairs each operation with the host's, wrapped in function objects of fixed types so that one
  // loop can run them all. With these inputs the results have 16, 5, 9 and 11 elements, in the
  // order of the list.
  const std::vector<std::pair<VekSetOp, HostSetOp>> set_ops = {
      {[](In a, In b, In c, In d, Out r) { return vek::set_union(a, b, c, d, r); },
       [](int* a, int* b, int* c, int* d, int* r) { return std::set_union(a, b, c, d, r); }},
      {[](In a, In b, In c, In d, Out r) { return vek::set_intersection(a, b, c, d, r); },
       [](int* a, int* b, int* c, int* d, int* r) { return std::set_intersection(a, b, c, d, r); }},
      {[](In a, In b, In c, In d, Out r) { return vek::set_difference(a, b, c, d, r); },
       [](int* a, int* b, int* c, int* d, int* r) { return std::set_difference(a, b, c, d, r); }},
      {[](In a, In b, In c, In d, Out r) { return vek::set_symmetric_difference(a, b, c, d, r); },
       [](int* a, int* b, int* c, int* d, int* r) {
         return std::set_symmetric_difference(a, b, c, d, r);
       }},
  };
  for (size_t k = 0; k < set_ops.size(); ++k) {
    // Wiped before each operation, so that a longer earlier result, such as the 16 elements of the
    // union, leaves nothing behind that could hide a wrong write in a shorter one.
    std::fill(out.begin(), out.end(), -1);
    std::fill(expected.begin(), expected.end(), -1);
    Out end = set_ops[k].first(range<In>(s).b(), range<In>(s).e(), range<In>(o).b(),
                               range<In>(o).e(), range<Out>(out).b());
    int* host_end = set_ops[k].second(s.data(), s.data() + s.size(), o.data(), o.data() + o.size(),
                                      expected.data());
    EXPECT_EQ(Pos(end, out), Base(host_end, expected)) << k;
    EXPECT_EQ(out, expected) << k;
  }
}

TEST(PoisonedOperators, MinimumMaximumAndPermutations) {
  std::vector<int> v = kValues, w = kOther;
  EXPECT_EQ(Pos(vek::min_element(range<Fwd>(v).b(), range<Fwd>(v).e()), v), 12);
  EXPECT_EQ(Pos(vek::max_element(range<Fwd>(v).b(), range<Fwd>(v).e()), v), 5);
  // The first values, 5 and 1, already decide the comparison, so the two argument orders expect
  // false and then true.
  EXPECT_EQ(vek::lexicographical_compare(range<In>(v).b(), range<In>(v).e(), range<In>(w).b(),
                                         range<In>(w).e()),
            std::lexicographical_compare(v.begin(), v.end(), w.begin(), w.end()));
  EXPECT_EQ(vek::lexicographical_compare(range<In>(w).b(), range<In>(w).e(), range<In>(v).b(),
                                         range<In>(v).e()),
            std::lexicographical_compare(w.begin(), w.end(), v.begin(), v.end()));
  std::vector<int> p = {1, 2, 3, 4}, host = p;
  // Four distinct values have 24 permutations, so thirty steps pass the last one: the 24th call
  // returns false and wraps to the sorted order, and six more follow.
  for (int k = 0; k < 30; ++k) {
    EXPECT_EQ(vek::next_permutation(range<Bidi>(p).b(), range<Bidi>(p).e()),
              std::next_permutation(host.begin(), host.end()));
    EXPECT_EQ(p, host);
  }
  // Continues from where the first loop stopped, six steps after the sorted order. The seventh
  // call returns false and wraps to the last permutation, and the thirtieth arrives at 1, 2, 3, 4
  // again.
  for (int k = 0; k < 30; ++k) {
    EXPECT_EQ(vek::prev_permutation(range<Bidi>(p).b(), range<Bidi>(p).e()),
              std::prev_permutation(host.begin(), host.end()));
    EXPECT_EQ(p, host);
  }
}

TEST(PoisonedOperators, NumericOperations) {
  std::vector<int> v = kValues, w = kSorted, out(v.size()), expected(v.size());
  // The values add up to 55, so the start value of 10 gives 65; a start value other than zero
  // shows that it is taken into account.
  EXPECT_EQ(vek::accumulate(range<In>(v).b(), range<In>(v).e(), 10),
            std::accumulate(v.begin(), v.end(), 10));
  EXPECT_EQ(vek::inner_product(range<In>(v).b(), range<In>(v).e(), range<In>(w).b(), 1),
            std::inner_product(v.begin(), v.end(), w.begin(), 1));
  vek::partial_sum(range<In>(v).b(), range<In>(v).e(), range<Out>(out).b());
  std::partial_sum(v.begin(), v.end(), expected.begin());
  EXPECT_EQ(out, expected);
  vek::adjacent_difference(range<In>(v).b(), range<In>(v).e(), range<Out>(out).b());
  std::adjacent_difference(v.begin(), v.end(), expected.begin());
  EXPECT_EQ(out, expected);
}

TEST(PoisonedOperators, ConstructionIntoRawStorage) {
  // The elements of raw are live ints, but an int needs no destruction before another is
  // constructed in its place, so a vector can serve as the storage.
  std::vector<int> v = kValues, raw(v.size(), 0);
  EXPECT_EQ(
      Pos(vek::uninitialized_copy(range<In>(v).b(), range<In>(v).e(), range<Fwd>(raw).b()), raw),
      static_cast<int>(v.size()));
  EXPECT_EQ(raw, v);
  vek::uninitialized_fill(range<Fwd>(raw).b(), range<Fwd>(raw).e(), 3);
  EXPECT_EQ(raw, std::vector<int>(v.size(), 3));
  // Four elements are constructed, so index 3 changes to 8 and index 4 keeps the 3 from the fill
  // above.
  EXPECT_EQ(Pos(vek::uninitialized_fill_n(range<Fwd>(raw).b(), 4, 8), raw), 4);
  EXPECT_EQ(raw[3], 8);
  EXPECT_EQ(raw[4], 3);
}

template <class Container>
std::vector<int> Contents(const Container& c) {
  return std::vector<int>(c.begin(), c.end());
}

// Construction, assignment and insertion from input and forward ranges, over filled and
// empty containers, so that both the assigning and the constructing loops run.
template <class Container>
void CheckRangeMembers() {
  std::vector<int> v = kValues, w = kOther;
  // An input range can be passed through once, so its length is not known before its elements are
  // read; the forward range below can be measured first.
  Container from_input(range<In>(v).b(), range<In>(v).e());
  EXPECT_EQ(Contents(from_input), v);
  Container from_forward(range<Fwd>(v).b(), range<Fwd>(v).e());
  EXPECT_EQ(Contents(from_forward), v);
  // Seven values replace fourteen, so the container has to shrink. Further down the forward case
  // is also assigned fourteen over seven, which makes it grow.
  from_input.assign(range<In>(w).b(), range<In>(w).e());
  EXPECT_EQ(Contents(from_input), w);
  from_forward.assign(range<Fwd>(w).b(), range<Fwd>(w).e());
  EXPECT_EQ(Contents(from_forward), w);
  from_forward.assign(range<Fwd>(v).b(), range<Fwd>(v).e());
  EXPECT_EQ(Contents(from_forward), v);
  std::vector<int> expected = v;
  expected.insert(expected.begin(), w.begin(), w.end());
  from_forward.insert(from_forward.begin(), range<Fwd>(w).b(), range<Fwd>(w).e());
  EXPECT_EQ(Contents(from_forward), expected);
  // By now from_input holds w, so the expected sequence is v followed by w, the reverse of the
  // forward case above.
  std::vector<int> mixed = w;
  mixed.insert(mixed.begin(), v.begin(), v.end());
  from_input.insert(from_input.begin(), range<In>(v).b(), range<In>(v).e());
  EXPECT_EQ(Contents(from_input), mixed);
}

TEST(PoisonedOperators, ContainerRangeMembers) {
  CheckRangeMembers<vek::vector<int>>();
  CheckRangeMembers<vek::deque<int>>();
  CheckRangeMembers<vek::list<int>>();
  std::vector<int> v = kValues, w = kOther;
  vek::slist<int> s(range<In>(v).b(), range<In>(v).e());
  EXPECT_EQ(Contents(s), v);
  s.assign(range<Fwd>(w).b(), range<Fwd>(w).e());
  EXPECT_EQ(Contents(s), w);
  // Bits hold whether each value is non-zero.
  std::vector<int> v_bits(v.begin(), v.end()), w_bits(w.begin(), w.end());
  // Reduces the expected values the way conversion to bool does: 3 becomes 1 and 0 stays 0. In v
  // that leaves a single zero, at index 12, and in w none.
  for (int& b : v_bits) b = b != 0;
  for (int& b : w_bits) b = b != 0;
  vek::vector<bool> bits(range<In>(v).b(), range<In>(v).e());
  EXPECT_EQ(Contents(bits), v_bits);
  bits.assign(range<Fwd>(w).b(), range<Fwd>(w).e());
  EXPECT_EQ(Contents(bits), w_bits);
  bits.insert(bits.begin(), range<Fwd>(v).b(), range<Fwd>(v).e());
  // The bits held w when v was inserted in front, so the expected sequence is v's fourteen bits
  // followed by w's seven.
  v_bits.insert(v_bits.end(), w_bits.begin(), w_bits.end());
  EXPECT_EQ(Contents(bits), v_bits);
}

// Counts that support nothing but a conversion to one arithmetic type.
template <class Integral>
class Count {
 public:
  explicit Count(Integral n) : n_(n) {}
  operator Integral() const { return n_; }
  // With decrement and the comparison below deleted, a loop such as n-- > 0 on the count itself
  // does not compile. Without the deleted operator>, n > 0 would quietly compile through the
  // conversion.
  void operator--() = delete;
  void operator--(int) = delete;
  template <class T>
  void operator>(const T&) const = delete;

 private:
  Integral n_;
};
// An unscoped enumeration converts to an integer but has no built-in decrement, so it too has to
// be converted before it can drive a loop.
enum SmallCount { kNone = 0, kThree = 3 };

template <class C>
void CheckCountedAlgorithms(C three, C none) {
  std::vector<int> v(6, 0);
  EXPECT_EQ(Pos(vek::fill_n(range<Out>(v).b(), three, 1), v), 3);
  EXPECT_EQ(v, std::vector<int>({1, 1, 1, 0, 0, 0}));
  EXPECT_EQ(Pos(vek::fill_n(range<Out>(v).b(), none, 2), v), 0);
  // Plain char pointers are tried as well, since filling bytes is a case that can be handled
  // separately from the element loop.
  char bytes[6] = {0, 0, 0, 0, 0, 0};
  EXPECT_EQ(vek::fill_n(bytes, three, 'x') - bytes, 3);
  // Both strings are given a length of 4, so the untouched zero after the three letters takes part
  // in the comparison instead of ending the string.
  EXPECT_EQ(std::string(bytes, 4), std::string("xxx\0", 4));
  int next = 5;
  EXPECT_EQ(Pos(vek::generate_n(range<Out>(v).b(), three, [&] { return next++; }), v), 3);
  EXPECT_EQ(v, std::vector<int>({5, 6, 7, 0, 0, 0}));
  EXPECT_EQ(Pos(vek::generate_n(range<Out>(v).b(), none, [&] { return next++; }), v), 0);
  // The two 2s at index 1 are too short a run for a count of three, so the match is the run
  // starting at 4.
  std::vector<int> s = {1, 2, 2, 3, 2, 2, 2, 4};
  EXPECT_EQ(Pos(vek::search_n(range<Fwd>(s).b(), range<Fwd>(s).e(), three, 2), s), 4);
  EXPECT_EQ(
      Pos(vek::search_n(range<Fwd>(s).b(), range<Fwd>(s).e(), three, 2, std::equal_to<int>()), s),
      4);
  // A run of length zero is found at the start of the range, even though 9 does not occur in it.
  EXPECT_EQ(Pos(vek::search_n(range<Fwd>(s).b(), range<Fwd>(s).e(), none, 9), s), 0);
  std::vector<int> raw(6, 0);
  EXPECT_EQ(Pos(vek::uninitialized_fill_n(range<Fwd>(raw).b(), three, 4), raw), 3);
  EXPECT_EQ(raw, std::vector<int>({4, 4, 4, 0, 0, 0}));
}

TEST(PoisonedOperators, CountsOnlyConvertibleToAnIntegralType) {
  CheckCountedAlgorithms(Count<int>(3), Count<int>(0));
  CheckCountedAlgorithms(Count<short>(3), Count<short>(0));
  CheckCountedAlgorithms(Count<unsigned long>(3), Count<unsigned long>(0));
  CheckCountedAlgorithms(Count<long long>(3), Count<long long>(0));
  CheckCountedAlgorithms(kThree, kNone);
  CheckCountedAlgorithms(static_cast<unsigned char>(3), static_cast<unsigned char>(0));
  CheckCountedAlgorithms(3L, 0L);
  CheckCountedAlgorithms(3.7, 0.2);  // toward zero, as the conversion to an integer goes
  // Negative zero converts to 0, so it counts as an empty request.
  CheckCountedAlgorithms(3.2f, -0.0f);
  CheckCountedAlgorithms(Count<double>(3.9), Count<double>(0.9));
}

TEST(PoisonedOperators, NegativeCountsDoNothing) {
  std::vector<int> v(3, 0);
  EXPECT_EQ(Pos(vek::fill_n(range<Out>(v).b(), Count<int>(-2), 1), v), 0);
  EXPECT_EQ(Pos(vek::generate_n(range<Out>(v).b(), -5, [] { return 1; }), v), 0);
  // Like a count of zero, a negative one returns the start of the range, although 7 is not in it.
  EXPECT_EQ(Pos(vek::search_n(range<Fwd>(v).b(), range<Fwd>(v).e(), Count<long>(-1), 7), v), 0);
  EXPECT_EQ(Pos(vek::uninitialized_fill_n(range<Fwd>(v).b(), -1, 9), v), 0);
  // A NaN compares false with every number and has no integer value to convert to; it is expected
  // to count as nothing to do.
  EXPECT_EQ(Pos(vek::fill_n(range<Out>(v).b(), std::nan(""), 1), v), 0);
  EXPECT_EQ(Pos(vek::generate_n(range<Out>(v).b(), -2.5, [] { return 1; }), v), 0);
  EXPECT_EQ(v, std::vector<int>(3, 0));
}

// A floating count beyond every integer is cut to what a loop can count, not converted
// with undefined results.
TEST(PoisonedOperators, FloatingCountsBeyondEveryIntegerAreCut) {
  // A power of two, so float, double and long double represent it exactly and the expected results
  // carry no rounding.
  const long long most = 1LL << 62;
  EXPECT_EQ(vek::__vek_integral_count(1e300), most);
  EXPECT_EQ(vek::__vek_integral_count(std::numeric_limits<float>::infinity()), most);
  // Twice the limit is 2 to the 63rd, one more than the largest 64-bit signed value, so this count
  // lies just outside the range, unlike the huge ones above.
  EXPECT_EQ(vek::__vek_integral_count(static_cast<long double>(most) * 2), most);
  // A count within range is not cut to the limit and loses just its fraction.
  EXPECT_EQ(vek::__vek_integral_count(12345.9), 12345);
}

}  // namespace
