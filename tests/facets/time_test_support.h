// Helpers of the time facet tests: dates, patterns in either character type, and writing and
// reading through a locale's time facets on a memory stream.
#ifndef VEK_TESTS_FACETS_TIME_TEST_SUPPORT_H
#define VEK_TESTS_FACETS_TIME_TEST_SUPPORT_H

#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vek/ios>
#include <vek/iterator>
#include <vek/locale>

#include "streams/test_buffers.h"

namespace time_test {

inline std::tm MakeTm(int year, int mon, int mday, int hour = 0, int min = 0, int sec = 0,
                      int wday = 0, int yday = 0) {
  std::tm t = {};
  t.tm_year = year - 1900;
  t.tm_mon = mon;
  t.tm_mday = mday;
  t.tm_hour = hour;
  t.tm_min = min;
  t.tm_sec = sec;
  t.tm_wday = wday;
  t.tm_yday = yday;
  return t;
}

template <class C>
std::vector<C> Chars(const std::string& s) {
  std::vector<C> out;
  for (char c : s) out.push_back(static_cast<C>(static_cast<unsigned char>(c)));
  return out;
}

// Writes a pattern through the facet on a stream imbued with loc. The result holds the
// written characters' codes as bytes (every test text is in one code page).
template <class C>
std::string PutPattern(const vek::time_put<C>& facet, const vek::locale& loc, const std::tm& t,
                       const std::string& pattern) {
  vek_test::MemoryBuf<C> buf(16);
  vek::basic_ios<C> stream(&buf);
  stream.imbue(loc);
  std::vector<C> p = Chars<C>(pattern);
  vek::ostreambuf_iterator<C> end = facet.put(vek::ostreambuf_iterator<C>(&buf), stream, C(' '), &t,
                                              p.data(), p.data() + p.size());
  EXPECT_FALSE(end.failed());
  return buf.written().c_str();
}

template <class C>
std::string PutPattern(const vek::locale& loc, const std::tm& t, const std::string& pattern) {
  return PutPattern(vek::use_facet<vek::time_put<C> >(loc), loc, t, pattern);
}

// Runs read(in, end, stream) over the text on a stream imbued with loc and returns the input
// left over.
template <class C, class Read>
std::string ReadWith(const vek::locale& loc, const std::string& text, Read read) {
  vek_test::MemoryBuf<C> buf;
  buf.set_input(text.c_str());
  vek::basic_ios<C> stream(&buf);
  stream.imbue(loc);
  read(vek::istreambuf_iterator<C>(&buf), vek::istreambuf_iterator<C>(),
       static_cast<vek::ios_base&>(stream));
  return text.substr(text.size() - buf.input_left());
}

// Writes every day of 2000 to 2030 with the locale's %x and reads it back with get_date:
// day and month come back, the year whole under %Y and as the written two-digit number
// under %y. Returns the number of days that came back right.
template <class C>
int RoundTripEveryDay(const vek::locale& loc) {
  const vek::time_get<C>& get = vek::use_facet<vek::time_get<C> >(loc);
  const bool full_year =
      std::string(get._M_timeinfo._M_fmt_date.c_str()).find("%Y") != std::string::npos;
  std::tm day = MakeTm(2000, 0, 1, 12);
  int right = 0;
  for (std::time_t when = std::mktime(&day);; when += 86400) {
    day = *std::localtime(&when);
    if (day.tm_year > 130) break;
    std::string text = PutPattern<C>(loc, day, "%x");
    std::tm back = {};
    int err = -1;
    ReadWith<C>(loc, text,
                [&](auto in, auto end, vek::ios_base& s) { get.get_date(in, end, s, err, &back); });
    const int year = full_year ? day.tm_year : (day.tm_year + 1900) % 100;
    if (err != vek::ios_base::goodbit || back.tm_mday != day.tm_mday || back.tm_mon != day.tm_mon ||
        back.tm_year != year) {
      ADD_FAILURE() << loc.name().c_str() << ": " << text << " read as " << back.tm_mon + 1 << "/"
                    << back.tm_mday << "/" << back.tm_year << ", state " << err;
      break;
    }
    ++right;
  }
  return right;
}

const int kDaysOf2000To2030 = 11323;

}  // namespace time_test

#endif
