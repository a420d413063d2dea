// The multi-character input operations (get and getline into arrays, read, ignore, the
// array extractor) give the same results whatever runs the buffer hands out: one run, runs
// of three or one, no get area, or a first run followed by none.
#include <gtest/gtest.h>
#include <vek/istream>

#include <string>
#include <utility>
#include <vector>

#include "streams/input_buffers.h"

namespace {

using vek::ios_base;
using namespace vek_test;  // the buffer shapes, the stream over them, the state bits

template <class C>
class IstreamReadTest : public ::testing::Test {};
TYPED_TEST_SUITE(IstreamReadTest, CharTypes);

enum Op { kGet, kGetline, kRead };

struct ReadCase {
  Op op;
  std::string input;
  int n;
  char delim;
  std::string stored;
  int gcount;
  int state;
  std::string rest;
};

const ReadCase kReadCases[] = {
    // getline: the delimiter is extracted and counted, a full array without it fails.
    {kGetline, "abc\nxyz", 4, '\n', "abc", 4, 0, "xyz"},
    {kGetline, "abcd\n", 4, '\n', "abc", 3, kFail, "d\n"},
    {kGetline, "\nabc", 4, '\n', "", 1, 0, "abc"},
    {kGetline, "ab", 4, '\n', "ab", 2, kEof, ""},
    {kGetline, "abc", 4, '\n', "abc", 3, kEof, ""},
    {kGetline, "", 4, '\n', "", 0, kEof | kFail, ""},
    {kGetline, "abc", 1, '\n', "", 0, kFail, "abc"},
    {kGetline, "\nabc", 1, '\n', "", 1, 0, "abc"},
    {kGetline, "ab;cd", 10, ';', "ab", 3, 0, "cd"},
    {kGetline, "abcdefgh\n", 9, '\n', "abcdefgh", 9, 0, ""},
    // get: the delimiter stays, a full array is no failure, nothing read is.
    {kGet, "abcd", 4, '\n', "abc", 3, 0, "d"},
    {kGet, "abc", 4, '\n', "abc", 3, 0, ""},
    {kGet, "ab", 4, '\n', "ab", 2, kEof, ""},
    {kGet, "", 4, '\n', "", 0, kEof | kFail, ""},
    {kGet, "ab\ncd", 4, '\n', "ab", 2, 0, "\ncd"},
    {kGet, "\nab", 4, '\n', "", 0, kFail, "\nab"},
    {kGet, "abcdefg:h", 20, ':', "abcdefg", 7, 0, ":h"},
    // read: short input fails with end of file.
    {kRead, "abc", 5, 0, "abc", 3, kEof | kFail, ""},
    {kRead, "abcde", 5, 0, "abcde", 5, 0, ""},
    {kRead, "abcdefg", 5, 0, "abcde", 5, 0, "fg"},
    {kRead, "abc", 0, 0, "", 0, 0, "abc"},
    {kRead, "", 2, 0, "", 0, kEof | kFail, ""},
    {kRead, std::string("ab\n\0cd", 6), 6, 0, std::string("ab\n\0cd", 6), 6, 0, ""},
};

std::string Describe(const ReadCase& c, const Shape& s) {
  static const char* const kNames[] = {"get", "getline", "read"};
  return std::string(kNames[c.op]) + "(" + std::to_string(c.n) + ") on \"" + c.input + "\" with " +
         s.name;
}

TYPED_TEST(IstreamReadTest, ReadUntilTable) {
  typedef TypeParam C;
  for (const ReadCase& c : kReadCases) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(Describe(c, shape));
      Stream<C> s(c.input, shape);
      C out[32];
      for (C& ch : out) ch = C('#');
      if (c.op == kGet)
        s.is.get(out, c.n, C(c.delim));
      else if (c.op == kGetline)
        s.is.getline(out, c.n, C(c.delim));
      else
        s.is.read(out, c.n);
      EXPECT_EQ(vek_test::narrow(out, c.stored.size()), c.stored);
      // Arrays end with a terminator; read stores nothing past its count.
      EXPECT_EQ(out[c.stored.size()], c.op == kRead ? C('#') : C(0));
      EXPECT_EQ(s.is.gcount(), c.gcount);
      EXPECT_EQ(s.is.rdstate(), c.state);
      EXPECT_EQ(s.buf.rest(), c.rest);
    }
  }
}

TYPED_TEST(IstreamReadTest, DefaultDelimiterIsNewline) {
  typedef TypeParam C;
  Stream<C> s("ab\ncd\nef", kShapes[0]);
  C out[8];
  s.is.getline(out, 8);
  EXPECT_EQ(vek_test::narrow(out, 2), "ab");
  s.is.get(out, 8);
  EXPECT_EQ(vek_test::narrow(out, 2), "cd");
  EXPECT_EQ(s.buf.rest(), "\nef");
}

TYPED_TEST(IstreamReadTest, NonPositiveCountReadsNothingAndFails) {
  typedef TypeParam C;
  for (int n : {0, -1}) {
    Stream<C> s("abc", kShapes[0]);
    C out[2] = {C('#'), C('#')};
    s.is.getline(out, n);
    EXPECT_EQ(out[0], C('#'));
    EXPECT_EQ(s.is.rdstate(), kFail);
    s.is.clear();
    s.is.get(out, n);
    EXPECT_EQ(out[0], C('#'));
    EXPECT_EQ(s.is.rdstate(), kFail);
    EXPECT_EQ(s.buf.rest(), "abc");
  }
  Stream<C> s("abc", kShapes[0]);
  C out[2];
  s.is.read(out, -1);
  EXPECT_EQ(s.is.rdstate(), kFail);
  EXPECT_EQ(s.buf.rest(), "abc");
}

TYPED_TEST(IstreamReadTest, ReadOnStreamAtEndOfFileFailsAndReadsNothing) {
  typedef TypeParam C;
  Stream<C> s("abc", kShapes[0]);
  s.is.clear(ios_base::eofbit);
  C out[4];
  s.is.read(out, 2);
  EXPECT_EQ(s.is.gcount(), 0);
  EXPECT_EQ(s.is.rdstate(), kEof | kFail);
  EXPECT_EQ(s.buf.rest(), "abc");
}

struct IgnoreCase {
  std::string input;
  int n;      // -1: ignore() without arguments
  int delim;  // -1: no delimiter argument
  int gcount;
  int state;
  std::string rest;
};

const IgnoreCase kIgnoreCases[] = {
    {"ab", 3, -1, 2, kEof, ""},
    {"abcd", 3, -1, 3, 0, "d"},
    {"ab", 0, -1, 0, 0, "ab"},
    {"ab", -3, -1, 0, 0, "ab"},
    {"abcdefghij\nxy", 0x7FFFFFFF, '\n', 11, 0, "xy"},
    {"abc", 0x7FFFFFFF, '\n', 3, kEof, ""},
    {"abcdef", 5, 'c', 3, 0, "def"},
    {"abcdef", 2, 'c', 2, 0, "cdef"},
    {"abcdef", 3, 'c', 3, 0, "def"},
    {"abcdef", 4, 'f', 4, 0, "ef"},
    {"abcdefg", 6, 'z', 6, 0, "g"},
    {"ab", -1, -1, 1, 0, "b"},
    {"", -1, -1, 0, kEof, ""},
};

TYPED_TEST(IstreamReadTest, IgnoreTable) {
  typedef TypeParam C;
  typedef typename vek::basic_istream<C>::int_type int_type;
  for (const IgnoreCase& c : kIgnoreCases) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE("ignore(" + std::to_string(c.n) + ", " + std::to_string(c.delim) + ") on \"" +
                   c.input + "\" with " + shape.name);
      Stream<C> s(c.input, shape);
      if (c.n == -1)
        s.is.ignore();
      else if (c.delim == -1)
        s.is.ignore(c.n);
      else
        s.is.ignore(c.n, int_type(c.delim));
      EXPECT_EQ(s.is.gcount(), c.gcount);
      EXPECT_EQ(s.is.rdstate(), c.state);
      EXPECT_EQ(s.buf.rest(), c.rest);
    }
  }
}

TYPED_TEST(IstreamReadTest, IgnoreWithEndOfFileAsDelimiterMatchesNothing) {
  typedef TypeParam C;
  typedef vek::char_traits<C> T;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Stream<C> s("abc", shape);
    s.is.ignore(10, T::eof());
    EXPECT_EQ(s.is.gcount(), 3);
    EXPECT_EQ(s.is.rdstate(), kEof);
  }
}

TEST(IstreamIgnore, ByteDelimiterMatchesAsUnsignedValue) {
  Stream<char> s(
      "a\xff"
      "b",
      kShapes[0]);
  s.is.ignore(10, 0xFF);
  EXPECT_EQ(s.is.gcount(), 2);
  EXPECT_EQ(s.buf.rest(), "b");
}

struct WordCase {
  std::string input;
  int width;
  std::string stored;
  int state;
  std::string rest;
};

const WordCase kWordCases[] = {
    {"  abcdef", 4, "abc", 0, "def"},
    {"abc def", 0, "abc", 0, " def"},
    {std::string("ab\0cd", 5), 0, "ab", 0, std::string("\0cd", 3)},
    {"\t\n abc", 0, "abc", kEof, ""},
    {"   ", 0, "", kEof | kFail, ""},
    {"", 3, "", kEof | kFail, ""},
    {"abc", 1, "", kFail, "abc"},
    {"ab", 3, "ab", 0, ""},  // the width is used up before the end is seen
    {"a", 3, "a", kEof, ""},
    {"abc", 3, "ab", 0, "c"},
};

TYPED_TEST(IstreamReadTest, ArrayExtractorTable) {
  typedef TypeParam C;
  for (const WordCase& c : kWordCases) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE("width " + std::to_string(c.width) + " on \"" + c.input + "\" with " +
                   shape.name);
      Stream<C> s(c.input, shape);
      C out[16];
      for (C& ch : out) ch = C('#');
      s.is.width(c.width);
      s.is >> out;
      EXPECT_EQ(vek_test::narrow(out, c.stored.size()), c.stored);
      EXPECT_EQ(out[c.stored.size()], C(0));
      EXPECT_EQ(s.is.rdstate(), c.state);
      EXPECT_EQ(s.buf.rest(), c.rest);
      EXPECT_EQ(s.is.width(), 0);
    }
  }
}

// Whether the characters came from the get area, through uflow, from a refill or inside the
// sgetn that a long read hands its rest to, an exception keeps the count of what reached the
// array. A peek first gives the read a get area to start from.
TYPED_TEST(IstreamReadTest, BufferExceptionSetsBadbitAndKeepsTheCount) {
  typedef TypeParam C;
  for (Op op : {kGetline, kRead}) {
    for (bool peek_first : {false, true}) {
      for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::string(op == kRead ? "read" : "getline") +
                     (peek_first ? " after peek on " : " on ") + shape.name);
        Stream<C> s("abcdefg", shape);
        s.buf.throw_at_end = true;
        if (peek_first) {
          EXPECT_EQ(s.is.peek(), C('a'));
        }
        C out[12];
        for (C& ch : out) ch = C('#');
        if (op == kRead)
          s.is.read(out, 11);
        else
          s.is.getline(out, 11);
        EXPECT_EQ(vek_test::narrow(out, 8), std::string(op == kRead ? "abcdefg#" : "abcdefg\0", 8));
        EXPECT_EQ(s.is.gcount(), 7);
        EXPECT_EQ(s.is.rdstate(), kBad);
      }
    }
  }
}

// A source that refills its get area in runs of three and has its own xsgetn, which moves
// what it is asked for straight from the text, as a file buffer does; it records each request.
template <class C>
class BlockBuf : public vek::basic_streambuf<C> {
 public:
  explicit BlockBuf(const std::string& text) : text_(widen_text<C>(text)) {}
  std::vector<std::pair<size_t, vek::streamsize>> requests;  // (position, count) of each xsgetn

 protected:
  typename vek::basic_streambuf<C>::int_type underflow() override {
    C* next = this->gptr() != 0 ? this->gptr() : const_cast<C*>(text_.data());
    C* end = const_cast<C*>(text_.data()) + text_.size();
    if (next == end) return vek::char_traits<C>::eof();
    this->setg(next, next, end - next > 3 ? next + 3 : end);
    return vek::char_traits<C>::to_int_type(*next);
  }
  vek::streamsize xsgetn(C* s, vek::streamsize n) override {
    const size_t at = this->gptr() != 0 ? static_cast<size_t>(this->gptr() - text_.data()) : 0;
    requests.push_back(std::make_pair(at, n));
    const size_t left = text_.size() - at;
    const size_t k = static_cast<size_t>(n) < left ? static_cast<size_t>(n) : left;
    for (size_t i = 0; i < k; ++i) s[i] = text_[at + i];
    C* next = const_cast<C*>(text_.data()) + at + k;
    this->setg(next, next, next);  // an empty area, as a direct move leaves it
    return static_cast<vek::streamsize>(k);
  }

 private:
  vek::basic_string<C> text_;
};

// A read that starts on an empty get area goes to sgetn whole; one that the area holds in part
// uses it up, refills it once, and hands sgetn only what the new run cannot hold.
TYPED_TEST(IstreamReadTest, ReadHandsWhatTheGetAreaCannotHoldToSgetn) {
  typedef TypeParam C;
  typedef std::pair<size_t, vek::streamsize> Request;
  BlockBuf<C> buf("abcdefghijklmnop");
  vek::basic_istream<C> is(&buf);
  C out[24];
  for (C& ch : out) ch = C('#');
  is.read(out, 2);
  EXPECT_EQ(buf.requests, std::vector<Request>({{0, 2}}));
  EXPECT_EQ(is.peek(), C('c'));  // a run of three: c, d, e
  is.read(out + 2, 2);
  is.read(out + 4, 3);  // e, then the run f, g, h holds the rest
  EXPECT_EQ(buf.requests.size(), 1u);
  EXPECT_EQ(is.gcount(), 3);
  is.read(out + 7, 5);  // h, the run i, j, k, and l from sgetn
  EXPECT_EQ(buf.requests, std::vector<Request>({{0, 2}, {11, 1}}));
  EXPECT_EQ(is.gcount(), 5);
  EXPECT_EQ(is.rdstate(), 0);
  is.read(out + 12, 10);  // four left: the short sgetn is the end of the input
  EXPECT_EQ(buf.requests, std::vector<Request>({{0, 2}, {11, 1}, {12, 10}}));
  EXPECT_EQ(is.gcount(), 4);
  EXPECT_EQ(is.rdstate(), kEof | kFail);
  EXPECT_EQ(vek_test::narrow(out, 17), "abcdefghijklmnop#");
}

TYPED_TEST(IstreamReadTest, ReadsomeHandsWhatShowmanycPromisesToSgetn) {
  typedef TypeParam C;
  BlockBuf<C> buf("abcdefghij");
  vek::basic_istream<C> is(&buf);
  C out[16];
  EXPECT_EQ(is.readsome(out, 4), 0);  // showmanyc promises nothing
  EXPECT_TRUE(buf.requests.empty());
  Stream<C> s("abcdefghij", kShapes[3]);
  s.buf.showmanyc_result = 6;
  EXPECT_EQ(s.is.readsome(out, 8), 6);
  EXPECT_EQ(vek_test::narrow(out, 6), "abcdef");
  EXPECT_EQ(s.is.rdstate(), 0);
  EXPECT_EQ(s.buf.rest(), "ghij");
}

TYPED_TEST(IstreamReadTest, BufferExceptionPassesWhenTheMaskAsksForBadbit) {
  typedef TypeParam C;
  Stream<C> s("ab", kShapes[1]);
  s.buf.throw_at_end = true;
  s.is.exceptions(ios_base::badbit);
  C out[8];
  EXPECT_THROW(s.is.read(out, 5), vek_test::ReadError);
  EXPECT_TRUE(s.is.bad());
  EXPECT_EQ(s.is.gcount(), 0);
}

TYPED_TEST(IstreamReadTest, StateBitsThrowOnceAtTheEnd) {
  typedef TypeParam C;
  Stream<C> s("ab", kShapes[0]);
  s.is.exceptions(ios_base::failbit);
  C out[8];
  EXPECT_THROW(s.is.read(out, 5), ios_base::failure);
  EXPECT_EQ(s.is.rdstate(), kEof | kFail);
  EXPECT_EQ(s.is.gcount(), 2);
}

}  // namespace
