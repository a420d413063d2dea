// Collation of named locales, through the platform's comparison and sort keys.
#include <vek/locale>

#include "locale/locale_catalog.h"

_VEK_BEGIN_NAMESPACE

template <class _CharT>
collate_byname<_CharT>::collate_byname(const char* __name, size_t __refs)
    : collate<_CharT>(__refs), _M_collate(__require_handle(__obtain_collate(__name))) {}

template <class _CharT> collate_byname<_CharT>::~collate_byname() {
  __return_collate(_M_collate);
}

namespace {

int __platform_compare(const _Locale_collate* __h, const char* __a, size_t __na, const char* __b,
                       size_t __nb) {
  return _Locale_compare_narrow(__h, __a, __na, __b, __nb);
}
int __platform_compare(const _Locale_collate* __h, const unsigned short* __a, size_t __na,
                       const unsigned short* __b, size_t __nb) {
  return _Locale_compare_wide(__h, __a, __na, __b, __nb);
}

// The key keeps the platform's final zero byte as its last character, so keys compare as
// strings in the order the locale collates.
basic_string<char> __platform_key(const _Locale_collate* __h, const char* __s, size_t __n) {
  const size_t __size = _Locale_sort_key_narrow(__h, 0, 0, __s, __n);
  basic_string<char> __key(__size, '\0');
  if (__size != 0) _Locale_sort_key_narrow(__h, &__key[0], __size, __s, __n);
  return __key;
}

// The wide key is a byte string too; each byte becomes one element, which keeps the keys'
// order under element-wise comparison.
template <class _Elem>
basic_string<_Elem> __key_elements(const _Locale_collate* __h, const unsigned short* __s,
                                   size_t __n) {
  const size_t __size = _Locale_sort_key_wide(__h, 0, 0, __s, __n);
  basic_string<_Elem> __key;
  if (__size == 0) return __key;
  basic_string<char> __bytes(__size, '\0');
  _Locale_sort_key_wide(__h, &__bytes[0], __size, __s, __n);
  __key.resize(__size);
  for (size_t __i = 0; __i < __size; ++__i)
    __key[__i] = static_cast<_Elem>(static_cast<unsigned char>(__bytes[__i]));
  return __key;
}

basic_string<unsigned short> __platform_key(const _Locale_collate* __h, const unsigned short* __s,
                                            size_t __n) {
  return __key_elements<unsigned short>(__h, __s, __n);
}

// Code point text collates as its UTF-16 form; a value that is no code point is the
// replacement character there.
basic_string<unsigned short> __utf16_of(const wchar_t* __s, size_t __n) {
  basic_string<unsigned short> __units;
  __units.reserve(__n);
  for (size_t __i = 0; __i < __n; ++__i) {
    unsigned __u = static_cast<unsigned>(__s[__i]);
    if (__u > 0x10FFFF) __u = 0xFFFD;
    if (__u < 0x10000) {
      __units.push_back(static_cast<unsigned short>(__u));
    } else {
      __units.push_back(static_cast<unsigned short>(0xD800 | (__u - 0x10000) >> 10));
      __units.push_back(static_cast<unsigned short>(0xDC00 | (__u & 0x3FF)));
    }
  }
  return __units;
}

int __platform_compare(const _Locale_collate* __h, const wchar_t* __a, size_t __na,
                       const wchar_t* __b, size_t __nb) {
  const basic_string<unsigned short> __ua = __utf16_of(__a, __na), __ub = __utf16_of(__b, __nb);
  return _Locale_compare_wide(__h, __ua.data(), __ua.size(), __ub.data(), __ub.size());
}

basic_string<wchar_t> __platform_key(const _Locale_collate* __h, const wchar_t* __s, size_t __n) {
  const basic_string<unsigned short> __units = __utf16_of(__s, __n);
  return __key_elements<wchar_t>(__h, __units.data(), __units.size());
}

}  // namespace

template <class _CharT>
int collate_byname<_CharT>::do_compare(const _CharT* __low1, const _CharT* __high1,
                                       const _CharT* __low2, const _CharT* __high2) const {
  return __platform_compare(_M_collate, __low1, static_cast<size_t>(__high1 - __low1), __low2,
                            static_cast<size_t>(__high2 - __low2));
}

template <class _CharT>
basic_string<_CharT> collate_byname<_CharT>::do_transform(const _CharT* __low,
                                                          const _CharT* __high) const {
  return __platform_key(_M_collate, __low, static_cast<size_t>(__high - __low));
}

template class collate_byname<char>;
template class collate_byname<unsigned short>;
template class collate_byname<wchar_t>;

_VEK_END_NAMESPACE
