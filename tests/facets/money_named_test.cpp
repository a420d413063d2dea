// money_put and money_get in named locales: the facets are the plain ones, the layout comes
// from the locale's monetary punctuation.
#include <gtest/gtest.h>

#include "money_test.h"

namespace {

using vek::ios_base;
using vek_test::GetResult;
using vek_test::MoneyStream;

const char kUs[] = "English_United States.1252";
const char kGerman[] = "German_Germany.1252";
const char kJapanese[] = "Japanese_Japan.932";

struct NamedCase {
  const char* locale;
  bool intl;
  const char* digits;
  const char* text;  // written with showbase
};

const NamedCase kCases[] = {
    {kUs, false, "-123456", "-$1,234.56"},
    {kUs, true, "-123456", "-USD1,234.56"},
    {kUs, false, "123456789", "$1,234,567.89"},
    {kGerman, false, "-123456", "-1.234,56 \x80"},  // the euro sign of code page 1252
    {kGerman, true, "-123456", "-1.234,56 EUR"},
    {kGerman, false, "5", ",05 \x80"},             // no zero before the point
    {kJapanese, false, "-123456", "-\\123,456"},   // no fraction digits; the yen sign as 0x5C
    {kJapanese, true, "1234567", "JPY12,345.67"},  // two international fraction digits
};

TEST(NamedMoney, WritesWithTheLocaleLayout) {
  for (const NamedCase& c : kCases) {
    MoneyStream<char> s{vek::locale(c.locale)};
    s.format(ios_base::showbase);
    EXPECT_EQ(s.put_digits(c.digits, c.intl), c.text) << c.locale << " " << c.digits;
    s.format(ios_base::dec);
    EXPECT_EQ(s.put(static_cast<long double>(-123456), c.intl).find('-'), 0u) << c.locale;
  }
}

TEST(NamedMoney, UnitsAndWithoutSymbol) {
  MoneyStream<char> us{vek::locale(kUs)};
  EXPECT_EQ(us.put(static_cast<long double>(-123456)), "-1,234.56");
  us.format(ios_base::showbase);
  EXPECT_EQ(us.put(static_cast<long double>(-123456)), "-$1,234.56");
  EXPECT_EQ(us.put(static_cast<long double>(-123456), true), "-USD1,234.56");
  MoneyStream<char> jp{vek::locale(kJapanese)};
  EXPECT_EQ(jp.put(static_cast<long double>(1234)), "1,234");
  EXPECT_EQ(jp.get("1,234").digits, "1234");
}

// Reading reads every amount with the negative layout; where the positive layout agrees with it
// (as in these locales), positive amounts read back too.
TEST(NamedMoney, ReadsItsOwnOutputBack) {
  const char* amounts[] = {"-123456", "-100", "-100000000", "123456", "1000"};
  for (const char* name : {kUs, kGerman, kJapanese}) {
    for (bool intl : {false, true}) {
      MoneyStream<char> s{vek::locale(name)};
      s.format(ios_base::showbase);
      for (const char* a : amounts) {
        const std::string text = s.put_digits(a, intl);
        GetResult r = s.get(text, intl);
        EXPECT_EQ(r.digits, a) << name << " " << intl << " " << text;
        EXPECT_EQ(r.err, ios_base::eofbit) << name << " " << text;
      }
    }
  }
}

TEST(NamedMoney, GermanRequiresItsEuroSignWithShowbase) {
  MoneyStream<char> s{vek::locale(kGerman)};
  s.format(ios_base::showbase);
  EXPECT_EQ(s.get("-1.234,56 \x80").digits, "-123456");
  EXPECT_EQ(s.get("-1.234,56 ").err, ios_base::failbit | ios_base::eofbit);
  EXPECT_EQ(s.get("-1,234.56 \x80").err & ios_base::failbit, ios_base::failbit);
  s.format(ios_base::dec);  // the symbol becomes optional; the space field still needs its space
  EXPECT_EQ(s.get("-1.234,56 ").digits, "-123456");
  EXPECT_EQ(s.get("-1.234,56").err, ios_base::failbit);
}

TEST(NamedMoney, WideGermanRoundTrip) {
  MoneyStream<unsigned short> s{vek::locale(kGerman)};
  s.format(ios_base::showbase);
  s.put_digits("-123456");
  std::vector<unsigned short> expected = vek_test::chars_of<unsigned short>("-1.234,56 ");
  expected.push_back(0x20AC);  // the euro sign, 0x80 in code page 1252
  EXPECT_EQ(s.out.text, expected);
  s.out.text.clear();
  const vek::money_put<unsigned short>& put =
      vek::use_facet<vek::money_put<unsigned short> >(s.ios.getloc());
  put.put(vek::ostreambuf_iterator<unsigned short>(&s.out), false, s.ios, ' ',
          vek_test::vstr<unsigned short>("-123456"));
  vek_test::MemoryInBuf<unsigned short> in(s.out.text);
  vek::basic_string<unsigned short> digits;
  ios_base::iostate err = ios_base::goodbit;
  vek::use_facet<vek::money_get<unsigned short> >(s.ios.getloc())
      .get(vek::istreambuf_iterator<unsigned short>(&in),
           vek::istreambuf_iterator<unsigned short>(), false, s.ios, err, digits);
  EXPECT_EQ(err, ios_base::eofbit);
  EXPECT_EQ(vek_test::bytes_of(digits), "-123456");
}

}  // namespace
