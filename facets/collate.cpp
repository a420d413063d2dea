// The plain collation facets: element-value order, identity keys, the 5*h + c hash.
#include <vek/locale>

#include <cstdint>

#include "facets/wchar_facet_indices.h"

_VEK_BEGIN_NAMESPACE

template <>
locale::id collate<char>::id{1};
template <>
locale::id collate<unsigned short>::id{20};
template <>
locale::id collate<wchar_t>::id{__wchar_collate_index};

namespace {
// The value an element collates and hashes by: narrow elements are signed bytes (so bytes from
// 0x80 up sort before the ASCII characters), 16-bit elements unsigned 16-bit values, wchar_t
// elements their code points.
inline int __collation_value(char __c) { return static_cast<signed char>(__c); }
inline int __collation_value(unsigned short __c) { return __c; }
inline int __collation_value(wchar_t __c) { return __c; }
}  // namespace

template <class _CharT>
collate<_CharT>::~collate() {}

template <class _CharT>
int collate<_CharT>::do_compare(const _CharT* __low1, const _CharT* __high1, const _CharT* __low2,
                                const _CharT* __high2) const {
  for (; __low1 != __high1 && __low2 != __high2; ++__low1, ++__low2) {
    int __a = __collation_value(*__low1);
    int __b = __collation_value(*__low2);
    if (__a != __b) return __a < __b ? -1 : 1;
  }
  if (__low1 == __high1) return __low2 == __high2 ? 0 : -1;
  return 1;
}

template <class _CharT>
basic_string<_CharT> collate<_CharT>::do_transform(const _CharT* __low,
                                                   const _CharT* __high) const {
  return basic_string<_CharT>(__low, __high);
}

// 32-bit arithmetic with wrap-around in both data models, so a string hashes alike everywhere.
template <class _CharT>
long collate<_CharT>::do_hash(const _CharT* __low, const _CharT* __high) const {
  std::uint32_t __h = 0;
  for (; __low != __high; ++__low)
    __h = 5 * __h + static_cast<std::uint32_t>(__collation_value(*__low));
  return static_cast<std::int32_t>(__h);
}

template class collate<char>;
template class collate<unsigned short>;
template class collate<wchar_t>;

_VEK_END_NAMESPACE
