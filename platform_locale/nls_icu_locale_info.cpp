// Locale information from ICU data, for the identifiers and information types that Windows'
// table does not answer, returned in the process code page (UTF-8). Names, patterns and
// symbols of dates are those of the Gregorian calendar in every locale.
#include "platform_locale/nls_locale_info.h"
#include "platform_locale/nls_patterns.h"

#include <unicode/ucurr.h>
#include <unicode/udat.h>
#include <unicode/uloc.h>
#include <unicode/unorm2.h>
#include <unicode/unum.h>
#include <unicode/ustring.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Answers one locale question at a time from ICU data. A request turns the identifier into ICU
// locale strings, computes the answer as UTF-16 in a fixed buffer, and converts it to UTF-8 for
// the caller. Formatters are opened for a single answer and closed with it. English language and
// country names take a detour through a process-wide cache that threads fill without a lock.
// Failure at any stage gives 0 to the caller, while an empty text is a valid answer.
_VEK_BEGIN_NAMESPACE
namespace __nls {
namespace {

// Counted in UTF-16 units. A longer answer is refused, never cut short.
const int text_capacity = 256;

// An answer in UTF-16 while it is being computed.
struct text16 {
  // Not necessarily zero-terminated: a text of exactly 256 units fills the array, so readers must
  // go by length.
  UChar units[text_capacity];
  int length = 0;

  bool assign(const UChar* src, int count) {
    if (count < 0 || count > text_capacity) return false;
    std::memcpy(units, src, sizeof(UChar) * count);
    length = count;
    return true;
  }
  bool assign_ascii(const char* src) {
    int count = static_cast<int>(std::strlen(src));
    if (count > text_capacity) return false;
    for (int i = 0; i < count; ++i) units[i] = static_cast<unsigned char>(src[i]);
    length = count;
    return true;
  }
  // An ICU result written straight into units.
  bool accept(int32_t count, UErrorCode status) {
    // ICU returns the size it needed even when the text did not fit. A count of exactly 256
    // passes, because a missing terminator is only a warning to ICU. Negative counts are not
    // caught here, so callers must turn them into a failure first.
    if (U_FAILURE(status) || count > text_capacity) return false;
    length = count;
    return true;
  }
};

// Filled by prepare; both strings must be complete before any answer is computed.
struct query {
  char locale[ULOC_FULLNAME_CAPACITY];        // the identifier's ICU locale, Gregorian
  char latin_locale[ULOC_FULLNAME_CAPACITY];  // the same with Latin digits, for numbers
};

// English names as the platform gives them: plain ASCII, accents dropped.
bool fold_text_to_ascii(text16& text) {
  // If getting the normalizer fails, the status stays set and unorm2_normalize does nothing, so
  // the one check after it covers both calls.
  UErrorCode status = U_ZERO_ERROR;
  const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
  // Decomposition splits U+00E9 into "e" and U+0301, and the loop then keeps the "e" and drops the
  // mark. A character without an ASCII base, such as U+0131, disappears entirely. The separate
  // buffer is needed because the result goes back into text.units.
  UChar decomposed[text_capacity];
  int32_t count =
      unorm2_normalize(nfd, text.units, text.length, decomposed, text_capacity, &status);
  if (U_FAILURE(status)) return false;
  int out = 0;
  for (int i = 0; i < count; ++i) {
    UChar c = decomposed[i];
    if (c == 0x2019) c = '\'';
    if (c < 0x80) text.units[out++] = c;
  }
  text.length = out;
  return true;
}

// Symbols as the platform's data writes them: no direction marks, the narrow no-break space
// as a no-break space, the minus sign as a hyphen-minus.
void adjust_symbol(text16& text) {
  // The text is rewritten in place, which works because out never runs ahead of i. For example,
  // U+200E followed by U+2212 becomes a single hyphen-minus.
  int out = 0;
  for (int i = 0; i < text.length; ++i) {
    UChar c = text.units[i];
    if (u_charType(c) == U_FORMAT_CHAR) continue;
    if (c == 0x202F) c = 0xA0;
    if (c == 0x2212) c = '-';
    text.units[out++] = c;
  }
  text.length = out;
}

bool english_name(const query& q, bool language, text16& text) {
  UErrorCode status = U_ZERO_ERROR;
  int32_t count = language
                      ? uloc_getDisplayLanguage(q.locale, "en", text.units, text_capacity, &status)
                      : uloc_getDisplayCountry(q.locale, "en", text.units, text_capacity, &status);
  // The name must fit before it is folded, because folding reads text.length, which accept sets.
  return text.accept(count, status) && fold_text_to_ascii(text);
}

// An ICU object opened for a query and closed with it; null when the open failed.
template <class _Object, void (*_Close)(_Object*)>
class icu_object {
 public:
  icu_object() = default;
  // Also runs after a failed open, when the pointer is null; ICU's close functions accept null.
  ~icu_object() { _Close(_M_object); }
  // A copy would close the same ICU object a second time.
  icu_object(const icu_object&) = delete;
  icu_object& operator=(const icu_object&) = delete;
  _Object* get() const { return _M_object; }

 protected:
  // To be called once, from the derived constructor: an object already held would be overwritten
  // without being closed. On failure null is stored, so users must test get() before passing it to
  // ICU.
  void take(_Object* object, UErrorCode status) {
    if (U_FAILURE(status)) {
      _Close(object);
      object = 0;
    }
    _M_object = object;
  }

 private:
  _Object* _M_object = 0;
};

// The number formatter of a locale.
class number_format : public icu_object<UNumberFormat, unum_close> {
 public:
  number_format(const char* locale, UNumberFormatStyle style) {
    UErrorCode status = U_ZERO_ERROR;
    take(unum_open(style, 0, 0, locale, 0, &status), status);
  }
};

bool number_symbol(const query& q, UNumberFormatSymbol symbol, text16& text) {
  // Separators can depend on the digits in use: Arabic digits go with U+066B as the decimal
  // separator. The Latin-digit locale keeps the symbols in line with Latin digits.
  number_format format(q.latin_locale, UNUM_DECIMAL);
  if (!format.get()) return false;
  UErrorCode status = U_ZERO_ERROR;
  int32_t count = unum_getSymbol(format.get(), symbol, text.units, text_capacity, &status);
  if (!text.accept(count, status)) return false;
  adjust_symbol(text);
  return true;
}

// "g;0", "g;s;0" with a different secondary size, or "0" without grouping.
bool grouping_picture(const query& q, text16& text) {
  number_format format(q.latin_locale, UNUM_DECIMAL);
  if (!format.get()) return false;
  int primary = unum_getAttribute(format.get(), UNUM_GROUPING_SIZE);
  int secondary = unum_getAttribute(format.get(), UNUM_SECONDARY_GROUPING_SIZE);
  char picture[32];
  // Sizes 3 and 2 give "3;2;0", as for Indian grouping, while 3 and 3 or an unset secondary size
  // give "3;0". The final 0 says that the last group repeats.
  if (!unum_getAttribute(format.get(), UNUM_GROUPING_USED) || primary <= 0)
    std::snprintf(picture, sizeof picture, "0");
  else if (secondary > 0 && secondary != primary)
    std::snprintf(picture, sizeof picture, "%d;%d;0", primary, secondary);
  else
    std::snprintf(picture, sizeof picture, "%d;0", primary);
  return text.assign_ascii(picture);
}

// The ISO 4217 code of the locale's currency.
bool currency_code(const query& q, UChar (&code)[4]) {
  // The four units hold three letters and the terminating zero that ucurr_getName and
  // ucurr_getDefaultFractionDigits rely on.
  UErrorCode status = U_ZERO_ERROR;
  int32_t count = ucurr_forLocale(q.locale, code, 4, &status);
  return U_SUCCESS(status) && count == 3;
}

bool currency_text(const query& q, lctype_t type, text16& text) {
  UChar code[4];
  if (!currency_code(q, code)) return false;
  UErrorCode status = U_ZERO_ERROR;
  if (type == LOCALE_SINTLSYMBOL) return text.assign(code, 3);
  if (type == LOCALE_SCURRENCY) {
    int32_t count = 0;
    // The name belongs to ICU, or is the code array itself when ICU has no name for the currency,
    // so it is copied into text before this function returns.
    const UChar* name = ucurr_getName(code, q.locale, UCURR_SYMBOL_NAME, 0, &count, &status);
    if (U_FAILURE(status) || !text.assign(name, count)) return false;
    adjust_symbol(text);
    return true;
  }
  char digits[8];
  // The digits are formatted before the status is known, and the return below discards them if the
  // lookup failed.
  std::snprintf(digits, sizeof digits, "%d", ucurr_getDefaultFractionDigits(code, &status));
  return U_SUCCESS(status) && text.assign_ascii(digits);
}

bool currency_layout_number(const query& q, lctype_t type, text16& text) {
  number_format format(q.latin_locale, UNUM_CURRENCY);
  if (!format.get()) return false;
  UChar pattern[text_capacity];
  UErrorCode status = U_ZERO_ERROR;
  // Passing false asks for the pattern in ICU's standard pattern characters, not localized ones,
  // so the parser sees the same syntax for every locale.
  int32_t count = unum_toPattern(format.get(), false, pattern, text_capacity, &status);
  if (U_FAILURE(status) || count > text_capacity) return false;
  currency_layout layout = layout_of_currency_pattern(pattern, count);
  int value = 0;
  switch (type) {
    // In the layout arrays, index 0 describes positive amounts and index 1 negative ones. The
    // default case serves LOCALE_INEGSEPBYSPACE, the one type left in the range that answer sends
    // here.
    case LOCALE_IPOSSIGNPOSN:
      value = layout.sign_place[0];
      break;
    case LOCALE_INEGSIGNPOSN:
      value = layout.sign_place[1];
      break;
    case LOCALE_IPOSSYMPRECEDES:
      value = layout.symbol_first[0];
      break;
    case LOCALE_IPOSSEPBYSPACE:
      value = layout.spaced[0];
      break;
    case LOCALE_INEGSYMPRECEDES:
      value = layout.symbol_first[1];
      break;
    default:
      value = layout.spaced[1];
      break;
  }
  char digits[4];
  std::snprintf(digits, sizeof digits, "%d", value);
  return text.assign_ascii(digits);
}

// A date formatter of a locale.
class date_format : public icu_object<UDateFormat, udat_close> {
 public:
  date_format(const char* locale, UDateFormatStyle time, UDateFormatStyle date) {
    UErrorCode status = U_ZERO_ERROR;
    // udat_open takes the time style before the date style, hence the parameter order. The null
    // zone with length -1 selects the default time zone, which affects neither symbols nor
    // patterns.
    take(udat_open(time, date, locale, 0, -1, 0, 0, &status), status);
  }
};

bool date_symbol(const query& q, UDateFormatSymbolType type, int index, text16& text) {
  // The short style is only there to get a formatter open; the symbols come from the locale and
  // its calendar.
  date_format format(q.locale, UDAT_NONE, UDAT_SHORT);
  if (!format.get()) return false;
  UErrorCode status = U_ZERO_ERROR;
  int32_t count = udat_getSymbols(format.get(), type, index, text.units, text_capacity, &status);
  return text.accept(count, status);
}

// Day names run Monday to Sunday in the platform's numbering, Sunday first in ICU's (from 1).
int icu_weekday(lctype_t type, lctype_t first) {
  // Monday has offset 0, so day is 1 and the result 2; Sunday has offset 6, so day is 7 and the
  // result 1.
  int day = static_cast<int>(type - first) + 1;
  return day == 7 ? 1 : day + 1;
}

bool picture(const query& q, UDateFormatStyle time, UDateFormatStyle date, text16& text) {
  date_format format(q.locale, time, date);
  if (!format.get()) return false;
  // The ICU pattern needs its own buffer because the converted picture is written into text.units.
  UChar pattern[text_capacity];
  UErrorCode status = U_ZERO_ERROR;
  int32_t count = udat_toPattern(format.get(), false, pattern, text_capacity, &status);
  if (U_FAILURE(status) || count > text_capacity) return false;
  count = picture_of_date_pattern(pattern, count, text.units, text_capacity);
  // A negative count means the conversion failed. It is replaced by a size that accept refuses,
  // since accept would take a negative length as valid.
  return text.accept(count < 0 ? text_capacity + 1 : count, U_ZERO_ERROR);
}

bool answer(const query& q, lctype_t type, text16& text) {
  // The ranges rely on consecutive type values: the offset from the first is the ICU index, 0 for
  // January. Weekdays need icu_weekday because ICU starts at a different day and counts from 1.
  if (type >= LOCALE_SMONTHNAME1 && type < LOCALE_SMONTHNAME1 + 12)
    return date_symbol(q, UDAT_MONTHS, type - LOCALE_SMONTHNAME1, text);
  if (type >= LOCALE_SABBREVMONTHNAME1 && type < LOCALE_SABBREVMONTHNAME1 + 12)
    return date_symbol(q, UDAT_SHORT_MONTHS, type - LOCALE_SABBREVMONTHNAME1, text);
  if (type >= LOCALE_SDAYNAME1 && type < LOCALE_SDAYNAME1 + 7)
    return date_symbol(q, UDAT_WEEKDAYS, icu_weekday(type, LOCALE_SDAYNAME1), text);
  if (type >= LOCALE_SABBREVDAYNAME1 && type < LOCALE_SABBREVDAYNAME1 + 7)
    return date_symbol(q, UDAT_SHORT_WEEKDAYS, icu_weekday(type, LOCALE_SABBREVDAYNAME1), text);
  if (type >= LOCALE_IPOSSIGNPOSN && type <= LOCALE_INEGSEPBYSPACE)
    return currency_layout_number(q, type, text);
  switch (type) {
    case LOCALE_SENGLANGUAGE:
      return english_name(q, true, text);
    case LOCALE_SENGCOUNTRY:
      return english_name(q, false, text);
    case LOCALE_SABBREVCTRYNAME:
      // ICU gives an empty string for a locale without a known country, which becomes an empty
      // answer rather than a failure.
      return text.assign_ascii(uloc_getISO3Country(q.locale));
    case LOCALE_SDECIMAL:
      return number_symbol(q, UNUM_DECIMAL_SEPARATOR_SYMBOL, text);
    case LOCALE_STHOUSAND:
      return number_symbol(q, UNUM_GROUPING_SEPARATOR_SYMBOL, text);
    case LOCALE_SNEGATIVESIGN:
      return number_symbol(q, UNUM_MINUS_SIGN_SYMBOL, text);
    case LOCALE_SPOSITIVESIGN:
      // An empty sign is a successful answer of length 0, unlike the false returned for an unknown
      // type.
      return text.assign_ascii("");
    case LOCALE_SGROUPING:
    case LOCALE_SMONGROUPING:
      return grouping_picture(q, text);
    case LOCALE_SMONDECIMALSEP:
      return number_symbol(q, UNUM_MONETARY_SEPARATOR_SYMBOL, text);
    case LOCALE_SMONTHOUSANDSEP:
      return number_symbol(q, UNUM_MONETARY_GROUPING_SEPARATOR_SYMBOL, text);
    case LOCALE_SINTLSYMBOL:
    case LOCALE_SCURRENCY:
    case LOCALE_ICURRDIGITS:
    case LOCALE_IINTLCURRDIGITS:
      // Local and international digit counts are the same number here.
      return currency_text(q, type == LOCALE_IINTLCURRDIGITS ? LOCALE_ICURRDIGITS : type, text);
    case LOCALE_S1159:
      return date_symbol(q, UDAT_AM_PMS, 0, text);
    case LOCALE_S2359:
      return date_symbol(q, UDAT_AM_PMS, 1, text);
    case LOCALE_SSHORTDATE:
      return picture(q, UDAT_NONE, UDAT_SHORT, text);
    case LOCALE_SLONGDATE:
      return picture(q, UDAT_NONE, UDAT_LONG, text);
    case LOCALE_STIMEFORMAT:
      return picture(q, UDAT_MEDIUM, UDAT_NONE, text);
    default:
      return false;
  }
}

// Edits the string in place and assumes a buffer of ULOC_FULLNAME_CAPACITY bytes, as both fields
// of query have. A result that does not fit is reported as failure.
bool set_keyword(const char* key, const char* value, char* locale) {
  UErrorCode status = U_ZERO_ERROR;
  uloc_setKeywordValue(key, value, locale, ULOC_FULLNAME_CAPACITY, &status);
  return U_SUCCESS(status);
}

bool prepare(lcid_t lcid, query& q) {
  if (!icu_locale_of(lcid, q.locale, sizeof q.locale) ||
      !set_keyword("calendar", "gregorian", q.locale))
    return false;
  // The copy comes after the calendar is set, so both strings carry it: "th_TH" gives
  // "th_TH@calendar=gregorian", and the second adds "numbers=latn".
  std::memcpy(q.latin_locale, q.locale, sizeof q.locale);
  return set_keyword("numbers", "latn", q.latin_locale);
}

// The answer as UTF-8 into data, by the contract of get_locale_info.
int put_text(const text16& text, char* data, int size) {
  // One UTF-16 unit needs at most 3 bytes of UTF-8, so 256 units take at most 768 and always fit
  // in these 1025 with a terminator.
  char utf8[4 * text_capacity + 1];
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(utf8, sizeof utf8, &length, text.units, text.length, &status);
  if (U_FAILURE(status) || length >= static_cast<int32_t>(sizeof utf8)) return 0;
  return put_locale_info(utf8, length, data, size);
}

int put_icu_answer(lcid_t lcid, lctype_t type, char* data, int size) {
  query q;
  text16 text;
  // The order matters: answer reads the locale strings that prepare fills, and text is defined
  // only when answer succeeds.
  if (!prepare(lcid, q) || !answer(q, type, text)) return 0;
  return put_text(text, data, size);
}

// Name resolution compares ICU's English names of every installed identifier with names that
// only they resolve, so each is computed once and kept for the life of the process. Slots are
// claimed without a lock: a thread that loses the race for an empty slot frees its copy.
const int name_slots = 256;
// The first index is 0 for languages and 1 for countries, the second is the row in
// installed_locales. Null means not computed yet. Once published, a name is neither changed nor
// freed, so readers need no lock.
std::atomic<char*> english_names[2][name_slots];

char* new_english_name(lcid_t lcid, lctype_t type) {
  // A size of 0 asks for the length alone. It has to include the terminating zero, because
  // put_english_name later measures the stored copy with strlen.
  int length = put_icu_answer(lcid, type, 0, 0);
  char* name = length > 0 ? static_cast<char*>(std::malloc(length)) : 0;
  if (name && put_icu_answer(lcid, type, name, length) != length) {
    std::free(name);
    name = 0;
  }
  return name;
}

int put_english_name(lcid_t lcid, lctype_t type, char* data, int size) {
  const installed_locale* row = find_installed_locale(lcid);
  // An identifier that is not installed gets the index name_slots, so it is answered below without
  // the cache, as is any row past the last slot.
  int index = row ? static_cast<int>(row - installed_locales) : name_slots;
  if (index >= name_slots) return put_icu_answer(lcid, type, data, size);
  std::atomic<char*>& slot = english_names[type == LOCALE_SENGCOUNTRY][index];
  // Acquire pairs with the release in the exchange below, so a thread that sees the pointer also
  // sees the finished characters.
  char* name = slot.load(std::memory_order_acquire);
  if (!name) {
    char* computed = new_english_name(row->lcid, type);
    // A failure is not stored; the next request computes the name again.
    if (!computed) return 0;
    // When the exchange fails it loads the winner's pointer into name, so the losing thread has
    // only its own copy to free.
    if (slot.compare_exchange_strong(name, computed, std::memory_order_acq_rel))
      name = computed;
    else
      std::free(computed);
  }
  return put_locale_info(name, static_cast<int>(std::strlen(name)), data, size);
}

}  // namespace

int get_icu_locale_info(lcid_t lcid, lctype_t type, char* data, int size) {
  // Null data is accepted with size 0, the form used to ask for the length.
  if (size < 0 || (size > 0 && !data)) return 0;
  if (type == LOCALE_SENGLANGUAGE || type == LOCALE_SENGCOUNTRY)
    return put_english_name(lcid, type, data, size);
  return put_icu_answer(lcid, type, data, size);
}

bool fold_to_ascii(const char* text, char* out, int size) {
  text16 wide;
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  // The -1 means the input must be zero-terminated. Malformed UTF-8 sets an error status and makes
  // the whole call fail.
  u_strFromUTF8(wide.units, text_capacity, &length, text, -1, &status);
  // Equality is refused to leave room for the terminator: a folded name of 5 characters needs a
  // size of at least 6. The output buffer is untouched on failure.
  if (!wide.accept(length, status) || !fold_text_to_ascii(wide) || wide.length >= size)
    return false;
  for (int i = 0; i < wide.length; ++i) out[i] = static_cast<char>(wide.units[i]);
  out[wide.length] = 0;
  return true;
}

}  // namespace __nls
_VEK_END_NAMESPACE
