// The plain ctype facets: ctype<char> over a classification table, and ctype<unsigned short>
// and ctype<wchar_t> over the classic tables for code points below 256.
#include <vek/locale>

#include <cstring>

#include "facets/wchar_facet_indices.h"

// Classifies characters, changes their case and converts between bytes and wide elements without
// asking the platform's locale. ctype<char> looks each byte up in a mask table, either the
// caller's or the classic one. The two wide facets share templates that consult the classic tables
// for values below 256 and give the rest no class and no case. Case mapping in all three uses the
// static _S_upper and _S_lower arrays of ctype<char>, so a custom mask table has no effect on it.
// Output buffers must hold one entry per input element.
_VEK_BEGIN_NAMESPACE

locale::id ctype<char>::id(2);
locale::id ctype<unsigned short>::id(21);
locale::id ctype<wchar_t>::id(__wchar_ctype_index);

// --- ctype<char> ------------------------------------------------------------------------------

ctype<char>::ctype(const mask* __tab, bool __del, size_t __refs)
    : locale::facet(__refs),
      _M_table(__tab != 0 ? __tab : classic_table()),
      _M_delete_table(__tab != 0 && __del) {}

// The flag is set only for a non-null table passed with __del true, so such a table must come from
// new[]; the classic table used in place of a null one is never deleted here.
ctype<char>::~ctype() {
  if (_M_delete_table) delete[] _M_table;
}

// Stores the whole mask of each byte, not a yes or no. The index goes through unsigned char
// because char may be signed: byte 0xE9 would otherwise subscript the table at -23 instead of 233.
const char* ctype<char>::is(const char* __low, const char* __high, mask* __vec) const {
  for (; __low != __high; ++__low, ++__vec) *__vec = _M_table[static_cast<unsigned char>(*__low)];
  return __high;
}

// Stops at the first byte that shares at least one bit with __m; when none does, or the range is
// empty, the result is __high.
const char* ctype<char>::scan_is(mask __m, const char* __low, const char* __high) const {
  while (__low != __high && !(_M_table[static_cast<unsigned char>(*__low)] & __m)) ++__low;
  return __low;
}

const char* ctype<char>::scan_not(mask __m, const char* __low, const char* __high) const {
  while (__low != __high && (_M_table[static_cast<unsigned char>(*__low)] & __m)) ++__low;
  return __low;
}

namespace {
// The test against 256 has to precede the cast to unsigned char, which would cut 0x0161 down to
// 0x61 and replace it with the entry for 'a'. A negative wchar_t becomes a large unsigned value,
// fails the test and stays as it is.
template <class _CharT>
const _CharT* __map_in_place(_CharT* __low, const _CharT* __high, const unsigned char* __map) {
  for (; __low != __high; ++__low)
    if (static_cast<unsigned>(*__low) < 256) *__low = __map[static_cast<unsigned char>(*__low)];
  return __high;
}
}  // namespace

char ctype<char>::do_toupper(char __c) const {
  return static_cast<char>(_S_upper[static_cast<unsigned char>(__c)]);
}
// The pointers are recast because a signed char holding 0xE9 would convert to a huge unsigned
// value in __map_in_place and be skipped. The helper's result points to unsigned char, so __high
// is returned instead.
const char* ctype<char>::do_toupper(char* __low, const char* __high) const {
  __map_in_place(reinterpret_cast<unsigned char*>(__low),
                 reinterpret_cast<const unsigned char*>(__high), _S_upper);
  return __high;
}
char ctype<char>::do_tolower(char __c) const {
  return static_cast<char>(_S_lower[static_cast<unsigned char>(__c)]);
}
const char* ctype<char>::do_tolower(char* __low, const char* __high) const {
  __map_in_place(reinterpret_cast<unsigned char*>(__low),
                 reinterpret_cast<const unsigned char*>(__high), _S_lower);
  return __high;
}
namespace {
// widen and narrow of ctype<char> leave bytes as they are.
const char* __copy_bytes(const char* __low, const char* __high, char* __to) {
  // memmove permits __to to overlap the source, so a buffer can even be converted onto itself.
  std::memmove(__to, __low, __high - __low);
  return __high;
}
}  // namespace

char ctype<char>::do_widen(char __c) const { return __c; }
const char* ctype<char>::do_widen(const char* __low, const char* __high, char* __to) const {
  return __copy_bytes(__low, __high, __to);
}
char ctype<char>::do_narrow(char __c, char) const { return __c; }
const char* ctype<char>::do_narrow(const char* __low, const char* __high, char,
                                   char* __to) const {
  return __copy_bytes(__low, __high, __to);
}

// --- ctype<unsigned short> --------------------------------------------------------------------

namespace {
// Code points below 256 are the classic tables' entries; wchar_t values below 0 are none.
template <class _WideT> inline bool __in_classic_tables(_WideT __c) {
  // The conversion folds two checks into one: -1 becomes the largest unsigned long, so negative
  // values fail just like those from 256 up. The lookups below rely on this before they subscript
  // a table.
  return static_cast<unsigned long>(__c) < 256;
}
// An element outside the tables gets mask 0, so it fails each do_is test, is passed over by
// do_scan_is and ends a do_scan_not.
template <class _WideT> inline ctype_base::mask __classic_class(_WideT __c) {
  return __in_classic_tables(__c) ? ctype<char>::classic_table()[__c] : ctype_base::mask(0);
}
template <class _WideT> inline _WideT __classic_case(_WideT __c, const unsigned char* __map) {
  return __in_classic_tables(__c) ? static_cast<_WideT>(__map[__c]) : __c;
}
template <class _WideT>
const _WideT* __classify(const _WideT* __low, const _WideT* __high, ctype_base::mask* __vec) {
  for (; __low != __high; ++__low, ++__vec) *__vec = __classic_class(*__low);
  return __high;
}
// The first element whose class meets m (when wanted) or misses it (when not).
template <class _WideT>
const _WideT* __scan_class(ctype_base::mask __m, bool __wanted, const _WideT* __low,
                           const _WideT* __high) {
  while (__low != __high && ((__classic_class(*__low) & __m) != 0) != __wanted) ++__low;
  return __low;
}
}  // namespace

ctype<unsigned short>::ctype(size_t __refs) : locale::facet(__refs) {}
ctype<unsigned short>::~ctype() {}

// One shared bit is enough: a mask that combines several classes asks whether the element is in at
// least one of them.
bool ctype<unsigned short>::do_is(mask __m, char_type __c) const {
  return (__classic_class(__c) & __m) != 0;
}
const unsigned short* ctype<unsigned short>::do_is(const char_type* __low,
                                                   const char_type* __high, mask* __vec) const {
  return __classify(__low, __high, __vec);
}
const unsigned short* ctype<unsigned short>::do_scan_is(mask __m, const char_type* __low,
                                                        const char_type* __high) const {
  return __scan_class(__m, true, __low, __high);
}
const unsigned short* ctype<unsigned short>::do_scan_not(mask __m, const char_type* __low,
                                                         const char_type* __high) const {
  return __scan_class(__m, false, __low, __high);
}
unsigned short ctype<unsigned short>::do_toupper(char_type __c) const {
  return __classic_case(__c, ctype<char>::_S_upper);
}
// The single-element and range forms use different helpers, but both leave values from 256 up
// alone; a change to one rule has to be made in both.
const unsigned short* ctype<unsigned short>::do_toupper(char_type* __low,
                                                        const char_type* __high) const {
  return __map_in_place(__low, __high, ctype<char>::_S_upper);
}
unsigned short ctype<unsigned short>::do_tolower(char_type __c) const {
  return __classic_case(__c, ctype<char>::_S_lower);
}
const unsigned short* ctype<unsigned short>::do_tolower(char_type* __low,
                                                        const char_type* __high) const {
  return __map_in_place(__low, __high, ctype<char>::_S_lower);
}

// Bytes widen as signed values: 0x80..0xFF become 0xFF80..0xFFFF.
unsigned short ctype<unsigned short>::do_widen(char __c) const {
  // The signed char step fixes the result where plain char is unsigned. Byte 0xE9 becomes -23 and
  // then 0xFFE9, which lies beyond the classic tables and so has no class and no case mapping in
  // this facet.
  return static_cast<unsigned short>(static_cast<signed char>(__c));
}
const char* ctype<unsigned short>::do_widen(const char* __low, const char* __high,
                                            char_type* __to) const {
  for (; __low != __high; ++__low, ++__to) *__to = do_widen(*__low);
  return __high;
}
// Only 0x00..0x7F narrow to themselves; everything else becomes the default.
char ctype<unsigned short>::do_narrow(char_type __c, char __dfault) const {
  return __c <= 0x7F ? static_cast<char>(__c) : __dfault;
}
const unsigned short* ctype<unsigned short>::do_narrow(const char_type* __low,
                                                       const char_type* __high, char __dfault,
                                                       char* __to) const {
  for (; __low != __high; ++__low, ++__to) *__to = do_narrow(*__low, __dfault);
  return __high;
}

// --- ctype<wchar_t> ---------------------------------------------------------------------------

ctype<wchar_t>::ctype(size_t __refs) : locale::facet(__refs) {}
ctype<wchar_t>::~ctype() {}

bool ctype<wchar_t>::do_is(mask __m, char_type __c) const {
  return (__classic_class(__c) & __m) != 0;
}
const wchar_t* ctype<wchar_t>::do_is(const char_type* __low, const char_type* __high,
                                     mask* __vec) const {
  return __classify(__low, __high, __vec);
}
const wchar_t* ctype<wchar_t>::do_scan_is(mask __m, const char_type* __low,
                                          const char_type* __high) const {
  return __scan_class(__m, true, __low, __high);
}
const wchar_t* ctype<wchar_t>::do_scan_not(mask __m, const char_type* __low,
                                           const char_type* __high) const {
  return __scan_class(__m, false, __low, __high);
}
wchar_t ctype<wchar_t>::do_toupper(char_type __c) const {
  return __classic_case(__c, ctype<char>::_S_upper);
}
const wchar_t* ctype<wchar_t>::do_toupper(char_type* __low, const char_type* __high) const {
  return __map_in_place(__low, __high, ctype<char>::_S_upper);
}
wchar_t ctype<wchar_t>::do_tolower(char_type __c) const {
  return __classic_case(__c, ctype<char>::_S_lower);
}
const wchar_t* ctype<wchar_t>::do_tolower(char_type* __low, const char_type* __high) const {
  return __map_in_place(__low, __high, ctype<char>::_S_lower);
}

// Bytes widen as unsigned values, to U+0000..U+00FF, and those code points narrow back.
wchar_t ctype<wchar_t>::do_widen(char __c) const {
  return static_cast<wchar_t>(static_cast<unsigned char>(__c));
}
const char* ctype<wchar_t>::do_widen(const char* __low, const char* __high,
                                     char_type* __to) const {
  for (; __low != __high; ++__low, ++__to) *__to = do_widen(*__low);
  return __high;
}
// The limit is 256 here rather than 0x80 as for unsigned short, because do_widen yields 0x80 to
// 0xFF for the upper bytes: 0xE9 narrows to byte 0xE9, while 0x20AC and negative values give the
// default.
char ctype<wchar_t>::do_narrow(char_type __c, char __dfault) const {
  return __in_classic_tables(__c) ? static_cast<char>(__c) : __dfault;
}
const wchar_t* ctype<wchar_t>::do_narrow(const char_type* __low, const char_type* __high,
                                         char __dfault, char* __to) const {
  for (; __low != __high; ++__low, ++__to) *__to = do_narrow(*__low, __dfault);
  return __high;
}

_VEK_END_NAMESPACE
