// Collation of UTF-8 text in code page 65001 follows the locale's rules: the order of every
// pair of words matches ICU's collator for the locale fed the same UTF-8 bytes, and the sort
// keys order the words as the comparison does.
#include <gtest/gtest.h>
#include <unicode/ucol.h>
#include <unicode/uloc.h>

#include <vek/locale>

#include <string>
#include <vector>

namespace {

using vek::locale;

struct CollationCase {
  const char* name;     // the locale in code page 65001
  const char* icu_tag;  // the same locale for ICU
};

const CollationCase kCases[] = {
    {"German_Germany.65001", "de-DE"},          {"Swedish_Sweden.65001", "sv-SE"},
    {"Spanish_Spain.65001", "es-ES-u-co-trad"}, {"es_ES.UTF-8", "es-ES"},
    {"Czech_Czech Republic.65001", "cs-CZ"},    {"Japanese_Japan.65001", "ja-JP"},
    {"Russian_Russia.65001", "ru-RU"},          {"Danish_Denmark.65001", "da-DK"},
};

// Words whose order differs between locales, with characters from outside every ANSI code page
// and from above the Basic Multilingual Plane.
const char* const kWords[] = {
    "",
    "a",
    "A",
    "z",
    "\xC3\xA4",      // ä
    "\xC3\x84pfel",  // Äpfel
    "apfel",
    "Zebra",
    "\xC3\xB6l",               // öl
    "\xC3\xA5ngstr\xC3\xB6m",  // ångström
    "ch",
    "cz",
    "\xC4\x8D"
    "aj",  // čaj
    "hrad",
    "chata",
    "\xC3\xB1"
    "and\xC3\xBA",  // ñandú
    "nube",
    "\xD0\xB5\xD0\xB6",          // еж
    "\xD1\x91\xD0\xB6",          // ёж
    "\xE3\x81\x8B",              // か
    "\xE3\x82\xAB",              // カ
    "\xE6\x97\xA5\xE6\x9C\xAC",  // 日本
    "\xC5\x81\xC3\xB3"
    "d\xC5\xBA",         // Łódź
    "\xF0\x9F\x98\x80",  // an emoji
    "\xF0\x90\x8D\x88",  // a Gothic letter
    "aa",
    "\xC3\xA6",  // æ
    "\xC3\xB8",  // ø
    "stra\xC3\x9F"
    "e",
    "strasse",
};

int Sign(int v) { return (v > 0) - (v < 0); }

int IcuOrder(UCollator* collator, const std::string& a, const std::string& b) {
  UErrorCode status = U_ZERO_ERROR;
  const UCollationResult r = ucol_strcollUTF8(collator, a.data(), static_cast<int32_t>(a.size()),
                                              b.data(), static_cast<int32_t>(b.size()), &status);
  EXPECT_TRUE(U_SUCCESS(status));
  return r == UCOL_LESS ? -1 : r == UCOL_EQUAL ? 0 : 1;
}

TEST(Utf8Collation, OrderMatchesIcusCollatorOfTheLocale) {
  for (const CollationCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const locale loc(c.name);
    const auto& co = vek::use_facet<vek::collate<char> >(loc);
    char icu_locale[ULOC_FULLNAME_CAPACITY];
    UErrorCode status = U_ZERO_ERROR;
    uloc_forLanguageTag(c.icu_tag, icu_locale, sizeof icu_locale, nullptr, &status);
    UCollator* collator = ucol_open(icu_locale, &status);
    ASSERT_TRUE(U_SUCCESS(status));
    std::vector<std::string> keys;
    for (const char* w : kWords) {
      const std::string word = w;
      const vek::string key = co.transform(word.data(), word.data() + word.size());
      keys.emplace_back(key.data(), key.size());
      EXPECT_FALSE(keys.back().empty()) << word << ": UTF-8 text has a sort key";
    }
    for (size_t i = 0; i < sizeof kWords / sizeof kWords[0]; ++i) {
      for (size_t j = 0; j < sizeof kWords / sizeof kWords[0]; ++j) {
        const std::string a = kWords[i], b = kWords[j];
        const int order = co.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
        EXPECT_EQ(IcuOrder(collator, a, b), order) << a << " <> " << b;
        EXPECT_EQ(order, Sign(keys[i].compare(keys[j]))) << a << " <> " << b;
      }
    }
    ucol_close(collator);
  }
}

// Text that is not well-formed UTF-8 (Latin-1 text, cut sequences, stray bytes) still has one
// order: each byte that starts no character collates as U+FFFD, in comparisons and sort keys
// alike, as ICU orders the text with its malformed bytes replaced.
TEST(Utf8Collation, MalformedTextHasOneOrderAndASortKey) {
  const std::vector<std::string> words = {
      "\xE4rger",
      "\xC3",
      "a\x80"
      "b",
      "\xFF",
      "\xFE",
      "\xED\xA0\x80",
      "\xF0\x9F\x98",
      "\xC0\xAF",
      "abc",
      "\xC3\xA4rger",
      "\xEF\xBF\xBD"
      "rger",
      "",
  };
  const locale loc("German_Germany.65001");
  const auto& co = vek::use_facet<vek::collate<char> >(loc);
  UErrorCode status = U_ZERO_ERROR;
  UCollator* collator = ucol_open("de_DE", &status);
  ASSERT_TRUE(U_SUCCESS(status));
  for (const std::string& a : words) {
    const vek::string key_a = co.transform(a.data(), a.data() + a.size());
    EXPECT_FALSE(key_a.empty());
    for (const std::string& b : words) {
      const int ab = co.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
      const int ba = co.compare(b.data(), b.data() + b.size(), a.data(), a.data() + a.size());
      EXPECT_EQ(-ab, ba) << a << " <> " << b;
      const vek::string key_b = co.transform(b.data(), b.data() + b.size());
      EXPECT_EQ(ab, Sign(std::string(key_a.data(), key_a.size())
                             .compare(std::string(key_b.data(), key_b.size()))))
          << a << " <> " << b;
      EXPECT_EQ(IcuOrder(collator, a, b), ab) << a << " <> " << b;
    }
  }
  ucol_close(collator);
}

// The locale's rules, not the code points: in German ä sorts with a, in Swedish after z.
TEST(Utf8Collation, LocalesOrderLettersByTheirOwnAlphabets) {
  const std::string a_umlaut = "\xC3\xA4", z = "z";
  const auto order = [&](const char* name) {
    const locale loc(name);
    const auto& co = vek::use_facet<vek::collate<char> >(loc);
    return co.compare(a_umlaut.data(), a_umlaut.data() + a_umlaut.size(), z.data(),
                      z.data() + z.size());
  };
  EXPECT_EQ(-1, order("German_Germany.65001"));
  EXPECT_EQ(1, order("Swedish_Sweden.65001"));
  EXPECT_EQ(-1, order("de_DE.UTF-8"));
  EXPECT_EQ(1, order("sv_SE.utf8"));
}

}  // namespace
