// Wide file streams in locales of single- and double-byte code pages, with their default
// buffers: random text of characters the page holds (by ICU's converter of the page, both
// ways) is written in pieces of odd sizes and reads back equal, whole and one unit at a time,
// and the file holds ICU's bytes of the text.
#include <vek/fstream>
#include <vek/locale>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

typedef std::vector<unsigned short> Wide;

struct Page {
  const char* locale;
  const char* converter;
};

const Page kPages[] = {{"Japanese_Japan.932", "ibm-943_P15A-2003"},
                       {"Chinese (Simplified)_People's Republic of China.936", "windows-936"},
                       {"Korean_Korea.949", "windows-949"},
                       {"Chinese (Traditional)_Taiwan.950", "windows-950"},
                       {"German_Germany.1252", "windows-1252"},
                       {"Russian_Russia.1251", "windows-1251"}};

struct Converter {
  explicit Converter(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    handle = ucnv_open(name, &status);
    ucnv_setToUCallBack(handle, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(handle, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  }
  ~Converter() { ucnv_close(handle); }
  std::string Bytes(const Wide& text) {
    std::string out(2 * text.size() + 2, '\0');
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(handle);
    const int32_t n = ucnv_fromUChars(handle, &out[0], static_cast<int32_t>(out.size()),
                                      reinterpret_cast<const UChar*>(text.data()),
                                      static_cast<int32_t>(text.size()), &status);
    out.resize(U_SUCCESS(status) ? n : 0);
    return out;
  }
  Wide Units(const std::string& bytes) {
    Wide out(bytes.size() + 1);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetToUnicode(handle);
    const int32_t n = ucnv_toUChars(handle, reinterpret_cast<UChar*>(out.data()),
                                    static_cast<int32_t>(out.size()), bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &status);
    out.resize(U_SUCCESS(status) ? n : 0);
    return out;
  }
  UConverter* handle;
};

// The characters the page holds both ways, without the ones a text-mode stream treats apart
// (CR, the end-of-file mark 0x1A), the one that is end of file for wide streams (U+FFFF), and
// DEL, which ICU's converter of 932 exchanges with a control code where the page keeps it.
Wide HeldCharacters(Converter& page) {
  Wide held;
  for (unsigned u = 0x20; u < 0xFFFF; ++u) {
    if (u == 0x7F || (u >= 0xD800 && u < 0xE000)) continue;
    const Wide one(1, static_cast<unsigned short>(u));
    const std::string bytes = page.Bytes(one);
    if (!bytes.empty() && page.Units(bytes) == one) held.push_back(one[0]);
  }
  return held;
}

std::string TempPath() {
  char pattern[] = "/tmp/vek-code-page-round-trip-XXXXXX";
  const int fd = ::mkstemp(pattern);
  if (fd >= 0) ::close(fd);
  return pattern;
}

std::string FileBytes(const std::string& path) {
  std::string bytes;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    for (int c; (c = std::fgetc(file)) != EOF;) bytes += static_cast<char>(c);
    std::fclose(file);
  }
  return bytes;
}

TEST(CodePageFileRoundTrip, RandomHeldTextReadsBackEqual) {
  std::mt19937 random(932);
  const std::string path = TempPath();
  for (const Page& page : kPages) {
    SCOPED_TRACE(page.locale);
    Converter converter(page.converter);
    const Wide held = HeldCharacters(converter);
    ASSERT_GT(held.size(), 90u);
    Wide text;
    while (text.size() < 60000)
      text.push_back(random() % 50 == 0 ? '\n' : held[random() % held.size()]);
    const vek::locale loc(page.locale);
    {
      vek::wofstream out;
      out.imbue(loc);
      out.open(path.c_str());
      for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = std::min<std::size_t>(1 + random() % 1500, text.size() - i);
        out.write(text.data() + i, static_cast<vek::streamsize>(n));
        i += n;
      }
      out.close();
      ASSERT_FALSE(out.fail());
    }
    Wide lines = text;  // the file ends lines in CR LF
    std::string expected;
    for (std::size_t begin = 0, end; begin < lines.size(); begin = end + 1) {
      end = std::find(lines.begin() + begin, lines.end(), '\n') - lines.begin();
      expected += converter.Bytes(Wide(lines.begin() + begin, lines.begin() + end));
      if (end < lines.size()) expected += "\r\n";
    }
    EXPECT_EQ(expected, FileBytes(path));

    vek::wifstream whole;
    whole.imbue(loc);
    whole.open(path.c_str());
    Wide back(text.size() + 10);
    whole.read(back.data(), static_cast<vek::streamsize>(back.size()));
    back.resize(static_cast<std::size_t>(whole.gcount()));
    EXPECT_TRUE(text == back);

    vek::wifstream units;
    units.imbue(loc);
    units.open(path.c_str());
    Wide one_by_one;
    for (vek::wifstream::int_type c; (c = units.get()) != vek::wifstream::traits_type::eof();)
      one_by_one.push_back(static_cast<unsigned short>(c));
    EXPECT_TRUE(text == one_by_one);
  }
  ::unlink(path.c_str());
}

}  // namespace
