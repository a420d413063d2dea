// Reading numbers, names and formats for the time facets, over narrow and wide buffers.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vek/__time_parse>

namespace {

using vek::_Time_Info;

// Checks three readers that move an input cursor forward by reference: a decimal reader, a name
// picker and a format-driven time parser. Table cases state the result together with the number of
// characters taken, because failed reads also move the cursor. ConsumedBoth runs a reader on char
// and on unsigned short text and requires equal outcomes; CheckPicks and ParseBoth build on it,
// then run the narrow reader again for what the returned count does not carry. Name tables come
// from the classic time info, which each test fills for itself.
const int kFailbit = 4;

_Time_Info ClassicInfo() {
  _Time_Info info;
  vek::__fill_classic_time_info(info);
  return info;
}

// The cast through unsigned char keeps bytes from 0x80 up at 0x80 to 0xFF; a signed char would be
// sign-extended, giving 0xFFE4 for 0xE4.
std::vector<unsigned short> Wide(const std::string& s) {
  std::vector<unsigned short> w;
  for (char c : s) w.push_back(static_cast<unsigned char>(c));
  return w;
}

// Runs a reader over the text in both character types and checks that both agree on the
// result and on how many characters were consumed, which is returned.
template <class Reader>
size_t ConsumedBoth(const std::string& text, Reader read) {
  const char* in = text.data();
  auto narrow = read(in, static_cast<const char*>(text.data() + text.size()));
  const std::vector<unsigned short> wide = Wide(text);
  // The reader advances this cursor itself, so its distance from wide.data() is the count taken.
  const unsigned short* win = wide.data();
  auto wresult = read(win, wide.data() + wide.size());
  EXPECT_EQ(narrow, wresult) << text;
  EXPECT_EQ(in - text.data(), win - wide.data()) << text;
  return static_cast<size_t>(in - text.data());
}

TEST(TimeReadNumber, DigitsSignsAndOverflow) {
  // Without a leading digit the value stays -7 and nothing is taken. On overflow the value becomes
  // INT_MAX and the remaining digits are still taken: the twenty nines stop at the colon, 20
  // characters in. Leading zeros do not count towards overflow, so 21 characters can yield 12.
  struct {
    const char* text;
    bool ok;
    int value;
    size_t consumed;
  } cases[] = {
      {"2003", true, 2003, 4},
      {"07x", true, 7, 2},
      {"0", true, 0, 1},
      {"", false, -7, 0},
      {"-5", false, -7, 0},
      {"+5", false, -7, 0},
      {" 5", false, -7, 0},
      {"2147483647", true, INT_MAX, 10},
      {"2147483648", false, INT_MAX, 10},
      {"99999999999999999999:", false, INT_MAX, 20},
      {"000000000000000000012", true, 12, 21},
  };
  for (const auto& c : cases) {
    size_t consumed = ConsumedBoth(c.text, [&](auto& in, auto end) {
      // Starting from -7 tells an untouched value apart from a stored 0.
      int v = -7;
      bool ok = vek::__read_decimal_number(in, end, v);
      EXPECT_EQ(ok, c.ok) << c.text;
      EXPECT_EQ(v, c.value) << c.text;
      return v;
    });
    EXPECT_EQ(consumed, c.consumed) << c.text;
  }
}

TEST(TimeReadNumber, WideCharactersBeyondAsciiAreNoDigits) {
  const unsigned short text[] = {'1', 0x0661, '2'};  // an Arabic-Indic digit in the middle
  const unsigned short* in = text;
  int v = 0;
  EXPECT_TRUE(vek::__read_decimal_number(in, text + 3, v));
  EXPECT_EQ(v, 1);
  EXPECT_EQ(in, text + 1);
}

// The consumed count matters for failed matches too, since characters taken before the failure are
// not given back.
struct PickCase {
  const char* text;
  int index;  // -1: no match
  size_t consumed;
};

void CheckPicks(const std::vector<std::string>& names, const PickCase* first,
                const PickCase* last) {
  // The table is filled completely before begin and end are taken, as push_back may move the
  // strings.
  std::vector<vek::basic_string<char> > table;
  for (const std::string& n : names) table.push_back(vek::basic_string<char>(n.c_str()));
  const vek::basic_string<char>* begin = table.data();
  const vek::basic_string<char>* end = begin + table.size();
  for (const PickCase* c = first; c != last; ++c) {
    size_t consumed = ConsumedBoth(c->text, [&](auto& in, auto in_end) {
      const vek::basic_string<char>* hit = vek::__pick_name(in, in_end, begin, end);
      return hit == end ? -1 : static_cast<int>(hit - begin);
    });
    const char* in = c->text;
    // ConsumedBoth has only shown that both widths pick the same index; this narrow run compares
    // that index with the expected one.
    const vek::basic_string<char>* hit =
        vek::__pick_name(in, c->text + std::string(c->text).size(), begin, end);
    EXPECT_EQ(hit == end ? -1 : int(hit - begin), c->index) << c->text;
    EXPECT_EQ(consumed, c->consumed) << c->text;
  }
}

TEST(TimePickName, WeekdaysLongestMatch) {
  _Time_Info info = ClassicInfo();
  std::vector<std::string> names;
  for (const auto& n : info._M_weekdays) names.push_back(n.c_str());
  // Indices 0 to 6 are the abbreviations and 7 to 13 the full names. In "Tues " the s drops Tue
  // and keeps Tuesday alive, then the space drops Tuesday, so nothing matches after four
  // characters. In "Tue " the space fits no candidate and Tue, already complete, wins.
  const PickCase cases[] = {
      {"Tuesday", 9, 7}, {"Tue ", 2, 3},      {"Tues ", -1, 4},     {"Tue", 2, 3},
      {"Sunday!", 7, 6}, {"Sun.", 0, 3},      {"Sundx", -1, 4},     {"S", -1, 1},
      {"Wed", 3, 3},     {"Thursday", 11, 8}, {"Thu,", 4, 3},       {"xyz", -1, 0},
      {"", -1, 0},       {"sunday", -1, 0},   {"Saturdays", 13, 8},
  };
  CheckPicks(names, cases, cases + sizeof cases / sizeof *cases);
}

TEST(TimePickName, MonthsWithSharedPrefixes) {
  _Time_Info info = ClassicInfo();
  std::vector<std::string> all, abbreviated;
  for (const auto& n : info._M_months) all.push_back(n.c_str());
  abbreviated.assign(all.begin(), all.begin() + 12);
  // Full names start at index 12. May completes as both 4 and 16, and the later index is reported.
  // "Junk" stops before the k, which does not continue June, leaving Jun.
  const PickCase all_cases[] = {
      {"Ma", -1, 2}, {"May", 16, 3},  {"Mar ", 2, 3},  {"March", 14, 5},
      {"Jun", 5, 3}, {"June", 17, 4}, {"Jul 4", 6, 3}, {"Junk", 5, 3},
  };
  CheckPicks(all, all_cases, all_cases + sizeof all_cases / sizeof *all_cases);
  // Among the abbreviated names alone the race ends on the character that completes the name.
  const PickCase abbreviated_cases[] = {
      {"Jun", 5, 3}, {"Jul", 6, 3}, {"June", 5, 3}, {"Mar", 2, 3}, {"May", 4, 3}, {"Ju", -1, 2},
  };
  CheckPicks(abbreviated, abbreviated_cases,
             abbreviated_cases + sizeof abbreviated_cases / sizeof *abbreviated_cases);
}

TEST(TimePickName, EmptyNamesAndLongNames) {
  const std::string long_name(100, 'z');
  // Empty names are never picked, not even when the input matches nothing else.
  const PickCase cases[] = {
      {"zzz", 1, 3},
      {"zzzz", 1, 3},
  };
  CheckPicks({"", "zzz", ""}, cases, cases + 2);
  // The case below keeps a pointer into this string, so it must outlive the CheckPicks call.
  const std::string text = long_name + "!";
  const PickCase long_cases[] = {{text.c_str(), 1, 100}, {"zz", -1, 2}};
  CheckPicks({"zq", long_name}, long_cases, long_cases + 2);
  const PickCase none[] = {{"abc", -1, 0}};
  CheckPicks({}, none, none + 1);
  CheckPicks({"", ""}, none, none + 1);
}

TEST(TimePickName, OnlyTheFirst64CandidatesTakePart) {
  std::vector<std::string> names(70, "x");
  names[69] = "abc";
  const PickCase cases[] = {{"abc", -1, 0}};
  CheckPicks(names, cases, cases + 1);
  // Index 63 is the last one considered; the equal name at 69 stays out of the race.
  names[63] = "abc";
  const PickCase found[] = {{"abc", 63, 3}};
  CheckPicks(names, found, found + 1);
}

// The field whole is true when the parser returned the end of the format, which is separate from
// err: parsing can stop early with err still 0.
struct FormatResult {
  bool whole;
  int err;
  std::tm t;
  size_t consumed;
};

FormatResult ParseBoth(const std::string& format, const std::string& text, const _Time_Info& info) {
  FormatResult r = {};
  std::tm wide_tm = {};
  int wide_err = 0;
  r.consumed = ConsumedBoth(text, [&](auto& in, auto end) {
    std::tm t = {};
    int err = 0;
    const char* stop = vek::__parse_time_by_format(in, end, format.data(),
                                                   format.data() + format.size(), info, err, &t);
    // The lambda runs once per character type, and the unit size tells which run is storing its
    // results.
    if (sizeof(*in) == 1) {
      r.t = t;
      r.err = err;
    } else {
      wide_tm = t;
      wide_err = err;
    }
    // Returning the format offset makes ConsumedBoth also compare how far each width got in the
    // format.
    return stop - format.data();
  });
  const char* in = text.data();
  std::tm t = {};
  int err = 0;
  r.whole = vek::__parse_time_by_format(in, text.data() + text.size(), format.data(),
                                        format.data() + format.size(), info, err,
                                        &t) == format.data() + format.size();
  EXPECT_EQ(wide_err, r.err);
  EXPECT_EQ(wide_tm.tm_year, r.t.tm_year);
  EXPECT_EQ(wide_tm.tm_mon, r.t.tm_mon);
  EXPECT_EQ(wide_tm.tm_mday, r.t.tm_mday);
  return r;
}

TEST(TimeParseFormat, ClassicDates) {
  _Time_Info info = ClassicInfo();
  FormatResult r = ParseBoth("%m/%d/%y", "12/01/03", info);
  EXPECT_TRUE(r.whole);
  EXPECT_EQ(r.err, 0);
  EXPECT_EQ(r.t.tm_mon, 11);
  EXPECT_EQ(r.t.tm_mday, 1);
  EXPECT_EQ(r.t.tm_year, 3);

  // The month is stored before the range check stops the parse: 13 becomes 12 and the slash stays
  // unread.
  r = ParseBoth("%m/%d/%y", "13/01/03", info);
  EXPECT_FALSE(r.whole);
  EXPECT_EQ(r.err, kFailbit);
  EXPECT_EQ(r.t.tm_mon, 12);
  EXPECT_EQ(r.consumed, 2u);

  // The # modifier is accepted and changes nothing here. %Y stores years since 1900, so 2003 gives
  // 103, whereas %y above stores 03 as 3.
  r = ParseBoth("%#m/%#d/%Y", "12/1/2003", info);
  EXPECT_TRUE(r.whole);
  EXPECT_EQ(r.t.tm_mon, 11);
  EXPECT_EQ(r.t.tm_mday, 1);
  EXPECT_EQ(r.t.tm_year, 103);
}

TEST(TimeParseFormat, RangeChecksAndStops) {
  _Time_Info info = ClassicInfo();
  // Day and month are range-checked and set the failbit, but 25:61 passes as hour and minute. A
  // failed %H, a partial name or a literal mismatch stops the parse with err 0. Unknown
  // directives, %n, %% and a trailing % take no input.
  struct {
    const char* format;
    const char* text;
    bool whole;
    int err;
    size_t consumed;
  } cases[] = {
      {"%d", "0", false, kFailbit, 1},  {"%d", "32", false, kFailbit, 2},
      {"%d", "31", true, 0, 2},         {"%d", "x", false, kFailbit, 0},
      {"%m", "0", false, kFailbit, 1},  {"%m", "12", true, 0, 2},
      {"%H:%M", "25:61", true, 0, 5},   {"%H:%M", "10-30", false, 0, 3},
      {"%H:%M", "10", false, 0, 2},     {"%H:%M:%S", "x", false, 0, 0},
      {"%a %b", "Mon Dec", true, 0, 7}, {"%a", "Mo", false, 0, 2},
      {"%q%n%%x", "x", true, 0, 1},     {"a%", "ab", true, 0, 1},
      {"a%d", "a", false, 0, 1},        {"%A, %B %d", "Monday, December 1", true, 0, 18},
  };
  for (const auto& c : cases) {
    FormatResult r = ParseBoth(c.format, c.text, info);
    EXPECT_EQ(r.whole, c.whole) << c.format << " / " << c.text;
    EXPECT_EQ(r.err, c.err) << c.format << " / " << c.text;
    EXPECT_EQ(r.consumed, c.consumed) << c.format << " / " << c.text;
  }
}

TEST(TimeParseFormat, FieldsStoredAsRead) {
  _Time_Info info = ClassicInfo();
  // PM adds 12 to the hour already read, 7 + 12 = 19, and day 335 is stored zero-based as 334.
  FormatResult r =
      ParseBoth("%I:%M %p, day %j of %Y, a %A", "07:30 PM, day 335 of 2003, a Monday", info);
  EXPECT_TRUE(r.whole);
  EXPECT_EQ(r.t.tm_hour, 19);
  EXPECT_EQ(r.t.tm_min, 30);
  EXPECT_EQ(r.t.tm_yday, 334);
  EXPECT_EQ(r.t.tm_year, 103);
  EXPECT_EQ(r.t.tm_wday, 1);
  r = ParseBoth("%I%p", "12AM", info);
  EXPECT_EQ(r.t.tm_hour, 12);  // no 12-hour conversion
  // Both directives write tm_mon, so the later one, March, remains.
  r = ParseBoth("%b %B", "Feb March", info);
  EXPECT_EQ(r.t.tm_mon, 2);
}

TEST(TimeParseFormat, FailedNumbersStillAdjustYearAndMonth) {
  _Time_Info info = ClassicInfo();
  // The failed read leaves the zeroed field at 0 and the offset is still applied: 0 - 1900 for the
  // year, 0 - 1 for the month. The day of the year stays 0 instead.
  FormatResult r = ParseBoth("%Y", "x", info);
  EXPECT_FALSE(r.whole);
  EXPECT_EQ(r.t.tm_year, -1900);
  r = ParseBoth("%m", "x", info);
  EXPECT_EQ(r.t.tm_mon, -1);
  EXPECT_EQ(r.err, kFailbit);
  r = ParseBoth("%j", "x", info);
  EXPECT_EQ(r.t.tm_yday, 0);
}

TEST(TimeParseFormat, ALiteralMismatchConsumesTheCharacter) {
  _Time_Info info = ClassicInfo();
  // The slash is compared with the dot and taken although it differs, giving two characters; only
  // the returned format position reveals the mismatch.
  FormatResult r = ParseBoth("%d.%m", "1/2", info);
  EXPECT_FALSE(r.whole);
  EXPECT_EQ(r.consumed, 2u);
  EXPECT_EQ(r.err, 0);
}

}  // namespace
