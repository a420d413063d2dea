// Locale information by identifier and information type: Windows' own answers where its table
// holds them, the installed-locale table's abbreviation and code pages, and ICU data for the
// rest; returned in the process code page (UTF-8).
#include "platform_locale/nls_locale_info.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

_VEK_BEGIN_NAMESPACE
namespace __nls {
namespace {

// The position of key in an ascending array, or -1.
template <class _Key>
int position_in(const _Key* sorted, int count, _Key key) {
  const _Key* found = std::lower_bound(sorted, sorted + count, key);
  return found != sorted + count && *found == key ? static_cast<int>(found - sorted) : -1;
}

bool is_installed_table_type(lctype_t type) {
  return type == LOCALE_SABBREVLANGNAME || type == LOCALE_IDEFAULTANSICODEPAGE ||
         type == LOCALE_IDEFAULTCODEPAGE;
}

int put_installed_table_answer(const installed_locale& row, lctype_t type, char* data, int size) {
  if (type == LOCALE_SABBREVLANGNAME)
    return put_locale_info(row.abbrev_language, static_cast<int>(std::strlen(row.abbrev_language)),
                           data, size);
  char digits[8];
  int length =
      std::snprintf(digits, sizeof digits, "%u",
                    type == LOCALE_IDEFAULTCODEPAGE ? row.oem_code_page : row.ansi_code_page);
  return put_locale_info(digits, length, data, size);
}

// The column of an information type, found directly for the types numbered below 0x60 and from
// 0x1000 to 0x100F (every type the table holds), by bisection for any other.
class column_index {
 public:
  column_index() {
    std::fill(_M_columns, _M_columns + slot_count, -1);
    for (int column = 0; column < locale_data_type_count; ++column) {
      int slot = slot_of(locale_data_types[column]);
      if (slot >= 0) _M_columns[slot] = static_cast<short>(column);
    }
  }
  int of(lctype_t type) const {
    int slot = slot_of(type);
    return slot >= 0 ? _M_columns[slot]
                     : position_in(locale_data_types, locale_data_type_count, type);
  }

 private:
  static const lctype_t low_count = 0x60, high_first = 0x1000, high_count = 0x10;
  static const int slot_count = low_count + high_count;
  static int slot_of(lctype_t type) {
    if (type < low_count) return static_cast<int>(type);
    if (type - high_first < high_count) return static_cast<int>(low_count + type - high_first);
    return -1;
  }
  short _M_columns[slot_count];
};

int column_of(lctype_t type) {
  static const column_index index;
  return index.of(type);
}

// The row of an installed identifier: the table holds the installed identifiers, so it is
// normally the installed row's own position.
int data_row_of(const installed_locale& row) {
  int index = static_cast<int>(&row - installed_locales);
  if (index < locale_data_row_count && locale_data_lcids[index] == row.lcid) return index;
  return position_in(locale_data_lcids, locale_data_row_count, row.lcid);
}

const char* value_at(int row, int column) {
  if (row < 0 || column < 0) return 0;
  unsigned short offset = locale_data_values[row * locale_data_type_count + column];
  return offset != locale_data_missing ? locale_data_pool + offset : 0;
}

}  // namespace

const char* windows_locale_value(lcid_t lcid, lctype_t type) {
  if (lcid > 0xFFFF) return 0;
  return value_at(
      position_in(locale_data_lcids, locale_data_row_count, static_cast<unsigned short>(lcid)),
      column_of(type));
}

int put_locale_info(const char* utf8, int length, char* data, int size) {
  int needed = length + 1;
  if (size == 0) return needed;
  if (size < needed) return 0;
  std::memcpy(data, utf8, length);
  data[length] = 0;
  return needed;
}

int get_locale_info(lcid_t lcid, lctype_t type, char* data, int size) {
  if (size < 0 || (size > 0 && !data)) return 0;
  const installed_locale* row = find_installed_locale(lcid);
  if (!row) return 0;
  if (const char* value = value_at(data_row_of(*row), column_of(type)))
    return put_locale_info(value, static_cast<int>(std::strlen(value)), data, size);
  if (is_installed_table_type(type)) return put_installed_table_answer(*row, type, data, size);
  return get_icu_locale_info(row->lcid, type, data, size);
}

}  // namespace __nls
_VEK_END_NAMESPACE
