// Code conversions of named locales.
#include "facets/codecvt_byname.h"

#include "locale/locale_catalog.h"

// Provides the conversions that depend on a locale's code page. Each wide facet obtains a ctype
// handle by locale name when it is built, passes it to the _Locale_ block functions in its
// conversions and queries, and returns it when destroyed. The 16-bit and wchar_t classes differ in
// the block functions they call and in how do_in treats the state, while unshift and encoding
// share the two helpers below. The char facet keeps the plain behaviour and holds no handle.
_VEK_BEGIN_NAMESPACE

namespace {

// Ends the text of a conversion whose state may hold an unfinished character.
codecvt_base::result __unshift_pending(const _Locale_ctype* __ctype, const int& __state,
                                       char* __to, char* __to_limit, char*& __to_next) {
  // Set before the call so that the comparison at the end starts from a known position: equal
  // pointers mean that no bytes were needed.
  __to_next = __to;
  const int __r = _Locale_mb_unshift(__ctype, &__state, __to,
                                     static_cast<size_t>(__to_limit - __to), &__to_next);
  // Only -1 and -2 are told apart here; for other results, the movement of __to_next decides
  // between noconv and ok.
  if (__r == -1) return codecvt_base::error;
  if (__r == -2) return codecvt_base::partial;
  return __to_next == __to ? codecvt_base::noconv : codecvt_base::ok;
}

// UTF-8 has characters of several lengths but no shift state.
int __encoding_of(const _Locale_ctype* __ctype) {
  // The standard meanings apply: 0 is a varying number of bytes without shift state, a positive
  // value is a fixed width, and -1 is an encoding that depends on state. UTF-8 is tested first
  // because the line below can only give 1 or -1.
  if (__ctype->_M_code_page == _Locale_UTF8_CODE_PAGE) return 0;
  return _Locale_single_byte(__ctype) ? 1 : -1;
}

}  // namespace

// The name is ignored, since char to char converts nothing in whatever locale, so there is no
// handle to obtain or return.
codecvt_byname<char, char, int>::codecvt_byname(const char*, size_t __refs)
    : codecvt<char, char, int>(__refs) {}
codecvt_byname<char, char, int>::~codecvt_byname() {}

// The handle passes through __require_handle before it is stored, and the members below use
// _M_ctype without testing it for null.
codecvt_byname<unsigned short, char, int>::codecvt_byname(const char* __name, size_t __refs)
    : codecvt<unsigned short, char, int>(__refs),
      _M_ctype(__require_handle(__obtain_ctype(__name))) {}

// Balances the one __obtain_ctype of the constructor; the handle must not be used after this.
codecvt_byname<unsigned short, char, int>::~codecvt_byname() { __return_ctype(_M_ctype); }

codecvt_base::result codecvt_byname<unsigned short, char, int>::do_out(
    state_type&, const intern_type* __from, const intern_type* __from_end,
    const intern_type*& __from_next, extern_type* __to, extern_type* __to_limit,
    extern_type*& __to_next) const {
  // The cast relies on the block function's return codes having the same numeric values as
  // codecvt_base::result, so neither set can be renumbered alone. The same holds for the other
  // conversions here.
  return static_cast<result>(_Locale_wide_to_mb_block(_M_ctype, __from, __from_end, &__from_next,
                                                      __to, __to_limit, &__to_next));
}

codecvt_base::result codecvt_byname<unsigned short, char, int>::do_in(
    state_type& __state, const extern_type* __from, const extern_type* __from_end,
    const extern_type*& __from_next, intern_type* __to, intern_type* __to_limit,
    intern_type*& __to_next) const {
  // Unlike do_out, this passes the state by pointer, so the block function can read and update
  // what is known of an unfinished character.
  return static_cast<result>(_Locale_mb_to_wide_block(_M_ctype, &__state, __from, __from_end,
                                                      &__from_next, __to, __to_limit, &__to_next));
}

codecvt_base::result codecvt_byname<unsigned short, char, int>::do_unshift(
    state_type& __state, extern_type* __to, extern_type* __to_limit,
    extern_type*& __to_next) const {
  return __unshift_pending(_M_ctype, __state, __to, __to_limit, __to_next);
}

int codecvt_byname<unsigned short, char, int>::do_encoding() const {
  return __encoding_of(_M_ctype);
}
// Must override the base's true, or a caller that asks first could skip the conversion and ignore
// the code page.
bool codecvt_byname<unsigned short, char, int>::do_always_noconv() const { return false; }
int codecvt_byname<unsigned short, char, int>::do_length(const state_type& __state,
                                                         const extern_type* __from,
                                                         const extern_type* __from_end,
                                                         size_t __max) const {
  // Measures input bytes, not elements: __max limits the 16-bit elements they would produce. The
  // state is const here, so measuring leaves it as it was.
  return static_cast<int>(_Locale_mb_block_length(_M_ctype, __state, __from, __from_end, __max));
}
// vek-tour's writes_utf8 takes a result of 3 or more as the sign of UTF-8, so changed values here
// would also change how it shows text.
int codecvt_byname<unsigned short, char, int>::do_max_length() const {
  return _Locale_block_max_length(_M_ctype);
}

// --- codecvt_byname<wchar_t, char, int> -------------------------------------------------------

codecvt_byname<wchar_t, char, int>::codecvt_byname(const char* __name, size_t __refs)
    : codecvt<wchar_t, char, int>(__refs), _M_ctype(__require_handle(__obtain_ctype(__name))) {}

codecvt_byname<wchar_t, char, int>::~codecvt_byname() { __return_ctype(_M_ctype); }

codecvt_base::result codecvt_byname<wchar_t, char, int>::do_out(
    state_type&, const intern_type* __from, const intern_type* __from_end,
    const intern_type*& __from_next, extern_type* __to, extern_type* __to_limit,
    extern_type*& __to_next) const {
  return static_cast<result>(_Locale_code_points_to_mb_block(
      _M_ctype, __from, __from_end, &__from_next, __to, __to_limit, &__to_next));
}

codecvt_base::result codecvt_byname<wchar_t, char, int>::do_in(
    state_type& __state, const extern_type* __from, const extern_type* __from_end,
    const extern_type*& __from_next, intern_type* __to, intern_type* __to_limit,
    intern_type*& __to_next) const {
  // Saved because the block function may overwrite the state before it reports partial. If UTF-8
  // input is just E2 82, nothing is consumed and this value is put back. For 41 E2 82, __from_next
  // has moved past 41, so the state becomes 0 and the caller supplies E2 82 again with the bytes
  // that follow.
  const state_type __before = __state;
  const result __r = static_cast<result>(_Locale_mb_to_code_points_block(
      _M_ctype, &__state, __from, __from_end, &__from_next, __to, __to_limit, &__to_next));
  // The state left is the state at from_next, where the caller goes on with more bytes: the
  // bytes of an unfinished character stay in the input rather than also in the state, as for
  // the 16-bit conversion, whose in() leaves the caller's state as it was.
  if (__r == partial) __state = __from_next == __from ? __before : 0;
  return __r;
}

codecvt_base::result codecvt_byname<wchar_t, char, int>::do_unshift(
    state_type& __state, extern_type* __to, extern_type* __to_limit,
    extern_type*& __to_next) const {
  return __unshift_pending(_M_ctype, __state, __to, __to_limit, __to_next);
}

int codecvt_byname<wchar_t, char, int>::do_encoding() const { return __encoding_of(_M_ctype); }
bool codecvt_byname<wchar_t, char, int>::do_always_noconv() const { return false; }
int codecvt_byname<wchar_t, char, int>::do_length(const state_type& __state,
                                                  const extern_type* __from,
                                                  const extern_type* __from_end,
                                                  size_t __max) const {
  // Here __max counts code points, so a UTF-8 character above U+FFFF uses up one element, where
  // the 16-bit conversion makes a surrogate pair of it.
  return static_cast<int>(
      _Locale_mb_code_points_length(_M_ctype, __state, __from, __from_end, __max));
}
int codecvt_byname<wchar_t, char, int>::do_max_length() const {
  return _Locale_block_max_length(_M_ctype);
}

_VEK_END_NAMESPACE
