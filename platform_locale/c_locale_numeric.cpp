// The numeric and monetary handles: separators, grouping, currency symbols and signs stored
// at opening, and the monetary layout asked of the platform on each call.
#include "platform_locale/c_locale_impl.h"
#include "platform_locale/nls.h"

#include <cstring>

// Opens, reads and closes two kinds of locale handle that share their numeric part. An open call
// first resolves the name into a handle carrying a locale id and a code page text, and only then
// fills the other fields, because each text read depends on both. The accessors afterwards return
// stored fields, except for the layout ones at the end, which use just the locale id. The grouping
// string is the one separate allocation, so closing releases it and then the handle, and pointers
// obtained from a handle die with it.
_VEK_BEGIN_NAMESPACE
namespace {

// The platform's grouping picture ("3;2;0") as group sizes: each digit a byte of its value,
// the semicolons dropped, a 0 ending the string. Null when memory runs out.
char* new_grouping(int lcid) {
  // With no buffer the call reports the size needed, which is then allocated; a result of 0 still
  // allocates one byte, so that an empty string can be returned and null is left to mean lack of
  // memory.
  int length = __nls::get_locale_info(lcid, __nls::LOCALE_SGROUPING, 0, 0);
  char* grouping = static_cast<char*>(std::malloc(length > 0 ? length : 1));
  if (!grouping) return 0;
  if (length == 0 || !__read_locale_info(lcid, __nls::LOCALE_SGROUPING, grouping, length)) {
    grouping[0] = 0;
    return grouping;
  }
  // The rewrite happens in place: each character read yields at most one byte, so out never
  // overtakes in. "3;2;0" becomes the bytes 3, 2, 0 and a final 0, four bytes in a buffer of six.
  char* out = grouping;
  for (const char* in = grouping; *in != 0; ++in) {
    if (*in == ';') continue;
    bool digit = *in >= '0' && *in <= '9';
    *out++ = digit ? static_cast<char>(*in - '0') : *in;
    // The 0 just written already ends the string for any reader, so whatever follows it in the
    // picture is not converted.
    if (*in == '0') break;
  }
  *out = 0;
  return grouping;
}

// The fields both handles begin with.
// One text: whole, at the size its field has in the handle's code page, and again in the field
// of the platform's layout when it fits there.
template <class _Handle>
void read_text(_Handle* handle, unsigned type, char* text, char* field, int size) {
  // The locale id and code page must already be set. The text array needs room for the enlarged
  // size used when the code page is UTF-8, not just for size.
  __read_recoded(handle->_M_lcid, type, text, _Locale_field_size(size, handle->_M_code_page),
                 handle->_M_code_page);
  // The strict comparison leaves a byte for the terminator. A text that is too long leaves the
  // field empty instead of being cut, as a cut could split a multibyte character.
  const bool fits = std::strlen(text) < static_cast<std::size_t>(size);
  std::strcpy(field, fits ? text : "");
}

template <class _Handle>
void fill_numeric_fields(_Handle* handle) {
  read_text(handle, __nls::LOCALE_SDECIMAL, handle->_M_decimal_text, handle->_M_decimal_point,
            _Locale_SEPARATOR_SIZE);
  read_text(handle, __nls::LOCALE_STHOUSAND, handle->_M_thousands_text, handle->_M_thousands_sep,
            _Locale_SEPARATOR_SIZE);
  // This may store null when memory runs out; the handle still opens, and group_sizes_of later
  // turns the null into an empty string.
  handle->_M_grouping = new_grouping(handle->_M_lcid);
}

void fill_currency_fields(_Locale_monetary* handle) {
  int lcid = handle->_M_lcid;
  read_text(handle, __nls::LOCALE_SCURRENCY, handle->_M_curr_text, handle->_M_curr_symbol,
            _Locale_CURRENCY_SIZE);
  read_text(handle, __nls::LOCALE_SNEGATIVESIGN, handle->_M_negative_text, handle->_M_negative_sign,
            _Locale_SIGN_SIZE);
  read_text(handle, __nls::LOCALE_SPOSITIVESIGN, handle->_M_positive_text, handle->_M_positive_sign,
            _Locale_SIGN_SIZE);
  // Size 3 holds two digits and the terminator; a failed query stores 0.
  handle->_M_frac_digits = __locale_info_number(lcid, __nls::LOCALE_ICURRDIGITS, 3);
  handle->_M_int_frac_digits = __locale_info_number(lcid, __nls::LOCALE_IINTLCURRDIGITS, 3);
  // Unlike the texts above, this one is read straight into its field without recoding, and it is
  // left empty if the read fails.
  __read_locale_info(lcid, __nls::LOCALE_SINTLSYMBOL, handle->_M_int_curr_symbol,
                     sizeof handle->_M_int_curr_symbol);
}

// "0" gives 0, "1" gives 1, anything else -1.
int layout_flag(const _Locale_monetary* handle, unsigned type) {
  // One digit and its terminator. A failed read gives -1, so it stays distinct from a real "0".
  char answer[2];
  if (!__read_locale_info(handle->_M_lcid, type, answer, sizeof answer)) return -1;
  return answer[0] == '0' ? 0 : answer[0] == '1' ? 1 : -1;
}

// A failed query gives 0 here, the same as an answer of "0", whereas layout_flag reports -1.
int layout_number(const _Locale_monetary* handle, unsigned type) {
  return __locale_info_number(handle->_M_lcid, type, 2);
}

const char* group_sizes_of(const char* grouping) { return grouping ? grouping : ""; }

}  // namespace

_Locale_numeric* _Locale_open_numeric(const char* name) noexcept {
  // The key selects this category's part when the name is a composite such as
  // "LC_CTYPE=a;LC_NUMERIC=b", which gives "b".
  _Locale_numeric* handle = __open_resolved<_Locale_numeric>(name, __numeric_key);
  if (handle) fill_numeric_fields(handle);
  return handle;
}

_Locale_monetary* _Locale_open_monetary(const char* name) noexcept {
  _Locale_monetary* handle = __open_resolved<_Locale_monetary>(name, __monetary_key);
  if (!handle) return 0;
  fill_numeric_fields(handle);
  fill_currency_fields(handle);
  return handle;
}

void _Locale_close_numeric(_Locale_numeric* handle) noexcept {
  if (!handle) return;
  // The grouping goes first because its pointer is stored inside the handle; it may be null, which
  // free accepts.
  std::free(handle->_M_grouping);
  std::free(handle);
}

void _Locale_close_monetary(_Locale_monetary* handle) noexcept {
  if (!handle) return;
  std::free(handle->_M_grouping);
  std::free(handle);
}

int _Locale_code_page(const _Locale_numeric* handle) noexcept {
  // The code page is kept as decimal text, so "1252" gives 1252.
  return std::atoi(handle->_M_code_page);
}
int _Locale_code_page(const _Locale_monetary* handle) noexcept {
  return std::atoi(handle->_M_code_page);
}

const char* _Locale_decimal_text(const _Locale_numeric* handle) noexcept {
  return handle->_M_decimal_text;
}
const char* _Locale_thousands_text(const _Locale_numeric* handle) noexcept {
  return handle->_M_thousands_text;
}
const char* _Locale_decimal_text(const _Locale_monetary* handle) noexcept {
  return handle->_M_decimal_text;
}
const char* _Locale_thousands_text(const _Locale_monetary* handle) noexcept {
  return handle->_M_thousands_text;
}

char _Locale_decimal_char(const _Locale_numeric* handle) noexcept {
  return handle->_M_decimal_text[0];
}
// Just the first byte: a no-break space in UTF-8 is C2 A0, and this returns C2. Callers that need
// the whole separator use _Locale_thousands_text. An empty text gives a zero character.
char _Locale_thousands_char(const _Locale_numeric* handle) noexcept {
  return handle->_M_thousands_text[0];
}
const char* _Locale_group_sizes(const _Locale_numeric* handle) noexcept {
  return group_sizes_of(handle->_M_grouping);
}
char _Locale_decimal_char(const _Locale_monetary* handle) noexcept {
  return handle->_M_decimal_text[0];
}
char _Locale_thousands_char(const _Locale_monetary* handle) noexcept {
  return handle->_M_thousands_text[0];
}
const char* _Locale_group_sizes(const _Locale_monetary* handle) noexcept {
  return group_sizes_of(handle->_M_grouping);
}
const char* _Locale_true_name(const _Locale_numeric*) noexcept { return "true"; }
const char* _Locale_false_name(const _Locale_numeric*) noexcept { return "false"; }

const char* _Locale_intl_currency(const _Locale_monetary* handle) noexcept {
  return handle->_M_int_curr_symbol;
}
// Returns the full text, not _M_curr_symbol, which is empty when the symbol did not fit there.
const char* _Locale_local_currency(const _Locale_monetary* handle) noexcept {
  return handle->_M_curr_text;
}
const char* _Locale_plus_sign(const _Locale_monetary* handle) noexcept {
  return handle->_M_positive_text;
}
const char* _Locale_minus_sign(const _Locale_monetary* handle) noexcept {
  return handle->_M_negative_text;
}
int _Locale_local_frac_digits(const _Locale_monetary* handle) noexcept {
  return handle->_M_frac_digits;
}
int _Locale_intl_frac_digits(const _Locale_monetary* handle) noexcept {
  return handle->_M_int_frac_digits;
}

// This and the three flag queries after it return 0, 1, or -1 when the platform gives no usable
// answer, so callers must not treat the result as a plain boolean.
int _Locale_pos_symbol_first(const _Locale_monetary* handle) noexcept {
  return layout_flag(handle, __nls::LOCALE_IPOSSYMPRECEDES);
}
int _Locale_pos_symbol_spaced(const _Locale_monetary* handle) noexcept {
  return layout_flag(handle, __nls::LOCALE_IPOSSEPBYSPACE);
}
int _Locale_neg_symbol_first(const _Locale_monetary* handle) noexcept {
  return layout_flag(handle, __nls::LOCALE_INEGSYMPRECEDES);
}
int _Locale_neg_symbol_spaced(const _Locale_monetary* handle) noexcept {
  return layout_flag(handle, __nls::LOCALE_INEGSEPBYSPACE);
}
int _Locale_pos_sign_place(const _Locale_monetary* handle) noexcept {
  return layout_number(handle, __nls::LOCALE_IPOSSIGNPOSN);
}
int _Locale_neg_sign_place(const _Locale_monetary* handle) noexcept {
  return layout_number(handle, __nls::LOCALE_INEGSIGNPOSN);
}

_VEK_END_NAMESPACE
