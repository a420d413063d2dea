// vector<void*>: growth, exact reserve, the insert forms and range errors.
#include <vek/vector>

#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

namespace {

// Exercises a vector of pointers whose elements are small integers cast to void*, so they point at
// nothing and must not be dereferenced. Sequence builds the numbers 1 to n by push_back, an
// operation changes them, and Values turns the result back into numbers to compare with a literal
// list. Capacity and begin() are checked beside the contents to show whether a block was reused.
// Several tests rely on push_back doubling: Sequence(4) is exactly full, while Sequence(3) has one
// free slot.
typedef vek::vector<void*> PtrVector;

void* P(size_t i) { return reinterpret_cast<void*>(i); }

// The elements as numbers, for readable expectations.
std::vector<size_t> Values(const PtrVector& v) {
  std::vector<size_t> out;
  for (void* p : v) out.push_back(reinterpret_cast<size_t>(p));
  return out;
}

// Counting from 1 keeps 0 free, so a null element stands out in the expected lists.
PtrVector Sequence(size_t n) {
  PtrVector v;
  for (size_t i = 1; i <= n; ++i) v.push_back(P(i));
  return v;
}

TEST(PointerVector, PushBackDoublesAndReserveIsExact) {
  PtrVector v;
  const size_t expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
  for (size_t i = 0; i < sizeof expected / sizeof *expected; ++i) {
    v.push_back(P(i));
    EXPECT_EQ(v.capacity(), expected[i]) << "after push " << i + 1;
  }
  PtrVector hundred = Sequence(100);
  EXPECT_EQ(hundred.capacity(), 128u);
  void** block = hundred.begin();
  // 100 is below the capacity of 128, so the block stays. This differs from the strings' reserve,
  // which moves even then.
  hundred.reserve(100);
  EXPECT_EQ(hundred.begin(), block);
  // The new capacity is the 200 asked for, not the 256 that doubling would give.
  hundred.reserve(200);
  EXPECT_EQ(hundred.capacity(), 200u);
  EXPECT_EQ(Values(hundred), Values(Sequence(100)));
  EXPECT_EQ(hundred.max_size(), size_t(-1) / sizeof(void*));
}

TEST(PointerVector, InsertFormsWithAndWithoutRoom) {
  typedef std::vector<size_t> V;
  // Some rows pass an element of v as the value, which must be saved before the tail shifts: after
  // a one-place shift the last old slot holds 3, and the result would begin with 3 instead of 4.
  // The fill rows differ in whether the new elements fit within the old tail or reach past the old
  // end, as three at index 3 do.
  struct Case {
    const char* name;
    void (*apply)(PtrVector&);
    V expected;
  } cases[] = {
      {"insert one in the middle", [](PtrVector& v) { v.insert(v.begin() + 1, P(9)); },
       V{1, 9, 2, 3, 4}},
      {"insert one at the end", [](PtrVector& v) { v.insert(v.end(), P(9)); }, V{1, 2, 3, 4, 9}},
      {"insert null", [](PtrVector& v) { v.insert(v.begin()); }, V{0, 1, 2, 3, 4}},
      {"insert own element", [](PtrVector& v) { v.insert(v.begin(), v.back()); }, V{4, 1, 2, 3, 4}},
      {"insert fewer than the tail", [](PtrVector& v) { v.insert(v.begin() + 1, 2, P(7)); },
       V{1, 7, 7, 2, 3, 4}},
      {"insert more than the tail", [](PtrVector& v) { v.insert(v.begin() + 3, 3, P(7)); },
       V{1, 2, 3, 7, 7, 7, 4}},
      {"insert copies of own element", [](PtrVector& v) { v.insert(v.begin(), 2, v[3]); },
       V{4, 4, 1, 2, 3, 4}},
      {"insert none", [](PtrVector& v) { v.insert(v.begin(), 0, P(7)); }, V{1, 2, 3, 4}},
      {"resize up", [](PtrVector& v) { v.resize(6, P(5)); }, V{1, 2, 3, 4, 5, 5}},
      {"resize with nulls", [](PtrVector& v) { v.resize(5); }, V{1, 2, 3, 4, 0}},
      {"resize down", [](PtrVector& v) { v.resize(1); }, V{1}},
      {"erase one", [](PtrVector& v) { EXPECT_EQ(v.erase(v.begin() + 1), v.begin() + 1); },
       V{1, 3, 4}},
      {"erase range", [](PtrVector& v) { EXPECT_EQ(v.erase(v.begin(), v.begin() + 3), v.begin()); },
       V{4}},
      {"pop_back", [](PtrVector& v) { v.pop_back(); }, V{1, 2, 3}},
      {"push_back null", [](PtrVector& v) { v.push_back(); }, V{1, 2, 3, 4, 0}},
  };
  for (int room = 0; room < 2; ++room) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (room ? " with room" : " full"));
      // Four pushes leave a full block of 4, so inserting must move unless the reserve below makes
      // room.
      PtrVector v = Sequence(4);
      if (room) v.reserve(16);
      ASSERT_EQ(v.capacity(), room ? 16u : 4u);
      c.apply(v);
      EXPECT_EQ(Values(v), c.expected);
      if (room) {
        EXPECT_EQ(v.capacity(), 16u);
      }
    }
  }
}

TEST(PointerVector, GrowthOnInsertTakesSizePlusTheLargerOfSizeAndCount) {
  PtrVector v = Sequence(4);
  // Size 4 plus max(4, 10) is 14, which leaves v full. The single insert below therefore moves it
  // again, to 14 + 14 = 28, while w goes from 4 to 8.
  v.insert(v.begin() + 2, 10, P(0));
  EXPECT_EQ(v.capacity(), 14u);
  PtrVector w = Sequence(4);
  v.insert(v.begin(), P(0));
  w.insert(w.begin(), 1, P(0));
  EXPECT_EQ(w.capacity(), 8u);
  EXPECT_EQ(v.capacity(), 28u);
}

TEST(PointerVector, AssignmentReusesTheBlockWhenItFits) {
  PtrVector big = Sequence(10);
  PtrVector small = Sequence(3);
  small = big;
  // The new block matches the ten elements, not the source's capacity of 16.
  EXPECT_EQ(small.capacity(), 10u);
  EXPECT_EQ(Values(small), Values(big));
  void** block = big.begin();
  big = Sequence(2);
  EXPECT_EQ(big.begin(), block);
  EXPECT_EQ(Values(big), (std::vector<size_t>{1, 2}));
  // Self-assignment must not clear or overwrite the elements before they are read.
  big = big;
  EXPECT_EQ(big.size(), 2u);

  PtrVector v = Sequence(3);
  v.assign(2, P(8));
  EXPECT_EQ(Values(v), (std::vector<size_t>{8, 8}));
  v.assign(4, P(9));
  EXPECT_EQ(Values(v), (std::vector<size_t>{9, 9, 9, 9}));
  EXPECT_EQ(v.capacity(), 4u);
  // Seven elements do not fit in 4, and assign takes exactly 7 where the insert rule would give 8.
  v.assign(7, P(6));
  EXPECT_EQ(v.capacity(), 7u);
  const PtrVector copy(v);
  EXPECT_EQ(Values(copy), Values(v));
  PtrVector filled(3, P(5));
  EXPECT_EQ(Values(filled), (std::vector<size_t>{5, 5, 5}));
  EXPECT_EQ(Values(PtrVector(2)), (std::vector<size_t>{0, 0}));
  filled.swap(v);
  EXPECT_EQ(filled.size(), 7u);
  EXPECT_EQ(v.size(), 3u);
}

TEST(PointerVector, AtChecksTheIndex) {
  PtrVector v = Sequence(3);
  EXPECT_EQ(v.at(2), P(3));
  EXPECT_EQ(static_cast<const PtrVector&>(v).at(0), P(1));
  // 3 is the first index past the end; size_t(-1) would slip through a check that treated the
  // index as signed.
  for (size_t index : {size_t(3), size_t(-1)}) {
    try {
      v.at(index);
      ADD_FAILURE() << "no exception for " << index;
    } catch (const vek::logic_error& e) {
      EXPECT_EQ(typeid(e), typeid(vek::out_of_range));
      EXPECT_STREQ(e.what(), "vector");
    }
  }
  EXPECT_THROW(PtrVector().at(0), vek::out_of_range);
  EXPECT_EQ(*v.rbegin(), P(3));
  EXPECT_EQ(v.rend() - v.rbegin(), 3);
}

TEST(PointerVector, ImpossibleReserveFailsInsteadOfCorrupting) {
  PtrVector v = Sequence(2);
  // One element past the limit makes the byte count wrap to 0, so an unchecked multiplication
  // would get a tiny block and appear to succeed.
  EXPECT_THROW(v.reserve(v.max_size() + 1), std::bad_alloc);
  EXPECT_EQ(Values(v), (std::vector<size_t>{1, 2}));
}

}  // namespace
