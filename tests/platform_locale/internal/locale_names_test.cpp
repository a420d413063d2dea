// Locale names: splitting, resolving with aliases and code pages, canonical names, category
// parts and joined names.
#include "platform_locale/c_locale.h"
#include "platform_locale/c_locale_impl.h"
#include "platform_locale/nls.h"

#include <gtest/gtest.h>

#include "platform_locale/locale_environment.h"
#include <unicode/uloc.h>

#include <cstring>
#include <string>

using namespace _VEK;

namespace {

// One character more than a language may have: the whole string is refused, and its 63-character
// tail is accepted. It lives at file scope because a split_case keeps a pointer into it.
const std::string long_language(64, 'x');

// The three expected parts are compared only when result is 0; for -1 they are just fillers.
struct split_case {
  std::string name;
  int result;
  const char* language;
  const char* country;
  const char* code_page;
};

TEST(LocaleNames, SplitsLanguageCountryAndCodePage) {
  // A comma ends the name, so "French,Belgium_x.1" splits as plain "French" and its country and
  // code page are dropped. Without a language a code page may have five characters (".12345"), but
  // six are refused. After a language five are refused too, unless they are 65001, which is also
  // what the spellings of UTF-8 turn into.
  const split_case cases[] = {
      {"", 0, "", "", ""},
      {".1252", 0, "", "", "1252"},
      {".12345", 0, "", "", "12345"},
      {".123456", -1, "", "", ""},
      {"English_United States.1252", 0, "English", "United States", "1252"},
      {"english_us.ACP", 0, "english", "us", "ACP"},
      {"French", 0, "French", "", ""},
      {"French.850", 0, "French", "", "850"},
      {"French,Belgium_x.1", 0, "French", "", ""},
      {"German_Germany,1252", 0, "German", "Germany", ""},
      {"German_Germany.1252,junk", 0, "German", "Germany", "1252"},
      {"English.12345", -1, "", "", ""},
      {"Hindi_India.65001", 0, "Hindi", "India", "65001"},  // UTF-8, the one longer code page
      {"English.65001,x", 0, "English", "", "65001"},
      {"English.650011", -1, "", "", ""},
      // UTF-8 as POSIX systems write it reads as 65001.
      {"de_DE.UTF-8", 0, "de", "DE", "65001"},
      {"de_DE.utf8", 0, "de", "DE", "65001"},
      {"German_Germany.Utf-8,x", 0, "German", "Germany", "65001"},
      {".utf-8", 0, "", "", "65001"},
      {".UTF8", 0, "", "", "65001"},
      {"C.UTF-8", 0, "C", "", "65001"},
      {"de_DE.utf-16", -1, "", "", ""},
      {"de_DE.utf88", -1, "", "", ""},
      {"English_United States_", -1, "", "", ""},
      {"English_United States_x.1252", -1, "", "", ""},
      {long_language, -1, "", "", ""},
      {long_language.substr(1) + "_x", 0, long_language.c_str() + 1, "x", ""},
  };
  for (const split_case& c : cases) {
    SCOPED_TRACE(c.name);
    char language[_Locale_LANGUAGE_SIZE], country[_Locale_COUNTRY_SIZE];
    char code_page[_Locale_CODE_PAGE_SIZE];
    ASSERT_EQ(c.result, _Locale_split_name(c.name.c_str(), language, country, code_page));
    // The buffers start uninitialized, and a refused name promises nothing about them, so they are
    // not read.
    if (c.result < 0) continue;
    EXPECT_STREQ(c.language, language);
    EXPECT_STREQ(c.country, country);
    EXPECT_STREQ(c.code_page, code_page);
  }
}

TEST(LocaleNames, ClassicRulesInUtf8HaveACtypeHandleOnly) {
  // These names resolve to the classic identifier with code page 65001. A ctype handle can be
  // opened for them, but the other four opens must return null.
  for (const char* name : {"C.UTF-8", "C.utf8", "C.65001", "POSIX.UTF-8"}) {
    SCOPED_TRACE(name);
    int lcid = 0;
    char cp_text[_Locale_CODE_PAGE_SIZE];
    ASSERT_EQ(0, _Locale_resolve_name(name, &lcid, cp_text));
    EXPECT_EQ(_Locale_CLASSIC_LCID, lcid);
    EXPECT_STREQ("65001", cp_text);
    _Locale_ctype* ctype = _Locale_open_ctype(name);
    ASSERT_NE(nullptr, ctype);
    char buffer[_Locale_NAME_SIZE];
    EXPECT_STREQ("C.65001", _Locale_ctype_name_of(ctype, buffer));
    // The classic rules cover ASCII only, even in UTF-8: 'a' still becomes 'A', while 0xE4, a
    // letter in Unicode, has no class.
    EXPECT_EQ('A', _Locale_upper_char(ctype, 'a'));
    EXPECT_EQ(0, _Locale_wide_class(ctype, 0xE4));
    _Locale_close_ctype(ctype);
    EXPECT_EQ(nullptr, _Locale_open_numeric(name));
    EXPECT_EQ(nullptr, _Locale_open_time(name));
    EXPECT_EQ(nullptr, _Locale_open_collate(name));
    EXPECT_EQ(nullptr, _Locale_open_monetary(name));
    // Only the ctype part keeps the code page; numeric and messages shrink to plain "C".
    EXPECT_STREQ("C.65001", _Locale_ctype_part(name, buffer));
    EXPECT_STREQ("C", _Locale_numeric_part(name, buffer));
    EXPECT_STREQ("C", _Locale_messages_part(name, buffer));
    // The second argument changes the answer for the UTF-8 forms: with 0 they count as classic,
    // with 1 they do not. That matches the handles above, where ctype alone has one to open. Plain
    // "C" and "POSIX" are classic with 1 as well.
    EXPECT_TRUE(_Locale_is_classic_part(name, 0));
    EXPECT_FALSE(_Locale_is_classic_part(name, 1));
  }
  // Plain "C" and "POSIX" open no ctype handle, and neither does the classic name with another
  // code page, an empty one or a country.
  for (const char* name : {"C", "POSIX", "C.1252", "C.", "C_US.UTF-8"}) {
    EXPECT_EQ(nullptr, _Locale_open_ctype(name)) << name;
  }
  EXPECT_TRUE(_Locale_is_classic_part("C", 1));
  EXPECT_TRUE(_Locale_is_classic_part("POSIX", 1));
  EXPECT_FALSE(_Locale_is_classic_part("C.1252", 0));
  EXPECT_FALSE(_Locale_is_classic_part("German_Germany.1252", 0));
}

struct resolve_case {
  const char* name;
  int lcid;  // -1: the name does not resolve
  const char* code_page;
};

TEST(LocaleNames, ResolvesNamesAliasesAndCodePages) {
  // An alias can stand for a language, for a country or for both, as "german-swiss" does, and case
  // does not matter. ACP and OCP are replaced by the locale's own numbers: "English_USA.OCP" gives
  // 437, and "german_germany.ocp" gives 850. "French,Belgium" stops at the comma and so means
  // France, 0x40C. A country without a language does not resolve, nor does a code page alone lead
  // to a fixed locale: ".1252" gives 0x400, the user default.
  const resolve_case cases[] = {
      {".1252", 0x400, "1252"},
      {"french", 0x40C, "1252"},
      {"FRA", 0x40C, "1252"},
      {"us", 0x409, "1252"},
      {"English_United States.1252", 0x409, "1252"},
      {"english_us.ACP", 0x409, "1252"},
      {"english_us.acp", 0x409, "1252"},
      {"English_USA.OCP", 0x409, "437"},
      {"german_germany.ocp", 0x407, "850"},
      {"German_Germany", 0x407, "1252"},
      {"German_Austria", 0xC07, "1252"},
      {"german-swiss", 0x807, "1252"},
      {"DEU_DEU.850", 0x407, "850"},
      {"English_Britain", 0x809, "1252"},
      {"english_great britain", 0x809, "1252"},
      {"norwegian", 0x414, "1252"},
      {"Norwegian Bokmal", 0x414, "1252"},
      {"norwegian-nynorsk", 0x814, "1252"},
      {"chinese", 0x804, "936"},
      {"chinese-traditional", 0x404, "950"},
      {"chinese-hongkong", 0xC04, "950"},
      {"ZHH_Hong-Kong", 0xC04, "950"},
      {"Chinese_Hong-Kong", -1, ""},  // the alias chinese names Simplified Chinese
      {"Japanese_Japan.932", 0x411, "932"},
      {"Russian_Russia.1251", 0x419, "1251"},
      {"spanish-modern", 0xC0A, "1252"},
      {"Spanish", 0x40A, "1252"},
      {"Hindi", 0x439, "65001"},  // no ANSI code page: UTF-8
      {"Hindi_India.65001", 0x439, "65001"},
      {"Georgian_Georgia.ACP", 0x437, "65001"},
      {"French,Belgium", 0x40C, "1252"},
      {"C", -1, ""},
      {"POSIX", -1, ""},
      {"Klingon", -1, ""},
      {"_Germany", -1, ""},
      {"English_Atlantis", -1, ""},
      {"English.12345", -1, ""},
  };
  for (const resolve_case& c : cases) {
    SCOPED_TRACE(c.name);
    // A marker that is no identifier: a name that does not resolve must leave it as it was.
    int lcid = -7;
    char code_page[_Locale_CODE_PAGE_SIZE] = "same";
    int result = _Locale_resolve_name(c.name, &lcid, code_page);
    if (c.lcid < 0) {
      EXPECT_EQ(-1, result);
      EXPECT_EQ(-7, lcid);
      continue;
    }
    ASSERT_EQ(0, result);
    EXPECT_EQ(c.lcid, lcid);
    EXPECT_STREQ(c.code_page, code_page);
  }
}

TEST(LocaleNames, EmptyNameIsTheUserDefaultAndLeavesTheCodePageAlone) {
  // The cast gives the null the type const char*, which the loop needs to deduce one element type
  // for the list.
  for (const char* name : {"", static_cast<const char*>(0)}) {
    int lcid = 0;
    char code_page[_Locale_CODE_PAGE_SIZE] = "same";
    ASSERT_EQ(0, _Locale_resolve_name(name, &lcid, code_page));
    EXPECT_EQ(0x400, lcid);
    // With no code page in the name nothing is written, so a caller has to fill the buffer
    // beforehand if it wants to read it afterwards.
    EXPECT_STREQ("same", code_page);
  }
}

// Bisection only works when every table is in ascending order under the comparison it uses.
TEST(LocaleNames, AliasTablesAreSortedWithoutRegardToCase) {
  // The expected count is fixed beside each table, so adding or removing an alias means changing
  // the number here too.
  struct table {
    const __locale_alias* entries;
    int count, expected;
  };
  for (const table& t : {table{__language_aliases, __language_alias_count, 65},
                         table{__country_aliases, __country_alias_count, 23}}) {
    EXPECT_EQ(t.expected, t.count);
    // The comparison must be strictly below zero, so two aliases that differ only in case fail as
    // well as a pair in the wrong order.
    for (int i = 1; i < t.count; ++i)
      EXPECT_LT(__nls::compare_no_case(t.entries[i - 1]._M_alias, t.entries[i]._M_alias), 0)
          << t.entries[i]._M_alias;
  }
}

TEST(LocaleNames, EveryAliasLeadsToAnInstalledLocale) {
  // A language alias resolves by itself. Only success is checked here, not which locale it leads
  // to.
  for (int i = 0; i < __language_alias_count; ++i) {
    int lcid;
    char code_page[_Locale_CODE_PAGE_SIZE];
    EXPECT_EQ(0, _Locale_resolve_name(__language_aliases[i]._M_alias, &lcid, code_page))
        << __language_aliases[i]._M_alias;
  }
  for (int i = 0; i < __country_alias_count; ++i) {
    // A country alias needs a language in front, and English serves for as many countries as
    // possible. The abbreviations listed below have no English locale, so the joined name could
    // not resolve for them.
    std::string name = std::string("English_") + __country_aliases[i]._M_alias;
    const char* abbreviation = __country_aliases[i]._M_abbreviation;
    if (!std::strcmp(abbreviation, "CHN") || !std::strcmp(abbreviation, "CZE") ||
        !std::strcmp(abbreviation, "NLD") || !std::strcmp(abbreviation, "HKG") ||
        !std::strcmp(abbreviation, "SVK") || !std::strcmp(abbreviation, "KOR") ||
        !std::strcmp(abbreviation, "PRI"))
      continue;  // no English locale for these countries
    int lcid;
    char code_page[_Locale_CODE_PAGE_SIZE];
    EXPECT_EQ(0, _Locale_resolve_name(name.c_str(), &lcid, code_page)) << name;
  }
}

TEST(LocaleNames, CanonicalNamesUseEnglishNamesInPlainAscii) {
  struct canonical_case {
    int lcid;
    const char* code_page;
    const char* name;
  };
  // The accent of Bokmål is folded to a plain "a". The code page text is appended as given,
  // without a check against the locale: 0x407 takes "850", and an empty text still leaves the dot,
  // as in "French_France.".
  const canonical_case cases[] = {
      {0x409, "1252", "English_United States.1252"},
      {0x407, "850", "German_Germany.850"},
      {0x414, "1252", "Norwegian (Bokmal)_Norway.1252"},
      {0x411, "932", "Japanese_Japan.932"},
      {0x412, "949", "Korean_Korea.949"},
      {0x804, "936", "Chinese (Simplified)_People's Republic of China.936"},
      {0x40C, "", "French_France."},
  };
  for (const canonical_case& c : cases) {
    char buffer[_Locale_NAME_SIZE];
    // Success returns the caller's own buffer; an unknown identifier such as 0x9999 returns null.
    EXPECT_EQ(buffer, _Locale_canonical_name(buffer, c.lcid, c.code_page));
    EXPECT_STREQ(c.name, buffer);
  }
  char buffer[_Locale_NAME_SIZE] = "unchanged";
  EXPECT_EQ(nullptr, _Locale_canonical_name(buffer, 0x9999, "1252"));
}

TEST(LocaleNames, UserDefaultFollowsIcuDefaultLocale) {
  // This comes first because a UTF-8 codeset in the environment would turn the default's code page
  // into 65001, and the cases expect the locales' ANSI pages.
  vek_test::SetLocaleEnvironment(nullptr);
  struct default_case {
    const char* icu_locale;
    const char* name;
  };
  // An ICU default that matches no installed locale, such as "xx_YY", falls back to English
  // (United States). "hi_IN" gets 65001 with no help from the environment, since Hindi has no ANSI
  // code page.
  const default_case cases[] = {
      {"de_DE", "German_Germany.1252"},
      {"ja_JP", "Japanese_Japan.932"},
      {"en_US_POSIX", "English_United States.1252"},
      {"xx_YY", "English_United States.1252"},
      {"hi_IN", "Hindi_India.65001"},
  };
  for (const default_case& c : cases) {
    UErrorCode status = U_ZERO_ERROR;
    uloc_setDefault(c.icu_locale, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    char buffer[_Locale_NAME_SIZE];
    EXPECT_STREQ(c.name, _Locale_user_default_name(buffer)) << c.icu_locale;
  }
}

TEST(LocaleNames, AnsiCodePageOfUnicodeOnlyLocalesIsUtf8) {
  EXPECT_EQ(1252, _Locale_ansi_code_page(0x409));
  EXPECT_EQ(932, _Locale_ansi_code_page(0x411));
  EXPECT_EQ(1251, _Locale_ansi_code_page(0x419));
  EXPECT_EQ(65001, _Locale_ansi_code_page(0x439));  // Hindi: ANSI 0, OEM the placeholder 1
  EXPECT_EQ(65001, _Locale_ansi_code_page(0x437));  // Georgian
  // Zero means an unknown identifier. A known locale without an ANSI code page gives 65001
  // instead, so the two cases stay apart.
  EXPECT_EQ(0, _Locale_ansi_code_page(0x9999));
}

// Mixes parts that need different treatment: a canonical name, the classic one, an alias, a
// language with a country alias, and a name that does not resolve. One bad part must not spoil the
// others.
const char composite[] =
    "LC_CTYPE=German_Germany.1252;LC_TIME=C;LC_NUMERIC=french;LC_COLLATE=English_us;"
    "LC_MONETARY=Klingon;LC_MESSAGES=anything;";

TEST(LocaleNames, CategoryPartsAreCanonical) {
  typedef char* (*part_function)(const char*, char*);
  struct part_case {
    part_function part;
    const char* name;
    const char* expected;  // null: the part does not resolve
  };
  // The numeric part of "Japanese_Japan.OCP" is 932, as OCP is replaced by its number before the
  // name is built. Messages are not resolved: "german" alone comes back unchanged, where ctype
  // turns it into "German_Germany.1252", and the composite's "anything" gives "C".
  const part_case cases[] = {
      {_Locale_ctype_part, composite, "German_Germany.1252"},
      {_Locale_time_part, composite, "C"},
      {_Locale_numeric_part, composite, "French_France.1252"},
      {_Locale_collate_part, composite, "English_United States.1252"},
      {_Locale_monetary_part, composite, nullptr},
      {_Locale_messages_part, composite, "C"},
      {_Locale_ctype_part, "german", "German_Germany.1252"},
      {_Locale_ctype_part, "C", "C"},
      {_Locale_numeric_part, "Japanese_Japan.OCP", "Japanese_Japan.932"},
      {_Locale_messages_part, "german", "german"},
      {_Locale_ctype_part, "Klingon", nullptr},
  };
  for (const part_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The marker text shows that a part which does not resolve leaves the buffer untouched.
    char buffer[_Locale_NAME_SIZE] = "unwritten";
    char* result = c.part(c.name, buffer);
    if (!c.expected) {
      EXPECT_EQ(nullptr, result);
      EXPECT_STREQ("unwritten", buffer);
    } else {
      EXPECT_EQ(buffer, result);
      EXPECT_STREQ(c.expected, buffer);
    }
  }
}

TEST(LocaleNames, MissingCategoryKeyGivesTheUserDefault) {
  vek_test::SetLocaleEnvironment("fr_FR.ISO-8859-1");
  UErrorCode status = U_ZERO_ERROR;
  uloc_setDefault("fr_FR", &status);
  char buffer[_Locale_NAME_SIZE];
  // The name has no LC_NUMERIC key. The result is the user default, not "C" and not the ctype
  // part, and its code page is the ANSI 1252 because the environment's codeset is not UTF-8.
  EXPECT_STREQ("French_France.1252", _Locale_numeric_part("LC_CTYPE=C;", buffer));
}

TEST(LocaleNames, MessagesPartIsBounded) {
  // A messages name is copied without being resolved, so its length has to be limited: 1000
  // characters are cut to _Locale_PART_LENGTH.
  std::string name(1000, 'x');
  char buffer[_Locale_NAME_SIZE];
  _Locale_messages_part(name.c_str(), buffer);
  EXPECT_EQ(std::string(_Locale_PART_LENGTH, 'x'), buffer);
}

TEST(LocaleNames, JoinsEqualPartsIntoOneName) {
  char buffer[_Locale_COMPOSITE_NAME_SIZE];
  const char* n = "German_Germany.1252";
  // Six equal parts give the bare name, without keys. One different part is enough to bring all
  // six keys out. The arguments are not in the order of the text: "C" is passed second and appears
  // under LC_NUMERIC, which the text puts third.
  EXPECT_STREQ(n, _Locale_join_names(buffer, n, n, n, n, n, n));
  EXPECT_STREQ(
      "LC_CTYPE=German_Germany.1252;LC_TIME=German_Germany.1252;LC_NUMERIC=C;"
      "LC_COLLATE=German_Germany.1252;LC_MONETARY=German_Germany.1252;"
      "LC_MESSAGES=German_Germany.1252;",
      _Locale_join_names(buffer, n, "C", n, n, n, n));
}

TEST(LocaleNames, JoinedNameSplitsBackIntoItsParts) {
  // Four parts of the greatest length check that a long joined name still fits its buffer with the
  // terminating null.
  std::string longest(_Locale_PART_LENGTH, 'a');
  char joined[_Locale_COMPOSITE_NAME_SIZE];
  _Locale_join_names(joined, "C", "German_Germany.1252", longest.c_str(), longest.c_str(),
                     longest.c_str(), longest.c_str());
  EXPECT_LT(std::strlen(joined), sizeof joined);
  // The last part ends in a semicolon like the others, so a reader can find the end of each part
  // in the same way.
  EXPECT_EQ(';', joined[std::strlen(joined) - 1]);
  char part[_Locale_NAME_SIZE];
  EXPECT_STREQ("C", _Locale_ctype_part(joined, part));
  EXPECT_STREQ("German_Germany.1252", _Locale_numeric_part(joined, part));
  // A run of "a" names no locale, so the part functions could not return it. _Locale_category_text
  // gives the text behind a key as it stands, which shows that joining lost nothing.
  EXPECT_EQ(longest, _Locale_category_text(joined, __time_key, part));
  EXPECT_EQ(longest, _Locale_category_text(joined, "LC_MESSAGES", part));
}

}  // namespace
