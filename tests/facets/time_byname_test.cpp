// time_get_byname and time_put_byname: names and formats of named locales, in their code
// pages, for both character types.
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vek/ios>
#include <vek/iterator>
#include <vek/locale>
#include <vek/stdexcept>

#include "facets/time_test_support.h"

namespace {

using vek::ios_base;
using vek::locale;

// Checks date and time text of named locales by writing patterns through time_put and reading text
// back through time_get. Put and GetDate wrap the two directions, and the typed tests run them for
// both char and unsigned short. Other tests look at the stored record of names and formats, the
// date order derived from it, failing construction and a locale that mixes categories. Non-ASCII
// text is expected as bytes of the locale's own code page.
const char kGerman[] = "German_Germany.1252";
const char kEnglishUS[] = "English_United States.1252";
const char kEnglishUK[] = "English_United Kingdom.1252";
const char kJapanese[] = "Japanese_Japan.932";

// Months count from 0 and weekdays from Sunday as 0, as in std::tm, and the caller supplies a
// weekday that fits the date: Wednesday 5 March 2003 is (2003, 2, 5, 3). The late time makes
// 12-hour output differ from 24-hour output.
std::tm MakeDate(int year, int mon, int mday, int wday) {
  return time_test::MakeTm(year, mon, mday, 23, 59, 58, wday);
}

template <class C>
std::string Put(const locale& loc, const std::tm& t, const std::string& pattern) {
  return time_test::PutPattern<C>(loc, t, pattern);
}

// err starts at -1, which no test expects, so a read that never sets it can't pass for goodbit.
template <class C>
int GetDate(const locale& loc, const std::string& text, std::tm& t) {
  int err = -1;
  time_test::ReadWith<C>(loc, text, [&](auto in, auto end, ios_base& s) {
    vek::use_facet<vek::time_get<C> >(loc).get_date(in, end, s, err, &t);
  });
  return err;
}

// Has no state; it exists to run each typed test once per character type.
template <class C>
class TimeByname : public ::testing::Test {};
typedef ::testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(TimeByname, CharTypes);

TYPED_TEST(TimeByname, GermanNamesInTheirCodePage) {
  locale german(kGerman);
  const std::tm march5th = MakeDate(2003, 2, 5, 3);
  EXPECT_EQ(Put<TypeParam>(german, march5th, "%A, %d. %B %Y"), "Mittwoch, 05. M\xE4rz 2003");
  EXPECT_EQ(Put<TypeParam>(german, march5th, "%x|%X"), "05.03.2003|23:59:58");
  // The # turns %x into the long date, whose day has no leading zero: 5. here against 05. above.
  EXPECT_EQ(Put<TypeParam>(german, march5th, "%#x"), "Mittwoch, 5. M\xE4rz 2003");
  EXPECT_EQ(Put<TypeParam>(german, MakeDate(2003, 11, 1, 1), "%a %b"), "Mo Dez");
}

// The text is 01.12.2003, chosen because day and month could be swapped: a month-first reader
// would return 12 January instead of 1 December.
TYPED_TEST(TimeByname, GermanReadsItsOwnShortDate) {
  locale german(kGerman);
  const std::tm december1st = MakeDate(2003, 11, 1, 1);
  std::string text = Put<TypeParam>(german, december1st, "%x");
  std::tm back = {};
  EXPECT_EQ(GetDate<TypeParam>(german, text, back), ios_base::goodbit) << text;
  EXPECT_EQ(back.tm_mday, 1);
  EXPECT_EQ(back.tm_mon, 11);
  EXPECT_EQ(back.tm_year, 103);  // the full year as written
}

TYPED_TEST(TimeByname, GermanMonthAndDayNamesAreRead) {
  locale german(kGerman);
  const vek::time_get<TypeParam>& get = vek::use_facet<vek::time_get<TypeParam> >(german);
  struct {
    bool month;
    const char* text;
    int err;
    int value;
  } cases[] = {
      {true, "M\xE4rz", ios_base::goodbit, 2},  {true, "Dezember", ios_base::goodbit, 11},
      {true, "Mai", ios_base::goodbit, 4},      {true, "March", ios_base::failbit, 0},
      {false, "Sonntag", ios_base::goodbit, 0}, {false, "Mi.", ios_base::goodbit, 3},
  };
  for (const auto& c : cases) {
    std::tm t = {};
    // No case expects 6, so a field left untouched shows up. The failing English name expects 0,
    // which means a failed read still overwrites the month.
    t.tm_mon = t.tm_wday = 6;
    int err = -1;
    time_test::ReadWith<TypeParam>(german, c.text, [&](auto in, auto end, ios_base& s) {
      if (c.month)
        get.get_monthname(in, end, s, err, &t);
      else
        get.get_weekday(in, end, s, err, &t);
    });
    EXPECT_EQ(err, c.err) << c.text;
    EXPECT_EQ(c.month ? t.tm_mon : t.tm_wday, c.value) << c.text;
  }
}

TEST(TimeBynameJapanese, LongDateInShiftJis) {
  locale japanese(kJapanese);
  // 2003 nen 3 gatsu 5 nichi: the three kanji in Shift-JIS.
  EXPECT_EQ(Put<char>(japanese, MakeDate(2003, 2, 5, 3), "%#x"),
            "2003\x94\x4e"
            "3\x8c\x8e"
            "5\x93\xfa");
  EXPECT_EQ(Put<char>(japanese, MakeDate(2003, 2, 5, 3), "%x"), "2003/03/05");
}

TEST(TimeBynameDateOrder, FollowsTheShortDateFormat) {
  struct {
    const char* name;
    vek::time_base::dateorder order;
  } cases[] = {
      {kGerman, vek::time_base::no_order},           // %d.%m.%Y: upper-case year
      {kEnglishUS, vek::time_base::no_order},        // %#m/%#d/%Y: the first letter is '#'
      {kEnglishUK, vek::time_base::no_order},        // %d/%m/%Y
      {kJapanese, vek::time_base::no_order},         // %Y/%m/%d
      {"Galician_Spain.1252", vek::time_base::dmy},  // %d/%m/%y
      {"Gujarati_India", vek::time_base::dmy},       // %d-%m-%y
  };
  // The narrow facet, the wide facet and a fresh derivation from the stored format must all agree.
  // Of these formats only the two with a lower-case %y and no # yield a definite order.
  for (const auto& c : cases) {
    locale loc(c.name);
    const vek::time_get<char>& narrow = vek::use_facet<vek::time_get<char> >(loc);
    const vek::time_get<unsigned short>& wide = vek::use_facet<vek::time_get<unsigned short> >(loc);
    EXPECT_EQ(narrow.date_order(), c.order) << c.name;
    EXPECT_EQ(wide.date_order(), c.order) << c.name;
    EXPECT_EQ(narrow.date_order(), vek::__derive_date_order(narrow._M_timeinfo._M_fmt_date.c_str()))
        << c.name;
  }
  EXPECT_EQ(vek::use_facet<vek::time_get<char> >(locale::classic()).date_order(),
            vek::time_base::no_order);
}

TEST(TimeBynameRecord, FilledInTheRecordsOrder) {
  locale us(kEnglishUS);
  // Short names come first and full names after them: weekday 3 is Wed and 7 + 3 is Wednesday,
  // month 2 is Mar and 12 + 2 is March. The combined formats are the date, a space and the time.
  const vek::_Time_Info& info = vek::use_facet<vek::time_put<char> >(us)._M_timeinfo;
  EXPECT_STREQ(info._M_weekdays[3].c_str(), "Wed");
  EXPECT_STREQ(info._M_weekdays[10].c_str(), "Wednesday");
  EXPECT_STREQ(info._M_months[2].c_str(), "Mar");
  EXPECT_STREQ(info._M_months[14].c_str(), "March");
  EXPECT_STREQ(info._M_designators[0].c_str(), "AM");
  EXPECT_STREQ(info._M_designators[1].c_str(), "PM");
  EXPECT_STREQ(info._M_fmt_time.c_str(), "%#I:%M:%S %p");
  EXPECT_STREQ(info._M_fmt_date.c_str(), "%#m/%#d/%Y");
  EXPECT_STREQ(info._M_fmt_date_time.c_str(), "%#m/%#d/%Y %#I:%M:%S %p");
  EXPECT_STREQ(info._M_fmt_long_date.c_str(), "%A, %B %#d, %Y");
  EXPECT_STREQ(info._M_fmt_long_date_time.c_str(), "%A, %B %#d, %Y %#I:%M:%S %p");
  // The # flags drop leading zeros, giving 12/1 and not 12/01, and hour 23 prints as 11 with PM.
  EXPECT_EQ(Put<char>(us, MakeDate(2003, 11, 1, 1), "%c"), "12/1/2003 11:59:58 PM");
}

TEST(TimeBynameConstruction, UnknownNamesThrowAndTimeCategoryAlone) {
  // A facet that did get made would leak here; the test fails then anyway.
  void (*makers[])() = {
      [] { new vek::time_get_byname<char>("Nowhere_Land.1"); },
      [] { new vek::time_put_byname<char>("Nowhere_Land.1"); },
      [] { new vek::time_get_byname<unsigned short>("Nowhere_Land.1"); },
      [] { new vek::time_put_byname<unsigned short>("Nowhere_Land.1"); },
  };
  // Each constructor must throw by itself; returning normally is recorded as a failure and the
  // loop goes on to the next maker.
  for (auto make : makers) {
    try {
      make();
      ADD_FAILURE() << "no exception";
    } catch (const vek::runtime_error& e) {
      EXPECT_STREQ(e.what(), "locale error");
    }
  }
  // Only the time category taken from German: numbers stay classic, dates are German.
  locale mixed(locale::classic(), kGerman, locale::time);
  // The German month name comes from the combined locale alone; the classic locale it was built
  // from must still say March.
  EXPECT_EQ(Put<char>(mixed, MakeDate(2003, 2, 5, 3), "%B"), "M\xE4rz");
  EXPECT_EQ(Put<char>(locale::classic(), MakeDate(2003, 2, 5, 3), "%B"), "March");
}

// The four short date formats cover day-first, month-first and year-first text, so reading back
// can't depend on one fixed field order.
TYPED_TEST(TimeByname, RoundTripOfEveryDayThrough2030) {
  for (const char* name : {kGerman, kEnglishUS, kEnglishUK, kJapanese}) {
    EXPECT_EQ(time_test::RoundTripEveryDay<TypeParam>(locale(name)), time_test::kDaysOf2000To2030)
        << name;
  }
}

}  // namespace
