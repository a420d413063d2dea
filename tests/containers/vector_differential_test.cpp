// vector beside the host's vector: random operation sequences over several element types, the
// growth rule the library's pointer vector follows, range dispatch, and code that mixes vek
// and host containers and algorithms.
#include "containers/sequence_model.h"

#include <vek/string>
#include <vek/vector>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <list>
#include <numeric>
#include <string>
#include <vector>

namespace {

using seq_test::Counted;
using seq_test::Elements;
using seq_test::InputIter;
using seq_test::Movable;
using seq_test::SequenceModel;
using seq_test::Values;

// The base fixture resets the census and the block ledger before each test and checks them
// afterwards, so for Counted and Movable a leaked or doubly destroyed element fails the test even
// when all values match.
template <class T>
class VectorModel : public seq_test::BalancedFixture {};
typedef testing::Types<int, std::string, vek::string, Counted, Movable> ElementTypes;
TYPED_TEST_SUITE(VectorModel, ElementTypes);

TYPED_TEST(VectorModel, RandomOperationsMatchTheHostVector) {
  for (unsigned seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    typedef SequenceModel<vek::vector<TypeParam>, std::vector<TypeParam> > Model;
    Model model(seed);
    model.AddOp("reserve", 2, [](Model& m) {
      const size_t n = m.Below(800), before = m.vek.capacity();
      // Taken before the call so that it can show whether the elements moved. It is compared only
      // when n fits the old capacity, because a reallocation would invalidate it.
      typename vek::vector<TypeParam>::const_iterator block = m.vek.begin();
      m.vek.reserve(n);
      m.host.reserve(n);
      // The capacity must be exact, not rounded up: from 100, reserve(150) gives 150, while
      // reserve(50) leaves 100 and the block in place.
      EXPECT_EQ(m.vek.capacity(), std::max(before, n));
      if (n <= before) {
        EXPECT_EQ(m.vek.begin(), block);
      }
    });
    model.AddOp("capacity holds the size", 1, [](Model& m) {
      EXPECT_GE(m.vek.capacity(), m.vek.size());
      EXPECT_GE(m.vek.max_size(), m.vek.capacity());
    });
    model.Run(2500);
    // A failure ends the test here, so the report stays with the first seed that failed.
    if (this->HasFailure()) return;
  }
}

// One operation, written once for both the vector under test and the pointer vector.
template <class T>
struct GrowthCase {
  const char* name;
  // Both functions receive the vector to change and a host vector of source values, which the
  // operations index up to position 70.
  std::function<void(vek::vector<T>&, const std::vector<T>&)> on_elements;
  std::function<void(vek::vector<void*>&, const std::vector<void*>&)> on_pointers;
};
template <class T, class F>
GrowthCase<T> Growth(const char* name, F f) {
  // The one generic lambda is stored twice, and each std::function instantiates it for its own
  // vector type. An operation must therefore compile for T as well as for void*.
  return GrowthCase<T>{name, f, f};
}

template <class V>
V Filled(const std::vector<typename V::value_type>& values, size_t size, size_t capacity) {
  // The range constructor sets the size and reserve then raises the capacity to the requested
  // figure. This relies on reserve being exact, and on values holding at least size elements.
  V v(values.begin(), values.begin() + size);
  v.reserve(capacity);
  return v;
}

TYPED_TEST(VectorModel, EveryGrowingMemberFollowsThePointerVectorGrowthRule) {
  typedef TypeParam T;
  std::vector<T> values;
  std::vector<void*> pointers;
  for (int i = 0; i < 300; ++i) {
    values.push_back(Elements<T>::Make(i));
    // The pointers are just distinct non-null numbers, 1 to 300, and are never dereferenced.
    pointers.push_back(reinterpret_cast<void*>(static_cast<size_t>(i + 1)));
  }
  auto in_middle = [](auto& v) { return v.begin() + v.size() / 2; };
  // Each operation names its values by index in src, so the same text works for elements and for
  // pointers. The addresses &src[0] and &src[7] form a forward range whose length can be measured
  // in advance, while the InputIter cases offer a single pass whose length is unknown until it has
  // been read.
  const GrowthCase<T> cases[] = {
      Growth<T>("push_back", [](auto& v, const auto& src) { v.push_back(src[0]); }),
      Growth<T>("insert one in front",
                [](auto& v, const auto& src) { v.insert(v.begin(), src[1]); }),
      Growth<T>("insert 3 in the middle",
                [&](auto& v, const auto& src) { v.insert(in_middle(v), 3, src[2]); }),
      Growth<T>("insert 100 at the end",
                [](auto& v, const auto& src) { v.insert(v.end(), 100, src[3]); }),
      Growth<T>("insert a forward range of 7",
                [&](auto& v, const auto& src) { v.insert(in_middle(v), &src[0], &src[7]); }),
      Growth<T>("insert an input range of 9 at the end",
                [](auto& v, const auto& src) {
                  // Decay strips the const and the reference from src[0], leaving the plain
                  // element type that InputIter takes as its argument.
                  typedef typename std::decay<decltype(src[0])>::type E;
                  v.insert(v.end(), InputIter<E>(&src[0]), InputIter<E>(&src[9]));
                }),
      Growth<T>("insert an input range of 9 in the middle",
                [&](auto& v, const auto& src) {
                  typedef typename std::decay<decltype(src[0])>::type E;
                  v.insert(in_middle(v), InputIter<E>(&src[0]), InputIter<E>(&src[9]));
                }),
      Growth<T>("resize by 5", [](auto& v, const auto& src) { v.resize(v.size() + 5, src[4]); }),
      Growth<T>("reserve 40", [](auto& v, const auto&) { v.reserve(40); }),
      Growth<T>("assign 50 copies", [](auto& v, const auto& src) { v.assign(50, src[5]); }),
      Growth<T>("assign a range of 60",
                [](auto& v, const auto& src) { v.assign(&src[0], &src[60]); }),
      Growth<T>("assign a vector of 70",
                [](auto& v, const auto& src) {
                  // Since v is a reference, decltype(v) is one too, and decay gives the vector
                  // type needed to build the temporary.
                  v = typename std::decay<decltype(v)>::type(&src[0], &src[70]);
                }),
  };
  const size_t sizes[] = {0, 1, 4, 5, 8, 33, 130};
  for (const GrowthCase<T>& c : cases) {
    for (size_t size : sizes) {
      // The spare room makes the vector full, nearly full or half full: size 4 starts with
      // capacity 4, 7 or 8. An operation can thus fit in place or be forced to grow.
      for (size_t spare : {size_t(0), size_t(3), size}) {
        SCOPED_TRACE(testing::Message()
                     << c.name << " from size " << size << ", capacity " << size + spare);
        vek::vector<T> v = Filled<vek::vector<T> >(values, size, size + spare);
        vek::vector<void*> p = Filled<vek::vector<void*> >(pointers, size, size + spare);
        // The growth comparison means something only if both vectors start from the same capacity,
        // so a difference here ends the test.
        ASSERT_EQ(v.capacity(), p.capacity());
        // Later rounds start from the capacity that the earlier growth left. For push_back from
        // size 1 and capacity 1, the rounds should give capacities 2, 4 and 4. Sizes and
        // capacities are compared here, not contents.
        for (int round = 0; round < 3; ++round) {
          c.on_elements(v, values);
          c.on_pointers(p, pointers);
          EXPECT_EQ(v.size(), p.size());
          EXPECT_EQ(v.capacity(), p.capacity()) << "round " << round;
        }
      }
    }
  }
}

TYPED_TEST(VectorModel, PushBackDoublesAndExactReserve) {
  vek::vector<TypeParam> v;
  std::vector<size_t> capacities;
  for (int i = 0; i < 100; ++i) {
    v.push_back(Elements<TypeParam>::Make(i));
    // Only changes are recorded, so a hundred insertions shrink to a short list. It ends at 128
    // because 64 is too small for 100 elements.
    if (capacities.empty() || capacities.back() != v.capacity()) capacities.push_back(v.capacity());
  }
  EXPECT_EQ(capacities, (std::vector<size_t>{1, 2, 4, 8, 16, 32, 64, 128}));
  v.reserve(100);
  EXPECT_EQ(v.capacity(), 128u);
  // An explicit reserve does not follow the doubling rule: from 128 it must reach exactly 200, not
  // 256.
  v.reserve(200);
  EXPECT_EQ(v.capacity(), 200u);
  std::vector<int> expected(100);
  std::iota(expected.begin(), expected.end(), 0);
  // Reading the numbers back shows that each element survived the reallocations in its place. A
  // lost string would read as -1.
  EXPECT_EQ(Values(v), expected);
}

TEST(VectorRange, TwoIntegersAreACountAndAValue) {
  // Two arguments of the same integer type also fit a constructor template that takes two
  // iterators, and fit it better than a count and a value. The vector must tell them apart and
  // make five sevens.
  vek::vector<int> v(5, 7);
  EXPECT_EQ(Values(v), (std::vector<int>{7, 7, 7, 7, 7}));
  vek::vector<long> w(3, 2);
  EXPECT_EQ(w.size(), 3u);
  EXPECT_EQ(w[2], 2);
  vek::vector<char> c(2, 'x');
  EXPECT_EQ(c.size(), 2u);
  EXPECT_EQ(c[1], 'x');
  v.assign(2, 9);
  EXPECT_EQ(Values(v), (std::vector<int>{9, 9}));
  v.insert(v.begin() + 1, 3, 4);
  EXPECT_EQ(Values(v), (std::vector<int>{9, 4, 4, 4, 9}));
  // Here count and value are both unsigned and already of the exact parameter types.
  vek::vector<size_t> s(size_t(2), size_t(6));
  EXPECT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0], 6u);
  const short shorts[] = {1, 2, 3};
  // Pointers must still be taken as a range, with each short converted to int.
  vek::vector<int> widened(shorts, shorts + 3);
  EXPECT_EQ(Values(widened), (std::vector<int>{1, 2, 3}));
}

TEST(VectorRange, AtReportsOutOfRangeAsTheLibraryDoes) {
  vek::vector<std::string> v(2, "a");
  // Index 2 equals the size and is the first bad one. The value size_t(-1) is the largest index
  // there is, and would slip through if the bound were compared as a signed number.
  for (size_t i : {size_t(2), size_t(3), size_t(-1)}) {
    try {
      v.at(i);
      ADD_FAILURE() << "no exception for " << i;
    } catch (const vek::out_of_range& e) {
      EXPECT_STREQ(e.what(), "vector");
    }
  }
  EXPECT_THROW(vek::vector<int>().at(0), vek::out_of_range);
}

TEST(VectorRange, ImpossibleSizesReportLengthError) {
  vek::vector<std::string> v(3, "keep");
  EXPECT_THROW(v.reserve(v.max_size() + 1), vek::length_error);
  EXPECT_EQ(v.size(), 3u);
  // The count alone does not exceed max_size, but added to the three elements present it does. The
  // check therefore has to include the current size.
  EXPECT_THROW(v.insert(v.end(), v.max_size(), "x"), vek::length_error);
  // Both failed calls must leave the three strings as they were.
  EXPECT_TRUE(std::equal(v.begin(), v.end(), std::vector<std::string>(3, "keep").begin()));
  // With a four-byte int the size in bytes would not fit in size_t, so the count must be rejected
  // before it is multiplied.
  EXPECT_THROW(vek::vector<int>(size_t(-1) / 2), vek::length_error);
  // The library's pointer vector keeps reporting a failed allocation.
  vek::vector<void*> p(2);
  EXPECT_THROW(p.reserve(p.max_size() + 1), std::bad_alloc);
}

TEST(VectorInterop, MixesWithHostContainersAndAlgorithms) {
  std::vector<vek::string> host_of_vek;
  for (const char* s : {"pear", "fig", "apple", "kiwi"}) host_of_vek.push_back(s);
  vek::vector<vek::string> vek_of_vek(host_of_vek.begin(), host_of_vek.end());
  // The host's sort needs random access iterators and moves elements about through them, so this
  // exercises the iterator traits as well as vek::string's assignment and comparison.
  std::sort(vek_of_vek.begin(), vek_of_vek.end());
  std::sort(host_of_vek.begin(), host_of_vek.end());
  EXPECT_TRUE(std::equal(vek_of_vek.begin(), vek_of_vek.end(), host_of_vek.begin()));
  EXPECT_EQ(std::distance(vek_of_vek.rbegin(), vek_of_vek.rend()), 4);

  const std::list<std::string> words = {"one", "two", "three"};
  vek::vector<std::string> vek_of_host(words.begin(), words.end());
  // The reversed words go in after the first "one", so "two" appears once from each direction,
  // which the count below relies on.
  vek_of_host.insert(vek_of_host.begin() + 1, words.rbegin(), words.rend());
  std::vector<std::string> copied;
  std::copy(vek_of_host.begin(), vek_of_host.end(), std::back_inserter(copied));
  EXPECT_EQ(copied, (std::vector<std::string>{"one", "three", "two", "one", "two", "three"}));
  EXPECT_EQ(std::count(vek_of_host.begin(), vek_of_host.end(), "two"), 2);
}

TEST(VectorInterop, NestedContainersKeepTheirElementsAcrossGrowth) {
  vek::vector<vek::vector<vek::string> > nested;
  std::vector<std::vector<std::string> > expected;
  for (int i = 0; i < 200; ++i) {
    vek::vector<vek::string> row;
    std::vector<std::string> expected_row;
    // Rows hold one to seven strings. As j stays below 10, i * 10 + j is different for each
    // string, so a row or string that lands in the wrong place is noticed.
    for (int j = 0; j <= i % 7; ++j) {
      row.push_back(Elements<vek::string>::Make(i * 10 + j));
      expected_row.push_back(Elements<std::string>::Make(i * 10 + j));
    }
    // Every third row goes in front and the others in the middle, so existing rows are shifted as
    // well as carried over when the block grows. The host vector gets the same positions.
    nested.insert(nested.begin() + (i % 3 == 0 ? 0 : nested.size() / 2), row);
    expected.insert(expected.begin() + (i % 3 == 0 ? 0 : expected.size() / 2), expected_row);
  }
  // Removing 40 of the 200 rows from the inside makes the rows behind the gap move down.
  nested.erase(nested.begin() + 10, nested.begin() + 50);
  expected.erase(expected.begin() + 10, expected.begin() + 50);
  // The sizes are asserted before the loops because these index both containers with the same
  // numbers.
  ASSERT_EQ(nested.size(), expected.size());
  for (size_t i = 0; i < nested.size(); ++i) {
    ASSERT_EQ(nested[i].size(), expected[i].size());
    for (size_t j = 0; j < nested[i].size(); ++j)
      EXPECT_STREQ(nested[i][j].c_str(), expected[i][j].c_str());
  }
  vek::vector<std::vector<int> > host_rows(3, std::vector<int>(4, 1));
  host_rows.insert(host_rows.begin(), std::vector<int>(2, 5));
  EXPECT_EQ(host_rows[0], std::vector<int>(2, 5));
  // The insertion in front moved the old rows up by one, so index 3 is now the last of the
  // original three.
  EXPECT_EQ(host_rows[3], std::vector<int>(4, 1));
}

}  // namespace
