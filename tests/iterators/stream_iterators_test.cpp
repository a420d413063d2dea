// istream_iterator and ostream_iterator over the library's narrow and wide string streams:
// what is written reads back, the text written is the host's, and end-of-stream iterators
// compare as they should.
#include <gtest/gtest.h>

#include <vek/iterator>
#include <vek/sstream>
#include <vek/string>

#include <algorithm>
#include <climits>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "streams/input_buffers.h"

namespace {

using vek_test::narrow;

// Test text is written once as narrow literals and converted here to the character type under
// test.
template <class C>
vek::basic_string<C> text(const std::string& s) {
  return vek_test::widen_text<C>(s);
}

std::vector<long> random_longs(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::vector<long> v;
  const long edges[] = {0, -1, 1, LONG_MAX, LONG_MIN};
  // The edge values come first, in order: n = 1 gives just 0, and n = 5 gives exactly the five
  // edges. Later values are differences of two draws, so both signs occur.
  for (size_t i = 0; i < n; ++i)
    v.push_back(i < 5 ? edges[i] : static_cast<long>(rng()) - static_cast<long>(rng() / 2));
  return v;
}

// Writes values through an ostream_iterator and reads them back through istream_iterator.
template <class C, class T>
std::vector<T> round_trip(const std::vector<T>& values, const char* delim) {
  // The delimiter has to be whitespace, since extraction skips it between values; a comma would
  // stop the reading after the first number. The one written after the last value does no harm for
  // the same reason.
  vek::basic_ostringstream<C> os;
  // Seventeen significant digits identify any double exactly. With the default of six, most random
  // values would read back as different numbers.
  os.precision(17);
  // The iterator receives only a pointer to the delimiter, so the string behind it is a named
  // variable that lives through the whole copy.
  vek::basic_string<C> d = text<C>(delim);
  std::copy(values.begin(), values.end(), vek::ostream_iterator<T, C>(os, d.c_str()));
  vek::basic_istringstream<C> is(os.str());
  std::vector<T> back;
  // The default-constructed iterator marks the end; the copy stops when a read fails at the end of
  // the text.
  std::copy(vek::istream_iterator<T, C>(is), vek::istream_iterator<T, C>(),
            std::back_inserter(back));
  return back;
}

// The fixture is empty and exists to carry the character type. The plain TESTs at the end share
// its name but run once, without a type parameter.
template <class C>
class StreamIterators : public testing::Test {};
typedef testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(StreamIterators, CharTypes);

TYPED_TEST(StreamIterators, IntegersReadBackWhatWasWritten) {
  // With n = 0 nothing is written, so the reader must equal the end iterator straight away and
  // give an empty vector.
  for (size_t n : {0, 1, 5, 40, 3000}) {
    std::vector<long> values = random_longs(n, static_cast<unsigned>(n));
    EXPECT_EQ((round_trip<TypeParam>(values, " ")), values) << n;
    EXPECT_EQ((round_trip<TypeParam>(values, "\n\t")), values) << n;
  }
}

TYPED_TEST(StreamIterators, FloatingPointAndStringsReadBack) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> dist(-1e6, 1e6);
  // 1.7976931348623157e308 is the largest finite double, so text rounded up in its last digit
  // could overflow on reading. The comparison is exact, with no tolerance.
  std::vector<double> doubles = {0.0, -0.5, 1e-300, 1.7976931348623157e308};
  for (int i = 0; i < 200; ++i) doubles.push_back(dist(rng));
  EXPECT_EQ((round_trip<TypeParam>(doubles, " ")), doubles);

  std::vector<vek::basic_string<TypeParam> > words;
  // No word contains a space, because string extraction ends at whitespace; punctuation and digits
  // must stay inside a word.
  for (const char* w : {"alpha", "b", "gamma-delta", "42", "x_y"})
    words.push_back(text<TypeParam>(w));
  // Two spaces count as one gap: they must not produce an empty word between neighbours.
  EXPECT_EQ((round_trip<TypeParam>(words, "  ")), words);
}

// Without a delimiter the values run together; with one, each value is followed by it. The
// text is what the host's ostream_iterator writes on the host's stream.
TYPED_TEST(StreamIterators, WritesTheHostsText) {
  std::vector<long> values = random_longs(50, 9);
  // Null selects the constructor without a delimiter, while "" passes an empty one; both must
  // write the same text.
  for (const char* delim : {static_cast<const char*>(0), "", ", ", "|"}) {
    std::ostringstream host;
    vek::basic_ostringstream<TypeParam> os;
    // A string can't be built from a null pointer, so "" takes its place; the null branch below
    // never uses d.
    vek::basic_string<TypeParam> d = text<TypeParam>(delim ? delim : "");
    if (delim) {
      std::copy(values.begin(), values.end(), std::ostream_iterator<long>(host, delim));
      std::copy(values.begin(), values.end(),
                vek::ostream_iterator<long, TypeParam>(os, d.c_str()));
    } else {
      std::copy(values.begin(), values.end(), std::ostream_iterator<long>(host));
      std::copy(values.begin(), values.end(), vek::ostream_iterator<long, TypeParam>(os));
    }
    EXPECT_EQ(narrow(os.str()), host.str()) << (delim ? delim : "(none)");
  }
}

// Reading stops at the first value that cannot be read: the iterator reaches end there.
TYPED_TEST(StreamIterators, StopsAtMalformedInput) {
  struct Case {
    const char* input;
    std::vector<int> values;
  };
  // In " 1 2 x 3" the failed read at x ends the sequence and 3 is never reached. 99999999999 does
  // not fit a 32-bit int, so that read fails and only 9 is kept. The trailing space in "4 5 6 "
  // adds no value.
  const Case cases[] = {
      {"", {}},    {"   ", {}},           {"7", {7}},         {" 1 2 x 3", {1, 2}},
      {"x 1", {}}, {"4 5 6 ", {4, 5, 6}}, {"-3 +8", {-3, 8}}, {"9 99999999999", {9}},
  };
  for (const Case& c : cases) {
    vek::basic_istringstream<TypeParam> is(text<TypeParam>(c.input));
    vek::istream_iterator<int, TypeParam> first(is), last;
    std::vector<int> got(first, last);
    EXPECT_EQ(got, c.values) << '"' << c.input << '"';
  }
}

TYPED_TEST(StreamIterators, EndOfStreamEquality) {
  typedef vek::istream_iterator<int, TypeParam> It;
  vek::basic_istringstream<TypeParam> empty(text<TypeParam>(""));
  vek::basic_istringstream<TypeParam> a(text<TypeParam>("1 2"));
  vek::basic_istringstream<TypeParam> b(text<TypeParam>("1 2"));
  const It end, other_end;
  EXPECT_TRUE(end == other_end);
  EXPECT_FALSE(end != other_end);

  It at_empty(empty);
  EXPECT_TRUE(at_empty == end) << "a stream with nothing to read gives end at once";

  // Both iterators have read 1, so the inequality below can come only from the streams being
  // different.
  It i(a), j(b);
  EXPECT_TRUE(i != end);
  EXPECT_TRUE(end != i);
  EXPECT_FALSE(i == j) << "iterators over different streams differ";
  It i_copy = i;
  EXPECT_TRUE(i_copy == i);
  EXPECT_EQ(*i_copy, 1);

  // The old iterator keeps its own copy of the value 1 while i goes on to read 2. They still
  // compare equal afterwards, so equality looks at the stream and not at the value.
  It before = i++;
  EXPECT_EQ(*before, 1);
  EXPECT_EQ(*i, 2);
  EXPECT_TRUE(before == i) << "two iterators over one stream are equal";
  // The stream held two values, so this third read fails and turns i into an end iterator. The
  // earlier copy has not read again and stays unequal to it.
  ++i;
  EXPECT_TRUE(i == end) << "the read past the last value ends the iterator";
  EXPECT_TRUE(before != i);
}

// The first value is read when the iterator is made, each next one on increment.
TYPED_TEST(StreamIterators, ReadsOnConstructionAndIncrement) {
  // The iterator and the stream share one read position: construction takes 10, the direct read
  // takes 20, and the increment takes 30. An iterator that waited for the first dereference would
  // show 20 here and leave 10 to the direct read.
  vek::basic_istringstream<TypeParam> is(text<TypeParam>("10 20 30"));
  vek::istream_iterator<int, TypeParam> it(is);
  int rest = 0;
  is >> rest;
  EXPECT_EQ(*it, 10);
  EXPECT_EQ(rest, 20);
  ++it;
  EXPECT_EQ(*it, 30);
}

TEST(StreamIterators, ArrowReachesTheValueRead) {
  vek::istringstream is("hello there");
  vek::istream_iterator<vek::string> it(is);
  // Both words have five letters, so the sizes alone can't show that the iterator moved; the text
  // comparison at the end does.
  EXPECT_EQ(it->size(), 5u);
  EXPECT_EQ((++it)->size(), 5u);
  EXPECT_EQ(std::string(it->c_str()), "there");
}

TEST(StreamIterators, HostTraitsSeeTheCategories) {
  // short is given as the distance type because it differs from the usual ptrdiff_t, so a
  // parameter that was ignored would fail the check below.
  typedef vek::istream_iterator<int, char, vek::char_traits<char>, short> In;
  typedef std::iterator_traits<In> InTraits;
  static_assert(std::is_same<InTraits::iterator_category, std::input_iterator_tag>::value, "");
  static_assert(std::is_same<InTraits::value_type, int>::value, "");
  static_assert(std::is_same<InTraits::difference_type, short>::value, "");
  static_assert(std::is_same<InTraits::pointer, const int*>::value, "");
  static_assert(std::is_same<InTraits::reference, const int&>::value, "");
  typedef std::iterator_traits<vek::ostream_iterator<int, unsigned short> > OutTraits;
  static_assert(std::is_same<OutTraits::iterator_category, std::output_iterator_tag>::value, "");
  static_assert(std::is_same<vek::istream_iterator<int>::istream_type, vek::istream>::value, "");
  static_assert(
      std::is_same<vek::ostream_iterator<int, unsigned short>::ostream_type, vek::wostream>::value,
      "");
  // The host's distance walks an input range of the library's stream iterator.
  vek::istringstream is("1 2 3 4");
  EXPECT_EQ(std::distance(vek::istream_iterator<int>(is), vek::istream_iterator<int>()), 4);
}

}  // namespace
