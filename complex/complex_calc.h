// Internal: how the library's complex functions compute. Every intermediate result is a
// double; each part of a result is rounded once to the type that stores it.
#ifndef VEK_COMPLEX_COMPLEX_CALC_H
#define VEK_COMPLEX_COMPLEX_CALC_H

// On i386 the x87 unit keeps intermediates in extended precision and rounds them wherever
// the compiler happens to spill. SSE2 arithmetic rounds every operation to double, so a
// function gives the same bits on both data models, and the long double forms give exactly
// the bits of the double forms.
#if defined(__i386__)
#pragma GCC target("sse2", "fpmath=sse")
#endif

#include <vek/complex>

#include <cmath>

#include "complex/overflow_limits.h"

_VEK_BEGIN_NAMESPACE

// A double rounded to the part type of complex<_Tp> (double for long double).
template <class _Tp>
inline _Tp __complex_round(double __v) {
  typedef typename __complex_part<_Tp>::_Store _Store;
#if defined(__i386__)
  // The i386 mathematical library returns results in x87 registers, at times wider than a
  // double, and the compiler takes them as doubles; a store to memory does the rounding.
  volatile _Store __stored = _Store(__v);
  return _Tp(__stored);
#else
  return _Tp(_Store(__v));
#endif
}

template <class _Tp>
inline complex<_Tp> __complex_from(double __re, double __im) {
  return complex<_Tp>(__complex_round<_Tp>(__re), __complex_round<_Tp>(__im));
}

// The complex value of magnitude m and angle phi.
template <class _Tp>
inline complex<_Tp> __complex_from_polar(double __m, double __phi) {
  return __complex_from<_Tp>(__m * std::cos(__phi), __m * std::sin(__phi));
}

// Beyond this |2y| (tan) or |2x| (tanh) the hyperbolic functions overflow and the result is
// the limit of the function, +-i or +-1.
template <class _Tp>
double __complex_overflow_limit();
template <>
inline double __complex_overflow_limit<float>() {
  return __complex_limit_float._M_value;
}
template <>
inline double __complex_overflow_limit<double>() {
  return __complex_limit_double._M_value;
}
template <>
inline double __complex_overflow_limit<long double>() {
  return __complex_limit_long_double._M_value;
}

// Instantiates a function of one complex argument for the three precisions.
#define _VEK_COMPLEX_INSTANTIATE_UNARY(__fn)             \
  template complex<float> __fn(const complex<float>&);   \
  template complex<double> __fn(const complex<double>&); \
  template complex<long double> __fn(const complex<long double>&);

_VEK_END_NAMESPACE

#endif
