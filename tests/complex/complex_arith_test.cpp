// complex arithmetic: layout, conversions, compound assignment and Smith division.
#include <vek/complex>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "complex/complex_test_types.h"

namespace {

using vek::complex;

template <class T>
class ComplexArith : public ::testing::Test {};
TYPED_TEST_SUITE(ComplexArith, ComplexPrecisions);

TEST(ComplexLayout, RealPartFirstAndLongDoubleKeepsDoubles) {
  EXPECT_EQ(sizeof(complex<float>), 2 * sizeof(float));
  EXPECT_EQ(sizeof(complex<double>), 2 * sizeof(double));
  EXPECT_EQ(sizeof(complex<long double>), 2 * sizeof(double));
  const complex<double> z(1.5, -2.5);
  double parts[2];
  std::memcpy(parts, &z, sizeof parts);
  EXPECT_EQ(parts[0], 1.5);
  EXPECT_EQ(parts[1], -2.5);
}

TEST(ComplexLayout, LongDoublePartsAreRoundedToDouble) {
  const long double third = 1.0L / 3;
  const complex<long double> z(third, third);
  EXPECT_EQ(z.real(), static_cast<long double>(static_cast<double>(third)));
  EXPECT_EQ(complex<long double>(1, 2) += third, complex<long double>(1 + 1.0 / 3, 2));
}

TYPED_TEST(ComplexArith, ConstructionAndConversions) {
  typedef TypeParam T;
  const complex<T> zero;
  EXPECT_EQ(zero.real(), T(0));
  EXPECT_EQ(zero.imag(), T(0));
  const complex<T> z(T(1.25), T(-3));
  const complex<float> f(z);
  const complex<double> d(z);
  const complex<long double> l(z);
  EXPECT_EQ(f, complex<float>(1.25f, -3.0f));
  EXPECT_EQ(d, complex<double>(1.25, -3.0));
  EXPECT_EQ(l, complex<long double>(1.25L, -3.0L));
  // Narrowing rounds each part.
  EXPECT_EQ(complex<float>(complex<double>(0.1, 1e300)),
            complex<float>(0.1f, std::numeric_limits<float>::infinity()));
}

TEST(ComplexArith, WideningIsImplicitNarrowingExplicit) {
  static_assert(std::is_convertible<complex<float>, complex<double>>::value, "");
  static_assert(std::is_convertible<complex<double>, complex<long double>>::value, "");
  static_assert(!std::is_convertible<complex<double>, complex<float>>::value, "");
  static_assert(!std::is_convertible<complex<long double>, complex<double>>::value, "");
  static_assert(std::is_constructible<complex<float>, complex<long double>>::value, "");
}

TYPED_TEST(ComplexArith, CompoundAssignmentWithRealAndComplex) {
  typedef TypeParam T;
  complex<T> z(T(1), T(2));
  EXPECT_EQ(z += T(3), complex<T>(T(4), T(2)));
  EXPECT_EQ(z -= T(1), complex<T>(T(3), T(2)));
  EXPECT_EQ(z *= T(2), complex<T>(T(6), T(4)));
  EXPECT_EQ(z /= T(2), complex<T>(T(3), T(2)));
  EXPECT_EQ(z += complex<T>(T(1), T(1)), complex<T>(T(4), T(3)));
  EXPECT_EQ(z -= complex<T>(T(2), T(5)), complex<T>(T(2), T(-2)));
  EXPECT_EQ(z *= complex<T>(T(3), T(4)), complex<T>(T(14), T(2)));  // (2-2i)(3+4i)
  EXPECT_EQ(z /= complex<T>(T(3), T(4)), complex<T>(T(2), T(-2)));
  EXPECT_EQ(z = T(7), complex<T>(T(7), T(0)));
  z *= z;  // the same object on both sides
  EXPECT_EQ(z, complex<T>(T(49), T(0)));
}

TYPED_TEST(ComplexArith, BinaryOperatorsAndHelpers) {
  typedef TypeParam T;
  const complex<T> z(T(3), T(-4)), w(T(1), T(2));
  EXPECT_EQ(z + w, complex<T>(T(4), T(-2)));
  EXPECT_EQ(z - w, complex<T>(T(2), T(-6)));
  EXPECT_EQ(z * w, complex<T>(T(11), T(2)));
  EXPECT_EQ((z * w) / w, z);
  EXPECT_EQ(T(1) + z, complex<T>(T(4), T(-4)));
  EXPECT_EQ(T(1) - z, complex<T>(T(-2), T(4)));
  EXPECT_EQ(z * T(2), complex<T>(T(6), T(-8)));
  EXPECT_EQ(T(2) * z, complex<T>(T(6), T(-8)));
  EXPECT_EQ(z / T(2), complex<T>(T(1.5), T(-2)));
  EXPECT_EQ(T(25) / z, complex<T>(T(3), T(4)));
  EXPECT_EQ(-z, complex<T>(T(-3), T(4)));
  EXPECT_EQ(+z, z);
  EXPECT_TRUE(complex<T>(T(2)) == T(2));
  EXPECT_TRUE(T(2) != complex<T>(T(2), T(1)));
  EXPECT_EQ(vek::real(z), T(3));
  EXPECT_EQ(vek::imag(z), T(-4));
  EXPECT_EQ(vek::norm(z), T(25));
  EXPECT_EQ(vek::conj(z), complex<T>(T(3), T(4)));
}

// (a + bi) / (c + di) for divisors of each shape; the quotients are exact in every
// precision, so any wrong branch or sign shows.
TYPED_TEST(ComplexArith, DivisionByEachShapeOfDivisor) {
  typedef TypeParam T;
  struct Case {
    double a, b, c, d, re, im;
  } const cases[] = {
      {4, 2, 2, 0, 2, 1},        // real divisor: |c| > |d|
      {4, 2, 0, 2, 1, -2},       // imaginary divisor: |c| <= |d|
      {1, 0, 1, 1, 0.5, -0.5},   // |c| == |d| takes the first branch
      {2, 0, -1, 1, -1, -1},     // |c| == |d| with opposite signs
      {-5, 10, 3, 4, 1, 2},      // |c| < |d|
      {10, 5, 4, 3, 2.2, -0.4},  // |c| > |d|
      {0, 0, 3, 4, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a << "+" << k.b << "i over " << k.c << "+" << k.d << "i");
    complex<T> z(T(k.a), T(k.b));
    z /= complex<T>(T(k.c), T(k.d));
    EXPECT_NEAR(double(z.real()), k.re, 1e-6 * std::fabs(k.re));
    EXPECT_NEAR(double(z.imag()), k.im, 1e-6 * std::fabs(k.im));
    T re, im;
    complex<T>::_div(T(k.a), T(k.c), T(k.d), re, im);
    const complex<T> real_numerator = T(k.a) / complex<T>(T(k.c), T(k.d));
    EXPECT_EQ(real_numerator, complex<T>(re, im));
    EXPECT_NEAR(double(re), k.a * k.c / (k.c * k.c + k.d * k.d), 1e-6);
    EXPECT_NEAR(double(im), -k.a * k.d / (k.c * k.c + k.d * k.d), 1e-6);
  }
}

// Scaling by the larger part keeps the quotient of huge and tiny operands finite, where
// the schoolbook formula over c*c + d*d would overflow or underflow.
TYPED_TEST(ComplexArith, DivisionAvoidsOverflowAndUnderflow) {
  typedef TypeParam T;
  const T big = PartLimits<T>::max() / 1e8, tiny = PartLimits<T>::min() * 4;
  const complex<T> one = complex<T>(big, big) / complex<T>(big, big);
  EXPECT_NEAR(double(one.real()), 1.0, PartLimits<T>::epsilon() * 2);
  EXPECT_EQ(one.imag(), T(0));
  EXPECT_EQ(complex<T>(tiny, tiny) / complex<T>(tiny, -tiny), complex<T>(T(0), T(1)));
  const complex<T> q = complex<T>(T(1), T(0)) / complex<T>(big, T(0));
  EXPECT_GT(q.real(), T(0));
  EXPECT_EQ(q.imag(), T(0));
}

TYPED_TEST(ComplexArith, DivisionByZeroGivesNanAndDoesNotThrow) {
  typedef TypeParam T;
  complex<T> z(T(1), T(2));
  EXPECT_NO_THROW(z /= complex<T>(T(0), T(0)));
  EXPECT_TRUE(std::isnan(z.real()));
  EXPECT_TRUE(std::isnan(z.imag()));
  const complex<T> r = T(1) / complex<T>(T(0), T(0));
  EXPECT_TRUE(std::isnan(r.real()));
  EXPECT_TRUE(std::isnan(r.imag()));
}

TYPED_TEST(ComplexArith, DivisionOutputsMayAliasInputs) {
  typedef TypeParam T;
  complex<T> z(T(3), T(4));
  z /= z;
  EXPECT_EQ(z, complex<T>(T(1), T(0)));
  T a = T(-5), b = T(10), c = T(3), d = T(4);
  complex<T>::_div(a, b, c, d, c, d);  // results over the divisor
  EXPECT_EQ(complex<T>(c, d), complex<T>(T(1), T(2)));
}

// Division by a real multiplies by its reciprocal: 5 * (1/3) is one ulp below 5/3.
TEST(ComplexArith, DivisionByRealMultipliesByTheReciprocal) {
  complex<double> d(5, 5);
  d /= 3.0;
  EXPECT_EQ(d.real(), 5 * (1 / 3.0));
  EXPECT_NE(d.real(), 5 / 3.0);
  EXPECT_EQ(d.imag(), d.real());
  complex<long double> l(5, 5);
  l /= 3.0L;
  EXPECT_EQ(l.real(), static_cast<long double>(5 * (1 / 3.0)));
}

// float products run in double and round once. With a = 1 + 2^-12, a*a - 1*1 is
// 2^-11 + 2^-24, a float; rounding a*a to float first (a tie, to even) would lose the 2^-24.
TEST(ComplexArith, FloatMultiplicationRoundsOnlyTheResult) {
  const float a = 1 + std::ldexp(1.0f, -12);
  complex<float> z(a, 1);
  z *= z;
  EXPECT_EQ(z.real(), std::ldexp(1.0f, -11) + std::ldexp(1.0f, -24));
  EXPECT_EQ(z.imag(), 2 * a);
}

}  // namespace
