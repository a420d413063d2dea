// vek std mode: <math.h> as C++ sees it: glibc's header, and the overloads of <cmath> (float,
// long double and integer arguments, the classifications as functions) in the global
// namespace too.
#pragma GCC system_header

#include_next <math.h>

#if defined(__cplusplus) && !defined(_VEK_STD_MATH_H)
#define _VEK_STD_MATH_H

#include <cmath>

using std::abs;
using std::acos;
using std::asin;
using std::atan;
using std::atan2;
using std::ceil;
using std::cos;
using std::cosh;
using std::exp;
using std::fabs;
using std::floor;
using std::fmod;
using std::frexp;
using std::ldexp;
using std::log;
using std::log10;
using std::modf;
using std::pow;
using std::sin;
using std::sinh;
using std::sqrt;
using std::tan;
using std::tanh;
using std::fpclassify;
using std::isfinite;
using std::isinf;
using std::isnan;
using std::isnormal;
using std::signbit;
using std::isgreater;
using std::isgreaterequal;
using std::isless;
using std::islessequal;
using std::islessgreater;
using std::isunordered;
#if __cplusplus >= 201103L
using std::acosh;
using std::asinh;
using std::atanh;
using std::cbrt;
using std::erf;
using std::erfc;
using std::exp2;
using std::expm1;
using std::lgamma;
using std::log1p;
using std::log2;
using std::logb;
using std::nearbyint;
using std::rint;
using std::round;
using std::tgamma;
using std::trunc;
using std::copysign;
using std::fdim;
using std::fmax;
using std::fmin;
using std::hypot;
using std::nextafter;
using std::remainder;
#endif

#endif
