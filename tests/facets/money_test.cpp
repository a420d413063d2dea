// money_put and money_get in the classic locale and in test locales with chosen monetary
// punctuation, for both character types.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "money_test.h"

namespace {

using vek::ios_base;
using vek_test::GetResult;
using vek_test::money_base;
using vek_test::money_locale;
using vek_test::MoneySpec;
using vek_test::MoneyStream;
using vek_test::pattern_of;

// Typed tests that run once for char and once for unsigned short. Tests that need punctuation of
// their own fill a MoneySpec, turn it into a locale with money_locale and drive the facets through
// a MoneyStream. Output is compared as text; input is judged by the digits, the error state and
// the count of characters left. A stream keeps its flags and width from one call to the next, so
// each format call governs the expectations after it. A read that stores nothing shows as
// "unchanged" or as -7, the values the helpers preload.
const ios_base::iostate kGood = ios_base::goodbit;
const ios_base::iostate kEof = ios_base::eofbit;
const ios_base::iostate kFail = ios_base::failbit;

template <class C>
class MoneyFacets : public ::testing::Test {};
typedef ::testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(MoneyFacets, CharTypes);

// Two fraction digits, point '.', separator ',' in groups of three, symbol "$".
MoneySpec dollars() {
  // The grouping is one byte of value 3, not the character '3'. What is not set here comes from
  // the MoneySpec defaults: negative sign "-", empty positive sign, and symbol, sign, none, value
  // as the layout for both signs.
  MoneySpec s;
  s.grouping = "\3";
  return s;
}

TYPED_TEST(MoneyFacets, ClassicLocaleWritesAndReadsBareDigits) {
  MoneyStream<TypeParam> s;
  EXPECT_EQ(s.put_digits("1234"), "1234");
  EXPECT_EQ(s.put_digits("-1234"), "1234");  // the classic negative sign is empty
  EXPECT_EQ(s.put_digits("0012"), "0012");
  EXPECT_EQ(s.put_digits("12ab34"), "12");  // only the leading run of digits counts
  EXPECT_EQ(s.put_digits(""), "");
  EXPECT_EQ(s.put_digits("-"), "");
  EXPECT_EQ(s.put_digits("x12"), "");
  s.format(ios_base::showbase);
  EXPECT_EQ(s.put_digits("1234"), "1234");  // the classic symbol is empty

  // format assigns the whole flag set, so the showbase set above is gone before the reads begin.
  s.format(ios_base::dec);
  // eofbit without failbit is a successful read: the digits were stored and the input ran out.
  GetResult r = s.get("1234");
  EXPECT_EQ(r.digits, "1234");
  EXPECT_EQ(r.err, kEof);
  // The none field skips spaces. The classic decimal point is a space, so the one after the
  // digits is taken as a point with no fraction digits after it.
  r = s.get("  1234 rest");
  EXPECT_EQ(r.digits, "1234");
  EXPECT_EQ(r.err, kGood);
  // Two spaces, four digits and the space taken as the point are consumed out of eleven
  // characters, which leaves "rest".
  EXPECT_EQ(r.left, 4u);
}

TYPED_TEST(MoneyFacets, ClassicLocaleIsInstalledAndNamedLocalesGetFreshFacets) {
  const vek::locale& c = vek::locale::classic();
  EXPECT_TRUE(vek::has_facet<vek::money_get<TypeParam> >(c));
  EXPECT_TRUE(vek::has_facet<vek::money_put<TypeParam> >(c));
  const bool narrow = sizeof(TypeParam) == 1;
  // The ids are pinned to fixed numbers that differ by character type, 19 apart for both facets.
  EXPECT_EQ(vek::money_get<TypeParam>::id._M_number, narrow ? 8u : 27u);
  EXPECT_EQ(vek::money_put<TypeParam>::id._M_number, narrow ? 10u : 29u);
  vek::locale us("English_United States.1252");
  // Comparing addresses shows that the named locale holds facet objects of its own instead of
  // sharing the classic ones.
  EXPECT_NE(&vek::use_facet<vek::money_put<TypeParam> >(us),
            &vek::use_facet<vek::money_put<TypeParam> >(c));
  EXPECT_NE(&vek::use_facet<vek::money_get<TypeParam> >(us),
            &vek::use_facet<vek::money_get<TypeParam> >(c));
}

TYPED_TEST(MoneyFacets, FractionDigitsPointAndGroupingOnOutput) {
  MoneyStream<TypeParam> s(money_locale<TypeParam>(dollars()));
  struct Case {
    const char* digits;
    const char* text;
  };
  // The last two digits go behind the point and the rest is grouped from the right: 123456789
  // splits into 1234567 and 89 and becomes 1,234,567.89. A short amount is padded with zeros only
  // behind the point, so 5 gives .05 with nothing before it. Leading zeros of the input are kept
  // and grouped like other digits.
  const Case cases[] = {{"1234", "12.34"},
                        {"5", ".05"},
                        {"34", ".34"},
                        {"0", ".00"},
                        {"123456789", "1,234,567.89"},
                        {"12345678", "123,456.78"},
                        {"-123456", "-1,234.56"},
                        {"00100000", "001,000.00"}};
  for (const Case& c : cases) EXPECT_EQ(s.put_digits(c.digits), c.text) << c.digits;

  MoneySpec whole = dollars();
  whole.frac = 0;
  // Sizes apply from the right: a group of two takes 67, then groups of one take 5, 4, 3 and so
  // on.
  whole.grouping = "\2\1";
  MoneyStream<TypeParam> w(money_locale<TypeParam>(whole));
  EXPECT_EQ(w.put_digits("1234567"), "1,2,3,4,5,67");  // the last size repeats
  // The explicit length keeps the zero byte. Built from the literal alone, the string would end at
  // that byte, leaving a single size of 3 that repeats and gives 1,234,567.
  whole.grouping = std::string("\3\0", 2);
  MoneyStream<TypeParam> z(money_locale<TypeParam>(whole));
  EXPECT_EQ(z.put_digits("1234567"), "1234,567");  // a zero size ends grouping
}

TYPED_TEST(MoneyFacets, SignStringsSymbolAndInternationalForm) {
  MoneySpec local = dollars();
  // A sign string of more than one character is split: "(" is written at the sign field and ")"
  // after all the other fields.
  local.neg = "()";
  local.neg_format =
      pattern_of(money_base::sign, money_base::symbol, money_base::none, money_base::value);
  // The international spec keeps the default layout, so its symbol comes before the sign, while
  // the local negative layout above puts the sign first. The bool argument of put and get picks
  // between the two.
  MoneySpec intl = dollars();
  intl.symbol = "USD ";
  intl.pos = "+";
  MoneyStream<TypeParam> s(money_locale<TypeParam>(local, intl));
  // Without showbase the symbol field writes nothing, but both halves of the sign still appear.
  EXPECT_EQ(s.put_digits("-1234"), "(12.34)");
  EXPECT_EQ(s.put_digits("1234"), "12.34");
  EXPECT_EQ(s.put_digits("1234", true), "+12.34");
  s.format(ios_base::showbase);
  EXPECT_EQ(s.put_digits("-1234"), "($12.34)");
  EXPECT_EQ(s.put_digits("1234"), "$12.34");
  EXPECT_EQ(s.put_digits("-1234", true), "USD -12.34");

  // showbase is still set, so these reads need the symbol as well as the sign.
  GetResult r = s.get("($12.34)");
  EXPECT_EQ(r.digits, "-1234");
  EXPECT_EQ(r.err, kEof);
  // The amount itself is complete, yet the caller's string is not assigned, because the digits are
  // stored only once the whole pattern has matched.
  r = s.get("($12.34");  // the sign's tail is missing
  EXPECT_EQ(r.digits, "unchanged");
  EXPECT_EQ(r.err, kFail | kEof);
  // The separator is checked and dropped, and the two fraction digits join the units: 1,234.00
  // becomes 123400.
  r = s.get("USD +1,234.00", true);
  EXPECT_EQ(r.digits, "123400");
  EXPECT_EQ(r.err, kEof);
}

TYPED_TEST(MoneyFacets, FillPlacementFollowsTheAdjustment) {
  MoneySpec spec = dollars();
  spec.neg = "-";
  MoneyStream<TypeParam> s(money_locale<TypeParam>(spec));
  struct Case {
    ios_base::fmtflags flags;
    int width;
    const char* digits;
    const char* text;
  };
  // The width counts every character written: 12.34 takes five of ten, so five fill characters are
  // added. With no adjustment flag they go in front, as with right. With internal they go where
  // the none field stands, which in the default layout is after symbol and sign: $-***12.34. A
  // width at or below the length of the text, or a negative one, adds nothing.
  const Case cases[] = {
      {0, 10, "1234", "*****12.34"},
      {ios_base::right, 10, "1234", "*****12.34"},
      {ios_base::left, 10, "1234", "12.34*****"},
      {ios_base::internal, 10, "-1234", "-****12.34"},  // at the none field
      {ios_base::internal | ios_base::showbase, 10, "-1234", "$-***12.34"},
      {ios_base::left | ios_base::right, 10, "1234", "12.34"},  // no fill at all
      {0, 3, "1234", "12.34"},
      {0, -5, "1234", "12.34"},
      {ios_base::showbase, 8, "-5", "***$-.05"},
  };
  for (const Case& c : cases) {
    // Flags and width are set again for every case, since put leaves both on the stream.
    s.format(c.flags, c.width);
    EXPECT_EQ(s.put_digits(c.digits, false, '*'), c.text) << c.digits << " " << c.flags;
    EXPECT_EQ(s.ios.width(), c.width);  // the width stays as it was
  }

  MoneyStream<TypeParam> classic;
  // The fill also works with the classic punctuation: four digits in a width of ten leave six fill
  // characters.
  classic.format(0, 10);
  EXPECT_EQ(classic.put_digits("1234", false, '*'), "******1234");

  MoneySpec spaced = spec;  // the fill comes after the space of a space field
  spaced.pos_format =
      pattern_of(money_base::symbol, money_base::space, money_base::sign, money_base::value);
  MoneyStream<TypeParam> sp(money_locale<TypeParam>(spaced));
  // The symbol, the space and 12.34 take seven of the ten positions, so three fill characters
  // follow the space.
  sp.format(ios_base::internal | ios_base::showbase, 10);
  EXPECT_EQ(sp.put_digits("1234", false, '*'), "$ ***12.34");
  // The space field writes its one space even when there is no width to fill.
  sp.format(ios_base::showbase, 0);
  EXPECT_EQ(sp.put_digits("1234"), "$ 12.34");
}

TYPED_TEST(MoneyFacets, LongDoubleAmountsAreRoundedToWholeUnits) {
  MoneyStream<TypeParam> s(money_locale<TypeParam>(dollars()));
  EXPECT_EQ(s.put(static_cast<long double>(123456)), "1,234.56");
  EXPECT_EQ(s.put(static_cast<long double>(-123456)), "-1,234.56");
  // The amount is in the smallest unit, here hundredths, so 1234.6 rounds to 1235 and is written
  // as 12.35.
  EXPECT_EQ(s.put(static_cast<long double>(1234.6)), "12.35");
  EXPECT_EQ(s.put(static_cast<long double>(-0.4)), ".00");  // rounds to zero, not negative
  EXPECT_EQ(s.put(static_cast<long double>(1e20)), "1,000,000,000,000,000,000.00");
  // DBL_MAX has 309 decimal digits. Two of them are the fraction, and the 307 before the point
  // need 306 / 3 = 102 separators; the last 1 is the point.
  EXPECT_EQ(s.put(static_cast<long double>(DBL_MAX)).size(), 309u + 102u + 1u);
  EXPECT_EQ(s.put(static_cast<long double>(HUGE_VAL)), "");  // no digits, nothing written
  EXPECT_EQ(s.put(static_cast<long double>(NAN)), "");
}

TYPED_TEST(MoneyFacets, ReadingTheValueField) {
  MoneyStream<TypeParam> s(money_locale<TypeParam>(dollars()));
  struct Case {
    const char* input;
    const char* digits;
    ios_base::iostate err;
    size_t left;
  };
  // A missing fraction is filled with zeros, so 12 gives 1200, but once a point is read exactly
  // two digits must follow: 12.3 and 12.345 both fail. Groups are checked as well, so 1,23.45 and
  // 1234,567.00 fail although their digits are readable. Empty input sets eofbit without failbit
  // and still stores nothing, so a caller can't take a missing failbit as proof of a value. In
  // "12.34 USD" reading stops before the space, which leaves four characters.
  const Case cases[] = {
      {"12.34", "1234", kEof, 0},
      {"12", "1200", kEof, 0},
      {"12.3", "unchanged", kFail | kEof, 0},
      {"12.345", "unchanged", kFail | kEof, 0},
      {"1,234.56", "123456", kEof, 0},
      {"1,234,567.00", "123456700", kEof, 0},
      {",123.00", "unchanged", kFail, 7},  // does not start with a digit
      {"1,23.45", "unchanged", kFail | kEof, 0},
      {"1234,567.00", "unchanged", kFail | kEof, 0},
      {"123,.00", "unchanged", kFail | kEof, 0},
      {"-12.34", "-1234", kEof, 0},
      {"12.34 USD", "1234", kGood, 4},
      {"$12.34", "1234", kEof, 0},  // an optional symbol may be there
      {"$", "unchanged", kFail, 0},
      {"", "unchanged", kEof, 0},
      {".50", "50", kEof, 0},  // an amount below one unit, as output writes it
      {".5", "unchanged", kFail | kEof, 0},
      {".", "unchanged", kFail, 0},
  };
  for (const Case& c : cases) {
    GetResult r = s.get(c.input);
    EXPECT_EQ(r.digits, c.digits) << c.input;
    EXPECT_EQ(r.err, c.err) << c.input;
    EXPECT_EQ(r.left, c.left) << c.input;
  }
}

TYPED_TEST(MoneyFacets, RequiredSymbolWithShowbase) {
  MoneySpec spec;
  spec.frac = 0;
  MoneyStream<TypeParam> s(money_locale<TypeParam>(spec));
  // showbase makes the symbol appear on output and turns it from optional to required on input.
  s.format(ios_base::showbase);
  EXPECT_EQ(s.put_digits("1234"), "$1234");
  GetResult r = s.get("1234");
  EXPECT_EQ(r.digits, "unchanged");
  EXPECT_EQ(r.err, kFail | kEof);
  r = s.get("$1234");
  EXPECT_EQ(r.digits, "1234");
  EXPECT_EQ(r.err, kEof);

  spec.symbol = "EUR";
  // This stream starts without showbase, so the symbol is optional in its first read; the same
  // text fails once the flag is set.
  MoneyStream<TypeParam> e(money_locale<TypeParam>(spec));
  r = e.get("EU12");  // a partial symbol is consumed, then the value read
  EXPECT_EQ(r.digits, "12");
  EXPECT_EQ(r.err, kEof);
  e.format(ios_base::showbase);
  r = e.get("EU12");
  EXPECT_EQ(r.digits, "unchanged");
  EXPECT_EQ(r.err, kFail | kEof);
}

TYPED_TEST(MoneyFacets, SignRulesOfTheNegativePattern) {
  MoneySpec spec;  // empty positive sign, negative "-", no fraction, no grouping
  spec.frac = 0;
  spec.neg_format =
      pattern_of(money_base::sign, money_base::symbol, money_base::value, money_base::none);
  MoneyStream<TypeParam> s(money_locale<TypeParam>(spec));
  struct Case {
    const char* input;
    const char* digits;
    ios_base::iostate err;
  };
  // Input is matched against the negative pattern whatever the sign turns out to be. As the
  // positive sign is empty, an amount without a sign counts as positive, while "+" matches neither
  // sign and is no digit, so "+12" fails.
  const Case empty_positive[] = {{"-12", "-12", kEof},
                                 {"12", "12", kEof},
                                 {"-$12", "-12", kEof},
                                 {"12 ", "unchanged", kFail},  // a space at the last none
                                 {"+12", "unchanged", kFail}};
  for (const Case& c : empty_positive) {
    GetResult r = s.get(c.input);
    EXPECT_EQ(r.digits, c.digits) << c.input;
    EXPECT_EQ(r.err, c.err) << c.input;
  }
  ios_base::iostate err;
  // Each test facet keeps a copy of its spec, so changing spec here and below affects only the
  // streams built afterwards.
  spec.frac = 2;
  MoneyStream<TypeParam> f(money_locale<TypeParam>(spec));
  // The result is in hundredths: -12.34 is read as the digits -1234 and then converted.
  EXPECT_EQ(f.get_units("-12.34", &err), -1234.0L);
  EXPECT_EQ(err, kEof);
  EXPECT_EQ(f.get_units("12.3", &err), -7.0L);  // a failed read stores nothing
  EXPECT_EQ(err, kFail | kEof);
  EXPECT_EQ(f.get_units("", &err), -7.0L);
  EXPECT_EQ(err, kEof);

  spec.pos = "+";  // both signs given: one of them is required
  MoneyStream<TypeParam> both(money_locale<TypeParam>(spec));
  EXPECT_EQ(both.get("+12.00").digits, "1200");
  EXPECT_EQ(both.get("-12.00").digits, "-1200");
  EXPECT_EQ(both.get("12.00").err, kFail);

  spec.pos = "+";  // an empty negative sign: an unsigned amount is negative
  spec.neg = "";
  MoneyStream<TypeParam> neg_empty(money_locale<TypeParam>(spec));
  EXPECT_EQ(neg_empty.get("+1.00").digits, "100");
  EXPECT_EQ(neg_empty.get("1.00").digits, "100");  // nothing consumed, still positive
  // The sign field moves from first to last. The same text 1.00 gave 100 above and gives -100
  // here, because the input has already ended when the sign is looked for and the empty negative
  // sign is then taken.
  spec.neg_format =
      pattern_of(money_base::value, money_base::none, money_base::symbol, money_base::sign);
  MoneyStream<TypeParam> trailing(money_locale<TypeParam>(spec));
  EXPECT_EQ(trailing.get("1.00").digits, "-100");  // the input ends at the sign field
}

TYPED_TEST(MoneyFacets, SpaceFieldsAndPositivesReadWithTheNegativePattern) {
  MoneySpec spec;
  spec.frac = 0;
  // The two layouts differ on purpose: output picks one by the sign of the amount, while input
  // follows the negative layout for both signs.
  spec.pos_format =
      pattern_of(money_base::symbol, money_base::value, money_base::sign, money_base::none);
  spec.neg_format =
      pattern_of(money_base::sign, money_base::value, money_base::space, money_base::symbol);
  MoneyStream<TypeParam> s(money_locale<TypeParam>(spec));
  s.format(ios_base::showbase);
  EXPECT_EQ(s.put_digits("-12"), "-12 $");
  EXPECT_EQ(s.put_digits("12"), "$12");
  // On input the space field accepts a run of spaces, although output writes only one.
  GetResult r = s.get("-12   $");
  EXPECT_EQ(r.digits, "-12");
  EXPECT_EQ(r.err, kEof);
  r = s.get("-12$");  // the space field needs a space
  EXPECT_EQ(r.digits, "unchanged");
  EXPECT_EQ(r.err, kFail);
  r = s.get("$12");  // the positive layout is not the one that is read
  // Only failbit is checked, so the expectation holds whether or not eofbit is set too.
  EXPECT_EQ(r.err & kFail, kFail);
}

TYPED_TEST(MoneyFacets, LongDoubleInputAccumulatesAndSaturates) {
  MoneyStream<TypeParam> s;
  ios_base::iostate err;
  EXPECT_EQ(s.get_units("1234", &err), 1234.0L);
  EXPECT_EQ(err, kEof);
  // The input is 2^53 + 1, which a double can't hold. The expected 2^53 shows that the result has
  // double precision, even where long double is wider.
  EXPECT_EQ(s.get_units("9007199254740993", &err), 9007199254740992.0L);
  // Four hundred nines exceed the range of double. The result stops at DBL_MAX instead of
  // infinity, and no failbit is set.
  EXPECT_EQ(s.get_units(std::string(400, '9'), &err), static_cast<long double>(DBL_MAX));
  EXPECT_EQ(err, kEof);
  EXPECT_EQ(s.get_units("x", &err), -7.0L);
  EXPECT_EQ(err, kFail);
}

// The long double forms go through the digit-string virtuals of the same facet.
template <class C>
class LoggingMoneyPut : public vek::money_put<C> {
 public:
  // Holds the digits of the latest call; mutable because do_put is const.
  mutable std::string seen;

 protected:
  typename vek::money_put<C>::iter_type do_put(typename vek::money_put<C>::iter_type out, bool intl,
                                               ios_base& f, C fill,
                                               const vek::basic_string<C>& digits) const override {
    seen = vek_test::bytes_of(digits);
    return vek::money_put<C>::do_put(out, intl, f, fill, digits);
  }
};

template <class C>
class FixedMoneyGet : public vek::money_get<C> {
 protected:
  // Ignores the input and always delivers -42, so a long double read can return that value only by
  // coming through this virtual.
  typename vek::money_get<C>::iter_type do_get(typename vek::money_get<C>::iter_type in,
                                               typename vek::money_get<C>::iter_type, bool,
                                               ios_base&, ios_base::iostate& err,
                                               vek::basic_string<C>& digits) const override {
    digits = vek_test::vstr<C>("-42");
    err = ios_base::goodbit;
    return in;
  }
};

TYPED_TEST(MoneyFacets, LongDoubleFormsUseTheDigitStringVirtuals) {
  // The derived facets declare no id of their own, so each takes the place of its base facet, and
  // use_facet finds it under the base type.
  vek::locale loc(vek::locale(vek::locale::classic(), new LoggingMoneyPut<TypeParam>),
                  new FixedMoneyGet<TypeParam>);
  MoneyStream<TypeParam> s(loc);
  // The amount reaches the virtual as "-12", but the classic negative sign is empty, so the
  // written text is just 12.
  EXPECT_EQ(s.put(static_cast<long double>(-12.5)), "12");
  const auto& logger = vek::use_facet<vek::money_put<TypeParam> >(loc);
  // use_facet returns a reference to the base type. The cast back is valid because loc was built
  // with a LoggingMoneyPut in that place.
  EXPECT_EQ(static_cast<const LoggingMoneyPut<TypeParam>&>(logger).seen, "-12");
  EXPECT_EQ(s.get_units("anything"), -42.0L);
}

}  // namespace
