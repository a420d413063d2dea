// Internal: reading integers from an input iterator range — sign and base prefix, digit
// accumulation with overflow detection, grouping. Characters are consumed one at a time and
// the character that ends a number stays unconsumed.
#ifndef VEK_FACETS_INTEGER_SCANNING_H
#define VEK_FACETS_INTEGER_SCANNING_H

#include <vek/__streambuf_iterator>
#include <vek/string>

#include "facets/digit_groups.h"

_VEK_BEGIN_NAMESPACE

// The digit value of a character code: 0..9 for '0'..'9', 10..15 for 'A'..'F' and 'a'..'f',
// 255 for everything else (every code above 127 included).
extern const unsigned char __digit_values[128];
inline unsigned __digit_value_of(unsigned __c) { return __c < 128 ? __digit_values[__c] : 255; }

inline unsigned __char_code(char __c) { return static_cast<unsigned char>(__c); }
inline unsigned __char_code(unsigned short __c) { return __c; }
// A negative wchar_t becomes a code far above 127: no digit.
inline unsigned __char_code(wchar_t __c) { return static_cast<unsigned>(__c); }

// The prefix characters "+-0xX" as the stream's character type, in that order.
enum { __prefix_plus, __prefix_minus, __prefix_zero, __prefix_x, __prefix_X, __prefix_count };

// Base selection of a read: 8, 10 or 16 as fixed by the stream's flags, or 0 for a base taken
// from the number's own prefix (0x: hex, 0: octal, otherwise decimal).
enum { __base_from_prefix = 0 };

// Reads an optional sign and base prefix. Returns the base times 4, plus 2 for a minus sign,
// plus 1 when a consumed leading zero counts as a digit of the number. Such a zero belongs to
// no digit group.
template <class _CharT, class _InIt>
inline int __scan_sign_and_base(_InIt& __in, _InIt& __end, int __base_mode,
                                const _CharT* __prefix) {
  _InIt __it = __in;
  const _InIt __stop = __end;
  int __negative = 0;
  if (__it != __stop) {
    _CharT __c = *__it;
    if (__c == __prefix[__prefix_minus]) {
      __negative = 1;
      ++__it;
    } else if (__c == __prefix[__prefix_plus]) {
      ++__it;
    }
  }
  int __base = __base_mode;
  int __zero_digit = 0;
  if (__base_mode == 8) {
    // A leading zero is a digit, but it stands outside the digit groups, as the base prefix
    // that octal output with showbase puts before its grouped digits.
    if (__it != __stop && *__it == __prefix[__prefix_zero]) {
      ++__it;
      __zero_digit = 1;
    }
  } else if (__base_mode == 16) {
    if (__it != __stop && *__it == __prefix[__prefix_zero]) {
      ++__it;
      if (__it == __stop || (*__it != __prefix[__prefix_x] && *__it != __prefix[__prefix_X]))
        __zero_digit = 1;
      else
        ++__it;
    }
  } else if (__base_mode == __base_from_prefix) {
    if (__it == __stop || *__it != __prefix[__prefix_zero]) {
      __base = 10;
    } else {
      ++__it;
      if (__it != __stop && (*__it == __prefix[__prefix_x] || *__it == __prefix[__prefix_X])) {
        ++__it;
        __base = 16;
      } else {
        __base = 8;
        __zero_digit = 1;
      }
    }
  }
  __in = __it;
  return __base * 4 + 2 * __negative + __zero_digit;
}

template <class _Int>
struct __integer_limits {
  static const bool _S_signed = _Int(-1) < _Int(0);
  static const int _S_bits = static_cast<int>(sizeof(_Int) * 8);
  static _Int _S_max() {
    return _S_signed ? _Int((1ULL << (_S_bits - 1)) - 1) : _Int(~0ULL >> (64 - _S_bits));
  }
  static _Int _S_min() { return _S_signed ? _Int(-_S_max() - 1) : _Int(0); }
};

// Accumulates the digits of an unsigned number in the type's own width; a product or sum
// that wraps is an overflow. Once overflowed, later digits change nothing.
template <class _Int, bool = __integer_limits<_Int>::_S_signed>
class __integer_accumulator {
 public:
  explicit __integer_accumulator(unsigned __base)
      : _M_base(__base),
        _M_limit(_Int(__integer_limits<_Int>::_S_max() / __base)),
        _M_value(0),
        _M_overflow(false) {}

  void _M_add(unsigned __digit) {
    if (_M_overflow) return;
    if (_M_value > _M_limit) {
      _M_overflow = true;
      return;
    }
    _Int __next = _Int(_M_value * _M_base + __digit);
    if (_M_value != 0 && __next <= _M_value) {
      _M_overflow = true;
      return;
    }
    _M_value = __next;
  }

  // Stores the result (the largest value on overflow; modular negation for a minus sign)
  // and tells whether it is exact.
  bool _M_store(bool __negative, _Int& __v) const {
    if (_M_overflow) {
      __v = __integer_limits<_Int>::_S_max();
      return false;
    }
    __v = __negative ? _Int(_Int(0) - _M_value) : _M_value;
    return true;
  }

 private:
  _Int _M_base;
  _Int _M_limit;
  _Int _M_value;
  bool _M_overflow;
};

// Signed numbers accumulate as non-positive values, so that the most negative one is
// reachable; the products are formed in unsigned arithmetic and a wrap shows as a value that
// did not decrease.
template <class _Int>
class __integer_accumulator<_Int, true> {
  typedef unsigned long long _Wide;

 public:
  explicit __integer_accumulator(unsigned __base)
      : _M_base(__base),
        _M_limit(_Int(__integer_limits<_Int>::_S_min() / _Int(__base))),
        _M_value(0),
        _M_overflow(false) {}

  void _M_add(unsigned __digit) {
    if (_M_overflow) return;
    if (_M_value < _M_limit) {
      _M_overflow = true;
      return;
    }
    _Int __next = _Int(_Wide(_M_value) * _M_base - __digit);
    if (_M_value != 0 && __next >= _M_value) {
      _M_overflow = true;
      return;
    }
    _M_value = __next;
  }

  // Stores the result (the limit of the sign's side on overflow) and tells whether it is
  // exact. A positive number of magnitude MAX + 1 overflows too.
  bool _M_store(bool __negative, _Int& __v) const {
    const _Int __min = __integer_limits<_Int>::_S_min();
    if (_M_overflow || (!__negative && _M_value == __min)) {
      __v = __negative ? __min : __integer_limits<_Int>::_S_max();
      return false;
    }
    __v = __negative ? _M_value : _Int(-_M_value);
    return true;
  }

 private:
  _Wide _M_base;
  _Int _M_limit;
  _Int _M_value;
  bool _M_overflow;
};

// Takes the digits of base __base one character at a time, __digits counting those already
// read. Its whole state fits in registers.
template <class _CharT, class _Int>
class __plain_digit_taker {
 public:
  __plain_digit_taker(int __base, int __digits)
      : _M_base(static_cast<unsigned>(__base)), _M_digits(__digits), _M_acc(_M_base) {}

  // False when c ends the number (it is then not taken).
  bool _M_take(_CharT __c) {
    unsigned __d = __digit_value_of(__char_code(__c));
    if (__d >= _M_base) return false;
    ++_M_digits;
    _M_acc._M_add(__d);
    return true;
  }
  // Stores a value when there was at least one digit; true when a digit was read and nothing
  // overflowed.
  bool _M_finish(bool __negative, _Int& __v) {
    if (_M_digits == 0) return false;
    return _M_acc._M_store(__negative, __v);
  }

 private:
  unsigned _M_base;
  int _M_digits;
  __integer_accumulator<_Int> _M_acc;
};

// The same with the separator __sep between groups that must match __grouping.
template <class _CharT, class _Int>
class __grouped_digit_taker {
 public:
  __grouped_digit_taker(int __base, int __digits, _CharT __sep,
                        const basic_string<char>& __grouping)
      : _M_digits(__base, __digits), _M_sep(__sep), _M_groups(__grouping) {}

  bool _M_take(_CharT __c) {
    if (__c == _M_sep) {
      _M_groups._M_separator();
      return true;
    }
    if (!_M_digits._M_take(__c)) return false;
    _M_groups._M_digit();
    return true;
  }
  // The value is stored even when the groups do not match.
  bool _M_finish(bool __negative, _Int& __v) {
    const bool __groups_ok = _M_groups._M_finish();
    return _M_digits._M_finish(__negative, __v) && __groups_ok;
  }

 private:
  __plain_digit_taker<_CharT, _Int> _M_digits;
  _CharT _M_sep;
  __group_counter _M_groups;
};

// Feeds the taker the characters of [in, end) until one ends the number.
template <class _InIt, class _Taker>
void __take_digits_one_by_one(_InIt& __in, _InIt& __end, _Taker& __taker) {
  // Local copies of the positions can live in registers through the loop.
  _InIt __it = __in;
  const _InIt __stop = __end;
  for (; __it != __stop; ++__it)
    if (!__taker._M_take(*__it)) break;
  __in = __it;
}

template <class _InIt, class _Taker>
void __take_digits(_InIt& __in, _InIt& __end, _Taker& __taker) {
  __take_digits_one_by_one(__in, __end, __taker);
}

// The same over a stream buffer read to its end: the digits are taken straight from the get
// area, a run at a time, and only a refill goes through the buffer's calls.
template <class _CharT, class _Traits, class _Taker>
inline void __take_digits(istreambuf_iterator<_CharT, _Traits>& __in,
                          istreambuf_iterator<_CharT, _Traits>& __end, _Taker& __taker) {
  basic_streambuf<_CharT, _Traits>* __buf = __in._M_buffer();
  if (__buf == 0 || __end._M_buffer() != 0) {
    __take_digits_one_by_one(__in, __end, __taker);
    return;
  }
  for (;;) {
    _CharT* __g = __buf->_M_gptr();
    _CharT* const __e = __buf->_M_egptr();
    if (__g != __e) {
      _CharT* __p = __g;
      while (__p != __e && __taker._M_take(*__p)) ++__p;
      __buf->_M_gbump(static_cast<int>(__p - __g));
      if (__p != __e) break;
      continue;
    }
    // An empty area: the buffer refills it, or hands out characters one at a time.
    typename _Traits::int_type __c = __buf->sgetc();
    if (_Traits::eq_int_type(__c, _Traits::eof())) break;
    if (__buf->_M_gptr() != __buf->_M_egptr()) continue;
    if (!__taker._M_take(_Traits::to_char_type(__c))) break;
    __buf->sbumpc();
  }
  __in._M_forget();
}

// Reads the digits of base __base (with separators __sep when __grouping is not empty) and
// stores a value when there was at least one digit, __digits counting those already read.
// Returns true when a digit was read, nothing overflowed and the groups match __grouping.
template <class _CharT, class _InIt, class _Int>
inline bool __accumulate_integer(_InIt& __in, _InIt& __end, int __base, _Int& __v, int __digits,
                                 bool __negative, _CharT __sep,
                                 const basic_string<char>& __grouping) {
  if (__grouping.empty()) {
    __plain_digit_taker<_CharT, _Int> __taker(__base, __digits);
    __take_digits(__in, __end, __taker);
    return __taker._M_finish(__negative, __v);
  }
  __grouped_digit_taker<_CharT, _Int> __taker(__base, __digits, __sep, __grouping);
  __take_digits(__in, __end, __taker);
  return __taker._M_finish(__negative, __v);
}

// The sign and base prefix: over a stream buffer whose get area holds the longest prefix and
// the character after it, straight from the area.
template <class _CharT, class _InIt>
int __scan_prefix(_InIt& __in, _InIt& __end, int __base_mode, const _CharT* __prefix) {
  return __scan_sign_and_base(__in, __end, __base_mode, __prefix);
}
template <class _CharT, class _Traits>
inline int __scan_prefix(istreambuf_iterator<_CharT, _Traits>& __in,
                         istreambuf_iterator<_CharT, _Traits>& __end, int __base_mode,
                         const _CharT* __prefix) {
  basic_streambuf<_CharT, _Traits>* __buf = __in._M_buffer();
  const int __longest_peek = 3;  // a sign, "0" and the character that may be x
  if (__buf == 0 || __end._M_buffer() != 0 || __buf->_M_egptr() - __buf->_M_gptr() < __longest_peek)
    return __scan_sign_and_base(__in, __end, __base_mode, __prefix);
  _CharT* const __g = __buf->_M_gptr();
  _CharT* __p = __g;
  _CharT* __e = __buf->_M_egptr();
  const int __scan = __scan_sign_and_base(__p, __e, __base_mode, __prefix);
  __buf->_M_gbump(static_cast<int>(__p - __g));
  __in._M_forget();
  return __scan;
}

// The integer read of the number facet: sign and prefix, then the digits. A lone leading
// zero that the prefix step consumed reads as 0. Returns whether the read succeeded.
template <class _CharT, class _InIt, class _Int>
inline bool __read_integer(_InIt& __in, _InIt& __end, int __base_mode, const _CharT* __prefix,
                           _CharT __sep, const basic_string<char>& __grouping, _Int& __v) {
  int __scan = __scan_prefix(__in, __end, __base_mode, __prefix);
  int __zero_digit = __scan & 1;
  if (__in == __end) {
    if (__zero_digit) __v = 0;
    return __zero_digit != 0;
  }
  return __accumulate_integer(__in, __end, __scan >> 2, __v, __zero_digit, (__scan & 2) != 0, __sep,
                              __grouping);
}

_VEK_END_NAMESPACE

#endif
