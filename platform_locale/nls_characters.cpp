// Character-type-1 classification and case mapping of UTF-16 text.
#include "platform_locale/nls.h"

#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

// Classifies UTF-16 text into type bits and changes its case with ICU's character data. The
// mapping entry point checks its arguments and the locale first, then hands the text to the
// collation code for a sort key, to ICU's string functions for linguistic casing, or to a loop
// over code points for simple casing. Nothing is kept between calls, and 0 stands for failure
// wherever a count is returned.
_VEK_BEGIN_NAMESPACE
namespace __nls {
namespace {

// Maps code point by code point; simple mappings keep the length of the text.
int map_simple_case(bool upper, const UChar* src, int length, UChar* dst, int capacity) {
  // A capacity of 0 asks for the size, which is the input length because no simple mapping changes
  // it.
  if (capacity == 0) return length;
  if (capacity < length) return 0;
  int in = 0, out = 0;
  while (in < length) {
    UChar32 c;
    // An unpaired surrogate comes out as its own code point, has no case mapping, and is copied
    // unchanged.
    U16_NEXT(src, in, length, c);
    c = upper ? u_toupper(c) : u_tolower(c);
    UBool overflow = false;
    U16_APPEND(dst, out, capacity, c, overflow);
    if (overflow) return 0;
  }
  return out;
}

// Full mappings for the locale's language (Turkish dotted i, final sigma, ...).
int map_linguistic_case(lcid_t lcid, bool upper, const UChar* src, int length, UChar* dst,
                        int capacity) {
  char locale[ULOC_FULLNAME_CAPACITY];
  if (!icu_locale_of(lcid, locale, sizeof locale)) return 0;
  UErrorCode status = U_ZERO_ERROR;
  int32_t count = upper ? u_strToUpper(dst, capacity, src, length, locale, &status)
                        : u_strToLower(dst, capacity, src, length, locale, &status);
  // ICU reports overflow when asked only for the size, yet still returns the full count:
  // upper-casing one U+00DF gives 2, for "SS".
  if (status == U_BUFFER_OVERFLOW_ERROR && capacity == 0) return count;
  return U_FAILURE(status) || count > capacity ? 0 : count;
}

}  // namespace

unsigned short char_type_1(UChar32 c) {
  unsigned short type = 0;
  if (u_isupper(c)) type |= C1_UPPER;
  if (u_islower(c)) type |= C1_LOWER;
  if (u_isdigit(c)) type |= C1_DIGIT;
  if (u_isspace(c)) type |= C1_SPACE;
  if (U_GET_GC_MASK(c) & (U_GC_P_MASK | U_GC_S_MASK)) type |= C1_PUNCT;
  if (u_iscntrl(c)) type |= C1_CNTRL;
  if (u_isblank(c)) type |= C1_BLANK;
  if (u_isxdigit(c)) type |= C1_XDIGIT;
  if (u_isalpha(c)) type |= C1_ALPHA;
  return type;
}

bool get_string_type_w(const UChar* src, int length, unsigned short* types) {
  if (!src || !types || length < -1) return false;
  if (length == -1) length = u_strlen(src) + 1;
  // Each unit is classified alone, so the halves of a surrogate pair get the bits of surrogates,
  // not of their character.
  for (int i = 0; i < length; ++i) types[i] = char_type_1(src[i]);
  return true;
}

int lc_map_string_w(lcid_t lcid, unsigned flags, const UChar* src, int length, void* dst,
                    int capacity) {
  static const UChar empty = 0;
  if (!src && length == 0) src = &empty;
  if (!src || length < -1 || capacity < 0 || (capacity > 0 && !dst)) return 0;
  if (!find_installed_locale(lcid)) return 0;
  // The terminating zero counts as text here, so "ab" with length -1 maps 3 units and the result
  // is terminated too.
  if (length == -1) length = u_strlen(src) + 1;
  // The empty text has a sort key, but nothing to map.
  if (flags == LCMAP_SORTKEY) return collation_sort_key(lcid, src, length, dst, capacity);
  if (length == 0) return 0;
  bool upper = (flags & ~LCMAP_LINGUISTIC_CASING) == LCMAP_UPPERCASE;
  if (!upper && (flags & ~LCMAP_LINGUISTIC_CASING) != LCMAP_LOWERCASE) return 0;
  UChar* out = static_cast<UChar*>(dst);
  if (flags & LCMAP_LINGUISTIC_CASING)
    return map_linguistic_case(lcid, upper, src, length, out, capacity);
  return map_simple_case(upper, src, length, out, capacity);
}

}  // namespace __nls
_VEK_END_NAMESPACE
