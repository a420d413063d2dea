// vek internal: Windows' own conversions of its ANSI code pages (874, 932, 936, 949, 950 and
// 1250 to 1258), generated into windows_code_page_data.cpp by scripts/gen_code_page_tables.py
// from the tables Windows publishes. The lookup tables of code_page_tables.cpp are made from
// them; these code pages need no converter.
#ifndef _VEK_PLATFORM_LOCALE_WINDOWS_CODE_PAGES_H
#define _VEK_PLATFORM_LOCALE_WINDOWS_CODE_PAGES_H

#include <vek/__config>

_VEK_BEGIN_NAMESPACE
namespace __nls {

// The units of one lead byte's trail bytes first_trail to last_trail, from pair_units[offset].
struct windows_lead_byte {
  unsigned char lead, first_trail, last_trail;
  unsigned offset;
};

// Units first_unit to first_unit + count - 1, written as the byte codes code to code + count - 1
// (a code is a byte, or a pair as lead << 8 | trail).
struct windows_wide_run {
  unsigned short first_unit, count, code;
};

// A code page as Windows converts it. A byte or a pair reads as its unit, or is no character
// when the unit is windows_no_unit. A unit is written as its run's code where a run holds it,
// else as the lowest bytes that read as it, else as the default character '?'.
enum : unsigned short { windows_no_unit = 0xFFFF };
struct windows_code_page {
  unsigned number;
  unsigned max_char_size;              // 1 or 2
  unsigned char lead_ranges[12];       // inclusive pairs, ended by a pair of zeros
  const unsigned short* single_units;  // 256: each byte alone, windows_no_unit for lead bytes
  const unsigned short* pair_units;
  const windows_lead_byte* lead_bytes;  // the lead bytes that have characters, ascending
  int lead_byte_count;
  const windows_wide_run* wide_runs;  // ascending by unit
  int wide_run_count;
};

extern const windows_code_page windows_code_pages[];  // ascending by number
extern const int windows_code_page_count;

// The code page of a number, or null for a code page Windows' tables do not describe.
inline const windows_code_page* windows_code_page_of(unsigned number) {
  for (int i = 0; i < windows_code_page_count; ++i)
    if (windows_code_pages[i].number == number) return &windows_code_pages[i];
  return 0;
}

}  // namespace __nls
_VEK_END_NAMESPACE

#endif
