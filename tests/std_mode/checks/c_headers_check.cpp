// Std mode: the C headers under their C names give C++ the overloads a C++ library adds to
// them, so that a long, a float or a long double is not converted on the way.
#include <limits.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "std_check.h"

STD_CASE(abs_and_div_of_long_keep_the_long) {
  long big = LONG_MAX;
  STD_CHECK_EQ(big, abs(-big));
  ldiv_t d = div(big, 10L);
  STD_CHECK_EQ(big / 10, d.quot);
  STD_CHECK_EQ(big % 10, d.rem);
}

STD_CASE(math_functions_keep_float_and_long_double) {
  STD_CHECK_EQ(sizeof(float), sizeof(sqrt(2.0f)));
  STD_CHECK_EQ(sizeof(long double), sizeof(cos(0.5L)));
  STD_CHECK_EQ(sizeof(double), sizeof(sqrt(2)));
  STD_CHECK(fabs(-0.25f) == 0.25f);
  STD_CHECK(abs(-1.5) == 1.5);
  STD_CHECK(pow(2.0f, 10.0f) == 1024.0f);
}

STD_CASE(classifications_are_functions_in_both_namespaces) {
  double nan_value = sqrt(-1.0);
  STD_CHECK(isnan(nan_value));
  STD_CHECK(std::isnan(nan_value));
  STD_CHECK(!isinf(1.0f));
  STD_CHECK(isinf(HUGE_VAL));
  STD_CHECK(signbit(-0.0));
  STD_CHECK(isless(1.0, 2.0));
  STD_CHECK(fpclassify(0.0) == FP_ZERO);
}

STD_CASE(string_functions_keep_constness) {
  const char* text = "key=value";
  const char* eq = strchr(text, '=');
  STD_CHECK(eq == text + 3);
  char buffer[] = "a,b";
  char* comma = strchr(buffer, ',');
  *comma = ';';
  STD_CHECK(strcmp(buffer, "a;b") == 0);
}
