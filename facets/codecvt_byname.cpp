// Code conversions of named locales.
#include "facets/codecvt_byname.h"

#include "locale/locale_catalog.h"

namespace _VEK {

codecvt_byname<char, char, int>::codecvt_byname(const char*, size_t __refs)
    : codecvt<char, char, int>(__refs) {}
codecvt_byname<char, char, int>::~codecvt_byname() {}

codecvt_byname<unsigned short, char, int>::codecvt_byname(const char* __name, size_t __refs)
    : codecvt<unsigned short, char, int>(__refs),
      _M_ctype(__require_handle(__obtain_ctype(__name))) {}

codecvt_byname<unsigned short, char, int>::~codecvt_byname() { __return_ctype(_M_ctype); }

codecvt_base::result codecvt_byname<unsigned short, char, int>::do_out(
    state_type& __state, const intern_type* __from, const intern_type* __from_end,
    const intern_type*& __from_next, extern_type* __to, extern_type* __to_limit,
    extern_type*& __to_next) const {
  for (; __from != __from_end; ++__from) {
    const int __n = _Locale_wide_to_mb(_M_ctype, __to, static_cast<size_t>(__to_limit - __to),
                                       *__from, &__state);
    if (__n < 0) {
      __from_next = __from;
      __to_next = __to;
      return __n == -1 ? error : partial;
    }
    __to += __n;
  }
  __from_next = __from_end;
  __to_next = __to;
  return ok;
}

codecvt_base::result codecvt_byname<unsigned short, char, int>::do_in(
    state_type& __state, const extern_type* __from, const extern_type* __from_end,
    const extern_type*& __from_next, intern_type* __to, intern_type* __to_limit,
    intern_type*& __to_next) const {
  result __r = ok;
  while (__from != __from_end) {
    if (__to == __to_limit) {
      __r = partial;
      break;
    }
    const int __n = _Locale_mb_to_wide(_M_ctype, __to, __from,
                                       static_cast<size_t>(__from_end - __from), &__state);
    if (__n < 0) {
      __r = __n == -1 ? error : partial;
      break;
    }
    __from += __n;
    ++__to;
  }
  __from_next = __from;
  __to_next = __to;
  return __r;
}

codecvt_base::result codecvt_byname<unsigned short, char, int>::do_unshift(
    state_type& __state, extern_type* __to, extern_type* __to_limit,
    extern_type*& __to_next) const {
  __to_next = __to;
  const int __r = _Locale_mb_unshift(_M_ctype, &__state, __to,
                                     static_cast<size_t>(__to_limit - __to), &__to_next);
  if (__r == -1) return error;
  if (__r == -2) return partial;
  return __to_next == __to ? noconv : ok;
}

int codecvt_byname<unsigned short, char, int>::do_encoding() const {
  return _Locale_single_byte(_M_ctype) ? 1 : -1;
}
bool codecvt_byname<unsigned short, char, int>::do_always_noconv() const { return false; }
int codecvt_byname<unsigned short, char, int>::do_max_length() const {
  return _Locale_max_char_size(_M_ctype);
}

}  // namespace _VEK
