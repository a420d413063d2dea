// A stream set up for one number input through the classic or a given locale: the text is
// handed out by a buffer in runs of a chosen length, so that reads cross buffer refills.
#ifndef VEK_TESTS_FACETS_NUM_GET_TEST_H
#define VEK_TESTS_FACETS_NUM_GET_TEST_H

#include <vek/ios>
#include <vek/locale>
#include <vek/streambuf>

#include <string>
#include <vector>

namespace vek_test {

// Hands out its text `run` characters at a time through underflow.
template <class C>
class RunBuf : public vek::basic_streambuf<C> {
 public:
  typedef typename vek::basic_streambuf<C>::int_type int_type;
  typedef typename vek::basic_streambuf<C>::traits_type traits_type;

  RunBuf(const std::vector<C>& text, size_t run) : text_(text), run_(run ? run : 1) {
    C* b = text_.data();
    this->setg(b, b, b);
  }
  // Characters not yet consumed.
  size_t left() const { return text_.size() - consumed(); }
  size_t consumed() const { return static_cast<size_t>(this->gptr() - text_.data()); }
  int underflows = 0;

 protected:
  int_type underflow() override {
    ++underflows;
    size_t pos = consumed();
    if (pos == text_.size()) return traits_type::eof();
    size_t n = text_.size() - pos < run_ ? text_.size() - pos : run_;
    C* b = text_.data();
    this->setg(b, b + pos, b + pos + n);
    return traits_type::to_int_type(b[pos]);
  }

 private:
  std::vector<C> text_;
  size_t run_;
};

// Collects what the number output facet writes, for round trips.
template <class C>
class SinkBuf : public vek::basic_streambuf<C> {
 public:
  std::vector<C> text;

 protected:
  typename vek::basic_streambuf<C>::int_type overflow(
      typename vek::basic_streambuf<C>::int_type c) override {
    text.push_back(static_cast<C>(c));
    return c;
  }
};

// The characters num_put writes for v under the given flags and precision.
template <class C, class T>
std::vector<C> put_text(T v, vek::ios_base::fmtflags flags, int precision = 6) {
  SinkBuf<C> sink;
  vek::basic_ios<C> ios(&sink);
  ios.flags(flags);
  ios.precision(precision);
  vek::use_facet<vek::num_put<C> >(ios.getloc())
      .put(vek::ostreambuf_iterator<C>(&sink), ios, C(' '), v);
  return sink.text;
}

template <class C>
std::vector<C> widen_text(const std::string& s) {
  std::vector<C> out;
  for (char c : s) out.push_back(static_cast<C>(static_cast<unsigned char>(c)));
  return out;
}

// The outcome of one read: the state, the value (or the sentinel it started with) and how
// many characters were consumed.
template <class T>
struct Got {
  vek::ios_base::iostate err;
  T value;
  size_t consumed;
};

template <class C, class T>
Got<T> get_text(const std::vector<C>& text, vek::ios_base::fmtflags flags, T sentinel,
                size_t run = 1000, const vek::locale& loc = vek::locale::classic()) {
  RunBuf<C> buf(text, run);
  vek::basic_ios<C> ios(&buf);
  ios.imbue(loc);
  ios.flags(flags);
  const vek::num_get<C>& facet = vek::use_facet<vek::num_get<C> >(ios.getloc());
  vek::ios_base::iostate err = vek::ios_base::badbit;  // must be assigned, not added to
  T v = sentinel;
  vek::istreambuf_iterator<C> end;
  facet.get(vek::istreambuf_iterator<C>(&buf), end, ios, err, v);
  return Got<T>{err, v, buf.consumed()};
}

template <class C, class T>
Got<T> get(const std::string& text, vek::ios_base::fmtflags flags, T sentinel, size_t run = 1000,
           const vek::locale& loc = vek::locale::classic()) {
  return get_text(widen_text<C>(text), flags, sentinel, run, loc);
}

// Punctuation of a test locale.
template <class C>
class InputPunct : public vek::numpunct<C> {
 public:
  InputPunct(const char* grouping, C sep, C point, const char* truename = "true",
             const char* falsename = "false")
      : vek::numpunct<C>(0),
        grouping_(grouping),
        sep_(sep),
        point_(point),
        truename_(widened(truename)),
        falsename_(widened(falsename)) {}

 protected:
  vek::basic_string<char> do_grouping() const override { return grouping_; }
  C do_thousands_sep() const override { return sep_; }
  C do_decimal_point() const override { return point_; }
  vek::basic_string<C> do_truename() const override { return truename_; }
  vek::basic_string<C> do_falsename() const override { return falsename_; }

 private:
  static vek::basic_string<C> widened(const char* s) {
    vek::basic_string<C> out;
    for (; *s; ++s) out.push_back(static_cast<C>(static_cast<unsigned char>(*s)));
    return out;
  }
  vek::basic_string<char> grouping_;
  C sep_, point_;
  vek::basic_string<C> truename_, falsename_;
};

template <class C>
vek::locale input_locale(const char* grouping, C sep = C(','), C point = C('.'),
                         const char* truename = "true", const char* falsename = "false") {
  return vek::locale(vek::locale::classic(),
                     new InputPunct<C>(grouping, sep, point, truename, falsename));
}

}  // namespace vek_test

#endif
