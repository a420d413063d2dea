// Internal: the pieces of money input — matching fixed texts such as the currency symbol and
// the sign tails, and reading the value field with its grouping and fraction digits.
#ifndef VEK_FACETS_MONEY_READING_H
#define VEK_FACETS_MONEY_READING_H

#include <vek/__ctype>
#include <vek/string>

#include "facets/digit_groups.h"

namespace _VEK {

// Consumes input while it equals the next character of [first, last); stops at the first
// difference. True when the whole sequence was matched.
template <class _InIt, class _CharT>
bool __consume_exact(_InIt& __in, _InIt __end, const _CharT* __first, const _CharT* __last) {
  for (; __first != __last && !(__in == __end) && *__in == *__first; ++__in) ++__first;
  return __first == __last;
}

// Reads the fraction digits after the decimal point at in, appending them to out. False when
// their number is not frac_digits.
template <class _InIt, class _CharT>
bool __read_money_fraction(_InIt& __in, _InIt __end, basic_string<_CharT>& __out,
                           const ctype<_CharT>& __ct, int __frac_digits) {
  int __count = 0;
  for (++__in; !(__in == __end) && __ct.is(ctype_base::digit, *__in); ++__in, ++__count)
    __out.push_back(*__in);
  return __count == __frac_digits;
}

// Reads the value field of an amount, appending its digits to out: the integer digits (with
// separators when grouping is not empty), then the fraction digits after the point, or
// frac_digits zeros when there is no point. An amount below one unit may start at the point,
// as output writes it (.05). False when the field starts with neither a digit nor, in a
// currency with fraction digits, the point and a digit. syntax_ok reports whether the
// grouping and the number of fraction digits were right.
template <class _InIt, class _CharT>
bool __read_money_amount(_InIt& __in, _InIt __end, basic_string<_CharT>& __out,
                         const ctype<_CharT>& __ct, _CharT __point, int __frac_digits, _CharT __sep,
                         const basic_string<char>& __grouping, bool& __syntax_ok) {
  if (__in == __end) return false;
  if (!__ct.is(ctype_base::digit, *__in)) {
    if (__frac_digits <= 0 || *__in != __point) return false;
    const size_t __before = __out.size();
    __syntax_ok = __read_money_fraction(__in, __end, __out, __ct, __frac_digits);
    return __out.size() != __before;
  }
  const bool __grouped = !__grouping.empty();
  __group_counter __groups(__grouping);
  for (; !(__in == __end); ++__in) {
    const _CharT __c = *__in;
    if (__ct.is(ctype_base::digit, __c)) {
      __out.push_back(__c);
      __groups._M_digit();
    } else if (__grouped && __c == __sep) {
      __groups._M_separator();
    } else {
      break;
    }
  }
  __syntax_ok = !__grouped || __groups._M_finish();
  if (__in == __end || *__in != __point) {
    if (__frac_digits > 0) __out.append(static_cast<size_t>(__frac_digits), __ct.widen('0'));
    return true;
  }
  if (!__read_money_fraction(__in, __end, __out, __ct, __frac_digits)) __syntax_ok = false;
  return true;
}

}  // namespace _VEK

#endif
