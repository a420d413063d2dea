// wchar_t file streams through the classic wchar_t conversion: random text of the code points
// U+0000..U+00FF written and read back, in binary and in text mode, with random buffer sizes,
// and positions queried while reading seek back to the same character.
#include <vek/fstream>
#include <vek/locale>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "file_support.h"

namespace {

using namespace vek_test;  // the mode and direction bits

class WcharFstream : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path(const char* name) { return dir_.Path(name); }
  vek::ios_base::openmode Mode() const { return GetParam() ? kBinary : vek::ios_base::openmode(0); }

  vek_test::TempDir dir_;
};

// A small deterministic generator, so the run is the same everywhere.
struct Lcg {
  std::uint32_t state;
  std::uint32_t Next(std::uint32_t bound) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % bound;
  }
};

// Text of every byte value, lines included; text mode reads back the same characters, since it
// turns each written LF into CR LF and back. A lone CR would read back as it was too, but CR LF
// written by the program would come back as LF, so the text holds no CR before an LF.
vek::wchar_string RandomText(Lcg& rng, size_t n) {
  vek::wchar_string text;
  while (text.size() < n) {
    wchar_t c = static_cast<wchar_t>(rng.Next(256));
    if (rng.Next(8) == 0) c = L'\n';
    if (c == L'\n' && !text.empty() && text[text.size() - 1] == L'\r') continue;
    if (c == 0x1A) continue;  // no end-of-file mark in text
    text.push_back(c);
  }
  return text;
}

TEST_P(WcharFstream, RandomTextRoundTripsWithRandomBufferSizes) {
  Lcg rng = {GetParam() ? 7u : 11u};
  for (int round = 0; round < 12; ++round) {
    const vek::wchar_string text = RandomText(rng, 1 + rng.Next(20000));
    const std::string path = Path("round");
    {
      std::vector<wchar_t> buffer(1 + rng.Next(5000));  // outlives the stream that uses it
      vek::wchar_ofstream out(path.c_str(), kOut | kTrunc | Mode());
      ASSERT_TRUE(out.is_open());
      out.rdbuf()->pubsetbuf(buffer.data(), static_cast<vek::streamsize>(buffer.size()));
      size_t at = 0;
      while (at < text.size()) {  // pieces of random sizes
        const size_t n = std::min<size_t>(text.size() - at, 1 + rng.Next(3000));
        out.write(text.data() + at, static_cast<vek::streamsize>(n));
        at += n;
      }
      ASSERT_TRUE(out.good()) << round;
    }
    std::vector<wchar_t> buffer(1 + rng.Next(5000));
    vek::wchar_ifstream in(path.c_str(), kIn | Mode());
    in.rdbuf()->pubsetbuf(buffer.data(), static_cast<vek::streamsize>(buffer.size()));
    const vek::wchar_string back = ReadInBlocks<vek::wchar_string>(in, 1 + rng.Next(4000));
    ASSERT_TRUE(back == text) << "round " << round << " sizes " << back.size() << " "
                              << text.size();
  }
}

TEST_P(WcharFstream, QueriedPositionsSeekBackToTheSameCharacter) {
  Lcg rng = {GetParam() ? 5u : 13u};
  const vek::wchar_string text = RandomText(rng, 9000);
  const std::string path = Path("positions");
  {
    vek::wchar_ofstream out(path.c_str(), kOut | kTrunc | Mode());
    out << text;
  }
  vek::wchar_ifstream in(path.c_str(), kIn | Mode());
  std::vector<vek::streampos> positions;
  std::vector<size_t> indices;
  // Forwards in random steps: each queried position is at the character the text has there.
  for (size_t i = rng.Next(50); i < text.size(); i += 1 + rng.Next(700)) {
    const size_t skip = indices.empty() ? i : i - indices.back() - 1;
    in.ignore(static_cast<vek::streamsize>(skip));
    positions.push_back(in.tellg());
    indices.push_back(i);
    ASSERT_NE(static_cast<long>(vek::streamoff(positions.back())), -1L) << i;
    ASSERT_EQ(in.get(), static_cast<vek::char_traits<wchar_t>::int_type>(text[i])) << i;
  }
  ASSERT_GT(positions.size(), 5u);
  for (size_t k = positions.size(); k-- > 0;) {  // backwards, so every seek moves
    in.clear();
    in.seekg(positions[k]);
    EXPECT_EQ(in.get(), static_cast<vek::char_traits<wchar_t>::int_type>(text[indices[k]])) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(BinaryAndText, WcharFstream, ::testing::Bool());

}  // namespace
