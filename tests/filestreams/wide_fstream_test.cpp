// Wide file streams converting through the code pages of named locales: byte-exact round
// trips in binary and text mode, positions in a multibyte file, the classic byte rule, and
// characters a code page cannot hold.
#include <vek/fstream>
#include <vek/locale>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_support.h"

namespace {

using vek_test::ReadWholeFile;
using vek_test::WriteWholeFile;
using namespace vek_test;  // the mode and direction bits

typedef std::basic_string<unsigned short> Wide;
const unsigned short kWideEof = 0xFFFF;

class WideFstream : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path(const char* name) { return dir_.Path(name); }

  vek_test::TempDir dir_;
};

Wide ReadAllWide(vek::wistream& in) {
  Wide got;
  unsigned short block[777];
  for (;;) {
    in.read(block, 777);
    got.append(block, in.gcount());
    if (!in) return got;
  }
}

// Lines of multibyte and single-byte characters, long enough that characters straddle every
// 4096-byte block boundary, each line ending in CR LF.
std::string ShiftJisText() {
  const std::string kanji = "\x93\xfa\x96\x7b\x8c\xea";  // 日本語
  std::string s;
  for (int i = 0; s.size() < 20000; ++i) {
    s += std::string(i % 3, 'a') + kanji + "\xb1\xb2" + "\x82\xa0";  // katakana ｱｲ, hiragana あ
    if (i % 5 == 4) s += "\r\n";
  }
  return s + "\r\n";
}

std::string Cp1251Text() {
  const std::string privet = "\xcf\xf0\xe8\xe2\xe5\xf2";  // Привет
  std::string s;
  for (int i = 0; s.size() < 12000; ++i) s += privet + " \xa8\xb8\xb9 " + (i % 7 ? "" : "\r\n");
  return s + "\r\n";
}

// Devanagari (three bytes each), Latin-1 letters (two) and ASCII in UTF-8, so that sequences
// straddle the block boundaries at every offset.
std::string Utf8Text() {
  const std::string hindi = "\xE0\xA4\xB9\xE0\xA4\xBF\xE0\xA4\x82\xE0\xA4\xA6\xE0\xA5\x80";  // हिंदी
  std::string s;
  for (int i = 0; s.size() < 20000; ++i) {
    s += hindi + std::string(i % 4, 'x') + "\xC3\xA9";  // é
    if (i % 6 == 5) s += "\r\n";
  }
  return s + "\r\n";
}

struct RoundTripRow {
  const char* locale_name;
  std::string bytes;
  unsigned short first_char;  // the first character, converted
};

TEST_F(WideFstream, NamedCodePagesRoundTripByteForByte) {
  const RoundTripRow rows[] = {
      {"Japanese_Japan.932", ShiftJisText(), 0x65E5},
      {"Russian_Russia.1251", Cp1251Text(), 0x041F},
      {"Hindi_India", Utf8Text(), 0x0939},  // a Unicode-only locale: UTF-8
  };
  for (const RoundTripRow& row : rows) {
    for (int binary : {kBinary, 0}) {
      SCOPED_TRACE(std::string(row.locale_name) + (binary ? " binary" : " text"));
      const vek::locale loc(row.locale_name);
      WriteWholeFile(Path("source"), row.bytes);

      vek::wifstream in;
      in.imbue(loc);
      in.open(Path("source").c_str(), kIn | binary);
      const Wide text = ReadAllWide(in);
      EXPECT_TRUE(in.eof());
      EXPECT_FALSE(in.bad());
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(row.first_char, text[0]);
      EXPECT_LE(text.size(), row.bytes.size());
      EXPECT_EQ(binary == 0, text.find(0x0D) == Wide::npos);

      vek::wofstream out;
      out.imbue(loc);
      out.open(Path("copy").c_str(), kOut | binary);
      out.write(text.data(), static_cast<vek::streamsize>(text.size()));
      out.close();
      EXPECT_FALSE(out.fail());
      EXPECT_TRUE(row.bytes == ReadWholeFile(Path("copy")));
    }
  }
}

// Every position is the byte offset of the next character, after double-byte characters and
// a CR LF pair too. A position query loses nothing still buffered.
TEST_F(WideFstream, PositionsInAMultibyteFile) {
  const std::string bytes = std::string("ab") + "\x93\xfa\x96\x7b" + "c" + "\x8c\xea" + "\r\nz";
  WriteWholeFile(Path("sjis"), bytes);
  vek::wifstream in;
  in.imbue(vek::locale("Japanese_Japan.932"));
  in.open(Path("sjis").c_str());
  const struct {
    unsigned short c;
    long after;
  } steps[] = {{'a', 1}, {'b', 2},    {0x65E5, 4}, {0x672C, 6},
               {'c', 7}, {0x8A9E, 9}, {'\n', 11},  {'z', 12}};
  for (const auto& step : steps) {
    EXPECT_EQ(step.c, in.get());
    EXPECT_EQ(step.after, static_cast<long>(in.tellg()));
  }
  EXPECT_EQ(kWideEof, in.get());
  in.clear();
  in.seekg(vek::streampos(2));
  EXPECT_EQ(0x65E5, in.get());
  EXPECT_EQ(0x672C, in.get());
}

TEST_F(WideFstream, ClassicWideRuleWritesLowBytesAndTranslatesNewlines) {
  const Wide text = {'w', 'i', 'd', 'e', '\n', 0xE9, '\n'};
  {
    vek::wofstream out(Path("classic").c_str());
    out.write(text.data(), static_cast<vek::streamsize>(text.size()));
  }
  EXPECT_EQ("wide\r\n\xe9\r\n", ReadWholeFile(Path("classic")));
  vek::wifstream in(Path("classic").c_str(), kIn | kBinary);
  const Wide raw = ReadAllWide(in);
  ASSERT_EQ(9u, raw.size());
  EXPECT_EQ(0x0D, raw[4]);
  EXPECT_EQ(0xFFE9, raw[6]);  // bytes widen with their sign
  in.clear();
  EXPECT_EQ(3, static_cast<long>(in.rdbuf()->pubseekoff(3, kBeg)));
  EXPECT_EQ('e', in.get());
}

// The code page's default character stands for what it lacks; a conversion that fails outright
// puts the buffer in error mode.
TEST_F(WideFstream, ACharacterTheCodePageLacksIsWrittenAsItsDefault) {
  vek::wofstream out;
  out.imbue(vek::locale("Russian_Russia.1251"));
  out.open(Path("cyrillic").c_str(), kOut | kBinary);
  const Wide text = {0x041F, 'x', 0x65E5};
  out.write(text.data(), 3);
  out.close();
  EXPECT_TRUE(out.good());
  const std::string bytes = ReadWholeFile(Path("cyrillic"));
  ASSERT_EQ(3u, bytes.size());
  EXPECT_EQ("\xcfx", bytes.substr(0, 2));
  EXPECT_NE('\0', bytes[2]);
}

TEST_F(WideFstream, ABrokenMultibyteSequenceEndsInput) {
  WriteWholeFile(Path("broken"), std::string("ok") + "\x82\x20" + "more");
  vek::wifstream in;
  in.imbue(vek::locale("Japanese_Japan.932"));
  in.open(Path("broken").c_str(), kIn | kBinary);
  const Wide got = ReadAllWide(in);
  EXPECT_TRUE(in.eof());
  EXPECT_LE(got.size(), 2u);
}

// The converter is fixed while the buffer reads or writes: a locale imbued then is recorded
// but its converter ignored. Imbued after a seek, it converts.
TEST_F(WideFstream, ImbueTakesEffectOnlyOutsideInputAndOutput) {
  WriteWholeFile(Path("mixed"), "\xcf\xcf");
  vek::wifstream in(Path("mixed").c_str(), kIn | kBinary);
  EXPECT_EQ(0xFFCF, in.get());  // classic rule
  in.imbue(vek::locale("Russian_Russia.1251"));
  EXPECT_EQ(0xFFCF, in.get());
  in.clear();
  in.seekg(vek::streampos(0));
  EXPECT_EQ(0xFFCF, in.get());
  in.seekg(vek::streampos(0));
  in.imbue(vek::locale("Russian_Russia.1251"));
  EXPECT_EQ(0x041F, in.get());
}

// Two bytes per character, high byte first: a constant width above one.
class TwoByteCodecvt : public vek::codecvt<unsigned short, char, int> {
 protected:
  result do_out(state_type&, const intern_type* from, const intern_type* from_end,
                const intern_type*& from_next, extern_type* to, extern_type* to_limit,
                extern_type*& to_next) const override {
    for (; from != from_end && to_limit - to >= 2; ++from, to += 2) {
      to[0] = static_cast<char>(*from >> 8);
      to[1] = static_cast<char>(*from & 0xFF);
    }
    from_next = from;
    to_next = to;
    return from == from_end ? ok : partial;
  }
  result do_in(state_type&, const extern_type* from, const extern_type* from_end,
               const extern_type*& from_next, intern_type* to, intern_type* to_limit,
               intern_type*& to_next) const override {
    for (; from_end - from >= 2 && to != to_limit; from += 2, ++to)
      *to = static_cast<unsigned short>((static_cast<unsigned char>(from[0]) << 8) |
                                        static_cast<unsigned char>(from[1]));
    from_next = from;
    to_next = to;
    return from == from_end ? ok : partial;
  }
  int do_encoding() const override { return 2; }
  bool do_always_noconv() const override { return false; }
  int do_max_length() const override { return 2; }
};

// Offsets count characters, positions count bytes; a converter imbued after the buffers exist
// gets an external buffer large enough for a full internal one.
TEST_F(WideFstream, ConstantWidthAboveOneScalesOffsets) {
  const vek::locale two(vek::locale(), new TwoByteCodecvt);
  Wide text;
  for (int i = 0; i < 10000; ++i) text += static_cast<unsigned short>(0x3000 + i);
  vek::wfstream f;
  ASSERT_TRUE(f.rdbuf()->open(Path("two").c_str(), kIn | kOut | kTrunc | kBinary));
  f.put('x');  // buffers made for the classic one-byte rule
  f.seekp(0);
  f.imbue(two);
  f.write(text.data(), static_cast<vek::streamsize>(text.size()));
  EXPECT_EQ(20000, static_cast<long>(f.tellp()));
  EXPECT_EQ(20000u, ReadWholeFile(Path("two")).size());
  EXPECT_EQ(std::string("\x30\x00\x30\x01", 4), ReadWholeFile(Path("two")).substr(0, 4));

  f.seekg(0);
  EXPECT_EQ(0x3000, f.get());
  f.seekg(4999, vek::ios_base::cur);
  EXPECT_EQ(10000, static_cast<long>(f.tellg()));
  EXPECT_EQ(0x3000 + 5000, f.get());
  EXPECT_EQ(10002, static_cast<long>(f.tellg()));
  f.seekg(-2, vek::ios_base::end);
  EXPECT_EQ(0x3000 + 9998, f.get());
  f.seekg(0);
  EXPECT_TRUE(ReadAllWide(f) == text);
}

}  // namespace
