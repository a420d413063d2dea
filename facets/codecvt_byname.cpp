// Code conversions of named locales.
#include "facets/codecvt_byname.h"

#include "locale/locale_catalog.h"

_VEK_BEGIN_NAMESPACE

codecvt_byname<char, char, int>::codecvt_byname(const char*, size_t __refs)
    : codecvt<char, char, int>(__refs) {}
codecvt_byname<char, char, int>::~codecvt_byname() {}

codecvt_byname<unsigned short, char, int>::codecvt_byname(const char* __name, size_t __refs)
    : codecvt<unsigned short, char, int>(__refs),
      _M_ctype(__require_handle(__obtain_ctype(__name))) {}

codecvt_byname<unsigned short, char, int>::~codecvt_byname() { __return_ctype(_M_ctype); }

codecvt_base::result codecvt_byname<unsigned short, char, int>::do_out(
    state_type&, const intern_type* __from, const intern_type* __from_end,
    const intern_type*& __from_next, extern_type* __to, extern_type* __to_limit,
    extern_type*& __to_next) const {
  return static_cast<result>(_Locale_wide_to_mb_block(_M_ctype, __from, __from_end, &__from_next,
                                                      __to, __to_limit, &__to_next));
}

codecvt_base::result codecvt_byname<unsigned short, char, int>::do_in(
    state_type& __state, const extern_type* __from, const extern_type* __from_end,
    const extern_type*& __from_next, intern_type* __to, intern_type* __to_limit,
    intern_type*& __to_next) const {
  return static_cast<result>(_Locale_mb_to_wide_block(_M_ctype, &__state, __from, __from_end,
                                                      &__from_next, __to, __to_limit, &__to_next));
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

// UTF-8 has characters of several lengths but no shift state.
int codecvt_byname<unsigned short, char, int>::do_encoding() const {
  if (_M_ctype->_M_code_page == _Locale_UTF8_CODE_PAGE) return 0;
  return _Locale_single_byte(_M_ctype) ? 1 : -1;
}
bool codecvt_byname<unsigned short, char, int>::do_always_noconv() const { return false; }
int codecvt_byname<unsigned short, char, int>::do_length(const state_type& __state,
                                                         const extern_type* __from,
                                                         const extern_type* __from_end,
                                                         size_t __max) const {
  return static_cast<int>(_Locale_mb_block_length(_M_ctype, __state, __from, __from_end, __max));
}
int codecvt_byname<unsigned short, char, int>::do_max_length() const {
  return _Locale_block_max_length(_M_ctype);
}

_VEK_END_NAMESPACE
