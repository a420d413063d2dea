// basic_streambuf fast paths and default virtuals, and the buffer iterators, for both
// character types.
#include <vek/iterator>
#include <vek/locale>
#include <vek/streambuf>

#include <gtest/gtest.h>

#include "streams/test_buffers.h"

namespace {

using vek::ios_base;

// Overrides nothing, so every refill, overflow, put-back or seek made on it ends in the base
// class's default virtuals.
template <class C>
class PlainBuf : public vek::basic_streambuf<C> {};

// Typed fixture: each test body runs once per character type, and the helpers give expected
// results as int_type, so one expectation fits both.
template <class C>
class StreambufTest : public ::testing::Test {
 protected:
  typedef vek::char_traits<C> Tr;
  static typename Tr::int_type eof() { return Tr::eof(); }
  // Converts to C first and to int_type second, the same route a stored character takes on its way
  // out of the buffer.
  static typename Tr::int_type ch(char c) { return Tr::to_int_type(C(c)); }
};
typedef ::testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(StreambufTest, CharTypes);

TYPED_TEST(StreambufTest, FreshBaseBufferHasNothingToGiveOrTake) {
  PlainBuf<TypeParam> b;
  EXPECT_EQ(b.sgetc(), this->eof());
  EXPECT_EQ(b.sbumpc(), this->eof());
  EXPECT_EQ(b.snextc(), this->eof());
  EXPECT_EQ(b.in_avail(), 0);
  EXPECT_EQ(b.sputc(TypeParam('x')), this->eof());
  EXPECT_EQ(b.sungetc(), this->eof());
  EXPECT_EQ(b.sputbackc(TypeParam('x')), this->eof());
  EXPECT_EQ(vek::streamoff(b.pubseekoff(0, ios_base::cur, ios_base::in)), -1);
  EXPECT_EQ(vek::streamoff(b.pubseekpos(vek::streampos(3))), -1);
  // Sync succeeds on a buffer with no areas, unlike the transfers and seeks around it, which
  // report failure.
  EXPECT_EQ(b.pubsync(), 0);
  EXPECT_EQ(b.pubsetbuf(0, 0), &b);
  TypeParam out[4];
  EXPECT_EQ(b.sgetn(out, 4), 0);
  TypeParam text[3] = {TypeParam('a'), TypeParam('b'), TypeParam('c')};
  EXPECT_EQ(b.sputn(text, 3), 0);
  EXPECT_EQ(b._M_sputnc(TypeParam('z'), 5), 0);
  EXPECT_TRUE(b.getloc() == vek::locale());
}

TYPED_TEST(StreambufTest, GetAreaReadsAndPutsBack) {
  vek_test::MemoryBuf<TypeParam> b;
  b.set_input("abc");
  EXPECT_EQ(b.in_avail(), 3);
  EXPECT_EQ(b.sgetc(), this->ch('a'));
  EXPECT_EQ(b.sbumpc(), this->ch('a'));
  EXPECT_EQ(b.sputbackc(TypeParam('a')), this->ch('a'));  // matches: no pbackfail
  EXPECT_EQ(b.pbackfail_calls, 0);
  // The previous put-back returned next to the start of the area, so no character precedes it and
  // the call must go to pbackfail.
  EXPECT_EQ(b.sputbackc(TypeParam('b')), this->eof());  // at the start now
  EXPECT_EQ(b.pbackfail_calls, 1);
  EXPECT_EQ(b.snextc(), this->ch('b'));
  EXPECT_EQ(b.sputbackc(TypeParam('x')), this->eof());  // 'a' is before next, not 'x'
  EXPECT_EQ(b.pbackfail_calls, 2);
  // Unlike sputbackc, sungetc names no character to compare, so it steps back from 'b' to 'a'
  // without another pbackfail.
  EXPECT_EQ(b.sungetc(), this->ch('a'));
  b.stossc();
  b.stossc();
  EXPECT_EQ(b.sgetc(), this->ch('c'));
  EXPECT_EQ(b.underflow_calls, 0);
  // Steps over 'c' and leaves the area empty. The count of 1 at the end belongs to sgetc alone:
  // in_avail must not try to refill.
  b.stossc();
  EXPECT_EQ(b.in_avail(), 0);
  EXPECT_EQ(b.sgetc(), this->eof());
  EXPECT_EQ(b.underflow_calls, 1);
}

// Skipping 'z' empties the area, so the look at the following character has to go through
// underflow, exactly once.
TYPED_TEST(StreambufTest, SnextcWithOneCharacterLeftSkipsItAndUnderflowsOnce) {
  vek_test::MemoryBuf<TypeParam> b;
  b.set_input("z");
  EXPECT_EQ(b.snextc(), this->eof());
  EXPECT_EQ(b.underflow_calls, 1);
  EXPECT_EQ(b.input_left(), 0u);
  // With nothing left, uflow (through underflow) says end of file and that is the result.
  EXPECT_EQ(b.snextc(), this->eof());
  EXPECT_EQ(b.underflow_calls, 2);
}

TYPED_TEST(StreambufTest, SgetnCopiesTheAreaThenAsksUflow) {
  vek_test::MemoryBuf<TypeParam> b;
  b.set_input("hello");
  TypeParam out[8] = {};
  EXPECT_EQ(b.sgetn(out, 0), 0);
  EXPECT_EQ(b.underflow_calls, 0);
  EXPECT_EQ(b.sgetn(out, 3), 3);
  EXPECT_EQ(out[2], TypeParam('l'));
  EXPECT_EQ(b.underflow_calls, 0);
  // Three of "hello" are gone, so this call copies 'l' and 'o' to the start of out, then asks for
  // more once and returns the short count 2.
  EXPECT_EQ(b.sgetn(out, 8), 2);
  EXPECT_EQ(out[1], TypeParam('o'));
  EXPECT_EQ(b.underflow_calls, 1);
}

TYPED_TEST(StreambufTest, PutAreaFillsThenOverflows) {
  struct Case {
    // The limit caps the total taken, whatever the area's size: area 4 with limit 6 takes 6 of 10,
    // and area 8 with limit 3 takes only 3 of 5.
    size_t area, limit, asked, accepted;
  } const cases[] = {
      {0, vek_test::MemoryBuf<TypeParam>::kUnlimited, 5, 5},  // all through overflow
      {4, vek_test::MemoryBuf<TypeParam>::kUnlimited, 10, 10},
      {4, 6, 10, 6},
      {8, 3, 5, 3},
      {0, 0, 5, 0},
  };
  const char* text = "0123456789";
  for (const Case& c : cases) {
    TypeParam wide[10];
    for (int i = 0; i < 10; ++i) wide[i] = TypeParam(text[i]);
    vek_test::MemoryBuf<TypeParam> b(c.area, c.limit);
    EXPECT_EQ(size_t(b.sputn(wide, vek::streamsize(c.asked))), c.accepted) << c.area << c.limit;
    EXPECT_EQ(b.written(), vek::string(text, c.accepted));

    // A second buffer with the same settings, because the first has already used up its limit. The
    // repeated-character write must accept just as many as sputn.
    vek_test::MemoryBuf<TypeParam> f(c.area, c.limit);
    EXPECT_EQ(size_t(f._M_sputnc(TypeParam('*'), vek::streamsize(c.asked))), c.accepted);
    EXPECT_EQ(f.written(), vek::string(c.accepted, '*'));
  }
}

TYPED_TEST(StreambufTest, SputcStoresWhileThereIsRoom) {
  // Room for two characters and a limit of three: 'a' and 'b' are stored directly, 'c' goes
  // through overflow, and 'd' is refused without disturbing "abc".
  vek_test::MemoryBuf<TypeParam> b(2, 3);
  EXPECT_EQ(b.sputc(TypeParam('a')), this->ch('a'));
  EXPECT_EQ(b.sputc(TypeParam('b')), this->ch('b'));
  EXPECT_EQ(b.overflow_calls, 0);
  EXPECT_EQ(b.sputc(TypeParam('c')), this->ch('c'));
  EXPECT_EQ(b.overflow_calls, 1);
  EXPECT_EQ(b.sputc(TypeParam('d')), this->eof());
  EXPECT_EQ(b.written(), vek::string("abc"));
}

TYPED_TEST(StreambufTest, PubimbueLetsTheBufferSeeTheOldLocaleFirst) {
  class Punct : public vek::numpunct<TypeParam> {};
  vek_test::MemoryBuf<TypeParam> b;
  // The extra facet sets this locale apart from the classic one; with equal locales the checks
  // below could not tell old from new.
  vek::locale other(vek::locale::classic(), new Punct);
  vek::locale previous = b.pubimbue(other);
  EXPECT_EQ(b.imbue_calls, 1);
  EXPECT_TRUE(b.locale_seen_by_imbue == vek::locale::classic());
  EXPECT_TRUE(previous == vek::locale::classic());
  EXPECT_TRUE(b.getloc() == other);
}

TYPED_TEST(StreambufTest, IstreambufIteratorReadsLazilyAndComparesByEnd) {
  typedef vek::istreambuf_iterator<TypeParam> It;
  vek_test::MemoryBuf<TypeParam> empty;
  // Building the iterator is not what detects the end: the comparison has to look into the buffer,
  // which costs the one underflow.
  It at_empty(&empty);
  EXPECT_TRUE(at_empty == It());
  EXPECT_EQ(empty.underflow_calls, 1);

  vek_test::MemoryBuf<TypeParam> b;
  b.set_input("xy");
  It it(&b);
  EXPECT_TRUE(it != It());
  EXPECT_TRUE(it == It(&b));  // two iterators not at end are equal
  EXPECT_EQ(*it, TypeParam('x'));
  EXPECT_EQ(*it, TypeParam('x'));
  // The increment moves the shared buffer on to 'y', so the returned copy can yield 'x' only from
  // what it has stored.
  It before = it++;
  EXPECT_EQ(*before, TypeParam('x'));  // the copy keeps what it had read
  EXPECT_EQ(*it, TypeParam('y'));
  // Consumes 'y', the last character, yet underflow is still uncalled; only the comparison with
  // the end iterator triggers it.
  ++it;
  EXPECT_EQ(b.underflow_calls, 0);
  EXPECT_TRUE(it == It());
  EXPECT_EQ(b.underflow_calls, 1);
}

// An empty buffer is the telling case: the end-of-file answer must be remembered like a character,
// or the second dereference would raise the count to 2.
TYPED_TEST(StreambufTest, DereferencingTwiceAsksTheBufferOnce) {
  vek_test::MemoryBuf<TypeParam> empty;
  vek::istreambuf_iterator<TypeParam> it(&empty);
  *it;
  *it;
  EXPECT_EQ(empty.underflow_calls, 1);
}

TYPED_TEST(StreambufTest, OstreambufIteratorStopsAtTheFirstRefusal) {
  typedef vek::ostreambuf_iterator<TypeParam> It;
  // The cast gives the null its buffer pointer type, which selects the constructor taking a
  // buffer.
  It none(static_cast<vek::basic_streambuf<TypeParam>*>(0));
  EXPECT_TRUE(none.failed());
  *none++ = TypeParam('a');  // must not touch a buffer
  EXPECT_TRUE(none.failed());

  // With no put area every character offered goes through overflow, so overflow_calls counts the
  // offers.
  vek_test::MemoryBuf<TypeParam> b(0, 2);
  It out(&b);
  EXPECT_FALSE(out.failed());
  const char* text = "abcd";
  for (const char* p = text; *p; ++p) *out++ = TypeParam(*p);
  EXPECT_TRUE(out.failed());
  EXPECT_EQ(b.written(), vek::string("ab"));
  EXPECT_EQ(b.overflow_calls, 3);  // a, b, and the refused c; d is never offered
}

// The value 0xFFFF equals the 16-bit traits' end-of-file value, so the iterator ends on a
// character that is really in the area, with no underflow.
TEST(Streambuf, TheWideCharacter0xFFFFReadsAsEndOfFile) {
  vek_test::MemoryBuf<unsigned short> b;
  b.set_input("ab");
  unsigned short* area = b.gptr();
  // Replaces 'b' in place, since the narrow text given to set_input is not used to spell a 16-bit
  // value.
  area[1] = 0xFFFF;
  vek::istreambuf_iterator<unsigned short> it(&b), end;
  EXPECT_EQ(*it, 'a');
  ++it;
  EXPECT_TRUE(it == end);
  EXPECT_EQ(b.underflow_calls, 0);
}

// Sign extension would turn '\xff' into -1 and make it look like end of file; as int_type it must
// be 255.
TEST(Streambuf, NarrowCharactersAreZeroExtended) {
  vek_test::MemoryBuf<char> b;
  b.set_input("\xff\x80");
  EXPECT_EQ(b.sgetc(), 255);
  EXPECT_EQ(b.sbumpc(), 255);
  EXPECT_EQ(b.snextc(), vek::char_traits<char>::eof());  // after 0x80 comes nothing
  // Refilled because the calls above consumed both bytes. This time snextc skips 0xff and stops on
  // 0x80, where the iterator below starts.
  b.set_input("\xff\x80");
  EXPECT_EQ(b.snextc(), 0x80);
  vek_test::MemoryBuf<char> out(4);
  EXPECT_EQ(out.sputc('\xff'), 255);
  vek::istreambuf_iterator<char> it(&b);
  EXPECT_FALSE(it == vek::istreambuf_iterator<char>());
  EXPECT_EQ(*it, '\x80');
}

}  // namespace

namespace {

// A narrow buffer whose get area lives in a record that another owner moves as well.
class SharedRecordBuf : public vek::streambuf {
 public:
  // The get record belongs to the caller and must outlive the buffer's use of it; the null stands
  // for no external put record.
  explicit SharedRecordBuf(vek::_Area_record<char>* get)
      : vek::streambuf(get, static_cast<vek::_Area_record<char>*>(nullptr)) {}
  using vek::streambuf::setp;
  int underflow_calls = 0;

 protected:
  // Only counts and never refills, so a character read successfully must have come from the
  // record.
  int_type underflow() override {
    ++underflow_calls;
    return traits_type::eof();
  }
};

TEST(Streambuf, NarrowBufferWorksOnASharedRecordInPlace) {
  char text[] = "abc";
  // The pointers are already set, but the count of 0 makes the area empty.
  vek::_Area_record<char> record = {text, 0, text};
  SharedRecordBuf b(&record);
  EXPECT_EQ(b.sgetc(), vek::char_traits<char>::eof());  // count 0: underflow
  EXPECT_EQ(b.underflow_calls, 1);
  record._M_count = 3;  // the other owner fills the area
  EXPECT_EQ(b.sbumpc(), 'a');
  EXPECT_EQ(record._M_next, text + 1);
  // The read updates the caller's record itself: one of three characters taken leaves 2, with next
  // one further on.
  EXPECT_EQ(record._M_count, 2);
  EXPECT_EQ(b.sgetc(), 'b');
  EXPECT_EQ(b.underflow_calls, 1);
  // The put side uses the buffer's own record.
  char out[2];
  // Gives the put side two characters of room. Writing there must leave the get record where it
  // was, at text + 1.
  b.setp(out, out + 2);
  EXPECT_EQ(b.sputc('x'), 'x');
  EXPECT_EQ(out[0], 'x');
  EXPECT_EQ(record._M_next, text + 1);
}

}  // namespace
