// ctype facets of named locales, over the ctype handle of the category catalog.
#include <vek/locale>

#include "locale/locale_catalog.h"

_VEK_BEGIN_NAMESPACE

// --- ctype_byname<char> -----------------------------------------------------------------------

ctype_byname<char>::ctype_byname(const char* __name, size_t __refs)
    : ctype<char>(_M_byname_table + 1, false, __refs),
      _M_ctype(__require_handle(__obtain_ctype(__name))) {
  const int* __classes = _Locale_class_table(_M_ctype);
  if (__classes == 0) {
    __return_ctype(_M_ctype);
    locale::_M_throw_runtime_error(0);
  }
  // Letters of either case are alphabetic whatever the platform's bits say.
  for (size_t __i = 0; __i <= table_size; ++__i) {
    int __m = __classes[__i];
    if (__m & (upper | lower)) __m |= alpha;
    _M_byname_table[__i] = static_cast<mask>(__m);
  }
}

ctype_byname<char>::~ctype_byname() { __return_ctype(_M_ctype); }

char ctype_byname<char>::do_toupper(char __c) const { return _Locale_upper_char(_M_ctype, __c); }
char ctype_byname<char>::do_tolower(char __c) const { return _Locale_lower_char(_M_ctype, __c); }

const char* ctype_byname<char>::do_toupper(char* __low, const char* __high) const {
  for (; __low != __high; ++__low) *__low = _Locale_upper_char(_M_ctype, *__low);
  return __high;
}
const char* ctype_byname<char>::do_tolower(char* __low, const char* __high) const {
  for (; __low != __high; ++__low) *__low = _Locale_lower_char(_M_ctype, *__low);
  return __high;
}

// --- ctype_byname<unsigned short> -------------------------------------------------------------

ctype_byname<unsigned short>::ctype_byname(const char* __name, size_t __refs)
    : ctype<unsigned short>(__refs), _M_ctype(__require_handle(__obtain_ctype(__name))) {}

ctype_byname<unsigned short>::~ctype_byname() { __return_ctype(_M_ctype); }

bool ctype_byname<unsigned short>::do_is(mask __m, char_type __c) const {
  return (_Locale_wide_class(_M_ctype, __c) & __m) != 0;
}
const unsigned short* ctype_byname<unsigned short>::do_is(const char_type* __low,
                                                          const char_type* __high,
                                                          mask* __vec) const {
  for (; __low != __high; ++__low, ++__vec)
    *__vec = static_cast<mask>(_Locale_wide_class(_M_ctype, *__low));
  return __high;
}
const unsigned short* ctype_byname<unsigned short>::do_scan_is(mask __m, const char_type* __low,
                                                               const char_type* __high) const {
  while (__low != __high && !(_Locale_wide_class(_M_ctype, *__low) & __m)) ++__low;
  return __low;
}
const unsigned short* ctype_byname<unsigned short>::do_scan_not(mask __m, const char_type* __low,
                                                                const char_type* __high) const {
  while (__low != __high && (_Locale_wide_class(_M_ctype, *__low) & __m)) ++__low;
  return __low;
}
unsigned short ctype_byname<unsigned short>::do_toupper(char_type __c) const {
  return _Locale_upper_wide(_M_ctype, __c);
}
unsigned short ctype_byname<unsigned short>::do_tolower(char_type __c) const {
  return _Locale_lower_wide(_M_ctype, __c);
}
const unsigned short* ctype_byname<unsigned short>::do_toupper(char_type* __low,
                                                               const char_type* __high) const {
  for (; __low != __high; ++__low) *__low = _Locale_upper_wide(_M_ctype, *__low);
  return __high;
}
const unsigned short* ctype_byname<unsigned short>::do_tolower(char_type* __low,
                                                               const char_type* __high) const {
  for (; __low != __high; ++__low) *__low = _Locale_lower_wide(_M_ctype, *__low);
  return __high;
}

const char* ctype_byname<unsigned short>::do_widen(const char* __low, const char* __high,
                                                   char_type* __to) const {
  for (; __low != __high; ++__low, ++__to) *__to = _Locale_widen_byte(_M_ctype, *__low);
  return __high;
}
unsigned short ctype_byname<unsigned short>::do_widen(char __c) const {
  return _Locale_widen_byte(_M_ctype, __c);
}
const unsigned short* ctype_byname<unsigned short>::do_narrow(const char_type* __low,
                                                              const char_type* __high,
                                                              char __dfault, char* __to) const {
  for (; __low != __high; ++__low, ++__to) *__to = _Locale_narrow_wide(_M_ctype, *__low, __dfault);
  return __high;
}
char ctype_byname<unsigned short>::do_narrow(char_type __c, char __dfault) const {
  return _Locale_narrow_wide(_M_ctype, __c, __dfault);
}

_VEK_END_NAMESPACE
