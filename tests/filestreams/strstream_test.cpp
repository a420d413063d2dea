// The character-array streams: their buffers, what reaches the array, and how a refusing
// buffer shows in the stream state.
#include <vek/string>
#include <vek/strstream>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

using vek::ios_base;

// The size of a buffer's whole sequence, which a seek to the end reports; the write position
// is put back.
long sequence_size(vek::strstreambuf* b) {
  // An offset of 0 leaves the pointer where it is, and the result is the write position. The mode
  // must be out alone, because a cur seek over both areas fails.
  long pos = long(b->pubseekoff(0, ios_base::cur, ios_base::out));
  long size = long(b->pubseekoff(0, ios_base::end, ios_base::out));
  // The seek to the end really moved the put pointer. Without this step the next write would land
  // at the end of the array.
  b->pubseekoff(pos, ios_base::beg, ios_base::out);
  return size;
}

TEST(Ostrstream, DynamicArrayGrowsAndFreezesOnStr) {
  vek::ostrstream os;
  EXPECT_EQ(sequence_size(os.rdbuf()), 16);
  // Characters 1 to 16 fill the initial array, and the seventeenth makes it double to 32.
  for (int i = 0; i < 17; ++i) os.put(static_cast<char>('a' + i));
  EXPECT_TRUE(os.good());
  EXPECT_EQ(os.pcount(), 17);
  EXPECT_EQ(sequence_size(os.rdbuf()), 32);
  char* text = os.str();
  // The length is passed because str() adds no terminator and none was written.
  EXPECT_EQ(std::string(text, 17), "abcdefghijklmnopq");
  // Frozen: fills the room left, then refuses to grow.
  os << std::string(15, '-').c_str();
  EXPECT_TRUE(os.good());
  // 17 letters and 15 dashes make 32, so this character needs a larger array, which a frozen
  // buffer may not get.
  os << 'x';
  EXPECT_TRUE(os.bad());
  EXPECT_EQ(os.pcount(), 32);
  // Both calls are needed: unfreezing allows growth again, and clear() drops badbit, which would
  // block further output.
  os.freeze(false);
  os.clear();
  os << 42 << vek::ends;
  // The refused 'x' left no trace, so the new text starts right after the first 32 characters.
  // This str() freezes the array again, hence the freeze(false) that follows, which hands it back
  // to the destructor.
  EXPECT_STREQ(os.str() + 32, "42");
  os.freeze(false);
}

TEST(Ostrstream, FrozenArrayOutlivesTheStream) {
  char* text;
  {
    vek::ostrstream os;
    os << "kept" << vek::ends;
    text = os.str();
  }
  EXPECT_STREQ(text, "kept");
  // The array came from the default allocation and str() froze it, so the stream's destructor left
  // it to the caller, who must use delete[].
  delete[] text;
}

TEST(Ostrstream, CallersArrayByMode) {
  const struct {
    ios_base::openmode mode;
    int n;
    const char* written;
    const char* array;  // the array's C string afterwards
    // Counted from where writing began, not from the array's start: appending "xy" after the seven
    // characters of "abcdefg" gives 2.
    int pcount;
    bool refused;  // a short string write sets failbit
  } cases[] = {
      {ios_base::out, 8, "xyz", "xyzdefg", 3, false},   // overwrites from the start
      {ios_base::out, 3, "xyzw", "xyzdefg", 3, true},   // full after 3
      {ios_base::out, 0, "xyzw", "xyzwefg", 4, false},  // n = 0: as long as the C string
      {ios_base::app, 2, "xy", "abcdefgxy", 2, false},  // after the C string
      {ios_base::app, 2, "xyz", "abcdefgxy", 2, true},  // n counts from there
      {ios_base::out | ios_base::app, 1, "x", "abcdefgx", 1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.n << " " << c.written);
    // A new array for each case, since the streams write into it. The zeros after "abcdefg"
    // terminate appended text, so it can be compared as a C string.
    char array[16] = "abcdefg";
    vek::ostrstream os(array, c.n, c.mode);
    os << c.written;
    // A refused write still stores what fits: "xyzw" with n = 3 leaves "xyz" in the array and
    // pcount at 3.
    EXPECT_EQ(os.fail(), c.refused);
    EXPECT_EQ(os.pcount(), c.pcount);
    EXPECT_STREQ(array, c.array);
    EXPECT_EQ(os.str(), array);
  }
}

TEST(Ostrstream, CallersArrayNeverGrowsNorIsReleased) {
  char array[4];
  {
    vek::ostrstream os(array, 4);
    // Unfreezing must not make the destructor release this array, which is on the stack.
    os.freeze(false);
    os << "1234";
    EXPECT_TRUE(os.good());
    os << '5';
    EXPECT_TRUE(os.bad());
  }
  EXPECT_EQ(std::string(array, 4), "1234");
}

TEST(Ostrstream, NullArrayGivesABadStreamOnWrite) {
  vek::ostrstream plain(nullptr, 4);
  // Append mode normally looks for the end of the C string, so a null array has to be handled
  // before that search.
  vek::ostrstream append(nullptr, 4, ios_base::app);
  for (vek::ostrstream* os : {&plain, &append}) {
    EXPECT_TRUE(os->good());
    *os << 'x';
    EXPECT_TRUE(os->bad());
    EXPECT_EQ(os->pcount(), 0);
  }
}

TEST(Ostrstream, RdbufIsTheOwnBuffer) {
  const vek::ostrstream os;
  // The cast selects the base class's rdbuf(), so this checks that both accessors give the same
  // buffer.
  EXPECT_EQ(os.rdbuf(), static_cast<const vek::ostream&>(os).rdbuf());
  EXPECT_EQ(os.rdstate(), ios_base::goodbit);
}

TEST(Ostrstream, SeekAndTellThroughTheStream) {
  char array[8] = {};
  vek::ostrstream os(array, 8);
  os << "abcdef";
  EXPECT_EQ(long(os.tellp()), 6);
  os.seekp(2);  // a successful seek reports offset 0, which is no failure
  EXPECT_TRUE(os.good());
  os << 'C';
  EXPECT_STREQ(array, "abCdef");
  // The end is that of the 8-character array, not of the text, so 'H' goes to index 7 and index 6
  // keeps its zero.
  os.seekp(-1, ios_base::end);
  os << 'H';
  EXPECT_EQ(std::string(array, 8), std::string("abCdef\0H", 8));
  os.seekp(9);  // out of range: ignored, with no state bit
  EXPECT_TRUE(os.good());
  // Writing 'H' at index 7 moved the position to 8, and the refused seek left it there.
  EXPECT_EQ(long(os.tellp()), 8);
}

TEST(Istrstream, LengthSelectsHowMuchIsRead) {
  static char text[] = "ab\0cd";
  const struct {
    int n;
    const char* expect;
    int length;
  } cases[] = {{0, "ab", 2}, {4, "ab\0c", 4}, {-1, "ab\0cd", 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    vek::istrstream variable(text, c.n);
    vek::istrstream constant(static_cast<const char*>(text), c.n);
    for (vek::istrstream* is : {&variable, &constant}) {
      char got[8] = {};
      // Exactly the available length is asked for, so the read does not run into the end and the
      // stream stays good.
      is->read(got, c.length);
      EXPECT_EQ(is->gcount(), c.length);
      EXPECT_EQ(std::string(got, c.length), std::string(c.expect, c.length));
      EXPECT_TRUE(is->good());
    }
  }
  // -1: the C string's NUL does not end it (reading stops at the array's end here).
  vek::istrstream unbounded(text, -1);
  EXPECT_EQ(unbounded.rdbuf()->in_avail(), INT_MAX);
  // Without a length the array is read as a C string, so only the 2 characters before the NUL are
  // available.
  vek::istrstream plain(text), constant_plain(static_cast<const char*>(text));
  EXPECT_EQ(plain.rdbuf()->in_avail(), 2);
  EXPECT_EQ(constant_plain.rdbuf()->in_avail(), 2);
}

TEST(Istrstream, ExtractsToTheEnd) {
  vek::istrstream is("12 word x");
  vek::string a, b;
  char c = 0;
  is >> a >> b >> c;
  EXPECT_EQ(a, "12");
  EXPECT_EQ(b, "word");
  EXPECT_EQ(c, 'x');
  // Extracting a single character does not look beyond it, so taking the last one sets no eofbit
  // yet.
  EXPECT_TRUE(is.good());
  is >> a;
  EXPECT_TRUE(is.eof());
  EXPECT_TRUE(is.fail());
}

TEST(Istrstream, PutbackOverwritesOnlyAVariableArray) {
  char array[] = "abc";
  vek::istrstream variable(array);
  // Both streams read the same array. The constant one goes first, because the variable one later
  // changes the 'a' it expects.
  vek::istrstream constant(static_cast<const char*>(array));
  EXPECT_EQ(constant.get(), 'a');
  constant.putback('z');
  EXPECT_TRUE(constant.bad());
  EXPECT_EQ(array[0], 'a');
  EXPECT_EQ(variable.get(), 'a');
  variable.putback('z');
  EXPECT_TRUE(variable.good());
  EXPECT_EQ(array[0], 'z');
  EXPECT_EQ(variable.get(), 'z');
  // unget() backs up without storing anything, so the 'z' put back earlier is read once more.
  variable.unget();
  EXPECT_EQ(variable.get(), 'z');
}

TEST(Istrstream, SeeksInTheGetArea) {
  vek::istrstream is("0123456789");
  vek::strstreambuf* b = is.rdbuf();
  // A successful seek reports the base of its direction, which is 0 for beg, and not the new
  // position 5.
  EXPECT_EQ(long(b->pubseekoff(5, ios_base::beg, ios_base::in)), 0);
  EXPECT_EQ(is.get(), '5');
  EXPECT_EQ(long(b->pubseekoff(0, ios_base::cur, ios_base::in)), 6);
  EXPECT_EQ(long(b->pubseekoff(0, ios_base::cur, ios_base::in | ios_base::out)), -1);
  EXPECT_EQ(long(b->pubseekoff(0, ios_base::beg, ios_base::out)), -1);  // nothing to write
  // The two failed seeks above did not move the read position.
  EXPECT_EQ(long(is.tellg()), 6);
  is.seekg(2);
  EXPECT_EQ(is.get(), '2');
  is.seekg(-1, ios_base::end);
  EXPECT_EQ(is.get(), '9');
  EXPECT_EQ(is.get(), -1);
}

TEST(Istrstream, StrIsTheCallersArray) {
  char array[] = "xyz";
  {
    vek::istrstream is(array);
    EXPECT_EQ(is.str(), array);
    EXPECT_EQ(is.rdbuf()->str(), array);
    is.rdbuf()->freeze(false);
  }
  EXPECT_STREQ(array, "xyz");  // never released, never written
}

TEST(Strstream, ReadsBackWhatItWrote) {
  vek::strstream s;
  s << "abc";
  char got[4] = {};
  s.read(got, 3);
  EXPECT_EQ(s.gcount(), 3);
  EXPECT_STREQ(got, "abc");
  EXPECT_EQ(s.get(), -1);
  // Reading at the end set state bits that would make the following output fail.
  s.clear();
  s << 42 << ' ' << "word " << 2.5;
  vek::string n, w, d;
  s >> n >> w >> d;
  EXPECT_EQ(n, "42");
  EXPECT_EQ(w, "word");
  EXPECT_EQ(d, "2.5");
  EXPECT_TRUE(s.eof());
  // "abc" is 3 characters and "42 word 2.5" is 11. Reading them does not lower the count.
  EXPECT_EQ(s.pcount(), 14);
}

TEST(Strstream, DynamicTextGrowsWhileBeingRead) {
  vek::strstream s;
  std::string text;
  for (int i = 0; i < 100; ++i) text += static_cast<char>('0' + i % 10);
  s << text.c_str();
  std::string got;
  for (int c; (c = s.get()) != -1;) got.push_back(static_cast<char>(c));
  EXPECT_EQ(got, text);
  EXPECT_EQ(s.pcount(), 100);
  char* array = s.str();
  // The read loop ran into the end, so the state must be cleared before writing.
  s.clear();
  s << 'x';
  EXPECT_TRUE(s.good());  // room left in the 128-character array
  EXPECT_EQ(array[100], 'x');
  s.freeze(false);
}

TEST(Strstream, CallersArrayReadsItsTextAndAppends) {
  char array[16] = "12 ";
  // The 8 characters of room count from index 3, after "12 ". The text already there is readable
  // but not part of pcount().
  vek::strstream s(array, 8, ios_base::in | ios_base::out | ios_base::app);
  s << "34";
  vek::string a, b;
  s >> a >> b;
  EXPECT_EQ(a, "12");
  EXPECT_EQ(b, "34");
  EXPECT_STREQ(array, "12 34");
  EXPECT_EQ(s.pcount(), 2);
  EXPECT_EQ(s.str(), array);

  char fresh[4] = "old";
  // Only 3 of the 4 elements are lent, so the fourth character of "new!" is refused.
  vek::strstream over(fresh, 3);  // in | out: writes from the start, nothing to read yet
  EXPECT_EQ(over.get(), -1);
  over.clear();
  over << "new!";
  EXPECT_TRUE(over.fail());
  EXPECT_EQ(std::string(fresh, 3), "new");
}

TEST(Strstream, SeekBothAreasFromTheEnds) {
  char array[8] = "abcdefg";
  vek::strstream s(array, 7);
  // With no mode given, both positions move to 3. The write then lands at index 3, where the next
  // read starts.
  s.rdbuf()->pubseekoff(3, ios_base::beg);
  s << 'D';
  EXPECT_EQ(s.get(), 'D');  // the get area reaches the character just written
  s.seekg(0);
  EXPECT_EQ(s.get(), 'a');
  EXPECT_STREQ(array, "abcDefg");
}

}  // namespace
