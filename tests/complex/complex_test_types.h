// The precisions every complex test runs in, and the range of what their parts hold.
#ifndef VEK_TESTS_COMPLEX_TEST_TYPES_H
#define VEK_TESTS_COMPLEX_TEST_TYPES_H

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

typedef ::testing::Types<float, double, long double> ComplexPrecisions;

// long double parts are doubles.
template <class T>
using PartLimits = std::numeric_limits<
    typename std::conditional<std::is_same<T, float>::value, float, double>::type>;

// A few units in the last place of the precision.
template <class T>
double FewUlps() {
  return std::is_same<T, float>::value ? 1e-6 : 1e-14;
}

#endif
