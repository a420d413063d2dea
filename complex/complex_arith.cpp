// The members of complex that do more than copy or add: multiplication, division.
#include "complex/complex_calc.h"

_VEK_BEGIN_NAMESPACE

namespace {

// Smith's division by c + di: t is the smaller part of the divisor over the larger, s the
// reciprocal of the larger part times (t*t + 1). A zero divisor takes the first branch and
// makes both NaN.
struct __smith_divisor {
  double _M_t;
  double _M_s;
  bool _M_imag_larger;  // |c| <= |d|
};

__smith_divisor __smith(double __c, double __d) {
  if (std::fabs(__c) <= std::fabs(__d)) {
    const double __t = __c / __d;
    return {__t, 1 / (__d * (__t * __t + 1)), true};
  }
  const double __t = __d / __c;
  return {__t, 1 / (__c * (__t * __t + 1)), false};
}

}  // namespace

template <class _Tp>
void complex<_Tp>::_div(const _Tp& __a, const _Tp& __b, const _Tp& __c, const _Tp& __d, _Tp& __re,
                        _Tp& __im) {
  const double __x = __a, __y = __b;
  const __smith_divisor __q = __smith(__c, __d);
  const double __t = __q._M_t, __s = __q._M_s;
  if (__q._M_imag_larger) {
    __re = __complex_round<_Tp>(__s * (__x * __t + __y));
    __im = __complex_round<_Tp>(__s * (__y * __t - __x));
  } else {
    __re = __complex_round<_Tp>(__s * (__y * __t + __x));
    __im = __complex_round<_Tp>(__s * (__y - __x * __t));
  }
}

template <class _Tp>
void complex<_Tp>::_div(const _Tp& __a, const _Tp& __c, const _Tp& __d, _Tp& __re, _Tp& __im) {
  const double __x = __a;
  const __smith_divisor __q = __smith(__c, __d);
  const double __t = __q._M_t, __s = __q._M_s;
  if (__q._M_imag_larger) {
    __re = __complex_round<_Tp>(__s * (__x * __t));
    __im = __complex_round<_Tp>(-(__s * __x));
  } else {
    __re = __complex_round<_Tp>(__s * __x);
    __im = __complex_round<_Tp>(-(__s * (__t * __x)));
  }
}

template <class _Tp>
complex<_Tp>& complex<_Tp>::operator/=(const value_type& __x) {
  const double __r = 1 / double(__x);
  _M_re = _Store(_M_re * __r);
  _M_im = _Store(_M_im * __r);
  return *this;
}

template <class _Tp>
complex<_Tp>& complex<_Tp>::operator*=(const complex& __z) {
  const double __a = _M_re, __b = _M_im, __c = __z._M_re, __d = __z._M_im;
  _M_re = _Store(__a * __c - __b * __d);
  _M_im = _Store(__b * __c + __a * __d);
  return *this;
}

template <class _Tp>
complex<_Tp>& complex<_Tp>::operator/=(const complex& __z) {
  _Tp __re = real(), __im = imag();
  _div(__re, __im, __z.real(), __z.imag(), __re, __im);
  _M_re = _Store(__re);
  _M_im = _Store(__im);
  return *this;
}

template class complex<float>;
template class complex<double>;
template class complex<long double>;

_VEK_END_NAMESPACE
