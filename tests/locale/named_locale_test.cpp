// Locales built from names and combined by category, and the byname facets they hold.
#include <gtest/gtest.h>

#include <vek/locale>
#include <vek/stdexcept>

#include <string>

namespace {

using vek::locale;

// Name checks compare this text exactly, since a locale reports the name it was built with.
const char kGerman[] = "German_Germany.1252";

std::string name_of(const locale& l) { return l.name().c_str(); }

// Takes a plain function pointer, so the lambdas passed in cannot capture. Any exception other
// than vek::runtime_error passes through and fails the test.
std::string what_of(void (*f)()) {
  try {
    f();
  } catch (const vek::runtime_error& e) {
    return e.what();
  }
  return "no exception";
}

TEST(NamedLocale, ClassicNameSharesEveryClassicFacet) {
  locale c("C");
  EXPECT_EQ(name_of(c), "C");
  EXPECT_TRUE(c == locale::classic());
  // Compares slots 1 to 38 by address, so a facet that was merely rebuilt with the same behaviour
  // would fail. Reserved slots match as null on both sides.
  for (size_t i = 1; i < 39; ++i)
    EXPECT_EQ(c._M_body->_M_facet_table[i], locale::classic()._M_body->_M_facet_table[i]) << i;
}

TEST(NamedLocale, EmptyNameIsTheUserDefaultAndKeepsItsName) {
  locale user("");
  EXPECT_EQ(name_of(user), "");
  EXPECT_NE(&vek::use_facet<vek::ctype<char>>(user),
            &vek::use_facet<vek::ctype<char>>(locale::classic()));
  EXPECT_NE(dynamic_cast<const vek::ctype_byname<char>*>(&vek::use_facet<vek::ctype<char>>(user)),
            nullptr);
}

TEST(NamedLocale, BadNamesThrowLocaleError) {
  // The cast picks the constructor that takes a name; a bare nullptr would also fit the one taking
  // an implementation pointer.
  EXPECT_EQ(what_of([] { locale l(static_cast<const char*>(nullptr)); }), "locale error");
  EXPECT_EQ(what_of([] { locale l("Klingon_Qonos.1252"); }), "locale error");
  // A valid name followed by one stray character: the whole string has to be accepted, not just
  // its beginning.
  EXPECT_EQ(what_of([] { locale l("English_United States.1252_"); }), "locale error");
  // The facet constructor itself throws, so the new expression frees the memory and there is no
  // pointer to delete.
  EXPECT_EQ(what_of([] { (void)new vek::ctype_byname<char>("Klingon_Qonos.1252", 0); }),
            "locale error");
  EXPECT_EQ(what_of([] { (void)new vek::numpunct_byname<char>("Nowhere", 0); }), "locale error");
  EXPECT_EQ(what_of([] {
              locale l(locale::classic(), static_cast<const char*>(nullptr), locale::ctype);
            }),
            "locale error");
  // "*" marks unnamed locales and cannot be asked for by name. It takes a different path from the
  // unknown names above, with a message that quotes it.
  EXPECT_EQ(what_of([] { locale l(locale::classic(), "*", locale::ctype); }), "bad locale name: *");
}

TEST(NamedLocale, SpellingsOfOneLocaleAreEqualByName) {
  locale a(kGerman), b(kGerman);
  EXPECT_TRUE(a == b);
  EXPECT_EQ(name_of(a), kGerman);
  // Equality compares the stored names, so two spellings stay unequal even when they resolve to
  // the same locale.
  locale lower("german_germany");  // resolves, but keeps the name it was given
  EXPECT_EQ(name_of(lower), "german_germany");
  EXPECT_FALSE(lower == a);
}

TEST(NamedLocale, CombiningByNameComposesCategoryParts) {
  locale german(kGerman);
  // Takes the numeric facets from "C" and shares all others with german, hence the ctype facet at
  // the same address below. As the parts now differ, the name lists each category in a fixed
  // order, each closed by a semicolon.
  locale mixed(german, "C", locale::numeric);
  const std::string g = kGerman;
  EXPECT_EQ(name_of(mixed), "LC_CTYPE=" + g + ";LC_TIME=" + g + ";LC_NUMERIC=C;LC_COLLATE=" + g +
                                ";LC_MONETARY=" + g + ";LC_MESSAGES=" + g + ";");
  EXPECT_EQ(vek::use_facet<vek::numpunct<char>>(mixed).decimal_point(), '.');
  EXPECT_EQ(vek::use_facet<vek::numpunct<char>>(german).decimal_point(), ',');
  EXPECT_EQ(&vek::use_facet<vek::ctype<char>>(mixed), &vek::use_facet<vek::ctype<char>>(german));

  // A composite name appears only when the parts differ. Category 0 replaces nothing, locale::all
  // replaces everything, and replacing ctype by the same name changes nothing, so all three keep a
  // simple name.
  EXPECT_EQ(name_of(locale(german, "C", 0)), g);
  EXPECT_EQ(name_of(locale(german, "C", locale::all)), "C");
  EXPECT_EQ(name_of(locale(german, kGerman, locale::ctype)), g);

  // The messages part of a composite name is always "C".
  locale back(mixed, kGerman, locale::numeric);
  // Numeric is German again, but the name does not collapse to the simple form: the left locale's
  // name was already composite, so its messages part is now C and differs from the other five.
  EXPECT_EQ(name_of(back), "LC_CTYPE=" + g + ";LC_TIME=" + g + ";LC_NUMERIC=" + g +
                               ";LC_COLLATE=" + g + ";LC_MONETARY=" + g + ";LC_MESSAGES=C;");
}

TEST(NamedLocale, CombiningLocalesSharesTheOthersFacets) {
  locale german(kGerman);
  // The mirror of the case above: classic is the base and only the numeric facets come from
  // german, shared by address rather than rebuilt.
  locale numeric_only(locale::classic(), german, locale::numeric);
  EXPECT_EQ(&vek::use_facet<vek::numpunct<char>>(numeric_only),
            &vek::use_facet<vek::numpunct<char>>(german));
  EXPECT_EQ(&vek::use_facet<vek::ctype<char>>(numeric_only),
            &vek::use_facet<vek::ctype<char>>(locale::classic()));
  // Position 21 follows from the parts in front: "LC_CTYPE=C;" has 11 characters and "LC_TIME=C;"
  // has 10.
  EXPECT_EQ(name_of(numeric_only).find("LC_NUMERIC=German_Germany.1252;"), 21u);

  // One unnamed locale on either side makes the result unnamed, whichever category is taken,
  // because there is no name to build its parts from.
  locale unnamed(locale::classic(), new vek::numpunct<char>);
  EXPECT_EQ(name_of(locale(unnamed, german, locale::ctype)), "*");
  EXPECT_EQ(name_of(locale(german, unnamed, locale::ctype)), "*");
  EXPECT_EQ(name_of(locale(unnamed, kGerman, locale::ctype)), "*");
}

TEST(BynameCtype, GermanClassifiesAndMapsLatinLetters) {
  locale german(kGerman);
  const auto& ct = vek::use_facet<vek::ctype<char>>(german);
  EXPECT_TRUE(ct.is(vek::ctype_base::lower, '\xe4'));
  EXPECT_TRUE(ct.is(vek::ctype_base::alpha, '\xe4'));
  EXPECT_EQ(ct.toupper('\xe4'), '\xc4');
  EXPECT_EQ(ct.tolower('\xc4'), '\xe4');
  EXPECT_TRUE(ct.is(vek::ctype_base::digit, '7'));
  // The table can be indexed from -1, the usual value of EOF, and that entry belongs to no class.
  EXPECT_EQ(ct.table()[-1], 0);
  // The literal is split because a hex escape takes in every hex digit after it: written together,
  // the following 'e' would become part of \xdf.
  char s[] =
      "stra\xdf"
      "e \xfc";
  // The range form maps in place, and the minus one leaves out the terminating null.
  ct.toupper(s, s + sizeof s - 1);
  EXPECT_STREQ(s,
               "STRA\xdf"
               "E \xdc");  // sharp s has no one-byte capital

  const auto& wt = vek::use_facet<vek::ctype<unsigned short>>(german);
  EXPECT_TRUE(wt.is(vek::ctype_base::alpha, 0x0101));  // beyond the classic 256
  EXPECT_EQ(wt.toupper(0x0101), 0x0100);
  // The scan returns the first element that matches: the space fails, the letter at index 1
  // passes, and the digit is never reached.
  const unsigned short text[] = {' ', 0x00E4, '1'};
  EXPECT_EQ(wt.scan_is(vek::ctype_base::alpha, text, text + 3), text + 1);
}

// Narrow case mapping follows the locale's linguistic rules; wide mapping is the plain one.
TEST(BynameCtype, TurkishUpperCasesDottedINarrowly) {
  locale turkish("Turkish_Turkey.1254");
  EXPECT_EQ(vek::use_facet<vek::ctype<char>>(turkish).toupper('i'), '\xdd');  // capital dotted I
  // The same byte under English gives the ordinary capital, so the result above comes from the
  // Turkish rules and not from the function itself.
  EXPECT_EQ(vek::use_facet<vek::ctype<char>>(locale("English_United States.1252")).toupper('i'),
            'I');
  EXPECT_EQ(vek::use_facet<vek::ctype<unsigned short>>(turkish).toupper('i'), 'I');
}

typedef vek::codecvt<unsigned short, char, int> wide_cvt;

TEST(BynameCodecvt, ShiftJisPairRoundTrips) {
  locale japanese("Japanese_Japan.932");
  const wide_cvt& cvt = vek::use_facet<wide_cvt>(japanese);
  // The width varies, one byte for 'A' and two for the hiragana, so there is no fixed count to
  // report; the one-byte code page further down gives 1 instead.
  EXPECT_EQ(cvt.encoding(), -1);
  EXPECT_FALSE(cvt.always_noconv());
  EXPECT_EQ(cvt.max_length(), 2);

  const char sjis[] =
      "\x82\xa0"
      "A";  // HIRAGANA LETTER A, then 'A'
  const char* from_next = nullptr;
  unsigned short wide[4] = {};
  unsigned short* to_next = nullptr;
  // Three bytes become two wide characters: the pair 82 A0 gives 0x3042 and the single byte gives
  // 'A'. The way back has to restore exactly those three bytes.
  EXPECT_EQ(cvt.in(0, sjis, sjis + 3, from_next, wide, wide + 4, to_next), vek::codecvt_base::ok);
  EXPECT_EQ(to_next, wide + 2);
  EXPECT_EQ(wide[0], 0x3042);
  EXPECT_EQ(wide[1], 'A');

  const unsigned short* wfrom_next = nullptr;
  char bytes[4] = {};
  char* bto_next = nullptr;
  EXPECT_EQ(cvt.out(0, wide, wide + 2, wfrom_next, bytes, bytes + 4, bto_next),
            vek::codecvt_base::ok);
  EXPECT_EQ(std::string(bytes, bto_next), std::string(sjis, 3));

  int state = 0;
  // Nothing has to be written to finish the output, so the answer is noconv and not ok.
  EXPECT_EQ(cvt.unshift(state, bytes, bytes + 4, bto_next), vek::codecvt_base::noconv);
}

TEST(BynameCodecvt, IncompleteInputAndFullOutputArePartial) {
  locale japanese("Japanese_Japan.932");
  const wide_cvt& cvt = vek::use_facet<wide_cvt>(japanese);
  // Ends with a lead byte whose second half is absent. The 'A' is converted and the input pointer
  // stops at the lead byte, so a caller can go on from there once more bytes arrive.
  const char sjis[] = "A\x82";
  const char* from_next = nullptr;
  unsigned short wide[4] = {};
  unsigned short* to_next = nullptr;
  EXPECT_EQ(cvt.in(0, sjis, sjis + 2, from_next, wide, wide + 4, to_next),
            vek::codecvt_base::partial);
  EXPECT_EQ(from_next, sjis + 1);  // at the lead byte
  EXPECT_EQ(to_next, wide + 1);

  const char two[] = "AB";
  // Here the input is whole but there is room for one character only: both pointers advance by one
  // and 'B' is left for the next call.
  EXPECT_EQ(cvt.in(0, two, two + 2, from_next, wide, wide + 1, to_next),
            vek::codecvt_base::partial);
  EXPECT_EQ(to_next, wide + 1);
  EXPECT_EQ(from_next, two + 1);

  const unsigned short hiragana[] = {0x3042};
  const unsigned short* wfrom_next = nullptr;
  // The filler shows that a pair that does not fit is not written by halves. The call may use one
  // of the two bytes, and both must still be 'x' afterwards.
  char out[2] = {'x', 'x'};
  char* out_next = nullptr;
  EXPECT_EQ(cvt.out(0, hiragana, hiragana + 1, wfrom_next, out, out + 1, out_next),
            vek::codecvt_base::partial);
  EXPECT_EQ(wfrom_next, hiragana);
  EXPECT_EQ(out_next, out);
  EXPECT_EQ(out[0], 'x');
  EXPECT_EQ(out[1], 'x');
}

TEST(BynameCodecvt, SingleByteCodePageEncodesOneByte) {
  const locale german(kGerman);
  const wide_cvt& cvt = vek::use_facet<wide_cvt>(german);
  EXPECT_EQ(cvt.encoding(), 1);
  EXPECT_EQ(cvt.max_length(), 1);
  const unsigned short euro[] = {0x20AC, 0x4E00};  // the euro sign is 0x80 in 1252
  const unsigned short* from_next = nullptr;
  char out[2];
  char* to_next = nullptr;
  // A character without an equivalent is replaced, not reported: the result is still ok, and each
  // wide character yields one byte.
  EXPECT_EQ(cvt.out(0, euro, euro + 2, from_next, out, out + 2, to_next), vek::codecvt_base::ok);
  EXPECT_EQ(out[0], '\x80');
  EXPECT_EQ(out[1], '?');  // not in the code page: the default character
}

TEST(BynameNumpunct, SeparatorsAndGrouping) {
  struct Case {
    const char* name;
    char decimal;
    char thousands;
    const char* grouping;
    // Held apart from the narrow separator because casting '\xa0' where char is signed would give
    // 0xFFA0, not 0x00A0. The decimal points are plain ASCII, so the cast further down is
    // harmless.
    unsigned short wide_thousands;
  };
  // Grouping counts digits from the right and repeats its last entry: "\3" turns 1234567 into
  // 1,234,567, while "\3\2" turns it into 12,34,567.
  const Case cases[] = {{kGerman, ',', '.', "\3", '.'},
                        {"French_France.1252", ',', '\xa0', "\3", 0x00A0},
                        {"Hindi_India.1252", '.', ',', "\3\2", ','},
                        {"English_United States.1252", '.', ',', "\3", ','}};
  for (const Case& c : cases) {
    locale l(c.name);
    const auto& np = vek::use_facet<vek::numpunct<char>>(l);
    EXPECT_EQ(np.decimal_point(), c.decimal) << c.name;
    EXPECT_EQ(np.thousands_sep(), c.thousands) << c.name;
    EXPECT_EQ(std::string(np.grouping().c_str()), c.grouping) << c.name;
    // The word for true stays English in every language of the table.
    EXPECT_STREQ(np.truename().c_str(), "true");
    const auto& wp = vek::use_facet<vek::numpunct<unsigned short>>(l);
    EXPECT_EQ(wp.thousands_sep(), c.wide_thousands) << c.name;
    EXPECT_EQ(wp.decimal_point(), static_cast<unsigned short>(c.decimal)) << c.name;
    EXPECT_EQ(std::string(wp.grouping().c_str()), c.grouping);
  }
}

}  // namespace
