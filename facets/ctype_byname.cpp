// ctype facets of named locales, over the ctype handle of the category catalog.
#include <vek/locale>

#include "locale/locale_catalog.h"

// Answers classification, case and conversion queries for a named locale through a platform handle
// that each facet obtains in its constructor and returns in its destructor. The char facet copies
// the platform's class table once into its own array, which the lookups of the base ctype<char>
// then read, and asks the handle for case. The two wide facets keep no table: their members go to
// the handle character by character, through overloads chosen by element type and templates that
// loop over them.
_VEK_BEGIN_NAMESPACE

// --- ctype_byname<char> -----------------------------------------------------------------------

ctype_byname<char>::ctype_byname(const char* __name, size_t __refs)
    : ctype<char>(_M_byname_table + 1, false, __refs),
      _M_ctype(__require_handle(__obtain_ctype(__name))) {
  // The base was given _M_byname_table + 1 before the array had any contents; that works because
  // it stores only the address, and the loop below fills the array before a lookup can happen. The
  // base was also told not to delete it, as the array is part of this object.
  const int* __classes = _Locale_class_table(_M_ctype);
  if (__classes == 0) {
    // The handle is returned by hand because the destructor does not run for an object whose
    // constructor throws.
    __return_ctype(_M_ctype);
    locale::_M_throw_runtime_error(0);
  }
  // Letters of either case are alphabetic whatever the platform's bits say.
  for (size_t __i = 0; __i <= table_size; ++__i) {
    // The loop copies table_size + 1 entries, the first of which sits just before the table the
    // base sees. Byte 65 is therefore looked up in entry 66 of this array, so the offset in the
    // constructor's initializer and this layout must change together.
    int __m = __classes[__i];
    if (__m & (upper | lower)) __m |= alpha;
    _M_byname_table[__i] = static_cast<mask>(__m);
  }
}

ctype_byname<char>::~ctype_byname() { __return_ctype(_M_ctype); }

// Case comes from the platform here, not from the classic _S_upper and _S_lower arrays that the
// base members use.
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

// --- the wide characters: unsigned short and wchar_t ------------------------------------------

namespace {

// What the platform answers for one character of each wide type: a 16-bit unit, or a code
// point whose characters of the Basic Multilingual Plane answer as their 16-bit units.
int __class_of(const _Locale_ctype* __h, unsigned short __c) { return _Locale_wide_class(__h, __c); }
// The templates below pick among these overloads by the type of the element they read, so a
// further character type would need its own class, upper, lower and narrow versions.
int __class_of(const _Locale_ctype* __h, wchar_t __c) { return _Locale_code_point_class(__h, __c); }
unsigned short __upper_of(const _Locale_ctype* __h, unsigned short __c) {
  return _Locale_upper_wide(__h, __c);
}
wchar_t __upper_of(const _Locale_ctype* __h, wchar_t __c) {
  return _Locale_upper_code_point(__h, __c);
}
unsigned short __lower_of(const _Locale_ctype* __h, unsigned short __c) {
  return _Locale_lower_wide(__h, __c);
}
wchar_t __lower_of(const _Locale_ctype* __h, wchar_t __c) {
  return _Locale_lower_code_point(__h, __c);
}
char __narrow_of(const _Locale_ctype* __h, unsigned short __c, char __dfault) {
  return _Locale_narrow_wide(__h, __c, __dfault);
}
// No single byte stands for a value outside the 16-bit range.
char __narrow_of(const _Locale_ctype* __h, wchar_t __c, char __dfault) {
  // The test has to precede the cast to unsigned short, which would turn 0x10041 into 0x0041 and
  // narrow it as the letter A. Going through unsigned makes a negative wchar_t a large value,
  // which gets the default as well.
  const unsigned __u = static_cast<unsigned>(__c);
  return __u < 0x10000 ? _Locale_narrow_wide(__h, static_cast<unsigned short>(__u), __dfault)
                       : __dfault;
}
// _CharT occurs only in the return type and cannot be deduced, so callers must name it, as in
// __widen_of<wchar_t>; overloads like those above could not differ in return type alone.
template <class _CharT>
_CharT __widen_of(const _Locale_ctype* __h, char __c) {
  return static_cast<_CharT>(_Locale_widen_byte(__h, __c));
}

template <class _CharT>
const _CharT* __classes(const _Locale_ctype* __h, const _CharT* __low, const _CharT* __high,
                        ctype_base::mask* __vec) {
  for (; __low != __high; ++__low, ++__vec)
    *__vec = static_cast<ctype_base::mask>(__class_of(__h, *__low));
  return __high;
}
// The first character that has (or, with __has false, lacks) a class of __m.
template <class _CharT>
const _CharT* __scan(const _Locale_ctype* __h, ctype_base::mask __m, const _CharT* __low,
                     const _CharT* __high, bool __has) {
  while (__low != __high && ((__class_of(__h, *__low) & __m) != 0) != __has) ++__low;
  // Equal to __high when no character qualifies or the range is empty. One shared bit counts as
  // having __m, so a scan with __has false stops only where all bits of __m are missing.
  return __low;
}
template <class _CharT>
const _CharT* __to_upper(const _Locale_ctype* __h, _CharT* __low, const _CharT* __high) {
  for (; __low != __high; ++__low) *__low = __upper_of(__h, *__low);
  return __high;
}
template <class _CharT>
const _CharT* __to_lower(const _Locale_ctype* __h, _CharT* __low, const _CharT* __high) {
  for (; __low != __high; ++__low) *__low = __lower_of(__h, *__low);
  return __high;
}
// Each byte is widened on its own and gives exactly one element, so a multibyte sequence is not
// joined into one character.
template <class _CharT>
const char* __widen_all(const _Locale_ctype* __h, const char* __low, const char* __high,
                        _CharT* __to) {
  for (; __low != __high; ++__low, ++__to) *__to = __widen_of<_CharT>(__h, *__low);
  return __high;
}
// The default stands in for one character at a time, so the output has as many bytes as the input
// has characters and positions still correspond.
template <class _CharT>
const _CharT* __narrow_all(const _Locale_ctype* __h, const _CharT* __low, const _CharT* __high,
                           char __dfault, char* __to) {
  for (; __low != __high; ++__low, ++__to) *__to = __narrow_of(__h, *__low, __dfault);
  return __high;
}

}  // namespace

// --- ctype_byname<unsigned short> ---------------------------------------------

ctype_byname<unsigned short>::ctype_byname(const char* __name, size_t __refs)
    : ctype<unsigned short>(__refs), _M_ctype(__require_handle(__obtain_ctype(__name))) {}

ctype_byname<unsigned short>::~ctype_byname() { __return_ctype(_M_ctype); }

bool ctype_byname<unsigned short>::do_is(mask __m, char_type __c) const {
  return (__class_of(_M_ctype, __c) & __m) != 0;
}
const unsigned short* ctype_byname<unsigned short>::do_is(const char_type* __low, const char_type* __high,
                                        mask* __vec) const {
  return __classes(_M_ctype, __low, __high, __vec);
}
const unsigned short* ctype_byname<unsigned short>::do_scan_is(mask __m, const char_type* __low,
                                             const char_type* __high) const {
  return __scan(_M_ctype, __m, __low, __high, true);
}
// Shares __scan with do_scan_is; only the last argument differs, and false makes it stop at the
// first character with none of the classes in __m.
const unsigned short* ctype_byname<unsigned short>::do_scan_not(mask __m, const char_type* __low,
                                              const char_type* __high) const {
  return __scan(_M_ctype, __m, __low, __high, false);
}
unsigned short ctype_byname<unsigned short>::do_toupper(char_type __c) const { return __upper_of(_M_ctype, __c); }
unsigned short ctype_byname<unsigned short>::do_tolower(char_type __c) const { return __lower_of(_M_ctype, __c); }
const unsigned short* ctype_byname<unsigned short>::do_toupper(char_type* __low, const char_type* __high) const {
  return __to_upper(_M_ctype, __low, __high);
}
const unsigned short* ctype_byname<unsigned short>::do_tolower(char_type* __low, const char_type* __high) const {
  return __to_lower(_M_ctype, __low, __high);
}
const char* ctype_byname<unsigned short>::do_widen(const char* __low, const char* __high,
                                         char_type* __to) const {
  return __widen_all(_M_ctype, __low, __high, __to);
}
unsigned short ctype_byname<unsigned short>::do_widen(char __c) const { return __widen_of<unsigned short>(_M_ctype, __c); }
const unsigned short* ctype_byname<unsigned short>::do_narrow(const char_type* __low, const char_type* __high,
                                            char __dfault, char* __to) const {
  return __narrow_all(_M_ctype, __low, __high, __dfault, __to);
}
char ctype_byname<unsigned short>::do_narrow(char_type __c, char __dfault) const {
  return __narrow_of(_M_ctype, __c, __dfault);
}

// --- ctype_byname<wchar_t> ----------------------------------------------------

ctype_byname<wchar_t>::ctype_byname(const char* __name, size_t __refs)
    : ctype<wchar_t>(__refs), _M_ctype(__require_handle(__obtain_ctype(__name))) {}

ctype_byname<wchar_t>::~ctype_byname() { __return_ctype(_M_ctype); }

// The platform is asked about the full value, so its answer also decides for characters from 256
// up, where the base ctype<wchar_t> reports no class.
bool ctype_byname<wchar_t>::do_is(mask __m, char_type __c) const {
  return (__class_of(_M_ctype, __c) & __m) != 0;
}
const wchar_t* ctype_byname<wchar_t>::do_is(const char_type* __low, const char_type* __high,
                                        mask* __vec) const {
  return __classes(_M_ctype, __low, __high, __vec);
}
const wchar_t* ctype_byname<wchar_t>::do_scan_is(mask __m, const char_type* __low,
                                             const char_type* __high) const {
  return __scan(_M_ctype, __m, __low, __high, true);
}
const wchar_t* ctype_byname<wchar_t>::do_scan_not(mask __m, const char_type* __low,
                                              const char_type* __high) const {
  return __scan(_M_ctype, __m, __low, __high, false);
}
wchar_t ctype_byname<wchar_t>::do_toupper(char_type __c) const { return __upper_of(_M_ctype, __c); }
wchar_t ctype_byname<wchar_t>::do_tolower(char_type __c) const { return __lower_of(_M_ctype, __c); }
const wchar_t* ctype_byname<wchar_t>::do_toupper(char_type* __low, const char_type* __high) const {
  return __to_upper(_M_ctype, __low, __high);
}
const wchar_t* ctype_byname<wchar_t>::do_tolower(char_type* __low, const char_type* __high) const {
  return __to_lower(_M_ctype, __low, __high);
}
const char* ctype_byname<wchar_t>::do_widen(const char* __low, const char* __high,
                                         char_type* __to) const {
  return __widen_all(_M_ctype, __low, __high, __to);
}
wchar_t ctype_byname<wchar_t>::do_widen(char __c) const { return __widen_of<wchar_t>(_M_ctype, __c); }
const wchar_t* ctype_byname<wchar_t>::do_narrow(const char_type* __low, const char_type* __high,
                                            char __dfault, char* __to) const {
  return __narrow_all(_M_ctype, __low, __high, __dfault, __to);
}
// A value of 0x10000 or more yields __dfault without a platform call; smaller ones are left to the
// platform, which is handed the default too.
char ctype_byname<wchar_t>::do_narrow(char_type __c, char __dfault) const {
  return __narrow_of(_M_ctype, __c, __dfault);
}

_VEK_END_NAMESPACE
