// Integer text and digit grouping shared by the output facets.
#include "facets/num_put_text.h"

_VEK_BEGIN_NAMESPACE

const char __hex_digits_lower[18] = "0123456789abcdefx";
const char __hex_digits_upper[18] = "0123456789ABCDEFX";

namespace {

enum __int_base { __base_dec, __base_hex, __base_oct };

__int_base __base_of(ios_base::fmtflags __flags) {
  switch (__flags & ios_base::basefield) {
    case ios_base::hex:
      return __base_hex;
    case ios_base::oct:
      return __base_oct;
    default:
      return __base_dec;
  }
}

// Decimal digits of m, two at a time from a pair table: most of the cost of integer output.
template <class _Unsigned>
char* __decimal_digits(char* __p, _Unsigned __m) {
  static const char __pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  while (__m >= 100) {
    const unsigned __r = static_cast<unsigned>(__m % 100);
    __m /= 100;
    *--__p = __pairs[2 * __r + 1];
    *--__p = __pairs[2 * __r];
  }
  if (__m >= 10) {
    *--__p = __pairs[2 * __m + 1];
    *--__p = __pairs[2 * __m];
  } else {
    *--__p = static_cast<char>('0' + __m);
  }
  return __p;
}

// 64-bit values are split into 32-bit chunks of nine digits so that a 32-bit target divides in
// registers instead of calling its 64-bit division helper.
char* __decimal_digits_wide(char* __p, unsigned long long __m) {
  if (sizeof(unsigned long) >= sizeof(unsigned long long)) return __decimal_digits(__p, __m);
  while (__m > 0xFFFFFFFFull) {
    const unsigned long long __q = __m / 1000000000u;
    char* __chunk_end = __p;
    __p = __decimal_digits(__p, static_cast<unsigned>(__m - __q * 1000000000u));
    while (__chunk_end - __p < 9) *--__p = '0';
    __m = __q;
  }
  return __decimal_digits(__p, static_cast<unsigned>(__m));
}

char* __decimal_digits_any(char* __p, unsigned long __m) { return __decimal_digits(__p, __m); }
char* __decimal_digits_any(char* __p, unsigned long long __m) {
  return __decimal_digits_wide(__p, __m);
}

// The text of a value given as its unsigned pattern. Only decimal text of a signed type shows a
// sign: a minus below zero, a plus above it with showpos.
template <class _Unsigned>
char* __int_text(char* __end, ios_base::fmtflags __flags, _Unsigned __bits, bool __signed_type,
                 bool __negative) {
  char* __p = __end;
  if (__bits == 0) {
    *--__p = '0';
    if ((__flags & ios_base::showpos) && !(__flags & (ios_base::hex | ios_base::oct))) *--__p = '+';
    return __p;
  }
  const char* __table = (__flags & ios_base::uppercase) ? __hex_digits_upper : __hex_digits_lower;
  switch (__base_of(__flags)) {
    case __base_hex:
      for (; __bits != 0; __bits >>= 4) *--__p = __table[__bits & 0xF];
      if (__flags & ios_base::showbase) {
        *--__p = __table[16];
        *--__p = '0';
      }
      break;
    case __base_oct:
      for (; __bits != 0; __bits >>= 3) *--__p = static_cast<char>('0' + (__bits & 7));
      if (__flags & ios_base::showbase) *--__p = '0';
      break;
    case __base_dec:
      __p = __decimal_digits_any(__p, __negative ? _Unsigned(0) - __bits : __bits);
      if (__negative)
        *--__p = '-';
      else if (__signed_type && (__flags & ios_base::showpos))
        *--__p = '+';
      break;
  }
  return __p;
}

}  // namespace

char* __int_text_backward(char* __end, ios_base::fmtflags __flags, long __v) {
  return __int_text(__end, __flags, static_cast<unsigned long>(__v), true, __v < 0);
}

char* __int_text_backward(char* __end, ios_base::fmtflags __flags, unsigned long __v) {
  return __int_text(__end, __flags, __v, false, false);
}

char* __int_text_backward(char* __end, ios_base::fmtflags __flags, long long __v) {
  return __int_text(__end, __flags, static_cast<unsigned long long>(__v), true, __v < 0);
}

char* __int_text_backward(char* __end, ios_base::fmtflags __flags, unsigned long long __v) {
  return __int_text(__end, __flags, __v, false, false);
}

int __separator_count(const basic_string<char>& __grouping, int __ndigits) {
  int __count = 0;
  int __g = 0;
  for (size_t __i = 0;; ++__i) {
    if (__i < __grouping.size()) __g = static_cast<signed char>(__grouping[__i]);
    if (__g <= 0 || __g >= __ndigits) return __count;
    __ndigits -= __g;
    ++__count;
  }
}

_VEK_END_NAMESPACE
