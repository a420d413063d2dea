// The names and tags of the installed locales, for programs that offer a choice of locales.
#include <vek/__locale>

#include <cstdio>

#include "platform_locale/c_locale.h"
#include "platform_locale/c_locale_impl.h"
#include "platform_locale/nls.h"

// Both functions look up a row of the installed-locale table by index and write their text into
// the caller's buffer, so counting up from 0 until null visits every row.
_VEK_BEGIN_NAMESPACE

const char* __installed_locale_name(size_t __index, char* __buffer) {
  if (__index >= static_cast<size_t>(__nls::installed_locale_count)) return 0;
  const __nls::installed_locale& __row = __nls::installed_locales[__index];
  char __code_page[_Locale_CODE_PAGE_SIZE];
  // The name builder takes the code page as decimal text; six bytes hold five digits and the zero,
  // so 65001 just fits.
  std::snprintf(__code_page, sizeof __code_page, "%d", _Locale_ansi_code_page(__row.lcid));
  return _Locale_canonical_name(__buffer, __row.lcid, __code_page);
}

const char* __installed_locale_tag(size_t __index, char* __buffer) {
  if (__index >= static_cast<size_t>(__nls::installed_locale_count)) return 0;
  // The buffer must have room for 86 characters, the limit passed here.
  __read_locale_info(__nls::installed_locales[__index].lcid, __nls::LOCALE_SNAME, __buffer, 86);
  return __buffer;
}

_VEK_END_NAMESPACE
