// Numeric punctuation of named locales, over the numeric handle of the category catalog.
#include <vek/locale>

#include "locale/locale_catalog.h"

namespace _VEK {

namespace {
// A narrow separator byte as the wide facets report it: extended as a signed value.
template <class _CharT> _CharT __from_narrow(char __c) {
  return static_cast<_CharT>(static_cast<signed char>(__c));
}
template <> char __from_narrow<char>(char __c) { return __c; }
}  // namespace

template <class _CharT>
numpunct_byname<_CharT>::numpunct_byname(const char* __name, size_t __refs)
    : numpunct<_CharT>(__refs), _M_numeric(__require_handle(__obtain_numeric(__name))) {}

template <class _CharT> numpunct_byname<_CharT>::~numpunct_byname() {
  __return_numeric(_M_numeric);
}

template <class _CharT> _CharT numpunct_byname<_CharT>::do_decimal_point() const {
  return __from_narrow<_CharT>(_Locale_decimal_char(_M_numeric));
}
template <class _CharT> _CharT numpunct_byname<_CharT>::do_thousands_sep() const {
  return __from_narrow<_CharT>(_Locale_thousands_char(_M_numeric));
}

// A grouping whose first size is 127 means no grouping.
template <class _CharT> basic_string<char> numpunct_byname<_CharT>::do_grouping() const {
  const char* __groups = _Locale_group_sizes(_M_numeric);
  if (__groups == 0 || static_cast<unsigned char>(__groups[0]) == 127) return basic_string<char>();
  return basic_string<char>(__groups);
}

template class numpunct_byname<char>;
template class numpunct_byname<unsigned short>;

}  // namespace _VEK
