// Code pages: Windows code page numbers served by ICU converters, their facts, and the two
// conversions between multibyte text and UTF-16.
//
// Converters are not safe to share between threads, and opening one costs far more than one
// conversion, so each thread keeps a few open converters of its own.
#include "platform_locale/nls.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>

#include <cstdlib>
#include <cstring>

namespace _VEK {
namespace __nls {
namespace {

struct code_page_name {
  unsigned number;
  const char* icu_name;
};

// Sorted by number.
const code_page_name code_page_names[] = {
    {437, "ibm-437"},       {720, "ibm-720"},       {737, "ibm-737"},
    {775, "ibm-775"},       {850, "ibm-850"},       {852, "ibm-852"},
    {855, "ibm-855"},       {857, "ibm-857"},       {858, "ibm-858"},
    {860, "ibm-860"},       {861, "ibm-861"},       {862, "ibm-862"},
    {863, "ibm-863"},       {864, "ibm-864"},       {865, "ibm-865"},
    {866, "ibm-866"},       {869, "ibm-869"},       {874, "windows-874"},
    {932, "ibm-943_P15A-2003"}, {936, "windows-936"}, {949, "windows-949"},
    {950, "windows-950"},   {1250, "windows-1250"}, {1251, "windows-1251"},
    {1252, "windows-1252"}, {1253, "windows-1253"}, {1254, "windows-1254"},
    {1255, "windows-1255"}, {1256, "windows-1256"}, {1257, "windows-1257"},
    {1258, "windows-1258"}, {20127, "US-ASCII"},    {28591, "ISO-8859-1"},
    {65001, "UTF-8"},
};

unsigned real_code_page(unsigned code_page) {
  if (code_page == code_page_acp) return code_page_utf8;
  if (code_page == code_page_oemcp) return 437;
  return code_page;
}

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
};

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
    return &slot;
  }

 private:
  static const unsigned slot_count = 4;
  converter_slot _M_slots[slot_count] = {};
  unsigned _M_next = 0;
};

thread_local converter_cache converters;

UConverter* converter_for(unsigned code_page) {
  const converter_slot* slot = converters.find(code_page);
  return slot ? slot->converter : 0;
}

// Substitutes the default character like the standard callback and notes that it did.
void substitute_and_record(const void* context, UConverterFromUnicodeArgs* args,
                           const UChar* units, int32_t length, UChar32 code_point,
                           UConverterCallbackReason reason, UErrorCode* status) {
  if (reason <= UCNV_IRREGULAR) *static_cast<bool*>(const_cast<void*>(context)) = true;
  UCNV_FROM_U_CALLBACK_SUBSTITUTE(0, args, units, length, code_point, reason, status);
}

// A conversion's count, or 0 for any failure; a preflight's overflow is its success.
int count_or_failure(int32_t count, UErrorCode status, int capacity) {
  if (status == U_BUFFER_OVERFLOW_ERROR && capacity == 0) return count;
  if (U_FAILURE(status) || count > capacity) return 0;
  return count;
}

// Composes base characters with their combining marks; null when nothing changes or the
// text cannot be composed. The caller frees the result.
UChar* composed_copy(const UChar* src, int length, int* composed_length) {
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
  if (U_FAILURE(status) || unorm2_quickCheck(nfc, src, length, &status) == UNORM_YES) return 0;
  status = U_ZERO_ERROR;
  int32_t needed = unorm2_normalize(nfc, src, length, 0, 0, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR || needed <= 0) return 0;
  UChar* result = static_cast<UChar*>(std::malloc(sizeof(UChar) * needed));
  if (!result) return 0;
  status = U_ZERO_ERROR;
  *composed_length = unorm2_normalize(nfc, src, length, result, needed, &status);
  if (U_FAILURE(status)) {
    std::free(result);
    return 0;
  }
  return result;
}

}  // namespace

bool get_cp_info(unsigned code_page, cp_info* info) {
  const converter_slot* slot = converters.find(code_page);
  if (!slot || !info) return false;
  *info = slot->info;
  return true;
}

int multi_byte_to_wide_char(unsigned code_page, unsigned, const char* src, int length,
                            UChar* dst, int capacity) {
  if (!src || length == 0 || length < -1 || capacity < 0 || (capacity > 0 && !dst)) return 0;
  if (length == -1) length = static_cast<int>(std::strlen(src)) + 1;
  UConverter* converter = converter_for(code_page);
  if (!converter) return 0;
  UErrorCode status = U_ZERO_ERROR;
  int32_t count = ucnv_toUChars(converter, dst, capacity, src, length, &status);
  return count_or_failure(count, status, capacity);
}

int wide_char_to_multi_byte(unsigned code_page, unsigned flags, const UChar* src, int length,
                            char* dst, int capacity, bool* used_default) {
  if (!src || length == 0 || length < -1 || capacity < 0 || (capacity > 0 && !dst)) return 0;
  if (length == -1) length = u_strlen(src) + 1;
  UConverter* converter = converter_for(code_page);
  if (!converter) return 0;
  UChar* composed = 0;
  if (flags & WC_COMPOSITECHECK) composed = composed_copy(src, length, &length);
  bool substituted = false;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_setFromUCallBack(converter, substitute_and_record, &substituted, 0, 0, &status);
  int32_t count = ucnv_fromUChars(converter, dst, capacity, composed ? composed : src, length,
                                  &status);
  std::free(composed);
  if (used_default) *used_default = substituted;
  return count_or_failure(count, status, capacity);
}

}  // namespace __nls
}  // namespace _VEK
