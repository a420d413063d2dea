// Floating-point text: correctly rounded digit strings and their fixed, scientific and general
// layouts.
#include "facets/float_text.h"

#include <charconv>
#include <cmath>

// Turns a double into narrow text in two stages. The first runs std::to_chars and strips its
// output to a bare digit string plus the position of the decimal point; the second lays those
// digits out with sign, point, filling zeros and exponent. __text_of drives both, picking the
// notation from the floatfield flags, and both __float_to_text overloads end in it. The two stages
// share one convention: the value is 0.DIGITS times 10^decpt, so 123.45 is "12345" with 3. Buffers
// belong to the callers and their sizes are not checked here.
_VEK_BEGIN_NAMESPACE

namespace {

// Copies the digits of a to_chars text [first, last) into digits, leaving out the point and
// any leading zeros, stopping at the exponent letter; returns how many were copied and stores
// in *int_digits how many of the copied and skipped digits stood before the point.
int __collect_digits(const char* __first, const char* __last, char* __digits, int* __int_digits) {
  // Zeros skipped on either side of the point are subtracted from the count of digits before it,
  // so small values give a negative position: "0.050" has one digit before the point and two
  // skipped zeros, which yields "50" and -1. Zeros after the first copied digit are kept.
  int __n = 0;
  int __skipped = 0;
  int __before_point = 0;
  bool __seen_point = false;
  for (const char* __p = __first; __p != __last && *__p != 'e'; ++__p) {
    if (*__p == '.') {
      __seen_point = true;
      continue;
    }
    if (!__seen_point) ++__before_point;
    if (__n == 0 && *__p == '0')
      ++__skipped;
    else
      __digits[__n++] = *__p;
  }
  __digits[__n] = '\0';
  *__int_digits = __before_point - __skipped;
  return __n;
}

int __exponent_of(const char* __first, const char* __last) {
  const char* __e = __first;
  while (__e != __last && *__e != 'e') ++__e;
  int __exp = 0;
  // from_chars takes a minus sign but no plus, so the plus of "e+05" is stepped over. Text without
  // an exponent letter leaves 0.
  if (__e != __last) std::from_chars(__e + (__e[1] == '+' ? 2 : 1), __last, __exp);
  return __exp;
}

template <class _Int>
_Int __at_most(_Int __x, _Int __limit) {
  return __x < __limit ? __x : __limit;
}

// Puts the two or more digits of an exponent magnitude.
char* __put_exponent_digits(char* __p, int __magnitude) {
  char __tmp[8];
  char* __first = __int_text_backward(__tmp + sizeof __tmp, 0, static_cast<long>(__magnitude));
  if (__magnitude < 10) *__p++ = '0';
  for (; __first != __tmp + sizeof __tmp; ++__first) *__p++ = *__first;
  return __p;
}

char* __put_sign(char* __p, bool __negative, ios_base::fmtflags __flags) {
  if (__negative)
    *__p++ = '-';
  else if (__flags & ios_base::showpos)
    *__p++ = '+';
  return __p;
}

// Hands out the digits of a string, at most cap of them, and 0 once they are used up.
class __digit_source {
 public:
  __digit_source(const __digit_string& __d, int __cap)
      : _M_next(__d._M_digits), _M_end(__d._M_digits + __d._M_length), _M_left(__cap) {}
  char next() {
    // Past the cap the digits are cut, not rounded, and the zeros handed out instead keep the
    // integer part at its full length: 40 integer digits under a cap of 35 end in five zeros.
    if (_M_next == _M_end || _M_left <= 0) return '0';
    --_M_left;
    return *_M_next++;
  }

 private:
  const char* _M_next;
  const char* _M_end;
  int _M_left;
};

char* __text_of(char* __buf, ios_base::fmtflags __flags, int __precision, double __v, int __cap,
                long long* __trailing_zeros) {
  *__trailing_zeros = 0;
  char* __p;
  // Infinities and NaNs must leave before the digit stage, which would copy the letters of
  // to_chars' "inf" or "nan" as if they were digits.
  if (!std::isfinite(__v)) {
    __p = __layout_special_value(__buf, __flags, __v);
    *__p = '\0';
    return __p;
  }
  // A negative precision means the default one.
  int __prec = __precision < 0 ? 6 : __precision;
  char __digits[__fcvt_buffer_size];
  __digit_string __d = {__digits, 0, 0, false};
  const ios_base::fmtflags __notation = __flags & ios_base::floatfield;
  if (__notation == ios_base::fixed) {
    // Only the digit request is limited to 36; the layout still gets the full precision and counts
    // the rest. Precision 40 stores 36 fraction digits and reports 4 trailing zeros.
    __d._M_length = __fcvt(__v, __at_most(__prec, __fcvt_max_digits), __digits, &__d._M_decpt,
                           &__d._M_negative);
    __p = __layout_fixed(__buf, __d, __flags, __prec, __cap, __trailing_zeros);
  } else if (__notation == ios_base::scientific) {
    // Comparing before adding 1 keeps the largest int precision from overflowing.
    __d._M_length = __ecvt(__v, __prec >= __ecvt_max_digits ? __ecvt_max_digits : __prec + 1,
                           __digits, &__d._M_decpt, &__d._M_negative);
    __p = __layout_scientific(__buf, __d, __v == 0.0, __flags, __prec);
  } else {
    if (__prec == 0) __prec = (__flags & ios_base::showpoint) ? 1 : 6;
    __d._M_length = __ecvt(__v, __at_most(__prec, __ecvt_max_digits), __digits, &__d._M_decpt,
                           &__d._M_negative);
    if (__v == 0.0) __d._M_decpt = 1;
    int __shown = __prec;
    if (!(__flags & ios_base::showpoint)) {
      // Limiting to the string's length first keeps the trimming loop inside the digits when the
      // precision exceeds 35.
      __shown = __at_most(__prec, __d._M_length);
      while (__shown > 0 && __digits[__shown - 1] == '0') --__shown;
    }
    // decpt is one more than the scientific exponent, so this is the usual general-notation range
    // of exponents from -4 to precision - 1. Zero has decpt 1 and the precision is at least 1
    // here, so zero takes the fixed branch and the scientific call can pass false for it.
    if (__d._M_decpt >= -3 && __d._M_decpt <= __prec)
      __p = __layout_fixed(__buf, __d, __flags, static_cast<long long>(__shown) - __d._M_decpt,
                           __cap, __trailing_zeros);
    else
      __p = __layout_scientific(__buf, __d, false, __flags, __shown - 1);
  }
  *__p = '\0';
  return __p;
}

}  // namespace

int __ecvt(double __v, int __count, char* __digits, int* __decpt, bool* __sign) {
  char __text[64];
  // to_chars counts fraction digits, and one significant digit stands before the point, hence
  // count - 1.
  const std::to_chars_result __r = std::to_chars(__text, __text + sizeof __text, std::fabs(__v),
                                                 std::chars_format::scientific, __count - 1);
  int __int_digits;
  int __n = __collect_digits(__text, __r.ptr, __digits, &__int_digits);
  if (__n < __count) {  // the value is zero: the leading zeros were dropped
    for (__n = 0; __n < __count; ++__n) __digits[__n] = '0';
    __digits[__n] = '\0';
  }
  *__decpt = __exponent_of(__text, __r.ptr) + 1;
  *__sign = std::signbit(__v);
  return __n;
}

int __fcvt(double __v, int __count, char* __digits, int* __decpt, bool* __sign) {
  // The largest double needs 309 integer digits, the point and up to 36 fraction digits, 346
  // characters in all, so to_chars has enough room.
  char __text[__fcvt_buffer_size + 8];
  const std::to_chars_result __r = std::to_chars(__text, __text + sizeof __text, std::fabs(__v),
                                                 std::chars_format::fixed, __count);
  int __int_digits;
  // An empty result means that everything rounded to zero; the point position then becomes -count,
  // just below the last digit asked for.
  const int __n = __collect_digits(__text, __r.ptr, __digits, &__int_digits);
  *__decpt = __n == 0 ? -__count : __int_digits;
  *__sign = std::signbit(__v);
  return __n;
}

char* __layout_fixed(char* __out, const __digit_string& __d, ios_base::fmtflags __flags,
                     long long __frac, int __cap, long long* __trailing_zeros) {
  // A value whose shown digits are all zero has no minus sign.
  const bool __minus = __d._M_negative && __d._M_decpt > -__frac && __d._M_length > 0;
  char* __p = __put_sign(__out, __minus, __flags);
  __digit_source __src(__d, __cap);
  if (__d._M_decpt <= 0)
    *__p++ = '0';
  else
    for (int __k = 0; __k < __d._M_decpt; ++__k) *__p++ = __src.next();
  // General notation can pass a negative fraction count, as for 100000 trimmed to one shown digit
  // (1 - 6 = -5); then no fraction is written.
  if ((__flags & ios_base::showpoint) || __frac > 0) *__p++ = '.';
  const long long __stored = __at_most<long long>(__frac, __fcvt_max_digits);
  // With a point position of 0 or less, zeros come before the first digit: 0.0001234 has decpt -3
  // and 7 fraction digits, so positions 1 to 3 print 0 and positions 4 to 7 print 1234.
  for (long long __k = 1; __k <= __stored; ++__k)
    *__p++ = __d._M_decpt + __k > 0 ? __src.next() : '0';
  if (__frac > __fcvt_max_digits) *__trailing_zeros += __frac - __fcvt_max_digits;
  return __p;
}

char* __layout_scientific(char* __out, const __digit_string& __d, bool __is_zero,
                          ios_base::fmtflags __flags, int __frac) {
  char* __p = __put_sign(__out, __d._M_negative, __flags);
  *__p++ = __d._M_digits[0];
  if (__frac > 0 || (__flags & ios_base::showpoint)) *__p++ = '.';
  for (int __k = 1; __k <= __frac && __k < __d._M_length; ++__k) *__p++ = __d._M_digits[__k];
  *__p++ = (__flags & ios_base::uppercase) ? 'E' : 'e';
  *__p++ = (__d._M_decpt > 0 || __is_zero) ? '+' : '-';
  // The digits are laid out as D.DDD rather than 0.DDDD, so the exponent is one less than decpt; a
  // decpt of 0 means e-01, which is why the sign above is a plus only for a positive decpt.
  const int __exp = __is_zero ? 0 : __d._M_decpt - 1;
  return __put_exponent_digits(__p, __exp < 0 ? -__exp : __exp);
}

char* __layout_special_value(char* __out, ios_base::fmtflags __flags, double __v) {
  static const char* const __words[2][2] = {{"inf", "Inf"}, {"nan", "NaN"}};
  // signbit also sees the sign of a NaN, which a comparison with zero would miss.
  char* __p = __put_sign(__out, std::signbit(__v), __flags);
  const char* __word = __words[std::isnan(__v) ? 1 : 0][(__flags & ios_base::uppercase) ? 1 : 0];
  while (*__word) *__p++ = *__word++;
  return __p;
}

char* __float_to_text(char* __buf, ios_base::fmtflags __flags, int __precision, double __v,
                      long long* __trailing_zeros) {
  return __text_of(__buf, __flags, __precision, __v, __fixed_digit_cap_double, __trailing_zeros);
}

char* __float_to_text(char* __buf, ios_base::fmtflags __flags, int __precision, long double __v,
                      long long* __trailing_zeros) {
  // The value is narrowed before any digit is produced, so precision beyond that of double does
  // not reach the text.
  return __text_of(__buf, __flags, __precision, static_cast<double>(__v),
                   __fixed_digit_cap_long_double, __trailing_zeros);
}

__integer_part __find_integer_part(const char* __first, const char* __last) {
  const int __len = static_cast<int>(__last - __first);
  int __begin = 0;
  // "-123.5" gives 1 and 4; "-inf" gives 1 and 1, an empty range.
  if (__len > 0 && (__first[0] == '+' || __first[0] == '-')) __begin = 1;
  int __end = __begin;
  while (__end < __len && __first[__end] >= '0' && __first[__end] <= '9') ++__end;
  return __integer_part{__begin, __end};
}

_VEK_END_NAMESPACE
