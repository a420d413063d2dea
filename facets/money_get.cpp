// The money input facets for char and unsigned short over stream buffer iterators.
#include <vek/locale>

#include <cfloat>

#include "facets/money_punctuation.h"
#include "facets/money_reading.h"

_VEK_BEGIN_NAMESPACE

typedef istreambuf_iterator<char, char_traits<char> > __narrow_in;
typedef istreambuf_iterator<unsigned short, char_traits<unsigned short> > __wide_in;

// Both indices are given out at start-up.
template <>
locale::id money_get<char, __narrow_in>::id{};
template <>
locale::id money_get<unsigned short, __wide_in>::id{};

namespace {

template <class _InIt, class _CharT>
void __skip_spaces(_InIt& __in, _InIt __end, const ctype<_CharT>& __ct) {
  while (!(__in == __end) && __ct.is(ctype_base::space, *__in)) ++__in;
}

enum __sign_outcome { __sign_positive, __sign_negative, __sign_missing };

// The sign field. An empty positive sign makes the sign optional; an empty negative sign
// (with a non-empty positive one) makes an unsigned amount negative.
template <class _InIt, class _CharT>
__sign_outcome __read_money_sign(_InIt& __in, _InIt __end, const basic_string<_CharT>& __pos,
                                 const basic_string<_CharT>& __neg) {
  if (__in == __end) {
    if (__pos.empty()) return __sign_positive;
    return __neg.empty() ? __sign_negative : __sign_missing;
  }
  const _CharT __c = *__in;
  if (__pos.empty()) {
    if (__neg.empty() || __c != __neg[0]) return __sign_positive;
    ++__in;
    return __sign_negative;
  }
  if (__c == __pos[0]) {
    ++__in;
    return __sign_positive;
  }
  // Neither sign matches: with an empty negative sign nothing is consumed and the amount
  // keeps its positive start.
  if (__neg.empty()) return __sign_positive;
  if (__c != __neg[0]) return __sign_missing;
  ++__in;
  return __sign_negative;
}

// Reads one amount laid out by the pattern with the punctuation given. The caller's digits
// change only when the read succeeds.
template <class _CharT, class _InIt>
_InIt __get_money_digits(_InIt __in, _InIt __end, const money_base::pattern& __pattern,
                         const __money_punctuation<_CharT>& __mp, const ctype<_CharT>& __ct,
                         ios_base& __f, ios_base::iostate& __err, basic_string<_CharT>& __digits) {
  typedef basic_string<_CharT> string_type;
  const string_type& __neg = __mp._M_negative;
  const string_type& __pos = __mp._M_positive;
  const bool __symbol_required = (__f.flags() & ios_base::showbase) != 0;
  bool __negative = false;
  __amount_digits<_CharT> __buffer;
  for (int __i = 0; __i < 4; ++__i) {
    switch (__pattern.field[__i]) {
      case money_base::none:
        if (__i < 3) {
          __skip_spaces(__in, __end, __ct);
        } else if (!(__in == __end) && __ct.is(ctype_base::space, *__in)) {
          __err = ios_base::failbit;
          return __in;
        }
        break;
      case money_base::space:
        if (__in == __end || !__ct.is(ctype_base::space, *__in)) {
          __err = ios_base::failbit;
          return __in;
        }
        ++__in;
        __skip_spaces(__in, __end, __ct);
        break;
      case money_base::symbol: {
        const _CharT* __s = __mp._M_symbol.data();
        if (!__consume_exact(__in, __end, __s, __s + __mp._M_symbol.size()) && __symbol_required)
          __err = ios_base::failbit;
        break;
      }
      case money_base::sign: {
        const __sign_outcome __sign = __read_money_sign(__in, __end, __pos, __neg);
        if (__sign == __sign_missing) {
          __err = ios_base::failbit;
          return __in;
        }
        __negative = __sign == __sign_negative;
        break;
      }
      case money_base::value: {
        bool __syntax_ok = true;
        if (!__read_money_amount(__in, __end, __buffer, __ct, __mp._M_point, __mp._M_frac,
                                 __mp._M_sep, __mp._M_grouping, __syntax_ok)) {
          __err = ios_base::failbit;
          return __in;
        }
        if (!__syntax_ok) __err |= ios_base::failbit;
        break;
      }
    }
  }
  const string_type& __sign = __negative ? __neg : __pos;
  if (__sign.size() > 1 &&
      !__consume_exact(__in, __end, __sign.data() + 1, __sign.data() + __sign.size()))
    __err |= ios_base::failbit;
  if (!(__err & ios_base::failbit)) {
    __digits.assign(size_t(__negative), __ct.widen('-'));
    __digits.append(__buffer.data(), __buffer.size());
  }
  if (__in == __end) __err |= ios_base::eofbit;
  return __in;
}

// Reads one amount laid out by the negative pattern of mp, for positive and negative amounts
// alike.
template <class _CharT, class _InIt, bool _Intl>
_InIt __get_money_digits_by(_InIt __in, _InIt __end, const moneypunct<_CharT, _Intl>& __mp,
                            const ctype<_CharT>& __ct, ios_base& __f, ios_base::iostate& __err,
                            basic_string<_CharT>& __digits) {
  const money_base::pattern __pattern = __mp.neg_format();
  return __with_money_punctuation(__mp, [&](const __money_punctuation<_CharT>& __punct) {
    return __get_money_digits(__in, __end, __pattern, __punct, __ct, __f, __err, __digits);
  });
}

// The digit string as a number: decimal digits accumulated in double precision, each step
// rounded, up to the first non-digit; an overflow gives the largest double. False when there
// is no digit.
template <class _CharT>
bool __money_digits_value(const basic_string<_CharT>& __digits, const ctype<_CharT>& __ct,
                          long double& __units) {
  const _CharT* __p = __digits.data();
  const _CharT* const __last = __p + __digits.size();
  const bool __negative = __p != __last && *__p == __ct.widen('-');
  if (__negative) ++__p;
#if FLT_EVAL_METHOD == 0
  double __value = 0;
#else
  volatile double __value = 0;  // stored each step, so that no wider precision carries over
#endif
  const _CharT* const __first_digit = __p;
  for (; __p != __last; ++__p) {
    const char __c = __ct.narrow(*__p, 0);
    if (__c < '0' || __c > '9') break;
    const double __next = __value * 10 + (__c - '0');
    __value = __next > DBL_MAX ? DBL_MAX : __next;
  }
  if (__p == __first_digit) return false;
  __units = __negative ? -__value : __value;
  return true;
}

}  // namespace

template <class _CharT, class _InIt>
money_get<_CharT, _InIt>::~money_get() {}

template <class _CharT, class _InIt>
_InIt money_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, bool __intl, ios_base& __f,
                                       ios_base::iostate& __err,
                                       basic_string<_CharT>& __digits) const {
  if (__in == __end) {
    __err |= ios_base::eofbit;
    return __in;
  }
  const locale& __loc = __f._M_getloc();
  const ctype<_CharT>& __ct = use_facet<ctype<_CharT> >(__loc);
  if (__intl)
    return __get_money_digits_by(__in, __end, use_facet<moneypunct<_CharT, true> >(__loc), __ct,
                                 __f, __err, __digits);
  return __get_money_digits_by(__in, __end, use_facet<moneypunct<_CharT, false> >(__loc), __ct, __f,
                               __err, __digits);
}

template <class _CharT, class _InIt>
_InIt money_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, bool __intl, ios_base& __f,
                                       ios_base::iostate& __err, long double& __units) const {
  // Room for the digits of common amounts from the start, so the read need not grow it.
  basic_string<_CharT> __digits(31, _CharT());
  __digits.clear();
  __in = do_get(__in, __end, __intl, __f, __err, __digits);
  if (__err == ios_base::goodbit || __err == ios_base::eofbit)
    __money_digits_value(__digits, use_facet<ctype<_CharT> >(__f._M_getloc()), __units);
  return __in;
}

template class money_get<char, __narrow_in>;
template class money_get<unsigned short, __wide_in>;

_VEK_END_NAMESPACE
