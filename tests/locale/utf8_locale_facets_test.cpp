// Named locales in code page 65001: narrow classification and case of single bytes, the range
// forms over whole UTF-8 text, and narrow facet texts in UTF-8 that read as the wide texts.
#include <gtest/gtest.h>

#include <vek/locale>

#include <ctime>
#include <string>
#include <vector>

#include "locale/locale_name_answers.h"
#include "platform_locale/locale_environment.h"

namespace {

using vek::ctype_base;
using vek::locale;

typedef std::basic_string<unsigned short> Wide;
typedef vek::codecvt<unsigned short, char, int> Codecvt;

// Decodes UTF-8 into UTF-16; false for text that is not well-formed UTF-8.
bool DecodeUtf8(const std::string& bytes, Wide& out) {
  out.clear();
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    const int length = b < 0x80                ? 1
                       : b >= 0xC2 && b < 0xE0 ? 2
                       : b >= 0xE0 && b < 0xF0 ? 3
                       : b >= 0xF0 && b < 0xF5 ? 4
                                               : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    unsigned long c = length == 1 ? b : b & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const unsigned char t = static_cast<unsigned char>(bytes[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      c = c << 6 | (t & 0x3F);
    }
    const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    if (c >= 0x10000) {
      out.push_back(static_cast<unsigned short>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<unsigned short>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<unsigned short>(c));
    }
    i += length;
  }
  return true;
}

const char* const kLocales[] = {"German_Germany",     "Russian_Russia", "Japanese_Japan",
                                "Turkish_Turkey",     "Greek_Greece",   "Hindi_India",
                                "Arabic_Saudi Arabia"};

std::string Utf8Name(const char* locale_name) { return std::string(locale_name) + ".65001"; }

TEST(Utf8LocaleCtype, EveryByteIsAsciiOrHasNoClass) {
  for (const char* name : kLocales) {
    SCOPED_TRACE(name);
    const locale utf8(Utf8Name(name).c_str());
    const locale ansi(name);
    const auto& ct = vek::use_facet<vek::ctype<char> >(utf8);
    const auto& ansi_ct = vek::use_facet<vek::ctype<char> >(ansi);
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      if (b < 0x80) {
        EXPECT_EQ(ansi_ct.table()[b], ct.table()[b]) << b;
        const char upper = ansi_ct.toupper(c), lower = ansi_ct.tolower(c);
        // A case partner that is no single byte in UTF-8 (Turkish dotted capital I) leaves the
        // byte as it is.
        EXPECT_EQ(static_cast<unsigned char>(upper) < 0x80 ? upper : c, ct.toupper(c)) << b;
        EXPECT_EQ(static_cast<unsigned char>(lower) < 0x80 ? lower : c, ct.tolower(c)) << b;
      } else {
        EXPECT_EQ(0, ct.table()[b]) << b << ": a lead or trail byte has no class";
        EXPECT_EQ(c, ct.toupper(c)) << b;
        EXPECT_EQ(c, ct.tolower(c)) << b;
      }
    }
    EXPECT_EQ('A', ct.toupper('a'));
    EXPECT_EQ('z', ct.tolower('Z'));
    EXPECT_TRUE(ct.is(ctype_base::digit, '7'));
    EXPECT_TRUE(ct.is(ctype_base::space, ' '));
  }
}

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The range forms work byte by byte: a multibyte character's bytes have no class, so a scan
// never stops inside a character, and it stops at the first byte of one that it does not match.
TEST(Utf8LocaleCtype, RangeFormsOverUtf8TextStopOnlyAtCharacterStarts) {
  const locale utf8("German_Germany.65001");
  const auto& ct = vek::use_facet<vek::ctype<char> >(utf8);
  const std::string text =
      "Stra\xC3\x9F"
      "e 12 \xE2\x82\xAC gr\xC3\xBC\xC3\x9F"
      "e \xF0\x9F\x98\x80!";
  const char* low = text.data();
  const char* high = low + text.size();
  std::vector<ctype_base::mask> masks(text.size());
  EXPECT_EQ(high, ct.is(low, high, masks.data()));
  for (size_t i = 0; i < text.size(); ++i)
    EXPECT_EQ(ct.table()[static_cast<unsigned char>(text[i])], masks[i]) << i;
  const ctype_base::mask kinds[] = {
      ctype_base::alpha, ctype_base::space,
      ctype_base::digit, ctype_base::punct,
      ctype_base::graph, static_cast<ctype_base::mask>(ctype_base::alpha | ctype_base::space)};
  for (ctype_base::mask m : kinds) {
    for (const char* from = low; from != high; ++from) {
      if (IsContinuation(*from)) continue;
      for (const char* p : {ct.scan_is(m, from, high), ct.scan_not(m, from, high)})
        EXPECT_TRUE(p == high || !IsContinuation(*p)) << m << " from " << (from - low);
    }
  }
  EXPECT_EQ(low + 4, ct.scan_not(ctype_base::alpha, low, high)) << "stops at the first byte of ß";
  EXPECT_EQ(low + 7, ct.scan_is(ctype_base::space, low, high));
}

template <class C>
std::basic_string<C> Put(const locale& loc, const std::tm& t, char directive) {
  return vek_test::TimeText<C>(loc, t, directive);
}

TEST(Utf8LocaleTexts, GermanWritesUmlautsAndTheEuroSignInUtf8) {
  const locale de("German_Germany.65001");
  std::tm march = vek_test::MarchDate();
  EXPECT_EQ("M\xC3\xA4rz", Put<char>(de, march, 'B'));
  const unsigned short marz[] = {'M', 0xE4, 'r', 'z'};
  EXPECT_EQ(Wide(marz, marz + 4), Put<unsigned short>(de, march, 'B'));
  EXPECT_EQ("\xE2\x82\xAC",
            vek_test::Std(vek::use_facet<vek::moneypunct<char, false> >(de).curr_symbol()));
  const auto& wide_money = vek::use_facet<vek::moneypunct<unsigned short, false> >(de);
  EXPECT_EQ(Wide(1, 0x20AC), vek_test::Std(wide_money.curr_symbol()));
  // The same locale in its ANSI code page writes the single bytes of code page 1252.
  const locale ansi("German_Germany.1252");
  EXPECT_EQ("M\xE4rz", Put<char>(ansi, march, 'B'));
  EXPECT_EQ("\x80",
            vek_test::Std(vek::use_facet<vek::moneypunct<char, false> >(ansi).curr_symbol()));
}

// In every installed locale the narrow texts of 65001 are well-formed UTF-8 of exactly the
// wide texts: names of days and months, designators, dates, currency symbols and signs.
TEST(Utf8LocaleTexts, NarrowTextsAreUtf8OfTheWideTexts) {
  char name[260];
  for (size_t i = 0; vek::__installed_locale_name(i, name); ++i) {
    std::string utf8 = name;
    utf8 = utf8.substr(0, utf8.rfind('.')) + ".65001";
    SCOPED_TRACE(utf8);
    const locale loc(utf8.c_str());
    std::vector<std::pair<std::string, Wide> > texts;
    for (int k = 0; k < 12; ++k) {
      std::tm t = vek_test::MarchDate();
      t.tm_mon = k;
      t.tm_wday = k % 7;
      t.tm_hour = k * 2;
      for (char directive : {'A', 'a', 'B', 'b', 'p', 'x', 'X', 'c'})
        texts.emplace_back(Put<char>(loc, t, directive), Put<unsigned short>(loc, t, directive));
    }
    const auto& mp = vek::use_facet<vek::moneypunct<char, true> >(loc);
    const auto& wmp = vek::use_facet<vek::moneypunct<unsigned short, true> >(loc);
    texts.emplace_back(vek_test::Std(mp.curr_symbol()), vek_test::Std(wmp.curr_symbol()));
    texts.emplace_back(vek_test::Std(mp.negative_sign()), vek_test::Std(wmp.negative_sign()));
    const auto& lmp = vek::use_facet<vek::moneypunct<char, false> >(loc);
    const auto& lwmp = vek::use_facet<vek::moneypunct<unsigned short, false> >(loc);
    texts.emplace_back(vek_test::Std(lmp.curr_symbol()), vek_test::Std(lwmp.curr_symbol()));
    for (const auto& text : texts) {
      Wide decoded;
      ASSERT_TRUE(DecodeUtf8(text.first, decoded)) << text.first;
      EXPECT_EQ(text.second, decoded) << text.first;
    }
  }
}

// With the environment in UTF-8, the user's default locale writes UTF-8; in another codeset,
// the locale's ANSI code page.
TEST(Utf8UserDefault, Utf8EnvironmentGivesUtf8Texts) {
  vek_test::SetLocaleEnvironment("de_DE.UTF-8");
  const locale user("");
  EXPECT_EQ("", std::string(user.name().c_str()));
  EXPECT_EQ("M\xC3\xA4rz", Put<char>(user, vek_test::MarchDate(), 'B'));
  EXPECT_GE(vek::use_facet<Codecvt>(user).max_length(), 3);
  EXPECT_EQ(
      "LC_CTYPE=German_Germany.65001;LC_TIME=C;LC_NUMERIC=C;LC_COLLATE=C;LC_MONETARY=C;"
      "LC_MESSAGES=C;",
      std::string(locale(locale::classic(), "", locale::ctype).name().c_str()));
}

TEST(Utf8UserDefault, OtherCodesetGivesTheAnsiCodePage) {
  vek_test::SetLocaleEnvironment("de_DE.ISO-8859-1");
  const locale user("");
  EXPECT_EQ("M\xE4rz", Put<char>(user, vek_test::MarchDate(), 'B'));
  EXPECT_EQ(1, vek::use_facet<Codecvt>(user).max_length());
}

TEST(Utf8UserDefault, LcAllDecidesTheCodeset) {
  vek_test::SetLocaleEnvironment("de_DE.ISO-8859-1");
  setenv("LC_ALL", "de_DE.utf8", 1);
  EXPECT_EQ("M\xC3\xA4rz", Put<char>(locale(""), vek_test::MarchDate(), 'B'));
}

}  // namespace
