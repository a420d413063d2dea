// Conversion tables of the single- and double-byte code pages, made at first use: for the code
// pages Windows publishes tables for, from those (windows_code_page_data.cpp); for the others,
// from the converter-driven conversions one character at a time: every byte, and every trail
// byte after each lead byte, to UTF-16; every UTF-16 unit back, without and with best-fit
// characters.
//
// A code page's tables are made under one lock, so each is made once, and published through
// an atomic pointer that readers load without the lock.
#include "platform_locale/code_page_tables.h"

#include "platform_locale/windows_code_pages.h"

#include <vek/__threads>

#include <atomic>
#include <cstdlib>
#include <cstring>

_VEK_BEGIN_NAMESPACE
namespace __nls {
namespace {

const unsigned flags_exact = WC_COMPOSITECHECK | WC_SEPCHARS;

bool is_listed_lead(const cp_info& info, unsigned b) {
  if (info.max_char_size < 2) return false;
  for (int i = 0; i < 12 && info.lead_byte[i] != 0; i += 2)
    if (b >= info.lead_byte[i] && b <= info.lead_byte[i + 1]) return true;
  return false;
}

// The unit the bytes convert to as one character; no_unit when they are none or convert to
// more than one unit (which then makes strings convert otherwise than unit by unit).
unsigned short character_of(unsigned code_page, const char* bytes, int count, bool* exact) {
  UChar units[4];
  const int n = converter_multi_byte_to_wide_char(code_page, bytes, count, units, 4);
  if (n > 1 || (n == 1 && units[0] == to_wide_table::no_unit)) *exact = false;
  return n == 1 ? units[0] : static_cast<unsigned short>(to_wide_table::no_unit);
}

int count_leads(const unsigned char* lead) {
  int n = 0;
  for (int b = 0; b < 256; ++b) n += lead[b];
  return n;
}

// The converter's unit of every byte and pair the table leaves room for.
void fill_from_converter(unsigned code_page, to_wide_table* table, unsigned short* storage) {
  unsigned char own[256];
  if (!converter_lead_bytes(code_page, own) || std::memcmp(own, table->lead, sizeof own) != 0)
    table->strings_exact = false;
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    if (!table->lead[b]) {
      table->single[b] = character_of(code_page, &byte, 1, &table->strings_exact);
      continue;
    }
    for (int t = 0; t < 256; ++t) {
      const char pair[2] = {byte, static_cast<char>(t)};
      storage[t] = character_of(code_page, pair, 2, &table->strings_exact);
    }
    storage += 256;
  }
}

// Windows' unit of every byte and pair; the pairs its table leaves out are no character.
void fill_from_windows(const windows_code_page& page, to_wide_table* table,
                       unsigned short* storage) {
  std::memset(storage, 0xFF, sizeof(unsigned short) * 256 * count_leads(table->lead));
  unsigned short* pairs_of[256] = {};
  for (int b = 0; b < 256; ++b) {
    if (!table->lead[b]) {
      table->single[b] = page.single_units[b];
      continue;
    }
    pairs_of[b] = storage;
    storage += 256;
  }
  for (int i = 0; i < page.lead_byte_count; ++i) {
    const windows_lead_byte& lead = page.lead_bytes[i];
    if (!pairs_of[lead.lead]) continue;  // the generator checks that none is missing
    std::memcpy(pairs_of[lead.lead] + lead.first_trail, page.pair_units + lead.offset,
                sizeof(unsigned short) * (lead.last_trail - lead.first_trail + 1));
  }
}

to_wide_table* make_to_wide(unsigned code_page) {
  cp_info info;
  if (!get_cp_info(code_page, &info) || info.max_char_size > 2) return 0;
  unsigned char listed[256];
  for (int b = 0; b < 256; ++b) listed[b] = is_listed_lead(info, b) ? 1 : 0;
  const int leads = count_leads(listed);
  void* block = std::calloc(1, sizeof(to_wide_table) + sizeof(unsigned short) * 256 * leads);
  if (!block) return 0;
  to_wide_table* table = static_cast<to_wide_table*>(block);
  table->max_char_size = info.max_char_size;
  table->strings_exact = true;
  std::memcpy(table->lead, listed, sizeof listed);
  for (int b = 0; b < 256; ++b) table->single[b] = to_wide_table::no_unit;
  unsigned short* storage = reinterpret_cast<unsigned short*>(table + 1);
  if (const windows_code_page* page = windows_code_page_of(code_page))
    fill_from_windows(*page, table, storage);
  else
    fill_from_converter(code_page, table, storage);
  for (int b = 0; b < 256; ++b) {
    if (!listed[b]) continue;
    table->pairs[b] = storage;
    storage += 256;
  }
  return table;
}

// The entry of one unit; false when the result has no entry form.
bool entry_of(unsigned code_page, unsigned flags, UChar unit, unsigned short* entry) {
  char bytes[4];
  bool used_default = false;
  const int n =
      converter_wide_char_to_multi_byte(code_page, flags, &unit, 1, bytes, 4, &used_default);
  const unsigned char first = static_cast<unsigned char>(bytes[0]);
  if (n == 0) return false;
  if (used_default) {
    *entry = from_wide_table::default_char;
    return n == 1 && bytes[0] == '?';
  }
  if (n == 1) {
    *entry = static_cast<unsigned short>(from_wide_table::single_mark | first);
    return true;
  }
  *entry = static_cast<unsigned short>(first << 8 | static_cast<unsigned char>(bytes[1]));
  return n == 2 && first >= 0x80;
}

// Every unit's entry as the converter writes the unit alone; false when one has no entry form.
bool fill_entries_from_converter(unsigned code_page, bool best_fit, unsigned short* entries) {
  const unsigned flags = best_fit ? flags_exact | WC_BEST_FIT : flags_exact;
  for (unsigned unit = 0; unit < 0x10000; ++unit)
    if (!entry_of(code_page, flags, static_cast<UChar>(unit), &entries[unit])) return false;
  return true;
}

unsigned short entry_of_code(unsigned code) {
  return static_cast<unsigned short>(code < 0x100 ? from_wide_table::single_mark | code : code);
}

// The unit the bytes of an entry read as.
unsigned short unit_read_from(const to_wide_table& table, unsigned short entry) {
  if (entry >> 8 == from_wide_table::single_mark >> 8) return table.single[entry & 0xFF];
  const unsigned lead = entry >> 8;
  return table.lead[lead] ? table.pairs[lead][entry & 0xFF]
                          : static_cast<unsigned short>(to_wide_table::no_unit);
}

// Windows' entries: the lowest bytes that read as a unit, then the runs that write units
// otherwise (best fits among them); without best fit, only the entries that read back as
// their unit.
void fill_entries_from_windows(const windows_code_page& page, const to_wide_table& bytes,
                               bool best_fit, unsigned short* entries) {
  std::memset(entries, 0, sizeof(unsigned short) << 16);  // all the default character
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned short unit = bytes.single[b];
    if (unit != to_wide_table::no_unit && entries[unit] == from_wide_table::default_char)
      entries[unit] = entry_of_code(b);
  }
  for (unsigned lead = 0; lead < 256; ++lead) {
    if (!bytes.lead[lead]) continue;
    for (unsigned t = 0; t < 256; ++t) {
      const unsigned short unit = bytes.pairs[lead][t];
      if (unit != to_wide_table::no_unit && entries[unit] == from_wide_table::default_char)
        entries[unit] = entry_of_code(lead << 8 | t);
    }
  }
  for (int i = 0; i < page.wide_run_count; ++i) {
    const windows_wide_run& run = page.wide_runs[i];
    for (unsigned k = 0; k < run.count; ++k)
      entries[(run.first_unit + k) & 0xFFFF] = entry_of_code(run.code + k);
  }
  if (best_fit) return;
  for (unsigned unit = 0; unit < 0x10000; ++unit)
    if (entries[unit] != from_wide_table::default_char &&
        unit_read_from(bytes, entries[unit]) != unit)
      entries[unit] = from_wide_table::default_char;
}

const unsigned short all_default[256] = {};

// The table of the entries: blocks whose entries are all the default character share one
// block.
from_wide_table* packed_table(const unsigned short* entries) {
  bool shared[256];
  int own_blocks = 0;
  for (unsigned high = 0; high < 256; ++high) {
    shared[high] = std::memcmp(entries + (high << 8), all_default, sizeof all_default) == 0;
    own_blocks += !shared[high];
  }
  void* block = std::malloc(sizeof(from_wide_table) + sizeof(unsigned short) * 256 * own_blocks);
  if (!block) return 0;
  from_wide_table* table = static_cast<from_wide_table*>(block);
  unsigned short* storage = reinterpret_cast<unsigned short*>(table + 1);
  for (unsigned high = 0; high < 256; ++high) {
    if (shared[high]) {
      table->blocks[high] = all_default;
      continue;
    }
    std::memcpy(storage, entries + (high << 8), sizeof all_default);
    table->blocks[high] = storage;
    storage += 256;
  }
  return table;
}

from_wide_table* make_from_wide(unsigned code_page, const to_wide_table& bytes, bool best_fit) {
  unsigned short* entries = static_cast<unsigned short*>(std::malloc(sizeof(unsigned short) << 16));
  if (!entries) return 0;
  const windows_code_page* page = windows_code_page_of(code_page);
  from_wide_table* table = 0;
  if (page) fill_entries_from_windows(*page, bytes, best_fit, entries);
  if (page || fill_entries_from_converter(code_page, best_fit, entries))
    table = packed_table(entries);
  std::free(entries);
  if (!table) return 0;
  table->strings_exact = page || !converter_maps_sequences(code_page);
  table->pairs_as_default = page != 0;
  return table;
}

// The tables of one code page: that of the bytes, then the exact and the best-fit table of the
// units. A table whose making failed is marked as tried, so that the failure is not repeated on
// every call.
enum { bytes_table, exact_table, best_fit_table, table_kinds };
struct kept_tables {
  std::atomic<unsigned> code_page;  // 0 for a free slot
  std::atomic<const void*> table[table_kinds];
  std::atomic<bool> tried[table_kinds];
};

const int slot_count = 40;  // more than the code pages the converters serve
kept_tables kept[slot_count];
}  // namespace

// Reached by the fork handlers too (runtime/process_locks.h).
_MURX_mutex_base __code_page_tables_lock;

namespace {
_MURX_mutex_base& making_lock = __code_page_tables_lock;

kept_tables* slot_of(unsigned code_page) {
  for (kept_tables& slot : kept) {
    const unsigned held = slot.code_page.load(std::memory_order_acquire);
    if (held == code_page) return &slot;
    if (held == 0) return 0;
  }
  return 0;
}

// Under the lock: the slot of the code page, claimed when there is none yet.
kept_tables* claimed_slot(unsigned code_page) {
  for (kept_tables& slot : kept) {
    const unsigned held = slot.code_page.load(std::memory_order_relaxed);
    if (held == code_page) return &slot;
    if (held == 0) {
      slot.code_page.store(code_page, std::memory_order_release);
      return &slot;
    }
  }
  return 0;
}

template <class _Make>
const void* kept_or_made(unsigned code_page, int kind, _Make make) {
  if (kept_tables* slot = slot_of(code_page)) {
    const void* table = slot->table[kind].load(std::memory_order_acquire);
    if (table || slot->tried[kind].load(std::memory_order_acquire)) return table;
  }
  making_lock._M_acquire_lock();
  kept_tables* slot = claimed_slot(code_page);
  const void* table = 0;
  if (slot) {
    table = slot->table[kind].load(std::memory_order_relaxed);
    if (!table && !slot->tried[kind].load(std::memory_order_relaxed)) {
      table = make();
      slot->table[kind].store(table, std::memory_order_release);
      slot->tried[kind].store(true, std::memory_order_release);
    }
  }
  making_lock._M_release_lock();
  return table;
}

bool is_high_surrogate(UChar unit) { return (unit & 0xFC00) == 0xD800; }
bool is_low_surrogate(UChar unit) { return (unit & 0xFC00) == 0xDC00; }

}  // namespace

const to_wide_table* to_wide_table_of(unsigned code_page) {
  code_page = real_code_page(code_page);
  if (code_page == code_page_utf8) return 0;
  return static_cast<const to_wide_table*>(
      kept_or_made(code_page, bytes_table, [code_page] { return make_to_wide(code_page); }));
}

// The units' tables serve only code pages whose bytes have one, made first (and not under the
// lock that the making of the units' table holds).
const from_wide_table* from_wide_table_of(unsigned code_page, bool best_fit) {
  code_page = real_code_page(code_page);
  const to_wide_table* bytes = code_page == code_page_utf8 ? 0 : to_wide_table_of(code_page);
  if (!bytes) return 0;
  return static_cast<const from_wide_table*>(kept_or_made(
      code_page, best_fit ? best_fit_table : exact_table,
      [code_page, bytes, best_fit] { return make_from_wide(code_page, *bytes, best_fit); }));
}

int table_multi_byte_to_wide_char(const to_wide_table& table, const char* src, int length,
                                  UChar* dst, int capacity) {
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(src);
  int count = 0;
  for (int i = 0; i < length; ++count) {
    const unsigned char b = bytes[i++];
    unsigned short unit = table.single[b];
    if (table.lead[b]) {
      if (i == length) return 0;
      unit = table.pairs[b][bytes[i++]];
    }
    if (unit == to_wide_table::no_unit || (capacity > 0 && count == capacity)) return 0;
    if (capacity > 0) dst[count] = unit;
  }
  return count;
}

int table_wide_char_to_multi_byte(const from_wide_table& table, const UChar* src, int length,
                                  char* dst, int capacity, bool* used_default) {
  bool substituted = false;
  int count = 0;
  for (int i = 0; i < length; ++i) {
    const unsigned short entry = table.entry(src[i]);
    substituted = substituted || entry == from_wide_table::default_char;
    // A surrogate pair is one character, which no table holds: one default character.
    if (is_high_surrogate(src[i]) && i + 1 < length && is_low_surrogate(src[i + 1])) ++i;
    char bytes[2];
    const int n = from_wide_table::bytes_of(entry, bytes);
    if (capacity > 0 && count + n > capacity) {
      count = 0;
      break;
    }
    if (capacity > 0) std::memcpy(dst + count, bytes, n);
    count += n;
  }
  if (used_default) *used_default = substituted;
  return count;
}

}  // namespace __nls
_VEK_END_NAMESPACE
