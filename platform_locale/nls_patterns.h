// vek internal: ICU patterns turned into the pictures and layout numbers of the emulated
// national-language services.
#ifndef _VEK_PLATFORM_LOCALE_NLS_PATTERNS_H
#define _VEK_PLATFORM_LOCALE_NLS_PATTERNS_H

#include "platform_locale/nls.h"

_VEK_BEGIN_NAMESPACE
namespace __nls {

// A date or time picture in the platform's letters (d, M, y, h, H, m, s, tt and quoted
// literals) from an ICU date pattern. Returns its length, or -1 when it does not fit.
int picture_of_date_pattern(const UChar* pattern, int length, UChar* picture, int capacity);

// Where a currency pattern puts the symbol and the sign, in the platform's numbers: symbol
// first 1 or 0, spaced 1 or 0, sign place 0 (parentheses), 1 (before all), 2 (after all),
// 3 (just before the symbol), 4 (just after the symbol).
struct currency_layout {
  int symbol_first[2];  // [0] positive, [1] negative amounts
  int spaced[2];
  int sign_place[2];
};
currency_layout layout_of_currency_pattern(const UChar* pattern, int length);

}  // namespace __nls
_VEK_END_NAMESPACE

#endif
