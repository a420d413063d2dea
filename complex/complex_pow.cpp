// Powers of complex values: real base, real exponent, complex exponent, integer exponent.
#include "complex/complex_calc.h"

_VEK_BEGIN_NAMESPACE

namespace {

// ln |w| and arg w, the logarithm of w in parts.
struct __complex_log_parts {
  double _M_ln_abs;
  double _M_arg;
};

template <class _Tp>
__complex_log_parts __log_parts(const complex<_Tp>& __w) {
  const double __x = __w.real(), __y = __w.imag();
  return {std::log(std::hypot(__x, __y)), std::atan2(__y, __x)};
}

}  // namespace

// A base of zero or less gives NaN or infinite parts.
template <class _Tp>
complex<_Tp> pow(const typename __complex_real_arg<_Tp>::type& __x, const complex<_Tp>& __z) {
  const double __l = std::log(double(__x));
  return __complex_from_polar<_Tp>(std::exp(__l * double(__z.real())), __l * double(__z.imag()));
}

template <class _Tp>
complex<_Tp> pow(const complex<_Tp>& __w, const typename __complex_real_arg<_Tp>::type& __p) {
  const __complex_log_parts __lw = __log_parts(__w);
  const double __e = __p;
  return __complex_from_polar<_Tp>(std::exp(__lw._M_ln_abs * __e), __e * __lw._M_arg);
}

template <class _Tp>
complex<_Tp> pow(const complex<_Tp>& __w, const complex<_Tp>& __z) {
  const __complex_log_parts __lw = __log_parts(__w);
  const double __a = __z.real(), __b = __z.imag();
  return __complex_from_polar<_Tp>(std::exp(__a * __lw._M_ln_abs - __b * __lw._M_arg),
                                   __b * __lw._M_ln_abs + __a * __lw._M_arg);
}

// Repeated squaring in the arithmetic of complex<_Tp>; w^0 is 1 for every w, including 0,
// and a negative power is the reciprocal of the positive one.
template <class _Tp>
complex<_Tp> pow(const complex<_Tp>& __w, int __n) {
  if (__n == 0) return complex<_Tp>(1, 0);
  // |n| as unsigned, so that the most negative int has a magnitude too.
  unsigned __k = __n < 0 ? 0u - unsigned(__n) : unsigned(__n);
  complex<_Tp> __sq = __w;
  for (; __k % 2 == 0; __k /= 2) __sq *= __sq;
  complex<_Tp> __result = __sq;
  for (__k /= 2; __k > 0; __k /= 2) {
    __sq *= __sq;
    if (__k % 2 != 0) __result *= __sq;
  }
  if (__n > 0) return __result;
  _Tp __re, __im;
  complex<_Tp>::_div(_Tp(1), __result.real(), __result.imag(), __re, __im);
  return complex<_Tp>(__re, __im);
}

#define _VEK_INSTANTIATE_POW(_Tp)                                                       \
  template complex<_Tp> pow(const __complex_real_arg<_Tp>::type&, const complex<_Tp>&); \
  template complex<_Tp> pow(const complex<_Tp>&, const __complex_real_arg<_Tp>::type&); \
  template complex<_Tp> pow(const complex<_Tp>&, const complex<_Tp>&);                  \
  template complex<_Tp> pow(const complex<_Tp>&, int);

_VEK_INSTANTIATE_POW(float)
_VEK_INSTANTIATE_POW(double)
_VEK_INSTANTIATE_POW(long double)

_VEK_END_NAMESPACE
