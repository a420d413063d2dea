// Internal: the answers of a moneypunct facet that one money read or write uses, asked once.
#ifndef VEK_FACETS_MONEY_PUNCTUATION_H
#define VEK_FACETS_MONEY_PUNCTUATION_H

#include <vek/__moneypunct>
#include <vek/string>

#include <typeinfo>

_VEK_BEGIN_NAMESPACE

template <class _CharT>
struct __money_punctuation {
  typedef basic_string<_CharT> string_type;

  template <bool _Intl>
  explicit __money_punctuation(const moneypunct<_CharT, _Intl>& __mp)
      : _M_point(__mp.decimal_point()),
        _M_sep(__mp.thousands_sep()),
        _M_grouping(__mp.grouping()),
        _M_symbol(__mp.curr_symbol()),
        _M_positive(__mp.positive_sign()),
        _M_negative(__mp.negative_sign()),
        _M_frac(__mp.frac_digits()) {}

  _CharT _M_point;
  _CharT _M_sep;
  basic_string<char> _M_grouping;
  string_type _M_symbol;
  string_type _M_positive;
  string_type _M_negative;
  int _M_frac;
};

// The punctuation of a facet of exactly the base type: it gives the same constants whatever
// the object, so one copy, made at its first use and kept for the life of the process, serves
// every read and write of that character type and kind.
template <class _CharT, bool _Intl>
const __money_punctuation<_CharT>& __base_money_punctuation(const moneypunct<_CharT, _Intl>& __mp) {
  static const __money_punctuation<_CharT>* const __constant =
      new __money_punctuation<_CharT>(__mp);
  return *__constant;
}

// Calls body with the punctuation of mp and returns what it returns. The texts come back from
// the facet as copies, which cost an allocation each, so those of the base type are asked
// once. Its patterns are asked each time.
template <class _CharT, bool _Intl, class _Body>
auto __with_money_punctuation(const moneypunct<_CharT, _Intl>& __mp, _Body __body)
    -> decltype(__body(*static_cast<const __money_punctuation<_CharT>*>(0))) {
  if (typeid(__mp) == typeid(moneypunct<_CharT, _Intl>))
    return __body(__base_money_punctuation(__mp));
  const __money_punctuation<_CharT> __punct(__mp);
  return __body(__punct);
}

_VEK_END_NAMESPACE

#endif
