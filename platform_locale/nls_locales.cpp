// The installed locales: lookup by identifier, enumeration, the user default and the ICU
// locale behind each identifier.
#include "platform_locale/nls.h"

#include <unicode/uloc.h>

#include <cstdio>
#include <cstring>

_VEK_BEGIN_NAMESPACE
namespace __nls {
namespace {

const installed_locale* bisect_installed(lcid_t lcid) {
  int low = 0, high = installed_locale_count;
  while (low < high) {
    int mid = (low + high) / 2;
    if (installed_locales[mid].lcid < lcid)
      low = mid + 1;
    else
      high = mid;
  }
  if (low < installed_locale_count && installed_locales[low].lcid == lcid)
    return &installed_locales[low];
  return 0;
}

bool is_default_identifier(lcid_t lcid) {
  return lcid == LOCALE_NEUTRAL || lcid == LOCALE_USER_DEFAULT || lcid == LOCALE_SYSTEM_DEFAULT;
}

// C and POSIX locales, which ICU reports as en_US_POSIX, stand for no language at all.
bool is_posix_locale(const char* locale) {
  char variant[ULOC_FULLNAME_CAPACITY];
  UErrorCode status = U_ZERO_ERROR;
  uloc_getVariant(locale, variant, sizeof variant, &status);
  return U_SUCCESS(status) && std::strcmp(variant, "POSIX") == 0;
}

// The identifier of an ICU locale, tried whole and then as language and country only.
lcid_t installed_lcid_of(const char* locale) {
  lcid_t lcid = uloc_getLCID(locale);
  if (lcid != 0 && bisect_installed(lcid)) return lcid;
  char language[ULOC_LANG_CAPACITY], country[ULOC_COUNTRY_CAPACITY], short_form[40];
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLanguage(locale, language, sizeof language, &status);
  uloc_getCountry(locale, country, sizeof country, &status);
  if (U_FAILURE(status)) return 0;
  std::snprintf(short_form, sizeof short_form, "%s_%s", language, country);
  lcid = uloc_getLCID(short_form);
  return lcid != 0 && bisect_installed(lcid) ? lcid : 0;
}

// Eight upper-case hexadecimal digits and a zero, as the platform passes identifiers.
void write_hex_digits(lcid_t lcid, char (&text)[9]) {
  static const char digits[] = "0123456789ABCDEF";
  for (int i = 7; i >= 0; --i, lcid >>= 4) text[i] = digits[lcid & 0xF];
  text[8] = 0;
}

}  // namespace

lcid_t user_default_lcid() {
  const char* locale = uloc_getDefault();
  if (is_posix_locale(locale)) return LOCALE_ENGLISH_US;
  lcid_t lcid = installed_lcid_of(locale);
  return lcid != 0 ? lcid : LOCALE_ENGLISH_US;
}

const installed_locale* find_installed_locale(lcid_t lcid) {
  return bisect_installed(is_default_identifier(lcid) ? user_default_lcid() : lcid);
}

bool icu_locale_of(lcid_t lcid, char* buffer, int size) {
  const installed_locale* row = find_installed_locale(lcid);
  if (!row) return false;
  UErrorCode status = U_ZERO_ERROR;
  int length = uloc_getLocaleForLCID(row->lcid, buffer, size, &status);
  return U_SUCCESS(status) && status != U_STRING_NOT_TERMINATED_WARNING && length > 0;
}

bool enum_system_locales(int (*proc)(char* lcid_text)) {
  if (!proc) return false;
  for (int i = 0; i < installed_locale_count; ++i) {
    char text[9];
    write_hex_digits(installed_locales[i].lcid, text);
    if (!proc(text)) break;
  }
  return true;
}

int compare_no_case(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a), cb = static_cast<unsigned char>(*b);
    if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
    if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
    if (ca != cb || ca == 0) return ca - cb;
  }
}

}  // namespace __nls
_VEK_END_NAMESPACE
