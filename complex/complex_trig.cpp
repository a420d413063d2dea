// Circular and hyperbolic functions of complex values.
#include "complex/complex_calc.h"

// sin, cos, sinh and cosh apply the addition formulas directly, as products of real circular and
// hyperbolic functions. tan and tanh use the double-angle quotients and first compare the doubled
// argument with a limit that is set at module start-up, so they must not run before that.
_VEK_BEGIN_NAMESPACE

template <class _Tp>
complex<_Tp> sin(const complex<_Tp>& __z) {
  const double __x = __z.real(), __y = __z.imag();
  return __complex_from<_Tp>(std::sin(__x) * std::cosh(__y), std::cos(__x) * std::sinh(__y));
}

template <class _Tp>
complex<_Tp> cos(const complex<_Tp>& __z) {
  const double __x = __z.real(), __y = __z.imag();
  return __complex_from<_Tp>(std::cos(__x) * std::cosh(__y), -(std::sin(__x) * std::sinh(__y)));
}

template <class _Tp>
complex<_Tp> sinh(const complex<_Tp>& __z) {
  const double __x = __z.real(), __y = __z.imag();
  return __complex_from<_Tp>(std::sinh(__x) * std::cos(__y), std::cosh(__x) * std::sin(__y));
}

template <class _Tp>
complex<_Tp> cosh(const complex<_Tp>& __z) {
  const double __x = __z.real(), __y = __z.imag();
  return __complex_from<_Tp>(std::cosh(__x) * std::cos(__y), std::sinh(__x) * std::sin(__y));
}

// Past the overflow limit the result is +-i. A NaN fails the comparison and is computed.
template <class _Tp>
complex<_Tp> tan(const complex<_Tp>& __z) {
  const double __v = 2 * double(__z.imag());
  // Also covers an infinite imaginary part, where the product below would be infinity times zero.
  // For double the limit is about 709.78: an imaginary part of 400 gives v = 800 and the result i,
  // -400 gives -i, whatever the real part.
  if (std::fabs(__v) > __complex_overflow_limit<_Tp>()) return complex<_Tp>(0, __v > 0 ? 1 : -1);
  const double __u = 2 * double(__z.real());
  // The reciprocal is rounded to the part type before it is multiplied, while tanh keeps it in
  // double.
  const double __s = __complex_round<_Tp>(1 / (std::cosh(__v) + std::cos(__u)));
  return __complex_from<_Tp>(std::sin(__u) * __s, std::sinh(__v) * __s);
}

// Past the overflow limit the result is +-1. A NaN fails the comparison and is computed.
template <class _Tp>
complex<_Tp> tanh(const complex<_Tp>& __z) {
  const double __u = 2 * double(__z.real());
  if (std::fabs(__u) > __complex_overflow_limit<_Tp>()) return complex<_Tp>(__u > 0 ? 1 : -1, 0);
  const double __v = 2 * double(__z.imag());
  // The quotient of tan with the roles of the parts exchanged: x = 0, y = pi/4 gives cos(v) near
  // 0, cosh(u) = 1, s near 1 and the result i.
  const double __s = 1 / (std::cos(__v) + std::cosh(__u));
  return __complex_from<_Tp>(std::sinh(__u) * __s, __s * std::sin(__v));
}

_VEK_COMPLEX_INSTANTIATE_UNARY(sin)
_VEK_COMPLEX_INSTANTIATE_UNARY(cos)
_VEK_COMPLEX_INSTANTIATE_UNARY(tan)
_VEK_COMPLEX_INSTANTIATE_UNARY(sinh)
_VEK_COMPLEX_INSTANTIATE_UNARY(cosh)
_VEK_COMPLEX_INSTANTIATE_UNARY(tanh)

_VEK_END_NAMESPACE
