// The character-array streams: their buffers, what reaches the array, and how a refusing
// buffer shows in the stream state.
#include <vek/strstream>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using vek::ios_base;

// The size of a buffer's whole sequence, which a seek to the end reports; the write position
// is put back.
long sequence_size(vek::strstreambuf* b) {
  long pos = long(b->pubseekoff(0, ios_base::cur, ios_base::out));
  long size = long(b->pubseekoff(0, ios_base::end, ios_base::out));
  b->pubseekoff(pos, ios_base::beg, ios_base::out);
  return size;
}

TEST(Ostrstream, DynamicArrayGrowsAndFreezesOnStr) {
  vek::ostrstream os;
  EXPECT_EQ(sequence_size(os.rdbuf()), 16);
  for (int i = 0; i < 17; ++i) os.put(static_cast<char>('a' + i));
  EXPECT_TRUE(os.good());
  EXPECT_EQ(os.pcount(), 17);
  EXPECT_EQ(sequence_size(os.rdbuf()), 32);
  char* text = os.str();
  EXPECT_EQ(std::string(text, 17), "abcdefghijklmnopq");
  // Frozen: fills the room left, then refuses to grow.
  os << std::string(15, '-').c_str();
  EXPECT_TRUE(os.good());
  os << 'x';
  EXPECT_TRUE(os.bad());
  EXPECT_EQ(os.pcount(), 32);
  os.freeze(false);
  os.clear();
  os << 42 << vek::ends;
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
  delete[] text;
}

TEST(Ostrstream, CallersArrayByMode) {
  const struct {
    ios_base::openmode mode;
    int n;
    const char* written;
    const char* array;  // the array's C string afterwards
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
    char array[16] = "abcdefg";
    vek::ostrstream os(array, c.n, c.mode);
    os << c.written;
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
  os.seekp(-1, ios_base::end);
  os << 'H';
  EXPECT_EQ(std::string(array, 8), std::string("abCdef\0H", 8));
  os.seekp(9);  // out of range: ignored, with no state bit
  EXPECT_TRUE(os.good());
  EXPECT_EQ(long(os.tellp()), 8);
}

}  // namespace
