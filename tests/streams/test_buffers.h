// A stream buffer over memory for the stream tests: it records what is written, can accept
// only so many characters (then refuse or throw), and counts its virtual calls.
#ifndef VEK_TESTS_STREAMS_TEST_BUFFERS_H
#define VEK_TESTS_STREAMS_TEST_BUFFERS_H

#include <vek/streambuf>
#include <vek/string>

#include <cstddef>
#include <cstring>

namespace vek_test {

// Thrown by a buffer set to fail by exception.
struct BufferError {};

template <class C>
class MemoryBuf : public vek::basic_streambuf<C> {
  typedef vek::basic_streambuf<C> Base;

 public:
  typedef typename Base::int_type int_type;
  typedef typename Base::traits_type traits_type;
  static const size_t kUnlimited = static_cast<size_t>(-1);

  // `area` characters of put area (0: every character goes through overflow); at most
  // `limit` characters are accepted in total.
  explicit MemoryBuf(size_t area = 0, size_t limit = kUnlimited) : area_(area), limit_(limit) {
    reset_put_area();
  }

  bool throw_when_full = false;  // throw BufferError instead of refusing
  bool throw_on_underflow = false;
  int sync_result = 0;
  int overflow_calls = 0, underflow_calls = 0, sync_calls = 0, imbue_calls = 0, pbackfail_calls = 0;
  vek::locale locale_seen_by_imbue;

  void set_input(const char* narrow) {
    input_.clear();
    for (const char* p = narrow; *p; ++p) input_.push_back(C(static_cast<unsigned char>(*p)));
    C* b = const_cast<C*>(input_.data());
    this->setg(b, b, b + input_.size());
  }
  size_t input_left() const { return this->egptr() - this->gptr(); }

  // Everything accepted so far, as narrow text.
  vek::string written() const {
    vek::string out;
    for (size_t i = 0; i < text_.size(); ++i) out.push_back(static_cast<char>(text_[i]));
    for (const C* p = this->pbase(); p != this->pptr(); ++p) out.push_back(static_cast<char>(*p));
    return out;
  }

  using Base::eback;
  using Base::egptr;
  using Base::gptr;

 protected:
  int_type overflow(int_type c) override {
    ++overflow_calls;
    drain();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (text_.size() >= limit_) {
      if (throw_when_full) throw BufferError();
      return traits_type::eof();
    }
    text_.push_back(traits_type::to_char_type(c));
    reset_put_area();
    return c;
  }
  int_type underflow() override {
    ++underflow_calls;
    if (throw_on_underflow) throw BufferError();
    return traits_type::eof();
  }
  int_type pbackfail(int_type c) override {
    ++pbackfail_calls;
    return Base::pbackfail(c);
  }
  int sync() override {
    ++sync_calls;
    return sync_result;
  }
  void imbue(const vek::locale&) override {
    ++imbue_calls;
    locale_seen_by_imbue = this->getloc();
  }

 private:
  void drain() {
    for (const C* p = this->pbase(); p != this->pptr(); ++p) text_.push_back(*p);
    this->setp(0, 0);
  }
  void reset_put_area() {
    size_t room = limit_ == kUnlimited ? area_ : limit_ - text_.size();
    if (room > area_) room = area_;
    this->setp(storage_, storage_ + room);
  }

  size_t area_;
  size_t limit_;
  C storage_[64];
  vek::basic_string<C> text_;
  vek::basic_string<C> input_;
};

}  // namespace vek_test

#endif
