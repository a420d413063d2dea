// Name resolution over every installed locale of the committed data file: Windows' names in
// their own and their ASCII form, the locale tags, and the English names ICU gives, which the
// library accepted before it had Windows' data.
#include "platform_locale/c_locale.h"
#include "platform_locale/c_locale_impl.h"
#include "platform_locale/nls.h"
#include "platform_locale/windows_locale_data.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <thread>
#include <vector>

using namespace _VEK;

namespace {

struct locale_row {
  unsigned lcid;
  std::string language, country;          // Windows' English names, as the file has them
  std::string icu_language, icu_country;  // ICU's, folded to plain ASCII
  std::string tag;
  std::string ansi_code_page;
};

std::string icu_name(unsigned lcid, bool language) {
  char locale[ULOC_FULLNAME_CAPACITY];
  UChar name[128];
  char utf8[512];
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLocaleForLCID(lcid, locale, sizeof locale, &status);
  int32_t length = language ? uloc_getDisplayLanguage(locale, "en", name, 128, &status)
                            : uloc_getDisplayCountry(locale, "en", name, 128, &status);
  u_strToUTF8(utf8, sizeof utf8, 0, name, length, &status);
  EXPECT_TRUE(U_SUCCESS(status)) << lcid;
  return windows_data::fold_to_ascii(utf8);
}

std::vector<locale_row> read_rows() {
  std::vector<locale_row> rows;
  for (const auto& entry : windows_data::read_table()) {
    const windows_data::fields& f = entry.second;
    rows.push_back({entry.first, f.at("SENGLANGUAGE"), f.at("SENGCOUNTRY"),
                    icu_name(entry.first, true), icu_name(entry.first, false), f.at("SNAME"),
                    f.at("IDEFAULTANSICODEPAGE")});
  }
  return rows;
}

const std::vector<locale_row>& rows() {
  static const std::vector<locale_row> all = read_rows();
  return all;
}

// The identifier that owns a pair of names: the first row (ascending) holding them, so that
// two rows with the same names (Spanish_Spain: traditional and modern sort) resolve to the
// first.
unsigned first_row_named(const std::string& language, const std::string& country, bool icu) {
  for (const locale_row& r : rows()) {
    const std::string& l = icu ? r.icu_language : windows_data::fold_to_ascii(r.language);
    const std::string& c = icu ? r.icu_country : windows_data::fold_to_ascii(r.country);
    if (l == language && c == country) return r.lcid;
  }
  return 0;
}

struct resolved {
  int result = -1;
  int lcid = -1;
  std::string code_page;
};

resolved resolve(const std::string& name) {
  resolved r;
  char code_page[_Locale_CODE_PAGE_SIZE] = "";
  r.result = _Locale_resolve_name(name.c_str(), &r.lcid, code_page);
  r.code_page = code_page;
  return r;
}

// A name resolves to lcid with the given code page text (empty: the locale's ANSI code page).
void expect_resolves(const std::string& name, unsigned lcid, const std::string& code_page) {
  SCOPED_TRACE(name);
  resolved r = resolve(name);
  ASSERT_EQ(0, r.result);
  EXPECT_EQ(static_cast<int>(lcid), r.lcid) << std::hex << r.lcid;
  EXPECT_EQ(code_page.empty() ? std::to_string(_Locale_ansi_code_page(lcid)) : code_page,
            r.code_page);
}

std::string upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return std::toupper(c); });
  return s;
}
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](char c) { return std::tolower(c); });
  return s;
}

// Rows without an ANSI code page (0) are named with their OEM placeholder instead.
std::string named_code_page(const locale_row& r) {
  return r.ansi_code_page != "0" ? r.ansi_code_page : "850";
}

TEST(LocaleNameTable, WindowsNamesResolveInBothForms) {
  for (const locale_row& r : rows()) {
    const std::string ascii =
        windows_data::fold_to_ascii(r.language) + "_" + windows_data::fold_to_ascii(r.country);
    const unsigned owner = first_row_named(windows_data::fold_to_ascii(r.language),
                                           windows_data::fold_to_ascii(r.country), false);
    if (owner != r.lcid) {  // only the modern sort of Spanish (Spain) shares its names
      EXPECT_EQ(0x0C0Au, r.lcid);
      EXPECT_EQ(0x040Au, owner);
    }
    const std::string cp = named_code_page(r);
    expect_resolves(r.language + "_" + r.country + "." + cp, owner, cp);
    expect_resolves(ascii + "." + cp, owner, cp);
    expect_resolves(upper(ascii) + ".ACP", owner, "");
    expect_resolves(lower(ascii), owner, "");
    expect_resolves(r.language + "_" + r.country, owner, "");
  }
}

TEST(LocaleNameTable, CanonicalNamesAreWindowsNamesAndResolveBack) {
  for (const locale_row& r : rows()) {
    const std::string cp = named_code_page(r);
    char buffer[_Locale_NAME_SIZE];
    ASSERT_EQ(buffer, _Locale_canonical_name(buffer, r.lcid, cp.c_str()));
    const std::string canonical = buffer;
    // The modern sort of Spanish (Spain) shares its English names with the traditional sort,
    // so its canonical name is its tag.
    const std::string expected = r.lcid == 0x0C0A
                                     ? "es-ES." + cp
                                     : windows_data::fold_to_ascii(r.language + "_" + r.country) +
                                           "." + cp;
    EXPECT_EQ(expected, canonical);
    expect_resolves(canonical, r.lcid, cp);
  }
}

TEST(LocaleNameTable, LocaleTagsResolveWithAndWithoutCodePage) {
  for (const locale_row& r : rows()) {
    const std::string cp = named_code_page(r);
    expect_resolves(r.tag, r.lcid, "");
    expect_resolves(r.tag + "." + cp, r.lcid, cp);
    expect_resolves(r.tag + ".ACP", r.lcid, "");
    expect_resolves(lower(r.tag), r.lcid, "");
    expect_resolves(upper(r.tag) + "." + cp, r.lcid, cp);
  }
  EXPECT_EQ(-1, resolve("de-DE_Germany").result);  // a tag takes no country
  EXPECT_EQ(-1, resolve("de-XX").result);
}

// ICU's English language name of the Chinese locales is "Chinese", an alias of Simplified
// Chinese (China): those names resolve as the alias says, as they always have.
bool is_language_alias(const std::string& language) {
  for (int i = 0; i < __language_alias_count; ++i)
    if (__nls::compare_no_case(__language_aliases[i]._M_alias, language.c_str()) == 0) return true;
  return false;
}

TEST(LocaleNameTable, IcuEnglishNamesStillResolve) {
  int checked = 0;
  for (const locale_row& r : rows()) {
    if (is_language_alias(r.icu_language)) continue;
    // Windows' names come first; no ICU name is a Windows name of another row.
    unsigned owner = first_row_named(r.icu_language, r.icu_country, false);
    if (owner == 0) owner = first_row_named(r.icu_language, r.icu_country, true);
    EXPECT_TRUE(owner == r.lcid || (r.lcid == 0x0C0A && owner == 0x040A)) << std::hex << r.lcid;
    const std::string name = r.icu_language + "_" + r.icu_country;
    expect_resolves(name + "." + named_code_page(r), owner, named_code_page(r));
    expect_resolves(lower(name), owner, "");
    ++checked;
  }
  EXPECT_EQ(123 - 5, checked);  // five Chinese locales
  expect_resolves("Korean_South Korea.949", 0x412, "949");
  expect_resolves("Norwegian Bokmal_Norway", 0x414, "");
  expect_resolves("Norwegian Bokm\xC3\xA5l", 0x414, "");  // written with its accent
}

// The abbreviations the installed-locale table had where Windows' data now spells them
// differently stay accepted.
TEST(LocaleNameTable, FormerAbbreviationsStillResolve) {
  for (int i = 0; i < __nls::installed_locale_count; ++i) {
    const __nls::installed_locale& row = __nls::installed_locales[i];
    char country[8];
    ASSERT_GT(__read_locale_info(row.lcid, __nls::LOCALE_SABBREVCTRYNAME, country, sizeof country),
              0);
    resolved r = resolve(std::string(row.abbrev_language) + "_" + country);
    ASSERT_EQ(0, r.result) << row.abbrev_language;
    EXPECT_EQ(row.lcid, r.lcid) << row.abbrev_language;
  }
}

// The names ICU gives are computed once and kept: many threads asking at once, in a process
// that has not asked before, all get the same answers.
TEST(LocaleNameTable, FormerNamesResolveFromManyThreadsAtOnce) {
  std::vector<std::thread> threads;
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&failures, t] {
      for (const char* name : {"Korean_South Korea.949", "Macedonian_North Macedonia",
                               "Norwegian Nynorsk_Norway", "Faroese_Faroe Islands"}) {
        int lcid = 0;
        char code_page[_Locale_CODE_PAGE_SIZE];
        if (_Locale_resolve_name(name, &lcid, code_page) != 0) ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(std::vector<int>(8, 0), failures);
}

}  // namespace
