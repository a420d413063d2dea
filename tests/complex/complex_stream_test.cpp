// Narrow-stream input and output of complex values.
#include <gtest/gtest.h>

#include <vek/complex>
#include <vek/sstream>

#include <string>

namespace {

// Copies the text through a C string into a std::string, which gtest can compare with a literal
// and print. A null character would end the text early.
std::string text_of(const vek::ostringstream& os) { return os.str().c_str(); }

TEST(ComplexStream, WritesParenthesisedPartsWithTheStreamsFormat) {
  vek::ostringstream os;
  os << vek::complex<double>(1.5, -2);
  EXPECT_EQ(text_of(os), "(1.5,-2)");
  os.str("");
  // The width applies to the next item written and then falls back to 0. The opening parenthesis
  // takes it, with nine spaces before it.
  os.width(10);
  os << vek::complex<double>(1.5, -2);
  EXPECT_EQ(text_of(os), "         (1.5,-2)");  // only the parenthesis is padded
  os.str("");
  // Unlike the width, precision and the fixed flag persist, so they shape all four parts written
  // below.
  os.precision(3);
  os.setf(vek::ios_base::fixed);
  os << vek::complex<float>(0.5f, 2) << vek::complex<long double>(1, 0);
  EXPECT_EQ(text_of(os), "(0.500,2.000)(1.000,0.000)");
}

TEST(ComplexStream, ReadsThreeFormsAndRejectsOthers) {
  struct Case {
    const char* text;
    bool ok;
    double re, im;
  };
  const Case cases[] = {{"(3,4)", true, 3, 4},    {"(3)", true, 3, 0},  {"3", true, 3, 0},
                        {"  ( 2.5 , -1 )", true, 2.5, -1}, {"(3;4)", false, 9, 9},
                        {"(3,4", false, 9, 9},    {"x", false, 9, 9},   {"", false, 9, 9}};
  for (const Case& c : cases) {
    vek::istringstream is(c.text);
    // Starting from 9, 9 shows that a failed read leaves the value alone: "(3;4)" fails after the
    // 3 was read, yet the 3 isn't stored.
    vek::complex<double> z(9, 9);
    is >> z;
    EXPECT_EQ(!is.fail(), c.ok) << c.text;
    EXPECT_EQ(z.real(), c.re) << c.text;
    EXPECT_EQ(z.imag(), c.im) << c.text;
  }
  // The first read must stop right after its closing parenthesis, or the second value would be
  // damaged.
  vek::istringstream is("(1,2) (3,4)");
  vek::complex<float> a, b;
  is >> a >> b;
  EXPECT_EQ(a, vek::complex<float>(1, 2));
  EXPECT_EQ(b, vek::complex<float>(3, 4));
}

TEST(ComplexStream, FailureRaisesWhenTheMaskAsks) {
  vek::istringstream is("(1;2)");
  is.exceptions(vek::ios_base::failbit);
  vek::complex<double> z;
  EXPECT_THROW(is >> z, vek::ios_base::failure);
}

}  // namespace
