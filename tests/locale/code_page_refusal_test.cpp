// A name whose code page does not exist is refused by every category, alone or together: each
// byname facet, each category of a combined locale and the whole-locale constructor throw
// "locale error", and no facet over such a code page (a NUL decimal point) is ever made.
#include <gtest/gtest.h>

#include <vek/locale>
#include <vek/stdexcept>

#include <functional>
#include <string>

namespace {

using vek::locale;

// Outcome of a construction: "ok", the runtime_error's text, or "other exception".
std::string outcome(const std::function<void()>& make) {
  try {
    make();
  } catch (const vek::runtime_error& e) {
    return e.what();
  } catch (...) {
    return "other exception";
  }
  return "ok";
}

// Each facet is built alone and handed to a locale, which owns it from then on.
template <class _Facet> std::function<void()> facet_from(const char* name) {
  return [name] { locale l(locale::classic(), new _Facet(name)); };
}

typedef vek::istreambuf_iterator<char, vek::char_traits<char> > narrow_in;
typedef vek::ostreambuf_iterator<char, vek::char_traits<char> > narrow_out;
typedef vek::istreambuf_iterator<unsigned short, vek::char_traits<unsigned short> > wide_in;
typedef vek::ostreambuf_iterator<unsigned short, vek::char_traits<unsigned short> > wide_out;

struct facet_case {
  const char* facet;
  std::function<void()> (*make)(const char*);
};

const facet_case kFacets[] = {
    {"ctype_byname<char>", facet_from<vek::ctype_byname<char> >},
    {"ctype_byname<wide>", facet_from<vek::ctype_byname<unsigned short> >},
    {"numpunct_byname<char>", facet_from<vek::numpunct_byname<char> >},
    {"numpunct_byname<wide>", facet_from<vek::numpunct_byname<unsigned short> >},
    {"moneypunct_byname<char, false>", facet_from<vek::moneypunct_byname<char, false> >},
    {"moneypunct_byname<char, true>", facet_from<vek::moneypunct_byname<char, true> >},
    {"moneypunct_byname<wide, false>", facet_from<vek::moneypunct_byname<unsigned short, false> >},
    {"time_get_byname<char>", facet_from<vek::time_get_byname<char, narrow_in> >},
    {"time_put_byname<char>", facet_from<vek::time_put_byname<char, narrow_out> >},
    {"time_get_byname<wide>", facet_from<vek::time_get_byname<unsigned short, wide_in> >},
    {"time_put_byname<wide>", facet_from<vek::time_put_byname<unsigned short, wide_out> >},
    {"collate_byname<char>", facet_from<vek::collate_byname<char> >},
    {"collate_byname<wide>", facet_from<vek::collate_byname<unsigned short> >},
    {"messages_byname<char>", facet_from<vek::messages_byname<char> >},
    {"messages_byname<wide>", facet_from<vek::messages_byname<unsigned short> >},
};

const int kCategories[] = {locale::ctype,   locale::numeric,  locale::time,
                           locale::collate, locale::monetary, locale::messages};

// Code pages that do not exist: unknown numbers, the placeholders 0 and 1, letters.
const char* const kMissingCodePages[] = {
    "German_Germany.9999", "German_Germany.0",      "French_France.4242",
    "French_France.1",     "English_United States.12a", ".9999",
    "German_Germany.77777",
};

// The same locales over code pages that exist.
const char* const kExistingCodePages[] = {"German_Germany.1252", "French_France.850",
                                          "English_United States.ACP", ".1252",
                                          "German_Germany.65001"};

TEST(CodePageRefusal, EveryFacetAloneRefusesACodePageThatDoesNotExist) {
  for (const char* name : kMissingCodePages)
    for (const facet_case& f : kFacets)
      EXPECT_EQ("locale error", outcome(f.make(name))) << f.facet << " " << name;
}

TEST(CodePageRefusal, EveryFacetAloneAcceptsTheSameLocaleOverARealCodePage) {
  for (const char* name : kExistingCodePages)
    for (const facet_case& f : kFacets) EXPECT_EQ("ok", outcome(f.make(name))) << f.facet << name;
}

TEST(CodePageRefusal, EveryCategoryAndTheWholeLocaleRefuse) {
  for (const char* name : kMissingCodePages) {
    EXPECT_EQ("locale error", outcome([name] { locale l(name); })) << name;
    for (int cat : kCategories)
      EXPECT_EQ("locale error", outcome([name, cat] { locale l(locale::classic(), name, cat); }))
          << name << " category " << cat;
  }
}

// A composite name whose one bad part belongs to a category fails that category too.
TEST(CodePageRefusal, ACompositeNameWithOneBadPartIsRefused) {
  const char* const names[] = {
      "LC_CTYPE=German_Germany.1252;LC_TIME=German_Germany.1252;"
      "LC_NUMERIC=German_Germany.9999;LC_COLLATE=German_Germany.1252;"
      "LC_MONETARY=German_Germany.1252;LC_MESSAGES=German_Germany.1252;",
      "LC_CTYPE=German_Germany.1252;LC_TIME=German_Germany.1252;"
      "LC_NUMERIC=German_Germany.1252;LC_COLLATE=German_Germany.1252;"
      "LC_MONETARY=German_Germany.1252;LC_MESSAGES=German_Germany.4242;",
  };
  for (const char* name : names) EXPECT_EQ("locale error", outcome([name] { locale l(name); }));
}

// Whatever the code page, a numeric facet that exists answers real punctuation.
TEST(CodePageRefusal, NumericFacetsOverRealCodePagesHaveRealPunctuation) {
  for (const char* name : kExistingCodePages) {
    locale l(locale::classic(), name, locale::numeric);
    const vek::numpunct<char>& np = vek::use_facet<vek::numpunct<char> >(l);
    EXPECT_NE('\0', np.decimal_point()) << name;
    EXPECT_NE('\0', np.thousands_sep()) << name;
    const vek::numpunct<unsigned short>& wide = vek::use_facet<vek::numpunct<unsigned short> >(l);
    EXPECT_NE(0, wide.decimal_point()) << name;
  }
}

}  // namespace
