// The money output facets for char and unsigned short over stream buffer iterators.
#include <vek/locale>

#include <charconv>
#include <cmath>

#include "facets/money_punctuation.h"
#include "facets/num_put_text.h"
#include "facets/stack_buffer.h"

// Writes an amount of money as text. Both do_put forms end on one path: the long double form turns
// its units into a digit string and hands it to the string form, which picks the moneypunct facet
// by __intl. __put_money_digits then splits off a leading minus and finds the run of digits, and
// __put_money_run groups them and measures the whole text before anything is written, since the
// fill may have to come first. __money_output then writes the four pattern fields in order.
_VEK_BEGIN_NAMESPACE

typedef ostreambuf_iterator<char, char_traits<char> > __narrow_out;
typedef ostreambuf_iterator<unsigned short, char_traits<unsigned short> > __wide_out;

// Both indices are given out at start-up.
template <>
locale::id money_put<char, __narrow_out>::id{};
template <>
locale::id money_put<unsigned short, __wide_out>::id{};

namespace {

// The digits of an amount ready to write: the integer digits with their thousands separators,
// then the fraction digits, which are never grouped. Short amounts stay on the stack.
template <class _CharT>
class __grouped_digits {
 public:
  // The last __frac digits are the fraction and only those before them are grouped. With 1234567,
  // two fraction digits and groups of three, there are 5 integer digits and 1 separator, so the
  // size is 8: 12,345 followed by 67. With no more digits than __frac the integer part is empty.
  __grouped_digits(const _CharT* __first, int __n, int __frac, const basic_string<char>& __grouping,
                   _CharT __sep) {
    const int __int_digits = __n > __frac ? __n - __frac : 0;
    const int __nseps = __grouping.empty() ? 0 : __separator_count(__grouping, __int_digits);
    _M_size = __n + __nseps;
    _M_buffer._M_reserve(static_cast<size_t>(_M_size), 0);
    _M_data = _M_buffer._M_begin();
    char_traits<_CharT>::copy(_M_data, __first, static_cast<size_t>(__int_digits));
    if (__nseps > 0) __spread_digit_groups(_M_data + __int_digits, __nseps, __grouping, __sep);
    _M_int_size = __int_digits + __nseps;
    char_traits<_CharT>::copy(_M_data + _M_int_size, __first + __int_digits,
                              static_cast<size_t>(__n - __int_digits));
  }

  const _CharT* _M_integer() const { return _M_data; }
  const _CharT* _M_fraction() const { return _M_data + _M_int_size; }
  const _CharT* _M_end() const { return _M_data + _M_size; }
  int _M_size_with_separators() const { return _M_size; }

 private:
  __stack_buffer<_CharT, 96> _M_buffer;
  // Points into _M_buffer, so the object is passed on by reference; a memberwise copy would still
  // point at the original's characters.
  _CharT* _M_data;
  int _M_size;
  // Integer digits and separators together, which is also where the fraction starts.
  int _M_int_size;
};

template <class _OutIt, class _CharT>
_OutIt __write_chars(_OutIt __out, const _CharT* __first, const _CharT* __last) {
  for (; __first != __last; ++__first) *__out++ = *__first;
  return __out;
}

template <class _OutIt, class _CharT>
_OutIt __write_repeated(_OutIt __out, long long __n, _CharT __c) {
  // A zero or negative count writes nothing.
  for (; __n > 0; --__n) *__out++ = __c;
  return __out;
}

enum __fill_place { __fill_nowhere, __fill_before, __fill_inside, __fill_after };

__fill_place __money_fill_place(ios_base::fmtflags __flags) {
  switch (__flags & ios_base::adjustfield) {
    case 0:
    case ios_base::right:
      return __fill_before;
    case ios_base::left:
      return __fill_after;
    case ios_base::internal:
      return __fill_inside;
    // Two or more adjustment bits set together match no case, so no fill is written even when the
    // width exceeds the text.
    default:
      return __fill_nowhere;
  }
}

// One amount to write: its digits, sign, symbol and punctuation, and where its fill goes.
template <class _CharT>
struct __money_output {
  typedef basic_string<_CharT> string_type;

  // The references and the symbol pointer borrow from the locals and arguments of __put_money_run,
  // so an object of this type must not outlive that call.
  const __grouped_digits<_CharT>& _M_digits;
  int _M_frac;   // fraction digits, 0 when the amount has no decimal point
  int _M_zeros;  // zeros between the point and a fraction shorter than _M_frac
  _CharT _M_point;
  _CharT _M_zero;
  _CharT _M_space;
  const string_type& _M_sign;
  const string_type* _M_symbol;  // null without showbase
  money_base::pattern _M_pattern;

  // Counts what _M_write puts out apart from the fill, so the two have to change together or the
  // padding comes out wrong. For 1,234.05 with a one-character sign and symbol and no space field
  // it is 7 + 1 + 1 + 1 = 10, and a width of 12 leaves 2 fill characters.
  long long _M_length() const {
    long long __len = _M_digits._M_size_with_separators() + _M_zeros + _M_sign.size();
    if (_M_frac != 0) ++__len;
    if (_M_symbol) __len += static_cast<long long>(_M_symbol->size());
    for (int __i = 0; __i < 4; ++__i)
      if (_M_pattern.field[__i] == money_base::space) ++__len;
    return __len;
  }

  template <class _OutIt>
  _OutIt _M_write_value(_OutIt __out) const {
    // A single digit 5 with two fraction digits has an empty integer part, then the point, one
    // zero and the 5, giving .05.
    __out = __write_chars(__out, _M_digits._M_integer(), _M_digits._M_fraction());
    if (_M_frac == 0) return __out;
    *__out++ = _M_point;
    __out = __write_repeated(__out, _M_zeros, _M_zero);
    return __write_chars(__out, _M_digits._M_fraction(), _M_digits._M_end());
  }

  // The four fields in order, the rest of a long sign string after them. Internal fill goes
  // once, at the first none field or after the first space field.
  template <class _OutIt>
  _OutIt _M_write(_OutIt __out, __fill_place __place, long long __fill_count, _CharT __fill) const {
    if (__place == __fill_before) __out = __write_repeated(__out, __fill_count, __fill);
    // Cleared after the first space or none field, so the fill is not repeated if a pattern holds
    // both. A pattern with neither gets no internal fill.
    bool __inside_pending = __place == __fill_inside;
    for (int __i = 0; __i < 4; ++__i) {
      switch (_M_pattern.field[__i]) {
        case money_base::space:
          *__out++ = _M_space;
          [[fallthrough]];
        case money_base::none:
          if (__inside_pending) __out = __write_repeated(__out, __fill_count, __fill);
          __inside_pending = false;
          break;
        case money_base::symbol:
          if (_M_symbol)
            __out = __write_chars(__out, _M_symbol->data(), _M_symbol->data() + _M_symbol->size());
          break;
        case money_base::sign:
          // Only the first character of the sign stands in its field. A negative sign of "()"
          // opens here and closes after the last field.
          if (!_M_sign.empty()) *__out++ = _M_sign[0];
          break;
        case money_base::value:
          __out = _M_write_value(__out);
          break;
      }
    }
    if (_M_sign.size() > 1)
      __out = __write_chars(__out, _M_sign.data() + 1, _M_sign.data() + _M_sign.size());
    // Left adjustment pads after the tail of the sign too, so the closing character stays next to
    // the amount.
    if (__place == __fill_after) __out = __write_repeated(__out, __fill_count, __fill);
    return __out;
  }
};

// Writes the digits [p, p + n) of an amount, negative or not, with the punctuation given.
template <class _CharT, class _OutIt>
_OutIt __put_money_run(_OutIt __out, const __money_punctuation<_CharT>& __mp,
                       const money_base::pattern& __pattern, const ctype<_CharT>& __ct,
                       ios_base& __f, _CharT __fill, const _CharT* __p, int __n, bool __negative) {
  // A negative count of fraction digits is taken as none.
  const int __frac = __mp._M_frac > 0 ? __mp._M_frac : 0;
  const __grouped_digits<_CharT> __grouped(__p, __n, __frac, __mp._M_grouping, __mp._M_sep);
  const ios_base::fmtflags __flags = __f.flags();
  const __money_output<_CharT> __amount = {__grouped,
                                           __frac,
                                           __frac > __n ? __frac - __n : 0,
                                           __mp._M_point,
                                           __ct.widen('0'),
                                           __ct.widen(' '),
                                           __negative ? __mp._M_negative : __mp._M_positive,
                                           (__flags & ios_base::showbase) ? &__mp._M_symbol : 0,
                                           __pattern};
  const long long __length = __amount._M_length();
  // A width no greater than the text gives no fill, and the text is never cut to fit.
  const long long __fill_count = __f.width() > __length ? __f.width() - __length : 0;
  return __amount._M_write(__out, __money_fill_place(__flags), __fill_count, __fill);
}

template <class _CharT, class _OutIt, bool _Intl>
_OutIt __put_money_digits(_OutIt __out, const moneypunct<_CharT, _Intl>& __mp,
                          const ctype<_CharT>& __ct, ios_base& __f, _CharT __fill,
                          const basic_string<_CharT>& __digits) {
  const _CharT* __p = __digits.data();
  const _CharT* const __last = __p + __digits.size();
  if (__p == __last) return __out;
  const bool __negative = *__p == __ct.widen('-');
  if (__negative) ++__p;
  // The amount ends at the first character that is not a digit, and the rest of the string is
  // ignored: -123x9 is written as a negative 123.
  const _CharT* __run_end = __p;
  while (__run_end != __last && __ct.is(ctype_base::digit, *__run_end)) ++__run_end;
  const int __n = static_cast<int>(__run_end - __p);
  // An empty string, a lone minus or a string starting with something else writes nothing at all,
  // neither symbol nor fill.
  if (__n == 0) return __out;
  // The sign of the amount chooses the layout here, and later the sign string in __put_money_run.
  const money_base::pattern __pattern = __negative ? __mp.neg_format() : __mp.pos_format();
  return __with_money_punctuation(__mp, [&](const __money_punctuation<_CharT>& __punct) {
    return __put_money_run(__out, __punct, __pattern, __ct, __f, __fill, __p, __n, __negative);
  });
}

}  // namespace

template <class _CharT, class _OutIt>
money_put<_CharT, _OutIt>::~money_put() {}

template <class _CharT, class _OutIt>
_OutIt money_put<_CharT, _OutIt>::do_put(_OutIt __out, bool __intl, ios_base& __f, _CharT __fill,
                                         const basic_string<_CharT>& __digits) const {
  const locale& __loc = __f._M_getloc();
  const ctype<_CharT>& __ct = use_facet<ctype<_CharT> >(__loc);
  if (__intl)
    return __put_money_digits(__out, use_facet<moneypunct<_CharT, true> >(__loc), __ct, __f, __fill,
                              __digits);
  return __put_money_digits(__out, use_facet<moneypunct<_CharT, false> >(__loc), __ct, __f, __fill,
                            __digits);
}

// The units rounded to an integer, in plain decimal, go through the digit-string output.
template <class _CharT, class _OutIt>
_OutIt money_put<_CharT, _OutIt>::do_put(_OutIt __out, bool __intl, ios_base& __f, _CharT __fill,
                                         long double __units) const {
  char __text[400];  // the 309 digits of the largest double and a sign
  char* __end = __text;
  // Rounds in the current rounding mode, by default halves to even, so 2.5 becomes 2 and 3.5
  // becomes 4.
  const double __rounded = std::nearbyint(static_cast<double>(__units));
  // An infinity or NaN leaves __end at __text, so the digit string is empty and nothing is
  // written. A value such as -0.3 rounds to negative zero, which is replaced by 0.0 so that no
  // minus appears before the 0.
  if (std::isfinite(__rounded))
    __end = std::to_chars(__text, __text + sizeof __text, __rounded == 0 ? 0.0 : __rounded,
                          std::chars_format::fixed, 0)
                .ptr;
  // Made at its full length first, because widen writes straight into its characters.
  basic_string<_CharT> __digits(static_cast<size_t>(__end - __text), _CharT());
  if (__end != __text)
    use_facet<ctype<_CharT> >(__f._M_getloc()).widen(__text, __end, &__digits[0]);
  return do_put(__out, __intl, __f, __fill, __digits);
}

// The member templates are defined in this source file, so another character or iterator type
// needs its own instantiation here.
template class money_put<char, __narrow_out>;
template class money_put<unsigned short, __wide_out>;

_VEK_END_NAMESPACE
