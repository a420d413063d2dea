// A read-only stream buffer for the input stream tests: it hands its text out in runs of a
// chosen length, or with no get area at all (every character through underflow and uflow),
// so that the buffered and the per-character forms of each operation can be compared.
#ifndef VEK_TESTS_STREAMS_INPUT_BUFFERS_H
#define VEK_TESTS_STREAMS_INPUT_BUFFERS_H

#include <gtest/gtest.h>
#include <vek/istream>
#include <vek/streambuf>
#include <vek/string>

#include <cstddef>
#include <string>

namespace vek_test {

struct ReadError {};

// How a RunBuf hands out its text.
struct Shape {
  const char* name;
  size_t first_run;  // length of the first get area (0: no get area)
  size_t run;        // length of every later one (0: no get area)
};

// One run for the whole text, runs of three and of one, no area at all, and a first run of
// three followed by no area (the buffered form handing over to the per-character one).
inline const Shape kShapes[] = {
    {"whole", 1000, 1000}, {"runs_of_3", 3, 3},      {"runs_of_1", 1, 1},
    {"no_area", 0, 0},     {"3_then_no_area", 3, 0},
};

template <class C>
class RunBuf : public vek::basic_streambuf<C> {
  typedef vek::basic_streambuf<C> Base;

 public:
  typedef typename Base::int_type int_type;
  typedef typename Base::traits_type traits_type;

  RunBuf(const std::string& text, const Shape& shape) : shape_(shape) {
    for (unsigned char c : text) text_.push_back(C(c));
  }

  bool throw_at_end = false;  // throw ReadError instead of reporting end of input
  int showmanyc_result = 0;
  int underflow_calls = 0;

  // Characters not yet consumed, as narrow text.
  std::string rest() const {
    std::string out;
    for (size_t i = consumed(); i < text_.size(); ++i) out.push_back(static_cast<char>(text_[i]));
    return out;
  }
  size_t consumed() const { return next_ - static_cast<size_t>(this->egptr() - this->gptr()); }

 protected:
  int_type underflow() override {
    ++underflow_calls;
    if (this->gptr() < this->egptr()) return traits_type::to_int_type(*this->gptr());
    if (next_ >= text_.size()) return end();
    size_t run = runs_ == 0 ? shape_.first_run : shape_.run;
    if (run == 0) {
      this->setg(0, 0, 0);
      return traits_type::to_int_type(text_[next_]);
    }
    ++runs_;
    size_t stop = next_ + run < text_.size() ? next_ + run : text_.size();
    C* b = const_cast<C*>(text_.data());
    this->setg(b + next_, b + next_, b + stop);
    next_ = stop;
    return traits_type::to_int_type(*this->gptr());
  }
  int_type uflow() override {
    if (this->gptr() < this->egptr() || (runs_ == 0 ? shape_.first_run : shape_.run) != 0)
      return Base::uflow();
    if (next_ >= text_.size()) return end();
    return traits_type::to_int_type(text_[next_++]);
  }
  // Backing up over what was read, in either form: the next read starts again there.
  int_type pbackfail(int_type c) override {
    size_t p = consumed();
    if (p == 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof()) &&
        !traits_type::eq(traits_type::to_char_type(c), text_[p - 1]))
      return traits_type::eof();
    this->setg(0, 0, 0);
    next_ = p - 1;
    return traits_type::to_int_type(text_[next_]);
  }
  vek::streamsize showmanyc() override { return showmanyc_result; }

 private:
  int_type end() {
    if (throw_at_end) throw ReadError();
    return traits_type::eof();
  }

  Shape shape_;
  vek::basic_string<C> text_;
  size_t next_ = 0;  // first character not yet handed out
  size_t runs_ = 0;
};

const int kBad = vek::ios_base::badbit;
const int kEof = vek::ios_base::eofbit;
const int kFail = vek::ios_base::failbit;

typedef ::testing::Types<char, unsigned short> CharTypes;

// An input stream over a RunBuf.
template <class C>
struct Stream {
  explicit Stream(const std::string& input, const Shape& shape = kShapes[0])
      : buf(input, shape), is(&buf) {}
  RunBuf<C> buf;
  vek::basic_istream<C> is;
};

// Runs a check on a fresh stream over the input in every shape.
template <class C, class Check>
void ForEachShape(const std::string& input, Check check) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    Stream<C> s(input, shape);
    check(s);
  }
}

// Narrow text of a wide or narrow array.
template <class C>
std::string narrow(const C* s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) out.push_back(static_cast<char>(s[i]));
  return out;
}
template <class C>
std::string narrow(const vek::basic_string<C>& s) {
  return narrow(s.data(), s.size());
}
template <class C>
vek::basic_string<C> widen_text(const std::string& s) {
  vek::basic_string<C> out;
  for (unsigned char c : s) out.push_back(C(c));
  return out;
}

}  // namespace vek_test

#endif
