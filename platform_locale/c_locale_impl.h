// vek internal: helpers shared by the files of the C-level locale layer.
#ifndef _VEK_PLATFORM_LOCALE_C_LOCALE_IMPL_H
#define _VEK_PLATFORM_LOCALE_C_LOCALE_IMPL_H

#include "platform_locale/c_locale.h"

#include <cstdlib>

_VEK_BEGIN_NAMESPACE

// The names users write for languages and countries, with the platform's three-letter
// abbreviations; sorted by alias for bisection without regard to case.
struct __locale_alias {
  const char* _M_alias;
  const char* _M_abbreviation;
};
extern const __locale_alias __language_aliases[];
extern const int __language_alias_count;
extern const __locale_alias __country_aliases[];
extern const int __country_alias_count;

// Category keys of composite names.
extern const char __ctype_key[], __numeric_key[], __time_key[], __collate_key[], __monetary_key[],
    __messages_key[];

// Reads one item of locale information (process code page) into buffer; its size with the
// zero, or 0 with an empty buffer on failure.
int __read_locale_info(int lcid, unsigned type, char* buffer, int size) noexcept;
// atoi of one numeric item read into size bytes; 0 on failure.
int __locale_info_number(int lcid, unsigned type, int size) noexcept;
// One item recoded into a field of size bytes in the code page cp_text; an answer that does
// not fit leaves the field empty.
void __read_recoded(int lcid, unsigned type, char* field, int size, const char* cp_text) noexcept;
// One item recoded into a new block of the length the platform reports; "" when the platform
// has no answer, null when memory runs out.
char* __new_recoded(int lcid, unsigned type, const char* cp_text) noexcept;

// Converts a zero-terminated string in place from the process code page into cp_text; false
// (and an empty buffer) when it does not convert into size bytes.
bool __recode_from_ansi(char* buffer, int size, const char* cp_text) noexcept;

// Whether the messages part of a name does not resolve because what follows its last point
// is no code page the platform has (".9999", ".0", ".77777"): the names a messages handle
// refuses, as every other category does. Any other name opens, even one naming no locale.
int __names_missing_code_page(const char* name) noexcept;
// Resolves a name; a name without a code page takes the locale's default ANSI code page.
int __resolve_with_code_page(const char* name, int* lcid, char* cp_text) noexcept;
// Resolves the category's part of a name into an identifier and code page text; a part
// without a code page takes the locale's default ANSI code page. 0 or -1.
int __resolve_part(const char* name, const char* key, int* lcid, char* cp_text) noexcept;
// The code page of the user's default locale: UTF-8 when the environment's locale has the
// codeset UTF-8, the locale's ANSI code page otherwise.
int __user_default_code_page() noexcept;
// Writes the decimal text of a code page into _Locale_CODE_PAGE_SIZE bytes.
void __code_page_text(int code_page, char* cp_text) noexcept;

// The platform's date and time pictures as directives ("M/d/yyyy" -> "%#m/%#d/%Y"), written
// into size bytes at most.
void __convert_date_picture(const char* picture, char* out, std::size_t size) noexcept;
void __convert_time_picture(const char* picture, char* out, std::size_t size) noexcept;

// The multibyte steps of UTF-8 handles, with the contracts of _Locale_mb_to_wide and
// _Locale_wide_to_mb: characters of the Basic Multilingual Plane, one to three bytes each.
int __utf8_to_wide(unsigned short* to, const char* from, std::size_t avail, int* state) noexcept;
int __wide_to_utf8(char* to, std::size_t room, unsigned short wc) noexcept;
// The bytes at the start of text (count > 0) that make one run of malformed UTF-8: a lead
// byte with the continuation bytes that could still follow it (the cut sequence F0 9F 98 is
// one run), or one byte.
int __utf8_malformed_run(const char* text, int count) noexcept;
// The block conversions of UTF-8 handles, with the contracts of _Locale_mb_to_wide_block,
// _Locale_wide_to_mb_block and _Locale_mb_block_length: every character, those above U+FFFF
// as surrogate pairs.
int __utf8_to_wide_block(int* state, const char* from, const char* from_end, const char** from_next,
                         unsigned short* to, unsigned short* to_limit,
                         unsigned short** to_next) noexcept;
int __wide_to_utf8_block(const unsigned short* from, const unsigned short* from_end,
                         const unsigned short** from_next, char* to, char* to_limit,
                         char** to_next) noexcept;
std::size_t __utf8_block_length(int state, const char* from, const char* from_end,
                                std::size_t max) noexcept;
// The same conversions for code point text, one wchar_t per character; the length counts at
// most max characters.
int __utf8_to_code_points_block(int* state, const char* from, const char* from_end,
                                const char** from_next, wchar_t* to, wchar_t* to_limit,
                                wchar_t** to_next) noexcept;
int __code_points_to_utf8_block(const wchar_t* from, const wchar_t* from_end,
                                const wchar_t** from_next, char* to, char* to_limit,
                                char** to_next) noexcept;
std::size_t __utf8_code_points_length(int state, const char* from, const char* from_end,
                                      std::size_t max) noexcept;

// Allocates a zeroed handle whose first fields are an identifier and a code page text, and
// fills them from the category's part of name; null on failure. The classic rules have no
// handle outside ctype: those categories of "C.UTF-8" are the classic facets. A category that
// keeps more beside the handle asks for a block of the size of both, the handle first.
template <class _Handle>
_Handle* __open_resolved(const char* name, const char* key,
                         std::size_t size = sizeof(_Handle)) noexcept {
  _Handle* handle = static_cast<_Handle*>(std::calloc(1, size));
  if (!handle) return 0;
  if (__resolve_part(name, key, &handle->_M_lcid, handle->_M_code_page) < 0 ||
      handle->_M_lcid == _Locale_CLASSIC_LCID) {
    std::free(handle);
    return 0;
  }
  return handle;
}

_VEK_END_NAMESPACE

#endif
