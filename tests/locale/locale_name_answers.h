// Answers of a locale's facets in every category, which tell apart the facets of different
// locales and code pages: two locales with the same answers hold facets that behave alike.
#ifndef VEK_TESTS_LOCALE_LOCALE_NAME_ANSWERS_H
#define VEK_TESTS_LOCALE_LOCALE_NAME_ANSWERS_H

#include <vek/iterator>
#include <vek/locale>
#include <vek/sstream>

#include <ctime>
#include <string>
#include <vector>

namespace vek_test {

template <class C>
std::basic_string<C> TimeText(const vek::locale& loc, const std::tm& t, char directive) {
  vek::basic_ostringstream<C> os;
  os.imbue(loc);
  vek::use_facet<vek::time_put<C> >(loc).put(vek::ostreambuf_iterator<C>(os), os, C(' '), &t,
                                             directive);
  const vek::basic_string<C> text = os.str();
  return std::basic_string<C>(text.data(), text.size());
}

template <class C>
std::basic_string<C> Std(const vek::basic_string<C>& s) {
  return std::basic_string<C>(s.data(), s.size());
}

struct LocaleAnswers {
  std::vector<long> numbers;
  std::vector<std::string> texts;
  std::basic_string<unsigned short> wide_day;

  bool operator==(const LocaleAnswers& o) const {
    return numbers == o.numbers && texts == o.texts && wide_day == o.wide_day;
  }
};

// A date on a Thursday in March, whose names differ from one language to the next.
inline std::tm MarchDate() {
  std::tm t = {};
  t.tm_mon = 2;
  t.tm_mday = 7;
  t.tm_wday = 4;
  t.tm_year = 121;
  return t;
}

// The answers about one byte, one wide character and one date.
inline LocaleAnswers AnswersOf(const vek::locale& loc, char byte = '\xE4',
                               unsigned short wide = 0x00E4, const std::tm& t = MarchDate()) {
  LocaleAnswers a;
  const auto& ct = vek::use_facet<vek::ctype<char> >(loc);
  const auto& wct = vek::use_facet<vek::ctype<unsigned short> >(loc);
  const auto& cvt = vek::use_facet<vek::codecvt<unsigned short, char, int> >(loc);
  const auto& np = vek::use_facet<vek::numpunct<char> >(loc);
  const auto& mp = vek::use_facet<vek::moneypunct<char, false> >(loc);
  const auto& co = vek::use_facet<vek::collate<char> >(loc);
  const char* const s1 = "abc";
  const char* const s2 = "ABC";
  a.numbers = {
      ct.is(vek::ctype_base::print, '\t'),
      ct.is(static_cast<vek::ctype_base::mask>(vek::ctype_base::alpha | vek::ctype_base::space),
            byte),
      ct.toupper(byte),
      wct.is(vek::ctype_base::alpha, wide),
      wct.toupper(wide),
      cvt.max_length(),
      cvt.encoding(),
      np.decimal_point(),
      np.thousands_sep(),
      mp.frac_digits(),
      co.compare(s1, s1 + 3, s2, s2 + 3)};
  a.texts = {Std(np.grouping()), Std(mp.curr_symbol()), TimeText<char>(loc, t, 'B'),
             TimeText<char>(loc, t, 'x')};
  a.wide_day = TimeText<unsigned short>(loc, t, 'A');
  return a;
}

}  // namespace vek_test

#endif
