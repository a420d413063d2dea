// The overflow limits of the complex tangents, built at start-up.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "complex/overflow_limits.h"

namespace {

TEST(ComplexOverflowLimits, AreTheLogarithmsOfTheLargestValues) {
  // FLT_MAX selects the float overload of std::log, so the expected value is rounded to float as
  // well.
  EXPECT_EQ(vek::__complex_limit_float._M_value, std::log(FLT_MAX));
  EXPECT_NEAR(vek::__complex_limit_float._M_value, 88.72284f, 1e-4f);
  EXPECT_EQ(vek::__complex_limit_double._M_value, std::log(DBL_MAX));
  EXPECT_NEAR(vek::__complex_limit_double._M_value, 709.7827, 1e-4);
  // The parts of complex<long double> are doubles and overflow where doubles do.
  EXPECT_EQ(vek::__complex_limit_long_double._M_value, vek::__complex_limit_double._M_value);
}

}  // namespace
