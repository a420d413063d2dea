// The names Linux users have: POSIX names of every installed locale (de_DE, pt_BR.UTF-8), the
// spellings of code page 65001, C.UTF-8 and POSIX.
#include <gtest/gtest.h>

#include <vek/locale>
#include <vek/stdexcept>

#include <cctype>
#include <string>
#include <vector>

#include "platform_locale/locale_environment.h"

namespace {

using vek::locale;

// Checks which locale a name resolves to, and which names are refused. Most of the tests pass a
// name through CanonicalOf, which mixes its numeric category into the classic locale and reads the
// resolved spelling back from the composite name. The expected UTF-8 names come from the
// enumerated installed locales, with the code page replaced by WithCodePage. The ClassicUtf8 suite
// then runs once for each spelling of the classic locale with UTF-8 and compares its facets with
// those of the classic locale.
std::string NameOf(const locale& l) { return l.name().c_str(); }

// The canonical name a name resolves to, as the numeric part of a composite name shows it.
std::string CanonicalOf(const char* name) {
  // Only the numeric category comes from the name, so the mixed locale has to spell out what that
  // category resolved to. For "de" the composite contains "LC_NUMERIC=German_Germany.1252;", and
  // the part after the key is the answer.
  const std::string composite = NameOf(locale(locale::classic(), name, locale::numeric));
  const std::string key = "LC_NUMERIC=";
  const std::string::size_type at = composite.find(key);
  // A name without the key comes back whole, so a failing comparison shows it instead of an empty
  // string.
  if (at == std::string::npos) return composite;
  const std::string::size_type begin = at + key.size();
  // If no semicolon follows, find returns npos; the length is then still far larger than the
  // string, and substr stops at its end.
  return composite.substr(begin, composite.find(';', begin) - begin);
}

std::string WithCodePage(const std::string& canonical, const char* code_page) {
  // The dot is kept: "German_Germany.1252" with "65001" gives "German_Germany.65001". Without a
  // dot, npos + 1 wraps to 0 and the result is the code page alone.
  return canonical.substr(0, canonical.rfind('.') + 1) + code_page;
}

struct Installed {
  std::string canonical;  // with the locale's ANSI code page
  std::string posix;      // "de_DE", or "" when the tag is no language and country alone
};

std::vector<Installed> InstalledLocales() {
  std::vector<Installed> all;
  char name[260], tag[100];
  // Name and tag are read at the same index, which is what pairs them. The walk ends at the first
  // index where either call returns false.
  for (size_t i = 0; vek::__installed_locale_name(i, name) && vek::__installed_locale_tag(i, tag);
       ++i) {
    std::string posix = tag;
    const std::string::size_type dash = posix.find('-');
    // "de-DE" becomes "de_DE". A tag with an underscore, such as "es-ES_tradnl", also carries a
    // sort order that a POSIX name cannot express, so it gets an empty string.
    if (dash == std::string::npos || posix.find('_') != std::string::npos)
      posix.clear();
    else
      posix[dash] = '_';
    // Entries with an empty POSIX name stay in the list: the ISO code test skips them, but the
    // code page test still uses their canonical names.
    all.push_back({name, posix});
  }
  return all;
}

TEST(PosixNames, EveryInstalledLocaleResolvesByItsIsoCodes) {
  // Counts the locales really checked. Without the lower bound at the end, an empty enumeration
  // would let the test pass with nothing compared.
  int named = 0;
  for (const Installed& l : InstalledLocales()) {
    if (l.posix.empty()) continue;
    SCOPED_TRACE(l.posix);
    ++named;
    EXPECT_EQ(l.canonical, CanonicalOf(l.posix.c_str())) << "the locale's ANSI code page";
    const std::string utf8 = WithCodePage(l.canonical, "65001");
    for (const char* codeset : {".UTF-8", ".utf8", ".utf-8", ".65001"})
      EXPECT_EQ(utf8, CanonicalOf((l.posix + codeset).c_str())) << codeset;
    std::string lower = l.posix;
    // tolower is undefined for negative values other than EOF, so a char that may be signed goes
    // through unsigned char first.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(l.canonical, CanonicalOf(lower.c_str())) << "codes in any case";
  }
  EXPECT_GT(named, 100);
}

TEST(PosixNames, EveryInstalledLocaleTakesCodePage65001) {
  for (const Installed& l : InstalledLocales()) {
    SCOPED_TRACE(l.canonical);
    const std::string utf8 = WithCodePage(l.canonical, "65001");
    // The canonical UTF-8 name must resolve to itself, so a name taken from one locale can be used
    // to build it again.
    EXPECT_EQ(utf8, CanonicalOf(utf8.c_str()));
    for (const char* spelling : {"utf8", "UTF-8", "Utf-8", "UTF8"})
      EXPECT_EQ(utf8, CanonicalOf(WithCodePage(l.canonical, spelling).c_str())) << spelling;
  }
}

TEST(PosixNames, AliasesKeepTheirMeaningAndCodesStillFindTheirLocales) {
  struct Case {
    const char* name;
    const char* canonical;
  };
  const Case cases[] = {
      {"uk", "English_United Kingdom.1252"},    // the alias comes first
      {"uk_UA", "Ukrainian_Ukraine.1251"},      // the ISO codes after it
      {"de", "German_Germany.1252"},            // a language alone: in its home country
      {"es", "es-ES.1252"},                     // the modern sort, named by its tag
      {"Spanish_Spain", "Spanish_Spain.1252"},  // the traditional sort
      {"fr.utf8", "French_France.65001"},
      {"es_ES", "es-ES.1252"},  // the default sort order, not the traditional one
      {"es-ES.utf8", "es-ES.65001"},
      {"German_Germany", "German_Germany.1252"},
      {"deu_deu.UTF-8", "German_Germany.65001"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.canonical, CanonicalOf(c.name)) << c.name;
}

TEST(PosixNames, NamesThatAreNoLocaleFail) {
  for (const char* name :
       {"xx_YY", "de_XX.UTF-8", "German_Germany.utf", "German_Germany.utf-16", "de_DE.ISO-8859-15x",
        "C.1252", "C.", "C_US.UTF-8", "POSIX.1252", "posix", "c.utf8x"}) {
    // The variable needs its own name: the statement "locale(name);" would declare a new locale
    // called name instead of constructing one from the string.
    EXPECT_THROW(locale l(name), vek::runtime_error) << name;
  }
}

TEST(PosixNames, CodePageAloneIsTheUserDefaultInThatPage) {
  // The environment is set before the first lookup, so that the empty name and the names made of a
  // code page alone are resolved against the same user default.
  vek_test::SetLocaleEnvironment(nullptr);
  const std::string user = CanonicalOf("");
  for (const char* name : {".UTF-8", ".utf8", ".65001"})
    EXPECT_EQ(WithCodePage(user, "65001"), CanonicalOf(name)) << name;
}

TEST(PosixNames, PosixIsTheClassicLocale) {
  const locale posix("POSIX");
  EXPECT_EQ("C", NameOf(posix));
  EXPECT_TRUE(posix == locale::classic());
  // Compares the table entries themselves, so POSIX must share the classic facets and not merely
  // behave like them. Entry 0 is left out.
  for (size_t i = 1; i < 39; ++i)
    EXPECT_EQ(locale::classic()._M_body->_M_facet_table[i], posix._M_body->_M_facet_table[i]) << i;
  // Once every category is replaced, the name must collapse to plain "C" with no trace of the
  // German base and no composite form.
  EXPECT_EQ("C", NameOf(locale(locale("German_Germany.1252"), "POSIX", locale::all)));
}

// C.UTF-8: the classic rules, with a UTF-8 code conversion.
class ClassicUtf8 : public ::testing::TestWithParam<const char*> {};

TEST_P(ClassicUtf8, ClassifiesAndMapsCaseByTheClassicRules) {
  const locale loc(GetParam());
  const auto& ct = vek::use_facet<vek::ctype<char> >(loc);
  const auto& classic = vek::use_facet<vek::ctype<char> >(locale::classic());
  // Bytes from 0x80 up are included: choosing UTF-8 must not change how the classic rules treat
  // them.
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    EXPECT_EQ(classic.table()[b], ct.table()[b]) << b;
    EXPECT_EQ(classic.toupper(c), ct.toupper(c)) << b;
    EXPECT_EQ(classic.tolower(c), ct.tolower(c)) << b;
  }
  const auto& wct = vek::use_facet<vek::ctype<unsigned short> >(loc);
  const auto& wide_classic = vek::use_facet<vek::ctype<unsigned short> >(locale::classic());
  // The values go beyond ASCII to ä, Ä, α and the euro sign, where rules taken from some other
  // locale could differ from the classic ones.
  for (unsigned short wc : {0x09, 0x20, 0x41, 0x61, 0x7A, 0xE4, 0xC4, 0x3B1, 0x20AC}) {
    for (vek::ctype_base::mask m :
         {vek::ctype_base::alpha, vek::ctype_base::print, vek::ctype_base::space,
          vek::ctype_base::upper, vek::ctype_base::punct}) {
      EXPECT_EQ(wide_classic.is(m, wc), wct.is(m, wc)) << wc << " " << m;
    }
    EXPECT_EQ(wide_classic.toupper(wc), wct.toupper(wc)) << wc;
    EXPECT_EQ(wide_classic.tolower(wc), wct.tolower(wc)) << wc;
  }
}

TEST_P(ClassicUtf8, ConvertsUtf8) {
  const locale loc(GetParam());
  const auto& cvt = vek::use_facet<vek::codecvt<unsigned short, char, int> >(loc);
  EXPECT_FALSE(cvt.always_noconv());
  // The euro sign below needs three bytes, so a smaller maximum would contradict the conversion
  // that follows.
  EXPECT_GE(cvt.max_length(), 3);
  const unsigned short wide[] = {'a', 0xE4, 0x20AC};
  char bytes[16];
  int state = 0;
  const unsigned short* from_next = nullptr;
  char* to_next = nullptr;
  // This is an ASSERT because the next check builds a string up to to_next, which means nothing if
  // the conversion failed.
  ASSERT_EQ(vek::codecvt_base::ok,
            cvt.out(state, wide, wide + 3, from_next, bytes, bytes + sizeof bytes, to_next));
  // The three characters take one, two and three bytes, so to_next must stand six bytes into the
  // buffer.
  EXPECT_EQ(std::string("a\xC3\xA4\xE2\x82\xAC"), std::string(bytes, to_next));
}

TEST_P(ClassicUtf8, OtherCategoriesAreTheClassicFacets) {
  const locale loc(GetParam());
  const locale& classic = locale::classic();
  // Positions in the facet table that the ctype category replaces. They follow the table's order
  // and must change with it, as must the bound of 39 below.
  const size_t ctype_entries[] = {2, 3, 21, 22};
  for (size_t i = 1; i < 39; ++i) {
    bool is_ctype = false;
    for (size_t e : ctype_entries) is_ctype = is_ctype || e == i;
    if (is_ctype)
      EXPECT_NE(classic._M_body->_M_facet_table[i], loc._M_body->_M_facet_table[i]) << i;
    else
      EXPECT_EQ(classic._M_body->_M_facet_table[i], loc._M_body->_M_facet_table[i]) << i;
  }
  // As part of a composite, every spelling appears as the canonical "C.65001". The locale built
  // from the name alone keeps the spelling it was given, as the last check shows.
  EXPECT_EQ("LC_CTYPE=C.65001;LC_TIME=C;LC_NUMERIC=C;LC_COLLATE=C;LC_MONETARY=C;LC_MESSAGES=C;",
            NameOf(locale(classic, GetParam(), locale::ctype)));
  EXPECT_EQ(GetParam(), NameOf(loc));
}

INSTANTIATE_TEST_SUITE_P(Spellings, ClassicUtf8,
                         ::testing::Values("C.UTF-8", "C.utf8", "C.65001", "POSIX.UTF-8"));

}  // namespace
