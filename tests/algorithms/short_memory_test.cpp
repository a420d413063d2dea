// The algorithms that use a temporary buffer, run with none to be had and with one too
// small: stable_sort, inplace_merge and stable_partition must give the same results, in the
// bounds the standard gives them without memory. Every allocation function of the program
// is replaced, so that blocks go back to the allocator they came from.
#include <gtest/gtest.h>

#include <vek/algorithm>
#include <vek/list>
#include <vek/string>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "algorithms/algo_test_support.h"
#include "faults/replaced_new.h"

namespace {
size_t g_nothrow_limit = size_t(-1);  // larger nothrow requests fail
}  // namespace

void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return size > g_nothrow_limit ? nullptr : std::malloc(size != 0 ? size : 1);
}

namespace {

using algo_test::CountingLess;
using algo_test::Keyed;
using algo_test::Shape;

// A limit on the bytes a temporary buffer may take for the life of the object.
struct MemoryLimit {
  explicit MemoryLimit(size_t bytes) { g_nothrow_limit = bytes; }
  ~MemoryLimit() { g_nothrow_limit = size_t(-1); }
};

// No buffer at all, and room for a few elements only.
const std::vector<size_t>& Limits() {
  static const std::vector<size_t> limits = {0, 5 * sizeof(Keyed), 100 * sizeof(Keyed)};
  return limits;
}

long NLog2SquaredN(long n) {
  const double l = std::log2(static_cast<double>(n < 2 ? 2 : n));
  return static_cast<long>(n * l * l);
}

template <class F>
void ForEachLimitAndInput(F f) {
  for (size_t limit : Limits()) {
    SCOPED_TRACE(testing::Message() << "buffer limit " << limit << " bytes");
    algo_test::ForEachInput([&](const std::vector<int>& keys, Shape) {
      MemoryLimit memory(limit);
      f(keys);
    });
  }
}

TEST(ShortMemory, StableSortKeepsOrderAndStaysWithinNLogSquaredN) {
  ForEachLimitAndInput([](const std::vector<int>& keys) {
    const std::vector<Keyed> input = algo_test::Tagged(keys);
    std::vector<Keyed> expected = input;
    std::stable_sort(expected.begin(), expected.end());
    std::vector<Keyed> v = input;
    long calls = 0;
    vek::stable_sort(v.begin(), v.end(), CountingLess{&calls});
    EXPECT_EQ(v, expected);
    EXPECT_LE(calls, NLog2SquaredN(static_cast<long>(v.size())));
  });
}

TEST(ShortMemory, InplaceMergeKeepsOrderAndStaysWithinNLogN) {
  ForEachLimitAndInput([](const std::vector<int>& keys) {
    std::vector<Keyed> v = algo_test::Tagged(keys);
    const size_t n = v.size();
    for (size_t cut : {size_t(0), n / 3, n / 2, n}) {
      std::vector<Keyed> w = v;
      std::stable_sort(w.begin(), w.begin() + cut);
      std::stable_sort(w.begin() + cut, w.end());
      std::vector<Keyed> expected = w;
      std::inplace_merge(expected.begin(), expected.begin() + cut, expected.end());
      long calls = 0;
      vek::inplace_merge(w.begin(), w.begin() + cut, w.end(), CountingLess{&calls});
      EXPECT_EQ(w, expected) << "cut at " << cut;
      const double l = std::log2(static_cast<double>(n < 2 ? 2 : n));
      EXPECT_LE(calls, static_cast<long>(2 * n * l) + 1);
    }
  });
}

TEST(ShortMemory, InplaceMergeOnAListKeepsOrder) {
  ForEachLimitAndInput([](const std::vector<int>& keys) {
    std::vector<Keyed> v = algo_test::Tagged(keys);
    const size_t cut = v.size() / 2;
    std::stable_sort(v.begin(), v.begin() + cut);
    std::stable_sort(v.begin() + cut, v.end());
    vek::list<Keyed> l(v.begin(), v.end());
    vek::list<Keyed>::iterator middle = l.begin();
    std::advance(middle, cut);
    std::inplace_merge(v.begin(), v.begin() + cut, v.end());
    vek::inplace_merge(l.begin(), middle, l.end());
    EXPECT_TRUE(std::equal(l.begin(), l.end(), v.begin()));
  });
}

bool EvenKey(const Keyed& k) { return k.key % 2 == 0; }

TEST(ShortMemory, StablePartitionKeepsOrderTestingEachElementOnce) {
  ForEachLimitAndInput([](const std::vector<int>& keys) {
    std::vector<Keyed> v = algo_test::Tagged(keys);
    std::vector<Keyed> expected = v;
    const auto host_cut = std::stable_partition(expected.begin(), expected.end(), EvenKey);
    long tests = 0;
    const auto cut = vek::stable_partition(v.begin(), v.end(), [&](const Keyed& k) {
      ++tests;
      return EvenKey(k);
    });
    EXPECT_EQ(v, expected);
    EXPECT_EQ(cut - v.begin(), host_cut - expected.begin());
    EXPECT_EQ(tests, static_cast<long>(v.size()));
  });
}

// The library's strings are carried by swapping, which needs no buffer elements copied.
TEST(ShortMemory, StableSortOfLibraryStringsWithoutMemory) {
  MemoryLimit memory(0);
  std::vector<vek::string> v;
  std::vector<std::string> expected;
  for (int k : algo_test::MakeInts(Shape::kFewValues, 3000)) {
    v.push_back(vek::string(std::to_string(k).c_str()));
    expected.push_back(std::to_string(k));
  }
  std::stable_sort(expected.begin(), expected.end());
  vek::stable_sort(v.begin(), v.end());
  for (size_t i = 0; i < v.size(); ++i) ASSERT_EQ(std::string(v[i].c_str()), expected[i]);
}

}  // namespace
