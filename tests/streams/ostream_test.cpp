// basic_ostream: sentry, unformatted output, padded characters and strings, copying from a
// buffer, and the outcome of writes through buffers that refuse or throw.
#include <vek/iomanip>
#include <vek/iterator>
#include <vek/ostream>

#include <gtest/gtest.h>

#include "streams/test_buffers.h"

namespace {

using vek::ios_base;
using vek_test::BufferError;
using vek_test::MemoryBuf;
typedef vek::basic_ostream<char> OStream;
typedef vek::basic_ostream<unsigned short> WOStream;
const size_t kUnlimited = MemoryBuf<char>::kUnlimited;

// A source without a get area: every character comes from underflow/uflow.
class UnbufferedSource : public vek::streambuf {
 public:
  // Keeps the pointer, not a copy, so the text must outlive the source. The terminating null marks
  // the end of input.
  explicit UnbufferedSource(const char* text) : text_(text) {}
  int pbackfail_calls = 0;
  int last_pbackfail = 0;
  size_t position() const { return pos_; }

 protected:
  // Peeks without moving pos_, while uflow returns the same character and steps past it. At the
  // terminating null neither one moves, so repeated calls there keep reporting eof.
  int_type underflow() override {
    return text_[pos_] ? traits_type::to_int_type(text_[pos_]) : traits_type::eof();
  }
  int_type uflow() override {
    return text_[pos_] ? traits_type::to_int_type(text_[pos_++]) : traits_type::eof();
  }
  // Meant to follow a uflow that consumed a character, since it steps back without looking at the
  // text. After 'd' at index 3 is taken pos_ is 4, and handing 'd' back makes it 3 again.
  int_type pbackfail(int_type c) override {
    ++pbackfail_calls;
    last_pbackfail = c;
    --pos_;
    return c;
  }

 private:
  const char* text_;
  size_t pos_ = 0;
};

// Counts the position queries that reach the buffer.
class SeekCountingBuf : public MemoryBuf<char> {
 public:
  int seek_calls = 0;

 protected:
  // Adds 40 so that an answer from the buffer cannot be confused with the -1 of a failed query:
  // tellp, which asks for offset 0, yields 40. The direction is ignored.
  pos_type seekoff(off_type off, ios_base::seekdir, ios_base::openmode) override {
    ++seek_calls;
    return pos_type(off + 40);
  }
  pos_type seekpos(pos_type p, ios_base::openmode) override {
    ++seek_calls;
    return p;
  }
};

TEST(Ostream, PutOnAFailedStreamAddsBadbitButThePaddedCharacterChangesNothing) {
  MemoryBuf<char> buf(8);
  OStream os(&buf);
  os.setstate(ios_base::failbit);
  os.width(4);
  os.put('x');
  EXPECT_EQ(os.rdstate(), ios_base::failbit | ios_base::badbit);
  // clear replaces the whole state, which drops the badbit that put added. The check below can
  // then show that the two padded writers add nothing of their own.
  os.clear(ios_base::failbit);
  os._M_put_char('x');
  os << "text";
  EXPECT_EQ(os.rdstate(), ios_base::failbit);
  EXPECT_EQ(os.width(), 4);  // untouched when the sentry refuses
  // Covers all three attempts: neither put nor the padded writers let a character through once the
  // sentry refused.
  EXPECT_EQ(buf.written(), vek::string());
}

TEST(Ostream, PaddingOfCharactersAndStrings) {
  struct Case {
    ios_base::fmtflags adjust;
    int width;
    const char* text;
    const char* expected;
  } const cases[] = {
      {ios_base::left, 5, "ab", "ab***"},
      {ios_base::right, 5, "ab", "***ab"},
      {ios_base::internal, 5, "ab", "***ab"},
      {0, 5, "ab", "***ab"},
      {ios_base::left | ios_base::right, 5, "ab", "***ab"},  // not exactly left
      {ios_base::left, 2, "ab", "ab"},
      {ios_base::right, 1, "abc", "abc"},
      {ios_base::right, -3, "ab", "ab"},
      {ios_base::left, 3, "", "***"},
  };
  // The three writers must agree on each row. The area of 4 is shorter than the five-character
  // results, so those rows also run past the end of the area.
  for (const Case& c : cases) {
    for (int writer = 0; writer < 3; ++writer) {
      MemoryBuf<char> buf(4);
      OStream os(&buf);
      os.fill('*');
      // The mask clears the old adjustment bits before the new ones go in, so the row with 0
      // really runs with no adjustment set and must pad like right.
      os.setf(c.adjust, ios_base::adjustfield);
      os.width(c.width);
      if (writer == 0) os._M_put_nowiden(c.text);
      if (writer == 1) os._M_put_widen(c.text);
      if (writer == 2) os << vek::string(c.text);
      EXPECT_EQ(buf.written(), vek::string(c.expected)) << c.expected << " writer " << writer;
      // The width is used up even when no padding was needed, as with width 2 for "ab" or the
      // negative width -3.
      EXPECT_EQ(os.width(), 0);
      EXPECT_EQ(os.rdstate(), 0);
    }
  }
}

TEST(Ostream, PaddedSingleCharacter) {
  MemoryBuf<char> buf(4);
  OStream os(&buf);
  // A width serves one insertion. 'x' takes width 3 and becomes "..x", 'y' takes width 2 with left
  // adjustment and becomes "y.", and 'z' finds width 0 and stands alone.
  os << vek::setfill('.') << vek::setw(3) << 'x' << vek::left << vek::setw(2) << 'y' << 'z';
  EXPECT_EQ(buf.written(), vek::string("..xy.z"));
  EXPECT_EQ(os.width(), 0);
}

TEST(Ostream, WideStreamWidensNarrowText) {
  MemoryBuf<unsigned short> buf(4);
  WOStream os(&buf);
  // Width 4 less two characters leaves two fill characters, which are the leading spaces of the
  // expected text. 'c' then goes out unpadded.
  os << vek::setw(4) << "ab" << 'c';
  const unsigned short wide[] = {'d', 'e', 0};
  os << wide;
  os._M_put_char(0x263A);
  // The unsigned char is inserted as a character, not as the number 233, so the log ends in the
  // single byte 0xE9.
  os << static_cast<unsigned char>(0xE9);
  EXPECT_EQ(buf.written(), vek::string("  abcde:\xe9"));  // 0x263A narrows to ':' in the log
  EXPECT_EQ(os.rdstate(), 0);
}

// A refusal part-way: strings set failbit, characters badbit, unformatted writes badbit.
TEST(Ostream, WritesThatTheBufferAcceptsOnlyPartly) {
  enum Op { kString, kWidenString, kChar, kPut, kWrite, kPaddedString };
  struct Case {
    Op op;
    // Number of characters the buffer takes before it refuses. A limit equal to the text length, 4
    // for "abcd", is a complete success.
    size_t limit;
    int state;
    const char* written;
  } const cases[] = {
      {kString, 2, ios_base::failbit, "ab"},
      {kWidenString, 2, ios_base::failbit, "ab"},
      {kString, 0, ios_base::failbit, ""},
      {kString, 4, 0, "abcd"},
      {kPaddedString, 3, ios_base::failbit, "***"},  // the fill is short: text not written
      {kPaddedString, 7, ios_base::failbit, "******a"},
      {kChar, 0, ios_base::badbit, ""},
      {kPut, 0, ios_base::badbit, ""},
      {kWrite, 3, ios_base::badbit, "abc"},
      {kWrite, 4, 0, "abcd"},
  };
  for (const Case& c : cases) {
    // The limit, not the size of the put area, must decide the outcome. Area 0 leaves no room for
    // direct stores, area 2 has room for the first two characters, and both runs share the same
    // expected values.
    for (size_t area : {size_t(0), size_t(2)}) {
      MemoryBuf<char> buf(area, c.limit);
      OStream os(&buf);
      os.fill('*');
      switch (c.op) {
        case kString:
          os << "abcd";
          break;
        case kWidenString:
          os._M_put_widen("abcd");
          break;
        case kChar:
          os << 'a';
          break;
        case kPut:
          os.put('a');
          break;
        case kWrite:
          os.write("abcd", 4);
          break;
        case kPaddedString:
          // Width 10 less 4 characters makes 6 fill characters. Limit 7 therefore leaves room for
          // 'a' alone, and limit 3 stops inside the fill.
          os << vek::setw(10) << "abcd";
          break;
      }
      EXPECT_EQ(os.rdstate(), c.state) << c.op << " limit " << c.limit << " area " << area;
      EXPECT_EQ(buf.written(), vek::string(c.written)) << c.op << " limit " << c.limit;
      // Matters for the padded rows, which set a width of 10: a failed insertion must still reset
      // it.
      EXPECT_EQ(os.width(), 0);
    }
  }
}

TEST(Ostream, ZeroLengthWriteSucceeds) {
  // The limit of 0 makes the buffer refuse any character, so success here shows that a write of
  // length 0 asks for none.
  MemoryBuf<char> buf(0, 0);
  OStream os(&buf);
  os.write("abc", 0);
  EXPECT_EQ(os.rdstate(), 0);
}

TEST(Ostream, BufferExceptionBecomesBadbitAndEscapesOnlyWhenTheMaskAsks) {
  enum Op { kString, kChar, kPut, kWrite };
  for (Op op : {kString, kChar, kPut, kWrite}) {
    for (bool masked : {false, true}) {
      // One character fits and the second one throws, so every operation below tries to write at
      // least two.
      MemoryBuf<char> buf(0, 1);
      buf.throw_when_full = true;
      OStream os(&buf);
      // Without unitbuf these writes would not call sync, and the sync_calls check at the end
      // would have nothing to count.
      os.setf(ios_base::unitbuf);
      if (masked) os.exceptions(ios_base::badbit);
      bool escaped = false;
      // Only the inserters pad to this width. For "ab" the single fill character takes the one
      // free place and the exception comes at 'a'; for 'a' it already comes at the second fill
      // character.
      os.width(3);
      try {
        switch (op) {
          case kString:
            os << "ab";
            break;
          case kChar:
            os << 'a' << 'b';
            break;
          case kPut:
            os.put('a').put('b');
            break;
          case kWrite:
            os.write("ab", 2);
            break;
        }
      } catch (const BufferError&) {
        escaped = true;
      }
      // The handler above names BufferError, so a masked run must let the buffer's own exception
      // through, not one made by the stream.
      EXPECT_EQ(escaped, masked) << op;
      EXPECT_TRUE(os.bad()) << op;
      // fail() answers for badbit as well as failbit, so it holds even for operations that leave
      // failbit clear.
      EXPECT_EQ(os.fail(), true);
      // Strings end with failbit too; every operation's sentry still flushed.
      EXPECT_EQ((os.rdstate() & ios_base::failbit) != 0, op == kString && !masked) << op;
      // A lower bound, because the number of writes differs: the character and put cases go on to
      // a second one when nothing escapes.
      EXPECT_GE(buf.sync_calls, 1) << op;
    }
  }
}

TEST(Ostream, FlushSetsBadbitWhenSyncFails) {
  MemoryBuf<char> buf;
  OStream os(&buf);
  os.flush();
  EXPECT_EQ(buf.sync_calls, 1);
  EXPECT_EQ(os.rdstate(), 0);
  buf.sync_result = -1;
  os.setstate(ios_base::eofbit);
  os.flush();  // no sentry: runs on a stream that is not good
  EXPECT_EQ(buf.sync_calls, 2);
  EXPECT_EQ(os.rdstate(), ios_base::eofbit | ios_base::badbit);
  // The badbit comes from constructing the stream on a null buffer. flush must cope with having no
  // buffer and add nothing to the state.
  OStream none(nullptr);
  none.flush();
  EXPECT_EQ(none.rdstate(), ios_base::badbit);
}

TEST(Ostream, TellpAndSeekpAskTheBufferOnlyOnAStreamThatHasNotFailed) {
  SeekCountingBuf buf;
  OStream os(&buf);
  EXPECT_EQ(vek::streamoff(os.tellp()), 40);
  os.seekp(vek::streampos(5));
  os.seekp(3, ios_base::cur);
  // One call each from tellp, the absolute seekp and the relative seekp.
  EXPECT_EQ(buf.seek_calls, 3);
  os.setstate(ios_base::failbit);
  EXPECT_EQ(vek::streamoff(os.tellp()), -1);
  os.seekp(vek::streampos(5));
  os.seekp(3, ios_base::beg);
  // Still 3: on the failed stream the buffer was not asked, and the -1 above came from tellp
  // itself.
  EXPECT_EQ(buf.seek_calls, 3);
  EXPECT_EQ(os.rdstate(), ios_base::failbit);
  // A seek the buffer cannot do sets nothing.
  MemoryBuf<char> plain;
  OStream p(&plain);
  p.seekp(7, ios_base::beg);
  EXPECT_EQ(vek::streamoff(p.tellp()), -1);
  EXPECT_EQ(p.rdstate(), 0);
}

TEST(Ostream, UnitbufFlushesAfterEveryInserterEvenWhenTheSentryFails) {
  MemoryBuf<char> buf(8);
  OStream os(&buf);
  os << vek::unitbuf;
  os << 'a';
  os << "bc";
  os.put('d');
  os.write("e", 1);
  // Four writes give four flushes. Inserting the unitbuf manipulator does not count as one.
  EXPECT_EQ(buf.sync_calls, 4);
  os.setstate(ios_base::failbit);
  os << 'x';
  os.put('y');
  // Both refused writes still flushed, although 'x' and 'y' never reach the buffer.
  EXPECT_EQ(buf.sync_calls, 6);
  os << vek::nounitbuf;
  os.clear();
  os << 'f';
  EXPECT_EQ(buf.sync_calls, 6);
  EXPECT_EQ(buf.written(), vek::string("abcdef"));
}

TEST(Ostream, SentryFlushesTheTiedStreamFirst) {
  MemoryBuf<char> tied_buf, buf;
  OStream tied(&tied_buf), os(&buf);
  os.tie(&tied);
  os << 'a';
  EXPECT_EQ(tied_buf.sync_calls, 1);
  // A failing tie does not stop the output; its own state records the failure.
  tied_buf.sync_result = -1;
  os << 'b';
  EXPECT_TRUE(tied.bad());
  EXPECT_EQ(os.rdstate(), 0);
  EXPECT_EQ(buf.written(), vek::string("ab"));
  // Tied to itself: flushed before writing.
  os.tie(&os);
  os.put('c');
  // The earlier writes flushed only tied_buf, so this single call comes from os being tied to
  // itself.
  EXPECT_EQ(buf.sync_calls, 1);
}

// A buffer with room takes characters without a call to the buffer, but every rule of the
// sentry and of padding still holds.
TEST(Ostream, CharactersIntoABufferWithRoomKeepTheSentryRules) {
  MemoryBuf<char> tied_buf(8), buf(8);
  OStream tied(&tied_buf), os(&buf);
  os << 'a' << static_cast<signed char>('b');
  // Proves that both characters were stored straight into the area of 8. The signed char also
  // counts as a character, not a number.
  EXPECT_EQ(buf.overflow_calls, 0);
  EXPECT_EQ(buf.written(), vek::string("ab"));
  // From here a tie, a width, a failed state and unitbuf are set in turn while the area still has
  // room. Each calls for work that a bare store into the area would skip.
  os.tie(&tied);
  os << 'c';
  EXPECT_EQ(tied_buf.sync_calls, 1);
  os.tie(0);
  os.width(3);
  os << 'd';
  EXPECT_EQ(os.width(), 0);
  os.setstate(ios_base::failbit);
  os << 'e';
  os.clear();
  os.setf(ios_base::unitbuf);
  os << 'f';
  // 'f' alone was written with unitbuf on. The expected text also shows 'd' padded to "  d" and
  // 'e' dropped by the failed state.
  EXPECT_EQ(buf.sync_calls, 1);
  EXPECT_EQ(buf.written(), vek::string("abc  df"));
}

TEST(Ostream, SentryOnAStreamWithoutBufferThrowsWhenTheMaskAsks) {
  OStream none(nullptr);
  // The stream holds badbit and the mask names failbit, so setting the mask does not throw. If the
  // insertion added failbit, it would throw.
  none.exceptions(ios_base::failbit);
  EXPECT_NO_THROW(none << 'a');  // not good: the sentry changes nothing
  EXPECT_EQ(none.rdstate(), ios_base::badbit);
}

TEST(Ostream, CopyFromABufferedSource) {
  struct Case {
    const char* text;
    size_t limit;
    int state;
    size_t left_in_source;
  } const cases[] = {
      {"0123456789", 4, 0, 6},  // takes 4: success, exactly 4 consumed
      {"0123456789", kUnlimited, 0, 0},
      {"0123456789", 0, ios_base::failbit, 10},
      {"", kUnlimited, ios_base::failbit, 0},
  };
  for (const Case& c : cases) {
    MemoryBuf<char> source, sink(0, c.limit);
    source.set_input(c.text);
    OStream os(&sink);
    os << &source;
    EXPECT_EQ(os.rdstate(), c.state) << c.text << " " << c.limit;
    EXPECT_EQ(source.input_left(), c.left_in_source) << c.text << " " << c.limit;
    // The sink must hold exactly what left the source: with 6 of 10 characters left, the expected
    // text is the first 4, "0123".
    EXPECT_EQ(sink.written(), vek::string(c.text, vek::string(c.text).size() - c.left_in_source));
  }
}

TEST(Ostream, CopyFromANullSourceSetsBadbit) {
  MemoryBuf<char> sink;
  OStream os(&sink);
  // The cast selects the inserter that copies from a buffer. A null source gives badbit, unlike an
  // empty one, which gives failbit.
  os << static_cast<vek::streambuf*>(nullptr);
  EXPECT_EQ(os.rdstate(), ios_base::badbit);
}

TEST(Ostream, CopyFromAnUnbufferedSourcePutsTheRefusedCharacterBack) {
  UnbufferedSource source("abcdef");
  MemoryBuf<char> sink(0, 3);
  OStream os(&sink);
  // 'd' has to be consumed before the sink can refuse it, which leaves the position at 4. Handing
  // it back restores 3, so a later reader loses nothing.
  os << &source;
  EXPECT_EQ(os.rdstate(), 0);
  EXPECT_EQ(sink.written(), vek::string("abc"));
  EXPECT_EQ(source.pbackfail_calls, 1);
  EXPECT_EQ(source.last_pbackfail, 'd');
  EXPECT_EQ(source.position(), 3u);

  UnbufferedSource all("xyz");
  MemoryBuf<char> big;
  OStream os2(&big);
  // This copy ends at eof instead of a refusal. Running out of input after at least one character
  // is success.
  os2 << &all;
  EXPECT_EQ(big.written(), vek::string("xyz"));
  EXPECT_EQ(os2.rdstate(), 0);
}

TEST(Ostream, CopyWhenTheSourceThrowsOnRefill) {
  for (bool masked : {false, true}) {
    MemoryBuf<char> source, sink;
    source.set_input("abc");
    source.throw_on_underflow = true;
    OStream os(&sink);
    // A throwing source is reported with failbit, so that is the bit that lets the exception out.
    // The characters read before the refill arrive in both runs.
    if (masked) os.exceptions(ios_base::failbit);
    bool escaped = false;
    try {
      os << &source;
    } catch (const BufferError&) {
      escaped = true;
    }
    EXPECT_EQ(escaped, masked);
    EXPECT_EQ(os.rdstate(), ios_base::failbit);
    EXPECT_EQ(sink.written(), vek::string("abc"));
  }
}

TEST(Ostream, CopyWhenTheDestinationThrows) {
  MemoryBuf<char> source, sink(0, 2);
  sink.throw_when_full = true;
  source.set_input("abcd");
  // The exception mask stays empty, so the sink's exception is absorbed into the state and no try
  // block is needed.
  OStream os(&sink);
  os << &source;
  // Nothing counted as copied in the throwing round: failbit from the copy, badbit from the
  // exception.
  EXPECT_EQ(os.rdstate(), ios_base::badbit | ios_base::failbit);
}

TEST(Ostream, OstreambufIteratorOverAStreamWritesToItsBuffer) {
  MemoryBuf<char> buf(4);
  OStream os(&buf);
  vek::ostreambuf_iterator<char> out(os);
  *out++ = 'o';
  *out = 'k';
  EXPECT_FALSE(out.failed());
  EXPECT_EQ(buf.written(), vek::string("ok"));
  // With no buffer to write to, the iterator counts as failed before any assignment.
  OStream none(nullptr);
  EXPECT_TRUE(vek::ostreambuf_iterator<char>(none).failed());
}

TEST(Ostream, EndlEndsAndFlush) {
  MemoryBuf<char> buf(8);
  OStream os(&buf);
  os << 'a' << vek::endl;
  EXPECT_EQ(buf.sync_calls, 1);
  os << vek::ends << vek::flush;
  // endl made the first flush and flush the second; ends writes its null character without
  // flushing.
  EXPECT_EQ(buf.sync_calls, 2);
  // The explicit length keeps the null in the comparison, since a string built from the bare
  // literal would end before it.
  EXPECT_EQ(buf.written(), vek::string("a\n\0", 3));

  MemoryBuf<unsigned short> wbuf(8);
  WOStream wos(&wbuf);
  wos << vek::endl << vek::ends;
  EXPECT_EQ(wbuf.written(), vek::string("\n\0", 2));
  EXPECT_EQ(wbuf.sync_calls, 1);
}

TEST(Ostream, FormatManipulators) {
  MemoryBuf<char> buf;
  OStream os(&buf);
  struct Case {
    ios_base& (*manip)(ios_base&);
    // Complete flags after the row's manipulator, including what earlier rows left behind.
    int flags_after;
  } const cases[] = {
      {vek::hex, 0x1010},         {vek::oct, 0x1020},        {vek::dec, 0x1008},
      {vek::left, 0x1009},        {vek::right, 0x100A},      {vek::internal, 0x100C},
      {vek::fixed, 0x104C},       {vek::scientific, 0x108C}, {vek::defaultfloat, 0x100C},
      {vek::showpos, 0x180C},     {vek::noshowpos, 0x100C},  {vek::boolalpha, 0x110C},
      {vek::noboolalpha, 0x100C}, {vek::uppercase, 0x500C},  {vek::nouppercase, 0x100C},
      {vek::showbase, 0x120C},    {vek::noshowbase, 0x100C}, {vek::showpoint, 0x140C},
      {vek::noshowpoint, 0x100C}, {vek::noskipws, 0x000C},   {vek::skipws, 0x100C},
      {vek::unitbuf, 0x300C},     {vek::nounitbuf, 0x100C},
  };
  // All rows act on one stream, so their order matters. internal leaves 0x4 set for the later
  // rows, and scientific turns 0x104C into 0x108C by replacing the bit that fixed had set.
  for (const Case& c : cases) {
    os << c.manip;
    EXPECT_EQ(os.flags(), c.flags_after);
  }
  // The loop ends at 0x100C. showpos adds 0x800, and base 16 swaps the dec bit 0x8 for the hex bit
  // 0x10, which gives 0x1814.
  os << vek::setw(9) << vek::setprecision(3) << vek::setfill('#')
     << vek::setiosflags(ios_base::showpos) << vek::setbase(16);
  EXPECT_EQ(os.width(), 9);
  EXPECT_EQ(os.precision(), 3);
  EXPECT_EQ(os.fill(), '#');
  EXPECT_EQ(os.flags(), 0x1814);
  // Removing showpos and skipws leaves 0x0014. 7 is not a base the flags can express, so setbase
  // clears the base bits and only internal, 0x0004, remains.
  os << vek::resetiosflags(ios_base::showpos | ios_base::skipws) << vek::setbase(7);
  EXPECT_EQ(os.flags(), 0x0004);
  os << vek::setbase(8);
  EXPECT_EQ(os.flags(), 0x0024);
  EXPECT_EQ(os.rdstate(), 0);
}

}  // namespace
