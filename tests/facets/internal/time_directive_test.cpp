// The text of single time directives over the classic record, and the date order of formats.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <vek/__time_info>

namespace {

using vek::_Time_Info;

// Gives each test its own record, so a test may overwrite formats or names without affecting the
// others.
_Time_Info ClassicInfo() {
  _Time_Info info;
  vek::__fill_classic_time_info(info);
  return info;
}

// 2003-12-01 09:05:03, a Monday, day 334 of the year.
std::tm December1st2003() {
  // tm counts months and days of the year from 0 and years from 1900, hence 11 for December and
  // 103 for 2003. The eleven months before December 2003 add up to 334 days.
  std::tm t = {};
  t.tm_year = 103;
  t.tm_mon = 11;
  t.tm_mday = 1;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  t.tm_wday = 1;
  t.tm_yday = 334;
  return t;
}

// Returns the whole text of one directive, whatever its length. The routine reports the length it
// needs even when the buffer is shorter, so a result above 16 leads to a second call with exactly
// that much room, which must report the same length again.
std::string Directive(const _Time_Info& info, const std::tm& t, char format, char modifier = 0) {
  std::string text(16, '\0');
  size_t n = vek::__time_directive_text(&text[0], text.size(), format, modifier, info, &t);
  if (n > text.size()) {  // a second pass with the length the first one reported
    text.assign(n, '\0');
    EXPECT_EQ(vek::__time_directive_text(&text[0], n, format, modifier, info, &t), n);
  }
  text.resize(n);
  return text;
}

// Short and full names share one array: weekdays 0 to 6 are short and 7 to 13 full, months 0 to 11
// short and 12 to 23 full. The full name of May is therefore at 12 + 4 = 16.
TEST(TimeInfo, ClassicRecord) {
  _Time_Info info = ClassicInfo();
  EXPECT_STREQ(info._M_weekdays[0].c_str(), "Sun");
  EXPECT_STREQ(info._M_weekdays[6].c_str(), "Sat");
  EXPECT_STREQ(info._M_weekdays[7].c_str(), "Sunday");
  EXPECT_STREQ(info._M_weekdays[13].c_str(), "Saturday");
  EXPECT_STREQ(info._M_months[0].c_str(), "Jan");
  EXPECT_STREQ(info._M_months[11].c_str(), "Dec");
  EXPECT_STREQ(info._M_months[12].c_str(), "January");
  EXPECT_STREQ(info._M_months[23].c_str(), "December");
  EXPECT_STREQ(info._M_designators[0].c_str(), "AM");
  EXPECT_STREQ(info._M_designators[1].c_str(), "PM");
  EXPECT_STREQ(info._M_fmt_time.c_str(), "%H:%M:%S");
  EXPECT_STREQ(info._M_fmt_date.c_str(), "%m/%d/%y");
  EXPECT_STREQ(info._M_fmt_date_time.c_str(), "%a %b %e %H:%M:%S %Y");
  EXPECT_TRUE(info._M_fmt_long_date.empty());
  EXPECT_TRUE(info._M_fmt_long_date_time.empty());

  _Time_Info copy(info);
  EXPECT_STREQ(copy._M_months[16].c_str(), "May");
  _Time_Info assigned;
  assigned = info;
  EXPECT_STREQ(assigned._M_fmt_date_time.c_str(), info._M_fmt_date_time.c_str());
}

struct DirectiveCase {
  char format;
  char modifier;
  const char* text;
};

TEST(TimeDirective, EveryDirectiveOnADate) {
  // The '#' modifier drops the leading zero of numeric fields and selects the long formats for c
  // and x, which are empty in the classic record, hence the empty texts. The year in two digits is
  // not padded: 103 gives "3", and so x gives "12/01/3". Unknown directives write nothing, and E
  // and O leave the rows shown here unchanged.
  const DirectiveCase cases[] = {
      {'a', 0, "Mon"},
      {'A', 0, "Monday"},
      {'b', 0, "Dec"},
      {'B', 0, "December"},
      {'c', 0, "Mon Dec  1 09:05:03 2003"},
      {'c', '#', ""},
      {'d', 0, "01"},
      {'d', '#', "1"},
      {'e', 0, " 1"},
      {'H', 0, "09"},
      {'H', '#', "9"},
      {'I', 0, "09"},
      {'I', '#', "9"},
      {'j', 0, "335"},
      {'m', 0, "12"},
      {'m', '#', "12"},
      {'M', 0, "05"},
      {'M', '#', "5"},
      {'p', 0, "AM"},
      {'S', 0, "03"},
      {'S', '#', "3"},
      {'U', 0, "48"},
      {'w', 0, "1"},
      {'W', 0, "48"},
      {'x', 0, "12/01/3"},
      {'x', '#', ""},
      {'X', 0, "09:05:03"},
      {'X', '#', "09:05:03"},
      {'y', 0, "3"},
      {'Y', 0, "2003"},
      {'%', 0, "%"},
      {'q', 0, ""},
      {'E', 0, ""},
      {'a', 'E', "Mon"},
      {'H', 'O', "09"},
  };
  _Time_Info info = ClassicInfo();
  std::tm t = December1st2003();
  for (const DirectiveCase& c : cases) {
    // The modifier is printed as a number because its usual value is a null character.
    EXPECT_EQ(Directive(info, t, c.format, c.modifier), c.text)
        << "directive " << c.format << " modifier " << int(c.modifier);
  }
}

TEST(TimeDirective, HoursAroundMidnightAndNoon) {
  _Time_Info info = ClassicInfo();
  std::tm t = December1st2003();
  // The twelve-hour clock shows hours 0 and 12 as 12, while the designator changes at 12: hour 12
  // is "12" with PM, hour 13 is "01" with PM.
  struct {
    int hour;
    const char* twelve_hour;
    const char* designator;
  } cases[] = {
      {0, "12", "AM"}, {11, "11", "AM"}, {12, "12", "PM"}, {13, "01", "PM"}, {23, "11", "PM"}};
  for (const auto& c : cases) {
    t.tm_hour = c.hour;
    EXPECT_EQ(Directive(info, t, 'I'), c.twelve_hour) << c.hour;
    EXPECT_EQ(Directive(info, t, 'p'), c.designator) << c.hour;
  }
  t.tm_hour = 0;
  t.tm_min = 30;
  EXPECT_EQ(Directive(info, t, 'I') + Directive(info, t, 'p'), "12AM");
}

TEST(TimeDirective, CalendarCounters) {
  _Time_Info info = ClassicInfo();
  std::tm t = {};
  t.tm_year = 100;  // 1 January 2000, a Saturday
  t.tm_mday = 1;
  t.tm_wday = 6;
  // The day of the year is counted from 1 but not padded to three digits.
  EXPECT_EQ(Directive(info, t, 'j'), "1");
  // The expected weeks follow (yday + 7 - days since the week began) / 7. On this Saturday, 6 days
  // after Sunday, that is (0 + 7 - 6) / 7 = 0.
  EXPECT_EQ(Directive(info, t, 'U'), "0");
  EXPECT_EQ(Directive(info, t, 'W'), "0");
  EXPECT_EQ(Directive(info, t, 'y'), "0");
  t.tm_yday = 1;  // Sunday 2 January: the first Sunday-based week starts
  t.tm_wday = 0;
  // Sunday 2 January gives (1 + 7 - 0) / 7 = 1 for Sunday-based weeks, but lies 6 days after
  // Monday, so the other count is (1 + 7 - 6) / 7 = 0.
  EXPECT_EQ(Directive(info, t, 'U'), "1");
  EXPECT_EQ(Directive(info, t, 'W'), "0");
  t.tm_yday = 2;  // Monday 3 January: the first Monday-based week starts
  t.tm_wday = 1;
  EXPECT_EQ(Directive(info, t, 'U'), "1");
  EXPECT_EQ(Directive(info, t, 'W'), "1");
  t.tm_yday = 365;
  EXPECT_EQ(Directive(info, t, 'j'), "366");
}

TEST(TimeDirective, TwoDigitFieldsKeepTheirFirstTwoCharacters) {
  _Time_Info info = ClassicInfo();
  std::tm t = December1st2003();
  // Values outside the calendar are cut, not rejected: 123 keeps "12", and -5, padded to "-05",
  // keeps "-0".
  t.tm_sec = 123;
  EXPECT_EQ(Directive(info, t, 'S'), "12");
  EXPECT_EQ(Directive(info, t, 'S', '#'), "12");
  t.tm_min = -5;
  EXPECT_EQ(Directive(info, t, 'M'), "-0");
  t.tm_year = 1999 - 1900;
  EXPECT_EQ(Directive(info, t, 'y'), "99");
  t.tm_year = -1900;  // year 0
  EXPECT_EQ(Directive(info, t, 'Y'), "0");
  t.tm_year = -1905;
  EXPECT_EQ(Directive(info, t, 'y'), "-5");
  EXPECT_EQ(Directive(info, t, 'Y'), "-5");
  // Directive e pads with a space to two characters but does not cut, so 100 and -12 appear in
  // full. Directive d cuts both to two characters, with or without '#'. The forms differ for -3:
  // padding makes it "-03" and then "-0", while '#' leaves "-3".
  struct {
    int mday;
    const char* d;
    const char* alternate_d;
    const char* e;
  } days[] = {{0, "00", "0", " 0"},   {7, "07", "7", " 7"},    {10, "10", "10", "10"},
              {31, "31", "31", "31"}, {99, "99", "99", "99"},  {100, "10", "10", "100"},
              {-3, "-0", "-3", "-3"}, {-12, "-1", "-1", "-12"}};
  for (const auto& c : days) {
    t.tm_mday = c.mday;
    EXPECT_EQ(Directive(info, t, 'd'), c.d) << c.mday;
    EXPECT_EQ(Directive(info, t, 'd', '#'), c.alternate_d) << c.mday;
    EXPECT_EQ(Directive(info, t, 'e'), c.e) << c.mday;
  }
}

TEST(TimeDirective, IndicesOutsideTheTablesWriteNothing) {
  _Time_Info info = ClassicInfo();
  std::tm t = December1st2003();
  // The index must be checked before the offset to the full names is added. Weekday 7 is a valid
  // slot of the shared array and would give "Sunday" as a short name; month -1 would give "Dec" as
  // a full one.
  t.tm_wday = 7;
  t.tm_mon = -1;
  t.tm_hour = 24;
  for (char f : {'a', 'A', 'b', 'B', 'p'}) EXPECT_EQ(Directive(info, t, f), "") << f;
  t.tm_wday = -1;
  t.tm_mon = 12;
  for (char f : {'a', 'A', 'b', 'B'}) EXPECT_EQ(Directive(info, t, f), "") << f;
  char buf[8] = "unused";
  // A null time yields length 0 and leaves the buffer as it was, without even a terminator.
  EXPECT_EQ(vek::__time_directive_text(buf, sizeof buf, 'Y', 0, info, nullptr), 0u);
  EXPECT_STREQ(buf, "unused");
}

TEST(TimeDirective, ExpansionsFollowTheRecordsFormats) {
  _Time_Info info = ClassicInfo();
  // Formats nest: the long date and time expands %#x, which in turn expands the long date. The
  // last format also checks that %% gives one percent sign and that a lone percent at the end is
  // kept.
  info._M_fmt_long_date = "%A, %#d. %B %Y";
  info._M_fmt_long_date_time = "%#x %X";
  info._M_fmt_date = "%#m/%#d/%Y (%%) 100%";
  std::tm t = December1st2003();
  EXPECT_EQ(Directive(info, t, 'x', '#'), "Monday, 1. December 2003");
  EXPECT_EQ(Directive(info, t, 'c', '#'), "Monday, 1. December 2003 09:05:03");
  EXPECT_EQ(Directive(info, t, 'x'), "12/1/2003 (%) 100%");
}

TEST(TimeDirective, SelfReferringFormatsStop) {
  _Time_Info info = ClassicInfo();
  info._M_fmt_date_time = "<%c>";
  std::tm t = December1st2003();
  std::string text = Directive(info, t, 'c');
  // Expansion stops after eight levels: each level writes its '<', expands the inner directive,
  // then writes '>'. The directive at the limit writes nothing, and the closing characters still
  // follow.
  EXPECT_EQ(text, "<<<<<<<<>>>>>>>>");
}

TEST(TimeDirective, LongExpansionsStayInsideTheBuffer) {
  _Time_Info info = ClassicInfo();
  info._M_months[23] = std::string(100, 'D').c_str();
  info._M_fmt_date_time = "%B %B %B %A %Y";
  std::tm t = December1st2003();
  const std::string expected = std::string(100, 'D') + " " + std::string(100, 'D') + " " +
                               std::string(100, 'D') + " Monday 2003";
  // The buffer is larger than the 64 characters passed as its size, so the 16 marked bytes behind
  // them show whether a write went too far.
  char buf[80];
  std::memset(buf, '#', sizeof buf);
  size_t n = vek::__time_directive_text(buf, 64, 'c', 0, info, &t);
  // The reported length is that of the uncut text, 314 characters, although 64 were written. A
  // caller relies on this to choose the size for a second call.
  EXPECT_EQ(n, expected.size());
  EXPECT_EQ(std::string(buf, 64), expected.substr(0, 64));
  for (size_t i = 64; i < sizeof buf; ++i) EXPECT_EQ(buf[i], '#') << i;
  EXPECT_EQ(Directive(info, t, 'c'), expected);

  // The fixed-buffer form cuts the text at the buffer's end.
  std::memset(buf, '#', sizeof buf);
  char* end = vek::__time_directive_text(buf, 'c', 0, info, &t);
  // This form returns the end of the text instead of a length, so a cut text ends at the buffer
  // size. ASSERT is used because the next line builds a string from that pointer.
  ASSERT_EQ(end, buf + vek::__time_directive_buffer_size);
  EXPECT_EQ(std::string(buf, end), expected.substr(0, 64));
  for (size_t i = 64; i < sizeof buf; ++i) EXPECT_EQ(buf[i], '#') << i;
  end = vek::__time_directive_text(buf, 'Y', 0, info, &t);
  EXPECT_EQ(std::string(buf, end), "2003");
}

TEST(TimeInfo, HoldsExactlyItsStrings) {
  // 14 weekday names, 24 month names, 2 designators and 5 formats make 45. A new member in the
  // record has to change this number.
  EXPECT_EQ(sizeof(_Time_Info), 45 * sizeof(vek::basic_string<char>));
}

// Literal text between directives is skipped, but the three directives must be exactly d, m and y
// in some accepted order. %Y, a '#' flag or a %B among the first three gives no_order, as do fewer
// than three directives and a null format.
TEST(TimeDateOrder, FromTheFirstThreeDirectives) {
  struct {
    const char* format;
    vek::time_base::dateorder order;
  } cases[] = {
      {"%d/%m/%y", vek::time_base::dmy},
      {"%m/%d/%y", vek::time_base::mdy},
      {"%y-%m-%d", vek::time_base::ymd},
      {"%y %d %m", vek::time_base::ydm},
      {"%#m/%#d/%Y", vek::time_base::no_order},
      {"%d/%m/%Y", vek::time_base::no_order},
      {"%d.%m.", vek::time_base::no_order},
      {"%d/%m/%", vek::time_base::no_order},
      {"", vek::time_base::no_order},
      {"ddmmyy", vek::time_base::no_order},
      {"%d %B %m %y", vek::time_base::no_order},
      {"day %d, month %m, year %y", vek::time_base::dmy},
      {nullptr, vek::time_base::no_order},
  };
  for (const auto& c : cases) {
    // The message replaces a null format with a word, because streaming a null character pointer
    // is not allowed.
    EXPECT_EQ(vek::__derive_date_order(c.format), c.order) << (c.format ? c.format : "null");
  }
}

}  // namespace
