// The code conversion contracts of every kind of locale, as a caller that knows nothing of the
// conversion sees them: input in random pieces with output room of 0 to 3 units, resumed where
// each call stops, against a UTF-8 decoder of the test's own; length against in; what each
// kind of handle says of itself.
#include <vek/locale>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

typedef vek::codecvt<unsigned short, char, int> Codecvt;
typedef std::vector<unsigned short> Wide;
const vek::codecvt_base::result kOk = vek::codecvt_base::ok;
const vek::codecvt_base::result kPartial = vek::codecvt_base::partial;
const vek::codecvt_base::result kError = vek::codecvt_base::error;

// What a strict UTF-8 reader makes of bytes: the units of the whole characters before the first
// fault, the offset where that fault starts, and whether it is malformed input (error) or a
// sequence the end of the input cuts (partial).
struct Reading {
  Wide units;
  std::size_t stop;
  vek::codecvt_base::result result;
};

int ExpectedLength(unsigned char b) {
  return b < 0x80 ? 1 : b < 0xC2 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF5 ? 4 : 0;
}

Reading ReadUtf8(const std::string& s) {
  Reading r = {Wide(), 0, kOk};
  while (r.stop < s.size()) {
    const unsigned char b = static_cast<unsigned char>(s[r.stop]);
    const int length = ExpectedLength(b);
    if (length == 0) return r.result = kError, r;
    unsigned cp = length == 1 ? b : b & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
      if (r.stop + i == s.size()) return r.result = kPartial, r;
      const unsigned char c = static_cast<unsigned char>(s[r.stop + i]);
      if ((c & 0xC0) != 0x80) return r.result = kError, r;
      cp = cp << 6 | (c & 0x3F);
      // Whether the bytes so far can still make a shortest form of a scalar value in range.
      const unsigned shift = 6 * (length - 1 - i);
      const unsigned low = cp << shift, high = low | ((1u << shift) - 1);
      const unsigned least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
      if (high < least || low > 0x10FFFF || (low >= 0xD800 && high <= 0xDFFF))
        return r.result = kError, r;
    }
    if (cp >= 0x10000) {
      r.units.push_back(static_cast<unsigned short>(0xD800 + ((cp - 0x10000) >> 10)));
      r.units.push_back(static_cast<unsigned short>(0xDC00 + (cp & 0x3FF)));
    } else {
      r.units.push_back(static_cast<unsigned short>(cp));
    }
    r.stop += length;
  }
  return r;
}

std::string Utf8Of(unsigned cp) {
  std::string s;
  if (cp < 0x80) return s += static_cast<char>(cp), s;
  const int length = cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
  s += static_cast<char>((0xF00 >> length) | cp >> (6 * (length - 1)));
  for (int i = length - 2; i >= 0; --i) s += static_cast<char>(0x80 | (cp >> (6 * i) & 0x3F));
  return s;
}

unsigned RandomScalar(std::mt19937& random) {
  static const unsigned kEdges[] = {0x0,    0x7F,   0x80,   0x7FF,   0x800,   0xD7FF,
                                    0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x10FFFF};
  switch (random() % 4) {
    case 0:
      return kEdges[random() % (sizeof kEdges / sizeof kEdges[0])];
    case 1:
      return 0x20 + random() % 0x60;
    case 2:
      return 0x80 + random() % 0xD780;
    default:
      return 0x10000 + random() % 0x100000;
  }
}

// Random text, sometimes with a random byte replaced, inserted or the text cut short.
std::string RandomBytes(std::mt19937& random) {
  std::string s;
  for (int n = 1 + random() % 16; n > 0; --n) s += Utf8Of(RandomScalar(random));
  switch (random() % 4) {
    case 0:
      s[random() % s.size()] = static_cast<char>(random());
      break;
    case 1:
      s.insert(random() % s.size(), 1, static_cast<char>(0x80 + random() % 0x80));
      break;
    case 2:
      s.resize(random() % s.size());
      break;
  }
  return s;
}

// A caller reading input that arrives in pieces into an output of little room: each call gets
// the input received so far from where the last call stopped and 0 to 3 units of room; on
// partial without progress it gets one more piece or more room. The state it passes is its own.
Reading ReadInPieces(const Codecvt& cvt, const std::string& s, std::mt19937& random) {
  Reading r = {Wide(), 0, kOk};
  std::size_t received = s.empty() ? 0 : 1 + random() % s.size();
  std::size_t room = random() % 4;
  for (int calls = 0; calls < 10000; ++calls) {
    unsigned short out[3] = {0, 0, 0};
    const char* from_next = nullptr;
    unsigned short* to_next = nullptr;
    const vek::codecvt_base::result result =
        cvt.in(0, s.data() + r.stop, s.data() + received, from_next, out, out + room, to_next);
    EXPECT_GE(from_next, s.data() + r.stop);
    EXPECT_LE(from_next, s.data() + received);
    EXPECT_GE(to_next, out);
    EXPECT_LE(to_next, out + room);
    const bool progress = to_next != out || from_next != s.data() + r.stop;
    r.units.insert(r.units.end(), out, to_next);
    r.stop = static_cast<std::size_t>(from_next - s.data());
    if (result == kError) return r.result = kError, r;
    if (result == kOk && received == s.size()) {
      EXPECT_EQ(s.size(), r.stop) << "ok before the end of the input";
      return r;
    }
    if (result == kPartial && !progress && received == s.size() && room >= 2)
      return r.result = kPartial, r;
    if (!progress || random() % 2) received = std::min(s.size(), received + 1 + random() % 5);
    room = progress ? random() % 4 : std::min<std::size_t>(3, room + 1);
  }
  ADD_FAILURE() << "no end";
  return r;
}

TEST(Utf8CodecvtContract, InputInPiecesReadsAsAStrictDecoder) {
  const vek::locale utf8_locales[] = {vek::locale("German_Germany.65001"), vek::locale("C.UTF-8"),
                                      vek::locale("ja_JP.utf8")};
  std::mt19937 random(19);
  for (const vek::locale& loc : utf8_locales) {
    const Codecvt& cvt = vek::use_facet<Codecvt>(loc);
    for (int round = 0; round < 4000; ++round) {
      const std::string s = RandomBytes(random);
      const Reading expected = ReadUtf8(s);
      const Reading got = ReadInPieces(cvt, s, random);
      ASSERT_EQ(expected.result, got.result) << ::testing::PrintToString(s);
      ASSERT_EQ(expected.stop, got.stop) << ::testing::PrintToString(s);
      ASSERT_EQ(expected.units, got.units) << ::testing::PrintToString(s);
    }
  }
}

// length(max) is how many bytes in converts with room for max units, for every max up to a few.
TEST(Utf8CodecvtContract, LengthIsWhatInTakesWithThatRoom) {
  const vek::locale loc("German_Germany.65001");
  const Codecvt& cvt = vek::use_facet<Codecvt>(loc);
  std::mt19937 random(21);
  for (int round = 0; round < 2000; ++round) {
    const std::string s = RandomBytes(random);
    for (std::size_t max = 0; max <= 5; ++max) {
      unsigned short out[5];
      const char* from_next = nullptr;
      unsigned short* to_next = nullptr;
      cvt.in(0, s.data(), s.data() + s.size(), from_next, out, out + max, to_next);
      ASSERT_EQ(from_next - s.data(), cvt.length(0, s.data(), s.data() + s.size(), max))
          << ::testing::PrintToString(s) << " max " << max;
    }
  }
}

// Writing one character at a time into 0 to 4 bytes of room: nothing or the whole character.
TEST(Utf8CodecvtContract, OutputTakesWholeCharactersOrNothing) {
  const vek::locale loc("C.UTF-8");
  const Codecvt& cvt = vek::use_facet<Codecvt>(loc);
  std::mt19937 random(23);
  for (int round = 0; round < 3000; ++round) {
    const unsigned cp = RandomScalar(random);
    const std::string bytes = Utf8Of(cp);
    const Wide units = ReadUtf8(bytes).units;
    for (std::size_t room = 0; room <= 4; ++room) {
      char out[4];
      int state = 0;
      const unsigned short* from_next = nullptr;
      char* to_next = nullptr;
      const vek::codecvt_base::result result = cvt.out(
          state, units.data(), units.data() + units.size(), from_next, out, out + room, to_next);
      if (room < bytes.size()) {
        ASSERT_EQ(kPartial, result) << std::hex << cp << " room " << room;
        ASSERT_EQ(units.data(), from_next);
        ASSERT_EQ(out, to_next);
      } else {
        ASSERT_EQ(kOk, result) << std::hex << cp;
        ASSERT_EQ(bytes, std::string(out, to_next));
        ASSERT_EQ(units.data() + units.size(), from_next);
      }
    }
  }
}

struct Described {
  const char* what;
  vek::locale loc;
  int encoding;
  int max_length;
  bool classic_rule;  // the classic wide rule reports itself as no conversion
};

// What every kind of handle says of itself, and that unshift from the initial state writes
// nothing.
TEST(CodecvtDescription, EveryKindOfLocaleDescribesItsConversion) {
  const vek::locale utf8("German_Germany.65001");
  const vek::locale ansi("German_Germany.1252");
  const Described table[] = {
      {"classic", vek::locale::classic(), 1, 1, true},
      {"C.UTF-8", vek::locale("C.UTF-8"), 0, 4, false},
      {"named 1252", ansi, 1, 1, false},
      {"named 932", vek::locale("Japanese_Japan.932"), -1, 2, false},
      {"named 65001", utf8, 0, 4, false},
      {"POSIX UTF-8", vek::locale("de_DE.UTF-8"), 0, 4, false},
      {"unicode-only", vek::locale("Hindi_India"), 0, 4, false},
      {"UTF-8 ctype in classic", vek::locale(vek::locale::classic(), utf8, vek::locale::ctype), 0,
       4, false},
      {"UTF-8 ctype by name", vek::locale(ansi, "C.UTF-8", vek::locale::ctype), 0, 4, false},
      {"classic ctype in UTF-8", vek::locale(utf8, vek::locale::classic(), vek::locale::ctype), 1,
       1, true},
      {"UTF-8 without ctype", vek::locale(vek::locale::classic(), utf8, vek::locale::numeric), 1, 1,
       true},
      {"facet added", vek::locale(utf8, new vek::numpunct<char>), 0, 4, false},
      {"combined", vek::locale::classic().combine<Codecvt>(utf8), 0, 4, false},
  };
  for (const Described& d : table) {
    SCOPED_TRACE(d.what);
    const Codecvt& cvt = vek::use_facet<Codecvt>(d.loc);
    EXPECT_EQ(d.encoding, cvt.encoding());
    EXPECT_EQ(d.max_length, cvt.max_length());
    EXPECT_EQ(d.classic_rule, cvt.always_noconv());
    int state = 0;
    char out[4];
    char* to_next = nullptr;
    const vek::codecvt_base::result result = cvt.unshift(state, out, out + 4, to_next);
    EXPECT_TRUE(result == vek::codecvt_base::noconv || result == kOk);
    EXPECT_EQ(out, to_next);
    // A composite locale's name builds it again, with the same conversion.
    if (d.loc.name() != "*") {
      const vek::locale again(d.loc.name().c_str());
      EXPECT_EQ(d.loc.name(), again.name());
      EXPECT_EQ(d.max_length, vek::use_facet<Codecvt>(again).max_length());
    }
  }
}

}  // namespace
