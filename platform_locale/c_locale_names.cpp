// Locale names: splitting, resolving against the installed locales, canonical names, and the
// category parts and joins of composite names.
#include "platform_locale/c_locale_impl.h"
#include "platform_locale/nls.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

_VEK_BEGIN_NAMESPACE

const __locale_alias __language_aliases[] = {
    {"american", "ENU"},
    {"american english", "ENU"},
    {"american-english", "ENU"},
    {"australian", "ENA"},
    {"belgian", "NLB"},
    {"canadian", "ENC"},
    {"chh", "ZHH"},
    {"chi", "ZHI"},
    {"chinese", "CHS"},
    {"chinese-hongkong", "ZHH"},
    {"chinese-simplified", "CHS"},
    {"chinese-singapore", "ZHI"},
    {"chinese-traditional", "CHT"},
    {"dutch-belgian", "NLB"},
    {"english-american", "ENU"},
    {"english-aus", "ENA"},
    {"english-belize", "ENL"},
    {"english-can", "ENC"},
    {"english-caribbean", "ENB"},
    {"english-ire", "ENI"},
    {"english-jamaica", "ENJ"},
    {"english-nz", "ENZ"},
    {"english-south africa", "ENS"},
    {"english-trinidad y tobago", "ENT"},
    {"english-uk", "ENG"},
    {"english-us", "ENU"},
    {"english-usa", "ENU"},
    {"french-belgian", "FRB"},
    {"french-canadian", "FRC"},
    {"french-luxembourg", "FRL"},
    {"french-swiss", "FRS"},
    {"german-austrian", "DEA"},
    {"german-lichtenstein", "DEC"},
    {"german-luxembourg", "DEL"},
    {"german-swiss", "DES"},
    {"irish-english", "ENI"},
    {"italian-swiss", "ITS"},
    {"norwegian", "NOR"},
    {"norwegian-bokmal", "NOR"},
    {"norwegian-nynorsk", "NON"},
    {"portuguese-brazilian", "PTB"},
    {"spanish-argentina", "ESS"},
    {"spanish-bolivia", "ESB"},
    {"spanish-chile", "ESL"},
    {"spanish-colombia", "ESO"},
    {"spanish-costa rica", "ESC"},
    {"spanish-dominican republic", "ESD"},
    {"spanish-ecuador", "ESF"},
    {"spanish-el salvador", "ESE"},
    {"spanish-guatemala", "ESG"},
    {"spanish-honduras", "ESH"},
    {"spanish-mexican", "ESM"},
    {"spanish-modern", "ESN"},
    {"spanish-nicaragua", "ESI"},
    {"spanish-panama", "ESA"},
    {"spanish-paraguay", "ESZ"},
    {"spanish-peru", "ESR"},
    {"spanish-puerto rico", "ESU"},
    {"spanish-uruguay", "ESY"},
    {"spanish-venezuela", "ESV"},
    {"swedish-finland", "SVF"},
    {"swiss", "DES"},
    {"uk", "ENG"},
    {"us", "ENU"},
    {"usa", "ENU"},
};
const int __language_alias_count = sizeof __language_aliases / sizeof __language_aliases[0];

const __locale_alias __country_aliases[] = {
    {"america", "USA"},
    {"britain", "GBR"},
    {"china", "CHN"},
    {"czech", "CZE"},
    {"england", "GBR"},
    {"great britain", "GBR"},
    {"holland", "NLD"},
    {"hong-kong", "HKG"},
    {"new-zealand", "NZL"},
    {"nz", "NZL"},
    {"pr china", "CHN"},
    {"pr-china", "CHN"},
    {"puerto-rico", "PRI"},
    {"slovak", "SVK"},
    {"south africa", "ZAF"},
    {"south korea", "KOR"},
    {"south-africa", "ZAF"},
    {"south-korea", "KOR"},
    {"trinidad & tobago", "TTO"},
    {"uk", "GBR"},
    {"united-kingdom", "GBR"},
    {"united-states", "USA"},
    {"us", "USA"},
};
const int __country_alias_count = sizeof __country_aliases / sizeof __country_aliases[0];

namespace {

// Replaces name by its abbreviation when the table lists it.
void apply_alias(const __locale_alias* table, int count, char* name) {
  int low = 0, high = count;
  while (low < high) {
    int mid = (low + high) / 2;
    int order = __nls::compare_no_case(table[mid]._M_alias, name);
    if (order == 0) {
      std::strcpy(name, table[mid]._M_abbreviation);
      return;
    }
    if (order < 0)
      low = mid + 1;
    else
      high = mid;
  }
}

// Copies the text up to the first of stops (or the end) when it has at most max characters;
// returns where it ended, or null when it is longer.
const char* take_field(const char* from, const char* stops, std::size_t max, char* field) {
  std::size_t length = std::strcspn(from, stops);
  if (length > max) return 0;
  std::memcpy(field, from, length);
  field[length] = 0;
  return from + length;
}

bool equals_no_case(const char* a, const char* b) { return __nls::compare_no_case(a, b) == 0; }

// UTF-8 is written as its code page, 65001, or by the names POSIX systems give it, utf8 and
// utf-8 in any case; all three read as 65001.
bool names_utf8(const char* code_page) {
  return std::strcmp(code_page, "65001") == 0 || equals_no_case(code_page, "utf8") ||
         equals_no_case(code_page, "utf-8");
}

// A code page has at most max characters, or is a spelling of UTF-8 (65001 after a language,
// whose code pages otherwise have at most four digits).
const char* take_code_page(const char* from, std::size_t max, char* code_page) {
  char field[_Locale_CODE_PAGE_SIZE];
  const char* end = take_field(from, ",", _Locale_CODE_PAGE_SIZE - 1, field);
  if (!end) return 0;
  if (names_utf8(field))
    std::strcpy(code_page, "65001");
  else if (std::strlen(field) <= max)
    std::strcpy(code_page, field);
  else
    return 0;
  return end;
}

// A code page written in a name must be one the platform has: decimal digits, not one of the
// placeholders 0 and 1 (the process's and the OEM code page, which no name means), and known
// to the converters. Every category refuses the others alike, so that no facet is made over
// a code page it cannot convert its texts into.
bool names_existing_code_page(const char* code_page) {
  const std::size_t length = std::strlen(code_page);
  if (length == 0 || std::strspn(code_page, "0123456789") != length) return false;
  const unsigned number = static_cast<unsigned>(std::strtoul(code_page, 0, 10));
  __nls::cp_info info;
  return number != __nls::code_page_acp && number != __nls::code_page_oemcp &&
         __nls::get_cp_info(number, &info);
}

// Where the names a search compares come from.
enum name_source {
  windows_names,  // the English names and abbreviations of Windows' data
  former_names,   // those and the names the library accepted before it had Windows' data
  locale_tags,    // the locale tag ("de-DE", "es-ES_tradnl") against language[_country]
  iso_codes,      // the ISO 639 language and ISO 3166 country of a plain tag ("de" and "DE")
};

// The search of the installed locales: the enumeration callback gets no context, so the
// search in progress is held per thread.
struct locale_search {
  const char* language;
  const char* country;
  name_source source;
  int lcid;
};
thread_local locale_search* current_search = 0;

bool info_equals(int lcid, unsigned type, const char* text) {
  char value[64];
  return __read_locale_info(lcid, type, value, sizeof value) &&
         __nls::compare_no_case(value, text) == 0;
}

// ICU's English names, and the language abbreviations of the installed-locale table where
// Windows' data spells them differently.
bool former_name_equals(int lcid, unsigned name_type, const char* text) {
  char value[64];
  if (__nls::get_icu_locale_info(lcid, name_type, value, sizeof value) &&
      __nls::compare_no_case(value, text) == 0)
    return true;
  const __nls::installed_locale* row = __nls::find_installed_locale(lcid);
  return name_type == __nls::LOCALE_SENGLANGUAGE && row &&
         __nls::compare_no_case(row->abbrev_language, text) == 0;
}

// The English name (first) or the abbreviation of an identifier matches text.
bool name_matches(int lcid, unsigned name_type, unsigned abbreviation_type, const char* text,
                  name_source source) {
  return info_equals(lcid, name_type, text) || info_equals(lcid, abbreviation_type, text) ||
         (source == former_names && former_name_equals(lcid, name_type, text));
}

// A tag of a language and a country alone ("de-DE", not "es-ES_tradnl", whose ISO codes
// belong to the locale of the default sort order) matches the codes; with no country, the
// first such tag of the language.
bool iso_codes_match(int lcid, const char* language, const char* country) {
  char tag[64];
  if (!__read_locale_info(lcid, __nls::LOCALE_SNAME, tag, sizeof tag) || std::strchr(tag, '_'))
    return false;
  char* dash = std::strchr(tag, '-');
  if (!dash) return false;
  *dash = 0;
  return equals_no_case(tag, language) && (country[0] == 0 || equals_no_case(dash + 1, country));
}

bool identifier_matches(int lcid, const locale_search& search) {
  if (search.source == locale_tags) return info_equals(lcid, __nls::LOCALE_SNAME, search.language);
  if (search.source == iso_codes) return iso_codes_match(lcid, search.language, search.country);
  if (!name_matches(lcid, __nls::LOCALE_SENGLANGUAGE, __nls::LOCALE_SABBREVLANGNAME,
                    search.language, search.source))
    return false;
  return search.country[0] == 0 ||
         name_matches(lcid, __nls::LOCALE_SENGCOUNTRY, __nls::LOCALE_SABBREVCTRYNAME,
                      search.country, search.source);
}

int match_installed(char* lcid_text) {
  locale_search* search = current_search;
  int lcid = static_cast<int>(std::strtol(lcid_text, 0, 16));
  if (!identifier_matches(lcid, *search)) return 1;
  search->lcid = lcid;
  return 0;
}

int search_installed(const char* language, const char* country, name_source source, int* lcid) {
  locale_search search = {language, country, source, -1};
  locale_search* outer = current_search;
  current_search = &search;
  __nls::enum_system_locales(match_installed);
  current_search = outer;
  if (search.lcid < 0) return -1;
  *lcid = search.lcid;
  return 0;
}

// A language or country written with accents reads as its plain ASCII form, the form of the
// names compared with it.
void fold_name(char* name) {
  bool ascii = true;
  for (const char* p = name; *p && ascii; ++p) ascii = static_cast<unsigned char>(*p) < 0x80;
  char folded[_Locale_LANGUAGE_SIZE];
  if (!ascii && __nls::fold_to_ascii(name, folded, sizeof folded)) std::strcpy(name, folded);
}

// The identifier of a language and an optional country: a locale tag, or the names written,
// after the aliases are applied; Windows' names first, then those the library accepted before.
// A locale tag is the whole of language[_country] ("es-ES_tradnl"); every tag has a '-', which
// English names mostly do not.
int search_by_tag(const char* language_part, const char* country_part, int* lcid) {
  if (!std::strchr(language_part, '-')) return -1;
  char tag[_Locale_LANGUAGE_SIZE + _Locale_COUNTRY_SIZE];
  if (country_part[0] == 0)
    std::snprintf(tag, sizeof tag, "%s", language_part);
  else
    std::snprintf(tag, sizeof tag, "%s_%s", language_part, country_part);
  return search_installed(tag, "", locale_tags, lcid);
}

// POSIX names ("de_DE", "pt_BR") are the ISO codes of the locale's tag. They are tried last,
// as written, so that an alias ("uk" for English (United Kingdom)) keeps its meaning and a
// code that is no alias ("uk_UA") still finds its locale. A language alone is first taken in
// the country of the same code ("de" as de_DE, "es" as es_ES), where the language has its home.
int search_by_iso_codes(const char* language, const char* country, int* lcid) {
  std::size_t language_length = std::strlen(language);
  if (language_length < 2 || language_length > 3 || std::strlen(country) > 3) return -1;
  if (country[0] == 0 && search_installed(language, language, iso_codes, lcid) == 0) return 0;
  return search_installed(language, country, iso_codes, lcid);
}

int search_by_names(const char* language_part, const char* country_part, int* lcid) {
  if (search_by_tag(language_part, country_part, lcid) == 0) return 0;
  char language[_Locale_LANGUAGE_SIZE], country[_Locale_COUNTRY_SIZE];
  std::snprintf(language, sizeof language, "%s", language_part);
  std::snprintf(country, sizeof country, "%s", country_part);
  fold_name(language);
  fold_name(country);
  if (country[0] != 0) apply_alias(__country_aliases, __country_alias_count, country);
  apply_alias(__language_aliases, __language_alias_count, language);
  if (search_installed(language, country, windows_names, lcid) == 0) return 0;
  if (search_installed(language, country, former_names, lcid) == 0) return 0;
  return search_by_iso_codes(language_part, country_part, lcid);
}

bool is_classic_language(const char* language) {
  return std::strcmp(language, "C") == 0 || std::strcmp(language, "POSIX") == 0;
}

struct name_parts {
  char language[_Locale_LANGUAGE_SIZE];
  char country[_Locale_COUNTRY_SIZE];
  char code_page[_Locale_CODE_PAGE_SIZE];
};

// The classic rules resolve only with a code conversion of UTF-8 ("C.UTF-8"): "C" alone has
// no handle, and the classic rules in another code page are no locale.
int resolve_classic(const name_parts& parts, int* lcid, char* code_page) {
  if (parts.country[0] != 0 || std::strcmp(parts.code_page, "65001") != 0) return -1;
  std::strcpy(code_page, parts.code_page);
  *lcid = _Locale_CLASSIC_LCID;
  return 0;
}

// The identifier and the code page text of a split name.
int resolve_parts(const name_parts& parts, int* lcid, char* code_page) {
  if (is_classic_language(parts.language)) return resolve_classic(parts, lcid, code_page);
  int id = _Locale_USER_DEFAULT;
  if (parts.language[0] != 0) {
    if (search_by_names(parts.language, parts.country, &id) < 0) return -1;
  } else if (parts.country[0] != 0) {
    return -1;  // a country without a language names no locale
  }
  if (parts.code_page[0] == 0 && id == _Locale_USER_DEFAULT)
    __code_page_text(__user_default_code_page(), code_page);
  else if (parts.code_page[0] == 0 || equals_no_case(parts.code_page, "ACP"))
    __code_page_text(_Locale_ansi_code_page(id), code_page);
  else if (equals_no_case(parts.code_page, "OCP"))
    __code_page_text(__locale_info_number(id, __nls::LOCALE_IDEFAULTCODEPAGE, 6), code_page);
  else if (names_existing_code_page(parts.code_page))
    std::strcpy(code_page, parts.code_page);
  else
    return -1;
  *lcid = id;
  return 0;
}

// Resolves parts whose country is the first count characters of text, followed by the code
// page at code_page_text (null: none).
int resolve_with_country(name_parts& parts, const char* text, std::size_t count,
                         const char* code_page_text, std::size_t code_page_count, int* lcid,
                         char* code_page) {
  if (count >= _Locale_COUNTRY_SIZE || code_page_count >= _Locale_CODE_PAGE_SIZE) return -1;
  std::memcpy(parts.country, text, count);
  parts.country[count] = 0;
  char written[_Locale_CODE_PAGE_SIZE];
  std::memcpy(written, code_page_text, code_page_count);
  written[code_page_count] = 0;
  if (!take_code_page(written, 4, parts.code_page)) return -1;
  return resolve_parts(parts, lcid, code_page);
}

// Windows' English names of some countries hold points ("Hong Kong S.A.R.", "U.A.E."), which
// the grammar reads as the start of the code page, so their canonical names would not resolve.
// A name that does not resolve as split is tried once more with a country that runs to the
// last point before the code page, and then with one that runs to the end.
int resolve_dotted_country(const char* name, int* lcid, char* code_page) {
  name_parts parts;
  const char* end = take_field(name, "_.,", _Locale_LANGUAGE_SIZE - 1, parts.language);
  if (!end || *end != '_' || parts.language[0] == 0) return -1;
  const char* country = end + 1;
  std::size_t length = std::strcspn(country, ",");
  const char* last_point = 0;
  for (const char* p = country; p != country + length; ++p) {
    if (*p == '_') return -1;
    if (*p == '.') last_point = p;
  }
  if (!last_point) return -1;
  std::size_t country_length = last_point - country;
  if (resolve_with_country(parts, country, country_length, last_point + 1,
                           length - country_length - 1, lcid, code_page) == 0)
    return 0;
  return resolve_with_country(parts, country, length, "", 0, lcid, code_page);
}

// The part of one category in canonical form; every part that stands for the classic facets
// of its category is "C".
char* resolved_part(const char* name, const char* key, char* buffer) {
  char part[_Locale_NAME_SIZE];
  _Locale_category_text(name, key, part);
  const bool ctype = std::strcmp(key, __ctype_key) == 0;
  if (is_classic_language(part)) return std::strcpy(buffer, "C");
  int lcid;
  char cp_text[_Locale_CODE_PAGE_SIZE];
  if (__resolve_with_code_page(part, &lcid, cp_text) < 0) return 0;
  if (lcid == _Locale_CLASSIC_LCID && !ctype) return std::strcpy(buffer, "C");
  return _Locale_canonical_name(buffer, lcid, cp_text);
}

// The codeset of the locale the environment names for character handling ("de_DE.UTF-8@euro"
// has "UTF-8"), or "" when it names none.
void environment_codeset(char* codeset, std::size_t size) {
  codeset[0] = 0;
  const char* name = 0;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    name = std::getenv(variable);
    if (name && name[0] != 0) break;
  }
  const char* dot = name ? std::strchr(name, '.') : 0;
  if (!dot) return;
  std::size_t length = std::strcspn(dot + 1, "@");
  if (length >= size) return;
  std::memcpy(codeset, dot + 1, length);
  codeset[length] = 0;
}

const char* or_empty(const char* text) { return text ? text : ""; }

// Appends text to a name being built, never past the buffer's end.
class name_writer {
 public:
  name_writer(char* buffer, std::size_t size) : _M_buffer(buffer), _M_size(size) {
    _M_buffer[0] = 0;
  }
  void append(const char* text, std::size_t max = _Locale_PART_LENGTH) {
    std::size_t length = text ? strnlen(text, max) : 0;
    if (length > _M_size - 1 - _M_length) length = _M_size - 1 - _M_length;
    std::memcpy(_M_buffer + _M_length, text, length);
    _M_length += length;
    _M_buffer[_M_length] = 0;
  }

 private:
  char* _M_buffer;
  std::size_t _M_size;
  std::size_t _M_length = 0;
};

// Installed identifiers whose English names resolve to an earlier identifier, which holds the
// same names (Spanish (Spain) in its modern sort shares them with the traditional sort). Their
// canonical names are their locale tags ("es-ES.1252"), so that the name builds the locale again.
struct shadowed_identifiers {
  enum { capacity = 256 };
  int count = 0;
  int lcid[capacity];
};

shadowed_identifiers find_shadowed_identifiers() {
  shadowed_identifiers found;
  for (int i = 0; i < __nls::installed_locale_count && found.count < found.capacity; ++i) {
    const int lcid = __nls::installed_locales[i].lcid;
    char language[_Locale_LANGUAGE_SIZE], country[_Locale_COUNTRY_SIZE];
    int owner = lcid;
    if (__read_locale_info(lcid, __nls::LOCALE_SENGLANGUAGE, language, sizeof language) &&
        __read_locale_info(lcid, __nls::LOCALE_SENGCOUNTRY, country, sizeof country) &&
        search_by_names(language, country, &owner) == 0 && owner != lcid)
      found.lcid[found.count++] = lcid;
  }
  return found;
}

bool names_taken_by_earlier(int lcid) {
  static const shadowed_identifiers shadowed = find_shadowed_identifiers();
  for (int i = 0; i < shadowed.count; ++i)
    if (shadowed.lcid[i] == lcid) return true;
  return false;
}

}  // namespace

int _Locale_split_name(const char* name, char* language, char* country, char* code_page) noexcept {
  language[0] = country[0] = code_page[0] = 0;
  if (!name) return -1;
  if (name[0] == 0) return 0;
  if (name[0] == '.') return take_code_page(name + 1, 5, code_page) ? 0 : -1;
  const char* end = take_field(name, "_.,", _Locale_LANGUAGE_SIZE - 1, language);
  if (!end) return -1;
  if (*end == '_') {
    end = take_field(end + 1, "_.,", _Locale_COUNTRY_SIZE - 1, country);
    if (!end || *end == '_') return -1;
  }
  if (*end == '.') return take_code_page(end + 1, 4, code_page) ? 0 : -1;
  return 0;
}

int _Locale_resolve_name(const char* name, int* lcid, char* code_page) noexcept {
  if (!name || name[0] == 0) {
    *lcid = _Locale_USER_DEFAULT;
    return 0;
  }
  name_parts parts;
  if (_Locale_split_name(name, parts.language, parts.country, parts.code_page) == 0 &&
      resolve_parts(parts, lcid, code_page) == 0)
    return 0;
  return resolve_dotted_country(name, lcid, code_page);
}

// A locale without an ANSI code page falls back to its OEM code page; a Unicode-only locale,
// whose OEM code page is the placeholder 1, takes UTF-8.
int _Locale_ansi_code_page(int lcid) noexcept {
  int code_page = __locale_info_number(lcid, __nls::LOCALE_IDEFAULTANSICODEPAGE, 6);
  if (code_page != 0) return code_page;
  code_page = __locale_info_number(lcid, __nls::LOCALE_IDEFAULTCODEPAGE, 6);
  return code_page == 1 ? _Locale_UTF8_CODE_PAGE : code_page;
}

char* _Locale_canonical_name(char* buffer, int lcid, const char* code_page) noexcept {
  if (!code_page) code_page = "";
  if (lcid == _Locale_CLASSIC_LCID) {
    std::snprintf(buffer, _Locale_NAME_SIZE, "C.%.7s", code_page);
    return buffer;
  }
  char language[64], country[64];
  if (!__read_locale_info(lcid, __nls::LOCALE_SENGLANGUAGE, language, sizeof language) ||
      !__read_locale_info(lcid, __nls::LOCALE_SENGCOUNTRY, country, sizeof country)) {
    buffer[0] = 0;
    return 0;
  }
  char tag[_Locale_LANGUAGE_SIZE];
  if (names_taken_by_earlier(lcid) &&
      __read_locale_info(lcid, __nls::LOCALE_SNAME, tag, sizeof tag))
    std::snprintf(buffer, _Locale_NAME_SIZE, "%s.%.7s", tag, code_page);
  else
    std::snprintf(buffer, _Locale_NAME_SIZE, "%s_%s.%.7s", language, country, code_page);
  return buffer;
}

// A user whose environment reads and writes UTF-8 ("LANG=de_DE.UTF-8") gets UTF-8 text from
// the default locale; any other user gets the locale's ANSI code page.
int __user_default_code_page() noexcept {
  char codeset[_Locale_CODE_PAGE_SIZE];
  environment_codeset(codeset, sizeof codeset);
  if (codeset[0] != 0 && names_utf8(codeset)) return _Locale_UTF8_CODE_PAGE;
  return _Locale_ansi_code_page(_Locale_USER_DEFAULT);
}

char* _Locale_user_default_name(char* buffer) noexcept {
  char code_page[_Locale_CODE_PAGE_SIZE];
  __code_page_text(__user_default_code_page(), code_page);
  return _Locale_canonical_name(buffer, _Locale_USER_DEFAULT, code_page);
}

int __names_missing_code_page(const char* name) noexcept {
  char part[_Locale_NAME_SIZE];
  _Locale_category_text(name, __messages_key, part);
  int lcid;
  char cp_text[_Locale_CODE_PAGE_SIZE];
  if (_Locale_resolve_name(part, &lcid, cp_text) == 0) return 0;
  // The code page is what follows the last point, as for the countries written with points.
  const char* point = std::strrchr(part, '.');
  if (!point) return 0;
  char code_page[_Locale_NAME_SIZE];
  take_field(point + 1, ",", sizeof code_page - 1, code_page);
  return !(equals_no_case(code_page, "ACP") || equals_no_case(code_page, "OCP") ||
           names_utf8(code_page) || names_existing_code_page(code_page));
}

int _Locale_is_classic_part(const char* part, int ctype_category) noexcept {
  if (!part) return 0;
  if (is_classic_language(part)) return 1;
  if (ctype_category || (std::strncmp(part, "C.", 2) != 0 && std::strncmp(part, "POSIX.", 6) != 0))
    return 0;
  int lcid;
  char cp_text[_Locale_CODE_PAGE_SIZE];
  return _Locale_resolve_name(part, &lcid, cp_text) == 0 && lcid == _Locale_CLASSIC_LCID;
}

char* _Locale_ctype_part(const char* name, char* buffer) noexcept {
  return resolved_part(name, __ctype_key, buffer);
}
char* _Locale_numeric_part(const char* name, char* buffer) noexcept {
  return resolved_part(name, __numeric_key, buffer);
}
char* _Locale_time_part(const char* name, char* buffer) noexcept {
  return resolved_part(name, __time_key, buffer);
}
char* _Locale_collate_part(const char* name, char* buffer) noexcept {
  return resolved_part(name, __collate_key, buffer);
}
char* _Locale_monetary_part(const char* name, char* buffer) noexcept {
  return resolved_part(name, __monetary_key, buffer);
}

char* _Locale_messages_part(const char* name, char* buffer) noexcept {
  name_writer out(buffer, _Locale_NAME_SIZE);
  const bool classic =
      name && (std::strncmp(name, "LC_", 3) == 0 || _Locale_is_classic_part(name, 0));
  out.append(classic ? "C" : name);
  return buffer;
}

char* _Locale_join_names(char* buffer, const char* ctype, const char* numeric, const char* time,
                         const char* collate, const char* monetary, const char* messages) noexcept {
  name_writer out(buffer, _Locale_COMPOSITE_NAME_SIZE);
  const char* parts[] = {numeric, time, collate, monetary, messages};
  bool all_equal = true;
  for (const char* part : parts)
    all_equal = all_equal && std::strcmp(or_empty(part), or_empty(ctype)) == 0;
  if (all_equal) {
    out.append(ctype);
    return buffer;
  }
  const char* keys[] = {
      "LC_CTYPE=", "LC_TIME=", "LC_NUMERIC=", "LC_COLLATE=", "LC_MONETARY=", "LC_MESSAGES="};
  const char* ordered[] = {ctype, time, numeric, collate, monetary, messages};
  for (int i = 0; i < 6; ++i) {
    out.append(keys[i]);
    out.append(ordered[i]);
    out.append(";");
  }
  return buffer;
}

char* _Locale_name_of(const _Locale_numeric* handle, char* buffer) noexcept {
  return _Locale_canonical_name(buffer, handle->_M_lcid, handle->_M_code_page);
}
char* _Locale_name_of(const _Locale_collate* handle, char* buffer) noexcept {
  return _Locale_canonical_name(buffer, handle->_M_lcid, handle->_M_code_page);
}
char* _Locale_name_of(const _Locale_monetary* handle, char* buffer) noexcept {
  return _Locale_canonical_name(buffer, handle->_M_lcid, handle->_M_code_page);
}
char* _Locale_name_of(const _Locale_time* handle, char* buffer) noexcept {
  return _Locale_canonical_name(buffer, handle->_M_lcid, handle->_M_code_page);
}
// A messages handle holds zeros where the others hold an identifier and a code page.
char* _Locale_name_of(const _Locale_messages*, char* buffer) noexcept {
  return _Locale_canonical_name(buffer, 0, "");
}

_VEK_END_NAMESPACE
