// stable_sort, stable_partition and inplace_merge fill a temporary buffer with copies of an
// element before they start. With element copies, assignments and comparisons failing at
// each operation in turn, from the first copy into the buffer to the last step of the work,
// no object and no block may be left behind, the range keeps its length and values, and the
// first run that completes gives the host's result. Every allocation function of the
// program is replaced, to count the blocks alive.
#include <gtest/gtest.h>

#include <vek/algorithm>
#include <vek/list>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <new>
#include <set>
#include <vector>

#include "algorithms/algo_test_support.h"

namespace {
long g_blocks = 0;  // blocks from operator new not yet deleted

void* NewBlock(size_t size) {
  void* p = std::malloc(size != 0 ? size : 1);
  if (p != nullptr) ++g_blocks;
  return p;
}
void DeleteBlock(void* p) {
  if (p == nullptr) return;
  --g_blocks;
  std::free(p);
}
}  // namespace

void* operator new(size_t size) {
  if (void* p = NewBlock(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return NewBlock(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return NewBlock(size); }
void operator delete(void* p) noexcept { DeleteBlock(p); }
void operator delete[](void* p) noexcept { DeleteBlock(p); }
void operator delete(void* p, size_t) noexcept { DeleteBlock(p); }
void operator delete[](void* p, size_t) noexcept { DeleteBlock(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { DeleteBlock(p); }

namespace {

using algo_test::Fragile;

bool Odd(const Fragile& f) { return f.v % 2 != 0; }
bool OddValue(int v) { return v % 2 != 0; }

// An algorithm over a vector or a list of Fragile, with the host's result for the same input.
struct Case {
  const char* name;
  std::function<void(std::vector<Fragile>&)> run_vector;
  std::function<void(vek::list<Fragile>&)> run_list;
  std::function<void(std::vector<int>&)> host;
  size_t cut;  // where the sorted halves of inplace_merge meet
};

template <class Range>
typename Range::iterator At(Range& r, size_t n) {
  typename Range::iterator i = r.begin();
  std::advance(i, n);
  return i;
}

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"stable_sort", [](std::vector<Fragile>& v) { vek::stable_sort(v.begin(), v.end()); },
       nullptr, [](std::vector<int>& v) { std::stable_sort(v.begin(), v.end()); }, 0},
      {"stable_partition",
       [](std::vector<Fragile>& v) { vek::stable_partition(v.begin(), v.end(), Odd); },
       [](vek::list<Fragile>& l) { vek::stable_partition(l.begin(), l.end(), Odd); },
       [](std::vector<int>& v) { std::stable_partition(v.begin(), v.end(), OddValue); }, 0},
      {"inplace_merge",
       [](std::vector<Fragile>& v) { vek::inplace_merge(v.begin(), At(v, 13), v.end()); },
       [](vek::list<Fragile>& l) { vek::inplace_merge(l.begin(), At(l, 13), l.end()); },
       [](std::vector<int>& v) { std::inplace_merge(v.begin(), v.begin() + 13, v.end()); }, 13},
  };
  return cases;
}

std::vector<int> Input(const Case& c, size_t n) {
  std::vector<int> v = algo_test::MakeInts(algo_test::Shape::kRandom, static_cast<int>(n));
  for (int& x : v) x %= 10;
  if (c.cut != 0) {
    std::sort(v.begin(), v.begin() + c.cut);
    std::sort(v.begin() + c.cut, v.end());
  }
  return v;
}

template <class Range>
std::vector<int> Values(const Range& r) {
  std::vector<int> out;
  for (const Fragile& f : r) out.push_back(f.v);
  return out;
}

// Runs the algorithm with the countdown set to fail at each operation in turn, until a run
// completes; returns the number of runs that failed.
template <class Range>
int FailAtEveryStep(const Case& c, const std::function<void(Range&)>& run, size_t n) {
  const std::vector<int> input = Input(c, n);
  std::vector<int> expected = input;
  c.host(expected);
  const std::set<int> values(input.begin(), input.end());
  for (long fail_at = 0;; ++fail_at) {
    Range r(input.begin(), input.end());
    const long live = Fragile::live, blocks = g_blocks;
    bool failed = false;
    Fragile::countdown = fail_at;
    try {
      run(r);
    } catch (const Fragile::Failure&) {
      failed = true;
    }
    Fragile::countdown = -1;
    EXPECT_EQ(Fragile::live, live) << "objects leaked failing at " << fail_at;
    EXPECT_EQ(g_blocks, blocks) << "blocks leaked failing at " << fail_at;
    const std::vector<int> after = Values(r);
    EXPECT_EQ(after.size(), n);
    for (int v : after) EXPECT_TRUE(values.count(v)) << v << " failing at " << fail_at;
    if (!failed) {
      EXPECT_EQ(after, expected);
      return static_cast<int>(fail_at);
    }
    if (testing::Test::HasFailure()) return static_cast<int>(fail_at);
  }
}

TEST(BufferedAlgorithmsFaults, AFailingCopyLeaksNoObjectAndNoBlockInAVector) {
  for (const Case& c : Cases())
    for (size_t n : {size_t(20), size_t(41)}) {
      SCOPED_TRACE(testing::Message() << c.name << ", n = " << n);
      // The buffer alone takes a copy for each of its elements and one to hand back.
      EXPECT_GT(FailAtEveryStep<std::vector<Fragile>>(c, c.run_vector, n), 10);
      EXPECT_EQ(Fragile::live, 0);
    }
}

TEST(BufferedAlgorithmsFaults, AFailingCopyLeaksNoObjectAndNoBlockInAList) {
  for (const Case& c : Cases()) {
    if (!c.run_list) continue;
    for (size_t n : {size_t(20), size_t(41)}) {
      SCOPED_TRACE(testing::Message() << c.name << ", n = " << n);
      EXPECT_GT(FailAtEveryStep<vek::list<Fragile>>(c, c.run_list, n), 10);
      EXPECT_EQ(Fragile::live, 0);
    }
  }
}

}  // namespace
