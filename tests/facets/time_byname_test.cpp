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

#include "streams/test_buffers.h"

namespace {

using vek::ios_base;
using vek::locale;

const char kGerman[] = "German_Germany.1252";
const char kEnglishUS[] = "English_United States.1252";
const char kEnglishUK[] = "English_United Kingdom.1252";
const char kJapanese[] = "Japanese_Japan.932";

std::tm MakeDate(int year, int mon, int mday, int wday) {
  std::tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = mon;
  t.tm_mday = mday;
  t.tm_wday = wday;
  t.tm_hour = 23;
  t.tm_min = 59;
  t.tm_sec = 58;
  return t;
}

template <class C>
std::vector<C> Chars(const std::string& s) {
  std::vector<C> out;
  for (char c : s) out.push_back(static_cast<C>(static_cast<unsigned char>(c)));
  return out;
}

// Writes through the locale's time_put facet on a stream imbued with that locale; the result
// holds the characters' codes as bytes (every test text is in one code page).
template <class C>
std::string Put(const locale& loc, const std::tm& t, const std::string& pattern) {
  vek_test::MemoryBuf<C> buf(16);
  vek::basic_ios<C> stream(&buf);
  stream.imbue(loc);
  std::vector<C> p = Chars<C>(pattern);
  vek::use_facet<vek::time_put<C> >(loc).put(vek::ostreambuf_iterator<C>(&buf), stream, C(' '), &t,
                                             p.data(), p.data() + p.size());
  return buf.written().c_str();
}

template <class C>
int GetDate(const locale& loc, const std::string& text, std::tm& t) {
  vek_test::MemoryBuf<C> buf;
  buf.set_input(text.c_str());
  vek::basic_ios<C> stream(&buf);
  stream.imbue(loc);
  int err = -1;
  vek::use_facet<vek::time_get<C> >(loc).get_date(vek::istreambuf_iterator<C>(&buf),
                                                  vek::istreambuf_iterator<C>(), stream, err, &t);
  return err;
}

template <class C>
class TimeByname : public ::testing::Test {};
typedef ::testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(TimeByname, CharTypes);

TYPED_TEST(TimeByname, GermanNamesInTheirCodePage) {
  locale german(kGerman);
  const std::tm march5th = MakeDate(2003, 2, 5, 3);
  EXPECT_EQ(Put<TypeParam>(german, march5th, "%A, %d. %B %Y"), "Mittwoch, 05. M\xE4rz 2003");
  EXPECT_EQ(Put<TypeParam>(german, march5th, "%x|%X"), "05.03.3|23:59:58");
  EXPECT_EQ(Put<TypeParam>(german, march5th, "%#x"), "5. M\xE4rz 2003");
  EXPECT_EQ(Put<TypeParam>(german, MakeDate(2003, 11, 1, 1), "%a %b"), "Mo. Dez.");
}

TYPED_TEST(TimeByname, GermanReadsItsOwnShortDate) {
  locale german(kGerman);
  const std::tm december1st = MakeDate(2003, 11, 1, 1);
  std::string text = Put<TypeParam>(german, december1st, "%x");
  std::tm back = {};
  EXPECT_EQ(GetDate<TypeParam>(german, text, back), ios_base::goodbit) << text;
  EXPECT_EQ(back.tm_mday, 1);
  EXPECT_EQ(back.tm_mon, 11);
  EXPECT_EQ(back.tm_year, 3);  // the two-digit year as written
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
    vek_test::MemoryBuf<TypeParam> buf;
    buf.set_input(c.text);
    vek::basic_ios<TypeParam> stream(&buf);
    std::tm t = {};
    t.tm_mon = t.tm_wday = 6;
    int err = -1;
    vek::istreambuf_iterator<TypeParam> in(&buf), end;
    if (c.month)
      get.get_monthname(in, end, stream, err, &t);
    else
      get.get_weekday(in, end, stream, err, &t);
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
      {kGerman, vek::time_base::dmy},
      {kEnglishUS, vek::time_base::no_order},  // %#m/%#d/%y: the first letter is '#'
      {kEnglishUK, vek::time_base::no_order},  // %d/%m/%Y: upper-case year
      {kJapanese, vek::time_base::no_order},
      {"Spanish_Mexico.1252", vek::time_base::dmy},
      {"Spanish_Panama.1252", vek::time_base::mdy},
  };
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
  const vek::_Time_Info& info = vek::use_facet<vek::time_put<char> >(us)._M_timeinfo;
  EXPECT_STREQ(info._M_weekdays[3].c_str(), "Wed");
  EXPECT_STREQ(info._M_weekdays[10].c_str(), "Wednesday");
  EXPECT_STREQ(info._M_months[2].c_str(), "Mar");
  EXPECT_STREQ(info._M_months[14].c_str(), "March");
  EXPECT_STREQ(info._M_designators[0].c_str(), "AM");
  EXPECT_STREQ(info._M_designators[1].c_str(), "PM");
  EXPECT_STREQ(info._M_fmt_time.c_str(), "%#I:%M:%S %p");
  EXPECT_STREQ(info._M_fmt_date.c_str(), "%#m/%#d/%y");
  EXPECT_STREQ(info._M_fmt_date_time.c_str(), "%#m/%#d/%y %#I:%M:%S %p");
  EXPECT_STREQ(info._M_fmt_long_date.c_str(), "%B %#d, %Y");
  EXPECT_STREQ(info._M_fmt_long_date_time.c_str(), "%B %#d, %Y %#I:%M:%S %p");
  EXPECT_EQ(Put<char>(us, MakeDate(2003, 11, 1, 1), "%c"), "12/1/3 11:59:58 PM");
}

TEST(TimeBynameConstruction, UnknownNamesThrowAndTimeCategoryAlone) {
  // A facet that did get made would leak here; the test fails then anyway.
  void (*makers[])() = {
      [] { new vek::time_get_byname<char>("Nowhere_Land.1"); },
      [] { new vek::time_put_byname<char>("Nowhere_Land.1"); },
      [] { new vek::time_get_byname<unsigned short>("Nowhere_Land.1"); },
      [] { new vek::time_put_byname<unsigned short>("Nowhere_Land.1"); },
  };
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
  EXPECT_EQ(Put<char>(mixed, MakeDate(2003, 2, 5, 3), "%B"), "M\xE4rz");
  EXPECT_EQ(Put<char>(locale::classic(), MakeDate(2003, 2, 5, 3), "%B"), "March");
}

// Every day of 2000 to 2030 through the locale's %x and get_date: day and month come back;
// the year comes back whole under %Y and as the written two-digit number under %y.
TYPED_TEST(TimeByname, RoundTripOfEveryDayThrough2030) {
  for (const char* name : {kGerman, kEnglishUS, kEnglishUK, kJapanese}) {
    locale loc(name);
    const std::string& fmt =
        vek::use_facet<vek::time_get<TypeParam> >(loc)._M_timeinfo._M_fmt_date.c_str();
    const bool full_year = fmt.find("%Y") != std::string::npos;
    std::tm day = MakeDate(2000, 0, 1, 6);
    day.tm_hour = 12;
    int checked = 0;
    for (std::time_t when = std::mktime(&day);; when += 86400) {
      day = *std::localtime(&when);
      if (day.tm_year > 130) break;
      std::string text = Put<TypeParam>(loc, day, "%x");
      std::tm back = {};
      ASSERT_EQ(GetDate<TypeParam>(loc, text, back), ios_base::goodbit) << name << " " << text;
      ASSERT_EQ(back.tm_mday, day.tm_mday) << name << " " << text;
      ASSERT_EQ(back.tm_mon, day.tm_mon) << name << " " << text;
      ASSERT_EQ(back.tm_year, full_year ? day.tm_year : (day.tm_year + 1900) % 100)
          << name << " " << text;
      ++checked;
    }
    EXPECT_EQ(checked, 11323) << name;
  }
}

}  // namespace
