// vek internal: the national-language services the C-level locale layer is written against,
// emulated over ICU.
//
// The services keep the contracts of the Windows calls they stand in for: locale information
// by locale identifier and information type, enumeration of the installed identifiers, code
// page facts, multibyte <-> UTF-16 conversion, character-type-1 classification, case mapping,
// string comparison and sort keys. Results are counts (0 on failure) or flags; nothing throws.
//
// Emulation decisions:
// - The installed locales are the table in nls_locale_table.cpp. Locale information is
//   Windows' own where the table of nls_locale_data.cpp holds it (names, separators, currency,
//   monetary layout, day and month names, date and time pictures); every other value comes
//   from ICU data for the identifier's ICU locale, in the Gregorian calendar.
// - The process code page (code_page_acp), in which locale strings are returned, is UTF-8.
//   The OEM placeholder (code_page_oemcp) is code page 437.
// - The user default identifier is that of ICU's default locale, or English (United States)
//   when that locale has no installed identifier or is C/POSIX.
// - Windows' ANSI code pages (874, 932, 936, 949, 950, 1250 to 1258) convert by Windows' own
//   published tables, best fits included; the other code pages by ICU's converters.
// - Invalid multibyte input (bytes a code page's table leaves undefined among them) is a
//   failure, never guessed; characters a code page lacks are written as its default
//   character '?'.
#ifndef _VEK_PLATFORM_LOCALE_NLS_H
#define _VEK_PLATFORM_LOCALE_NLS_H

// UTF-16 text is exchanged with the layer above as unsigned short, the library's wide
// character; ICU's C interface takes the same type when told so before its first header.
#ifndef UCHAR_TYPE
#define UCHAR_TYPE unsigned short
#endif
#include <vek/__config>

#include <unicode/utypes.h>

static_assert(sizeof(UChar) == 2 && static_cast<UChar>(-1) > 0, "UChar must be unsigned short");

_VEK_BEGIN_NAMESPACE
namespace __nls {

typedef unsigned int lcid_t;
typedef unsigned int lctype_t;

// Locale identifiers with a meaning of their own.
enum : lcid_t {
  LOCALE_NEUTRAL = 0x000,
  LOCALE_USER_DEFAULT = 0x400,
  LOCALE_SYSTEM_DEFAULT = 0x800,
  LOCALE_ENGLISH_US = 0x409,  // the fallback user default
};

// Information types answered by get_locale_info.
enum : lctype_t {
  LOCALE_SABBREVLANGNAME = 0x3,
  LOCALE_SABBREVCTRYNAME = 0x7,
  LOCALE_IDEFAULTCODEPAGE = 0xB,
  LOCALE_SDECIMAL = 0xE,
  LOCALE_STHOUSAND = 0xF,
  LOCALE_SGROUPING = 0x10,
  LOCALE_SCURRENCY = 0x14,
  LOCALE_SINTLSYMBOL = 0x15,
  LOCALE_SMONDECIMALSEP = 0x16,
  LOCALE_SMONTHOUSANDSEP = 0x17,
  LOCALE_SMONGROUPING = 0x18,
  LOCALE_ICURRDIGITS = 0x19,
  LOCALE_IINTLCURRDIGITS = 0x1A,
  LOCALE_ICURRENCY = 0x1B,
  LOCALE_INEGCURR = 0x1C,
  LOCALE_SSHORTDATE = 0x1F,
  LOCALE_SLONGDATE = 0x20,
  LOCALE_S1159 = 0x28,
  LOCALE_S2359 = 0x29,
  LOCALE_SDAYNAME1 = 0x2A,  // Monday; SDAYNAME7 (0x30) is Sunday
  LOCALE_SABBREVDAYNAME1 = 0x31,
  LOCALE_SMONTHNAME1 = 0x38,
  LOCALE_SABBREVMONTHNAME1 = 0x44,
  LOCALE_SPOSITIVESIGN = 0x50,
  LOCALE_SNEGATIVESIGN = 0x51,
  LOCALE_IPOSSIGNPOSN = 0x52,
  LOCALE_INEGSIGNPOSN = 0x53,
  LOCALE_IPOSSYMPRECEDES = 0x54,
  LOCALE_IPOSSEPBYSPACE = 0x55,
  LOCALE_INEGSYMPRECEDES = 0x56,
  LOCALE_INEGSEPBYSPACE = 0x57,
  LOCALE_SNAME = 0x5C,  // the locale's tag ("de-DE")
  LOCALE_SENGLANGUAGE = 0x1001,
  LOCALE_SENGCOUNTRY = 0x1002,
  LOCALE_STIMEFORMAT = 0x1003,
  LOCALE_IDEFAULTANSICODEPAGE = 0x1004,
};

// Code page placeholders and conversion flags. The flags are accepted for the record of the
// callers' intent; MB_PRECOMPOSED needs no work because the converters produce precomposed
// characters, WC_COMPOSITECHECK composes before converting, WC_SEPCHARS is the default.
// WC_BEST_FIT is the emulation's own and stands for the platform's default: a character the
// code page lacks is written as its best fit where the code page has one (Ā as A in 1252, the
// yen sign as 0x5C in code page 932); without it (the platform's WC_NO_BEST_FIT_CHARS) only a
// character that reads back as itself is written as such, every other as the default
// character.
enum : unsigned {
  code_page_acp = 0,
  code_page_oemcp = 1,
  code_page_utf8 = 65001,
  MB_PRECOMPOSED = 0x1,
  WC_COMPOSITECHECK = 0x200,
  WC_SEPCHARS = 0x20,
  WC_BEST_FIT = 0x10000000,
};

// Character-type-1 bits.
enum : unsigned short {
  C1_UPPER = 0x001,
  C1_LOWER = 0x002,
  C1_DIGIT = 0x004,
  C1_SPACE = 0x008,
  C1_PUNCT = 0x010,
  C1_CNTRL = 0x020,
  C1_BLANK = 0x040,
  C1_XDIGIT = 0x080,
  C1_ALPHA = 0x100,
};

// Mapping flags of lc_map_string_w.
enum : unsigned {
  LCMAP_LOWERCASE = 0x100,
  LCMAP_UPPERCASE = 0x200,
  LCMAP_SORTKEY = 0x400,
  LCMAP_LINGUISTIC_CASING = 0x01000000,
};

// Results of compare_string_w (0 is a failed call).
enum { CSTR_LESS_THAN = 1, CSTR_EQUAL = 2, CSTR_GREATER_THAN = 3 };

// One row of the installed-locale table.
struct installed_locale {
  unsigned short lcid;
  char abbrev_language[4];  // LOCALE_SABBREVLANGNAME
  unsigned short ansi_code_page;
  unsigned short oem_code_page;
};
extern const installed_locale installed_locales[];
extern const int installed_locale_count;

// The row of an identifier (the default identifiers stand for the user default), or null.
const installed_locale* find_installed_locale(lcid_t lcid);
// The identifier ICU's default locale stands for.
lcid_t user_default_lcid();
// The ICU locale of an installed identifier into buffer (at least 157 bytes); false when the
// identifier is not installed.
bool icu_locale_of(lcid_t lcid, char* buffer, int size);

// Writes the answer, in the process code page, with its terminating zero into data and
// returns its size including the zero. A size of 0 asks for the size needed. 0 on failure:
// unknown identifier or type, no data, or a buffer too small (which is then left unwritten).
int get_locale_info(lcid_t lcid, lctype_t type, char* data, int size);
// The same from ICU data alone, whatever Windows' table holds (name resolution still accepts
// ICU's English names, which were the library's names before it had Windows' data).
int get_icu_locale_info(lcid_t lcid, lctype_t type, char* data, int size);

// Text (UTF-8) folded to plain ASCII the way English names are: decomposed, every character
// outside ASCII dropped, the right single quotation mark as an apostrophe. False when the
// text is not UTF-8 or the result does not fit into size bytes.
bool fold_to_ascii(const char* text, char* out, int size);

// Calls proc with each installed identifier as eight hexadecimal digits, in ascending order,
// until it returns 0.
bool enum_system_locales(int (*proc)(char* lcid_text));

// Case-insensitive comparison of two strings: negative, 0 or positive.
int compare_no_case(const char* a, const char* b);

// Code page facts.
struct cp_info {
  unsigned max_char_size;
  unsigned char default_char[2];
  unsigned char lead_byte[12];  // pairs of inclusive ranges, ended by a pair of zeros
};
bool get_cp_info(unsigned code_page, cp_info* info);

// Conversions. A length of -1 means through the terminating zero, which is then converted
// and counted too. A capacity of 0 asks for the count needed. 0 on failure (invalid input,
// unknown code page, output too small).
int multi_byte_to_wide_char(unsigned code_page, unsigned flags, const char* src, int length,
                            UChar* dst, int capacity);
int wide_char_to_multi_byte(unsigned code_page, unsigned flags, const UChar* src, int length,
                            char* dst, int capacity, bool* used_default = 0);

// Character-type-1 bits of each of length UTF-16 units.
bool get_string_type_w(const UChar* src, int length, unsigned short* types);
unsigned short char_type_1(UChar32 c);

// Case mapping (LCMAP_UPPERCASE or LCMAP_LOWERCASE, optionally linguistic for the locale) into
// dst in UTF-16 units, or a sort key (LCMAP_SORTKEY) into dst as bytes, capacity counting
// bytes. Returns the count written (with capacity 0: needed), 0 on failure.
int lc_map_string_w(lcid_t lcid, unsigned flags, const UChar* src, int length, void* dst,
                    int capacity);

// The sort key of lc_map_string_w: bytes ending with a zero byte.
int collation_sort_key(lcid_t lcid, const UChar* src, int length, void* dst, int capacity);

// Locale-sensitive comparison: a CSTR_ value, 0 on failure.
int compare_string_w(lcid_t lcid, unsigned flags, const UChar* s1, int length1, const UChar* s2,
                     int length2);

}  // namespace __nls
_VEK_END_NAMESPACE

#endif
