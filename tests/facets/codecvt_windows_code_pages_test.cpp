// The named wide code conversion of every Windows ANSI code page converts as Windows does, by
// Windows' published tables (read here on their own): every UTF-16 unit written alone, best
// fits included and never an error; every byte and every lead and trail byte pair read, the
// pairs the table leaves undefined an error. Wide file streams then write any text, byte-order
// marks and zero-width spaces among it, and close successfully with the bytes Windows writes.
#include <gtest/gtest.h>

#include <vek/fstream>
#include <vek/locale>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "filestreams/file_support.h"
#include "platform_locale/windows_code_page_data.h"

namespace {

using namespace windows_code_pages;
typedef vek::codecvt<unsigned short, char, int> Codecvt;
typedef std::basic_string<unsigned short> Wide;

std::string LocaleName(unsigned cp) { return "English_United States." + std::to_string(cp); }

class WindowsCodePageConversion : public ::testing::TestWithParam<unsigned> {
 protected:
  WindowsCodePageConversion()
      : page_(read(GetParam())),
        loc_(LocaleName(GetParam()).c_str()),
        cvt_(vek::use_facet<Codecvt>(loc_)) {
    for (const auto& entry : page_.to_wide) characters_.push_back(entry);
  }

  // The bytes of one unit; "<error>" or "<partial>" when the conversion says so.
  std::string Out(unsigned short unit) const {
    char out[8];
    int state = 0;
    const unsigned short* from_next = nullptr;
    char* to_next = nullptr;
    const Codecvt::result r = cvt_.out(state, &unit, &unit + 1, from_next, out, out + 8, to_next);
    if (r != vek::codecvt_base::ok) return r == vek::codecvt_base::error ? "<error>" : "<partial>";
    EXPECT_EQ(&unit + 1, from_next);
    return std::string(out, to_next);
  }
  // The unit of one character's bytes; false when they are no whole character.
  bool In(const std::string& bytes, unsigned short* unit) const {
    int state = 0;
    const char* from_next = nullptr;
    unsigned short* to_next = nullptr;
    return cvt_.in(state, bytes.data(), bytes.data() + bytes.size(), from_next, unit, unit + 1,
                   to_next) == vek::codecvt_base::ok &&
           to_next == unit + 1 && from_next == bytes.data() + bytes.size();
  }

  const code_page page_;
  const vek::locale loc_;
  const Codecvt& cvt_;
  std::vector<std::pair<code, unsigned short> > characters_;  // every one the page reads
};

TEST_P(WindowsCodePageConversion, EveryUnitIsWrittenAsWindowsWritesIt) {
  for (unsigned u = 0; u < 0x10000; ++u) {
    const unsigned short unit = static_cast<unsigned short>(u);
    ASSERT_EQ(page_.writes(unit, true), Out(unit)) << GetParam() << " unit " << u;
  }
}

TEST_P(WindowsCodePageConversion, EveryByteAndPairIsReadAsWindowsReadsIt) {
  int read_count = 0;
  for (int b = 0; b < 256; ++b) {
    for (int t = 0; t < (page_.is_lead(b) ? 256 : 1); ++t) {
      const code c = page_.is_lead(b) ? static_cast<code>(b << 8 | t) : static_cast<code>(b);
      unsigned short unit = 0;
      const bool read_one = In(bytes_of(c), &unit);
      const auto at = page_.to_wide.find(c);
      ASSERT_EQ(at != page_.to_wide.end(), read_one) << GetParam() << " bytes " << c;
      if (!read_one) continue;
      ++read_count;
      ASSERT_EQ(at->second, unit) << GetParam() << " bytes " << c;
    }
  }
  EXPECT_EQ(static_cast<int>(page_.to_wide.size()), read_count);
}

// Random text of units of every kind (characters of the page, best fits, characters it lacks,
// ignorable ones) through a wide file stream, in pieces: nothing is lost, the stream closes
// well, and the file holds Windows' bytes of each unit.
TEST_P(WindowsCodePageConversion, WideFileStreamsWriteAnyTextAsWindowsWritesIt) {
  vek_test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.Path("text");
  const Wide marks = {0xFEFF, 'a', 0x200B, 'b', 0x034F, 0x00AD, 0x2060, 0xFE0F, 0x061C, '\n'};
  std::mt19937 random(GetParam());
  Wide text = marks;
  for (int i = 0; i < 20000; ++i) {
    unsigned short unit = static_cast<unsigned short>(random() % 0x10000);
    if (random() % 2)  // a character the page reads, so that most of the text is its own
      unit = characters_[random() % characters_.size()].second;
    text += (unit & 0xF800) == 0xD800 ? static_cast<unsigned short>('s') : unit;
  }
  text += marks;
  std::string expected;
  for (unsigned short unit : text) expected += page_.writes(unit, true);

  vek::wofstream out;
  out.imbue(loc_);
  out.open(path.c_str(), vek_test::kOut | vek_test::kBinary);
  ASSERT_TRUE(out.is_open());
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t piece = std::min<std::size_t>(1 + random() % 700, text.size() - at);
    out.write(text.data() + at, static_cast<std::streamsize>(piece));
    at += piece;
  }
  out.close();
  EXPECT_TRUE(out.good()) << "close succeeds";
  EXPECT_EQ(expected, vek_test::ReadWholeFile(path));
}

// What Windows writes reads back as the characters the page has.
TEST_P(WindowsCodePageConversion, WideFileStreamsReadWhatTheyWrote) {
  vek_test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.Path("text");
  std::mt19937 random(GetParam() + 1);
  std::string bytes;
  Wide units;
  for (int i = 0; i < 20000; ++i) {
    const std::pair<code, unsigned short>& c = characters_[random() % characters_.size()];
    bytes += bytes_of(c.first);
    units += c.second;
  }
  vek_test::WriteWholeFile(path, bytes);
  vek::wifstream in;
  in.imbue(loc_);
  in.open(path.c_str(), vek_test::kIn | vek_test::kBinary);
  ASSERT_TRUE(in.is_open());
  Wide got;
  unsigned short block[513];
  do {
    in.read(block, 513);
    got.append(block, static_cast<std::size_t>(in.gcount()));
  } while (in);
  EXPECT_TRUE(in.eof());
  EXPECT_TRUE(got == units) << "read " << got.size() << " of " << units.size() << " units";
}

INSTANTIATE_TEST_SUITE_P(AnsiCodePages, WindowsCodePageConversion, ::testing::ValuesIn(numbers));

// The examples Windows users meet.
TEST(WindowsCodePageConversionExamples, BestFitsAndTheDefaultCharacter) {
  const struct {
    unsigned cp;
    unsigned short unit;
    const char* bytes;
  } cases[] = {
      {1252, 0x0100, "A"},   {1250, 0x00A3, "L"}, {1250, 0x00A2, "c"}, {936, 0x00A2, "\xA1\xE9"},
      {932, 0x00A5, "\x5C"}, {1252, 0x221E, "8"}, {1252, 0xFF41, "a"}, {1252, 0xFEFF, "?"},
      {1252, 0x200B, "?"},   {874, 0x00AD, "?"},  {932, 0x00AD, "-"},  {1251, 0x3042, "?"},
  };
  for (const auto& c : cases) {
    const vek::locale loc(LocaleName(c.cp).c_str());
    const Codecvt& cvt = vek::use_facet<Codecvt>(loc);
    char out[4];
    int state = 0;
    const unsigned short* from_next = nullptr;
    char* to_next = nullptr;
    EXPECT_EQ(vek::codecvt_base::ok,
              cvt.out(state, &c.unit, &c.unit + 1, from_next, out, out + 4, to_next));
    EXPECT_EQ(c.bytes, std::string(out, to_next)) << c.cp << " U+" << std::hex << c.unit;
  }
}

}  // namespace
