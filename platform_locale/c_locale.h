// vek internal: the C-level locale layer.
//
// Resolves locale names ("German_Germany.1252", "english_us.ACP", composite names made of
// LC_CTYPE=...; parts) against the installed locales, opens and closes one handle per
// category, and answers every locale-data question of the named-locale facets from an open
// handle. Handles are allocated with malloc and freed with free. No function throws: failures
// are null or -1 results. Strings in handles are in the handle's code page.
//
// Buffers passed to the name functions must hold _Locale_NAME_SIZE bytes (one name or
// category part), or _Locale_COMPOSITE_NAME_SIZE bytes for _Locale_join_names.
#ifndef _VEK_PLATFORM_LOCALE_C_LOCALE_H
#define _VEK_PLATFORM_LOCALE_C_LOCALE_H

#include <vek/__config>

#include <cstddef>

_VEK_BEGIN_NAMESPACE

enum {
  _Locale_USER_DEFAULT = 0x400,  // the locale identifier of the user's default locale
  _Locale_PART_LENGTH = 256,     // the longest category part taken from a name
  _Locale_NAME_SIZE = _Locale_PART_LENGTH + 1,
  // Six parts, the six keys with their "=" (63 bytes), six ";" and the zero.
  _Locale_COMPOSITE_NAME_SIZE = 6 * _Locale_PART_LENGTH + 63 + 6 + 1,
  _Locale_LANGUAGE_SIZE = 64,  // buffers of _Locale_split_name
  _Locale_COUNTRY_SIZE = 64,
  _Locale_CODE_PAGE_SIZE = 6,
  _Locale_CLASS_ENTRIES = 257,  // end-of-file, then bytes 0 to 255
  _Locale_LEAD_BYTE = 0x8000,   // class-table mark of a lead byte of a double-byte code page
  _Locale_UTF8_CODE_PAGE = 65001,
  // The identifier of the classic rules with a code conversion of their own ("C.UTF-8"), whose
  // canonical name is "C." and the code page. Only its ctype category has a handle.
  _Locale_CLASSIC_LCID = 0x7F,
  // The wide character of a byte that is no character on its own (a lead byte, a byte of a
  // UTF-8 sequence, a byte the code page leaves undefined): the replacement character.
  _Locale_NOT_A_CHARACTER = 0xFFFD,
};

// Text fields of the handles hold the values of a single-byte code page at the sizes below
// (with the terminating zero); a UTF-8 handle holds the same values at up to four bytes per
// character (_Locale_field_size).
enum {
  _Locale_SEPARATOR_SIZE = 4,
  _Locale_CURRENCY_SIZE = 6,
  _Locale_SIGN_SIZE = 5,
  _Locale_UTF8_BYTES_PER_CHARACTER = 4,
};
constexpr int _Locale_utf8_field(int size) {
  return _Locale_UTF8_BYTES_PER_CHARACTER * (size - 1) + 1;
}

// Category handles. Code pages are decimal text, except in the ctype handle.
// Allocated with the wide character of each byte behind it (c_locale_ctype.cpp).
struct _Locale_ctype {
  int _M_lcid;
  int _M_code_page;
  int _M_class[_Locale_CLASS_ENTRIES];
};

// The separators are kept twice: in the fields of the platform's layout, which stay empty for a
// value longer than they hold, and whole, at the size of the handle's code page, at the end.
struct _Locale_numeric {
  int _M_lcid;
  char _M_code_page[6];
  char _M_decimal_point[_Locale_SEPARATOR_SIZE];
  char _M_thousands_sep[_Locale_SEPARATOR_SIZE];
  char* _M_grouping;  // may be null
  char _M_decimal_text[_Locale_utf8_field(_Locale_SEPARATOR_SIZE)];
  char _M_thousands_text[_Locale_utf8_field(_Locale_SEPARATOR_SIZE)];
};

struct _Locale_collate {
  int _M_lcid;
  char _M_code_page[8];
};

// Begins with the first five fields of _Locale_numeric; its texts are kept twice as well.
struct _Locale_monetary {
  int _M_lcid;
  char _M_code_page[6];
  char _M_decimal_point[_Locale_SEPARATOR_SIZE];
  char _M_thousands_sep[_Locale_SEPARATOR_SIZE];
  char* _M_grouping;  // may be null
  char _M_int_curr_symbol[5];
  char _M_curr_symbol[_Locale_CURRENCY_SIZE];
  char _M_negative_sign[_Locale_SIGN_SIZE];
  char _M_positive_sign[_Locale_SIGN_SIZE];
  int _M_frac_digits;
  int _M_int_frac_digits;
  char _M_decimal_text[_Locale_utf8_field(_Locale_SEPARATOR_SIZE)];
  char _M_thousands_text[_Locale_utf8_field(_Locale_SEPARATOR_SIZE)];
  char _M_curr_text[_Locale_utf8_field(_Locale_CURRENCY_SIZE)];
  char _M_negative_text[_Locale_utf8_field(_Locale_SIGN_SIZE)];
  char _M_positive_text[_Locale_utf8_field(_Locale_SIGN_SIZE)];
};

struct _Locale_time {
  int _M_lcid;
  char _M_code_page[8];
  char* _M_month_name[12];  // January first
  char* _M_abbrev_month_name[12];
  char* _M_day_name[7];  // Sunday first
  char* _M_abbrev_day_name[7];
};

// Holds no locale data.
struct _Locale_messages {
  int _M_unused[3];
};

// Names.
int _Locale_split_name(const char* name, char* language, char* country, char* code_page) noexcept;
int _Locale_resolve_name(const char* name, int* lcid, char* code_page) noexcept;
char* _Locale_canonical_name(char* buffer, int lcid, const char* code_page) noexcept;
char* _Locale_user_default_name(char* buffer) noexcept;
char* _Locale_ctype_part(const char* name, char* buffer) noexcept;
char* _Locale_numeric_part(const char* name, char* buffer) noexcept;
char* _Locale_time_part(const char* name, char* buffer) noexcept;
char* _Locale_collate_part(const char* name, char* buffer) noexcept;
char* _Locale_monetary_part(const char* name, char* buffer) noexcept;
char* _Locale_messages_part(const char* name, char* buffer) noexcept;
// The text of one category in a name (the part after "KEY=" of a composite name, the whole
// name otherwise), at most _Locale_PART_LENGTH characters; key is "LC_CTYPE", "LC_MESSAGES"...
char* _Locale_category_text(const char* name, const char* key, char* buffer) noexcept;
// Whether a category's text stands for the classic facets: "C" and "POSIX", and, for every
// category but ctype (whose code conversion the code page changes), the classic rules with a
// code page ("C.UTF-8").
int _Locale_is_classic_part(const char* part, int ctype_category) noexcept;
char* _Locale_join_names(char* buffer, const char* ctype, const char* numeric, const char* time,
                         const char* collate, const char* monetary, const char* messages) noexcept;
int _Locale_ansi_code_page(int lcid) noexcept;
// The code page of a handle.
int _Locale_code_page(const _Locale_numeric* handle) noexcept;
int _Locale_code_page(const _Locale_monetary* handle) noexcept;
int _Locale_code_page(const _Locale_time* handle) noexcept;
// The bytes a text field of the given single-byte size takes in a handle of the code page.
int _Locale_field_size(int size, const char* cp_text) noexcept;
// Converts length bytes of text of the code page (zero bytes become zero units) into UTF-16:
// the count of units stored in to (room of them), or -1 when the text is not valid in the
// code page or needs more room. A room of 0 asks for the count needed.
int _Locale_text_to_wide(int code_page, const char* text, std::size_t length, unsigned short* to,
                         std::size_t room) noexcept;

// Handles: open gives null on failure; close ignores null.
_Locale_ctype* _Locale_open_ctype(const char* name) noexcept;
_Locale_numeric* _Locale_open_numeric(const char* name) noexcept;
_Locale_collate* _Locale_open_collate(const char* name) noexcept;
_Locale_monetary* _Locale_open_monetary(const char* name) noexcept;
_Locale_time* _Locale_open_time(const char* name) noexcept;
_Locale_messages* _Locale_open_messages(const char* name) noexcept;
void _Locale_close_ctype(_Locale_ctype* handle) noexcept;
void _Locale_close_numeric(_Locale_numeric* handle) noexcept;
void _Locale_close_collate(_Locale_collate* handle) noexcept;
void _Locale_close_monetary(_Locale_monetary* handle) noexcept;
void _Locale_close_time(_Locale_time* handle) noexcept;
void _Locale_close_messages(_Locale_messages* handle) noexcept;
char* _Locale_ctype_name_of(const _Locale_ctype* handle, char* buffer) noexcept;
char* _Locale_name_of(const _Locale_numeric* handle, char* buffer) noexcept;
char* _Locale_name_of(const _Locale_collate* handle, char* buffer) noexcept;
char* _Locale_name_of(const _Locale_monetary* handle, char* buffer) noexcept;
char* _Locale_name_of(const _Locale_time* handle, char* buffer) noexcept;
char* _Locale_name_of(const _Locale_messages* handle, char* buffer) noexcept;

// ctype: classification, case, multibyte steps. A state holds 0, or the pending bytes of an
// unfinished character: a lead byte of a double-byte code page, or the first one or two bytes
// of a UTF-8 sequence. UTF-8 handles carry the characters of the Basic Multilingual Plane, one
// to three bytes each; a four-byte sequence is no character for them.
const int* _Locale_class_table(const _Locale_ctype* handle) noexcept;
char _Locale_upper_char(const _Locale_ctype* handle, char c) noexcept;
char _Locale_lower_char(const _Locale_ctype* handle, char c) noexcept;
int _Locale_wide_class(const _Locale_ctype* handle, unsigned short wc) noexcept;
unsigned short _Locale_upper_wide(const _Locale_ctype* handle, unsigned short wc) noexcept;
unsigned short _Locale_lower_wide(const _Locale_ctype* handle, unsigned short wc) noexcept;
// The same for a code point: those below U+10000 as the 16-bit functions answer; those above
// as ICU classifies and maps them; a value above U+10FFFF has no class and no case.
int _Locale_code_point_class(const _Locale_ctype* handle, wchar_t c) noexcept;
wchar_t _Locale_upper_code_point(const _Locale_ctype* handle, wchar_t c) noexcept;
wchar_t _Locale_lower_code_point(const _Locale_ctype* handle, wchar_t c) noexcept;
// Bytes consumed (1 to 3), -2 when the input ends inside a character (its bytes kept in state),
// -1 for bytes that are no character.
int _Locale_mb_to_wide(const _Locale_ctype* handle, unsigned short* to, const char* from,
                       std::size_t avail, int* state) noexcept;
// Bytes written, -2 when they do not fit in room (nothing written), -1 on failure.
int _Locale_wide_to_mb(const _Locale_ctype* handle, char* to, std::size_t room, unsigned short wc,
                       int* state) noexcept;
int _Locale_mb_unshift(const _Locale_ctype* handle, const int* state, char* to, std::size_t room,
                       char** to_next) noexcept;
int _Locale_single_byte(const _Locale_ctype* handle) noexcept;
// One byte as a wide character of the handle's code page, _Locale_NOT_A_CHARACTER for a byte
// that is no character on its own; and the byte that widens to wc, or dfault when none does.
unsigned short _Locale_widen_byte(const _Locale_ctype* handle, char c) noexcept;
char _Locale_narrow_wide(const _Locale_ctype* handle, unsigned short wc, char dfault) noexcept;
int _Locale_max_char_size(const _Locale_ctype* handle) noexcept;
int _Locale_min_char_size(const _Locale_ctype* handle) noexcept;

// Block conversions of the wide code conversion: as many characters as the input and the room
// hold, the positions reached in from_next and to_next, and a _Locale_BLOCK_ result: ok when the
// input is used up; partial when the room ends first, or the input ends inside a character
// (whose bytes are then kept in state, with from_next at its first byte); error at the first
// byte or unit of something that is no character. In UTF-8 they carry every character, those
// above U+FFFF as surrogate pairs that are never split; wide text that ends in a high surrogate
// is partial at that surrogate. Other code pages convert one character at a time exactly as
// _Locale_mb_to_wide and _Locale_wide_to_mb do.
enum { _Locale_BLOCK_OK = 0, _Locale_BLOCK_PARTIAL = 1, _Locale_BLOCK_ERROR = 2 };
int _Locale_mb_to_wide_block(const _Locale_ctype* handle, int* state, const char* from,
                             const char* from_end, const char** from_next, unsigned short* to,
                             unsigned short* to_limit, unsigned short** to_next) noexcept;
int _Locale_wide_to_mb_block(const _Locale_ctype* handle, const unsigned short* from,
                             const unsigned short* from_end, const unsigned short** from_next,
                             char* to, char* to_limit, char** to_next) noexcept;
// The bytes from the start of the input that the UTF-8 block conversion from state turns into
// at most max wide units, without splitting a character; in other code pages, the smaller of
// the byte count and max, the count of the classic conversion.
std::size_t _Locale_mb_block_length(const _Locale_ctype* handle, int state, const char* from,
                                    const char* from_end, std::size_t max) noexcept;
// The most bytes one character of the block conversions takes: 4 in UTF-8.
int _Locale_block_max_length(const _Locale_ctype* handle) noexcept;
// The block conversions for code point text, one wchar_t per character, with the same results
// and state: in UTF-8 a character above U+FFFF is one unit; other code pages carry the
// characters of their 16-bit conversions. A value above U+10FFFF or a surrogate code point is
// no character. The length counts at most max characters.
int _Locale_mb_to_code_points_block(const _Locale_ctype* handle, int* state, const char* from,
                                    const char* from_end, const char** from_next, wchar_t* to,
                                    wchar_t* to_limit, wchar_t** to_next) noexcept;
int _Locale_code_points_to_mb_block(const _Locale_ctype* handle, const wchar_t* from,
                                    const wchar_t* from_end, const wchar_t** from_next, char* to,
                                    char* to_limit, char** to_next) noexcept;
std::size_t _Locale_mb_code_points_length(const _Locale_ctype* handle, int state, const char* from,
                                          const char* from_end, std::size_t max) noexcept;

// numeric, and the same first fields of a monetary handle.
// The separators' whole texts, and their first bytes.
const char* _Locale_decimal_text(const _Locale_numeric* handle) noexcept;
const char* _Locale_thousands_text(const _Locale_numeric* handle) noexcept;
const char* _Locale_decimal_text(const _Locale_monetary* handle) noexcept;
const char* _Locale_thousands_text(const _Locale_monetary* handle) noexcept;
char _Locale_decimal_char(const _Locale_numeric* handle) noexcept;
char _Locale_thousands_char(const _Locale_numeric* handle) noexcept;
const char* _Locale_group_sizes(const _Locale_numeric* handle) noexcept;
char _Locale_decimal_char(const _Locale_monetary* handle) noexcept;
char _Locale_thousands_char(const _Locale_monetary* handle) noexcept;
const char* _Locale_group_sizes(const _Locale_monetary* handle) noexcept;
const char* _Locale_true_name(const _Locale_numeric* handle) noexcept;
const char* _Locale_false_name(const _Locale_numeric* handle) noexcept;

// monetary. The layout answers are 1, 0 or -1; sign places are the platform's numbers
// (0 parentheses, 1 sign before all, 2 after all, 3 just before the symbol, 4 just after).
const char* _Locale_intl_currency(const _Locale_monetary* handle) noexcept;
const char* _Locale_local_currency(const _Locale_monetary* handle) noexcept;
const char* _Locale_plus_sign(const _Locale_monetary* handle) noexcept;
const char* _Locale_minus_sign(const _Locale_monetary* handle) noexcept;
int _Locale_local_frac_digits(const _Locale_monetary* handle) noexcept;
int _Locale_intl_frac_digits(const _Locale_monetary* handle) noexcept;
int _Locale_pos_symbol_first(const _Locale_monetary* handle) noexcept;
int _Locale_pos_symbol_spaced(const _Locale_monetary* handle) noexcept;
int _Locale_neg_symbol_first(const _Locale_monetary* handle) noexcept;
int _Locale_neg_symbol_spaced(const _Locale_monetary* handle) noexcept;
int _Locale_pos_sign_place(const _Locale_monetary* handle) noexcept;
int _Locale_neg_sign_place(const _Locale_monetary* handle) noexcept;

// collate: comparisons give -1, 0 or 1 (1 when the comparison fails). Sort keys are byte
// strings ending with a zero byte; dst_size counts bytes; 0 asks for the size needed; the
// result is the key's size, 0 on failure.
int _Locale_compare_narrow(const _Locale_collate* handle, const char* s1, std::size_t len1,
                           const char* s2, std::size_t len2) noexcept;
int _Locale_compare_wide(const _Locale_collate* handle, const unsigned short* s1, std::size_t len1,
                         const unsigned short* s2, std::size_t len2) noexcept;
std::size_t _Locale_sort_key_narrow(const _Locale_collate* handle, char* dst, std::size_t dst_size,
                                    const char* src, std::size_t n) noexcept;
std::size_t _Locale_sort_key_wide(const _Locale_collate* handle, void* dst, std::size_t dst_size,
                                  const unsigned short* src, std::size_t n) noexcept;

// time: the name arrays live in the handle, and so do the other strings, computed when the
// handle opens: every thread reads the same texts, valid for as long as the handle.
const char* const* _Locale_month_names(const _Locale_time* handle) noexcept;
const char* const* _Locale_abbrev_month_names(const _Locale_time* handle) noexcept;
const char* const* _Locale_day_names(const _Locale_time* handle) noexcept;
const char* const* _Locale_abbrev_day_names(const _Locale_time* handle) noexcept;
const char* _Locale_am_string(const _Locale_time* handle) noexcept;
const char* _Locale_pm_string(const _Locale_time* handle) noexcept;
const char* _Locale_time_format(const _Locale_time* handle) noexcept;
const char* _Locale_date_format(const _Locale_time* handle) noexcept;
const char* _Locale_date_time_format(const _Locale_time* handle) noexcept;
const char* _Locale_long_date_format(const _Locale_time* handle) noexcept;
const char* _Locale_long_date_time_format(const _Locale_time* handle) noexcept;

// messages: no catalog ever opens.
int _Locale_open_catalog(_Locale_messages* handle, const char* name) noexcept;
const char* _Locale_catalog_text(_Locale_messages* handle, int catalog, int set, int message,
                                 const char* dfault) noexcept;
void _Locale_close_catalog(_Locale_messages* handle, int catalog) noexcept;

_VEK_END_NAMESPACE

#endif
