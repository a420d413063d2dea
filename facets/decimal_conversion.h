// Internal: the library's own decimal-to-binary conversion of floating-point input. It works
// in 64-bit integer arithmetic over a table of powers of ten and calls no C run-time routine.
#ifndef VEK_FACETS_DECIMAL_CONVERSION_H
#define VEK_FACETS_DECIMAL_CONVERSION_H

#include <vek/__config>

_VEK_BEGIN_NAMESPACE

// Converts text of the form [spaces][+|-]digits[.digits][(e|E)[+| |-]digits]. Digits after
// the 17th significant one are dropped; an absent or empty mantissa gives +0.0.
double __decimal_text_to_double(const char* __text);

// The same with room for 34 significant digits and the long double exponent limits.
long double __decimal_text_to_long_double(const char* __text);

// The double nearest to the integer formed by __n digit values (0..9) times 10^__dexp;
// __dexp is expected in -358..308. Digits after the 19th are dropped (they would not fit).
double __scaled_digits_to_double(const char* __digits, int __n, int __dexp);

// Multiplies the normalised mantissa __v (top bit set, read as __v / 2^64) by 10^__dexp,
// keeping it normalised; the binary exponent gained is stored in __bexp.
void __scale_by_power_of_ten(unsigned long long& __v, int __dexp, int& __bexp);

// Rounds the 128-bit value __high:__low to its high 64 bits, to nearest with ties to even.
unsigned long long __round_to_high_64(unsigned long long __high, unsigned long long __low);

_VEK_END_NAMESPACE

#endif
