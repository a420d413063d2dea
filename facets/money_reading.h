// Internal: the pieces of money input — matching fixed texts such as the currency symbol and
// the sign tails, and reading the value field with its grouping and fraction digits.
#ifndef VEK_FACETS_MONEY_READING_H
#define VEK_FACETS_MONEY_READING_H

#include <vek/__ctype>
#include <vek/string>

#include "facets/digit_groups.h"
#include "facets/integer_scanning.h"
#include "facets/stack_buffer.h"

_VEK_BEGIN_NAMESPACE

// Consumes input while it equals the next character of [first, last); stops at the first
// difference. True when the whole sequence was matched.
template <class _InIt, class _CharT>
bool __consume_exact(_InIt& __in, _InIt __end, const _CharT* __first, const _CharT* __last) {
  for (; __first != __last && !(__in == __end) && *__in == *__first; ++__in) ++__first;
  return __first == __last;
}

// The digits of one amount as they are read: on the stack, on the heap for a long amount.
template <class _CharT>
class __amount_digits {
 public:
  __amount_digits() : _M_size(0) {}

  void push_back(_CharT __c) {
    if (_M_size == _M_buffer._M_room()) _M_buffer._M_reserve(2 * _M_size, _M_size);
    _M_buffer._M_begin()[_M_size++] = __c;
  }
  void append(size_t __n, _CharT __c) {
    for (; __n > 0; --__n) push_back(__c);
  }
  const _CharT* data() const { return _M_buffer._M_begin(); }
  size_t size() const { return _M_size; }

 private:
  __stack_buffer<_CharT, 64> _M_buffer;
  size_t _M_size;
};

// Takes the digits of an amount into out, and with grouping the separators between them.
template <class _CharT, class _Out>
class __money_digit_taker {
 public:
  __money_digit_taker(_Out& __out, const ctype<_CharT>& __ct, _CharT __sep,
                      __group_counter* __groups)
      : _M_out(__out), _M_ct(__ct), _M_sep(__sep), _M_groups(__groups), _M_count(0) {}

  // False when c ends the digits (it is then not taken).
  bool _M_take(_CharT __c) {
    if (_M_ct.is(ctype_base::digit, __c)) {
      _M_out.push_back(__c);
      if (_M_groups) _M_groups->_M_digit();
      ++_M_count;
      return true;
    }
    if (!_M_groups || __c != _M_sep) return false;
    _M_groups->_M_separator();
    return true;
  }
  int _M_digits() const { return _M_count; }

 private:
  _Out& _M_out;
  const ctype<_CharT>& _M_ct;
  _CharT _M_sep;
  __group_counter* _M_groups;  // null without grouping
  int _M_count;
};

// Reads the fraction digits after the decimal point at in, appending them to out. False when
// their number is not frac_digits.
template <class _InIt, class _CharT, class _Out>
bool __read_money_fraction(_InIt& __in, _InIt __end, _Out& __out, const ctype<_CharT>& __ct,
                           int __frac_digits) {
  __money_digit_taker<_CharT, _Out> __taker(__out, __ct, _CharT(), 0);
  ++__in;
  __take_digits(__in, __end, __taker);
  return __taker._M_digits() == __frac_digits;
}

// Reads the value field of an amount, appending its digits to out: the integer digits (with
// separators when grouping is not empty), then the fraction digits after the point, or
// frac_digits zeros when there is no point. An amount below one unit may start at the point,
// as output writes it (.05). False when the field starts with neither a digit nor, in a
// currency with fraction digits, the point and a digit. syntax_ok reports whether the
// grouping and the number of fraction digits were right.
template <class _InIt, class _CharT, class _Out>
bool __read_money_amount(_InIt& __in, _InIt __end, _Out& __out, const ctype<_CharT>& __ct,
                         _CharT __point, int __frac_digits, _CharT __sep,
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
  __money_digit_taker<_CharT, _Out> __taker(__out, __ct, __sep, __grouped ? &__groups : 0);
  __take_digits(__in, __end, __taker);
  __syntax_ok = !__grouped || __groups._M_finish();
  if (__in == __end || *__in != __point) {
    if (__frac_digits > 0) __out.append(static_cast<size_t>(__frac_digits), __ct.widen('0'));
    return true;
  }
  if (!__read_money_fraction(__in, __end, __out, __ct, __frac_digits)) __syntax_ok = false;
  return true;
}

_VEK_END_NAMESPACE

#endif
