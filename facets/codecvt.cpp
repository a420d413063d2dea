// The plain code conversions: none for char, the classic byte rules for unsigned short and
// wchar_t.
#include <vek/locale>

#include "facets/wchar_facet_indices.h"

// Implements the conversions in which one byte stands for one element, so nothing has to be
// carried between calls and the state parameters stay unnamed. __codecvt_common gives the answers
// that are the same for the three element types, and each codecvt specialization adds its own
// do_out and do_in. The char version reports noconv and writes nothing. The two wide versions ask
// __room how many elements can be handled, convert up to that many and move both next pointers by
// the same count.
_VEK_BEGIN_NAMESPACE

locale::id codecvt<char, char, int>::id(3);
// codecvt_byname<unsigned short, char, int> declares no id of its own and inherits this one, so
// use_facet on the plain type also finds the named conversion.
locale::id codecvt<unsigned short, char, int>::id(22);
locale::id codecvt<wchar_t, char, int>::id(__wchar_codecvt_index);

// --- shared members ---------------------------------------------------------------------------

template <class _InternT>
codecvt_base::result __codecvt_common<_InternT>::do_unshift(state_type&, extern_type* __to,
                                                            extern_type*,
                                                            extern_type*& __to_next) const {
  // Without a shift state there is nothing to finish, so the output stays untouched and __to_next
  // shows zero bytes written.
  __to_next = __to;
  return noconv;
}
// A positive value means a fixed number of bytes per element. The wide named conversions override
// this, since their characters can differ in length.
template <class _InternT> int __codecvt_common<_InternT>::do_encoding() const { return 1; }
template <class _InternT> bool __codecvt_common<_InternT>::do_always_noconv() const {
  return true;
}
template <class _InternT>
int __codecvt_common<_InternT>::do_length(const state_type&, const extern_type* __from,
                                          const extern_type* __end, size_t __max) const {
  // The result is the smaller of the bytes at hand and __max: 10 bytes with a __max of 4 give 4.
  // __from must not lie after __end, or the difference would wrap to a huge size_t.
  const size_t __n = static_cast<size_t>(__end - __from);
  return static_cast<int>(__n < __max ? __n : __max);
}
template <class _InternT> int __codecvt_common<_InternT>::do_max_length() const { return 1; }

// The member templates are defined in this source file, so they are instantiated here for other
// sources to link against; a further element type needs its own line.
template class __codecvt_common<char>;
template class __codecvt_common<unsigned short>;
template class __codecvt_common<wchar_t>;

// --- codecvt<char, char, int> -----------------------------------------------------------------

codecvt<char, char, int>::codecvt(size_t __refs) : __codecvt_common<char>(__refs) {}
codecvt<char, char, int>::~codecvt() {}

namespace {
// Nothing is converted: both positions stay where they were.
template <class _From, class _To>
codecvt_base::result __no_conversion(const _From* __from, const _From*& __from_next, _To* __to,
                                     _To*& __to_next) {
  // Unmoved pointers together with noconv tell the caller to use the source text itself; they do
  // not mean that the conversion is stuck.
  __from_next = __from;
  __to_next = __to;
  return codecvt_base::noconv;
}
}  // namespace

codecvt_base::result codecvt<char, char, int>::do_out(state_type&, const intern_type* __from,
                                                      const intern_type*,
                                                      const intern_type*& __from_next,
                                                      extern_type* __to, extern_type*,
                                                      extern_type*& __to_next) const {
  return __no_conversion(__from, __from_next, __to, __to_next);
}

codecvt_base::result codecvt<char, char, int>::do_in(state_type&, const extern_type* __from,
                                                     const extern_type*,
                                                     const extern_type*& __from_next,
                                                     intern_type* __to, intern_type*,
                                                     intern_type*& __to_next) const {
  return __no_conversion(__from, __from_next, __to, __to_next);
}

// --- codecvt<unsigned short, char, int> -------------------------------------------------------

codecvt<unsigned short, char, int>::codecvt(size_t __refs)
    : __codecvt_common<unsigned short>(__refs) {}
codecvt<unsigned short, char, int>::~codecvt() {}

namespace {
// Counts the elements that can be converted one to one: 5 elements with room for 3 give 3. An
// empty side gives 0, so the loops do nothing and the next pointers stay at the start. Both ranges
// must run forwards, since the differences are cast to size_t.
template <class _From, class _To> size_t __room(const _From* __from, const _From* __from_end,
                                                const _To* __to, const _To* __to_limit) {
  const size_t __in = static_cast<size_t>(__from_end - __from);
  const size_t __out = static_cast<size_t>(__to_limit - __to);
  return __in < __out ? __in : __out;
}
}  // namespace

// Each element becomes its low byte; a short output just stops early (from_next tells where).
codecvt_base::result codecvt<unsigned short, char, int>::do_out(
    state_type&, const intern_type* __from, const intern_type* __from_end,
    const intern_type*& __from_next, extern_type* __to, extern_type* __to_limit,
    extern_type*& __to_next) const {
  const size_t __n = __room(__from, __from_end, __to, __to_limit);
  // The mask drops the high byte without reporting an error: 0x20AC is written as 0xAC. It also
  // reverses the sign extension of do_in, so 0xFFE9 becomes 0xE9 again.
  for (size_t __i = 0; __i < __n; ++__i) __to[__i] = static_cast<char>(__from[__i] & 0xFF);
  __from_next = __from + __n;
  __to_next = __to + __n;
  return ok;
}

// Each byte becomes an element as a signed value: 0x80..0xFF give 0xFF80..0xFFFF.
codecvt_base::result codecvt<unsigned short, char, int>::do_in(
    state_type&, const extern_type* __from, const extern_type* __from_end,
    const extern_type*& __from_next, intern_type* __to, intern_type* __to_limit,
    intern_type*& __to_next) const {
  const size_t __n = __room(__from, __from_end, __to, __to_limit);
  // Going through signed char gives the same result whether plain char is signed or not: 0xE9 is
  // -23 and is stored as 0xFFE9, while 0x41 stays 0x0041.
  for (size_t __i = 0; __i < __n; ++__i)
    __to[__i] = static_cast<unsigned short>(static_cast<signed char>(__from[__i]));
  __from_next = __from + __n;
  __to_next = __to + __n;
  return ok;
}

// --- codecvt<wchar_t, char, int> --------------------------------------------------------------

codecvt<wchar_t, char, int>::codecvt(size_t __refs) : __codecvt_common<wchar_t>(__refs) {}
codecvt<wchar_t, char, int>::~codecvt() {}

// Code points up to U+00FF become the byte of the same value; the first one above stops the
// conversion with error, from_next at it. A short output stops early with ok.
codecvt_base::result codecvt<wchar_t, char, int>::do_out(
    state_type&, const intern_type* __from, const intern_type* __from_end,
    const intern_type*& __from_next, extern_type* __to, extern_type* __to_limit,
    extern_type*& __to_next) const {
  const size_t __n = __room(__from, __from_end, __to, __to_limit);
  size_t __i = 0;
  // The cast to unsigned long turns a negative wchar_t into a large value, so it fails the range
  // test instead of passing as a small one.
  while (__i < __n && static_cast<unsigned long>(__from[__i]) <= 0xFF) {
    __to[__i] = static_cast<char>(__from[__i]);
    ++__i;
  }
  __from_next = __from + __i;
  __to_next = __to + __i;
  // Stopping before __n means an element did not fit in a byte: for 0x41, 0x20AC, 0x42 with room
  // for 3, one byte is written and the result is error. With room for 1 the result is ok, and
  // 0x20AC is met on the next call.
  return __i < __n ? error : ok;
}

// Each byte becomes the code point of its unsigned value.
codecvt_base::result codecvt<wchar_t, char, int>::do_in(
    state_type&, const extern_type* __from, const extern_type* __from_end,
    const extern_type*& __from_next, intern_type* __to, intern_type* __to_limit,
    intern_type*& __to_next) const {
  const size_t __n = __room(__from, __from_end, __to, __to_limit);
  // The unsigned char step prevents sign extension where plain char is signed: 0xE9 becomes
  // 0x00E9, which do_out accepts again.
  for (size_t __i = 0; __i < __n; ++__i)
    __to[__i] = static_cast<wchar_t>(static_cast<unsigned char>(__from[__i]));
  __from_next = __from + __n;
  __to_next = __to + __n;
  return ok;
}

_VEK_END_NAMESPACE
