// Internal: the narrow text of a floating-point value in fixed, scientific or general notation,
// and its localisation (decimal point, grouping of the integer part).
#ifndef VEK_FACETS_FLOAT_TEXT_H
#define VEK_FACETS_FLOAT_TEXT_H

#include <vek/__config>
#include <vek/string>

#include <vek/__ios_base>
#include "facets/num_put_text.h"

_VEK_BEGIN_NAMESPACE

// Limits of the digit conversions: fraction digits asked of __fcvt, significant digits asked
// of __ecvt, significant digits shown in fixed notation for double and long double.
constexpr int __fcvt_max_digits = 36;
constexpr int __ecvt_max_digits = 35;
constexpr int __fixed_digit_cap_double = 35;
constexpr int __fixed_digit_cap_long_double = 70;

// Room for every digit string __fcvt gives: 309 integer digits and 36 fraction digits.
constexpr int __fcvt_buffer_size = 352;

// Room for the longest float text held in a buffer: a sign, 309 integer digits with a
// separator between each two of them, the point and 36 fraction digits, and the null. Fraction
// zeros beyond the 36th are not stored: they are counted and written when the text goes out.
constexpr int __float_text_buffer_size = 1 + 309 + 308 + 1 + __fcvt_max_digits + 1;

// Decimal digits of a finite value, correctly rounded to nearest (ties to even). Each writes
// a null-terminated digit string to digits and returns its length, stores the position of the
// decimal point relative to the first digit in decpt and whether the value is negative in
// sign. __ecvt gives count significant digits (1 to 35); __fcvt gives the integer digits
// followed by count fraction digits (0 to 36) without leading zeros, an empty string when all
// of them round to zero.
int __ecvt(double __v, int __count, char* __digits, int* __decpt, bool* __sign);
int __fcvt(double __v, int __count, char* __digits, int* __decpt, bool* __sign);

// A decimal digit string and where its point goes.
struct __digit_string {
  const char* _M_digits;
  int _M_length;
  int _M_decpt;
  bool _M_negative;
};

// Fixed notation with frac fraction digits, at most cap significant digits taken from the
// string (later positions print 0). Fraction positions past the 36th are not written but
// added to *trailing_zeros. Returns the end of the text (not terminated).
char* __layout_fixed(char* __out, const __digit_string& __d, ios_base::fmtflags __flags,
                     long long __frac, int __cap, long long* __trailing_zeros);

// Scientific notation with up to frac fraction digits, as many as the string holds.
char* __layout_scientific(char* __out, const __digit_string& __d, bool __is_zero,
                          ios_base::fmtflags __flags, int __frac);

// The sign and word of an infinity or a NaN.
char* __layout_special_value(char* __out, ios_base::fmtflags __flags, double __v);

// Writes the text of v for the flags and precision into buf (of __float_text_buffer_size),
// terminated by a null, and returns the null's address. Fraction zeros that do not fit are
// counted in *trailing_zeros; they follow the text. The two differ in the digit cap of fixed
// notation only.
char* __float_to_text(char* __buf, ios_base::fmtflags __flags, int __precision, double __v,
                      long long* __trailing_zeros);
char* __float_to_text(char* __buf, ios_base::fmtflags __flags, int __precision, long double __v,
                      long long* __trailing_zeros);

// Where the integer digits of a float text are: after an optional sign, up to the point or the
// exponent letter. An infinity or a NaN has none (begin == end).
struct __integer_part {
  int _M_begin;
  int _M_end;
};
__integer_part __find_integer_part(const char* __first, const char* __last);

// Inserts thousands separators between the groups of the integer part [int_begin, int_end) of
// the text [first, first + len), moving the rest of the text to the right; returns the new
// length. The buffer must have room for the separators.
template <class _CharT>
int __group_integer_part(_CharT* __first, int __len, __integer_part __part,
                         const basic_string<char>& __grouping, _CharT __sep) {
  if (__grouping.empty()) return __len;
  const int __nseps = __separator_count(__grouping, __part._M_end - __part._M_begin);
  if (__nseps == 0) return __len;
  for (int __k = __len; __k-- > __part._M_end;) __first[__k + __nseps] = __first[__k];
  __spread_digit_groups(__first + __part._M_end, __nseps, __grouping, __sep);
  return __len + __nseps;
}

// Writes a float text (with trailing_zeros more fraction zeros after it): the stream's
// character type, the locale's decimal point, separators in the integer part, the stream's
// width (reset to 0) and fill. Internal fill goes after a sign only.
template <class _CharT, class _OutIt>
_OutIt __output_float_text(char* __first, char* __last, long long __trailing_zeros, _OutIt __out,
                           ios_base& __f, _CharT __fill, _CharT __decimal_point,
                           _CharT __thousands_sep, const basic_string<char>& __grouping) {
  _CharT __buf[__float_text_buffer_size];
  const __text_widener<_CharT> __w(__f);
  const __integer_part __part = __find_integer_part(__first, __last);
  int __len = static_cast<int>(__last - __first);
  __w.widen(__first, __last, __buf);
  // The text holds at most one point, right after the integer digits.
  if (__part._M_end < __len && __first[__part._M_end] == '.')
    __buf[__part._M_end] = __decimal_point;
  __len = __group_integer_part(__buf, __len, __part, __grouping, __thousands_sep);
  const streamsize __width = __f.width(0);
  if (__width <= __len && __trailing_zeros == 0) {  // nothing to fill: no call
    __put_chars(__out, __buf, __len);
    return __out;
  }
  const ios_base::fmtflags __flags = __f.flags() & ~ios_base::basefield;
  return __emit_field(__buf, __len, __trailing_zeros, __w.widen('0'), __out, __flags, __width,
                      __fill, __w.widen('+'), __w.widen('-'));
}

_VEK_END_NAMESPACE

#endif
