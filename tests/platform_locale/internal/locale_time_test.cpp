// The time handle: names, AM/PM, and pictures converted into directives.
#include "platform_locale/c_locale.h"
#include "platform_locale/c_locale_impl.h"
#include "platform_locale/nls_patterns.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

using namespace _VEK;

namespace {

// Checks the steps that turn locale data into time formats, and then the handles that serve the
// results. ICU patterns become Windows-style pictures, and pictures become strftime-like
// directives; each conversion is tested alone with tables of input and expected text. Currency
// patterns are reduced to layout numbers in the same table-driven way. The later tests open real
// time handles through the time_handle guard and read names and formats from them, including from
// a second thread.
struct picture_case {
  const char* picture;
  const char* directives;
};

TEST(LocaleTime, DatePicturesBecomeDirectives) {
  // A run of letters is consumed from the left in the longest piece that has a directive, and the
  // rest is converted again: "ddddd" is dddd plus d, giving %A%#d, and "MMMMMM" is MMMM plus MM,
  // giving %B%m. The # form stands for a number without a leading zero. A literal percent sign is
  // doubled so that it is not taken for a directive, and an empty pair of quotes adds nothing.
  const picture_case cases[] = {
      {"M/d/yyyy", "%#m/%#d/%Y"},
      {"dddd, MMMM dd, yyyy", "%A, %B %d, %Y"},
      {"d 'de' MMMM 'de' yyyy", "%#d de %B de %Y"},
      {"ddddd", "%A%#d"},
      {"yyy", "%y%#y"},
      {"yyyyy", "%Y%#y"},
      {"MMMMMM", "%B%m"},
      {"ddd MMM yy", "%a %b %y"},
      {"100%", "100%%"},
      {"dd 'open", "%d "},  // an unclosed quote ends the result
      {"''d", "%#d"},
      {"", ""},
  };
  for (const picture_case& c : cases) {
    char out[256];
    __convert_date_picture(c.picture, out, sizeof out);
    EXPECT_STREQ(c.directives, out) << c.picture;
  }
}

TEST(LocaleTime, TimePicturesBecomeDirectives) {
  // Lower-case h is the 12-hour clock and upper-case H the 24-hour one, and both t and tt give %p.
  // "hhh" splits into hh and h. Letters that mean something only in dates are copied unchanged.
  const picture_case cases[] = {
      {"h:mm:ss tt", "%#I:%M:%S %p"}, {"HH:mm", "%H:%M"},
      {"H:m:s t", "%#H:%#M:%#S %p"},  {"hhh", "%I%#I"},
      {"HH'h'mm", "%Hh%M"},           {"dd", "dd"},  // not a time letter
  };
  for (const picture_case& c : cases) {
    char out[256];
    __convert_time_picture(c.picture, out, sizeof out);
    EXPECT_STREQ(c.directives, out) << c.picture;
  }
}

TEST(LocaleTime, ConversionStopsAtTheBufferSize) {
  char out[8];
  __convert_date_picture("dddd MMMM yyyy", out, sizeof out);
  // Eight bytes hold seven characters and the terminator. The cut counts characters and not
  // directives, so the %Y that would come next leaves only its percent sign.
  EXPECT_STREQ("%A %B %", out);
}

std::u16string picture_of(const std::u16string& pattern) {
  UChar out[64];
  int n = __nls::picture_of_date_pattern(reinterpret_cast<const UChar*>(pattern.data()),
                                         static_cast<int>(pattern.size()), out, 64);
  // A negative count means the output did not fit. It becomes a marker that equals none of the
  // expected pictures, so an overflow shows up as a plain mismatch.
  return n < 0 ? u"<overflow>" : std::u16string(reinterpret_cast<const char16_t*>(out), n);
}

TEST(LocaleTime, IcuPatternsBecomePictures) {
  struct pattern_case {
    std::u16string pattern, picture;
  };
  // A lone y widens to yyyy while yy stays, and E runs become d runs. Literal text is quoted
  // together with the spaces beside it, as in d' de 'MMMM. The narrow no-break space turns into an
  // ordinary one. Fields with no picture letter, such as the era and the time zone, are dropped
  // along with the space left at the end: "K:mm a, z" gives "h:mm tt,".
  const pattern_case cases[] = {
      {u"M/d/yy", u"M/d/yy"},
      {u"MMMM d, y", u"MMMM d, yyyy"},
      {u"EEEE, MMMM d, y", u"dddd, MMMM d, yyyy"},
      {u"EEE d MMM", u"ddd d MMM"},
      {u"h:mm:ss\u202Fa", u"h:mm:ss tt"},
      {u"HH:mm:ss", u"HH:mm:ss"},
      {u"d. MMMM y", u"d. MMMM yyyy"},
      {u"y\u5E74M\u6708d\u65E5", u"yyyy'\u5E74'M'\u6708'd'\u65E5'"},
      {u"d 'de' MMMM 'de' y", u"d' de 'MMMM' de 'yyyy"},
      {u"d\u200F/M\u200F/y GGGGG", u"d/M/yyyy"},  // direction marks and the era go
      {u"HH 'o''clock'", u"HH' oclock'"},
      {u"K:mm a, z", u"h:mm tt,"},
  };
  for (const pattern_case& c : cases)
    EXPECT_EQ(c.picture, picture_of(c.pattern)) << std::string(c.pattern.begin(), c.pattern.end());
  // Ten characters do not fit in four units. Unlike the conversion to directives, this one reports
  // -1 and does not return a shortened text.
  UChar tight[4];
  const std::u16string pattern = u"dd.MM.yyyy";
  EXPECT_EQ(-1, __nls::picture_of_date_pattern(reinterpret_cast<const UChar*>(pattern.data()),
                                               static_cast<int>(pattern.size()), tight, 4));
}

TEST(LocaleTime, CurrencyPatternsGiveLayoutNumbers) {
  struct layout_case {
    std::u16string pattern;
    // The first two columns describe positive amounts and the other three negative ones. The place
    // uses localeconv's numbers: 0 for parentheses, 1 for a sign before everything, 2 for after
    // everything, 3 for just before the symbol and 4 for just after it.
    int first, spaced, neg_first, neg_spaced, neg_place;
  };
  // The part after the semicolon describes negative amounts. Without one, they take the positive
  // layout with a leading sign, place 1, as the first two rows show. In the fifth row the minus
  // stands directly before the symbol, which gives 3.
  const layout_case cases[] = {
      {u"\u00A4#,##0.00", 1, 0, 1, 0, 1},
      {u"#,##0.00\u00A0\u00A4", 0, 1, 0, 1, 1},
      {u"\u00A4\u00A0#,##0.00;\u00A4\u00A0-#,##0.00", 1, 1, 1, 1, 4},
      {u"\u00A4#,##0.00;(\u00A4#,##0.00)", 1, 0, 1, 0, 0},
      {u"#,##0.00 \u00A4;#,##0.00 -\u00A4", 0, 1, 0, 1, 3},
      {u"#,##0.00\u00A4;#,##0.00\u00A4-", 0, 0, 0, 0, 2},
      {u"\u00A4 #,##0.00;-\u00A4 #,##0.00", 1, 1, 1, 1, 1},
  };
  for (const layout_case& c : cases) {
    __nls::currency_layout layout = __nls::layout_of_currency_pattern(
        reinterpret_cast<const UChar*>(c.pattern.data()), static_cast<int>(c.pattern.size()));
    SCOPED_TRACE(std::string(c.pattern.begin(), c.pattern.end()));
    EXPECT_EQ(c.first, layout.symbol_first[0]);
    EXPECT_EQ(c.spaced, layout.spaced[0]);
    EXPECT_EQ(c.neg_first, layout.symbol_first[1]);
    EXPECT_EQ(c.neg_spaced, layout.spaced[1]);
    EXPECT_EQ(c.neg_place, layout.sign_place[1]);
    // Index 0 is the positive layout and index 1 the negative. The positive sign takes the
    // negative one's place, except that parentheses become 1, since they mark negative amounts
    // only.
    EXPECT_EQ(c.neg_place == 0 ? 1 : c.neg_place, layout.sign_place[0]);
  }
}

// Owns one handle and closes it at scope exit, also when an ASSERT leaves the test early. Copying
// is deleted because two owners would close the same handle twice. The open may fail, so get() can
// return null and is checked before use.
class time_handle {
 public:
  explicit time_handle(const char* name) : _M_handle(_Locale_open_time(name)) {}
  ~time_handle() { _Locale_close_time(_M_handle); }
  time_handle(const time_handle&) = delete;
  time_handle& operator=(const time_handle&) = delete;
  _Locale_time* get() const { return _M_handle; }

 private:
  _Locale_time* _M_handle;
};

TEST(LocaleTime, NamesInTheHandlesCodePage) {
  struct names_case {
    const char* name;
    const char* march;
    const char* abbrev_march;
    const char* sunday;
    const char* monday;
    const char* abbrev_saturday;
  };
  // Expected texts are bytes in the code page of the handle, so the a-umlaut of the German March
  // is the single byte E4. In the last row code page 1252 has no Cyrillic letters, and each one
  // becomes a question mark: the four-letter month gives four of them.
  const names_case cases[] = {
      {"German_Germany.1252", "M\xE4rz", "Mrz", "Sonntag", "Montag", "Sa"},
      {"English_United States.1252", "March", "Mar", "Sunday", "Monday", "Sat"},
      // The nominative month name, as Windows gives it.
      {"Russian_Russia.1251", "\xCC\xE0\xF0\xF2", "\xEC\xE0\xF0",
       "\xE2\xEE\xF1\xEA\xF0\xE5\xF1\xE5\xED\xFC\xE5",
       "\xEF\xEE\xED\xE5\xE4\xE5\xEB\xFC\xED\xE8\xEA", "\xD1\xE1"},
      {"Japanese_Japan.932", "3\x8C\x8E", "3", "\x93\xFA\x97j\x93\xFA", "\x8C\x8E\x97j\x93\xFA",
       "\x93y"},
      {"Russian_Russia.1252", "????", "???", "???????????", "???????????", "??"},
  };
  for (const names_case& c : cases) {
    SCOPED_TRACE(c.name);
    time_handle t(c.name);
    ASSERT_NE(nullptr, t.get());
    // Months count from 0 for January, so March is 2. Days count from 0 for Sunday, so Saturday is
    // 6.
    EXPECT_STREQ(c.march, _Locale_month_names(t.get())[2]);
    EXPECT_STREQ(c.abbrev_march, _Locale_abbrev_month_names(t.get())[2]);
    EXPECT_STREQ(c.sunday, _Locale_day_names(t.get())[0]);
    EXPECT_STREQ(c.monday, _Locale_day_names(t.get())[1]);
    EXPECT_STREQ(c.abbrev_saturday, _Locale_abbrev_day_names(t.get())[6]);
  }
}

TEST(LocaleTime, EveryNameIsPresent) {
  time_handle t("French_France.1252");
  ASSERT_NE(nullptr, t.get());
  for (int i = 0; i < 12; ++i) {
    // The limits sit just under the shortest French names: "mai" has three bytes and passes "more
    // than 2", and "lundi" has five and passes "more than 4".
    EXPECT_GT(std::strlen(_Locale_month_names(t.get())[i]), 2u) << i;
    EXPECT_GT(std::strlen(_Locale_abbrev_month_names(t.get())[i]), 2u) << i;
  }
  for (int i = 0; i < 7; ++i) {
    EXPECT_GT(std::strlen(_Locale_day_names(t.get())[i]), 4u) << i;
    EXPECT_GT(std::strlen(_Locale_abbrev_day_names(t.get())[i]), 2u) << i;
  }
  EXPECT_STREQ("janvier", _Locale_month_names(t.get())[0]);
  // The literal is split because a hex escape takes in every hex digit that follows it; unsplit,
  // the c and e of "cembre" would become part of the escape.
  EXPECT_STREQ(
      "d\xE9"
      "cembre",
      _Locale_month_names(t.get())[11]);
  EXPECT_STREQ("samedi", _Locale_day_names(t.get())[6]);
}

struct formats_case {
  const char* name;
  const char* am;
  const char* pm;
  const char* date;
  const char* long_date;
  const char* time;
};

TEST(LocaleTime, FormatsAsDirectives) {
  const formats_case cases[] = {
      {"English_United States.1252", "AM", "PM", "%#m/%#d/%Y", "%A, %B %#d, %Y", "%#I:%M:%S %p"},
      // 24-hour locales have no AM/PM text.
      {"German_Germany.1252", "", "", "%d.%m.%Y", "%A, %#d. %B %Y", "%H:%M:%S"},
      {"Spanish-modern", "", "", "%d/%m/%Y", "%A, %d de %B de %Y", "%#H:%M:%S"},
      {"Japanese_Japan.932", "\x8C\xDF\x91O", "\x8C\xDF\x8C\xE3", "%Y/%m/%d",
       "%Y\x94N%#m\x8C\x8E%#d\x93\xFA", "%#H:%M:%S"},
  };
  for (const formats_case& c : cases) {
    SCOPED_TRACE(c.name);
    time_handle t(c.name);
    ASSERT_NE(nullptr, t.get());
    EXPECT_STREQ(c.am, _Locale_am_string(t.get()));
    EXPECT_STREQ(c.pm, _Locale_pm_string(t.get()));
    EXPECT_STREQ(c.date, _Locale_date_format(t.get()));
    EXPECT_STREQ(c.long_date, _Locale_long_date_format(t.get()));
    EXPECT_STREQ(c.time, _Locale_time_format(t.get()));
    // The combined formats are the date, one space and the time, so they need no columns of their
    // own: German gives "%d.%m.%Y %H:%M:%S". The std::string on the left makes this a comparison
    // of text, not of addresses.
    EXPECT_EQ(std::string(c.date) + " " + c.time, _Locale_date_time_format(t.get()));
    EXPECT_EQ(std::string(c.long_date) + " " + c.time, _Locale_long_date_time_format(t.get()));
  }
}

// The computed strings belong to their handle: another handle's, read on another thread,
// cannot change them, and a thread reads the same texts as every other.
TEST(LocaleTime, ComputedStringsBelongToTheHandle) {
  time_handle english("English_United States.1252"), german("German_Germany.1252");
  ASSERT_NE(nullptr, english.get());
  ASSERT_NE(nullptr, german.get());
  // This pointer is kept while the other thread reads the German format and is compared only
  // afterwards, so a buffer shared between handles would show up as changed text.
  const char* mine = _Locale_date_format(english.get());
  const char* other_thread = 0;
  // The lambda captures locals by reference. Joining at once keeps them alive for the thread and
  // makes its write to other_thread visible to the checks below.
  std::thread([&] {
    EXPECT_STREQ("%d.%m.%Y", _Locale_date_format(german.get()));
    other_thread = _Locale_date_format(english.get());
  }).join();
  EXPECT_STREQ("%#m/%#d/%Y", mine);
  EXPECT_STREQ("%#m/%#d/%Y", other_thread);
}

}  // namespace
