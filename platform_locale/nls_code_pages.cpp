// Code pages: Windows code page numbers, their facts, and the two conversions between
// multibyte text and UTF-16.
//
// Windows' ANSI code pages convert through tables made from Windows' own (code_page_tables.cpp,
// windows_code_pages.h). The other code pages are served by ICU converters: converters are not
// safe to share between threads, and opening one costs far more than one conversion, so each
// thread keeps a few open converters of its own. Their single- and double-byte code pages
// convert through tables made from the converters wherever the tables give the converters'
// results; UTF-8 and the rest go through the converters.
#include "platform_locale/code_page_tables.h"
#include "platform_locale/windows_code_pages.h"

#include <unicode/ucnv_cb.h>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <cstring>

_VEK_BEGIN_NAMESPACE
namespace __nls {
namespace {

struct code_page_name {
  unsigned number;
  const char* icu_name;
};

// Sorted by number.
const code_page_name code_page_names[] = {
    {437, "ibm-437"},           {720, "ibm-720"},       {737, "ibm-737"},
    {775, "ibm-775"},           {850, "ibm-850"},       {852, "ibm-852"},
    {855, "ibm-855"},           {857, "ibm-857"},       {858, "ibm-858"},
    {860, "ibm-860"},           {861, "ibm-861"},       {862, "ibm-862"},
    {863, "ibm-863"},           {864, "ibm-864"},       {865, "ibm-865"},
    {866, "ibm-866"},           {869, "ibm-869"},       {874, "windows-874"},
    {932, "ibm-943_P15A-2003"}, {936, "windows-936"},   {949, "windows-949"},
    {950, "windows-950"},       {1250, "windows-1250"}, {1251, "windows-1251"},
    {1252, "windows-1252"},     {1253, "windows-1253"}, {1254, "windows-1254"},
    {1255, "windows-1255"},     {1256, "windows-1256"}, {1257, "windows-1257"},
    {1258, "windows-1258"},     {20127, "US-ASCII"},    {28591, "ISO-8859-1"},
    {65001, "UTF-8"},
};

const char* icu_name_of(unsigned code_page) {
  for (const code_page_name& entry : code_page_names)
    if (entry.number == code_page) return entry.icu_name;
  return 0;
}

// The lead-byte ranges of a multibyte converter, as at most five inclusive pairs.
void fill_lead_bytes(UConverter* converter, cp_info* info) {
  std::memset(info->lead_byte, 0, sizeof info->lead_byte);
  UConverterType type = ucnv_getType(converter);
  if (info->max_char_size < 2 || (type != UCNV_MBCS && type != UCNV_DBCS)) return;
  UBool starters[256];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_getStarters(converter, starters, &status);
  if (U_FAILURE(status)) return;
  unsigned pairs = 0;
  for (int b = 1; b < 256 && pairs < 5; ++b) {
    if (!starters[b] || starters[b - 1]) continue;
    int last = b;
    while (last + 1 < 256 && starters[last + 1]) ++last;
    info->lead_byte[2 * pairs] = static_cast<unsigned char>(b);
    info->lead_byte[2 * pairs + 1] = static_cast<unsigned char>(last);
    ++pairs;
  }
}

struct converter_slot {
  unsigned code_page;
  UConverter* converter;
  cp_info info;
  bool plain_as_itself;  // plain ASCII bytes are the same characters, both ways
  bool swaps_controls;   // the converter exchanges 0x1A, 0x1C and 0x7F (below)
};

// Plain ASCII: the zero and the printable characters. (The IBM code pages exchange some
// control characters, 0x1A, 0x1C and 0x7F.)
bool is_plain_ascii(unsigned c) { return c == 0 || (c >= 0x20 && c < 0x7F); }

// Most locale text is plain ASCII, and the code pages hold it as it is (each converter is
// asked when it opens), so such text can skip the converter.
bool writes_plain_ascii_as_itself(UConverter* converter) {
  char bytes[96];
  UChar units[96];
  int count = 0;
  for (unsigned c = 0; c < 0x80; ++c)
    if (is_plain_ascii(c)) bytes[count++] = static_cast<char>(c);
  UErrorCode status = U_ZERO_ERROR;
  if (ucnv_toUChars(converter, units, count, bytes, count, &status) != count || U_FAILURE(status))
    return false;
  for (int i = 0; i < count; ++i)
    if (units[i] != static_cast<unsigned char>(bytes[i])) return false;
  char back[96];
  if (ucnv_fromUChars(converter, back, count, units, count, &status) != count || U_FAILURE(status))
    return false;
  return std::memcmp(bytes, back, count) == 0;
}

// ICU's IBM tables (437, 850, ... and the 932 table) read the bytes 0x1A, 0x1C and 0x7F as
// U+001C, U+007F and U+001A, where the platform maps every byte below 0x80 to itself; such a
// converter's results are mended, so that a DEL or a Ctrl-Z keeps its value through a file.
const unsigned char exchanged_bytes[3] = {0x1A, 0x1C, 0x7F};
const UChar exchanged_units[3] = {0x1C, 0x7F, 0x1A};

bool exchanges_controls(UConverter* converter) {
  UChar units[3];
  UErrorCode status = U_ZERO_ERROR;
  const int count = ucnv_toUChars(converter, units, 3,
                                  reinterpret_cast<const char*>(exchanged_bytes), 3, &status);
  return U_SUCCESS(status) && count == 3 && std::memcmp(units, exchanged_units, sizeof units) == 0;
}

// What the converter reads for one of the three bytes back to the byte's own character.
UChar mended_unit(UChar unit) {
  for (int i = 0; i < 3; ++i)
    if (unit == exchanged_units[i]) return exchanged_bytes[i];
  return unit;
}
// A character to what the converter writes as that character's own byte.
UChar unit_for_converter(UChar unit) {
  for (int i = 0; i < 3; ++i)
    if (unit == exchanged_bytes[i]) return exchanged_units[i];
  return unit;
}

bool holds_exchanged_controls(const UChar* src, int length) {
  for (int i = 0; i < length; ++i)
    if (unit_for_converter(src[i]) != src[i]) return true;
  return false;
}

// A copy of wide text with the three characters turned into the units the converter writes as
// their own bytes; null when memory runs out. The caller frees the result.
UChar* controls_for_converter(const UChar* src, int length) {
  UChar* result = static_cast<UChar*>(std::malloc(sizeof(UChar) * length));
  if (!result) return 0;
  for (int i = 0; i < length; ++i) result[i] = unit_for_converter(src[i]);
  return result;
}

UConverter* open_converter(unsigned code_page) {
  const char* name = icu_name_of(code_page);
  if (!name) return 0;
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(name, &status);
  if (U_FAILURE(status)) return 0;
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, 0, 0, 0, &status);
  ucnv_setSubstChars(converter, "?", 1, &status);
  if (U_FAILURE(status)) {
    ucnv_close(converter);
    return 0;
  }
  return converter;
}

class converter_cache {
 public:
  ~converter_cache() {
    for (converter_slot& slot : _M_slots)
      if (slot.converter) ucnv_close(slot.converter);
  }

  const converter_slot* find(unsigned code_page) {
    code_page = real_code_page(code_page);
    for (converter_slot& slot : _M_slots)
      if (slot.converter && slot.code_page == code_page) return &slot;
    UConverter* converter = open_converter(code_page);
    if (!converter) return 0;
    converter_slot& slot = _M_slots[_M_next];
    _M_next = (_M_next + 1) % slot_count;
    if (slot.converter) ucnv_close(slot.converter);
    slot.code_page = code_page;
    slot.converter = converter;
    slot.info.max_char_size = static_cast<unsigned>(ucnv_getMaxCharSize(converter));
    slot.info.default_char[0] = '?';
    slot.info.default_char[1] = 0;
    fill_lead_bytes(converter, &slot.info);
    slot.plain_as_itself = writes_plain_ascii_as_itself(converter);
    ucnv_reset(converter);
    slot.swaps_controls = exchanges_controls(converter);
    ucnv_reset(converter);
    return &slot;
  }

 private:
  static const unsigned slot_count = 4;
  converter_slot _M_slots[slot_count] = {};
  unsigned _M_next = 0;
};

thread_local converter_cache converters;

unsigned unit_value(char c) { return static_cast<unsigned char>(c); }
unsigned unit_value(UChar c) { return c; }

// Converts plain ASCII text unit for unit, by the contract of the two conversions; -1 when the
// text is not all plain ASCII.
template <class _From, class _To>
int convert_plain_ascii(const _From* src, int length, _To* dst, int capacity) {
  for (int i = 0; i < length; ++i)
    if (!is_plain_ascii(unit_value(src[i]))) return -1;
  if (capacity == 0) return length;
  if (capacity < length) return 0;
  for (int i = 0; i < length; ++i) dst[i] = static_cast<_To>(src[i]);
  return length;
}

// Substitutes the default character for every character the code page lacks and notes that it
// did. (ICU's own substituting callback writes nothing for the characters Unicode marks as
// ignorable, U+200B or U+FEFF; the platform writes the default character for them too.)
void substitute_and_record(const void* context, UConverterFromUnicodeArgs* args, const UChar*,
                           int32_t, UChar32, UConverterCallbackReason reason, UErrorCode* status) {
  if (reason > UCNV_IRREGULAR) return;
  *static_cast<bool*>(const_cast<void*>(context)) = true;
  *status = U_ZERO_ERROR;
  ucnv_cbFromUWriteSub(args, 0, status);
}

// Runs one conversion step over the whole input into dst; with a capacity of 0 it only counts
// the output, through a scratch buffer. Unlike ICU's string functions, nothing is written
// after the converted text. Returns the count, or 0 for any failure.
template <class _From, class _To, class _Step>
int convert_all(const _From* src, int length, _To* dst, int capacity, _Step step) {
  const _From* from = src;
  const _From* end = src + length;
  UErrorCode status = U_ZERO_ERROR;
  if (capacity > 0) {
    _To* to = dst;
    step(&to, dst + capacity, &from, end, &status);
    return U_FAILURE(status) ? 0 : static_cast<int>(to - dst);
  }
  _To scratch[256];
  int total = 0;
  do {
    status = U_ZERO_ERROR;
    _To* to = scratch;
    step(&to, scratch + 256, &from, end, &status);
    total += static_cast<int>(to - scratch);
  } while (status == U_BUFFER_OVERFLOW_ERROR);
  return U_FAILURE(status) ? 0 : total;
}

// Composes base characters with the combining marks that follow them; null when nothing
// changes. Only pairs are composed: a character on its own is never replaced, so singletons
// such as the angstrom sign or the compatibility ideographs, which full normalisation would
// map to other characters, reach the code page as they are. The caller frees the result.
UChar* composed_copy(const UChar* src, int length, int* composed_length) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  if (U_FAILURE(status)) return 0;
  int first = 1;
  while (first < length && unorm2_composePair(nfc, src[first - 1], src[first]) < 0) ++first;
  if (first >= length) return 0;
  UChar* result = static_cast<UChar*>(std::malloc(sizeof(UChar) * length));
  if (!result) return 0;
  int count = 0;
  for (int i = 0; i < length; ++i) {
    const UChar32 pair = count > 0 ? unorm2_composePair(nfc, result[count - 1], src[i]) : -1;
    if (pair >= 0 && pair <= 0xFFFF)
      result[count - 1] = static_cast<UChar>(pair);
    else
      result[count++] = src[i];
  }
  *composed_length = count;
  return result;
}

bool holds_surrogates(const UChar* src, int length) {
  for (int i = 0; i < length; ++i)
    if ((src[i] & 0xF800) == 0xD800) return true;
  return false;
}

}  // namespace

unsigned real_code_page(unsigned code_page) {
  if (code_page == code_page_acp) return code_page_utf8;
  if (code_page == code_page_oemcp) return 437;
  return code_page;
}

bool converter_maps_sequences(unsigned code_page) {
  const converter_slot* slot = converters.find(code_page);
  if (!slot) return false;
  UErrorCode status = U_ZERO_ERROR;
  USet* set = uset_openEmpty();
  ucnv_getUnicodeSet(slot->converter, set, UCNV_ROUNDTRIP_AND_FALLBACK_SET, &status);
  bool sequences = U_FAILURE(status);
  for (int32_t i = uset_getItemCount(set) - 1; i >= 0 && !sequences; --i) {
    UChar32 start, end;
    UChar text[8];
    status = U_ZERO_ERROR;
    sequences = uset_getItem(set, i, &start, &end, text, 8, &status) != 0;
  }
  uset_close(set);
  return sequences;
}

bool converter_lead_bytes(unsigned code_page, unsigned char* lead) {
  const converter_slot* slot = converters.find(code_page);
  if (!slot) return false;
  std::memset(lead, 0, 256);
  if (slot->info.max_char_size < 2) return true;
  UBool starters[256];
  UErrorCode status = U_ZERO_ERROR;
  ucnv_getStarters(slot->converter, starters, &status);
  for (int b = 0; b < 256; ++b) lead[b] = starters[b] ? 1 : 0;
  return U_SUCCESS(status);
}

// Windows' code pages have the facts of Windows' tables; the others those of their converters.
bool get_cp_info(unsigned code_page, cp_info* info) {
  if (!info) return false;
  if (const windows_code_page* page = windows_code_page_of(real_code_page(code_page))) {
    info->max_char_size = page->max_char_size;
    info->default_char[0] = '?';
    info->default_char[1] = 0;
    std::memcpy(info->lead_byte, page->lead_ranges, sizeof info->lead_byte);
    return true;
  }
  const converter_slot* slot = converters.find(code_page);
  if (!slot) return false;
  *info = slot->info;
  return true;
}

int converter_multi_byte_to_wide_char(unsigned code_page, const char* src, int length, UChar* dst,
                                      int capacity) {
  const converter_slot* slot = converters.find(code_page);
  if (!slot) return 0;
  int ascii = slot->plain_as_itself ? convert_plain_ascii(src, length, dst, capacity) : -1;
  if (ascii >= 0) return ascii;
  UConverter* converter = slot->converter;
  ucnv_resetToUnicode(converter);
  ucnv_setFallback(converter, false);  // a byte reads as its own character or not at all
  const int count =
      convert_all(src, length, dst, capacity,
                  [converter](UChar** to, const UChar* to_end, const char** from,
                              const char* from_end, UErrorCode* status) {
                    ucnv_toUnicode(converter, to, to_end, from, from_end, 0, true, status);
                  });
  if (slot->swaps_controls && capacity > 0)
    for (int i = 0; i < count; ++i) dst[i] = mended_unit(dst[i]);
  return count;
}

int converter_wide_char_to_multi_byte(unsigned code_page, unsigned flags, const UChar* src,
                                      int length, char* dst, int capacity, bool* used_default) {
  const converter_slot* slot = converters.find(code_page);
  if (!slot) return 0;
  if (used_default) *used_default = false;
  int ascii = slot->plain_as_itself ? convert_plain_ascii(src, length, dst, capacity) : -1;
  if (ascii >= 0) return ascii;
  UConverter* converter = slot->converter;
  UChar* controls = 0;
  if (slot->swaps_controls && holds_exchanged_controls(src, length)) {
    controls = controls_for_converter(src, length);
    if (!controls) return 0;
    src = controls;
  }
  UChar* composed = 0;
  if (flags & WC_COMPOSITECHECK) composed = composed_copy(src, length, &length);
  bool substituted = false;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_resetFromUnicode(converter);
  ucnv_setFallback(converter, (flags & WC_BEST_FIT) != 0);
  ucnv_setFromUCallBack(converter, substitute_and_record, &substituted, 0, 0, &status);
  int count = U_FAILURE(status)
                  ? 0
                  : convert_all(composed ? composed : src, length, dst, capacity,
                                [converter](char** to, const char* to_end, const UChar** from,
                                            const UChar* from_end, UErrorCode* step_status) {
                                  ucnv_fromUnicode(converter, to, to_end, from, from_end, 0, true,
                                                   step_status);
                                });
  std::free(composed);
  std::free(controls);
  if (used_default) *used_default = substituted;
  return count;
}

int multi_byte_to_wide_char(unsigned code_page, unsigned, const char* src, int length, UChar* dst,
                            int capacity) {
  if (!src || length == 0 || length < -1 || capacity < 0 || (capacity > 0 && !dst)) return 0;
  if (length == -1) length = static_cast<int>(std::strlen(src)) + 1;
  const to_wide_table* table = to_wide_table_of(code_page);
  if (table && table->strings_exact)
    return table_multi_byte_to_wide_char(*table, src, length, dst, capacity);
  return converter_multi_byte_to_wide_char(code_page, src, length, dst, capacity);
}

// Composition comes first, as the converters' path does it; text with surrogates goes to the
// converters, which take a pair as one character, unless the table does so too.
int wide_char_to_multi_byte(unsigned code_page, unsigned flags, const UChar* src, int length,
                            char* dst, int capacity, bool* used_default) {
  if (!src || length == 0 || length < -1 || capacity < 0 || (capacity > 0 && !dst)) return 0;
  if (length == -1) length = u_strlen(src) + 1;
  const from_wide_table* table = from_wide_table_of(code_page, (flags & WC_BEST_FIT) != 0);
  if (table && !table->pairs_as_default && holds_surrogates(src, length)) table = 0;
  if (!table || !table->strings_exact)
    return converter_wide_char_to_multi_byte(code_page, flags, src, length, dst, capacity,
                                             used_default);
  UChar* composed = 0;
  if (flags & WC_COMPOSITECHECK) composed = composed_copy(src, length, &length);
  const int count = table_wide_char_to_multi_byte(*table, composed ? composed : src, length, dst,
                                                  capacity, used_default);
  std::free(composed);
  return count;
}

}  // namespace __nls
_VEK_END_NAMESPACE
