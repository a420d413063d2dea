// Numeric punctuation of named locales, over the numeric handle of the category catalog.
#include <vek/locale>

#include "facets/handle_text.h"
#include "locale/locale_catalog.h"

_VEK_BEGIN_NAMESPACE

template <class _CharT>
numpunct_byname<_CharT>::numpunct_byname(const char* __name, size_t __refs)
    : numpunct<_CharT>(__refs),
      _M_numeric(__require_handle(__obtain_numeric(__name))),
      _M_decimal_point(__handle_char_as<_CharT>(_Locale_decimal_text(_M_numeric),
                                                _Locale_code_page(_M_numeric), '.')),
      _M_thousands_sep(__handle_char_as<_CharT>(_Locale_thousands_text(_M_numeric),
                                                _Locale_code_page(_M_numeric), ',')) {}

template <class _CharT>
numpunct_byname<_CharT>::~numpunct_byname() {
  __return_numeric(_M_numeric);
}

template <class _CharT>
_CharT numpunct_byname<_CharT>::do_decimal_point() const {
  return _M_decimal_point;
}
template <class _CharT>
_CharT numpunct_byname<_CharT>::do_thousands_sep() const {
  return _M_thousands_sep;
}

// A grouping whose first size is 127 means no grouping.
template <class _CharT>
basic_string<char> numpunct_byname<_CharT>::do_grouping() const {
  const char* __groups = _Locale_group_sizes(_M_numeric);
  if (__groups == 0 || static_cast<unsigned char>(__groups[0]) == 127) return basic_string<char>();
  // The copy ends at the first zero byte, so sizes {3, 0} give a one-character string holding 3.
  return basic_string<char>(__groups);
}

template class numpunct_byname<char>;
template class numpunct_byname<unsigned short>;
template class numpunct_byname<wchar_t>;

_VEK_END_NAMESPACE
