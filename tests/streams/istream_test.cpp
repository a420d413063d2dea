// Input streams: the sentry, single characters, put-back, peek, readsome, copying into
// another buffer, the string extractors, ws, sync and the tied stream.
#include <gtest/gtest.h>
#include <vek/istream>
#include <vek/ostream>

#include <string>

#include "streams/input_buffers.h"
#include "streams/test_buffers.h"

namespace {

using vek::ios_base;
using namespace vek_test;  // the buffer shapes, the stream over them, the state bits

// Runs the typed cases once for each type in CharTypes, with two plain char tests for byte values.
// A typical case puts a stream over a short text, calls one or two input functions, then checks
// three things: the exact state bits, gcount() and rest(), the text still unread in the buffer.
// ForEachShape and the loops over kShapes repeat a body with differently shaped buffers, since the
// result must not depend on how the text is split into get areas. State carries over within a
// body, so the order of calls matters.
template <class C>
class IstreamTest : public ::testing::Test {};
TYPED_TEST_SUITE(IstreamTest, CharTypes);

TYPED_TEST(IstreamTest, NewStreamIsGoodWithNoCount) {
  Stream<TypeParam> s("x");
  EXPECT_TRUE(s.is.good());
  EXPECT_EQ(s.is.gcount(), 0);
  EXPECT_EQ(s.is.rdbuf(), &s.buf);
  // A null buffer sets badbit at construction.
  vek::basic_istream<TypeParam> unbuffered(0);
  EXPECT_EQ(unbuffered.rdstate(), kBad);
}

TYPED_TEST(IstreamTest, SentrySkipsWhiteSpaceOnlyWhenAsked) {
  typedef TypeParam C;
  vek_test::ForEachShape<C>(" \t\n x", [](Stream<C>& s) {
    // The argument true keeps the white space although skipws is on by default. The second sentry,
    // on the same stream, then consumes the four blank characters and stops at 'x'.
    typename vek::basic_istream<C>::sentry noskip(s.is, true);
    EXPECT_TRUE(noskip);
    EXPECT_EQ(s.buf.rest(), " \t\n x");
    typename vek::basic_istream<C>::sentry skip(s.is);
    EXPECT_TRUE(skip);
    EXPECT_EQ(s.buf.rest(), "x");
  });
  Stream<C> s("  x");
  s.is.unsetf(ios_base::skipws);
  typename vek::basic_istream<C>::sentry ok(s.is);
  EXPECT_TRUE(ok);
  EXPECT_EQ(s.buf.rest(), "  x");
}

TYPED_TEST(IstreamTest, SentryAtEndOfWhiteSpaceSetsEofAndFail) {
  vek_test::ForEachShape<TypeParam>("   ", [](Stream<TypeParam>& s) {
    // Skipping runs out of input before it finds a character to read, so failbit joins eofbit. The
    // ws manipulator below meets the same end and sets eofbit alone.
    typename vek::basic_istream<TypeParam>::sentry ok(s.is);
    EXPECT_FALSE(ok);
    EXPECT_EQ(s.is.rdstate(), kEof | kFail);
  });
}

TYPED_TEST(IstreamTest, SentryOnFailedOrUnbufferedStream) {
  Stream<TypeParam> s("abc");
  // clear() replaces the whole state, leaving eofbit alone while "abc" is still unread. The sentry
  // refuses because the stream is not good, whatever the buffer holds.
  s.is.clear(ios_base::eofbit);
  typename vek::basic_istream<TypeParam>::sentry ok(s.is, true);
  EXPECT_FALSE(ok);
  EXPECT_EQ(s.is.rdstate(), kEof | kFail);

  vek::basic_istream<TypeParam> none(0);
  none.clear();  // still bad: there is no buffer
  typename vek::basic_istream<TypeParam>::sentry no_buffer(none);
  EXPECT_FALSE(no_buffer);
  EXPECT_EQ(none.rdstate(), kBad | kFail);
}

TYPED_TEST(IstreamTest, SentryFlushesTheTiedStream) {
  typedef TypeParam C;
  vek_test::MemoryBuf<C> out(16);
  vek::basic_ostream<C> tied(&out);
  Stream<C> s("a");
  s.is.tie(&tied);
  // The sentry inside get() does the flush. It reaches sync() once even though nothing was written
  // to the tied stream.
  s.is.get();
  EXPECT_EQ(out.sync_calls, 1);
}

TYPED_TEST(IstreamTest, WsSkipsAndSetsOnlyEofAtTheEnd) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Stream<TypeParam> s("  \n", shape);
    s.is >> vek::ws;
    EXPECT_EQ(s.is.rdstate(), kEof);
    Stream<TypeParam> t(" \tab", shape);
    vek::ws(t.is);
    EXPECT_TRUE(t.is.good());
    EXPECT_EQ(t.buf.rest(), "ab");
  }
}

TYPED_TEST(IstreamTest, GetOneCharacter) {
  typedef TypeParam C;
  typedef vek::char_traits<C> T;
  Stream<C> s("ab");
  EXPECT_EQ(s.is.get(), T::to_int_type(C('a')));
  EXPECT_EQ(s.is.gcount(), 1);
  C c = C('#');
  s.is.get(c);
  EXPECT_EQ(c, C('b'));
  // Taking 'b' did not set eofbit; only this attempt to read past it does. It also resets gcount()
  // to 0.
  EXPECT_EQ(s.is.get(), T::eof());
  EXPECT_EQ(s.is.gcount(), 0);
  EXPECT_EQ(s.is.rdstate(), kEof | kFail);
  c = C('#');
  // A failed get leaves its argument alone, so the marker '#' survives.
  s.is.get(c);
  EXPECT_EQ(c, C('#'));
}

TYPED_TEST(IstreamTest, IgnoreOnFailedStreamChangesNothing) {
  Stream<TypeParam> s("abc");
  s.is.setstate(ios_base::failbit);
  // The sentry refuses before any character is taken. Failbit was already set, so the state stays
  // the same.
  s.is.ignore(2);
  EXPECT_EQ(s.is.gcount(), 0);
  EXPECT_EQ(s.buf.rest(), "abc");
  EXPECT_EQ(s.is.rdstate(), kFail);
}

TYPED_TEST(IstreamTest, PeekAtEndSetsOnlyEof) {
  typedef TypeParam C;
  typedef vek::char_traits<C> T;
  Stream<C> s("a");
  EXPECT_EQ(s.is.peek(), T::to_int_type(C('a')));
  EXPECT_EQ(s.buf.rest(), "a");
  s.is.get();
  // The stream is still good here, so the sentry passes and the end is found by peek itself, which
  // adds eofbit without failbit.
  EXPECT_EQ(s.is.peek(), T::eof());
  EXPECT_EQ(s.is.rdstate(), kEof);
  EXPECT_EQ(s.is.peek(), T::eof());  // the sentry fails now
  EXPECT_EQ(s.is.rdstate(), kEof | kFail);
}

TYPED_TEST(IstreamTest, PutbackAndUnget) {
  typedef TypeParam C;
  vek_test::ForEachShape<C>("abc", [](Stream<C>& s) {
    s.is.get();
    s.is.get();
    // Two characters were taken, leaving "c". unget makes it "bc" and putback('a') makes it "abc",
    // and both must also work where a new get area has been loaded in between.
    s.is.unget();
    EXPECT_TRUE(s.is.good());
    EXPECT_EQ(s.buf.rest(), "bc");
    s.is.putback(C('a'));
    EXPECT_TRUE(s.is.good());
    EXPECT_EQ(s.buf.rest(), "abc");
    EXPECT_EQ(s.is.gcount(), 0);
    s.is.unget();  // nothing before the first character
    EXPECT_EQ(s.is.rdstate(), kBad);
  });
}

TYPED_TEST(IstreamTest, PutbackOfAnotherCharacterOnReadOnlyBufferIsBad) {
  typedef TypeParam C;
  Stream<C> s("ab");
  s.is.get();
  // The character before the read position is 'a', so putting back 'z' would mean changing the
  // buffer's text.
  s.is.putback(C('z'));
  EXPECT_EQ(s.is.rdstate(), kBad);
}

TYPED_TEST(IstreamTest, PutbackAtEndOfFileFailsThroughTheSentry) {
  typedef TypeParam C;
  Stream<C> s("a");
  s.is.get();
  s.is.get();
  ASSERT_EQ(s.is.rdstate(), kEof | kFail);
  // Drops failbit but keeps eofbit. putback does not clear eofbit itself, so its sentry refuses
  // and 'a' stays consumed.
  s.is.clear(ios_base::eofbit);
  s.is.putback(C('a'));
  EXPECT_EQ(s.is.rdstate(), kEof | kFail);
  EXPECT_EQ(s.buf.rest(), "");
}

TEST(IstreamUnget, TheByteFFIsNoEndOfFile) {
  Stream<char> s("\xff");
  EXPECT_EQ(s.is.get(), 0xFF);
  // Where char is signed, this byte is -1, the usual value of eof. Comparing the result of the
  // step back must go through to_int_type, which gives 255, or a successful unget would look like
  // a failure.
  s.is.unget();
  EXPECT_TRUE(s.is.good());
  EXPECT_EQ(s.is.get(), 0xFF);
}

TYPED_TEST(IstreamTest, ReadsomeTakesWhatTheGetAreaHolds) {
  typedef TypeParam C;
  Stream<C> s("abcdef", Shape{"runs_of_4", 4, 4});
  C out[8];
  EXPECT_EQ(s.is.readsome(out, 8), 0);  // nothing buffered yet, showmanyc says 0
  EXPECT_TRUE(s.is.good());
  // Makes the buffer load "abcd" without consuming any of it, which gives readsome something to
  // take.
  s.is.peek();
  EXPECT_EQ(s.is.readsome(out, 3), 3);
  EXPECT_EQ(vek_test::narrow(out, 3), "abc");
  // Eight are asked for but only 'd' is left in the get area. readsome does not refill, so "ef"
  // stays in the source and the short count is no error.
  EXPECT_EQ(s.is.readsome(out, 8), 1);
  EXPECT_EQ(vek_test::narrow(out, 1), "d");
  EXPECT_EQ(s.is.gcount(), 1);
  EXPECT_TRUE(s.is.good());
}

TYPED_TEST(IstreamTest, ReadsomeAtKnownEndSetsEofWithoutThrowing) {
  typedef TypeParam C;
  Stream<C> s("", kShapes[0]);
  // A result of -1 from showmanyc means that the end is known, while 0 only means that nothing is
  // known to be available.
  s.buf.showmanyc_result = -1;
  s.is.exceptions(ios_base::eofbit);
  C out[4];
  EXPECT_EQ(s.is.readsome(out, 4), 0);
  EXPECT_EQ(s.is.rdstate(), kEof);
  // The sentry adds failbit, but eofbit is still set and is in the mask, so this state change
  // throws.
  EXPECT_THROW(s.is.readsome(out, 4), ios_base::failure);  // now the sentry fails
}

TYPED_TEST(IstreamTest, ReadsomeWithNegativeCountFails) {
  typedef TypeParam C;
  Stream<C> s("abc");
  C out[4];
  // The return value is the same as for an empty get area; failbit is what tells the two apart.
  EXPECT_EQ(s.is.readsome(out, -1), 0);
  EXPECT_EQ(s.is.rdstate(), kFail);
}

TYPED_TEST(IstreamTest, GetIntoBufferStopsBeforeTheDelimiter) {
  typedef TypeParam C;
  vek_test::ForEachShape<C>("abcdefg\nxy", [](Stream<C>& s) {
    vek_test::MemoryBuf<C> target(64);
    s.is.get(target);
    EXPECT_EQ(target.written(), "abcdefg");
    EXPECT_EQ(s.is.gcount(), 7);
    EXPECT_TRUE(s.is.good());
    // The delimiter stays in the source, so a caller reading line by line has to consume it before
    // the next get.
    EXPECT_EQ(s.buf.rest(), "\nxy");
    s.is.get(target);  // the delimiter comes first: nothing copied
    EXPECT_EQ(s.is.gcount(), 0);
    EXPECT_EQ(s.is.rdstate(), kFail);
    EXPECT_EQ(s.buf.rest(), "\nxy");
  });
}

TYPED_TEST(IstreamTest, GetIntoBufferAtEndAndIntoFullTarget) {
  typedef TypeParam C;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Stream<C> s("abc", shape);
    vek_test::MemoryBuf<C> target(64);
    // There is no ';' in the text, so the copy runs to the end. Three characters were copied,
    // hence eofbit without failbit.
    s.is.get(target, C(';'));
    EXPECT_EQ(target.written(), "abc");
    EXPECT_EQ(s.is.rdstate(), kEof);

    Stream<C> t("abcdef", shape);
    // No put area and room for two characters. The refusal of 'c' ends the copy, which still
    // counts as a success because something was copied.
    vek_test::MemoryBuf<C> small(0, 2);
    t.is.get(small);
    EXPECT_EQ(small.written(), "ab");
    EXPECT_EQ(t.is.gcount(), 2);
    EXPECT_TRUE(t.is.good());
    EXPECT_EQ(t.buf.rest(), "cdef");  // the refused character is still in the source
  }
}

TYPED_TEST(IstreamTest, ExtractIntoBufferCopiesEverything) {
  typedef TypeParam C;
  vek_test::ForEachShape<C>("  ab\ncd ef", [](Stream<C>& s) {
    vek_test::MemoryBuf<C> target(64);
    s.is >> &target;
    EXPECT_EQ(target.written(), "ab\ncd ef");  // leading white space skipped
    EXPECT_EQ(s.is.rdstate(), kEof);
    // This extractor leaves gcount() alone, unlike get() into a buffer, which reports its count
    // there.
    EXPECT_EQ(s.is.gcount(), 0);
  });
}

TYPED_TEST(IstreamTest, ExtractIntoNullOrFromEmptyFails) {
  typedef TypeParam C;
  Stream<C> s("abc");
  s.is >> static_cast<vek::basic_streambuf<C>*>(0);
  EXPECT_EQ(s.is.rdstate(), kFail);
  EXPECT_EQ(s.buf.rest(), "abc");
  Stream<C> e("");
  vek_test::MemoryBuf<C> target(8);
  // With skipws on, the sentry would meet the end first and set the same two bits. Turning it off
  // makes the copy itself report that nothing was inserted.
  e.is.unsetf(ios_base::skipws);
  e.is >> &target;
  EXPECT_EQ(e.is.rdstate(), kEof | kFail);
}

TYPED_TEST(IstreamTest, ExtractIntoBufferFromThrowingSource) {
  typedef TypeParam C;
  Stream<C> s("ab");
  s.buf.throw_at_end = true;
  s.is.unsetf(ios_base::skipws);
  vek_test::MemoryBuf<C> target(8);
  s.is >> &target;  // something was copied: the exception is swallowed
  EXPECT_EQ(target.written(), "ab");
  EXPECT_TRUE(s.is.good());

  Stream<C> e("");
  e.buf.throw_at_end = true;
  // Otherwise the sentry would read the source while skipping and meet the exception before the
  // copy starts.
  e.is.unsetf(ios_base::skipws);
  e.is >> &target;
  EXPECT_EQ(e.is.rdstate(), kFail);
  Stream<C> m("");
  m.buf.throw_at_end = true;
  m.is.unsetf(ios_base::skipws);
  // With failbit in the mask the source's own ReadError comes out, not an ios_base::failure.
  m.is.exceptions(ios_base::failbit);
  EXPECT_THROW(m.is >> &target, vek_test::ReadError);
}

TYPED_TEST(IstreamTest, CharacterExtractorSkipsWhiteSpace) {
  typedef TypeParam C;
  Stream<C> s("  xy");
  C c = C('#');
  s.is._M_formatted_get(c);
  EXPECT_EQ(c, C('x'));
  s.is.width(5);
  s.is._M_formatted_get(c);
  EXPECT_EQ(c, C('y'));
  EXPECT_EQ(s.is.width(), 5);  // untouched
  // No character is left, so c keeps the 'y' of the previous read.
  s.is._M_formatted_get(c);
  EXPECT_EQ(c, C('y'));
  EXPECT_EQ(s.is.rdstate(), kEof | kFail);
}

TEST(IstreamCharExtractor, NarrowOperatorsReadBytes) {
  Stream<char> s(" a b c \xff");
  char c;
  unsigned char u;
  signed char sc;
  // The signed and unsigned char overloads read one character each, not a number, and skip the
  // blanks between them.
  s.is >> c >> u >> sc;
  EXPECT_EQ(c, 'a');
  EXPECT_EQ(u, 'b');
  EXPECT_EQ(sc, 'c');
  s.is >> u;
  EXPECT_EQ(u, 0xFF);
}

TYPED_TEST(IstreamTest, StringExtractorReadsAWord) {
  typedef TypeParam C;
  vek_test::ForEachShape<C>("  hello world", [](Stream<C>& s) {
    // Old content shows that the extractor replaces the string and does not append to it.
    vek::basic_string<C> w = vek_test::widen_text<C>("old");
    s.is >> w;
    EXPECT_EQ(vek_test::narrow(w), "hello");
    EXPECT_TRUE(s.is.good());
    // Width caps the word at three characters: "world" is read as "wor". The extractor resets it
    // to 0, so the next read takes all of "ld".
    s.is.width(3);
    s.is >> w;
    EXPECT_EQ(vek_test::narrow(w), "wor");
    EXPECT_EQ(s.is.width(), 0);
    s.is >> w;
    EXPECT_EQ(vek_test::narrow(w), "ld");
    EXPECT_EQ(s.is.rdstate(), kEof);
    s.is.clear();
    // clear() lets the sentry run again, but there is no word left, so failbit is set as well.
    s.is >> w;
    EXPECT_EQ(s.is.rdstate(), kEof | kFail);
  });
}

TYPED_TEST(IstreamTest, GetlineIntoString) {
  typedef TypeParam C;
  vek_test::ForEachShape<C>("first line\n\nlast", [](Stream<C>& s) {
    vek::basic_string<C> line;
    getline(s.is, line);
    EXPECT_EQ(vek_test::narrow(line), "first line");
    // Only the newline is consumed. An empty line still counts as extracted input, so the stream
    // stays good.
    getline(s.is, line);
    EXPECT_EQ(vek_test::narrow(line), "");
    EXPECT_TRUE(s.is.good());
    // "last" has no 'x', so the end of input closes the line: eofbit alone, because characters
    // were read.
    getline(s.is, line, C('x'));
    EXPECT_EQ(vek_test::narrow(line), "last");
    EXPECT_EQ(s.is.rdstate(), kEof);
    s.is.clear();
    getline(s.is, line);
    EXPECT_EQ(s.is.rdstate(), kEof | kFail);
  });
}

TYPED_TEST(IstreamTest, SyncReportsTheBuffer) {
  typedef TypeParam C;
  vek_test::MemoryBuf<C> buf;
  vek::basic_istream<C> is(&buf);
  EXPECT_EQ(is.sync(), 0);
  EXPECT_EQ(buf.sync_calls, 1);
  buf.sync_result = -1;
  // A failure reported by the buffer is returned and also recorded as badbit. Without a buffer,
  // sync() returns -1 as well.
  EXPECT_EQ(is.sync(), -1);
  EXPECT_EQ(is.rdstate(), kBad);
  vek::basic_istream<C> none(0);
  EXPECT_EQ(none.sync(), -1);
}

TYPED_TEST(IstreamTest, TellgOnFailedStreamIsInvalid) {
  Stream<TypeParam> s("abc");
  EXPECT_EQ(vek::streamoff(s.is.tellg()), -1);  // the buffer cannot seek
  s.is.setstate(ios_base::failbit);
  EXPECT_EQ(vek::streamoff(s.is.tellg()), -1);
}

TYPED_TEST(IstreamTest, ManipulatorsApplyToTheStream) {
  Stream<TypeParam> s("x");
  // hex replaces dec within the base bits and noskipws removes the other default flag, so exactly
  // hex is left.
  s.is >> vek::hex >> vek::noskipws;
  EXPECT_EQ(s.is.flags(), ios_base::hex);
}

}  // namespace
