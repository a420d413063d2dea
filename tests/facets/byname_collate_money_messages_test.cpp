// Collation, monetary punctuation and messages of named locales.
#include <gtest/gtest.h>

#include <vek/locale>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using vek::locale;

// Builds locales by platform name, fetches their facets with use_facet and pins what comes back
// for collation, money and messages. Most tests share this one German name, so the umlaut, euro
// and comma expectations below depend on the platform knowing it. Each facet reference points into
// a locale object declared before it in the same test, which keeps the facet alive while it is
// used. Two cases use an unknown name instead, where the money facet throws and the messages facet
// does not.
const char kGerman[] = "German_Germany.1252";

// Copies by pointer and size rather than up to a terminator, so zero bytes inside a sort key
// survive the conversion.
std::string str(const vek::basic_string<char>& s) { return std::string(s.data(), s.size()); }

TEST(BynameCollate, NamedLocalesHoldPlatformCollation) {
  locale german(kGerman);
  const auto& coll = vek::use_facet<vek::collate<char>>(german);
  EXPECT_NE(dynamic_cast<const vek::collate_byname<char>*>(&coll), nullptr);
  auto cmp = [&](const std::string& a, const std::string& b) {
    return coll.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
  };
  EXPECT_EQ(cmp("\xc4pfel", "Zebra"), -1);  // the umlaut sorts with A, not after Z
  EXPECT_EQ(cmp("apfel", "apfel"), 0);
  EXPECT_EQ(cmp("b", "a"), 1);
  // The literal is split because a hex escape takes every hex digit that follows it: written in
  // one piece, the letter e would become part of the escape after \xdf.
  const std::string word =
      "Stra\xdf"
      "e";
  vek::basic_string<char> key = coll.transform(word.data(), word.data() + word.size());
  ASSERT_FALSE(key.empty());
  // The key's terminating zero is counted in its size, so even the last element read here lies
  // inside the string.
  EXPECT_EQ(key[key.size() - 1], '\0');
  // The hash is computed from the elements and not from the sort key: 'a' is 97 and 'b' is 98, so
  // 5 * 97 + 98 = 583, the same value the classic facet gives.
  EXPECT_EQ(coll.hash("ab", "ab" + 2), 583);
}

// Sorting by compare and sorting by the transformed keys give one order.
TEST(BynameCollate, TransformKeysOrderAsCompareDoes) {
  locale german(kGerman);
  const auto& coll = vek::use_facet<vek::collate<char>>(german);
  const std::string letters = "aAbBcdeEfghiklmnoOpqrsStuUvwz\xe4\xc4\xf6\xd6\xfc\xdc\xdf";
  // The fixed seed produces the same 10000 words on each run, so a failure can be repeated.
  std::mt19937 rng(5);
  std::vector<std::string> words(10000);
  for (std::string& w : words) {
    size_t n = 1 + rng() % 8;
    for (size_t i = 0; i < n; ++i) w += letters[rng() % letters.size()];
  }
  std::vector<std::string> by_compare = words, by_key = words;
  // Stability matters here: different words may compare equal, and both sorts must then leave them
  // in their input order for the final vector comparison to hold.
  std::stable_sort(
      by_compare.begin(), by_compare.end(), [&](const std::string& a, const std::string& b) {
        return coll.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()) < 0;
      });
  // Each key is computed once and kept beside its word. The sort below looks at the key alone,
  // since falling back on the word would break ties differently from compare.
  std::vector<std::pair<std::string, std::string>> keyed;
  for (const std::string& w : words)
    keyed.emplace_back(str(coll.transform(w.data(), w.data() + w.size())), w);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < keyed.size(); ++i) by_key[i] = keyed[i].second;
  EXPECT_EQ(by_compare, by_key);
}

TEST(BynameCollate, WideKeysHoldOneByteEach) {
  locale german(kGerman);
  const auto& coll = vek::use_facet<vek::collate<unsigned short>>(german);
  // By plain element value 0x00E4 is greater than 'z' (0x7A) and the result would be 1. The
  // expected -1 shows that the locale's order is used.
  const unsigned short a[] = {0x00E4, 'x'}, z[] = {'z'};
  EXPECT_EQ(coll.compare(a, a + 2, z, z + 1), -1);
  auto ka = coll.transform(a, a + 2), kz = coll.transform(z, z + 1);
  ASSERT_FALSE(ka.empty());
  for (size_t i = 0; i < ka.size(); ++i) EXPECT_LT(ka[i], 256) << i;
  EXPECT_EQ(ka[ka.size() - 1], 0);
  // The wide keys must agree with the compare result above: the smaller text has the smaller key.
  EXPECT_TRUE(ka < kz);
}

TEST(BynameMoneypunct, LocalAndInternationalForms) {
  struct Case {
    const char* name;
    const char* local;
    const char* intl;
    int frac, intl_frac;
    char decimal;
  };
  const Case cases[] = {{"English_United States.1252", "$", "USD", 2, 2, '.'},
                        {kGerman, "\x80", "EUR", 2, 2, ','},  // the euro sign in code page 1252
                        // The yen sign as Windows writes it in code page 932 (its best fit,
                        // 0x5C), and two international fraction digits, as Windows gives them.
                        {"Japanese_Japan.932", "\\", "JPY", 0, 2, '.'}};
  for (const Case& c : cases) {
    locale l(c.name);
    const auto& local = vek::use_facet<vek::moneypunct<char, false>>(l);
    const auto& intl = vek::use_facet<vek::moneypunct<char, true>>(l);
    EXPECT_EQ(str(local.curr_symbol()), c.local) << c.name;
    EXPECT_EQ(str(intl.curr_symbol()), c.intl) << c.name;
    EXPECT_EQ(local.frac_digits(), c.frac) << c.name;
    EXPECT_EQ(intl.frac_digits(), c.intl_frac) << c.name;
    EXPECT_EQ(local.decimal_point(), c.decimal) << c.name;
    EXPECT_EQ(str(local.negative_sign()), "-") << c.name;
    // The grouping string holds counts, not digits: the single element 3 repeats, so 1234567 is
    // split as 1, 234 and 567.
    EXPECT_EQ(str(local.grouping()), "\3") << c.name;
  }
  locale german(kGerman);
  const auto& wide = vek::use_facet<vek::moneypunct<unsigned short, false>>(german);
  vek::basic_string<unsigned short> euro = wide.curr_symbol();
  ASSERT_EQ(euro.size(), 1u);
  EXPECT_EQ(euro[0], 0x20AC);  // the byte 0x80 of code page 1252 is the euro sign
  EXPECT_EQ(wide.decimal_point(), ',');
}

TEST(BynameMoneypunct, PatternsComeFromTheLocaleLayout) {
  locale us("English_United States.1252");
  const auto& mp = vek::use_facet<vek::moneypunct<char, false>>(us);
  vek::money_base::pattern p = mp.pos_format();
  // "$1,234.56": symbol before the value, the sign first.
  const std::string fields(p.field, p.field + 4);
  // The four pattern fields are copied into a string so that find gives their positions; the
  // symbol's index must be the lower one.
  EXPECT_EQ(fields.find(char(vek::money_base::symbol)) < fields.find(char(vek::money_base::value)),
            true);
  EXPECT_THROW((void)new vek::moneypunct_byname<char>("Klingon", 0), vek::runtime_error);
}

TEST(BynameMessages, NoCatalogOpensAndDefaultsComeBack) {
  locale german(kGerman);
  const auto& msg = vek::use_facet<vek::messages<char>>(german);
  EXPECT_NE(dynamic_cast<const vek::messages_byname<char>*>(&msg), nullptr);
  EXPECT_EQ(msg.open("app", german), -1);
  // The third argument pair differs only in the catalog number: neither the failed-open value -1
  // nor 0 leads to a stored message, so the default is returned.
  EXPECT_EQ(str(msg.get(-1, 1, 2, "fallback")), "fallback");
  EXPECT_EQ(str(msg.get(0, 1, 2, "fallback")), "fallback");
  msg.close(-1);
  const auto& wmsg = vek::use_facet<vek::messages<unsigned short>>(german);
  const unsigned short dflt[] = {'d', 0};
  EXPECT_TRUE(wmsg.get(3, 0, 0, dflt) == vek::basic_string<unsigned short>(dflt));
  // A bad name gives a facet without a handle, never an error.
  locale with_bad(locale::classic(), new vek::messages_byname<char>("Klingon"));
  EXPECT_EQ(vek::use_facet<vek::messages<char>>(with_bad).open("x", with_bad), -1);
}

}  // namespace
