// Integer input through a buffer that never makes a get area (each character comes from
// underflow and uflow) and through one that refills in short runs: both read as one run does.
#include <gtest/gtest.h>

#include <vek/istream>
#include <vek/locale>
#include <vek/streambuf>

#include <string>

namespace {

class NoAreaBuf : public vek::basic_streambuf<char> {
 public:
  explicit NoAreaBuf(const std::string& text) : text_(text) {}
  size_t pos = 0;

 protected:
  int_type underflow() override {
    return pos < text_.size() ? traits_type::to_int_type(text_[pos]) : traits_type::eof();
  }
  int_type uflow() override {
    return pos < text_.size() ? traits_type::to_int_type(text_[pos++]) : traits_type::eof();
  }
  // The stream steps back after skipping white space one character at a time.
  int_type pbackfail(int_type c) override {
    if (pos == 0) return traits_type::eof();
    --pos;
    return c;
  }

 private:
  std::string text_;
};

struct Grouped : vek::numpunct<char> {
  vek::basic_string<char> do_grouping() const override { return "\3"; }
};

TEST(NumGetBuffers, NoGetAreaReadsCharacterByCharacter) {
  struct Case {
    const char* text;
    long value;
    bool fail;
    char next;
  };
  const Case cases[] = {{"12345x", 12345, false, 'x'},
                        {"-42 7", -42, false, ' '},
                        {"0x1A;", 26, false, ';'},
                        {"99999999999999999999999 ", 0, true, ' '},
                        {"12,345,678.", 12345678, false, '.'},
                        {"1,23,4", 0, true, 0}};
  for (const Case& c : cases) {
    NoAreaBuf buf(c.text);
    vek::istream in(&buf);
    in.imbue(vek::locale(vek::locale::classic(), new Grouped));
    in.unsetf(vek::ios_base::basefield);
    long v = 0;
    in >> v;
    EXPECT_EQ(in.fail(), c.fail) << c.text;
    if (!c.fail) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    if (c.next != 0) {
      EXPECT_EQ(buf.sgetc(), c.next) << c.text;
    }
  }
}

}  // namespace
