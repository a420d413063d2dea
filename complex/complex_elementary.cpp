// Magnitude, angle, square root, exponential and logarithms of complex values.
#include "complex/complex_calc.h"

// Each function here widens both parts to double, calls the real functions of the C mathematical
// library on them and rounds each part of the result to the part type. polar and exp go through
// __complex_from_polar, the others through __complex_round or __complex_from. The templates are
// instantiated explicitly for the three precisions at the end, so a function added here needs its
// line there too.
_VEK_BEGIN_NAMESPACE

template <class _Tp>
_Tp abs(const complex<_Tp>& __z) {
  return __complex_round<_Tp>(std::hypot(double(__z.real()), double(__z.imag())));
}

template <class _Tp>
_Tp arg(const complex<_Tp>& __z) {
  return __complex_round<_Tp>(std::atan2(double(__z.imag()), double(__z.real())));
}

template <class _Tp>
complex<_Tp> polar(const _Tp& __rho, const _Tp& __phi) {
  return __complex_from_polar<_Tp>(__rho, __phi);
}

// The root with a non-negative real part; on the negative real axis the root is +i times the
// root of the magnitude whatever the sign of the zero imaginary part.
template <class _Tp>
complex<_Tp> sqrt(const complex<_Tp>& __z) {
  const double __x = __z.real(), __y = __z.imag();
  const double __r = std::hypot(__x, __y);
  // Without this return a zero argument would reach the second branch and divide 0 by 0, giving
  // NaN.
  if (__r == 0) return complex<_Tp>(0, 0);
  if (__x > 0) {
    // For x > 0 the sum x + r cannot cancel. 3+4i: r = 5, u = sqrt(4) = 2, imaginary part 4 / 2 *
    // 0.5 = 1, so the root is 2+i.
    const double __u = std::sqrt((__x + __r) * 0.5);
    return __complex_from<_Tp>(__u, (__y / __u) * 0.5);
  }
  double __u = std::sqrt((__r - __x) * 0.5);
  // u becomes the imaginary part and takes the sign of y, which keeps y / u non-negative: -3-4i
  // gives u = -2 and the root 1-2i.
  if (__y < 0) __u = -__u;
  return __complex_from<_Tp>((__y / __u) * 0.5, __u);
}

template <class _Tp>
complex<_Tp> exp(const complex<_Tp>& __z) {
  return __complex_from_polar<_Tp>(std::exp(double(__z.real())), __z.imag());
}

template <class _Tp>
complex<_Tp> log(const complex<_Tp>& __z) {
  const double __x = __z.real(), __y = __z.imag();
  return __complex_from<_Tp>(std::log(std::hypot(__x, __y)), std::atan2(__y, __x));
}

template <class _Tp>
complex<_Tp> log10(const complex<_Tp>& __z) {
  typedef typename __complex_part<_Tp>::_Store _Store;
  static const _Store __inv_ln10 = _Store(1 / std::log(10.0));
  const double __log10_of_2 = 0.30102999566398119523;
  const double __x = __z.real(), __y = __z.imag();
  return __complex_from<_Tp>(std::log2(std::hypot(__x, __y)) * __log10_of_2,
                             std::atan2(__y, __x) * __inv_ln10);
}

#define _VEK_INSTANTIATE_REAL_VALUED(_Tp) \
  template _Tp abs(const complex<_Tp>&);  \
  template _Tp arg(const complex<_Tp>&);  \
  template complex<_Tp> polar(const _Tp&, const _Tp&);

_VEK_INSTANTIATE_REAL_VALUED(float)
_VEK_INSTANTIATE_REAL_VALUED(double)
_VEK_INSTANTIATE_REAL_VALUED(long double)
_VEK_COMPLEX_INSTANTIATE_UNARY(sqrt)
_VEK_COMPLEX_INSTANTIATE_UNARY(exp)
_VEK_COMPLEX_INSTANTIATE_UNARY(log)
_VEK_COMPLEX_INSTANTIATE_UNARY(log10)

_VEK_END_NAMESPACE
