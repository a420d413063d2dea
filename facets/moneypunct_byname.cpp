// Monetary punctuation of named locales, over the monetary handle of the category catalog.
#include <vek/locale>

#include "facets/money_pattern.h"
#include "locale/locale_catalog.h"

namespace _VEK {

namespace {
// Narrow text as the wide facets report it: each byte extended as a signed value.
template <class _CharT> basic_string<_CharT> __widen_bytes(const char* __s) {
  basic_string<_CharT> __r;
  for (; __s != 0 && *__s; ++__s) __r.push_back(static_cast<_CharT>(static_cast<signed char>(*__s)));
  return __r;
}
template <> basic_string<char> __widen_bytes<char>(const char* __s) {
  return basic_string<char>(__s != 0 ? __s : "");
}
}  // namespace

template <class _CharT, bool _Intl>
moneypunct_byname<_CharT, _Intl>::moneypunct_byname(const char* __name, size_t __refs)
    : moneypunct<_CharT, _Intl>(__refs),
      _M_monetary(__require_handle(__obtain_monetary(__name))) {
  this->_M_pos_format = __money_pattern(_Locale_pos_sign_place(_M_monetary),
                                        _Locale_pos_symbol_first(_M_monetary),
                                        _Locale_pos_symbol_spaced(_M_monetary));
  this->_M_neg_format = __money_pattern(_Locale_neg_sign_place(_M_monetary),
                                        _Locale_neg_symbol_first(_M_monetary),
                                        _Locale_neg_symbol_spaced(_M_monetary));
}

template <class _CharT, bool _Intl> moneypunct_byname<_CharT, _Intl>::~moneypunct_byname() {
  __return_monetary(_M_monetary);
}

template <class _CharT, bool _Intl>
_CharT moneypunct_byname<_CharT, _Intl>::do_decimal_point() const {
  return static_cast<_CharT>(static_cast<signed char>(_Locale_decimal_char(_M_monetary)));
}
template <class _CharT, bool _Intl>
_CharT moneypunct_byname<_CharT, _Intl>::do_thousands_sep() const {
  return static_cast<_CharT>(static_cast<signed char>(_Locale_thousands_char(_M_monetary)));
}
template <class _CharT, bool _Intl>
basic_string<char> moneypunct_byname<_CharT, _Intl>::do_grouping() const {
  const char* __groups = _Locale_group_sizes(_M_monetary);
  return basic_string<char>(__groups != 0 ? __groups : "");
}
template <class _CharT, bool _Intl>
basic_string<_CharT> moneypunct_byname<_CharT, _Intl>::do_curr_symbol() const {
  return __widen_bytes<_CharT>(_Intl ? _Locale_intl_currency(_M_monetary)
                                     : _Locale_local_currency(_M_monetary));
}
template <class _CharT, bool _Intl>
basic_string<_CharT> moneypunct_byname<_CharT, _Intl>::do_positive_sign() const {
  return __widen_bytes<_CharT>(_Locale_plus_sign(_M_monetary));
}
template <class _CharT, bool _Intl>
basic_string<_CharT> moneypunct_byname<_CharT, _Intl>::do_negative_sign() const {
  return __widen_bytes<_CharT>(_Locale_minus_sign(_M_monetary));
}
template <class _CharT, bool _Intl> int moneypunct_byname<_CharT, _Intl>::do_frac_digits() const {
  return _Intl ? _Locale_intl_frac_digits(_M_monetary) : _Locale_local_frac_digits(_M_monetary);
}

template class moneypunct_byname<char, true>;
template class moneypunct_byname<char, false>;
template class moneypunct_byname<unsigned short, true>;
template class moneypunct_byname<unsigned short, false>;

}  // namespace _VEK
