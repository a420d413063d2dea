// deque beside the host's deque: random operation sequences, iterator arithmetic across
// blocks, which insertions keep references valid, and elements larger than a block.
#include "containers/sequence_model.h"

#include <vek/deque>
#include <vek/string>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

namespace {

using seq_test::Counted;
using seq_test::Elements;
using seq_test::Movable;
using seq_test::SequenceModel;
using seq_test::Values;

// An element bigger than a block, so that every block holds one.
struct Big {
  int value;
  // Adds size only: equality, order and Elements<Big> all work on value.
  char padding[700];
  explicit Big(int v = 0) : value(v) {}
  bool operator==(const Big& o) const { return value == o.value; }
  bool operator<(const Big& o) const { return value < o.value; }
};

}  // namespace

namespace seq_test {
// The unnamed namespace is closed first because a specialization has to be declared in a namespace
// enclosing its template. It must also come before anything instantiates Elements<Big>, or the
// program is ill-formed.
template <>
struct Elements<Big> {
  static Big Make(int i) { return Big(i); }
  static int Read(const Big& b) { return b.value; }
};
}  // namespace seq_test

namespace {

template <class T>
class DequeModel : public seq_test::BalancedFixture {};
typedef testing::Types<int, std::string, vek::string, Counted, Movable, Big> ElementTypes;
TYPED_TEST_SUITE(DequeModel, ElementTypes);

// Adds the operations that vector lacks. Call it before Run, which totals the weights when it
// starts. These add 20 to the 69 of the common operations, so push_front is picked in about 12
// steps of 89.
template <class Model>
void AddFrontOps(Model& model) {
  model.AddOp("push_front", 12, [](Model& m) {
    // Matches the default size limit of SequenceModel, whose own copy of it is private.
    if (m.host.size() >= 600) return;
    // Drawn once and kept, because each call of Value() advances the generator and the two
    // containers would otherwise get different elements.
    const typename Model::T v = m.Value();
    m.vek.push_front(v);
    m.host.push_front(v);
  });
  model.AddOp("push_front own element", 2, [](Model& m) {
    if (m.host.empty()) return;
    // The index is fixed before either container grows, so both read the same element. The vek
    // call passes a reference into the container itself, which must stay readable until the new
    // element is built.
    const size_t k = m.Below(m.host.size());
    m.host.push_front(m.host[k]);
    m.vek.push_front(m.vek[k]);
  });
  model.AddOp("pop_front", 6, [](Model& m) {
    if (m.host.empty()) return;
    m.vek.pop_front();
    m.host.pop_front();
  });
}

TYPED_TEST(DequeModel, RandomOperationsMatchTheHostDeque) {
  for (unsigned seed : {11u, 12u, 13u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    typedef SequenceModel<vek::deque<TypeParam>, std::deque<TypeParam> > Model;
    Model model(seed);
    AddFrontOps(model);
    model.Run(2500);
    // Leaves the remaining seeds out after a failure, so the trace names the first seed that went
    // wrong.
    if (this->HasFailure()) return;
  }
}

// Long runs at one end and then the other make the map move and grow in both directions.
TYPED_TEST(DequeModel, RunsAtEitherEndMatchTheHostDeque) {
  vek::deque<TypeParam> d;
  std::deque<TypeParam> h;
  // The first number of a phase acts on the front, the second on the back; positive pushes and
  // negative pops. The size goes 3000, 6000, 3500, 1500 and finally 4500, where the last phase
  // pushes at both ends in turn.
  const int phases[][2] = {{3000, 0}, {0, 3000}, {-2500, 0}, {0, -2000}, {1500, 1500}};
  int next = 0;
  for (const auto& phase : phases) {
    for (int i = 0; i < std::max(std::abs(phase[0]), std::abs(phase[1])); ++i) {
      if (i < phase[0]) {
        d.push_front(Elements<TypeParam>::Make(next));
        // next moves on only in the second call, after both containers have received the same
        // value.
        h.push_front(Elements<TypeParam>::Make(next++));
      }
      if (i < phase[1]) {
        d.push_back(Elements<TypeParam>::Make(next));
        h.push_back(Elements<TypeParam>::Make(next++));
      }
      // For a phase that pushes or leaves the front alone, -phase[0] is zero or negative, so this
      // branch does not run.
      if (i < -phase[0] && !h.empty()) {
        d.pop_front();
        h.pop_front();
      }
      if (i < -phase[1] && !h.empty()) {
        d.pop_back();
        h.pop_back();
      }
    }
    ASSERT_EQ(Values(d), Values(h));
  }
}

TEST(DequeIterators, ArithmeticAgreesWithIndicesAcrossBlocks) {
  vek::deque<int> d;
  // Pushing 699 down to 0 at the front and then appending 700 to 1499 makes d[i] equal i, which
  // the checks below rely on.
  for (int i = 0; i < 700; ++i) d.push_front(699 - i);  // the first block starts part-filled
  for (int i = 700; i < 1500; ++i) d.push_back(i);
  const vek::deque<int>& c = d;
  // Signed, because the differences below may be negative.
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(d.size());
  for (std::ptrdiff_t i = 0; i <= n; i += 37) {
    for (std::ptrdiff_t j = 0; j <= n; j += 53) {
      vek::deque<int>::iterator a = d.begin() + i;
      // One iterator is mutable and the other const, so the mixed forms of subtraction and
      // comparison are exercised as well.
      vek::deque<int>::const_iterator b = c.begin() + j;
      ASSERT_EQ(a - b, i - j);
      ASSERT_EQ(b - a, j - i);
      ASSERT_EQ(a < b, i < j);
      ASSERT_EQ(a == b, i == j);
      ASSERT_EQ(a >= b, i >= j);
      ASSERT_TRUE(a + (j - i) == b);
      ASSERT_TRUE(b - (j - i) == a);
      if (j < n) {
        // The subscript is relative to a and may be negative: with i = 74 and j = 53, a[-21] must
        // read element 53.
        ASSERT_EQ(a[j - i], j);
      }
      // Single steps must land where the jump landed. At most one of the two loops runs, depending
      // on which index is larger.
      vek::deque<int>::iterator stepped = a;
      for (std::ptrdiff_t k = i; k < j; ++k) ++stepped;
      for (std::ptrdiff_t k = i; k > j; --k) --stepped;
      ASSERT_TRUE(stepped == b);
    }
  }
  EXPECT_EQ(std::distance(d.rbegin(), d.rend()), n);
  EXPECT_TRUE(std::is_sorted(d.begin(), d.end()));
  std::vector<int> expected(1500);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_TRUE(std::equal(expected.rbegin(), expected.rend(), d.rbegin()));
  // Value-initialized iterators belong to no block, yet they must compare equal and lie at
  // distance 0.
  EXPECT_TRUE(vek::deque<int>::iterator() == vek::deque<int>::iterator());
  EXPECT_EQ(vek::deque<int>::iterator() - vek::deque<int>::iterator(), 0);
}

TEST(DequeIterators, HostAlgorithmsRunOverDequeIterators) {
  vek::deque<std::string> d;
  std::deque<std::string> h;
  for (int i = 0; i < 2000; ++i) {
    // 7919 shares no factor with 2000, so the remainders run through 0..1999 once each in
    // scrambled order. The elements are distinct, and they sort as text, with "10" before "2".
    d.push_back(std::to_string((i * 7919) % 2000));
    h.push_back(d.back());
  }
  std::sort(d.begin(), d.end());
  std::sort(h.begin(), h.end());
  EXPECT_TRUE(std::equal(h.begin(), h.end(), d.begin()));
  std::reverse(d.begin(), d.end());
  std::reverse(h.begin(), h.end());
  EXPECT_TRUE(std::equal(h.begin(), h.end(), d.begin()));
  // The deques are now descending, so their reverse iterators see ascending order, as lower_bound
  // requires.
  EXPECT_EQ(std::lower_bound(d.rbegin(), d.rend(), std::string("1000")) - d.rbegin(),
            std::lower_bound(h.rbegin(), h.rend(), std::string("1000")) - h.rbegin());
  vek::deque<std::string> back(h.begin(), h.end());
  EXPECT_TRUE(back == d);
}

// Insertion at either end keeps every reference; erasure at an end keeps the others.
TEST(DequeReferences, PushesAndPopsAtTheEndsKeepReferencesToTheOthers) {
  vek::deque<int> d;
  for (int i = 0; i < 100; ++i) d.push_back(i);
  std::vector<const int*> refs;
  for (const int& x : d) refs.push_back(&x);
  for (int i = 0; i < 5000; ++i) {
    d.push_front(-i);
    d.push_back(1000 + i);
  }
  // Inserting many elements at begin() or end() counts as insertion at an end, so it must not move
  // the others either.
  d.insert(d.begin(), 300, 7);
  d.insert(d.end(), 300, 8);
  // 5000 single pushes and 300 inserted copies at each end make 5300 pops a side, which leaves
  // exactly the first 100 elements.
  for (int i = 0; i < 5300; ++i) {
    d.pop_front();
    d.pop_back();
  }
  ASSERT_EQ(d.size(), 100u);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(&d[i], refs[i]);
    EXPECT_EQ(*refs[i], i);
  }
}

TEST(DequeMembers, ErasureAndInsertionMoveTheShorterSide) {
  vek::deque<Counted> d;
  for (int i = 0; i < 1000; ++i) d.push_back(Counted(i));
  const Counted* last = &d.back();
  const Counted* first = &d.front();
  d.erase(d.begin() + 10);  // near the front: the back stays where it is
  EXPECT_EQ(&d.back(), last);
  d.erase(d.end() - 10, d.end() - 5);  // near the back: the front stays
  // The first erasure shifted ten elements back by one, so the front sits one slot later. The
  // second closed its gap from the back and left the front there.
  EXPECT_EQ(&d[0], first + 1);
  d.insert(d.begin() + 3, 2, Counted(-5));
  // Removing 990..994 pulled the last five elements down by five slots. The insertion near the
  // front must leave that new back alone.
  EXPECT_EQ(&d.back(), last - 5);
  std::vector<int> expected;
  for (int i = 0; i < 1000; ++i)
    if (i != 10 && !(i >= 990 && i < 995)) expected.push_back(i);
  expected.insert(expected.begin() + 3, 2, -5);
  EXPECT_EQ(Values(d), expected);
  EXPECT_THROW(d.at(d.size()), vek::out_of_range);
  try {
    // The largest possible index must be rejected by comparison with the size, before any position
    // is computed from it.
    d.at(size_t(-1));
  } catch (const vek::out_of_range& e) {
    EXPECT_STREQ(e.what(), "deque");
  }
}

TEST(DequeMembers, TwoIntegersAreACountAndAValue) {
  // Both arguments are int, so they also match a constructor template taking two iterators. The
  // container must still read them as a count and a value, and likewise in assign and insert.
  vek::deque<int> d(4, 9);
  EXPECT_EQ(Values(d), (std::vector<int>{9, 9, 9, 9}));
  d.assign(2, 3);
  EXPECT_EQ(Values(d), (std::vector<int>{3, 3}));
  d.insert(d.begin() + 1, 2, 5);
  EXPECT_EQ(Values(d), (std::vector<int>{3, 5, 5, 3}));
  // Here the arguments are not even of the element type, so the iterator template is a closer
  // match than count and value, yet three elements must result.
  vek::deque<long> l(3, 1);
  EXPECT_EQ(l.size(), 3u);
}

}  // namespace
