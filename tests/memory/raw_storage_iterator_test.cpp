// raw_storage_iterator constructs, never assigns: each value written through it is copy-
// constructed in the storage its iterator designates, in the order of the iterator.
#include <gtest/gtest.h>

#include <vek/iterator>
#include <vek/memory>

#include <algorithm>
#include <iterator>
#include <new>
#include <type_traits>
#include <vector>

namespace {

struct Counts {
  int copies = 0, assignments = 0, destructions = 0;
};

// Records its copy constructions and assignments; a constructed object carries a mark that
// raw memory does not.
struct Tracked {
  static Counts counts;
  static constexpr unsigned kMark = 0x5eed;
  int value;
  unsigned mark;
  explicit Tracked(int v) : value(v), mark(kMark) {}
  Tracked(const Tracked& o) : value(o.value), mark(kMark) { ++counts.copies; }
  Tracked& operator=(const Tracked& o) {
    value = o.value;
    ++counts.assignments;
    return *this;
  }
  ~Tracked() {
    mark = 0;
    ++counts.destructions;
  }
};
Counts Tracked::counts;

// Uninitialised storage for n objects, cleared to a pattern that is no constructed object.
class Storage {
 public:
  explicit Storage(size_t n) : n_(n), bytes_(n * sizeof(Tracked) + 1) {
    std::fill(bytes_.begin(), bytes_.end(), static_cast<unsigned char>(0xA5));
  }
  Tracked* begin() { return reinterpret_cast<Tracked*>(bytes_.data()); }
  Tracked* end() { return begin() + n_; }
  void destroy() {
    for (Tracked* p = begin(); p != end(); ++p) p->~Tracked();
  }

 private:
  size_t n_;
  std::vector<unsigned char> bytes_;
};

std::vector<Tracked> sources(size_t n) {
  std::vector<Tracked> v;
  v.reserve(n);
  for (size_t i = 0; i < n; ++i) v.push_back(Tracked(static_cast<int>(i * 7 + 1)));
  return v;
}

class RawStorageIterator : public testing::TestWithParam<size_t> {};

TEST_P(RawStorageIterator, CopyConstructsEachValueInPlace) {
  const size_t n = GetParam();
  std::vector<Tracked> src = sources(n);
  Storage store(n);
  Tracked::counts = Counts();
  typedef vek::raw_storage_iterator<Tracked*, Tracked> It;
  It out = std::copy(src.begin(), src.end(), It(store.begin()));
  EXPECT_EQ(Tracked::counts.copies, static_cast<int>(n));
  EXPECT_EQ(Tracked::counts.assignments, 0);
  for (size_t i = 0; i < n; ++i) {
    EXPECT_EQ(store.begin()[i].mark, Tracked::kMark) << i;
    EXPECT_EQ(store.begin()[i].value, src[i].value) << i;
  }
  (void)out;
  store.destroy();
  EXPECT_EQ(Tracked::counts.destructions, static_cast<int>(n));
}

// Over a reverse iterator the storage fills from its end.
TEST_P(RawStorageIterator, FollowsItsIterator) {
  const size_t n = GetParam();
  std::vector<Tracked> src = sources(n);
  Storage store(n);
  Tracked::counts = Counts();
  typedef vek::reverse_iterator<Tracked*> Backwards;
  std::copy(src.begin(), src.end(),
            vek::raw_storage_iterator<Backwards, Tracked>(Backwards(store.end())));
  EXPECT_EQ(Tracked::counts.copies, static_cast<int>(n));
  for (size_t i = 0; i < n; ++i) EXPECT_EQ(store.begin()[n - 1 - i].value, src[i].value) << i;
  store.destroy();
}

INSTANTIATE_TEST_SUITE_P(Sizes, RawStorageIterator, testing::Values(0, 1, 2, 17, 1000));

TEST(RawStorageIteratorSteps, PrefixPostfixAndDereference) {
  Storage store(3);
  typedef vek::raw_storage_iterator<Tracked*, Tracked> It;
  It it(store.begin());
  EXPECT_EQ(&*it, &it) << "dereference yields the iterator, for assignment through it";
  It before = it++;
  *it = Tracked(20);  // the second place, then the first through the copy made before the step
  *before = Tracked(10);
  ++it;
  *it = Tracked(30);
  EXPECT_EQ(store.begin()[0].value, 10);
  EXPECT_EQ(store.begin()[1].value, 20);
  EXPECT_EQ(store.begin()[2].value, 30);
  store.destroy();
  static_assert(
      std::is_same<std::iterator_traits<It>::iterator_category, std::output_iterator_tag>::value,
      "an output iterator");
}

}  // namespace
