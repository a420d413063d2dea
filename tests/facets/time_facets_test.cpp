// time_get and time_put of the classic locale, for both character types, over memory buffers.
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vek/ios>
#include <vek/iterator>
#include <vek/locale>

#include "facets/time_test_support.h"

namespace {

using time_test::Chars;
using time_test::MakeTm;
using vek::ios_base;

// Checks how time facets format a std::tm and parse text back into one, running the typed cases
// once for char and once for unsigned short. Output cases pass a pattern through Put and compare
// the written text. Input cases pass a lambda to Get, which runs it on a fresh stream, then
// compare the error state, the stored tm fields and the unread text. Two derived facets replace
// formats in their own records to reach long expansions and full-year dates. A closing test writes
// and rereads every day of 31 years.
const int kGood = ios_base::goodbit;
const int kFail = ios_base::failbit;
const int kEof = ios_base::eofbit;

// Hour, minute, second and day are all single digits, so zero padding, space padding and the
// unpadded # forms give different text. The last argument is the zero-based day of the year: 334
// days precede December in a non-leap year.
const std::tm kDecember1st2003 = MakeTm(2003, 11, 1, 9, 5, 3, 1, 334);

// Reads and writes through the classic time facets.
template <class C>
class TimeFacets : public ::testing::Test {
 protected:
  typedef vek::ostreambuf_iterator<C> OutIt;

  const vek::time_get<C>& getter() {
    return vek::use_facet<vek::time_get<C> >(vek::locale::classic());
  }
  const vek::time_put<C>& putter() {
    return vek::use_facet<vek::time_put<C> >(vek::locale::classic());
  }
  // Takes the facet explicitly so that a test can pass one that is not installed in any locale;
  // the other overload uses the classic one.
  std::string Put(const vek::time_put<C>& facet, const std::tm& t, const std::string& pattern) {
    return time_test::PutPattern(facet, vek::locale::classic(), t, pattern);
  }
  std::string Put(const std::tm& t, const std::string& pattern) {
    return Put(putter(), t, pattern);
  }
  // Runs one read and returns the input left over.
  template <class Read>
  std::string Get(const std::string& text, int& err, Read read) {
    // No table expects -1, so a read that never sets the state fails the comparison. The callers'
    // lambdas capture this same variable by reference, which is why they can leave it
    // uninitialised.
    err = -1;
    return time_test::ReadWith<C>(vek::locale::classic(), text, read);
  }
};

typedef ::testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(TimeFacets, CharTypes);

TEST(TimeFacetIds, StartUpIndicesAndClassicEntries) {
  EXPECT_EQ(vek::time_get<char>::id._M_number, 16u);
  EXPECT_EQ(vek::time_put<char>::id._M_number, 18u);
  EXPECT_EQ(vek::time_get<unsigned short>::id._M_number, 35u);
  EXPECT_EQ(vek::time_put<unsigned short>::id._M_number, 37u);
  const vek::locale& c = vek::locale::classic();
  EXPECT_TRUE(vek::has_facet<vek::time_get<char> >(c));
  EXPECT_TRUE(vek::has_facet<vek::time_put<unsigned short> >(c));
  vek::locale::facet* const* table = c._M_body->_M_facet_table;
  // These are the slots directly after the four ids checked above; the classic table must hold
  // nothing there.
  for (size_t i : {17u, 19u, 36u, 38u}) EXPECT_EQ(table[i], nullptr) << i;
  // Each classic time facet owns its record.
  const vek::_Time_Info* records[] = {
      &vek::use_facet<vek::time_get<char> >(c)._M_timeinfo,
      &vek::use_facet<vek::time_put<char> >(c)._M_timeinfo,
      &vek::use_facet<vek::time_get<unsigned short> >(c)._M_timeinfo,
      &vek::use_facet<vek::time_put<unsigned short> >(c)._M_timeinfo};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(records[i]->_M_fmt_date_time.c_str(), "%a %b %e %H:%M:%S %Y");
    EXPECT_STREQ(records[i]->_M_weekdays[13].c_str(), "Saturday");
    // Comparing only with earlier records covers each pair once.
    for (int j = 0; j < i; ++j) EXPECT_NE(records[i], records[j]);
  }
  EXPECT_FALSE(vek::use_facet<vek::time_get<char> >(c)._M_owned);
}

// Edge cases: hour 0 prints as 12AM, %j counts from 1 without padding, and %x writes 2003 as a
// bare 3. %#c and %#x write nothing, while an unfinished % or %# at the end of the pattern is
// copied out as it stands.
TYPED_TEST(TimeFacets, PatternsInTheClassicLocale) {
  struct {
    std::tm t;
    const char* pattern;
    const char* text;
  } cases[] = {
      {kDecember1st2003, "%a %b %e %H:%M:%S %Y", "Mon Dec  1 09:05:03 2003"},
      {kDecember1st2003, "%c", "Mon Dec  1 09:05:03 2003"},
      {kDecember1st2003, "[%#c][%#x]", "[][]"},
      {kDecember1st2003, "%#H|%H|%#d|%A %B", "9|09|1|Monday December"},
      {kDecember1st2003, "%x %X", "12/01/3 09:05:03"},
      {MakeTm(2003, 0, 1, 0, 30, 0, 3, 0), "%I%p %j", "12AM 1"},
      {MakeTm(2003, 0, 1, 12, 30, 0, 3, 0), "%I:%M %p", "12:30 PM"},
      {kDecember1st2003, "100%% 50%", "100% 50%"},
      {kDecember1st2003, "ends with %#", "ends with %#"},
      {kDecember1st2003, "%q%E%", "%"},
      {kDecember1st2003, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(this->Put(c.t, c.pattern), c.text) << c.pattern;
}

// Hour 9 with # gives "9", the minute gives "05" and %EB gives the plain month name, hence
// "905December" with no '*'. The width must still be 12 afterwards, so put neither applies nor
// resets it.
TYPED_TEST(TimeFacets, OneDirectiveIgnoresFillAndWidth) {
  typedef typename TestFixture::OutIt OutIt;
  vek_test::MemoryBuf<TypeParam> buf(16);
  vek::basic_ios<TypeParam> stream(&buf);
  stream.width(12);
  OutIt out(&buf);
  out = this->putter().put(out, stream, TypeParam('*'), &kDecember1st2003, 'H', '#');
  out = this->putter().put(out, stream, TypeParam('*'), &kDecember1st2003, 'M');
  out = this->putter().put(out, stream, TypeParam('*'), &kDecember1st2003, 'B', 'E');
  EXPECT_STREQ(buf.written().c_str(), "905December");
  EXPECT_EQ(stream.width(), 12);
}

// The buffer accepts five characters, so the expansion of %c is cut after "Mon D" and the returned
// iterator has to report the failure.
TYPED_TEST(TimeFacets, ARefusingBufferStopsTheOutput) {
  typedef typename TestFixture::OutIt OutIt;
  vek_test::MemoryBuf<TypeParam> buf(0, 5);
  vek::basic_ios<TypeParam> stream(&buf);
  std::vector<TypeParam> p = Chars<TypeParam>("%c");
  OutIt end = this->putter().put(OutIt(&buf), stream, TypeParam(' '), &kDecember1st2003, p.data(),
                                 p.data() + p.size());
  EXPECT_TRUE(end.failed());
  EXPECT_STREQ(buf.written().c_str(), "Mon D");
}

// A classic put facet whose date-time format expands far beyond one directive's buffer.
template <class C>
struct LongFormatPut : vek::time_put<C> {
  // As with standard facets, the 1 is a reference count that keeps a locale from deleting the
  // object, which the test creates on its stack.
  LongFormatPut() : vek::time_put<C>(1) {
    // Full month names follow the twelve abbreviations, so December is 12 + 11 = 23. The name has
    // 48 characters and the format uses it four times, giving 192 characters from month names
    // alone.
    this->_M_timeinfo._M_months[23] = "Dezember-des-langen-Jahres-mit-vielen-Buchstaben";
    this->_M_timeinfo._M_fmt_date_time = "%A, %#d. %B %Y, %B, %B, %H:%M:%S (%x) %B";
  }
};

// The angle brackets show that literal text on both sides of the expansion survives, and the %x
// inside the format is itself expanded.
TYPED_TEST(TimeFacets, LongExpansionsAreWrittenWhole) {
  LongFormatPut<TypeParam> facet;
  const std::string month = "Dezember-des-langen-Jahres-mit-vielen-Buchstaben";
  EXPECT_EQ(this->Put(facet, kDecember1st2003, "<%c>"), "<Monday, 1. " + month + " 2003, " + month +
                                                            ", " + month + ", 09:05:03 (12/01/3) " +
                                                            month + ">");
}

// An out-of-range number is stored before the read fails: month 13 leaves tm_mon at 12 and
// "/01/03" unread. A wrong separator is consumed, so "12-01-03" leaves "01-03". A complete date
// ending the input yields goodbit, without eofbit.
TYPED_TEST(TimeFacets, GetDate) {
  struct {
    const char* text;
    int err;
    int mon, mday, year;
    const char* left;
  } cases[] = {
      {"12/01/03", kGood, 11, 1, 3, ""},         {"12/01/03 tail", kGood, 11, 1, 3, " tail"},
      {"13/01/03", kFail, 12, -1, -1, "/01/03"}, {"12/32/03", kFail, 11, 32, -1, "/03"},
      {"12/01", kFail | kEof, 11, 1, -1, ""},    {"12-01-03", kFail, 11, -1, -1, "01-03"},
      {"", kFail | kEof, -1, -1, -1, ""},
  };
  for (const auto& c : cases) {
    // Year 1899 becomes tm_year -1, so all three checked fields start at -1 and a field never
    // reached is recognisable.
    std::tm t = MakeTm(1899, -1, -1, 0, 0, 0, 0, 0);
    int err;
    std::string left = this->Get(c.text, err, [&](auto in, auto end, ios_base& s) {
      this->getter().get_date(in, end, s, err, &t);
    });
    EXPECT_EQ(err, c.err) << c.text;
    EXPECT_EQ(t.tm_mon, c.mon) << c.text;
    EXPECT_EQ(t.tm_mday, c.mday) << c.text;
    EXPECT_EQ(t.tm_year, c.year) << c.text;
    EXPECT_EQ(left, c.left) << c.text;
  }
}

// Unlike a date, a complete time that exhausts the input sets eofbit. Second 60 is accepted, and
// single digits are enough for each field.
TYPED_TEST(TimeFacets, GetTime) {
  struct {
    const char* text;
    int err;
    int hour, min, sec;
    const char* left;
  } cases[] = {
      {"09:05:03", kEof, 9, 5, 3, ""},         {"23:59:60 later", kGood, 23, 59, 60, " later"},
      {"9:5:3x", kGood, 9, 5, 3, "x"},         {"09:05", kFail | kEof, 9, 5, -1, ""},
      {"09.05.03", kFail, 9, -1, -1, "05.03"}, {"xx", kFail, -1, -1, -1, "xx"},
  };
  for (const auto& c : cases) {
    std::tm t = MakeTm(2000, 0, 1, -1, -1, -1, 0, 0);
    int err;
    std::string left = this->Get(c.text, err, [&](auto in, auto end, ios_base& s) {
      this->getter().get_time(in, end, s, err, &t);
    });
    EXPECT_EQ(err, c.err) << c.text;
    EXPECT_EQ(t.tm_hour, c.hour) << c.text;
    EXPECT_EQ(t.tm_min, c.min) << c.text;
    EXPECT_EQ(t.tm_sec, c.sec) << c.text;
    EXPECT_EQ(left, c.left) << c.text;
  }
}

// Matching is case-sensitive and accepts the short or the full name, nothing in between: "Tues "
// fails after consuming four letters. A failed match stores 0 in the field instead of keeping its
// old value.
TYPED_TEST(TimeFacets, GetWeekdayAndMonthName) {
  struct {
    bool month;
    const char* text;
    int err;
    int value;
    const char* left;
  } cases[] = {
      {false, "Tuesday", kGood, 2, ""},    {false, "Tue ", kGood, 2, " "},
      {false, "Tues ", kFail, 0, " "},     {false, "Sat", kGood, 6, ""},
      {false, "Saturday!", kGood, 6, "!"}, {false, "Thx", kFail, 0, "x"},
      {false, "", kFail | kEof, 0, ""},    {false, "Wedn", kFail | kEof, 0, ""},
      {true, "Ma", kFail | kEof, 0, ""},   {true, "May", kGood, 4, ""},
      {true, "March 3", kGood, 2, " 3"},   {true, "Jun", kGood, 5, ""},
      {true, "June", kGood, 5, ""},        {true, "Julyy", kGood, 6, "y"},
      {true, "December", kGood, 11, ""},   {true, "dec", kFail, 0, "dec"},
  };
  for (const auto& c : cases) {
    // The starting month 9 and weekday 5 are not expected as results for their own fields, so a
    // field left unwritten is noticed.
    std::tm t = MakeTm(2000, 9, 1, 0, 0, 0, 5, 0);
    int err;
    std::string left = this->Get(c.text, err, [&](auto in, auto end, ios_base& s) {
      if (c.month)
        this->getter().get_monthname(in, end, s, err, &t);
      else
        this->getter().get_weekday(in, end, s, err, &t);
    });
    EXPECT_EQ(err, c.err) << c.text;
    EXPECT_EQ(c.month ? t.tm_mon : t.tm_wday, c.value) << c.text;
    // The field that was not asked for must keep its starting value.
    EXPECT_EQ(c.month ? t.tm_wday : t.tm_mon, c.month ? 5 : 9) << c.text;
    EXPECT_EQ(left, c.left) << c.text;
  }
}

// The number is taken literally and 1900 is subtracted, so "03" gives -1897. Too many digits clamp
// to the largest int before the subtraction. Empty input leaves the initial 7 alone, whereas "x"
// and "-5" expect 7 - 1900.
TYPED_TEST(TimeFacets, GetYear) {
  struct {
    const char* text;
    int err;
    int year;
    const char* left;
  } cases[] = {
      {"2003", kEof, 103, ""},
      {"2003 ", kGood, 103, " "},
      {"03", kEof, -1897, ""},
      {"", kFail | kEof, 7, ""},
      {"x", kFail, 7 - 1900, "x"},
      {"-5", kFail, 7 - 1900, "-5"},
      {"99999999999", kFail | kEof, 2147483647 - 1900, ""},
  };
  for (const auto& c : cases) {
    std::tm t = {};
    t.tm_year = 7;
    int err;
    std::string left = this->Get(c.text, err, [&](auto in, auto end, ios_base& s) {
      this->getter().get_year(in, end, s, err, &t);
    });
    EXPECT_EQ(err, c.err) << c.text;
    EXPECT_EQ(t.tm_year, c.year) << c.text;
    EXPECT_EQ(left, c.left) << c.text;
  }
}

// No order is reported even though the classic %x puts month, day and year in that sequence.
TYPED_TEST(TimeFacets, ClassicDateOrderIsNoOrder) {
  EXPECT_EQ(this->getter().date_order(), vek::time_base::no_order);
}

// A classic get facet reading dates in a platform's month-first form with a full year.
template <class C>
struct FullYearGet : vek::time_get<C> {
  // %Y makes get_date store 2003 - 1900 = 103, where the classic format stores the two-digit
  // number itself.
  FullYearGet() : vek::time_get<C>(1) { this->_M_timeinfo._M_fmt_date = "%#m/%#d/%Y"; }
};

TYPED_TEST(TimeFacets, AlternateDirectivesReadLikePlainOnes) {
  FullYearGet<TypeParam> facet;
  std::tm t = {};
  int err;
  std::string left = this->Get("12/1/2003", err, [&](auto in, auto end, ios_base& s) {
    facet.get_date(in, end, s, err, &t);
  });
  EXPECT_EQ(err, kGood);
  EXPECT_EQ(t.tm_mon, 11);
  EXPECT_EQ(t.tm_mday, 1);
  EXPECT_EQ(t.tm_year, 103);
  EXPECT_EQ(left, "");
}

// The classic %x writes a two-digit year without a leading zero; it is read back as that
// number.
TYPED_TEST(TimeFacets, RoundTripOfEveryDayThrough2030) {
  // The helper stops at the first mismatch and returns the days matched so far, so only a full run
  // reaches 31 * 365 + 8 leap days = 11323.
  EXPECT_EQ(time_test::RoundTripEveryDay<TypeParam>(vek::locale::classic()),
            time_test::kDaysOf2000To2030);
}

}  // namespace
