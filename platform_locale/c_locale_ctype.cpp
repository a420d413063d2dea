// The ctype handle: its classification table, case mapping of bytes and wide characters,
// and the one-character multibyte conversion steps in the handle's code page.
#include <vek/__ctype>

#include "platform_locale/c_locale_impl.h"
#include "platform_locale/code_page_tables.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>

_VEK_BEGIN_NAMESPACE
namespace {

const unsigned to_multibyte_flags = __nls::WC_COMPOSITECHECK | __nls::WC_SEPCHARS;
// The wide code conversion writes a character the code page lacks as the platform does: as its
// best fit where the code page has one, else as the default character.
const unsigned writing_flags = to_multibyte_flags | __nls::WC_BEST_FIT;

struct byte_tables;

// The handle as the platform lays it out, with the wide character of each byte behind it.
struct ctype_storage {
  _Locale_ctype handle;
  unsigned short wide[256];  // _Locale_NOT_A_CHARACTER for a byte that is no character alone
  const byte_tables* kept;   // the code page's kept tables, or null
};

unsigned short* wide_table(_Locale_ctype* handle) {
  return reinterpret_cast<ctype_storage*>(handle)->wide;
}
const unsigned short* wide_table(const _Locale_ctype* handle) {
  return reinterpret_cast<const ctype_storage*>(handle)->wide;
}

bool is_lead_byte(const __nls::cp_info& info, unsigned char b) {
  if (info.max_char_size < 2) return false;
  for (int i = 0; i < 12 && info.lead_byte[i] != 0; i += 2)
    if (b >= info.lead_byte[i] && b <= info.lead_byte[i + 1]) return true;
  return false;
}

// One byte as a character of the code page: lead bytes and bytes that are no character of the
// code page on their own are not characters.
unsigned short byte_character(unsigned code_page, const __nls::cp_info& info, unsigned char b) {
  if (is_lead_byte(info, b)) return _Locale_NOT_A_CHARACTER;
  char byte = static_cast<char>(b);
  UChar wide;
  if (__nls::multi_byte_to_wide_char(code_page, __nls::MB_PRECOMPOSED, &byte, 1, &wide, 1) != 1)
    return _Locale_NOT_A_CHARACTER;
  return wide;
}

// One byte's classes: lead bytes get exactly the lead-byte mark, bytes that are no character
// get nothing.
int byte_class(const __nls::cp_info& info, unsigned char b, unsigned short character) {
  if (is_lead_byte(info, b)) return _Locale_LEAD_BYTE;
  return character == _Locale_NOT_A_CHARACTER ? 0 : __nls::char_type_1(character);
}

bool is_utf8(const _Locale_ctype* handle) { return handle->_M_code_page == _Locale_UTF8_CODE_PAGE; }

// A "C.UTF-8" handle classifies and maps case by the classic rules: ASCII only, with the
// classic table's classes (tab is no blank there, as it is for the platform).
bool is_classic(const _Locale_ctype* handle) { return handle->_M_lcid == _Locale_CLASSIC_LCID; }

int classic_class(unsigned short wc) {
  return wc < 0x80 ? static_cast<int>(ctype<char>::classic_table()[wc]) : 0;
}

unsigned short classic_case(unsigned short wc, unsigned case_flag) {
  if (wc >= 0x80) return wc;
  return case_flag == __nls::LCMAP_UPPERCASE ? ctype<char>::_S_upper[wc]
                                             : ctype<char>::_S_lower[wc];
}

void fill_classic_classes(_Locale_ctype* handle) {
  for (int b = 0; b < 256; ++b)
    handle->_M_class[1 + b] = classic_class(static_cast<unsigned short>(b));
}

// The classes and wide characters of the 256 bytes of a code page, each byte taken alone in
// that code page, so that the entries line up with the bytes whatever the locale's ANSI code
// page is.
struct byte_tables {
  unsigned code_page;
  int classes[256];
  unsigned short wide[256];
  // By a wide character's high byte: for each low byte, 1 + the lowest byte that widens to the
  // character, 0 for none; null for a high byte no byte widens to.
  const unsigned char* narrow[256];
};

void fill_tables(unsigned code_page, const __nls::cp_info& info, int* classes,
                 unsigned short* wide) {
  for (int b = 0; b < 256; ++b) {
    const unsigned char byte = static_cast<unsigned char>(b);
    wide[b] = byte_character(code_page, info, byte);
    classes[b] = byte_class(info, byte, wide[b]);
  }
}

// The tables depend on the code page alone, so each code page's are computed once and kept
// for the life of the process. Slots are claimed without a lock: a thread that loses the race
// for an empty slot frees its copy and goes on with the winner's.
const int table_slots = 64;
std::atomic<byte_tables*> tables_by_code_page[table_slots];

// The narrowing index, in blocks of 256 entries behind the tables: the entry of a character
// holds 1 + the byte only while no lower byte widens to it, so the lowest byte wins. An entry
// is one byte, so the index leaves out the byte 255 (its own search finds it).
int narrow_block_count(const unsigned short* wide) {
  bool used[256] = {};
  int count = 0;
  for (int b = 0; b < 256; ++b)
    if (!used[wide[b] >> 8]) used[wide[b] >> 8] = true, ++count;
  return count;
}

void fill_narrow_index(byte_tables* tables, unsigned char* blocks) {
  for (const unsigned char*& block : tables->narrow) block = 0;
  for (int b = 0; b < 255; ++b) {
    const unsigned short wc = tables->wide[b];
    if (wc == _Locale_NOT_A_CHARACTER) continue;
    unsigned char* block = const_cast<unsigned char*>(tables->narrow[wc >> 8]);
    if (!block) {
      block = blocks;
      blocks += 256;
      std::memset(block, 0, 256);
      tables->narrow[wc >> 8] = block;
    }
    if (block[wc & 0xFF] == 0) block[wc & 0xFF] = static_cast<unsigned char>(b + 1);
  }
}

byte_tables* new_byte_tables(unsigned code_page, const __nls::cp_info& info) {
  unsigned short wide[256];
  int classes[256];
  fill_tables(code_page, info, classes, wide);
  const int blocks = narrow_block_count(wide);
  byte_tables* made = static_cast<byte_tables*>(std::malloc(sizeof(byte_tables) + 256 * blocks));
  if (!made) return 0;
  made->code_page = code_page;
  std::memcpy(made->classes, classes, sizeof classes);
  std::memcpy(made->wide, wide, sizeof wide);
  fill_narrow_index(made, reinterpret_cast<unsigned char*>(made + 1));
  return made;
}

// The kept tables of a code page; null when memory runs out or every slot holds another.
const byte_tables* kept_tables(unsigned code_page, const __nls::cp_info& info) {
  for (std::atomic<byte_tables*>& slot : tables_by_code_page) {
    byte_tables* kept = slot.load(std::memory_order_acquire);
    if (!kept) {
      byte_tables* made = new_byte_tables(code_page, info);
      if (!made) return 0;
      if (slot.compare_exchange_strong(kept, made, std::memory_order_acq_rel)) return made;
      std::free(made);
    }
    if (kept->code_page == code_page) return kept;
  }
  return 0;
}

// Classifies and widens every byte of the handle's code page. Code pages with characters of
// more than two bytes are refused, except UTF-8, which has steps of its own.
bool fill_byte_tables(_Locale_ctype* handle) {
  __nls::cp_info ansi_info, info;
  unsigned code_page = static_cast<unsigned>(handle->_M_code_page);
  if ((!is_classic(handle) &&
       !__nls::get_cp_info(_Locale_ansi_code_page(handle->_M_lcid), &ansi_info)) ||
      !__nls::get_cp_info(code_page, &info) || (info.max_char_size > 2 && !is_utf8(handle)))
    return false;
  handle->_M_class[0] = 0;
  unsigned short* wide = wide_table(handle);
  if (const byte_tables* kept = kept_tables(code_page, info)) {
    std::memcpy(handle->_M_class + 1, kept->classes, sizeof kept->classes);
    std::memcpy(wide, kept->wide, sizeof kept->wide);
    reinterpret_cast<ctype_storage*>(handle)->kept = kept;
  } else {
    fill_tables(code_page, info, handle->_M_class + 1, wide);
  }
  if (is_classic(handle)) fill_classic_classes(handle);
  return true;
}

int convert_to_wide(const _Locale_ctype* handle, const char* bytes, int count, UChar* to) {
  return __nls::multi_byte_to_wide_char(handle->_M_code_page, __nls::MB_PRECOMPOSED, bytes, count,
                                        to, 1) == 1
             ? 1
             : -1;
}

// Maps one byte through wide characters with the locale's linguistic casing; a byte that does
// not map to exactly one byte of the code page stays as it is.
char map_char(const _Locale_ctype* handle, char c, unsigned case_flag) {
  if (is_classic(handle))
    return static_cast<char>(classic_case(static_cast<unsigned char>(c), case_flag));
  if (handle->_M_class[1 + static_cast<unsigned char>(c)] & _Locale_LEAD_BYTE) return c;
  UChar wide, mapped[4];
  if (convert_to_wide(handle, &c, 1, &wide) != 1) return c;
  if (__nls::lc_map_string_w(handle->_M_lcid, __nls::LCMAP_LINGUISTIC_CASING | case_flag, &wide, 1,
                             mapped, 4) != 1)
    return c;
  char out[4];
  bool used_default = false;
  if (__nls::wide_char_to_multi_byte(handle->_M_code_page, to_multibyte_flags, mapped, 1, out, 4,
                                     &used_default) != 1 ||
      used_default)
    return c;
  return out[0];
}

unsigned short map_wide(const _Locale_ctype* handle, unsigned short wc, unsigned case_flag) {
  if (is_classic(handle)) return classic_case(wc, case_flag);
  UChar wide = wc, mapped;
  return __nls::lc_map_string_w(handle->_M_lcid, case_flag, &wide, 1, &mapped, 1) == 1 ? mapped
                                                                                       : wc;
}

// The one-character steps of code pages whose tables could not be made (memory ran out).
int converter_mb_to_wide(const _Locale_ctype* handle, unsigned short* to, const char* from,
                         std::size_t avail, int* state);
int converter_wide_to_mb(const _Locale_ctype* handle, char* to, std::size_t room,
                         unsigned short wc);

// One character through the bytes' table, with the contract of _Locale_mb_to_wide (avail > 0).
int table_mb_to_wide(const __nls::to_wide_table& table, unsigned short* to, const char* from,
                     std::size_t avail, int* state) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(from);
  unsigned short unit;
  int taken = 1;
  if (table.max_char_size == 1) {
    *state = 0;
    unit = table.single[bytes[0]];
  } else if (*state != 0) {  // bytes[0] is the trail of the pending lead byte
    const unsigned char lead = static_cast<unsigned char>(*state);
    *state = 0;
    unit = table.lead[lead] ? table.pairs[lead][bytes[0]]
                            : static_cast<unsigned short>(__nls::to_wide_table::no_unit);
  } else if (!table.lead[bytes[0]]) {
    unit = table.single[bytes[0]];
  } else if (avail < 2) {
    *state = bytes[0];
    return -2;
  } else {
    unit = table.pairs[bytes[0]][bytes[1]];
    taken = 2;
  }
  if (unit == __nls::to_wide_table::no_unit) return -1;
  *to = unit;
  return taken;
}

int table_wide_to_mb(const __nls::from_wide_table& table, char* to, std::size_t room,
                     unsigned short wc) {
  char bytes[2];
  const int n = __nls::from_wide_table::bytes_of(table.entry(wc), bytes);
  if (static_cast<std::size_t>(n) > room) return -2;
  std::memcpy(to, bytes, n);
  return n;
}

const __nls::from_wide_table* writing_table_of(const _Locale_ctype* handle) {
  return __nls::from_wide_table_of(handle->_M_code_page, true);
}

// Converts character by character with a one-character step, as far as the step, the input
// and the room allow; a _Locale_BLOCK_ result.
template <class _Step>
int steps_in(const char*& from, const char* end, unsigned short*& to, unsigned short* limit,
             _Step step) {
  for (; from != end; ++to) {
    if (to == limit) return _Locale_BLOCK_PARTIAL;
    const int n = step(to, from, static_cast<std::size_t>(end - from));
    if (n < 0) return n == -1 ? _Locale_BLOCK_ERROR : _Locale_BLOCK_PARTIAL;
    from += n;
  }
  return _Locale_BLOCK_OK;
}

template <class _Step>
int steps_out(const unsigned short*& from, const unsigned short* end, char*& to, char* limit,
              _Step step) {
  for (; from != end; ++from) {
    const int n = step(to, static_cast<std::size_t>(limit - to), *from);
    if (n < 0) return n == -1 ? _Locale_BLOCK_ERROR : _Locale_BLOCK_PARTIAL;
    to += n;
  }
  return _Locale_BLOCK_OK;
}

// A single-byte code page: each byte is one character or none, so the bytes that fit convert
// in one pass.
int single_byte_block(const __nls::to_wide_table& table, int* state, const char*& from,
                      const char* end, unsigned short*& to, unsigned short* limit) {
  if (from == end) return _Locale_BLOCK_OK;
  if (to == limit) return _Locale_BLOCK_PARTIAL;
  *state = 0;
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(from);
  const std::size_t room = static_cast<std::size_t>(limit - to);
  const std::size_t avail = static_cast<std::size_t>(end - from);
  const std::size_t n = avail < room ? avail : room;
  const unsigned short* single = table.single;
  const unsigned short no_unit = __nls::to_wide_table::no_unit;
  std::size_t i = 0;
  // Four at a time while all four are characters, then one at a time up to the first that is
  // none.
  for (; i + 4 <= n; i += 4) {
    const unsigned short u0 = single[bytes[i]], u1 = single[bytes[i + 1]];
    const unsigned short u2 = single[bytes[i + 2]], u3 = single[bytes[i + 3]];
    if ((u0 == no_unit) | (u1 == no_unit) | (u2 == no_unit) | (u3 == no_unit)) break;
    to[i] = u0;
    to[i + 1] = u1;
    to[i + 2] = u2;
    to[i + 3] = u3;
  }
  for (; i < n; ++i) {
    const unsigned short unit = single[bytes[i]];
    if (unit == no_unit) break;
    to[i] = unit;
  }
  from += i;
  to += i;
  if (i < n) return _Locale_BLOCK_ERROR;
  return from == end ? _Locale_BLOCK_OK : _Locale_BLOCK_PARTIAL;
}

bool is_single_byte(unsigned short entry) {
  return entry >> 8 == __nls::from_wide_table::single_mark >> 8;
}
bool is_pair(unsigned short entry) { return entry >= 0x8000; }

// Single bytes and pairs are stored in place while two bytes of room are left, runs of four
// single bytes at once, and without a branch between a single byte and a pair (a single byte's
// second store is overwritten or lies inside the room); the default character, and the last byte
// of room, take the one-character step.
int table_block_out(const __nls::from_wide_table& table, const unsigned short*& from,
                    const unsigned short* end, char*& to, char* limit) {
  bool run = true;  // the last entry was a single byte: four more may follow
  for (; from != end; ++from) {
    if (run && end - from >= 4 && limit - to >= 4) {
      const unsigned short e0 = table.entry(from[0]), e1 = table.entry(from[1]);
      const unsigned short e2 = table.entry(from[2]), e3 = table.entry(from[3]);
      // Counted, not tested one by one: one branch for the four.
      const int singles =
          is_single_byte(e0) + is_single_byte(e1) + is_single_byte(e2) + is_single_byte(e3);
      if (singles == 4) {
        to[0] = static_cast<char>(e0 & 0xFF);
        to[1] = static_cast<char>(e1 & 0xFF);
        to[2] = static_cast<char>(e2 & 0xFF);
        to[3] = static_cast<char>(e3 & 0xFF);
        from += 3;
        to += 4;
        continue;
      }
    }
    const unsigned short entry = table.entry(*from);
    const bool single = is_single_byte(entry);
    run = single;
    if ((single || is_pair(entry)) && limit - to >= 2) {
      to[0] = static_cast<char>(single ? entry & 0xFF : entry >> 8);
      to[1] = static_cast<char>(entry & 0xFF);
      to += single ? 1 : 2;
      continue;
    }
    const int n = table_wide_to_mb(table, to, static_cast<std::size_t>(limit - to), *from);
    if (n < 0) return n == -1 ? _Locale_BLOCK_ERROR : _Locale_BLOCK_PARTIAL;
    to += n;
  }
  return _Locale_BLOCK_OK;
}

// UTF-8 handles carry characters of up to three bytes (c_locale_utf8.cpp).
int max_char_size_of(const _Locale_ctype* handle) {
  if (is_utf8(handle)) return 3;
  __nls::cp_info info;
  return __nls::get_cp_info(handle->_M_code_page, &info) ? static_cast<int>(info.max_char_size) : 0;
}

int converter_mb_to_wide(const _Locale_ctype* handle, unsigned short* to, const char* from,
                         std::size_t avail, int* state) {
  int max_size = max_char_size_of(handle);
  if (max_size == 1) *state = 0;
  if (max_size == 0 || avail == 0) return -1;
  if (max_size == 1) return convert_to_wide(handle, from, 1, to);
  if (*state != 0) {  // from[0] is the trail of the pending lead byte
    char pair[2] = {static_cast<char>(*state), from[0]};
    *state = 0;
    return convert_to_wide(handle, pair, 2, to);
  }
  unsigned char first = static_cast<unsigned char>(from[0]);
  if (!(handle->_M_class[1 + first] & _Locale_LEAD_BYTE))
    return convert_to_wide(handle, from, 1, to);
  if (avail < 2) {
    *state = first;
    return -2;
  }
  return convert_to_wide(handle, from, 2, to) == 1 ? 2 : -1;
}

int converter_wide_to_mb(const _Locale_ctype* handle, char* to, std::size_t room,
                         unsigned short wc) {
  UChar wide = wc;
  int needed = __nls::wide_char_to_multi_byte(handle->_M_code_page, writing_flags, &wide, 1, 0, 0);
  if (needed == 0) return -1;
  if (static_cast<std::size_t>(needed) > room) return -2;
  int capacity = room > INT_MAX ? INT_MAX : static_cast<int>(room);
  int written =
      __nls::wide_char_to_multi_byte(handle->_M_code_page, writing_flags, &wide, 1, to, capacity);
  return written > 0 ? written : -1;
}

}  // namespace

_Locale_ctype* _Locale_open_ctype(const char* name) noexcept {
  ctype_storage* storage = static_cast<ctype_storage*>(std::calloc(1, sizeof(ctype_storage)));
  if (!storage) return 0;
  _Locale_ctype* handle = &storage->handle;
  char cp_text[_Locale_CODE_PAGE_SIZE];
  if (__resolve_part(name, __ctype_key, &handle->_M_lcid, cp_text) < 0) {
    std::free(handle);
    return 0;
  }
  handle->_M_code_page = std::atoi(cp_text);
  if (!fill_byte_tables(handle)) {
    std::free(handle);
    return 0;
  }
  return handle;
}

void _Locale_close_ctype(_Locale_ctype* handle) noexcept { std::free(handle); }

char* _Locale_ctype_name_of(const _Locale_ctype* handle, char* buffer) noexcept {
  char cp_text[_Locale_CODE_PAGE_SIZE];
  __code_page_text(handle->_M_code_page, cp_text);
  return _Locale_canonical_name(buffer, handle->_M_lcid, cp_text);
}

const int* _Locale_class_table(const _Locale_ctype* handle) noexcept { return handle->_M_class; }

char _Locale_upper_char(const _Locale_ctype* handle, char c) noexcept {
  return map_char(handle, c, __nls::LCMAP_UPPERCASE);
}
char _Locale_lower_char(const _Locale_ctype* handle, char c) noexcept {
  return map_char(handle, c, __nls::LCMAP_LOWERCASE);
}

int _Locale_wide_class(const _Locale_ctype* handle, unsigned short wc) noexcept {
  return is_classic(handle) ? classic_class(wc) : __nls::char_type_1(wc);
}

unsigned short _Locale_upper_wide(const _Locale_ctype* handle, unsigned short wc) noexcept {
  return map_wide(handle, wc, __nls::LCMAP_UPPERCASE);
}
unsigned short _Locale_lower_wide(const _Locale_ctype* handle, unsigned short wc) noexcept {
  return map_wide(handle, wc, __nls::LCMAP_LOWERCASE);
}

// A character above U+FFFF has the class and case ICU gives it, through the same platform
// calls as the 16-bit characters (its case as a surrogate pair); the classic rules give it
// none. Other values are no character.
int _Locale_code_point_class(const _Locale_ctype* handle, wchar_t c) noexcept {
  const unsigned u = static_cast<unsigned>(c);
  if (u < 0x10000) return _Locale_wide_class(handle, static_cast<unsigned short>(u));
  return u > 0x10FFFF || is_classic(handle) ? 0 : __nls::char_type_1(static_cast<UChar32>(u));
}

namespace {

wchar_t map_code_point(const _Locale_ctype* handle, wchar_t c, unsigned case_flag) {
  const unsigned u = static_cast<unsigned>(c);
  if (u < 0x10000) return static_cast<wchar_t>(map_wide(handle, static_cast<unsigned short>(u), case_flag));
  if (u > 0x10FFFF || is_classic(handle)) return c;
  const UChar pair[2] = {static_cast<UChar>(0xD800 | (u - 0x10000) >> 10),
                         static_cast<UChar>(0xDC00 | (u & 0x3FF))};
  UChar mapped[2];
  if (__nls::lc_map_string_w(handle->_M_lcid, case_flag, pair, 2, mapped, 2) != 2 ||
      (mapped[0] & 0xFC00) != 0xD800 || (mapped[1] & 0xFC00) != 0xDC00)
    return c;
  return static_cast<wchar_t>(0x10000 + ((mapped[0] & 0x3FF) << 10) + (mapped[1] & 0x3FF));
}

}  // namespace

wchar_t _Locale_upper_code_point(const _Locale_ctype* handle, wchar_t c) noexcept {
  return map_code_point(handle, c, __nls::LCMAP_UPPERCASE);
}
wchar_t _Locale_lower_code_point(const _Locale_ctype* handle, wchar_t c) noexcept {
  return map_code_point(handle, c, __nls::LCMAP_LOWERCASE);
}

int _Locale_mb_to_wide(const _Locale_ctype* handle, unsigned short* to, const char* from,
                       std::size_t avail, int* state) noexcept {
  int no_state = 0;
  if (!state) state = &no_state;
  if (is_utf8(handle)) return __utf8_to_wide(to, from, avail, state);
  if (const __nls::to_wide_table* table = __nls::to_wide_table_of(handle->_M_code_page))
    return avail == 0 ? -1 : table_mb_to_wide(*table, to, from, avail, state);
  return converter_mb_to_wide(handle, to, from, avail, state);
}

int _Locale_wide_to_mb(const _Locale_ctype* handle, char* to, std::size_t room, unsigned short wc,
                       int*) noexcept {
  if (is_utf8(handle)) return __wide_to_utf8(to, room, wc);
  if (const __nls::from_wide_table* table = writing_table_of(handle))
    return table_wide_to_mb(*table, to, room, wc);
  return converter_wide_to_mb(handle, to, room, wc);
}

int _Locale_mb_to_wide_block(const _Locale_ctype* handle, int* state, const char* from,
                             const char* from_end, const char** from_next, unsigned short* to,
                             unsigned short* to_limit, unsigned short** to_next) noexcept {
  if (is_utf8(handle))
    return __utf8_to_wide_block(state, from, from_end, from_next, to, to_limit, to_next);
  const __nls::to_wide_table* table = __nls::to_wide_table_of(handle->_M_code_page);
  int result;
  if (table && table->max_char_size == 1) {
    result = single_byte_block(*table, state, from, from_end, to, to_limit);
  } else if (table) {
    result = steps_in(from, from_end, to, to_limit,
                      [table, state](unsigned short* at, const char* bytes, std::size_t avail) {
                        return table_mb_to_wide(*table, at, bytes, avail, state);
                      });
  } else {
    result = steps_in(from, from_end, to, to_limit,
                      [handle, state](unsigned short* at, const char* bytes, std::size_t avail) {
                        return converter_mb_to_wide(handle, at, bytes, avail, state);
                      });
  }
  *from_next = from;
  *to_next = to;
  return result;
}

int _Locale_wide_to_mb_block(const _Locale_ctype* handle, const unsigned short* from,
                             const unsigned short* from_end, const unsigned short** from_next,
                             char* to, char* to_limit, char** to_next) noexcept {
  if (is_utf8(handle))
    return __wide_to_utf8_block(from, from_end, from_next, to, to_limit, to_next);
  const __nls::from_wide_table* table = writing_table_of(handle);
  const int result = table ? table_block_out(*table, from, from_end, to, to_limit)
                           : steps_out(from, from_end, to, to_limit,
                                       [handle](char* at, std::size_t room, unsigned short wc) {
                                         return converter_wide_to_mb(handle, at, room, wc);
                                       });
  *from_next = from;
  *to_next = to;
  return result;
}

std::size_t _Locale_mb_block_length(const _Locale_ctype* handle, int state, const char* from,
                                    const char* from_end, std::size_t max) noexcept {
  if (is_utf8(handle)) return __utf8_block_length(state, from, from_end, max);
  const std::size_t bytes = static_cast<std::size_t>(from_end - from);
  return bytes < max ? bytes : max;
}

int _Locale_block_max_length(const _Locale_ctype* handle) noexcept {
  return is_utf8(handle) ? 4 : max_char_size_of(handle);
}

int _Locale_mb_unshift(const _Locale_ctype*, const int* state, char* to, std::size_t room,
                       char** to_next) noexcept {
  *to_next = to;
  if (!state || *state == 0) return 0;
  if (room == 0) return -2;
  *to_next = to + 1;
  return 1;
}

unsigned short _Locale_widen_byte(const _Locale_ctype* handle, char c) noexcept {
  return wide_table(handle)[static_cast<unsigned char>(c)];
}

// The lowest byte that widens to the character, through the code page's narrowing index.
char _Locale_narrow_wide(const _Locale_ctype* handle, unsigned short wc, char dfault) noexcept {
  const unsigned short* wide = wide_table(handle);
  if (wc < 0x80 && wide[wc] == wc) return static_cast<char>(wc);
  if (wc == _Locale_NOT_A_CHARACTER) return dfault;
  if (const byte_tables* kept = reinterpret_cast<const ctype_storage*>(handle)->kept) {
    const unsigned char* block = kept->narrow[wc >> 8];
    if (block && block[wc & 0xFF] != 0) return static_cast<char>(block[wc & 0xFF] - 1);
    return wide[255] == wc ? static_cast<char>(255) : dfault;
  }
  for (int b = 0; b < 256; ++b)
    if (wide[b] == wc) return static_cast<char>(b);
  return dfault;
}

int _Locale_single_byte(const _Locale_ctype* handle) noexcept {
  return max_char_size_of(handle) == 1;
}
int _Locale_max_char_size(const _Locale_ctype* handle) noexcept { return max_char_size_of(handle); }
int _Locale_min_char_size(const _Locale_ctype*) noexcept { return 1; }

_VEK_END_NAMESPACE
