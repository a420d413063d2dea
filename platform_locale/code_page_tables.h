// vek internal: conversion tables of the single- and double-byte code pages.
//
// Each table is made once per process, at its first use: for the code pages Windows publishes
// tables for, from those (windows_code_pages.h), so that a lookup gives what Windows gives; for
// the others, from the converter-driven conversions of nls_code_pages.cpp taken one character
// at a time, so that a lookup gives what those conversions give. Tables are shared by every
// thread and never freed.
#ifndef _VEK_PLATFORM_LOCALE_CODE_PAGE_TABLES_H
#define _VEK_PLATFORM_LOCALE_CODE_PAGE_TABLES_H

#include "platform_locale/nls.h"

_VEK_BEGIN_NAMESPACE
namespace __nls {

// Bytes to UTF-16.
struct to_wide_table {
  enum : unsigned short { no_unit = 0xFFFF };  // the bytes are no character
  unsigned max_char_size;                      // 1 or 2
  bool strings_exact;          // whole strings convert as the concatenation of their characters
  unsigned char lead[256];     // 1 for the lead bytes the code page facts list
  unsigned short single[256];  // a byte alone; no_unit for lead bytes
  const unsigned short* pairs[256];  // per lead byte, the unit of each trail byte; else null
};

// UTF-16 units to bytes, one unit at a time. An entry is the default character (which a code
// page lacking the unit writes), a single byte b as single_mark | b, or a pair as
// lead << 8 | trail (lead bytes are never below 0x80).
struct from_wide_table {
  enum : unsigned short { default_char = 0, single_mark = 0x100 };
  bool strings_exact;     // strings without surrogates convert as the concatenation of their units
  bool pairs_as_default;  // and strings with surrogates too, a pair as one default character
  const unsigned short* blocks[256];  // by the unit's high byte, 256 entries each
  unsigned short entry(unsigned short unit) const { return blocks[unit >> 8][unit & 0xFF]; }
  // The bytes of an entry into out (two bytes of room); their count.
  static int bytes_of(unsigned short entry, char* out) {
    if (entry == default_char) {
      out[0] = '?';
      return 1;
    }
    if (entry >> 8 == single_mark >> 8) {
      out[0] = static_cast<char>(entry & 0xFF);
      return 1;
    }
    out[0] = static_cast<char>(entry >> 8);
    out[1] = static_cast<char>(entry & 0xFF);
    return 2;
  }
};

// The tables of a code page; null for UTF-8, unknown code pages and when memory runs out.
const to_wide_table* to_wide_table_of(unsigned code_page);
const from_wide_table* from_wide_table_of(unsigned code_page, bool best_fit);

// String conversions through the tables, with the contracts of multi_byte_to_wide_char and
// wide_char_to_multi_byte for a length of at least 1 (wide text without surrogates, unless the
// table takes a pair as one default character).
int table_multi_byte_to_wide_char(const to_wide_table& table, const char* src, int length,
                                  UChar* dst, int capacity);
int table_wide_char_to_multi_byte(const from_wide_table& table, const UChar* src, int length,
                                  char* dst, int capacity, bool* used_default);

// The conversions through the converters themselves, with the contracts of
// multi_byte_to_wide_char and wide_char_to_multi_byte; the tables are made from them.
int converter_multi_byte_to_wide_char(unsigned code_page, const char* src, int length, UChar* dst,
                                      int capacity);
int converter_wide_char_to_multi_byte(unsigned code_page, unsigned flags, const UChar* src,
                                      int length, char* dst, int capacity, bool* used_default);
// The code page a number stands for: the placeholders are UTF-8 and code page 437.
unsigned real_code_page(unsigned code_page);
// Whether the code page's converter maps some sequences of several characters as one.
bool converter_maps_sequences(unsigned code_page);
// The converter's own lead bytes: 1 for each byte that starts a character of two bytes.
bool converter_lead_bytes(unsigned code_page, unsigned char* lead);

}  // namespace __nls
_VEK_END_NAMESPACE

#endif
