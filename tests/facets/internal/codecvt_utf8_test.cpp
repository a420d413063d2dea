// The wide code conversion of UTF-8 locales: characters of one to four bytes (surrogate pairs
// above U+FFFF) against ICU's UTF-8 converter, every kind of malformed input, every split of a
// sequence between two calls, length against in, random text through wide file streams, and
// random valid and invalid bytes against ICU.
#include "platform_locale/c_locale.h"

#include <vek/fstream>
#include <vek/locale>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

typedef vek::codecvt<unsigned short, char, int> Codecvt;
typedef std::vector<unsigned short> Wide;
const vek::codecvt_base::result kOk = vek::codecvt_base::ok;
const vek::codecvt_base::result kPartial = vek::codecvt_base::partial;
const vek::codecvt_base::result kError = vek::codecvt_base::error;

const char kUtf8Locale[] = "German_Germany.65001";

struct Icu {
  Icu() {
    UErrorCode status = U_ZERO_ERROR;
    converter = ucnv_open("UTF-8", &status);
    ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  }
  ~Icu() { ucnv_close(converter); }
  std::string Bytes(const Wide& units) {
    std::string out(4 * units.size() + 4, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(converter, &out[0], static_cast<int32_t>(out.size()),
                                      reinterpret_cast<const UChar*>(units.data()),
                                      static_cast<int32_t>(units.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status));
    out.resize(n);
    return out;
  }
  // Reads bytes up to the first fault: the units before it, and the offset of the fault's first
  // byte with what the fault is (ok when there is none).
  struct Reading {
    Wide units;
    std::size_t stop;
    vek::codecvt_base::result result;
  };
  Reading Read(const std::string& bytes) {
    ucnv_resetToUnicode(converter);
    std::vector<UChar> units(bytes.size() + 1);
    UChar* to = units.data();
    const char* from = bytes.data();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(converter, &to, to + units.size(), &from, bytes.data() + bytes.size(), nullptr,
                   true, &status);
    Reading reading = {Wide(units.data(), to), bytes.size(), kOk};
    if (U_FAILURE(status)) {
      char invalid[8];
      int8_t length = sizeof invalid;
      UErrorCode ignored = U_ZERO_ERROR;
      ucnv_getInvalidChars(converter, invalid, &length, &ignored);
      reading.stop = static_cast<std::size_t>(from - bytes.data()) - length;
      reading.result = status == U_TRUNCATED_CHAR_FOUND ? kPartial : kError;
    }
    return reading;
  }
  UConverter* converter;
};

class CodecvtUtf8 : public ::testing::Test {
 protected:
  CodecvtUtf8() : loc_(kUtf8Locale), cvt_(vek::use_facet<Codecvt>(loc_)) {}

  vek::codecvt_base::result In(const std::string& bytes, Wide& units, std::size_t& consumed,
                               std::size_t room = 64) const {
    units.assign(room, 0);
    int state = 0;
    const char* from_next = nullptr;
    unsigned short* to_next = nullptr;
    const vek::codecvt_base::result r =
        cvt_.in(state, bytes.data(), bytes.data() + bytes.size(), from_next, units.data(),
                units.data() + units.size(), to_next);
    units.resize(to_next - units.data());
    consumed = static_cast<std::size_t>(from_next - bytes.data());
    return r;
  }
  vek::codecvt_base::result Out(const Wide& units, std::string& bytes, std::size_t& consumed,
                                std::size_t room = 256) const {
    bytes.assign(room, '\0');
    int state = 0;
    const unsigned short* from_next = nullptr;
    char* to_next = nullptr;
    const vek::codecvt_base::result r =
        cvt_.out(state, units.data(), units.data() + units.size(), from_next, &bytes[0],
                 &bytes[0] + bytes.size(), to_next);
    bytes.resize(to_next - bytes.data());
    consumed = static_cast<std::size_t>(from_next - units.data());
    return r;
  }

  vek::locale loc_;
  const Codecvt& cvt_;
  Icu icu_;
};

Wide UnitsOf(unsigned code_point) {
  if (code_point < 0x10000) return Wide(1, static_cast<unsigned short>(code_point));
  code_point -= 0x10000;
  return {static_cast<unsigned short>(0xD800 | code_point >> 10),
          static_cast<unsigned short>(0xDC00 | (code_point & 0x3FF))};
}

// The edges of each length class, and characters inside them.
const unsigned kCodePoints[] = {0x0,    0x41,   0x7F,   0x80,   0xE9,    0x7FF,   0x800,   0x20AC,
                                0xD7FF, 0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF};

TEST_F(CodecvtUtf8, DescribesItself) {
  EXPECT_EQ(4, cvt_.max_length());
  EXPECT_EQ(0, cvt_.encoding());
  EXPECT_FALSE(cvt_.always_noconv());
}

TEST_F(CodecvtUtf8, EveryLengthClassMatchesIcuBothWays) {
  for (unsigned cp : kCodePoints) {
    const Wide units = UnitsOf(cp);
    const std::string expected = icu_.Bytes(units);
    std::string bytes;
    std::size_t consumed = 0;
    ASSERT_EQ(kOk, Out(units, bytes, consumed)) << std::hex << cp;
    EXPECT_EQ(expected, bytes) << std::hex << cp;
    EXPECT_EQ(units.size(), consumed);
    Wide back;
    ASSERT_EQ(kOk, In(expected, back, consumed)) << std::hex << cp;
    EXPECT_EQ(units, back) << std::hex << cp;
    EXPECT_EQ(expected.size(), consumed);
  }
}

// Each is preceded by "ab": the error is at offset 2, after two characters.
const char* const kMalformed[] = {
    "\x80",              // a continuation byte alone
    "\xBF\x41",          //
    "\xC0\x80",          // overlong two-byte forms
    "\xC1\xBF",          //
    "\xE0\x80\x80",      // overlong three-byte forms
    "\xE0\x9F\xBF",      //
    "\xF0\x80\x80\x80",  // overlong four-byte forms
    "\xF0\x8F\xBF\xBF",  //
    "\xED\xA0\x80",      // encoded surrogates
    "\xED\xBF\xBF",      //
    "\xF4\x90\x80\x80",  // above U+10FFFF
    "\xF5\x80\x80\x80",  // bytes above 0xF4
    "\xF8\x90\x80\x80",  //
    "\xFE",              //
    "\xFF",              //
    "\xC3\x41",          // sequences cut short by a byte that does not continue them
    "\xE2\x82\x41",      //
    "\xF0\x9F\x98\x41",  //
    "\xE2\xC3\xA9",      //
};

TEST_F(CodecvtUtf8, MalformedInputIsAnErrorAtItsFirstByte) {
  for (const char* bad : kMalformed) {
    const std::string bytes = std::string("ab") + bad + "cdefgh";
    Wide units;
    std::size_t consumed = 0;
    EXPECT_EQ(kError, In(bytes, units, consumed)) << ::testing::PrintToString(bad);
    EXPECT_EQ(2u, consumed) << ::testing::PrintToString(bad);
    EXPECT_EQ(Wide({'a', 'b'}), units);
    EXPECT_EQ(2, cvt_.length(0, bytes.data(), bytes.data() + bytes.size(), 100))
        << ::testing::PrintToString(bad);
  }
}

TEST_F(CodecvtUtf8, LoneSurrogatesAreErrorsOnTheWayOut) {
  const Wide cases[] = {{'a', 0xDC00, 'b'}, {'a', 0xD800, 'b'}, {'a', 0xDBFF, 0xDBFF, 0xDC00}};
  for (const Wide& units : cases) {
    std::string bytes;
    std::size_t consumed = 0;
    EXPECT_EQ(kError, Out(units, bytes, consumed));
    EXPECT_EQ(1u, consumed);
    EXPECT_EQ("a", bytes);
  }
}

TEST_F(CodecvtUtf8, OutputRoomEndsBeforeAWholeCharacter) {
  for (unsigned cp : kCodePoints) {
    const Wide units = UnitsOf(cp);
    const std::string whole = icu_.Bytes(units);
    std::string bytes;
    std::size_t consumed = 0;
    EXPECT_EQ(kPartial, Out(units, bytes, consumed, whole.size() - 1)) << std::hex << cp;
    EXPECT_EQ(0u, consumed);
    EXPECT_EQ("", bytes);
  }
  // A pair is never split on the way in either: one unit of room leaves it for the next call.
  Wide units;
  std::size_t consumed = 0;
  EXPECT_EQ(kPartial, In("a\xF0\x9F\x98\x80", units, consumed, 2));
  EXPECT_EQ(1u, consumed);
  EXPECT_EQ(Wide({'a'}), units);
}

// Cut after each byte of a character: the first call is partial at the character's first byte.
// The next call either takes the input again from there with the caller's own state, or, at the
// C level, the state that the first call filled with the rest of the bytes.
TEST_F(CodecvtUtf8, EverySplitOfASequenceCompletesInTheNextCall) {
  std::unique_ptr<vek::_Locale_ctype, void (*)(vek::_Locale_ctype*)> handle(
      vek::_Locale_open_ctype(kUtf8Locale), vek::_Locale_close_ctype);
  ASSERT_TRUE(handle);
  for (unsigned cp : kCodePoints) {
    const Wide units = UnitsOf(cp);
    const std::string bytes = "x" + icu_.Bytes(units);
    for (std::size_t cut = 2; cut < bytes.size(); ++cut) {
      Wide first;
      std::size_t consumed = 0;
      ASSERT_EQ(kPartial, In(bytes.substr(0, cut), first, consumed)) << std::hex << cp;
      ASSERT_EQ(1u, consumed);
      Wide rest;
      ASSERT_EQ(kOk, In(bytes.substr(consumed), rest, consumed));
      EXPECT_EQ(units, rest);

      int state = 0;
      unsigned short out[4];
      const char* from_next = nullptr;
      unsigned short* to_next = nullptr;
      ASSERT_EQ(
          vek::_Locale_BLOCK_PARTIAL,
          vek::_Locale_mb_to_wide_block(handle.get(), &state, bytes.data(), bytes.data() + cut,
                                        &from_next, out, out + 4, &to_next));
      ASSERT_NE(0, state);
      ASSERT_EQ(vek::_Locale_BLOCK_OK,
                vek::_Locale_mb_to_wide_block(handle.get(), &state, bytes.data() + cut,
                                              bytes.data() + bytes.size(), &from_next, out, out + 4,
                                              &to_next));
      EXPECT_EQ(0, state);
      EXPECT_EQ(units, Wide(out, to_next)) << std::hex << cp << " cut " << cut;
    }
  }
  // On the way out a pair may be cut between its units: the high one waits for the next call.
  const Wide pair = UnitsOf(0x1F600);
  std::string bytes;
  std::size_t consumed = 0;
  EXPECT_EQ(kPartial, Out({'x', pair[0]}, bytes, consumed));
  EXPECT_EQ(1u, consumed);
  EXPECT_EQ("x", bytes);
  EXPECT_EQ(kOk, Out(pair, bytes, consumed));
  EXPECT_EQ(icu_.Bytes(pair), bytes);
}

// A random text of characters from every length class.
Wide RandomText(std::mt19937& random, std::size_t characters) {
  Wide text;
  for (std::size_t i = 0; i < characters; ++i) {
    const unsigned cp = kCodePoints[random() % (sizeof kCodePoints / sizeof kCodePoints[0])] +
                        (random() % 2 ? 0 : static_cast<unsigned>(random() % 64));
    const bool plain = cp < 0xD800 || (cp >= 0xE000 && cp <= 0x10FFFF);
    const Wide units = UnitsOf(plain ? cp : 0x41);
    text.insert(text.end(), units.begin(), units.end());
  }
  return text;
}

TEST_F(CodecvtUtf8, LengthCountsTheBytesThatInConvertsIntoAsManyUnits) {
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string bytes = icu_.Bytes(RandomText(random, 12));
    if (round % 3 == 0) bytes.insert(random() % bytes.size(), 1, '\x80');  // stops both
    for (std::size_t max = 0; max <= 26; ++max) {
      Wide units;
      std::size_t consumed = 0;
      In(bytes, units, consumed, max);
      ASSERT_EQ(static_cast<int>(consumed),
                cvt_.length(0, bytes.data(), bytes.data() + bytes.size(), max))
          << "max " << max;
    }
  }
}

TEST_F(CodecvtUtf8, RandomBytesReadAsIcuReadsThem) {
  std::mt19937 random(11);
  for (int round = 0; round < 5000; ++round) {
    std::string bytes;
    if (round % 2 == 0) {
      bytes = icu_.Bytes(RandomText(random, 1 + random() % 20));
      for (int flips = random() % 3; flips > 0; --flips)
        bytes[random() % bytes.size()] = static_cast<char>(random());
    } else {
      for (int n = 1 + random() % 12; n > 0; --n)
        bytes += static_cast<char>(0x80 + random() % 0x80);
    }
    const Icu::Reading expected = icu_.Read(bytes);
    Wide units;
    std::size_t consumed = 0;
    ASSERT_EQ(expected.result, In(bytes, units, consumed, bytes.size() + 1))
        << ::testing::PrintToString(bytes);
    ASSERT_EQ(expected.stop, consumed) << ::testing::PrintToString(bytes);
    ASSERT_EQ(expected.units, units) << ::testing::PrintToString(bytes);
  }
}

// The writing buffer holds the whole text: a file buffer hands its converter what its put area
// holds, and a put area that ends between the two units of a pair cannot be converted.
TEST_F(CodecvtUtf8, RandomTextGoesThroughWideFileStreamsAndBack) {
  char pattern[] = "/tmp/vek-codecvt-utf8-XXXXXX";
  const int fd = ::mkstemp(pattern);
  ASSERT_GE(fd, 0);
  ::close(fd);
  std::mt19937 random(3);
  const Wide text = RandomText(random, 30000);
  {
    std::vector<unsigned short> buffer(text.size() + 1);
    vek::wofstream out;
    out.imbue(loc_);
    out.rdbuf()->pubsetbuf(buffer.data(), static_cast<vek::streamsize>(buffer.size()));
    out.open(pattern, 0x10 | 0x04);
    out.write(text.data(), static_cast<vek::streamsize>(text.size()));
    out.close();
    ASSERT_FALSE(out.fail());
  }
  vek::wifstream in;
  in.imbue(loc_);
  in.open(pattern, 0x08 | 0x04);
  Wide back(text.size() + 10);
  in.read(back.data(), static_cast<vek::streamsize>(back.size()));
  back.resize(static_cast<std::size_t>(in.gcount()));
  EXPECT_TRUE(in.eof());
  EXPECT_EQ(text, back);
  in.close();
  // The file holds exactly ICU's UTF-8 of the text.
  std::FILE* file = std::fopen(pattern, "rb");
  ASSERT_NE(nullptr, file);
  std::string bytes;
  for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
  std::fclose(file);
  EXPECT_EQ(icu_.Bytes(text), bytes);
  ::unlink(pattern);
}

}  // namespace
