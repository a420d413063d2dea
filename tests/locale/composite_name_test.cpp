// Names of locales combined by category build the same locale again: the same name, and
// facets that answer alike, whatever the mix of classic, named, UTF-8 and POSIX parts.
#include <gtest/gtest.h>

#include <vek/locale>
#include <vek/stdexcept>

#include <string>

#include "locale/locale_name_answers.h"

namespace {

using vek::locale;

// Going through c_str() turns the library's string into a host one, which compares by value with
// literals and other names.
std::string NameOf(const locale& l) { return l.name().c_str(); }

// The locale a name builds, and whether its name and facets are those of the original.
void ExpectRebuilds(const locale& original) {
  const std::string name = NameOf(original);
  SCOPED_TRACE(name);
  // "*" is the name of a locale that has no name, and nothing can be rebuilt from it, so the check
  // stops here.
  ASSERT_NE("*", name);
  // The variable is declared outside the assertion so that it is still in scope for the
  // comparisons after it; it starts as classic and is then replaced.
  locale again = locale::classic();
  ASSERT_NO_THROW(again = locale(name.c_str()));
  EXPECT_EQ(name, NameOf(again));
  // Locales with equal names compare equal, so this alone would not notice a wrong facet. The
  // answers of the facets are therefore compared separately.
  EXPECT_TRUE(again == original);
  EXPECT_TRUE(vek_test::AnswersOf(again) == vek_test::AnswersOf(original));
}

TEST(CompositeName, ClassicPartsAreTheClassicCategories) {
  const locale mixed(locale::classic(), locale("German_Germany.1252"), locale::numeric);
  const std::string name = NameOf(mixed);
  // The categories stand in a fixed order, each part is closed by a semicolon, the last one
  // included, and the classic parts are written as C.
  EXPECT_EQ(
      "LC_CTYPE=C;LC_TIME=C;LC_NUMERIC=German_Germany.1252;LC_COLLATE=C;LC_MONETARY=C;"
      "LC_MESSAGES=C;",
      name);
  const locale again(name.c_str());
  EXPECT_EQ(name, NameOf(again));
  EXPECT_EQ(',', vek::use_facet<vek::numpunct<char> >(again).decimal_point());
  // Addresses are compared, not behaviour: a part named C must give the classic locale's own facet
  // object and not an equivalent new one.
  EXPECT_EQ(&vek::use_facet<vek::ctype<char> >(locale::classic()),
            &vek::use_facet<vek::ctype<char> >(again));
  EXPECT_EQ(&vek::use_facet<vek::time_put<char> >(locale::classic()),
            &vek::use_facet<vek::time_put<char> >(again));
  EXPECT_EQ(&vek::use_facet<vek::messages<char> >(locale::classic()),
            &vek::use_facet<vek::messages<char> >(again));
}

// MixesOfMixesBuildAgain picks entries 1 and 6 by index, so reordering this list changes what that
// test mixes. The empty name stands for the user's default locale.
const char* const kBases[] = {"C",           "German_Germany.1252", "de_DE.UTF-8",
                              "C.UTF-8",     "Japanese_Japan.932",  "",
                              "Hindi_India", "tr_TR.utf8"};
const char* const kOthers[] = {"C",
                               "French_France.1252",
                               "French_France.65001",
                               "ru_RU.UTF-8",
                               "pt_BR",
                               "C.UTF-8",
                               "POSIX",
                               "Korean_Korea.949",
                               ""};
// Each category appears alone first, then in groups; leaving out ctype alone separates the
// character encoding from everything else.
const locale::category kMixes[] = {locale::ctype,
                                   locale::numeric,
                                   locale::time,
                                   locale::collate,
                                   locale::monetary,
                                   locale::messages,
                                   locale::ctype | locale::time,
                                   locale::numeric | locale::monetary | locale::collate,
                                   locale::all & ~locale::ctype,
                                   locale::all};

// Eight bases, nine others and ten category sets give 720 mixes, and each is built in two ways.
TEST(CompositeName, EveryMixOfNamedAndClassicPartsBuildsAgain) {
  for (const char* base_name : kBases) {
    const locale base(base_name);
    for (const char* other_name : kOthers) {
      const locale other(other_name);
      for (locale::category cat : kMixes) {
        SCOPED_TRACE(std::string(base_name) + " + " + other_name + " / " + std::to_string(cat));
        // The second part is given once by name and once as a finished locale; both constructors
        // must yield a name that builds the same locale again.
        ExpectRebuilds(locale(base, other_name, cat));
        ExpectRebuilds(locale(base, other, cat));
      }
    }
  }
}

TEST(CompositeName, MixesOfMixesBuildAgain) {
  // The result of each round feeds the next, so names are made from locales that are already
  // composite.
  locale mixed = locale::classic();
  for (const char* other : kOthers) {
    mixed = locale(mixed, other, locale::time | locale::collate);
    ExpectRebuilds(mixed);
    mixed = locale(mixed, locale(kBases[1]), locale::ctype);
    ExpectRebuilds(mixed);
    // The roles are swapped here: Hindi_India is the base and only numeric and messages come from
    // the mix. Those two never change in the loop, so they stay classic. In the second round,
    // before this line, ctype is German, time and collate are French, monetary is Hindi, and
    // numeric and messages are C.
    mixed = locale(locale(kBases[6]), mixed, locale::numeric | locale::messages);
    ExpectRebuilds(mixed);
  }
}

// A mix whose parts are all one locale is named by that locale alone.
TEST(CompositeName, EqualPartsJoinIntoOneName) {
  // "de_DE" has to resolve to the same locale as "German_Germany.1252"; only then are all six
  // parts equal and the name collapses to one.
  const locale mixed(locale("German_Germany.1252"), "de_DE", locale::numeric);
  EXPECT_EQ("German_Germany.1252", NameOf(mixed));
  // "POSIX" is another spelling of the classic locale, so replacing two categories with it leaves
  // the name C.
  const locale classic_again(locale::classic(), "POSIX", locale::ctype | locale::numeric);
  EXPECT_EQ("C", NameOf(classic_again));
  const locale no_change(locale::classic(), "C.UTF-8", locale::numeric | locale::time);
  EXPECT_EQ("C", NameOf(no_change)) << "the categories other than ctype are the classic ones";
}

TEST(CompositeName, WrittenCompositeNamesBuildTheirParts) {
  // The parts use different spellings, and one contains a space, so a part has to be read up to
  // its semicolon.
  const locale written(
      "LC_CTYPE=de_DE.UTF-8;LC_TIME=POSIX;LC_NUMERIC=fr_FR;LC_COLLATE=C;"
      "LC_MONETARY=English_United States.1252;LC_MESSAGES=C;");
  typedef vek::codecvt<unsigned short, char, int> Codecvt;
  // UTF-8 needs three bytes for characters such as the euro sign, so a maximum below 3 would mean
  // the ctype part was not applied to the conversion.
  EXPECT_GE(vek::use_facet<Codecvt>(written).max_length(), 3);
  EXPECT_EQ(&vek::use_facet<vek::time_get<char> >(locale::classic()),
            &vek::use_facet<vek::time_get<char> >(written));
  typedef vek::moneypunct<char, false> Moneypunct;
  EXPECT_EQ('$', vek::use_facet<Moneypunct>(written).curr_symbol()[0]);
  EXPECT_EQ(',', vek::use_facet<vek::numpunct<char> >(written).decimal_point());
  // One unknown part makes the whole name fail, although the other five are valid.
  EXPECT_THROW(locale("LC_CTYPE=C;LC_TIME=C;LC_NUMERIC=Klingon;LC_COLLATE=C;LC_MONETARY=C;"
                      "LC_MESSAGES=C;"),
               vek::runtime_error);
}

}  // namespace
