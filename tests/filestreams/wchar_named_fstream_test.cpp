// wchar_t file streams in the named locales of every code page: random text of the characters
// the page holds (above U+FFFF too in UTF-8) written in pieces with random buffer sizes reads
// back equal in binary and in text mode, a binary file holds exactly the bytes of the 16-bit
// conversion of the same text, and positions queried while reading seek back to the same
// character.
#include <vek/fstream>
#include <vek/locale>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "facets/wchar_code_page_text.h"
#include "file_support.h"

namespace {

using namespace vek_test;  // the mode and direction bits, the code page texts

typedef std::tuple<const char*, bool> Param;  // locale, binary

class WcharNamedFstream : public ::testing::TestWithParam<Param> {
 protected:
  WcharNamedFstream()
      : loc_(std::get<0>(GetParam())),
        wide_(vek::use_facet<vek::codecvt<unsigned short, char, int> >(loc_)),
        utf8_(IsUtf8Locale(std::get<0>(GetParam()))) {}
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    // Text mode turns LF into CR LF and back and stops at the end-of-file mark, so its text
    // has neither CR nor 0x1A.
    for (wchar_t c : HeldCharacters(wide_))
      if (Binary() || (c != L'\r' && c != 0x1A)) held_.push_back(c);
    ASSERT_GT(held_.size(), 100u);
  }
  bool Binary() const { return std::get<1>(GetParam()); }
  vek::ios_base::openmode Mode() const { return Binary() ? kBinary : vek::ios_base::openmode(0); }
  std::string Path(const char* name) { return dir_.Path(name); }

  vek::wchar_string Text(CodePageLcg& rng, size_t n) const {
    const Points points = RandomCodePageText(rng, held_, utf8_, n);
    return vek::wchar_string(points.data(), points.size());
  }

  void Write(CodePageLcg& rng, const std::string& path, const vek::wchar_string& text) {
    std::vector<wchar_t> buffer(1 + rng.Next(3000));  // outlives the stream that uses it
    vek::wchar_ofstream out;
    out.imbue(loc_);
    out.rdbuf()->pubsetbuf(buffer.data(), static_cast<vek::streamsize>(buffer.size()));
    out.open(path.c_str(), kOut | kTrunc | Mode());
    ASSERT_TRUE(out.is_open());
    size_t at = 0;
    while (at < text.size()) {  // pieces of random sizes
      const size_t n = std::min<size_t>(text.size() - at, 1 + rng.Next(2000));
      out.write(text.data() + at, static_cast<vek::streamsize>(n));
      at += n;
    }
    out.close();
    ASSERT_FALSE(out.fail());
  }

  vek::locale loc_;
  const vek::codecvt<unsigned short, char, int>& wide_;
  bool utf8_;
  Points held_;
  TempDir dir_;
};

TEST_P(WcharNamedFstream, RandomTextRoundTripsWithRandomBufferSizes) {
  CodePageLcg rng = {static_cast<std::uint32_t>(held_.size()) + Binary()};
  for (int round = 0; round < 6; ++round) {
    const vek::wchar_string text = Text(rng, 1 + rng.Next(12000));
    const std::string path = Path("round");
    Write(rng, path, text);
    if (Binary()) {
      std::string expected;
      ASSERT_EQ(WideBytes(wide_, ToUtf16(Points(text.begin(), text.end())), expected),
                vek::codecvt_base::ok);
      ASSERT_TRUE(ReadWholeFile(path) == expected) << round;
    }
    std::vector<wchar_t> buffer(1 + rng.Next(3000));
    vek::wchar_ifstream in;
    in.imbue(loc_);
    in.rdbuf()->pubsetbuf(buffer.data(), static_cast<vek::streamsize>(buffer.size()));
    in.open(path.c_str(), kIn | Mode());
    ASSERT_TRUE(in.is_open());
    const vek::wchar_string back = ReadInBlocks<vek::wchar_string>(in, 1 + rng.Next(3000));
    ASSERT_TRUE(back == text) << "round " << round << " sizes " << back.size() << " "
                              << text.size();
  }
}

TEST_P(WcharNamedFstream, QueriedPositionsSeekBackToTheSameCharacter) {
  CodePageLcg rng = {static_cast<std::uint32_t>(held_.size()) * 3 + Binary()};
  const vek::wchar_string text = Text(rng, 8000);
  const std::string path = Path("positions");
  Write(rng, path, text);
  vek::wchar_ifstream in;
  in.imbue(loc_);
  in.open(path.c_str(), kIn | Mode());
  ASSERT_TRUE(in.is_open());
  typedef vek::char_traits<wchar_t>::int_type Int;
  std::vector<vek::streampos> positions;
  std::vector<size_t> indices;
  // Forwards in random steps: each queried position is at the character the text has there.
  for (size_t i = rng.Next(50); i < text.size(); i += 1 + rng.Next(600)) {
    const size_t skip = indices.empty() ? i : i - indices.back() - 1;
    in.ignore(static_cast<vek::streamsize>(skip));
    positions.push_back(in.tellg());
    indices.push_back(i);
    ASSERT_NE(static_cast<long>(vek::streamoff(positions.back())), -1L) << i;
    ASSERT_EQ(in.get(), static_cast<Int>(text[i])) << i;
  }
  ASSERT_GT(positions.size(), 5u);
  for (size_t k = positions.size(); k-- > 0;) {  // backwards, so every seek moves
    in.clear();
    in.seekg(positions[k]);
    ASSERT_EQ(in.get(), static_cast<Int>(text[indices[k]])) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryCodePage, WcharNamedFstream,
                         ::testing::Combine(::testing::ValuesIn(CodePageLocales()),
                                            ::testing::Bool()));

}  // namespace
