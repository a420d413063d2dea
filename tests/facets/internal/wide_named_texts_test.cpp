// The wide facets of named locales carry the characters of the locale's code page: each text
// is exactly the UTF-16 that a converter of that code page, made here on its own (Windows'
// published tables for the ANSI code pages, ICU for UTF-8), gives for the narrow facet's bytes,
// and converts back to those bytes. Covers single-byte (1251, 1252), double-byte (932, 936)
// and UTF-8 (a Unicode-only locale) code pages.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <vek/ios>
#include <vek/iterator>
#include <vek/locale>

#include "facets/num_put_test.h"
#include "platform_locale/windows_code_page_data.h"

namespace {

using vek::locale;
typedef std::basic_string<unsigned short> Wide;

// A converter that reports invalid input instead of substituting: "windows-N" reads Windows'
// table of code page N, any other name opens an ICU converter.
class Converter {
 public:
  explicit Converter(const char* name) {
    if (std::strncmp(name, "windows-", 8) == 0) {
      table_ = windows_code_pages::read(static_cast<unsigned>(std::atoi(name + 8)));
      tabulated_ = ok_ = true;
      return;
    }
    UErrorCode status = U_ZERO_ERROR;
    converter_ = ucnv_open(name, &status);
    ucnv_setToUCallBack(converter_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter_, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    ok_ = U_SUCCESS(status);
  }
  ~Converter() {
    if (converter_) ucnv_close(converter_);
  }
  bool ok() const { return ok_; }

  // The UTF-16 of bytes; false when they are not text of the code page.
  bool ToWide(const std::string& bytes, Wide& wide) const {
    if (tabulated_) return table_.reads(bytes, &wide);
    UChar out[512];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(converter_, out, 512, bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &status);
    if (U_FAILURE(status)) return false;
    wide.assign(out, out + n);
    return true;
  }
  bool ToBytes(const Wide& wide, std::string& bytes) const {
    if (tabulated_) {
      bytes.clear();
      for (unsigned short unit : wide) {
        std::string one;
        if (!table_.writes_exactly(unit, &one)) return false;
        bytes += one;
      }
      return true;
    }
    std::vector<UChar> in(wide.begin(), wide.end());
    char out[1024];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n = ucnv_fromUChars(converter_, out, sizeof out, in.data(),
                                      static_cast<int32_t>(in.size()), &status);
    if (U_FAILURE(status)) return false;
    bytes.assign(out, n);
    return true;
  }

 private:
  UConverter* converter_ = nullptr;
  bool ok_ = false;
  bool tabulated_ = false;
  windows_code_pages::code_page table_;
};

struct CodePageLocale {
  const char* name;
  const char* converter;
};

const CodePageLocale kLocales[] = {
    {"Russian_Russia.1251", "windows-1251"},
    {"German_Germany.1252", "windows-1252"},
    {"Japanese_Japan.932", "windows-932"},
    {"Chinese_China.936", "windows-936"},
    {"Hindi_India", "UTF-8"},  // Unicode-only: code page 65001
};

// One text of the narrow facet beside the same text of the wide facet.
struct TextPair {
  std::string what;
  std::string narrow;
  Wide wide;
};

std::string Bytes(const vek::basic_string<char>& s) { return std::string(s.data(), s.size()); }
Wide Units(const vek::basic_string<unsigned short>& s) { return Wide(s.data(), s.size()); }

template <class C>
std::vector<C> WrittenBy(const locale& loc, const std::tm& t, char directive, char modifier) {
  vek_test::CollectBuf<C> buf;
  vek::basic_ios<C> ios(&buf);
  ios.imbue(loc);
  vek::use_facet<vek::time_put<C> >(loc).put(vek::ostreambuf_iterator<C>(&buf), ios, C(' '), &t,
                                             directive, modifier);
  return buf.text;
}

// A day of month i of 2003 that reaches weekday i % 7, in the morning of the first half year
// and in the evening of the second.
std::tm DayOfMonth(int i) {
  std::tm t = {};
  t.tm_year = 103;
  t.tm_mon = i;
  t.tm_mday = 3 + i;
  t.tm_wday = i % 7;
  t.tm_hour = i < 6 ? 9 : 21;
  return t;
}

// Every name, designator and format expansion of the time facets, written for days and
// months that reach each name.
void AddTimeTexts(const locale& loc, std::vector<TextPair>& texts) {
  struct Directive {
    char letter, modifier;
  };
  const Directive directives[] = {{'a', 0}, {'A', 0}, {'b', 0}, {'B', 0},   {'p', 0},
                                  {'x', 0}, {'X', 0}, {'c', 0}, {'x', '#'}, {'c', '#'}};
  for (int i = 0; i < 12; ++i) {
    const std::tm t = DayOfMonth(i);
    for (const Directive& d : directives) {
      const std::vector<char> n = WrittenBy<char>(loc, t, d.letter, d.modifier);
      const std::vector<unsigned short> w = WrittenBy<unsigned short>(loc, t, d.letter, d.modifier);
      texts.push_back(
          {std::string(d.modifier ? "%#" : "%") + d.letter + " of month " + std::to_string(i),
           std::string(n.begin(), n.end()), Wide(w.begin(), w.end())});
    }
  }
}

template <bool Intl>
void AddMoneyTexts(const locale& loc, std::vector<TextPair>& texts) {
  const auto& n = vek::use_facet<vek::moneypunct<char, Intl> >(loc);
  const auto& w = vek::use_facet<vek::moneypunct<unsigned short, Intl> >(loc);
  const std::string form = Intl ? "international " : "local ";
  texts.push_back({form + "currency symbol", Bytes(n.curr_symbol()), Units(w.curr_symbol())});
  texts.push_back({form + "positive sign", Bytes(n.positive_sign()), Units(w.positive_sign())});
  texts.push_back({form + "negative sign", Bytes(n.negative_sign()), Units(w.negative_sign())});
  texts.push_back(
      {form + "decimal point", std::string(1, n.decimal_point()), Wide(1, w.decimal_point())});
  texts.push_back({form + "thousands separator", std::string(1, n.thousands_sep()),
                   Wide(1, w.thousands_sep())});
}

void AddNumericTexts(const locale& loc, std::vector<TextPair>& texts) {
  const auto& n = vek::use_facet<vek::numpunct<char> >(loc);
  const auto& w = vek::use_facet<vek::numpunct<unsigned short> >(loc);
  texts.push_back({"decimal point", std::string(1, n.decimal_point()), Wide(1, w.decimal_point())});
  texts.push_back(
      {"thousands separator", std::string(1, n.thousands_sep()), Wide(1, w.thousands_sep())});
  texts.push_back({"true", Bytes(n.truename()), Units(w.truename())});
  texts.push_back({"false", Bytes(n.falsename()), Units(w.falsename())});
}

std::vector<TextPair> AllTexts(const locale& loc) {
  std::vector<TextPair> texts;
  AddTimeTexts(loc, texts);
  AddMoneyTexts<false>(loc, texts);
  AddMoneyTexts<true>(loc, texts);
  AddNumericTexts(loc, texts);
  return texts;
}

TEST(WideNamedTexts, EveryTextIsTheCodePagesUtf16AndConvertsBack) {
  for (const CodePageLocale& c : kLocales) {
    SCOPED_TRACE(c.name);
    Converter converter(c.converter);
    ASSERT_TRUE(converter.ok());
    const locale loc(c.name);
    int non_ascii = 0;
    for (const TextPair& text : AllTexts(loc)) {
      SCOPED_TRACE(text.what);
      Wide expected;
      ASSERT_TRUE(converter.ToWide(text.narrow, expected));
      EXPECT_EQ(expected, text.wide);
      std::string back;
      ASSERT_TRUE(converter.ToBytes(text.wide, back));
      EXPECT_EQ(text.narrow, back);
      for (unsigned short u : text.wide) {
        EXPECT_NE(0xFFFF, u);  // the wide end-of-file value
        EXPECT_NE(0xFFFD, u);  // no text of a handle holds a byte that is no character
        non_ascii += u >= 0x80;
      }
    }
    EXPECT_GT(non_ascii, 0) << "the locale's texts reach outside ASCII";
  }
}

// Reads a wide text with one of the wide reading members.
template <class Read>
int ReadWide(const locale& loc, const Wide& text, std::tm& t, Read read) {
  std::vector<unsigned short> units(text.begin(), text.end());
  vek_test::CollectBuf<unsigned short> unused;
  vek::basic_ios<unsigned short> ios(&unused);
  ios.imbue(loc);
  struct Source : vek::basic_streambuf<unsigned short> {
    explicit Source(std::vector<unsigned short>& u) {
      setg(u.data(), u.data(), u.data() + u.size());
    }
  } source(units);
  int err = -1;
  read(vek::use_facet<vek::time_get<unsigned short> >(loc),
       vek::istreambuf_iterator<unsigned short>(&source),
       vek::istreambuf_iterator<unsigned short>(), ios, err, t);
  return err;
}

TEST(WideNamedTexts, WideTimeGetReadsWhatWideTimePutWrites) {
  for (const CodePageLocale& c : kLocales) {
    SCOPED_TRACE(c.name);
    const locale loc(c.name);
    for (int i = 0; i < 12; ++i) {
      const std::tm t = DayOfMonth(i);
      const std::vector<unsigned short> month = WrittenBy<unsigned short>(loc, t, 'B', 0);
      const std::vector<unsigned short> day = WrittenBy<unsigned short>(loc, t, 'A', 0);
      const std::vector<unsigned short> date = WrittenBy<unsigned short>(loc, t, 'x', 0);
      std::tm back = {};
      back.tm_mon = back.tm_wday = -1;
      EXPECT_EQ(vek::ios_base::goodbit,
                ReadWide(loc, Wide(month.begin(), month.end()), back,
                         [](const auto& f, auto in, auto end, vek::ios_base& s, int& err,
                            std::tm& r) { f.get_monthname(in, end, s, err, &r); }));
      EXPECT_EQ(i, back.tm_mon);
      EXPECT_EQ(vek::ios_base::goodbit,
                ReadWide(loc, Wide(day.begin(), day.end()), back,
                         [](const auto& f, auto in, auto end, vek::ios_base& s, int& err,
                            std::tm& r) { f.get_weekday(in, end, s, err, &r); }));
      EXPECT_EQ(i % 7, back.tm_wday);
      std::tm read_date = {};
      EXPECT_EQ(vek::ios_base::goodbit,
                ReadWide(loc, Wide(date.begin(), date.end()), read_date,
                         [](const auto& f, auto in, auto end, vek::ios_base& s, int& err,
                            std::tm& r) { f.get_date(in, end, s, err, &r); }));
      EXPECT_EQ(t.tm_mday, read_date.tm_mday);
      EXPECT_EQ(t.tm_mon, read_date.tm_mon);
    }
  }
}

// widen and narrow of single bytes, against the converter's answer for the byte alone.
struct ByteCase {
  const char* name;
  const char* converter;
};

TEST(WideNamedTexts, WidenAndNarrowOfEveryByteFollowTheCodePage) {
  const ByteCase cases[] = {{"Russian_Russia.1251", "windows-1251"},
                            {"German_Germany.1252", "windows-1252"},
                            {"Japanese_Japan.932", "windows-932"},
                            {"Hindi_India", "UTF-8"}};
  for (const ByteCase& c : cases) {
    SCOPED_TRACE(c.name);
    Converter converter(c.converter);
    const locale loc(c.name);
    const auto& ct = vek::use_facet<vek::ctype<unsigned short> >(loc);
    char all[256];
    unsigned short widened[256];
    for (int b = 0; b < 256; ++b) all[b] = static_cast<char>(b);
    ct.widen(all, all + 256, widened);
    int characters = 0;
    for (int b = 0; b < 256; ++b) {
      SCOPED_TRACE(b);
      // Below 0x80 every byte is its own character, as the platform maps it; above, the
      // independent converter decides.
      Wide one;
      const bool is_character =
          b < 0x80 || (converter.ToWide(std::string(1, all[b]), one) && one.size() == 1);
      const unsigned short expected = b < 0x80 ? b : is_character ? one[0] : 0xFFFD;
      EXPECT_EQ(expected, ct.widen(all[b]));
      EXPECT_EQ(expected, widened[b]);
      if (!is_character) continue;
      ++characters;
      EXPECT_EQ(all[b], ct.narrow(expected, '*'));
    }
    EXPECT_GE(characters, 128);
    unsigned short back_in[256];
    char narrowed[256];
    std::copy(widened, widened + 256, back_in);
    ct.narrow(back_in, back_in + 256, '*', narrowed);
    for (int b = 0; b < 256; ++b) EXPECT_EQ(widened[b] == 0xFFFD ? '*' : all[b], narrowed[b]) << b;
  }
}

TEST(WideNamedTexts, NarrowOfACharacterNoByteStandsForIsTheDefault) {
  const struct {
    const char* name;
    unsigned short wide;
  } cases[] = {{"Russian_Russia.1251", 0x00E4},  // a-umlaut, not in 1251
               {"German_Germany.1252", 0x044F},  // Cyrillic ya, not in 1252
               {"German_Germany.1252", 0x4E00}, {"German_Germany.1252", 0xFFFD},
               {"Japanese_Japan.932", 0x65E5},  // a double-byte character
               {"Hindi_India", 0x0915},         // three bytes in UTF-8
               {"Hindi_India", 0x00E9}};
  for (const auto& c : cases) {
    const locale loc(c.name);
    const auto& ct = vek::use_facet<vek::ctype<unsigned short> >(loc);
    EXPECT_EQ('*', ct.narrow(c.wide, '*')) << c.name << " " << c.wide;
  }
}

TEST(WideNamedTexts, ClassicWideCtypeKeepsItsByteRule) {
  const auto& ct = vek::use_facet<vek::ctype<unsigned short> >(locale::classic());
  EXPECT_EQ(0xFFE4, ct.widen('\xE4'));
  EXPECT_EQ(0xFFFF, ct.widen('\xFF'));
  EXPECT_EQ('*', ct.narrow(0x00E4, '*'));
  EXPECT_EQ('A', ct.narrow('A', '*'));
}

}  // namespace
