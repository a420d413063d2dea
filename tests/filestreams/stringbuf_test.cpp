// basic_stringbuf: areas over the string, the gathering array of output-only mode, growth,
// put-back, setbuf, and seeking in every mode.
#include <gtest/gtest.h>
#include <vek/sstream>

#include <string>

#include "streams/input_buffers.h"

namespace {

using vek::ios_base;

// Plain int copies of the mode bits, which the tests combine with | and pass on as int.
const int kIn = ios_base::in;
const int kOut = ios_base::out;
const int kApp = ios_base::app;

// Exposes the areas and the protected virtual operations.
template <class C>
class Probe : public vek::basic_stringbuf<C> {
  typedef vek::basic_stringbuf<C> Base;

 public:
  explicit Probe(int mode) : Base(mode) {}
  // Takes narrow text and widens it, so one literal serves both character types.
  Probe(const std::string& s, int mode) : Base(vek_test::widen_text<C>(s), mode) {}
  using Base::eback;
  using Base::egptr;
  using Base::epptr;
  using Base::gptr;
  using Base::overflow;
  using Base::pbackfail;
  using Base::pbase;
  using Base::pptr;

  // The put area is the array inside the buffer object, not the string's block.
  bool put_area_inside() const {
    // Compares addresses as bytes of this object. A buffer without a put area has a null pbase()
    // and gives false.
    const char* self = reinterpret_cast<const char*>(this);
    const char* p = reinterpret_cast<const char*>(pbase());
    return p >= self && p < self + sizeof(*this);
  }
  // A seek by 0 from the current position moves nothing and returns it, or -1 if that side has no
  // position to report.
  long tellg() { return long(this->pubseekoff(0, ios_base::cur, ios_base::in)); }
  long tellp() { return long(this->pubseekoff(0, ios_base::cur, ios_base::out)); }
};

template <class C>
class StringbufTest : public ::testing::Test {};
typedef ::testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(StringbufTest, CharTypes);

// In a buffer that was given no string the areas are null pointers, and both tells give -1.
TYPED_TEST(StringbufTest, NewBufferHasNoAreas) {
  Probe<TypeParam> b(kIn | kOut);
  EXPECT_EQ(b.gptr(), nullptr);
  EXPECT_EQ(b.pptr(), nullptr);
  EXPECT_EQ(b.tellp(), -1);
  EXPECT_EQ(b.tellg(), -1);
  EXPECT_EQ(b.sgetc(), vek::char_traits<TypeParam>::eof());
}

// Output-only mode and input with output keep their put areas in different places, so both are
// tried and must give the same text. Only app changes where the first character goes.
TYPED_TEST(StringbufTest, OutputOverwritesFromTheBeginningOrAppendsWithApp) {
  typedef TypeParam C;
  for (int mode : {kOut, kIn | kOut}) {
    Probe<C> b("abc", mode);
    b.sputc(C('x'));
    b.sputc(C('y'));
    EXPECT_EQ(vek_test::narrow(b.str()), "xyc");
    Probe<C> a("abc", mode | kApp);
    a.sputc(C('x'));
    a.sputc(C('y'));
    EXPECT_EQ(vek_test::narrow(a.str()), "abcxy");
  }
}

TYPED_TEST(StringbufTest, OutputOnlyGathersEightCharactersAtATime) {
  typedef TypeParam C;
  Probe<C> b(kOut);
  for (int i = 0; i < 10; ++i) b.sputc(C('0' + i));
  EXPECT_TRUE(b.put_area_inside());
  // The first eight characters fill the array. The ninth finds it full, the eight move to the
  // string, and '8' and '9' then wait in the array.
  EXPECT_EQ(b.pptr() - b.pbase(), 2);  // two pending, eight already in the string
  EXPECT_EQ(b.epptr() - b.pbase(), 8);
  EXPECT_EQ(vek_test::narrow(b.str()), "0123456789");
  // The position counts the pending characters too: 8 in the string plus 2 in the array.
  EXPECT_EQ(b.tellp(), 10);
  // Asking for the text must neither lose nor repeat the pending characters, so the next one lands
  // right behind the '9'.
  b.sputc(C('a'));
  EXPECT_EQ(vek_test::narrow(b.str()), "0123456789a");
}

// A string that was set, even an empty one, gives the buffer a position. Only a buffer never given
// one and never written to answers -1.
TYPED_TEST(StringbufTest, TellpBeforeAnyWriteAndAfterSettingAnEmptyString) {
  typedef TypeParam C;
  Probe<C> b(kOut);
  EXPECT_EQ(b.tellp(), -1);
  b.str(vek::basic_string<C>());
  EXPECT_EQ(b.tellp(), 0);
}

TYPED_TEST(StringbufTest, InputAndOutputAppendsOneAtATimeAndReadsAtOnce) {
  typedef TypeParam C;
  typedef vek::char_traits<C> T;
  Probe<C> b(kIn | kOut);
  b.sputc(C('a'));
  EXPECT_EQ(b.sbumpc(), T::to_int_type(C('a')));
  // The end is not final: once another character is written, reading goes on from the same place.
  EXPECT_EQ(b.sgetc(), T::eof());
  b.sputc(C('b'));
  EXPECT_EQ(vek_test::narrow(b.str()), "ab");  // str() in between does not disturb the areas
  b.sputn(vek_test::widen_text<C>("cde").data(), 3);
  // No spare room shows in the put area after the append, so the next sputc() has to go through
  // overflow().
  EXPECT_EQ(b.pptr(), b.epptr());
  EXPECT_EQ(b.sbumpc(), T::to_int_type(C('b')));
  // Five characters written and two read leave three.
  EXPECT_EQ(b.in_avail(), 3);
  EXPECT_EQ(vek_test::narrow(b.str()), "abcde");
  EXPECT_EQ(b.tellp(), 5);
  EXPECT_EQ(b.tellg(), 2);
}

TYPED_TEST(StringbufTest, SputnOverwritesToTheEndThenAppends) {
  typedef TypeParam C;
  for (int mode : {kOut, kIn | kOut}) {
    SCOPED_TRACE(mode);
    Probe<C> b("abcdef", mode);
    EXPECT_EQ(b.sputn(vek_test::widen_text<C>("12").data(), 2), 2);
    EXPECT_EQ(vek_test::narrow(b.str()), "12cdef");
    // Writing stands at 2, so four of the seven characters replace "cdef" and the other three
    // lengthen the string to nine.
    EXPECT_EQ(b.sputn(vek_test::widen_text<C>("3456789").data(), 7), 7);
    EXPECT_EQ(vek_test::narrow(b.str()), "123456789");
    // Writes the same character three times, all past the end, which takes the length from 9 to
    // 12.
    EXPECT_EQ(b._M_sputnc(C('z'), 3), 3);
    EXPECT_EQ(vek_test::narrow(b.str()), "123456789zzz");
    EXPECT_EQ(b.sputn(vek_test::widen_text<C>("x").data(), 0), 0);
    EXPECT_EQ(b.tellp(), 12);
  }
}

// 'a' and 'b' are still in the array when a run longer than the array arrives. They have to reach
// the string before it, or the order would be wrong. The single characters after it must follow in
// turn.
TYPED_TEST(StringbufTest, PendingCharactersPrecedeADirectAppend) {
  typedef TypeParam C;
  Probe<C> b(kOut);
  b.sputc(C('a'));
  b.sputc(C('b'));
  b.sputn(vek_test::widen_text<C>("cdefghijkl").data(), 10);
  b._M_sputnc(C('m'), 2);
  b.sputc(C('n'));
  EXPECT_EQ(vek_test::narrow(b.str()), "abcdefghijklmmn");
}

TYPED_TEST(StringbufTest, WritesFailWithoutOutputMode) {
  typedef TypeParam C;
  typedef vek::char_traits<C> T;
  Probe<C> b("abc", kIn);
  EXPECT_EQ(b.sputc(C('x')), T::eof());
  EXPECT_EQ(b.sputn(vek_test::widen_text<C>("xy").data(), 2), 0);
  EXPECT_EQ(b._M_sputnc(C('x'), 2), 0);
  EXPECT_EQ(vek_test::narrow(b.str()), "abc");
  // eof as the argument means there is no character to write, which succeeds even here. The result
  // must differ from eof, the sign of failure.
  EXPECT_EQ(b.overflow(T::eof()), T::not_eof(T::eof()));
}

TYPED_TEST(StringbufTest, StrReplacesTheContentsAndDropsPendingOutput) {
  typedef TypeParam C;
  typedef vek::char_traits<C> T;
  Probe<C> in("abc", kIn);
  in.sbumpc();
  in.sbumpc();
  in.str(vek_test::widen_text<C>("xyz"));
  EXPECT_EQ(in.sbumpc(), T::to_int_type(C('x')));  // reading restarts at the beginning

  Probe<C> out(kOut);
  // 'p' is still pending in the array when the text is replaced. If it were kept, it would turn up
  // in the new text.
  out.sputc(C('p'));
  out.str(vek_test::widen_text<C>("new"));
  EXPECT_EQ(vek_test::narrow(out.str()), "new");
  out.sputc(C('N'));
  EXPECT_EQ(vek_test::narrow(out.str()), "New");

  // Giving the buffer its own text back must leave that text unchanged.
  vek::basic_string<C> self = out.str();
  out.str(self);
  EXPECT_EQ(vek_test::narrow(out.str()), "New");
}

TYPED_TEST(StringbufTest, PbackfailOverwritesOnlyWhenWritable) {
  typedef TypeParam C;
  typedef vek::char_traits<C> T;
  for (int mode : {kIn, kIn | kOut}) {
    SCOPED_TRACE(mode);
    Probe<C> b("abc", mode);
    EXPECT_EQ(b.sputbackc(C('z')), T::eof());  // nothing before the first character
    b.sbumpc();
    b.sbumpc();
    // The character matches the one just read, so this only steps back and works without output
    // mode as well.
    EXPECT_EQ(b.sputbackc(C('b')), T::to_int_type(C('b')));
    // eof means step back without comparing. Reading goes from 1 to 0, the start of the area.
    EXPECT_EQ(b.pbackfail(T::eof()), T::not_eof(T::eof()));
    EXPECT_EQ(b.gptr(), b.eback());
    b.sbumpc();
    // 'q' does not match the 'a' before the read position. Putting it back means changing the
    // string, which only output mode permits.
    typename T::int_type r = b.sputbackc(C('q'));
    if (mode & kOut) {
      EXPECT_EQ(r, T::to_int_type(C('q')));
      EXPECT_EQ(vek_test::narrow(b.str()), "qbc");
    } else {
      EXPECT_EQ(r, T::eof());
      EXPECT_EQ(vek_test::narrow(b.str()), "abc");
      // A refused put-back leaves the read position where it was.
      EXPECT_EQ(b.tellg(), 1);
    }
  }
}

// Reading stands at 1 and writing at 2 when the capacity grows. If the block moves, both positions
// have to be carried over to the new one.
TYPED_TEST(StringbufTest, SetbufOnlyRaisesTheCapacity) {
  typedef TypeParam C;
  Probe<C> b("abcdef", kIn | kOut);
  b.sbumpc();
  b.sputc(C('X'));
  b.sputc(C('Y'));
  EXPECT_EQ(b.pubsetbuf(0, 100), &b);
  EXPECT_EQ(vek_test::narrow(b.str()), "XYcdef");
  EXPECT_EQ(b.tellg(), 1);
  EXPECT_EQ(b.tellp(), 2);
  // With room for 100 characters, appending keeps the string's block in place.
  b.pubseekoff(0, ios_base::end, ios_base::out);
  // With input mode the get area lies over the string itself, so eback() is the start of its
  // block.
  C* block = b.eback();
  for (int i = 0; i < 90; ++i) b.sputc(C('z'));
  EXPECT_EQ(b.eback(), block);
  // 6 + 90 = 96 characters, within the 100 asked for. A request for less, as below, does not
  // shrink or move the block.
  EXPECT_EQ(b.str().size(), 96u);
  EXPECT_EQ(b.pubsetbuf(0, 0), &b);
  EXPECT_EQ(b.eback(), block);
}

// Raising the capacity must neither drop the two characters waiting in the array nor, with app,
// move writing away from the end. Otherwise 'd' would replace the 'a' of "abc".
TYPED_TEST(StringbufTest, SetbufInOutputOnlyModeKeepsPendingOutput) {
  typedef TypeParam C;
  Probe<C> b(kOut);
  b.sputc(C('a'));
  b.sputc(C('b'));
  b.pubsetbuf(0, 50);
  b.sputc(C('c'));
  EXPECT_EQ(vek_test::narrow(b.str()), "abc");
  Probe<C> app("abc", kOut | kApp);
  app.pubsetbuf(0, 50);
  app.sputc(C('d'));
  EXPECT_EQ(vek_test::narrow(app.str()), "abcd");
}

// One seek, its result and both positions afterwards. The direction is a plain int so that rows
// can also pass values such as 0 and 3, which must fail.
struct SeekCase {
  int mode;
  long off;
  int dir;
  int which;
  long result;
  long tellg;  // afterwards, -1 when the mode has no input
  long tellp;  // afterwards, -1 when the mode has no output
};

const int kBeg = ios_base::beg;
const int kCur = ios_base::cur;
const int kEnd = ios_base::end;

// Each on a fresh buffer over "abcdef".
const SeekCase kSeekCases[] = {
    {kIn, 2, kBeg, kIn, 2, 2, -1},
    {kIn, 0, kEnd, kIn, 6, 6, -1},
    {kIn, -1, kEnd, kIn, 5, 5, -1},
    {kIn, 1, kCur, kIn, 1, 1, -1},
    {kIn, 7, kBeg, kIn, -1, 0, -1},
    {kIn, -1, kBeg, kIn, -1, 0, -1},
    {kIn, 0, kBeg, kOut, -1, 0, -1},
    {kIn, 0, kBeg, kIn | kOut, -1, 0, -1},
    {kIn, 0, 0, kIn, -1, 0, -1},
    {kIn, 0, 3, kIn, -1, 0, -1},
    {kIn, 0, kBeg, 0, -1, 0, -1},
    {kOut, 0, kCur, kOut, 0, -1, 0},
    {kOut, 3, kBeg, kOut, 3, -1, 3},
    {kOut, 0, kEnd, kOut, 6, -1, 6},
    {kOut, 7, kBeg, kOut, -1, -1, 0},
    {kOut, 0, kBeg, kIn, -1, -1, 0},
    {kIn | kOut, 0, kCur, kIn | kOut, -1, 0, 0},
    {kIn | kOut, 0, kEnd, kIn | kOut, 6, 6, 6},
    {kIn | kOut, 2, kBeg, kIn | kOut, 2, 2, 2},
    {kIn | kOut, 2, kCur, kOut, 2, 0, 2},
    {kIn | kOut, -2, kEnd, kIn, 4, 4, 0},
    {kIn | kOut, 7, kBeg, kIn | kOut, -1, 0, 0},
    // With app writing starts at the end, and a tell says so.
    {kOut | kApp, 0, kCur, kOut, 6, -1, 6},
    {kOut | kApp, 0, kBeg, kOut, 0, -1, 0},
    {kIn | kOut | kApp, 0, kCur, kOut, 6, 0, 6},
    {kIn | kOut | kApp, 0, kEnd, kIn, 6, 6, 6},
};

// The row with offset -2 from the end for input gives 6 - 2 = 4 and leaves writing at 0. Moving
// both sides relative to the current position fails even when they agree, while from the beginning
// or the end it works. A failed seek moves neither side.
TYPED_TEST(StringbufTest, SeekoffTable) {
  typedef TypeParam C;
  for (const SeekCase& c : kSeekCases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " off " + std::to_string(c.off) + " dir " +
                 std::to_string(c.dir) + " which " + std::to_string(c.which));
    Probe<C> b("abcdef", c.mode);
    EXPECT_EQ(long(b.pubseekoff(c.off, c.dir, c.which)), c.result);
    EXPECT_EQ(b.tellg(), c.tellg);
    EXPECT_EQ(b.tellp(), c.tellp);
    EXPECT_EQ(vek_test::narrow(b.str()), "abcdef");
  }
}

TYPED_TEST(StringbufTest, SeekposChecksEachArea) {
  typedef TypeParam C;
  Probe<C> in("abcdef", kIn);
  EXPECT_EQ(long(in.pubseekpos(3, kIn)), 3);
  EXPECT_EQ(in.tellg(), 3);
  EXPECT_EQ(long(in.pubseekpos(7, kIn)), -1);
  // One side that cannot be moved makes the whole call fail, and the input side stays at 3.
  EXPECT_EQ(long(in.pubseekpos(1, kIn | kOut)), -1);
  EXPECT_EQ(in.tellg(), 3);

  Probe<C> out("abcdef", kOut);
  // Position 6, just past the last character, is valid and is where appending begins; 7 is not.
  EXPECT_EQ(long(out.pubseekpos(6, kOut)), 6);
  EXPECT_EQ(long(out.pubseekpos(7, kOut)), -1);
  EXPECT_EQ(long(out.pubseekpos(2, kOut)), 2);
  // From position 2, "XYZW" covers "cdef" and "VU" is appended.
  out.sputn(vek_test::widen_text<C>("XYZWVU").data(), 6);
  EXPECT_EQ(vek_test::narrow(out.str()), "abXYZWVU");

  Probe<C> both("abcdef", kIn | kOut);
  EXPECT_EQ(long(both.pubseekpos(4)), 4);
  EXPECT_EQ(both.tellg(), 4);
  EXPECT_EQ(both.tellp(), 4);
  // Without a string there are no areas, so even position 0 is refused.
  Probe<C> fresh(kIn | kOut);
  EXPECT_EQ(long(fresh.pubseekpos(0)), -1);
}

TYPED_TEST(StringbufTest, SeekInOutputOnlyModeFlushesAndOverwrites) {
  typedef TypeParam C;
  Probe<C> b(kOut);
  for (char c : std::string("hello world")) b.sputc(C(c));
  // Eight of the eleven characters are in the string and "rld" is still pending. The end has to
  // include them: 11 - 5 = 6, the 'w'.
  EXPECT_EQ(long(b.pubseekoff(-5, kEnd, kOut)), 6);
  // The two ways of writing follow each other from the new position: 'W' replaces offset 6 and 'O'
  // offset 7.
  b.sputn(vek_test::widen_text<C>("W").data(), 1);
  b.sputc(C('O'));
  EXPECT_EQ(vek_test::narrow(b.str()), "hello WOrld");
  EXPECT_EQ(long(b.pubseekoff(0, kEnd, kOut)), 11);
  b.sputc(C('!'));
  EXPECT_EQ(vek_test::narrow(b.str()), "hello WOrld!");
}

// The value for the end must not be cut to a byte, and neither must a character above 0xFF such as
// 0x263A.
TEST(StringbufWide, EndOfFileIsFFFF) {
  vek::basic_stringbuf<unsigned short> b(vek_test::widen_text<unsigned short>("a"), kIn);
  b.sbumpc();
  EXPECT_EQ(b.sgetc(), 0xFFFF);
  vek::basic_stringbuf<unsigned short> w(kIn | kOut);
  w.sputc(0x263A);
  EXPECT_EQ(w.sbumpc(), 0x263A);
}

}  // namespace
