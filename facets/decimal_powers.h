// Internal: the power-of-ten table of the decimal-to-binary conversion.
#ifndef VEK_FACETS_DECIMAL_POWERS_H
#define VEK_FACETS_DECIMAL_POWERS_H

#include <vek/__config>

_VEK_BEGIN_NAMESPACE

// 10^p ~= (_M_mantissa / 2^64) * 2^_M_exponent; the mantissa has its top bit set.
struct __decimal_power {
  unsigned long long _M_mantissa;
  short _M_exponent;
};

// 10^1 .. 10^27, exact; entry i is 10^(i + 1).
extern const __decimal_power __small_decimal_powers[27];
// 10^55, 10^83, ..., 10^307; entry i is 10^(28(i + 2) - 1).
extern const __decimal_power __large_decimal_powers[10];
// 10^-28, 10^-56, ..., 10^-364; entry i is 10^(-28(i + 1)).
extern const __decimal_power __negative_decimal_powers[13];

// The entry for 10^p, for p in 1..27, 28k - 1 (k = 2..11) or -28k (k = 1..13).
const __decimal_power& __decimal_power_of(int __p);

_VEK_END_NAMESPACE

#endif
