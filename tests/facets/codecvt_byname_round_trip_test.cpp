// The named wide code conversion writes back every character it reads: the same bytes in the
// single-byte code page 1252, the same character in the double-byte code page 932 (which has
// several byte pairs for some characters).
#include <gtest/gtest.h>

#include <vek/locale>

#include <string>

namespace {

typedef vek::codecvt<unsigned short, char, int> Codecvt;

struct Conversion {
  explicit Conversion(const char* name) : loc(name), cvt(vek::use_facet<Codecvt>(loc)) {}
  // Reads one character from the bytes; false when they are not one whole character.
  bool Read(const std::string& bytes, unsigned short& wide) const {
    int state = 0;
    const char* from_next = nullptr;
    unsigned short* to_next = nullptr;
    return cvt.in(state, bytes.data(), bytes.data() + bytes.size(), from_next, &wide, &wide + 1,
                  to_next) == vek::codecvt_base::ok &&
           to_next == &wide + 1;
  }
  std::string Write(unsigned short wide) const {
    char out[4];
    int state = 0;
    const unsigned short* from_next = nullptr;
    char* to_next = nullptr;
    EXPECT_EQ(cvt.out(state, &wide, &wide + 1, from_next, out, out + 4, to_next),
              vek::codecvt_base::ok);
    return std::string(out, to_next);
  }
  vek::locale loc;
  const Codecvt& cvt;
};

TEST(CodecvtBynameRoundTrip, SingleByteCodePageGivesBackEveryByteItReads) {
  const Conversion western("English_United States.1252");
  int read = 0;
  for (int b = 0; b < 256; ++b) {
    const std::string bytes(1, static_cast<char>(b));
    unsigned short wide = 0;
    if (!western.Read(bytes, wide)) continue;
    ++read;
    EXPECT_EQ(western.Write(wide), bytes) << "byte " << b;
  }
  EXPECT_GE(read, 251);
}

TEST(CodecvtBynameRoundTrip, DoubleByteCodePageGivesBackEveryCharacterItReads) {
  const Conversion japanese("Japanese_Japan.932");
  int read = 0;
  for (int lead = 0x81; lead < 0x100; ++lead) {
    for (int trail = 0x40; trail < 0x100; ++trail) {
      const std::string bytes{static_cast<char>(lead), static_cast<char>(trail)};
      unsigned short wide = 0;
      if (!japanese.Read(bytes, wide)) continue;
      ++read;
      unsigned short again = 0;
      const std::string written = japanese.Write(wide);
      ASSERT_TRUE(japanese.Read(written, again)) << std::hex << lead << ' ' << trail;
      EXPECT_EQ(again, wide) << std::hex << lead << ' ' << trail;
    }
  }
  EXPECT_GE(read, 7000);
}

}  // namespace
