// The plain monetary punctuation facets: blank separators, no grouping, empty symbol and
// signs, no fraction digits, and symbol, sign, none, value for both amounts.
#include <vek/locale>

#include "facets/facets_startup.h"

// Supplies the monetary punctuation used when no named locale is involved. All answers are
// constants except the two layouts, which are kept in members so that a derived facet can replace
// them without overriding their getters.
_VEK_BEGIN_NAMESPACE

template <>
locale::id moneypunct<char, true>::id{4};
template <>
locale::id moneypunct<char, false>::id{5};
template <>
locale::id moneypunct<unsigned short, true>::id{23};
template <>
locale::id moneypunct<unsigned short, false>::id{24};

namespace {
// With none between sign and value, internal fill on output goes after the sign and before the
// digits.
const money_base::pattern __classic_money_pattern = {
    {money_base::symbol, money_base::sign, money_base::none, money_base::value}};
}  // namespace

// Both layouts start out classic; moneypunct_byname overwrites them in its own constructor body.
template <class _CharT, bool _Intl>
moneypunct<_CharT, _Intl>::moneypunct(size_t __refs)
    : locale::facet(__refs),
      _M_pos_format(__classic_money_pattern),
      _M_neg_format(__classic_money_pattern) {}

template <class _CharT, bool _Intl>
moneypunct<_CharT, _Intl>::~moneypunct() {}

template <class _CharT, bool _Intl>
_CharT moneypunct<_CharT, _Intl>::do_decimal_point() const {
  return _CharT(' ');
}
template <class _CharT, bool _Intl>
_CharT moneypunct<_CharT, _Intl>::do_thousands_sep() const {
  return _CharT(' ');
}
template <class _CharT, bool _Intl>
basic_string<char> moneypunct<_CharT, _Intl>::do_grouping() const {
  // An empty grouping makes output insert no separators, so the blank separator is not written.
  return __classic_money_string<char>();
}
template <class _CharT, bool _Intl>
basic_string<_CharT> moneypunct<_CharT, _Intl>::do_curr_symbol() const {
  return __classic_money_string<_CharT>();
}
template <class _CharT, bool _Intl>
basic_string<_CharT> moneypunct<_CharT, _Intl>::do_positive_sign() const {
  return __classic_money_string<_CharT>();
}
template <class _CharT, bool _Intl>
basic_string<_CharT> moneypunct<_CharT, _Intl>::do_negative_sign() const {
  return __classic_money_string<_CharT>();
}
template <class _CharT, bool _Intl>
int moneypunct<_CharT, _Intl>::do_frac_digits() const {
  // With no fraction digits every digit is an integer digit and output leaves out the decimal
  // point.
  return 0;
}
template <class _CharT, bool _Intl>
money_base::pattern moneypunct<_CharT, _Intl>::do_pos_format() const {
  // Returns the member rather than the constant, so a facet derived from this one gives the layout
  // it stored.
  return _M_pos_format;
}
template <class _CharT, bool _Intl>
money_base::pattern moneypunct<_CharT, _Intl>::do_neg_format() const {
  return _M_neg_format;
}

template class moneypunct<char, true>;
template class moneypunct<char, false>;
template class moneypunct<unsigned short, true>;
template class moneypunct<unsigned short, false>;

_VEK_END_NAMESPACE
