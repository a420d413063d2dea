// The plain ctype facets: ctype<char> over a classification table, and ctype<unsigned short>
// over the classic tables for code points below 256.
#include <vek/locale>

#include <cstring>

_VEK_BEGIN_NAMESPACE

locale::id ctype<char>::id(2);
locale::id ctype<unsigned short>::id(21);

// --- ctype<char> ------------------------------------------------------------------------------

ctype<char>::ctype(const mask* __tab, bool __del, size_t __refs)
    : locale::facet(__refs),
      _M_table(__tab != 0 ? __tab : classic_table()),
      _M_delete_table(__tab != 0 && __del) {}

ctype<char>::~ctype() {
  if (_M_delete_table) delete[] _M_table;
}

const char* ctype<char>::is(const char* __low, const char* __high, mask* __vec) const {
  for (; __low != __high; ++__low, ++__vec) *__vec = _M_table[static_cast<unsigned char>(*__low)];
  return __high;
}

const char* ctype<char>::scan_is(mask __m, const char* __low, const char* __high) const {
  while (__low != __high && !(_M_table[static_cast<unsigned char>(*__low)] & __m)) ++__low;
  return __low;
}

const char* ctype<char>::scan_not(mask __m, const char* __low, const char* __high) const {
  while (__low != __high && (_M_table[static_cast<unsigned char>(*__low)] & __m)) ++__low;
  return __low;
}

namespace {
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
inline ctype_base::mask __classic_class(unsigned short __c) {
  return __c < 256 ? ctype<char>::classic_table()[__c] : ctype_base::mask(0);
}
}  // namespace

ctype<unsigned short>::ctype(size_t __refs) : locale::facet(__refs) {}
ctype<unsigned short>::~ctype() {}

bool ctype<unsigned short>::do_is(mask __m, char_type __c) const {
  return (__classic_class(__c) & __m) != 0;
}
const unsigned short* ctype<unsigned short>::do_is(const char_type* __low,
                                                   const char_type* __high, mask* __vec) const {
  for (; __low != __high; ++__low, ++__vec) *__vec = __classic_class(*__low);
  return __high;
}
const unsigned short* ctype<unsigned short>::do_scan_is(mask __m, const char_type* __low,
                                                        const char_type* __high) const {
  while (__low != __high && !(__classic_class(*__low) & __m)) ++__low;
  return __low;
}
const unsigned short* ctype<unsigned short>::do_scan_not(mask __m, const char_type* __low,
                                                         const char_type* __high) const {
  while (__low != __high && (__classic_class(*__low) & __m)) ++__low;
  return __low;
}
unsigned short ctype<unsigned short>::do_toupper(char_type __c) const {
  return __c < 256 ? ctype<char>::_S_upper[__c] : __c;
}
const unsigned short* ctype<unsigned short>::do_toupper(char_type* __low,
                                                        const char_type* __high) const {
  return __map_in_place(__low, __high, ctype<char>::_S_upper);
}
unsigned short ctype<unsigned short>::do_tolower(char_type __c) const {
  return __c < 256 ? ctype<char>::_S_lower[__c] : __c;
}
const unsigned short* ctype<unsigned short>::do_tolower(char_type* __low,
                                                        const char_type* __high) const {
  return __map_in_place(__low, __high, ctype<char>::_S_lower);
}

// Bytes widen as signed values: 0x80..0xFF become 0xFF80..0xFFFF.
unsigned short ctype<unsigned short>::do_widen(char __c) const {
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

_VEK_END_NAMESPACE
