// Money output and input driven through stream buffer iterators over memory, and a test
// locale whose monetary punctuation is set case by case.
#ifndef VEK_TESTS_FACETS_MONEY_TEST_H
#define VEK_TESTS_FACETS_MONEY_TEST_H

#include <vek/ios>
#include <vek/locale>
#include <vek/streambuf>

#include <string>
#include <vector>

#include "num_put_test.h"

namespace vek_test {

// Hands out a fixed text, then end of file.
template <class C>
class MemoryInBuf : public vek::basic_streambuf<C> {
 public:
  explicit MemoryInBuf(std::vector<C> text) : text_(std::move(text)) {
    C* p = text_.data();
    this->setg(p, p, p + text_.size());
  }
  size_t left() { return static_cast<size_t>(this->in_avail() < 0 ? 0 : this->in_avail()); }

 private:
  std::vector<C> text_;
};

// Bytes as characters of type C, each byte taken as 0 to 255.
template <class C>
std::vector<C> chars_of(const std::string& s) {
  std::vector<C> v;
  for (char c : s) v.push_back(static_cast<C>(static_cast<unsigned char>(c)));
  return v;
}

template <class C>
vek::basic_string<C> vstr(const std::string& s) {
  std::vector<C> v = chars_of<C>(s);
  return vek::basic_string<C>(v.data(), v.size());
}

// Characters back to bytes (the low byte of each wide character).
template <class C>
std::string bytes_of(const C* p, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s.push_back(static_cast<char>(p[i]));
  return s;
}

template <class C>
std::string bytes_of(const vek::basic_string<C>& s) {
  return bytes_of(s.data(), s.size());
}

using vek::money_base;

// Monetary punctuation of a test locale.
struct MoneySpec {
  char point = '.';
  char sep = ',';
  std::string grouping;
  std::string symbol = "$";
  std::string pos;
  std::string neg = "-";
  int frac = 2;
  money_base::pattern pos_format = {
      {money_base::symbol, money_base::sign, money_base::none, money_base::value}};
  money_base::pattern neg_format = {
      {money_base::symbol, money_base::sign, money_base::none, money_base::value}};
};

inline money_base::pattern pattern_of(money_base::part a, money_base::part b, money_base::part c,
                                      money_base::part d) {
  money_base::pattern p = {{char(a), char(b), char(c), char(d)}};
  return p;
}

template <class C, bool Intl>
class TestMoneyPunct : public vek::moneypunct<C, Intl> {
 public:
  typedef vek::basic_string<C> string_type;
  explicit TestMoneyPunct(const MoneySpec& s) : vek::moneypunct<C, Intl>(0), s_(s) {}

 protected:
  C do_decimal_point() const override { return static_cast<C>(s_.point); }
  C do_thousands_sep() const override { return static_cast<C>(s_.sep); }
  vek::basic_string<char> do_grouping() const override {
    return vek::basic_string<char>(s_.grouping.data(), s_.grouping.size());
  }
  string_type do_curr_symbol() const override { return vstr<C>(s_.symbol); }
  string_type do_positive_sign() const override { return vstr<C>(s_.pos); }
  string_type do_negative_sign() const override { return vstr<C>(s_.neg); }
  int do_frac_digits() const override { return s_.frac; }
  money_base::pattern do_pos_format() const override { return s_.pos_format; }
  money_base::pattern do_neg_format() const override { return s_.neg_format; }

 private:
  MoneySpec s_;
};

// The classic locale with the given local and international monetary punctuation.
template <class C>
vek::locale money_locale(const MoneySpec& local, const MoneySpec& intl = MoneySpec()) {
  vek::locale with_local(vek::locale::classic(), new TestMoneyPunct<C, false>(local));
  return vek::locale(with_local, new TestMoneyPunct<C, true>(intl));
}

// The outcome of one read.
struct GetResult {
  std::string digits;  // the caller's string afterwards; "unchanged" when not assigned
  vek::ios_base::iostate err;
  size_t left;  // characters of the input not consumed
};

// One stream's format state and locale, used for money output and input.
template <class C>
class MoneyStream {
 public:
  typedef vek::ostreambuf_iterator<C> OutIter;
  typedef vek::istreambuf_iterator<C> InIter;

  explicit MoneyStream(const vek::locale& loc = vek::locale::classic()) : ios(&out) {
    ios.imbue(loc);
  }

  void format(vek::ios_base::fmtflags flags, int width = 0) {
    ios.flags(flags);
    ios.width(width);
  }

  template <class T>
  std::string put(const T& amount, bool intl = false, char fill = ' ') {
    out.text.clear();
    const vek::money_put<C>& f = vek::use_facet<vek::money_put<C> >(ios.getloc());
    f.put(OutIter(&out), intl, ios, static_cast<C>(static_cast<unsigned char>(fill)), amount);
    return bytes_of(out.text.data(), out.text.size());
  }
  std::string put_digits(const std::string& digits, bool intl = false, char fill = ' ') {
    return put(vstr<C>(digits), intl, fill);
  }

  GetResult get(const std::string& input, bool intl = false) {
    MemoryInBuf<C> in(chars_of<C>(input));
    vek::basic_string<C> digits = vstr<C>("unchanged");
    vek::ios_base::iostate err = vek::ios_base::goodbit;
    const vek::money_get<C>& f = vek::use_facet<vek::money_get<C> >(ios.getloc());
    f.get(InIter(&in), InIter(), intl, ios, err, digits);
    return GetResult{bytes_of(digits), err, in.left()};
  }

  // Reads into a long double that starts at -7.
  long double get_units(const std::string& input, vek::ios_base::iostate* err_out = nullptr) {
    MemoryInBuf<C> in(chars_of<C>(input));
    long double units = -7;
    vek::ios_base::iostate err = vek::ios_base::goodbit;
    const vek::money_get<C>& f = vek::use_facet<vek::money_get<C> >(ios.getloc());
    f.get(InIter(&in), InIter(), false, ios, err, units);
    if (err_out) *err_out = err;
    return units;
  }

  CollectBuf<C> out;
  vek::basic_ios<C> ios;
};

}  // namespace vek_test

#endif
