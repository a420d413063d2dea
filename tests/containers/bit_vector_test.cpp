// vector<bool> beside the host's vector<bool>: random operation sequences, the element proxy,
// flip, exchanging bits, and iterators across word boundaries.
#include "containers/sequence_model.h"

#include <vek/vector>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

// An explicit instantiation with a qualified name has to stand in a namespace that encloses the
// template's, so it comes before the unnamed namespace. It compiles the struct's members for
// vector<bool>, whether or not a test uses them.
template struct seq_test::IteratorConstness<vek::vector<bool>>;

namespace {


using seq_test::SequenceModel;
using seq_test::Values;

typedef SequenceModel<vek::vector<bool>, std::vector<bool>> BitModel;

// Each operation makes the same change on m.vek and m.host. Random positions are drawn once and
// used for both, as a second draw would touch different bits.
void AddBitOps(BitModel& model) {
  model.AddOp("flip all", 2, [](BitModel& m) {
    m.vek.flip();
    m.host.flip();
  });
  model.AddOp("flip one", 3, [](BitModel& m) {
    // An empty vector has no position to draw or index.
    if (m.host.empty()) return;
    const size_t i = m.Below(m.host.size());
    m.vek[i].flip();
    m.host[i].flip();
  });
  model.AddOp("assign through the proxy", 3, [](BitModel& m) {
    if (m.host.empty()) return;
    const size_t i = m.Below(m.host.size()), j = m.Below(m.host.size());
    m.vek[i] = m.vek[j];
    m.host[i] = m.host[j];
    // The proxy's own ~ gives the opposite bit. On a plain bool, ~ works on the promoted int, and
    // ~1 is -2, which converts to true again, so the host side uses !. When i and j coincide, the
    // bit is simply inverted.
    m.vek.at(j) = ~m.vek[i];
    m.host[j] = !m.host[i];
  });
  model.AddOp("exchange two bits", 3, [](BitModel& m) {
    if (m.host.empty()) return;
    const size_t i = m.Below(m.host.size()), j = m.Below(m.host.size());
    // Indexing returns temporary proxies, so the static swap exchanges the bits they refer to.
    vek::vector<bool>::swap(m.vek[i], m.vek[j]);
    std::vector<bool>::swap(m.host[i], m.host[j]);
  });
  model.AddOp("exchange bits of two vectors", 1, [](BitModel& m) {
    if (m.host.empty() || m.other_host.empty()) return;
    const size_t i = m.Below(m.host.size()), j = m.Below(m.other_host.size());
    // The unqualified call is found through the proxy's type. The two bits lie in different
    // vectors, so each proxy must carry its own word.
    swap(m.vek[i], m.other_vek[j]);
    std::vector<bool>::swap(m.host[i], m.other_host[j]);
  });
  model.AddOp("reserve", 1, [](BitModel& m) {
    const size_t n = m.Below(2000), before = m.vek.capacity();
    m.vek.reserve(n);
    // reserve must not shrink: a request below the current capacity has to leave at least what was
    // there.
    EXPECT_GE(m.vek.capacity(), std::max(before, n));
  });
  model.AddOp("count and find", 1, [](BitModel& m) {
    EXPECT_EQ(std::count(m.vek.begin(), m.vek.end(), true),
              std::count(m.host.begin(), m.host.end(), true));
    // Distances from begin can be compared across the two libraries where iterators can't. If no
    // bit is false, both give the size.
    EXPECT_EQ(std::find(m.vek.begin(), m.vek.end(), false) - m.vek.begin(),
              std::find(m.host.begin(), m.host.end(), false) - m.host.begin());
  });
}

TEST(BitVector, RandomOperationsMatchTheHostVector) {
  for (unsigned seed : {21u, 22u, 23u, 24u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    BitModel model(seed, 1500);
    AddBitOps(model);
    model.Run(3000);
    // A fatal assertion leaves only the function it stands in, so the loop has to look for
    // failures itself before it goes on to the next seed.
    if (HasFailure()) return;
  }
}

TEST(BitVector, IteratorsStepAcrossWords) {
  vek::vector<bool> v;
  std::vector<bool> h;
  for (int i = 0; i < 300; ++i) {
    // The pattern repeats every 35 bits, so it shifts against 32-bit words and a read from the
    // wrong word is likely to show.
    v.push_back(i % 5 == 0 || i % 7 == 0);
    h.push_back(v.back());
  }
  const vek::vector<bool>& c = v;
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(v.size());
  // Steps of 13 and 29 are odd, so the positions fall on varying offsets within a word. Both i < j
  // and i > j occur, which gives negative distances too.
  for (std::ptrdiff_t i = 0; i <= n; i += 13) {
    for (std::ptrdiff_t j = 0; j <= n; j += 29) {
      vek::vector<bool>::iterator a = v.begin() + i;
      vek::vector<bool>::const_iterator b = c.begin() + j;
      ASSERT_EQ(a - b, i - j);
      ASSERT_EQ(a < b, i < j);
      ASSERT_EQ(a != b, i != j);
      ASSERT_TRUE(a + (j - i) == b);
      ASSERT_TRUE(j - i + a == b);
      if (j < n) {
        // The index may be negative: with i = 26 and j = 0, a[-26] has to go back to bit 0.
        ASSERT_EQ(bool(a[j - i]), bool(h[j]));
        ASSERT_EQ(*b, bool(h[j]));
      }
      vek::vector<bool>::const_iterator stepped = a;
      // At most one of these two loops runs, moving one bit at a time from i to j over any word
      // boundary between them.
      for (std::ptrdiff_t k = i; k < j; ++k) stepped++;
      for (std::ptrdiff_t k = i; k > j; --k) stepped--;
      ASSERT_TRUE(stepped == b);
    }
  }
  EXPECT_TRUE(std::equal(h.rbegin(), h.rend(), v.rbegin()));
  EXPECT_EQ(std::vector<bool>(v.begin(), v.end()), h);
  EXPECT_EQ(std::distance(v.begin(), v.end()), n);
}

TEST(BitVector, BitsArePackedAndGrowByTheVectorRule) {
  vek::vector<bool> v;
  v.push_back(true);
  // The capacity after the first push serves as the unit for the checks below, so the test holds
  // for other word sizes too.
  const size_t word = v.capacity();
  EXPECT_EQ(word % 32, 0u);  // whole words
  for (size_t i = 1; i < word; ++i) v.push_back(false);
  EXPECT_EQ(v.capacity(), word);
  v.push_back(true);
  EXPECT_EQ(v.capacity(), 2 * word);
  // With a word of 32, the size is 33 and 160 bits are added. Doubling would give only 128, so the
  // 193 bits needed decide, and they round up to 224 = 7 * 32.
  v.insert(v.begin(), 5 * word, true);
  // size + count bits, rounded up to whole words
  EXPECT_EQ(v.capacity(), 7 * word);
  EXPECT_THROW(v.reserve(v.max_size() + 1), vek::length_error);
  EXPECT_THROW(v.at(v.size()), vek::out_of_range);
}

TEST(BitVector, ConstructorsAndComparisons) {
  const bool bits[] = {true, false, true, true};
  // Both arguments of c are ints, which also fits a constructor from two iterators. It must be
  // read as two bits of value true.
  vek::vector<bool> a(bits, bits + 4), b(4, true), c(2, 1);
  EXPECT_EQ(Values(a), (std::vector<int>{1, 0, 1, 1}));
  EXPECT_EQ(Values(c), (std::vector<int>{1, 1}));
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(a != b);
  // Clearing the second bit, the only one that differed, turns 1111 into 1011, the bits of a.
  b[1] = false;
  EXPECT_TRUE(a == b);
  vek::vector<bool> copy(a);
  copy.flip();
  EXPECT_EQ(Values(copy), (std::vector<int>{0, 1, 0, 0}));
  copy = a;
  EXPECT_TRUE(copy == a);
  copy.swap(c);
  EXPECT_EQ(copy.size(), 2u);
  EXPECT_EQ(c.size(), 4u);
}

}  // namespace

// An input range of bits whose reading throws at a chosen position, after the vector has grown
// its block more than once: the constructor must give back every block it took.
class ThrowingBits {
 public:
  // An input range can be read only once, so the constructor can't measure it first and has to
  // grow while reading.
  typedef std::input_iterator_tag iterator_category;
  typedef bool value_type;
  typedef std::ptrdiff_t difference_type;
  typedef const bool* pointer;
  typedef bool reference;

  ThrowingBits(int at, int throw_at) : at_(at), throw_at_(throw_at) {}
  bool operator*() const {
    // The exception comes from reading, not from stepping, so exactly throw_at_ bits have been
    // delivered before it. Positions start at 0 in the tests, so -1 means that nothing is thrown.
    if (at_ == throw_at_) throw std::runtime_error("reading failed");
    return at_ % 3 == 0;
  }
  ThrowingBits& operator++() {
    ++at_;
    return *this;
  }
  ThrowingBits operator++(int) {
    ThrowingBits before = *this;
    ++at_;
    return before;
  }
  // Only the position counts, so the begin and end iterators may differ in throw_at_.
  bool operator==(const ThrowingBits& o) const { return at_ == o.at_; }
  bool operator!=(const ThrowingBits& o) const { return at_ != o.at_; }

 private:
  int at_, throw_at_;
};

class BitVectorRange : public seq_test::BalancedFixture {};

TEST_F(BitVectorRange, ConstructionFromAnInputRangeThatThrowsReleasesItsBlocks) {
  typedef vek::vector<bool, seq_test::TaggedAllocator<bool> > Bits;
  // The positions cover a throw before any bit is stored, throws on both sides of a 32-bit
  // boundary, and one after several growths.
  for (int throw_at : {0, 1, 31, 32, 33, 700}) {
    SCOPED_TRACE(throw_at);
    EXPECT_THROW(Bits(ThrowingBits(0, throw_at), ThrowingBits(1000, -1)), std::runtime_error);
    // Checked after each throw, so a block left behind is reported with the position that caused
    // it.
    EXPECT_TRUE(seq_test::ledger.owner.empty());
  }
  // The same range without a throw shows that growing during construction keeps every bit.
  const Bits whole(ThrowingBits(0, -1), ThrowingBits(1000, -1));
  ASSERT_EQ(whole.size(), 1000u);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(whole[i], i % 3 == 0) << i;
}
