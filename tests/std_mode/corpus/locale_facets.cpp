// Facets of the classic locale and facets of the program's own: character classes, case,
// number punctuation with grouping, collation, time output, and a stream imbued with them.
#include <ctime>
#include <iostream>
#include <locale>
#include <sstream>
#include <string>

// Thousands grouped by three with an apostrophe, a comma for the decimal point.
class SwissPunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const { return ','; }
  char do_thousands_sep() const { return '\''; }
  // The character's numeric value is the group size, and the last size repeats: 1234567 becomes
  // 1'234'567.
  std::string do_grouping() const { return "\3"; }
  // These names take effect only when boolalpha is set on the stream; otherwise 1 and 0 are used.
  std::string do_truename() const { return "ja"; }
  std::string do_falsename() const { return "nein"; }
};

// Indian grouping: three, then twos.
class IndianPunct : public std::numpunct<char> {
 protected:
  char do_thousands_sep() const { return ','; }
  // Sizes apply from the right, and the final 2 repeats: 123456789 becomes 12,34,56,789.
  std::string do_grouping() const { return "\3\2"; }
};

int main() {
  std::locale classic = std::locale::classic();
  std::cout << "classic name: " << classic.name() << '\n';
  const std::ctype<char>& ct = std::use_facet<std::ctype<char> >(classic);
  const char sample[] = "Hello, World 42!";
  std::cout << "classes:";
  for (const char* p = sample; *p; ++p) {
    // The first matching class wins, so the sample gives Ullllp_Ullll_ddp.
    char k = ct.is(std::ctype_base::upper, *p)   ? 'U'
             : ct.is(std::ctype_base::lower, *p) ? 'l'
             : ct.is(std::ctype_base::digit, *p) ? 'd'
             : ct.is(std::ctype_base::space, *p) ? '_'
             : ct.is(std::ctype_base::punct, *p) ? 'p'
                                                  : '?';
    std::cout << k;
  }
  std::string up(sample);
  // This overload converts the range in place; digits, spaces and punctuation stay as they are.
  ct.toupper(&up[0], &up[0] + up.size());
  std::cout << "\nupper: " << up << "\nlower of Q: " << ct.tolower('Q') << ", widen: "
            << ct.widen('z') << ", narrow: " << ct.narrow('y', '?') << '\n';
  std::cout << "isalpha via locale: " << std::isalpha('a', classic) << std::isalpha('1', classic)
            << '\n';

  // The locale copies classic, replaces its numpunct and takes ownership of the new facet, so
  // there is no matching delete.
  std::locale swiss(classic, new SwissPunct);
  std::locale indian(classic, new IndianPunct);
  std::cout << "has numpunct: " << std::has_facet<std::numpunct<char> >(swiss) << '\n';
  std::ostringstream out;
  out.imbue(swiss);
  // The first floating value uses the default six significant digits and prints as 1,23457e+06.
  // After std::fixed the next one prints as 9'876'543,210000.
  out << 1234567 << ' ' << 1234567.891 << ' ' << std::fixed << 9876543.21 << ' ' << std::boolalpha
      << true << ' ' << false;
  std::cout << "swiss: " << out.str() << '\n';
  std::ostringstream ind;
  ind.imbue(indian);
  ind << 123456789 << ' ' << -1000 << ' ' << 999;
  std::cout << "indian: " << ind.str() << '\n';

  std::istringstream in("1'234'567 3,25 nein");
  in.imbue(swiss);
  long n = 0;
  double d = 0;
  // Starting from true makes the successful read of "nein" visible as a change to 0.
  bool b = true;
  in >> n >> d >> std::boolalpha >> b;
  std::cout << "read swiss: " << n << ' ' << d << ' ' << b << " ok=" << !in.fail() << '\n';
  // Separators are checked on input as well: the last group has two digits where three are
  // required, so failbit is set.
  std::istringstream badgroup("12'34");
  badgroup.imbue(swiss);
  badgroup >> n;
  std::cout << "bad grouping fail=" << badgroup.fail() << '\n';

  const std::collate<char>& co = std::use_facet<std::collate<char> >(classic);
  std::string x = "apple", y = "apricot";
  // The strings first differ at index 2, where 'p' sorts before 'r', so the three comparisons give
  // -1, 1 and 0.
  std::cout << "collate: " << co.compare(x.data(), x.data() + x.size(), y.data(), y.data() + y.size())
            << ' ' << co.compare(y.data(), y.data() + y.size(), x.data(), x.data() + x.size())
            << ' ' << co.compare(x.data(), x.data() + x.size(), x.data(), x.data() + x.size())
            << " transform size " << co.transform(x.data(), x.data() + x.size()).size() << '\n';

  std::tm when = std::tm();
  // Years count from 1900 and months from 0, so 99 and 11 mean December 1999.
  when.tm_year = 99;
  when.tm_mon = 11;
  when.tm_mday = 31;
  when.tm_hour = 23;
  when.tm_min = 59;
  when.tm_sec = 58;
  // time_put formats the fields as given and does not work out the weekday or the day of the year,
  // so both are set by hand. Day 364 counts from 0 and prints as 365.
  when.tm_wday = 5;
  when.tm_yday = 364;
  std::ostringstream t;
  const std::time_put<char>& tp = std::use_facet<std::time_put<char> >(classic);
  const char pattern[] = "%Y-%m-%d %H:%M:%S %a %b %j";
  // The pattern is passed as a range, and the - 1 keeps the terminating null out of it.
  tp.put(std::ostreambuf_iterator<char>(t), t, ' ', &when, pattern, pattern + sizeof pattern - 1);
  std::cout << "time: " << t.str() << '\n';
  std::ostringstream t2;
  // The overload with a single conversion character adds no separator, so the two calls give
  // FridayDecember.
  tp.put(std::ostreambuf_iterator<char>(t2), t2, ' ', &when, 'A');
  tp.put(std::ostreambuf_iterator<char>(t2), t2, ' ', &when, 'B');
  std::cout << "names: " << t2.str() << std::endl;

  // The global locale is picked up by streams when they are constructed. The new stream g groups
  // its digits, while std::cout keeps the locale it already had.
  std::locale::global(swiss);
  std::ostringstream g;
  g << 1000000;
  std::cout << "global swiss stream: " << g.str() << '\n';
  // Restoring the classic locale before h is constructed makes it print plain 1000000.
  std::locale::global(classic);
  std::ostringstream h;
  h << 1000000;
  std::cout << "global classic stream: " << h.str() << std::endl;
  return 0;
}
