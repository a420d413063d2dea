// Monetary punctuation of named locales, over the monetary handle of the category catalog.
#include <vek/locale>

#include "facets/handle_text.h"
#include "facets/money_pattern.h"
#include "locale/locale_catalog.h"

// Answers the moneypunct questions from the monetary handle of a named locale. The constructor
// obtains the handle, converts the characters and texts once through the handle's code page, and
// stores the two layouts in the base class. Grouping and the number of fraction digits are still
// read from the handle at each call, so it has to stay held until the destructor gives it back.
_VEK_BEGIN_NAMESPACE

template <class _CharT, bool _Intl>
moneypunct_byname<_CharT, _Intl>::moneypunct_byname(const char* __name, size_t __refs)
    : moneypunct<_CharT, _Intl>(__refs),
      _M_monetary(__require_handle(__obtain_monetary(__name))),
      _M_decimal_point(__handle_char_as<_CharT>(_Locale_decimal_text(_M_monetary),
                                                _Locale_code_page(_M_monetary), '.')),
      _M_thousands_sep(__handle_char_as<_CharT>(_Locale_thousands_text(_M_monetary),
                                                _Locale_code_page(_M_monetary), ',')) {
  // The destructor does not run for an object whose constructor throws, so a failure while the
  // strings are built must give the handle back here before it is passed on.
  try {
    _M_take_texts();
  } catch (...) {
    __return_monetary(_M_monetary);
    throw;
  }
  // Replaces the classic layouts set by the base constructor. Sign place 1 with the symbol first
  // and no space gives sign, symbol, value, none.
  this->_M_pos_format =
      __money_pattern(_Locale_pos_sign_place(_M_monetary), _Locale_pos_symbol_first(_M_monetary),
                      _Locale_pos_symbol_spaced(_M_monetary));
  this->_M_neg_format =
      __money_pattern(_Locale_neg_sign_place(_M_monetary), _Locale_neg_symbol_first(_M_monetary),
                      _Locale_neg_symbol_spaced(_M_monetary));
}

template <class _CharT, bool _Intl>
void moneypunct_byname<_CharT, _Intl>::_M_take_texts() {
  const int __code_page = _Locale_code_page(_M_monetary);
  // The international and local kinds differ in this text and in the number of fraction digits;
  // the signs are the same for both.
  _M_curr_symbol = __handle_text_as<_CharT>(
      _Intl ? _Locale_intl_currency(_M_monetary) : _Locale_local_currency(_M_monetary),
      __code_page);
  _M_positive_sign = __handle_text_as<_CharT>(_Locale_plus_sign(_M_monetary), __code_page);
  _M_negative_sign = __handle_text_as<_CharT>(_Locale_minus_sign(_M_monetary), __code_page);
}

template <class _CharT, bool _Intl>
moneypunct_byname<_CharT, _Intl>::~moneypunct_byname() {
  __return_monetary(_M_monetary);
}

template <class _CharT, bool _Intl>
_CharT moneypunct_byname<_CharT, _Intl>::do_decimal_point() const {
  return _M_decimal_point;
}
template <class _CharT, bool _Intl>
_CharT moneypunct_byname<_CharT, _Intl>::do_thousands_sep() const {
  return _M_thousands_sep;
}
template <class _CharT, bool _Intl>
basic_string<char> moneypunct_byname<_CharT, _Intl>::do_grouping() const {
  // The sizes may be null, which becomes an empty string and so means no grouping.
  const char* __groups = _Locale_group_sizes(_M_monetary);
  return basic_string<char>(__groups != 0 ? __groups : "");
}
template <class _CharT, bool _Intl>
basic_string<_CharT> moneypunct_byname<_CharT, _Intl>::do_curr_symbol() const {
  return _M_curr_symbol;
}
template <class _CharT, bool _Intl>
basic_string<_CharT> moneypunct_byname<_CharT, _Intl>::do_positive_sign() const {
  return _M_positive_sign;
}
template <class _CharT, bool _Intl>
basic_string<_CharT> moneypunct_byname<_CharT, _Intl>::do_negative_sign() const {
  return _M_negative_sign;
}
template <class _CharT, bool _Intl>
int moneypunct_byname<_CharT, _Intl>::do_frac_digits() const {
  // Passed on as the handle gives it; money output treats a negative number as zero.
  return _Intl ? _Locale_intl_frac_digits(_M_monetary) : _Locale_local_frac_digits(_M_monetary);
}

template class moneypunct_byname<char, true>;
template class moneypunct_byname<char, false>;
template class moneypunct_byname<unsigned short, true>;
template class moneypunct_byname<unsigned short, false>;

_VEK_END_NAMESPACE
