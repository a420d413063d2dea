// vek internal: the two sources of locale information, Windows' own answers (the table that
// scripts/gen_locale_data.py generates into nls_locale_data.cpp from windows-locale-data.tsv)
// and ICU data, and the contract both answer by.
#ifndef _VEK_PLATFORM_LOCALE_NLS_LOCALE_INFO_H
#define _VEK_PLATFORM_LOCALE_NLS_LOCALE_INFO_H

#include "platform_locale/nls.h"

_VEK_BEGIN_NAMESPACE
namespace __nls {

// The table: one row per identifier (ascending), one column per information type (ascending);
// each cell is the offset of a UTF-8 value in the pool, or locale_data_missing.
extern const lctype_t locale_data_types[];
extern const int locale_data_type_count;
extern const unsigned short locale_data_lcids[];
extern const int locale_data_row_count;
extern const char locale_data_pool[];
extern const unsigned short locale_data_values[];
const unsigned short locale_data_missing = 0xFFFF;

// Windows' answer (UTF-8) for an installed identifier, or null when the table lacks it. An
// empty answer is an answer.
const char* windows_locale_value(lcid_t lcid, lctype_t type);

// Writes length bytes of UTF-8 and a terminating zero into data as get_locale_info does: the
// size with the zero, the size needed when size is 0, and 0 when data is too small.
int put_locale_info(const char* utf8, int length, char* data, int size);

}  // namespace __nls
_VEK_END_NAMESPACE

#endif
