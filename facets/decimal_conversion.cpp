// The decimal-to-binary conversion of floating-point input: the digits are gathered into a
// 64-bit integer, scaled by at most two table powers of ten through exact 128-bit products,
// and rounded once more into the 53-bit significand (or a subnormal fraction).
#include "facets/decimal_conversion.h"

#include <vek/__ctype>

#include <cstring>

#include "facets/decimal_powers.h"

_VEK_BEGIN_NAMESPACE

namespace {

typedef unsigned long long __u64;

const __u64 __top_bit = 1ULL << 63;

// The limits that differ between the double and long double readings of a text.
struct __decimal_limits {
  int _M_max_digits;  // significant digits kept; later ones are dropped
  int _M_add_low;     // an exponent in [_M_add_low, _M_add_high] is added to the point's
  int _M_add_high;    // position; any other one replaces it
  int _M_zero_below;  // a decimal exponent below this gives zero
};

const __decimal_limits __double_limits = {17, -340, 340, -340};
const __decimal_limits __long_double_limits = {34, -357, 308, -358};
const int __infinity_above = 308;
const int __exponent_digits_stop = 340;
const int __max_exact_digits = 19;  // 10^19 - 1 still fits in 64 bits

double __double_from_bits(__u64 __bits) {
  double __d;
  std::memcpy(&__d, &__bits, sizeof __d);
  return __d;
}

const __u64 __infinity_bits = 0x7FF0000000000000ULL;

// The exact 128-bit product of two 64-bit values.
void __multiply_128(__u64 __a, __u64 __b, __u64& __high, __u64& __low) {
#ifdef __SIZEOF_INT128__
  unsigned __int128 __p = static_cast<unsigned __int128>(__a) * __b;
  __high = static_cast<__u64>(__p >> 64);
  __low = static_cast<__u64>(__p);
#else
  const __u64 __mask = 0xFFFFFFFFULL;
  __u64 __a_lo = __a & __mask, __a_hi = __a >> 32;
  __u64 __b_lo = __b & __mask, __b_hi = __b >> 32;
  __u64 __ll = __a_lo * __b_lo, __lh = __a_lo * __b_hi;
  __u64 __hl = __a_hi * __b_lo, __hh = __a_hi * __b_hi;
  __u64 __mid = (__ll >> 32) + (__lh & __mask) + (__hl & __mask);
  __low = (__mid << 32) | (__ll & __mask);
  __high = __hh + (__lh >> 32) + (__hl >> 32) + (__mid >> 32);
#endif
}

// One multiplication of the normalised mantissa by a table power.
void __multiply_by_power(__u64& __v, const __decimal_power& __p, int& __bexp) {
  __u64 __high, __low;
  __multiply_128(__v, __p._M_mantissa, __high, __low);
  int __shift = 0;
  if ((__high & __top_bit) == 0) {
    const __u64 __top_two = 3ULL << 62;
    if (__high == 0x7FFFFFFFFFFFFFFFULL && (__low & __top_two) == __top_two) {
      // Shifting and rounding would carry out of 64 bits: the value is 2^63 unshifted.
      __v = __top_bit;
      __bexp += __p._M_exponent;
      return;
    }
    __high = (__high << 1) | (__low >> 63);
    __low <<= 1;
    __shift = 1;
  }
  __v = __round_to_high_64(__high, __low);
  __bexp += __p._M_exponent - __shift;
}

// Position of the highest set bit plus one; __v is not 0.
int __bit_length(__u64 __v) { return 64 - __builtin_clzll(__v); }

// Rounds __v shifted right by __s (1..64) to nearest, ties to even.
__u64 __shift_right_rounded(__u64 __v, int __s) {
  __u64 __kept = __s == 64 ? 0 : __v >> __s;
  bool __guard = ((__v >> (__s - 1)) & 1) != 0;
  __u64 __rest_mask = __s == 1 ? 0 : (~0ULL >> (65 - __s));
  bool __rest = (__v & __rest_mask) != 0;
  if (__guard && (__rest || (__kept & 1) != 0)) ++__kept;
  return __kept;
}

// The double for the normalised mantissa __v (value __v / 2^64 * 2^__e).
double __assemble_double(__u64 __v, int __e) {
  const __u64 __fraction_mask = (1ULL << 52) - 1;
  if (__e > -1022) {
    __u64 __m = __shift_right_rounded(__v, 11);
    if (__m == (1ULL << 53)) {
      __m >>= 1;
      ++__e;
    }
    if (__e > 1024) return __double_from_bits(__infinity_bits);
    __u64 __biased = static_cast<__u64>(__e + 1022);
    return __double_from_bits((__biased << 52) | (__m & __fraction_mask));
  }
  int __k = __e + 1022;
  if (__k < -52) return 0.0;
  __u64 __f = __shift_right_rounded(__v, 12 - __k);
  // A fraction rounded up to 2^52 is exactly the smallest normal number's bit pattern.
  return __double_from_bits(__f);
}

bool __is_classic_space(char __c) {
  return (ctype<char>::classic_table()[static_cast<unsigned char>(__c)] & ctype_base::space) != 0;
}

bool __is_digit(char __c) { return __c >= '0' && __c <= '9'; }

// Reads the exponent after the letter; returns false when no digit follows the sign.
bool __read_exponent(const char* __s, int& __value) {
  bool __negative = false;
  if (*__s == '+' || *__s == ' ') {
    ++__s;
  } else if (*__s == '-') {
    __negative = true;
    ++__s;
  }
  if (!__is_digit(*__s)) return false;
  int __e = 0;
  for (; __is_digit(*__s) && __e <= __exponent_digits_stop; ++__s) __e = __e * 10 + (*__s - '0');
  __value = __negative ? -__e : __e;
  return true;
}

double __convert_decimal_text(const char* __s, const __decimal_limits& __lim) {
  char __digits[34];
  while (__is_classic_space(*__s)) ++__s;
  bool __negative = false;
  if (*__s == '+') {
    ++__s;
  } else if (*__s == '-') {
    __negative = true;
    ++__s;
  }
  int __n = 0, __dexp = 0;
  bool __after_point = false;
  for (;; ++__s) {
    char __c = *__s;
    if (__is_digit(__c)) {
      if (__n == 0 && __c == '0') {
        if (__after_point) --__dexp;
      } else if (__n < __lim._M_max_digits) {
        __digits[__n++] = static_cast<char>(__c - '0');
        if (__after_point) --__dexp;
      } else if (!__after_point) {
        ++__dexp;
      }
    } else if (__c == '.' && !__after_point) {
      __after_point = true;
    } else {
      break;
    }
  }
  if (__n == 0) return 0.0;
  int __e;
  if ((*__s == 'e' || *__s == 'E') && __read_exponent(__s + 1, __e)) {
    if (__e >= __lim._M_add_low && __e <= __lim._M_add_high)
      __dexp += __e;
    else
      __dexp = __e;
  }
  double __r;
  if (__dexp < __lim._M_zero_below)
    __r = 0.0;
  else if (__dexp > __infinity_above)
    __r = __double_from_bits(__infinity_bits);
  else
    __r = __scaled_digits_to_double(__digits, __n, __dexp);
  return __negative ? -__r : __r;
}

}  // namespace

unsigned long long __round_to_high_64(unsigned long long __high, unsigned long long __low) {
  if ((__low & __top_bit) != 0 && !(__low == __top_bit && (__high & 1) == 0)) ++__high;
  return __high;
}

void __scale_by_power_of_ten(unsigned long long& __v, int __dexp, int& __bexp) {
  __bexp = 0;
  if (__dexp == 0) return;
  int __rest;
  if (__dexp > 0) {
    if (__dexp <= 27) {
      __multiply_by_power(__v, __decimal_power_of(__dexp), __bexp);
      return;
    }
    int __k = (__dexp - 27) / 28 + 1;
    __multiply_by_power(__v, __decimal_power_of(28 * __k - 1), __bexp);
    __rest = __dexp - (28 * __k - 1);
  } else {
    int __k = (-__dexp - 1) / 28 + 1;
    __multiply_by_power(__v, __decimal_power_of(-28 * __k), __bexp);
    __rest = __dexp + 28 * __k;
  }
  if (__rest != 0) __multiply_by_power(__v, __decimal_power_of(__rest), __bexp);
}

double __scaled_digits_to_double(const char* __digits, int __n, int __dexp) {
  if (__n > __max_exact_digits) {
    __dexp += __n - __max_exact_digits;
    __n = __max_exact_digits;
  }
  __u64 __v = 0;
  for (int __i = 0; __i < __n; ++__i) __v = __v * 10 + static_cast<unsigned char>(__digits[__i]);
  if (__v == 0) return 0.0;
  int __b = __bit_length(__v);
  __v <<= 64 - __b;
  int __a;
  __scale_by_power_of_ten(__v, __dexp, __a);
  return __assemble_double(__v, __b + __a);
}

double __decimal_text_to_double(const char* __text) {
  return __convert_decimal_text(__text, __double_limits);
}

long double __decimal_text_to_long_double(const char* __text) {
  return __convert_decimal_text(__text, __long_double_limits);
}

const __decimal_power& __decimal_power_of(int __p) {
  if (__p < 0) return __negative_decimal_powers[-__p / 28 - 1];
  if (__p <= 27) return __small_decimal_powers[__p - 1];
  return __large_decimal_powers[(__p + 1) / 28 - 2];
}

_VEK_END_NAMESPACE
