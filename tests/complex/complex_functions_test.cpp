// Magnitude, roots, exponentials, logarithms, circular and hyperbolic functions of complex
// values: exact special values, branch cuts, overflow limits and a comparison with the host.
#include <vek/complex>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <type_traits>

#include "complex/complex_test_types.h"

namespace {

using vek::complex;

// Held as a double for every precision. The parts of complex<long double> are doubles too, so
// T(pi) is the value that arg can return, where a constant with more digits might not match.
const double pi = 3.14159265358979323846;

template <class T>
class ComplexFunctions : public ::testing::Test {};
TYPED_TEST_SUITE(ComplexFunctions, ComplexPrecisions);

// EXPECT_EQ takes 0 and -0 as equal, so the signs are compared separately with signbit. The
// expected parts come in as doubles and are rounded to T before the comparison. A NaN can't be
// expected here, since it equals nothing.
template <class T>
void ExpectParts(const complex<T>& z, double re, double im) {
  EXPECT_EQ(z.real(), T(re));
  EXPECT_EQ(z.imag(), T(im));
  EXPECT_EQ(std::signbit(z.real()), std::signbit(re)) << "real " << z.real();
  EXPECT_EQ(std::signbit(z.imag()), std::signbit(im)) << "imag " << z.imag();
}

// Results that are exact in every precision, signs of zeros included.
TYPED_TEST(ComplexFunctions, ExactValues) {
  typedef TypeParam T;
  // The functions are templates with overloads, and storing them in a pointer of this exact type
  // selects the one that takes a single complex argument.
  typedef complex<T> (*Fn)(const complex<T>&);
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    Fn fn;
    // Arguments and results are doubles whatever T is. The finite ones are small integers, which
    // float holds exactly, so the conversion to T adds no rounding.
    double x, y, re, im;
  } const cases[] = {
      {"sqrt", vek::sqrt<T>, 0, 0, 0, 0},
      {"sqrt", vek::sqrt<T>, 4, 0, 2, 0},
      {"sqrt", vek::sqrt<T>, 3, 4, 2, 1},
      {"sqrt", vek::sqrt<T>, -3, 4, 1, 2},
      {"sqrt", vek::sqrt<T>, -3, -4, 1, -2},
      {"sqrt", vek::sqrt<T>, 0, 2, 1, 1},
      {"sqrt", vek::sqrt<T>, 0, -2, 1, -1},
      // On the negative real axis the root is +2i whatever the sign of the zero.
      {"sqrt", vek::sqrt<T>, -4, 0, 0, 2},
      {"sqrt", vek::sqrt<T>, -4, -0.0, -0.0, 2},
      {"exp", vek::exp<T>, 0, 0, 1, 0},
      {"log", vek::log<T>, 1, 0, 0, 0},
      {"log", vek::log<T>, 0, 0, -inf, 0},
      {"log", vek::log<T>, 1, -0.0, 0, -0.0},
      {"sin", vek::sin<T>, 0, 0, 0, 0},
      {"cos", vek::cos<T>, 0, 0, 1, -0.0},
      {"sinh", vek::sinh<T>, 0, 0, 0, 0},
      {"cosh", vek::cosh<T>, 0, 0, 1, 0},
      {"tan", vek::tan<T>, 0, 0, 0, 0},
      {"tanh", vek::tanh<T>, 0, 0, 0, 0},
      // |2y| or |2x| past ln of the largest value: the limit itself.
      {"tan", vek::tan<T>, 1, 400, 0, 1},
      {"tan", vek::tan<T>, -1, -400, 0, -1},
      {"tan", vek::tan<T>, 3, 400, 0, 1},
      {"tanh", vek::tanh<T>, -400, 3, -1, 0},
      {"tanh", vek::tanh<T>, 500, -1, 1, 0},
  };
  for (const Case& k : cases) {
    // Many rows share a function name, so the trace gives the arguments as well. It prints a
    // negative zero as -0, which tells apart rows such as sqrt(-4, 0) and sqrt(-4, -0).
    SCOPED_TRACE(testing::Message() << k.name << "(" << k.x << ", " << k.y << ")");
    ExpectParts(k.fn(complex<T>(T(k.x), T(k.y))), k.re, k.im);
  }
  // 3, 4, 5 is a right triangle: 9 + 16 = 25, whose root is exact in every precision.
  EXPECT_EQ(vek::abs(complex<T>(T(3), T(-4))), T(5));
  EXPECT_EQ(vek::abs(complex<T>(T(-5), T(0))), T(5));
  EXPECT_EQ(vek::arg(complex<T>(T(2), T(0))), T(0));
  EXPECT_EQ(vek::polar(T(2), T(0)), complex<T>(T(2), T(0)));
  // Without an angle polar uses 0, so this equals the call above: 2 * cos 0 = 2 and 2 * sin 0 = 0.
  EXPECT_EQ(vek::polar(T(2)), complex<T>(T(2), T(0)));
}

// The cut of log and arg runs along the negative real axis; the sign of a zero imaginary
// part picks the side. sqrt has no cut there: a tiny negative imaginary part, not a zero,
// turns its root downwards.
TYPED_TEST(ComplexFunctions, BranchCuts) {
  typedef TypeParam T;
  // The smallest normal value of the type that holds the parts. Where the host's long double is
  // wider than double, its own min() would turn into zero in a double part, and the tests below
  // would see a signed zero instead.
  const T tiny = PartLimits<T>::min();
  EXPECT_EQ(vek::arg(complex<T>(T(-1), T(0))), T(pi));
  EXPECT_EQ(vek::arg(complex<T>(T(-1), T(-0.0))), T(-pi));
  EXPECT_EQ(vek::log(complex<T>(T(-1), T(0))), complex<T>(T(0), T(pi)));
  EXPECT_EQ(vek::log(complex<T>(T(-1), T(-0.0))), complex<T>(T(0), T(-pi)));
  // The exact angle lies above -pi by tiny only, far less than half a unit in the last place, so
  // it rounds to -pi.
  EXPECT_EQ(vek::log(complex<T>(T(-1), -tiny)).imag(), T(-pi));
  EXPECT_GT(vek::sqrt(complex<T>(T(-4), T(-0.0))).imag(), T(0));
  const complex<T> below = vek::sqrt(complex<T>(T(-4), -tiny));
  EXPECT_EQ(below.imag(), T(-2));
  // The real part is about tiny / (2 * 2), a quarter of the smallest normal value. It is subnormal
  // but not zero, so this check needs arithmetic that keeps subnormals.
  EXPECT_GT(below.real(), T(0));
  const complex<T> above = vek::sqrt(complex<T>(T(-4), tiny));
  EXPECT_EQ(above.imag(), T(2));
  // log10 divides both parts of the natural logarithm by ln 10, so the angle pi becomes about
  // 1.3644.
  EXPECT_NEAR(double(vek::log10(complex<T>(T(-10), T(0))).imag()), pi / std::log(10.0), 1e-6);
}

TEST(ComplexFunctions, SqrtJustBelowTheNegativeAxisInDouble) {
  // |z| rounds to 4 here, so a real part computed as the root of (|z| + x) / 2 would vanish. It
  // has to come from the quotient |y| / (2 * |Im r|) = 1e-300 / 4 = 2.5e-301.
  const complex<double> r = vek::sqrt(complex<double>(-4, -1e-300));
  EXPECT_EQ(r.imag(), -2.0);
  EXPECT_EQ(r.real(), 2.5e-301);
}

// Just inside the limit the function is computed; the result is near the limit, finite.
TEST(ComplexFunctions, TangentsJustInsideTheOverflowLimit) {
  // 2y = 100 is past the float limit only.
  EXPECT_EQ(vek::tan(complex<float>(1, 50)), complex<float>(0, 1));
  // In double 2y = 100 is far below 709.78. The imaginary part still rounds to 1, and the
  // difference lies in the real part, sin 2 / cosh 100, about 6.8e-44.
  EXPECT_NE(vek::tan(complex<double>(1, 50)), complex<double>(0, 1));
  EXPECT_EQ(vek::tanh(complex<float>(-50, 3)), complex<float>(-1, 0));
  const complex<float> f = vek::tan(complex<float>(0, 44.36f));  // 2y = 88.72 < 88.7228
  EXPECT_TRUE(std::isfinite(f.imag()));
  EXPECT_NEAR(f.imag(), 1.0f, 1e-5f);
  // 2y = 88.724 is just past 88.7228, so the result is the limit exactly, while 44.36 above is
  // still computed and needs a tolerance.
  EXPECT_EQ(vek::tan(complex<float>(0, 44.362f)), complex<float>(0, 1));
  const complex<double> d = vek::tanh(complex<double>(354.8, 0));  // 2x = 709.6 < 709.78
  EXPECT_NEAR(d.real(), 1.0, 1e-12);
  // 2x = 709.8 passes the limit that 709.6 did not.
  EXPECT_EQ(vek::tanh(complex<double>(354.9, 0)), complex<double>(1, 0));
  EXPECT_EQ(vek::tan(complex<long double>(0, 354.9L)), complex<long double>(0, 1));
}

TYPED_TEST(ComplexFunctions, NanArgumentsGiveNanResults) {
  typedef TypeParam T;
  const T nan = std::numeric_limits<T>::quiet_NaN();
  // A NaN makes every ordered comparison false. A tangent that took this for being past the limit
  // would return 1 and 0 here instead of NaN.
  const complex<T> z(nan, nan);
  for (complex<T> r : {vek::tan(z), vek::tanh(z), vek::sqrt(z), vek::exp(z), vek::log(z)}) {
    EXPECT_TRUE(std::isnan(r.real()));
    EXPECT_TRUE(std::isnan(r.imag()));
  }
  // With only the imaginary argument NaN, the check covers the imaginary part alone.
  EXPECT_TRUE(std::isnan(vek::tanh(complex<T>(T(1), nan)).imag()));
}

// Away from cancellations and overflow every function agrees with the host's to within a
// few units in the last place of the precision.
TYPED_TEST(ComplexFunctions, AgreeWithTheHostOnOrdinaryValues) {
  typedef TypeParam T;
  typedef complex<T> (*Fn)(const complex<T>&);
  typedef std::complex<double> (*HostFn)(const std::complex<double>&);
  struct Function {
    const char* name;
    Fn fn;
    HostFn host;
  } const functions[] = {
      {"sqrt", vek::sqrt<T>, std::sqrt<double>}, {"exp", vek::exp<T>, std::exp<double>},
      {"log", vek::log<T>, std::log<double>},    {"log10", vek::log10<T>, std::log10<double>},
      {"sin", vek::sin<T>, std::sin<double>},    {"cos", vek::cos<T>, std::cos<double>},
      {"tan", vek::tan<T>, std::tan<double>},    {"sinh", vek::sinh<T>, std::sinh<double>},
      {"cosh", vek::cosh<T>, std::cosh<double>}, {"tanh", vek::tanh<T>, std::tanh<double>},
  };
  const double tolerance = FewUlps<T>();
  // No x or y is zero, so no point lies on an axis or a branch cut, and the magnitudes are small
  // enough for exp and cosh to stay far from overflow.
  const double xs[] = {-2.7, -1.2, -0.3, 0.5, 1.1, 2.25};
  const double ys[] = {-1.5, -0.2, 0.4, 2.0};
  for (const Function& f : functions) {
    for (double x : xs) {
      for (double y : ys) {
        SCOPED_TRACE(testing::Message() << f.name << "(" << x << ", " << y << ")");
        const complex<T> z(static_cast<T>(x), static_cast<T>(y));
        // The host gets the parts after their rounding to T. With the unrounded x and y, the error
        // of storing -2.7 as a float would count against the function.
        const std::complex<double> want = f.host(std::complex<double>(z.real(), z.imag()));
        const complex<T> got = f.fn(z);
        // The error is measured against the magnitude of the whole result. A part that is small
        // beside the other one may lose relative accuracy without failing.
        const double scale = tolerance * std::abs(want);
        EXPECT_NEAR(double(got.real()), want.real(), scale);
        EXPECT_NEAR(double(got.imag()), want.imag(), scale);
      }
    }
  }
  for (double x : xs) {
    const complex<T> z(static_cast<T>(x), static_cast<T>(x / 3));
    const std::complex<double> h(z.real(), z.imag());
    EXPECT_NEAR(double(vek::abs(z)), std::abs(h), tolerance * std::abs(h));
    // An angle is at most pi in magnitude, so 4 times the tolerance bounds the error in absolute
    // terms. In the same way the factor 2 below is the radius given to polar.
    EXPECT_NEAR(double(vek::arg(z)), std::arg(h), tolerance * 4);
    const complex<T> p = vek::polar(static_cast<T>(2), static_cast<T>(x));
    EXPECT_NEAR(double(p.real()), 2 * std::cos(double(T(x))), tolerance * 2);
    EXPECT_NEAR(double(p.imag()), 2 * std::sin(double(T(x))), tolerance * 2);
  }
}

// long double has the representation of double: every function gives the double's bits.
TEST(ComplexFunctions, LongDoubleGivesExactlyTheDoubleResults) {
  typedef complex<double> (*DFn)(const complex<double>&);
  typedef complex<long double> (*LFn)(const complex<long double>&);
  const struct {
    DFn d;
    LFn l;
  } functions[] = {
      {vek::sqrt<double>, vek::sqrt<long double>}, {vek::exp<double>, vek::exp<long double>},
      {vek::log<double>, vek::log<long double>},   {vek::log10<double>, vek::log10<long double>},
      {vek::sin<double>, vek::sin<long double>},   {vek::cos<double>, vek::cos<long double>},
      {vek::tan<double>, vek::tan<long double>},   {vek::sinh<double>, vek::sinh<long double>},
      {vek::cosh<double>, vek::cosh<long double>}, {vek::tanh<double>, vek::tanh<long double>},
  };
  // Twice 355 is 710, past the double limit of 709.78, so tanh is also compared on its limit
  // value. The last pair lies on the negative real axis, where log and arg have their cut.
  const double values[][2] = {{0.7, -1.3}, {-3.1, 0.01}, {1e-3, 20}, {355, -2}, {-0.5, 0}};
  for (const auto& f : functions) {
    for (const auto& v : values) {
      const complex<double> d = f.d(complex<double>(v[0], v[1]));
      const complex<long double> l = f.l(complex<long double>(v[0], v[1]));
      // Widening a double to long double is exact, so a single differing bit in a nonzero result
      // breaks the equality.
      EXPECT_EQ(l.real(), static_cast<long double>(d.real())) << v[0] << ", " << v[1];
      EXPECT_EQ(l.imag(), static_cast<long double>(d.imag())) << v[0] << ", " << v[1];
    }
  }
  for (const auto& v : values) {
    const complex<double> d(v[0], v[1]);
    const complex<long double> l(v[0], v[1]);
    EXPECT_EQ(vek::abs(l), static_cast<long double>(vek::abs(d)));
    EXPECT_EQ(vek::arg(l), static_cast<long double>(vek::arg(d)));
    // The parts are doubles, so 1.1L and -0.3L are narrowed when stored and the division starts
    // from the same operands as the double one.
    EXPECT_EQ(complex<long double>(1.1L, -0.3L) / l,
              complex<long double>(complex<double>(1.1, -0.3) / d));
  }
}

}  // namespace
