// Internal: the overflow limits of the complex tangent functions, the natural logarithms of
// the largest float, double and long double. They are built at module start-up.
#ifndef VEK_COMPLEX_OVERFLOW_LIMITS_H
#define VEK_COMPLEX_OVERFLOW_LIMITS_H

#include <vek/__config>

#include <cmath>

_VEK_BEGIN_NAMESPACE

// ln of the largest value of a floating type, computed and kept in _Stored.
template <class _Stored>
struct __complex_overflow_limit_value {
  _Stored _M_value;
  explicit __complex_overflow_limit_value(_Stored __largest) : _M_value(std::log(__largest)) {}
};

extern const __complex_overflow_limit_value<float> __complex_limit_float;
extern const __complex_overflow_limit_value<double> __complex_limit_double;
// long double has the representation of double.
extern const __complex_overflow_limit_value<double> __complex_limit_long_double;

_VEK_END_NAMESPACE

#endif
