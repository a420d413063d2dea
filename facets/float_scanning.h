// Internal: collecting the characters of a floating-point number from an input iterator
// range into the classic narrow text ([-]digits[.digits][e[-]digits]) that the decimal
// conversion reads.
#ifndef VEK_FACETS_FLOAT_SCANNING_H
#define VEK_FACETS_FLOAT_SCANNING_H

#include <vek/string>

#include "facets/decimal_conversion.h"
#include "facets/digit_groups.h"

_VEK_BEGIN_NAMESPACE

// The characters a floating-point number is made of, as the stream's character type.
template <class _CharT>
struct __float_chars {
  _CharT _M_plus, _M_minus, _M_exp_lower, _M_exp_upper;
  _CharT _M_point, _M_sep;
  _CharT _M_digits[10];
  bool _M_contiguous_digits;  // _M_digits[i] == _M_digits[0] + i

  // The value of a digit character, or -1.
  int _M_digit_of(_CharT __c) const {
    if (_M_contiguous_digits) {
      unsigned __d = static_cast<unsigned>(__c) - static_cast<unsigned>(_M_digits[0]);
      return __d < 10 ? static_cast<int>(__d) : -1;
    }
    for (int __i = 0; __i < 10; ++__i)
      if (_M_digits[__i] == __c) return __i;
    return -1;
  }

  // Fills the sign, exponent and digit characters from a widening function.
  template <class _Widen>
  void _M_widen_from(const _Widen& __widen) {
    _M_plus = __widen('+');
    _M_minus = __widen('-');
    _M_exp_lower = __widen('e');
    _M_exp_upper = __widen('E');
    _M_contiguous_digits = true;
    for (int __i = 0; __i < 10; ++__i) {
      _M_digits[__i] = __widen(static_cast<char>('0' + __i));
      if (_M_digits[__i] != _CharT(_M_digits[0] + __i)) _M_contiguous_digits = false;
    }
  }
};

// An optional sign: '+' is consumed, '-' is consumed and stored.
template <class _CharT, class _InIt>
void __take_sign(basic_string<char>& __buf, _InIt& __in, _InIt& __end,
                 const __float_chars<_CharT>& __chars) {
  if (__in == __end) return;
  _CharT __c = *__in;
  if (__c == __chars._M_plus) {
    ++__in;
  } else if (__c == __chars._M_minus) {
    __buf.push_back('-');
    ++__in;
  }
}

// Digits while they come; returns whether any was stored.
template <class _CharT, class _InIt>
bool __take_digits(basic_string<char>& __buf, _InIt& __in, _InIt& __end,
                   const __float_chars<_CharT>& __chars) {
  bool __any = false;
  for (; __in != __end; ++__in) {
    int __d = __chars._M_digit_of(*__in);
    if (__d < 0) break;
    __buf.push_back(static_cast<char>('0' + __d));
    __any = true;
  }
  return __any;
}

// Digits and separators while they come; separators are not stored. __groups_ok receives
// the check of the groups against the grouping string. Returns whether a digit was stored.
template <class _CharT, class _InIt>
bool __take_grouped_digits(basic_string<char>& __buf, _InIt& __in, _InIt& __end,
                           const __float_chars<_CharT>& __chars,
                           const basic_string<char>& __grouping, bool& __groups_ok) {
  __group_counter __groups(__grouping);
  bool __any = false;
  for (; __in != __end; ++__in) {
    _CharT __c = *__in;
    if (__c == __chars._M_sep) {
      __groups._M_separator();
      continue;
    }
    int __d = __chars._M_digit_of(__c);
    if (__d < 0) break;
    __buf.push_back(static_cast<char>('0' + __d));
    __groups._M_digit();
    __any = true;
  }
  __groups_ok = __groups._M_finish();
  return __any;
}

// Collects one number into __buf; returns true when it is well formed (digits in the integer
// or fraction part, digits after an exponent letter, groups that match the grouping).
template <class _CharT, class _InIt>
bool __collect_float_text(basic_string<char>& __buf, _InIt& __in, _InIt& __end,
                          const __float_chars<_CharT>& __chars,
                          const basic_string<char>& __grouping) {
  __take_sign(__buf, __in, __end, __chars);
  bool __groups_ok = true;
  bool __any = __grouping.empty()
                   ? __take_digits(__buf, __in, __end, __chars)
                   : __take_grouped_digits(__buf, __in, __end, __chars, __grouping, __groups_ok);
  if (__in != __end && *__in == __chars._M_point) {
    __buf.push_back('.');
    ++__in;
    if (__take_digits(__buf, __in, __end, __chars)) __any = true;
  }
  if (!__any) return false;
  if (__in != __end && (*__in == __chars._M_exp_lower || *__in == __chars._M_exp_upper)) {
    __buf.push_back('e');
    ++__in;
    __take_sign(__buf, __in, __end, __chars);
    if (!__take_digits(__buf, __in, __end, __chars)) return false;
  }
  return __groups_ok;
}

inline void __convert_float_text(const basic_string<char>& __buf, float& __v) {
  __v = static_cast<float>(__decimal_text_to_double(__buf.c_str()));
}
inline void __convert_float_text(const basic_string<char>& __buf, double& __v) {
  __v = __decimal_text_to_double(__buf.c_str());
}
inline void __convert_float_text(const basic_string<char>& __buf, long double& __v) {
  __v = __decimal_text_to_long_double(__buf.c_str());
}

// The floating-point read of the number facet: the value is stored in every case, also
// when the text is malformed (it then holds the conversion of what was collected).
template <class _CharT, class _InIt, class _Float>
bool __read_float(_InIt& __in, _InIt& __end, const __float_chars<_CharT>& __chars,
                  const basic_string<char>& __grouping, _Float& __v) {
  // Room for a long number up front: the text is then the read's only allocation.
  basic_string<char> __buf(_String_reserve_t(), 40);
  bool __ok = __collect_float_text(__buf, __in, __end, __chars, __grouping);
  __convert_float_text(__buf, __v);
  return __ok;
}

_VEK_END_NAMESPACE

#endif
