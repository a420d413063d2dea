// A stream set up for one number output through the classic or a given locale, and the text
// the num_put facet wrote for it.
#ifndef VEK_TESTS_FACETS_NUM_PUT_TEST_H
#define VEK_TESTS_FACETS_NUM_PUT_TEST_H

#include <vek/ios>
#include <vek/locale>
#include <vek/streambuf>

#include <string>
#include <vector>

namespace vek_test {

// Collects the characters written; refuses every one after the first `limit`.
template <class C>
class CollectBuf : public vek::basic_streambuf<C> {
 public:
  typedef typename vek::basic_streambuf<C>::int_type int_type;
  typedef typename vek::basic_streambuf<C>::traits_type traits_type;
  explicit CollectBuf(size_t limit = static_cast<size_t>(-1)) : limit_(limit) {}
  std::vector<C> text;

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (accepted_ >= limit_) return traits_type::eof();
    ++accepted_;
    text.push_back(traits_type::to_char_type(c));
    return c;
  }

 private:
  size_t limit_;
  size_t accepted_ = 0;
};

// The format state of one output.
struct Format {
  vek::ios_base::fmtflags flags = vek::ios_base::dec;
  int width = 0;
  int precision = 6;
  char fill = ' ';
};

template <class C>
class PutStream {
 public:
  typedef vek::num_put<C> Facet;
  typedef vek::ostreambuf_iterator<C> Iter;

  explicit PutStream(const vek::locale& loc = vek::locale::classic(),
                     size_t limit = static_cast<size_t>(-1))
      : buf(limit), ios(&buf) {
    ios.imbue(loc);
  }

  // Writes v with the format and returns the characters written.
  template <class T>
  std::vector<C> put(const Format& f, T v) {
    buf.text.clear();
    ios.flags(f.flags);
    ios.width(f.width);
    ios.precision(f.precision);
    const Facet& facet = vek::use_facet<Facet>(ios.getloc());
    last = facet.put(Iter(&buf), ios, static_cast<C>(static_cast<unsigned char>(f.fill)), v);
    return buf.text;
  }

  CollectBuf<C> buf;
  vek::basic_ios<C> ios;
  Iter last{static_cast<vek::basic_streambuf<C>*>(nullptr)};
};

// Narrow text as a std::string; wide text narrowed character by character, with anything
// outside ASCII shown as '?'.
template <class C>
std::string narrow(const std::vector<C>& text) {
  std::string s;
  for (C c : text) s.push_back(static_cast<unsigned>(c) < 0x80 ? static_cast<char>(c) : '?');
  return s;
}

template <class T>
std::string put_narrow(const Format& f, T v, const vek::locale& loc = vek::locale::classic()) {
  PutStream<char> s(loc);
  return narrow(s.put(f, v));
}

// Digit grouping and punctuation of a test locale; the grouping may hold sizes of 0.
template <class C>
class TestPunct : public vek::numpunct<C> {
 public:
  TestPunct(const vek::basic_string<char>& grouping, C sep, C point)
      : vek::numpunct<C>(0), grouping_(grouping), sep_(sep), point_(point) {}

 protected:
  vek::basic_string<char> do_grouping() const override { return grouping_; }
  C do_thousands_sep() const override { return sep_; }
  C do_decimal_point() const override { return point_; }

 private:
  vek::basic_string<char> grouping_;
  C sep_;
  C point_;
};

template <class C>
vek::locale punct_locale(const char* grouping, C sep, C point) {
  return vek::locale(vek::locale::classic(), new TestPunct<C>(grouping, sep, point));
}

}  // namespace vek_test

#endif
