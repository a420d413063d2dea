// istreambuf_iterator's postfix increment: *i++ is the character consumed, whether or not
// anything had read it before, over buffers that hand their text out in runs of every
// length and with no get area at all, for both character types.
#include <gtest/gtest.h>

#include <vek/iterator>
#include <vek/sstream>
#include <vek/streambuf>
#include <vek/string>

#include <random>
#include <string>

#include "streams/input_buffers.h"

namespace {

template <class C>
class IstreambufIterator : public testing::Test {};
typedef testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(IstreambufIterator, CharTypes);

std::string RandomText(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(1 + rng() % 255));
  return s;
}

// The narrow text of what a hand-written copy loop reads: one that tests for the end
// before each step, and one that counts its steps and looks at nothing but *i++.
template <class C>
std::string CopyWithPostfixIncrement(vek::basic_streambuf<C>* b) {
  vek::istreambuf_iterator<C> i(b), end;
  std::string out;
  while (i != end) out.push_back(static_cast<char>(*i++));
  return out;
}
template <class C>
std::string CopyCountedWithPostfixIncrement(vek::basic_streambuf<C>* b, size_t n) {
  vek::istreambuf_iterator<C> i(b), end;
  std::string out;
  for (size_t k = 0; k < n; ++k) out.push_back(static_cast<char>(*i++));
  EXPECT_TRUE(i == end);
  return out;
}

TYPED_TEST(IstreambufIterator, PostfixIncrementYieldsEachCharacterInTurn) {
  for (const vek_test::Shape& shape : vek_test::kShapes) {
    SCOPED_TRACE(shape.name);
    for (const std::string& text : {std::string("abc"), std::string("x"), std::string(""),
                                    RandomText(200, 7), RandomText(1500, 8)}) {
      vek_test::RunBuf<TypeParam> b(text, shape);
      EXPECT_EQ(CopyWithPostfixIncrement(&b), text);
      EXPECT_EQ(b.rest(), "");
      vek_test::RunBuf<TypeParam> counted(text, shape);
      EXPECT_EQ(CopyCountedWithPostfixIncrement(&counted, text.size()), text);
      EXPECT_EQ(counted.rest(), "");
    }
  }
}

// A character already read through *i is the one the step consumes and gives.
TYPED_TEST(IstreambufIterator, PostfixIncrementAfterDereferenceGivesTheSameCharacter) {
  for (const vek_test::Shape& shape : vek_test::kShapes) {
    SCOPED_TRACE(shape.name);
    vek_test::RunBuf<TypeParam> b("abcd", shape);
    vek::istreambuf_iterator<TypeParam> i(&b), end;
    EXPECT_EQ(*i, TypeParam('a'));
    EXPECT_EQ(*i++, TypeParam('a'));
    EXPECT_EQ(*i++, TypeParam('b'));
    EXPECT_EQ(*i, TypeParam('c'));
    EXPECT_EQ(*i, TypeParam('c'));
    EXPECT_EQ(*i++, TypeParam('c'));
    EXPECT_EQ(*i++, TypeParam('d'));
    EXPECT_TRUE(i == end);
    EXPECT_EQ(b.rest(), "");
  }
}

// An iterator made from what i++ returns is i as it was: it shows the consumed character,
// and is at end only when the step was taken at end of input.
TYPED_TEST(IstreambufIterator, AnIteratorFromThePostfixResultShowsTheConsumedCharacter) {
  typedef vek::istreambuf_iterator<TypeParam> It;
  for (const vek_test::Shape& shape : vek_test::kShapes) {
    SCOPED_TRACE(shape.name);
    vek_test::RunBuf<TypeParam> b("pq", shape);
    It i(&b), end;
    It before = i++;
    EXPECT_EQ(*before, TypeParam('p'));
    EXPECT_FALSE(before == end);
    EXPECT_EQ(*i, TypeParam('q'));
    before = i++;
    EXPECT_EQ(*before, TypeParam('q'));
    EXPECT_TRUE(i == end);
    EXPECT_FALSE(before == end);
  }
}

// The same loop over the library's string streams reads back what was written.
TYPED_TEST(IstreambufIterator, PostfixLoopReadsAStringStreamBack) {
  const std::string text = RandomText(5000, 9);
  vek::basic_string<TypeParam> wide;
  for (unsigned char c : text) wide.push_back(TypeParam(c));
  vek::basic_istringstream<TypeParam> in(wide);
  EXPECT_EQ(CopyCountedWithPostfixIncrement(in.rdbuf(), text.size()), text);
}

}  // namespace
