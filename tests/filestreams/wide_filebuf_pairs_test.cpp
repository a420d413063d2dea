// Wide file buffers and characters of more than one unit or byte: UTF-8 text with surrogate
// pairs written and read through every buffer size (a pair split by the end of the put area, an
// unbuffered buffer, long runs), positions in double-byte code pages, and text-mode positions
// in files whose first CR comes late.
#include <vek/fstream>
#include <vek/locale>

#include <gtest/gtest.h>

#include <iconv.h>

#include <random>
#include <string>
#include <vector>

#include "file_support.h"

namespace {

using vek_test::ReadWholeFile;
using vek_test::WriteWholeFile;
using namespace vek_test;  // the mode and direction bits

typedef std::basic_string<unsigned short> Wide;
const char kUtf8Locale[] = "German_Germany.65001";

// Random text of ASCII (newlines too), two- and three-byte characters and pairs.
Wide RandomText(std::mt19937& random, size_t units) {
  Wide text;
  while (text.size() < units) {
    switch (random() % 4) {
      case 0:
        text += static_cast<unsigned short>(random() % 8 == 0 ? '\n' : 'a' + random() % 26);
        break;
      case 1:
        text += static_cast<unsigned short>(0x80 + random() % 0x780);
        break;
      case 2:
        text += static_cast<unsigned short>(0xE000 + random() % 0x1000);
        break;
      default: {
        const unsigned cp = 0x10000 + random() % 0x100000;
        text += static_cast<unsigned short>(0xD800 | (cp - 0x10000) >> 10);
        text += static_cast<unsigned short>(0xDC00 | (cp & 0x3FF));
      }
    }
  }
  return text;
}

// An independent UTF-8 encoder of well-formed UTF-16.
std::string Utf8Of(const Wide& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned cp = text[i];
    if (cp >= 0xD800 && cp < 0xDC00) cp = 0x10000 + ((cp & 0x3FF) << 10 | (text[++i] & 0x3FF));
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | cp >> 6);
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | cp >> 12);
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | cp >> 18);
      out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

class WideFilebufPairs : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path(const char* name) { return dir_.Path(name); }

  vek_test::TempDir dir_;
};

// 0 stands for the default buffer, -1 for setbuf(0, 0).
void SetBuffer(vek::wstreambuf* buf, int size, std::vector<unsigned short>& storage) {
  if (size < 0) {
    buf->pubsetbuf(0, 0);
  } else if (size > 0) {
    storage.resize(static_cast<size_t>(size));
    buf->pubsetbuf(storage.data(), size);
  }
}

Wide ReadBack(const std::string& path, int buffer, int mode) {
  std::vector<unsigned short> storage;
  vek::wifstream in;
  in.imbue(vek::locale(kUtf8Locale));
  SetBuffer(in.rdbuf(), buffer, storage);
  in.open(path.c_str(), kIn | mode);
  Wide got;
  for (vek::wistream::int_type c; (c = in.get()), in;) got += static_cast<unsigned short>(c);
  EXPECT_TRUE(in.eof());
  EXPECT_FALSE(in.bad());
  return got;
}

// Every buffer size and write size: the file holds the text's UTF-8, and it reads back
// whole, whatever unit the put area ends on.
TEST_F(WideFilebufPairs, RandomTextWithPairsRoundTripsThroughEveryBufferSize) {
  std::mt19937 random(20);
  const Wide text = RandomText(random, 30000);
  for (int mode : {kBinary, 0}) {
    for (int buffer : {-1, 2, 3, 7, 0, 5000}) {
      for (size_t chunk : {size_t(1), size_t(5), size_t(4095), size_t(70000)}) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << mode << " buffer " << buffer << " chunk " << chunk);
        std::vector<unsigned short> storage;
        vek::wofstream out;
        out.imbue(vek::locale(kUtf8Locale));
        SetBuffer(out.rdbuf(), buffer, storage);
        out.open(Path("pairs").c_str(), kOut | mode);
        for (size_t at = 0; at < text.size(); at += chunk)
          out.write(text.data() + at,
                    static_cast<vek::streamsize>(std::min(chunk, text.size() - at)));
        out.close();
        EXPECT_FALSE(out.fail());
        std::string want = Utf8Of(text);
        if (mode == 0)
          for (size_t lf = 0; (lf = want.find('\n', lf)) != std::string::npos; lf += 2)
            want.insert(lf, 1, '\r');
        ASSERT_TRUE(want == ReadWholeFile(Path("pairs")));
        EXPECT_TRUE(text == ReadBack(Path("pairs"), buffer, mode));
      }
    }
  }
}

// The reported case: a put area ending on a high surrogate about once in 4096 positions.
TEST_F(WideFilebufPairs, APutAreaEndingOnAHighSurrogateIsNoError) {
  const unsigned short triple[] = {'a', 0xD83D, 0xDE00};
  Wide text;
  vek::wofstream out;
  out.imbue(vek::locale(kUtf8Locale));
  out.open(Path("smileys").c_str(), kOut | kBinary);
  for (int i = 0; i < 1400; ++i) {
    out.write(triple, 3);
    text.append(triple, 3);
  }
  out.close();
  EXPECT_FALSE(out.fail());
  EXPECT_TRUE(Utf8Of(text) == ReadWholeFile(Path("smileys")));
}

// A flush between the units of a pair writes what it can and keeps the high unit for its
// partner; closing with a high unit no partner will follow fails, after writing the rest.
TEST_F(WideFilebufPairs, ALoneHighSurrogateWaitsAtAFlushAndFailsTheClose) {
  for (int buffer : {-1, 0}) {
    SCOPED_TRACE(buffer);
    std::vector<unsigned short> storage;
    vek::wofstream out;
    out.imbue(vek::locale(kUtf8Locale));
    SetBuffer(out.rdbuf(), buffer, storage);
    out.open(Path("lone").c_str(), kOut | kBinary);
    out.put('x').put(0xD83D).flush();
    EXPECT_TRUE(out.good());
    EXPECT_EQ("x", ReadWholeFile(Path("lone")));
    out.put(0xDE00).put('y').put(0xD83D);
    out.close();
    EXPECT_TRUE(out.fail());
    EXPECT_EQ("x\xF0\x9F\x98\x80y", ReadWholeFile(Path("lone")));
  }
}

// A position query with a high unit waiting has no answer and leaves output in error.
TEST_F(WideFilebufPairs, APositionQueryBetweenTheUnitsOfAPairFails) {
  vek::wofstream out;
  out.imbue(vek::locale(kUtf8Locale));
  out.open(Path("tell").c_str(), kOut | kBinary);
  out.put('x');
  EXPECT_EQ(1, static_cast<long>(out.tellp()));
  out.put(0xD83D);
  EXPECT_EQ(-1, static_cast<long>(out.tellp()));
}

// Unbuffered input hands out a pair one unit at a time; the units can be put back.
TEST_F(WideFilebufPairs, UnbufferedInputReadsPairsAndPutsThemBack) {
  WriteWholeFile(Path("pair"),
                 "a\xF0\x9F\x98\x80"
                 "b");
  vek::wifstream in;
  in.imbue(vek::locale(kUtf8Locale));
  in.rdbuf()->pubsetbuf(0, 0);
  in.open(Path("pair").c_str(), kIn | kBinary);
  EXPECT_EQ('a', in.get());
  EXPECT_EQ(0xD83D, in.get());
  EXPECT_EQ(0xDE00, in.get());
  in.unget();
  in.unget();
  EXPECT_EQ(0xD83D, in.get());
  EXPECT_EQ(0xDE00, in.get());
  EXPECT_EQ(5, static_cast<long>(in.tellg()));
  EXPECT_EQ('b', in.get());
  EXPECT_EQ(0xFFFF, in.get());
}

// One character of a double-byte text and the offset of its first byte.
struct Placed {
  std::string bytes;
  long offset;
};

struct DoubleBytePage {
  const char* locale;
  const char* iconv_name;
  int lead_low, lead_high, trail_low, trail_high;
};

// Random text of the page's double-byte characters (those iconv takes as one character),
// ASCII and CR LF, each with the offset of its bytes in the file.
std::vector<Placed> RandomDoubleByteText(std::mt19937& random, const DoubleBytePage& page) {
  iconv_t cd = iconv_open("UTF-16LE", page.iconv_name);
  EXPECT_NE(reinterpret_cast<iconv_t>(-1), cd);
  std::vector<Placed> text;
  long offset = 0;
  while (offset < 12000) {
    std::string c;
    const unsigned kind = random() % 10;
    if (kind == 0) {
      c = "\r\n";
    } else if (kind < 4) {
      c = std::string(1, static_cast<char>('A' + random() % 26));
    } else {
      c += static_cast<char>(page.lead_low + random() % (page.lead_high - page.lead_low + 1));
      c += static_cast<char>(page.trail_low + random() % (page.trail_high - page.trail_low + 1));
      char* in = &c[0];
      size_t in_left = 2, out_left = 8;
      char out[8];
      char* to = out;
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &in, &in_left, &to, &out_left) == static_cast<size_t>(-1) || in_left != 0 ||
          to - out != 2)
        continue;
    }
    text.push_back({c, offset});
    offset += static_cast<long>(c.size());
  }
  iconv_close(cd);
  return text;
}

// Each position is the offset of the next character's first byte; seeking there reads that
// character again. Text and binary, default and small buffers, so characters straddle blocks.
TEST_F(WideFilebufPairs, DoubleBytePositionsLeadBackToTheSameCharacter) {
  const DoubleBytePage pages[] = {
      {"Japanese_Japan.932", "CP932", 0x88, 0x9F, 0x40, 0xFC},
      {"Chinese (Simplified)_People's Republic of China.936", "GBK", 0xB0, 0xF7, 0xA1, 0xFE},
      {"Korean_Korea.949", "CP949", 0xB0, 0xC8, 0xA1, 0xFE},
      {"Chinese (Traditional)_Taiwan.950", "BIG5", 0xA4, 0xC6, 0xA1, 0xFE},
  };
  std::mt19937 random(949);
  for (const DoubleBytePage& page : pages) {
    const std::vector<Placed> text = RandomDoubleByteText(random, page);
    std::string bytes;
    for (const Placed& p : text) bytes += p.bytes;
    WriteWholeFile(Path("dbcs"), bytes);
    for (int mode : {kBinary, 0}) {
      for (int buffer : {0, 3, 10}) {
        SCOPED_TRACE(testing::Message() << page.locale << " mode " << mode << " buffer " << buffer);
        std::vector<unsigned short> storage;
        vek::wifstream in;
        in.imbue(vek::locale(page.locale));
        SetBuffer(in.rdbuf(), buffer, storage);
        in.open(Path("dbcs").c_str(), kIn | mode);
        std::vector<std::pair<long, unsigned short> > seen;
        for (size_t i = 0; i < text.size(); ++i) {
          const long pos = static_cast<long>(in.tellg());
          const unsigned short c = static_cast<unsigned short>(in.get());
          ASSERT_TRUE(in.good()) << i;
          if (mode == kBinary && text[i].bytes == "\r\n") {
            ASSERT_EQ(text[i].offset, pos);
            ASSERT_EQ('\r', c);
            seen.push_back({pos, c});
            seen.push_back({static_cast<long>(in.tellg()), static_cast<unsigned short>(in.get())});
            continue;
          }
          ASSERT_EQ(text[i].offset, pos) << i;
          seen.push_back({pos, c});
        }
        EXPECT_EQ(static_cast<long>(bytes.size()), static_cast<long>(in.tellg()));
        for (size_t i = 0; i < seen.size(); i += 1 + random() % 7) {
          in.clear();
          in.seekg(vek::streampos(seen[i].first));
          ASSERT_EQ(seen[i].second, in.get()) << seen[i].first;
        }
      }
    }
  }
}

// Narrow text-mode files of bare LF lines, CR LF lines, and bare lines with CR LF pairs only
// from the middle on: each position after a line is the offset after its end, before and
// after seeks back; a put-back LF standing in for another character moves nothing.
TEST_F(WideFilebufPairs, TextPositionsFollowEveryLineEndPattern) {
  const struct {
    const char* name;
    int first_pair, pair_every;  // lines from first_pair on end in CR LF when i % pair_every == 0
  } rows[] = {{"bare", 1 << 30, 1}, {"paired", 0, 1}, {"late pairs", 1500, 3}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::string bytes;
    std::vector<long> line_ends;  // the offset after each line's end
    for (int i = 0; i < 3000; ++i) {
      bytes += std::string(static_cast<size_t>(i % 13), static_cast<char>('a' + i % 26));
      bytes += i >= row.first_pair && i % row.pair_every == 0 ? "\r\n" : "\n";
      line_ends.push_back(static_cast<long>(bytes.size()));
    }
    WriteWholeFile(Path("lines"), bytes);
    vek::ifstream in(Path("lines").c_str());
    char line[64];
    for (size_t i = 0; i < line_ends.size(); ++i) {
      ASSERT_TRUE(in.getline(line, sizeof line));
      ASSERT_EQ(line_ends[i], static_cast<long>(in.tellg())) << i;
    }
    for (size_t i : {size_t(10), size_t(2900), size_t(1499), size_t(0)}) {
      in.clear();
      in.seekg(vek::streampos(line_ends[i]));
      ASSERT_TRUE(in.getline(line, sizeof line));
      EXPECT_EQ(line_ends[i + 1], static_cast<long>(in.tellg())) << i;
    }
    in.seekg(vek::streampos(line_ends[20]));
    in.get();
    in.putback('\n');
    EXPECT_EQ(line_ends[20], static_cast<long>(in.tellg()));
    EXPECT_EQ('\n', in.get());
    EXPECT_EQ(line_ends[20] + 1, static_cast<long>(in.tellg()));
  }
}

}  // namespace
