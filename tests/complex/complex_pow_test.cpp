// Powers of complex values in their four forms.
#include <vek/complex>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <complex>
#include <limits>

#include "complex/complex_test_types.h"

namespace {

using vek::complex;

template <class T>
class ComplexPow : public ::testing::Test {};
TYPED_TEST_SUITE(ComplexPow, ComplexPrecisions);

template <class T>
void ExpectNear(const complex<T>& got, std::complex<double> want) {
  const double scale = 10 * FewUlps<T>() * std::max(1.0, std::abs(want));
  EXPECT_NEAR(double(got.real()), want.real(), scale);
  EXPECT_NEAR(double(got.imag()), want.imag(), scale);
}

TYPED_TEST(ComplexPow, IntegerPowerOfZeroIsOneForExponentZero) {
  typedef TypeParam T;
  EXPECT_EQ(vek::pow(complex<T>(T(0), T(0)), 0), complex<T>(T(1), T(0)));
  const T nan = std::numeric_limits<T>::quiet_NaN();
  EXPECT_EQ(vek::pow(complex<T>(nan, T(1)), 0), complex<T>(T(1), T(0)));
}

// Repeated squaring in the type's own arithmetic: each power equals the products that the
// squaring forms, bit for bit, and a negative power is 1 over the positive one.
TYPED_TEST(ComplexPow, IntegerPowersFollowRepeatedSquaring) {
  typedef TypeParam T;
  const complex<T> z(T(0.75), T(-1.3));
  const complex<T> z2 = z * z, z4 = z2 * z2, z8 = z4 * z4;
  EXPECT_EQ(vek::pow(z, 1), z);
  EXPECT_EQ(vek::pow(z, 2), z2);
  EXPECT_EQ(vek::pow(z, 3), z * z2);
  EXPECT_EQ(vek::pow(z, 4), z4);
  EXPECT_EQ(vek::pow(z, 6), z2 * z4);
  EXPECT_EQ(vek::pow(z, 7), (z * z2) * z4);
  EXPECT_EQ(vek::pow(z, 12), z4 * z8);
  EXPECT_EQ(vek::pow(z, -1), T(1) / z);
  EXPECT_EQ(vek::pow(z, -2), T(1) / (z * z));
  EXPECT_EQ(vek::pow(z, -7), T(1) / ((z * z2) * z4));
  ExpectNear(vek::pow(z, 9), std::pow(std::complex<double>(z.real(), z.imag()), 9));
}

// The most negative exponent has a magnitude too: i^(-2^31) is 1.
TYPED_TEST(ComplexPow, MostNegativeIntegerExponent) {
  typedef TypeParam T;
  EXPECT_EQ(vek::pow(complex<T>(T(0), T(1)), INT_MIN), complex<T>(T(1), T(0)));
  EXPECT_EQ(vek::pow(complex<T>(T(-1), T(0)), INT_MAX), complex<T>(T(-1), T(0)));
}

TYPED_TEST(ComplexPow, RealAndComplexExponents) {
  typedef TypeParam T;
  typedef std::complex<double> H;
  const double pi = 3.14159265358979323846;
  const complex<T> w(T(0.6), T(-1.7)), e(T(1.25), T(0.5));
  const H hw(w.real(), w.imag()), he(e.real(), e.imag());
  ExpectNear(vek::pow(w, e), std::exp(he * std::log(hw)));
  ExpectNear(vek::pow(w, T(2.5)), std::exp(2.5 * std::log(hw)));
  ExpectNear(vek::pow(T(2.5), e), std::exp(he * std::log(2.5)));
  ExpectNear(vek::pow(complex<T>(T(0), T(2)), T(2)), H(-4, 0));
  // i^i is the real e^(-pi/2); the imaginary part is computed as sin 0.
  const complex<T> ii = vek::pow(complex<T>(T(0), T(1)), complex<T>(T(0), T(1)));
  EXPECT_NEAR(double(ii.real()), std::exp(-pi / 2), 10 * FewUlps<T>());
  EXPECT_EQ(ii.imag(), T(0));
  // A real exponent of 2 agrees with the integer power up to rounding.
  ExpectNear(vek::pow(w, T(2)), H((w * w).real(), (w * w).imag()));
}

// No special cases for a base of zero or less: ln gives NaN or -inf and the parts follow
// from that arithmetic. With a complex exponent the angle of a zero base is -inf * 0 or
// Im z * -inf, so both parts are NaN.
TYPED_TEST(ComplexPow, NonPositiveBasesFollowTheArithmetic) {
  typedef TypeParam T;
  const complex<T> results[] = {
      vek::pow(T(-1), complex<T>(T(1), T(0))),
      vek::pow(T(0), complex<T>(T(2), T(0))),
      vek::pow(complex<T>(T(0), T(0)), complex<T>(T(2), T(1))),
      vek::pow(complex<T>(T(0), T(0)), complex<T>(T(2), T(0))),
  };
  for (const complex<T>& r : results) {
    EXPECT_TRUE(std::isnan(r.real())) << r.real();
    EXPECT_TRUE(std::isnan(r.imag())) << r.imag();
  }
  // With a real exponent the angle is 2 * arg 0 = 0, and the integer form squares exactly.
  EXPECT_EQ(vek::pow(complex<T>(T(0), T(0)), T(2)), complex<T>(T(0), T(0)));
  EXPECT_EQ(vek::pow(complex<T>(T(0), T(0)), 2), complex<T>(T(0), T(0)));
}

TEST(ComplexPow, LongDoubleGivesExactlyTheDoubleResults) {
  const complex<double> w(0.6, -1.7), e(1.25, 0.5);
  const complex<long double> lw(w), le(e);
  EXPECT_EQ(vek::pow(lw, le), complex<long double>(vek::pow(w, e)));
  EXPECT_EQ(vek::pow(lw, 2.5L), complex<long double>(vek::pow(w, 2.5)));
  EXPECT_EQ(vek::pow(2.5L, le), complex<long double>(vek::pow(2.5, e)));
  EXPECT_EQ(vek::pow(lw, -5), complex<long double>(vek::pow(w, -5)));
}

// The real argument takes its type from the complex one, so a double literal is a valid
// exponent or base of any precision.
TEST(ComplexPow, RealArgumentFollowsTheComplexArgument) {
  const complex<float> f(1, 1);
  EXPECT_EQ(vek::pow(f, 2.0f), vek::pow(f, complex<float>(2, 0)));
  // Not truncated to the integer form.
  EXPECT_EQ(vek::pow(f, 2.5), vek::pow(f, 2.5f));
  EXPECT_EQ(vek::pow(complex<double>(1, 1), 0.5f), vek::pow(complex<double>(1, 1), 0.5));
  EXPECT_EQ(vek::pow(complex<double>(1, 1), 3), complex<double>(-2, 2));
  EXPECT_EQ(vek::pow(2.0, complex<long double>(1, 0)), vek::pow(2.0L, complex<long double>(1, 0)));
}

}  // namespace
