// Reading and recoding locale information, and taking category parts out of names.
#include "platform_locale/c_locale_impl.h"
#include "platform_locale/nls.h"

#include <climits>
#include <cstdio>
#include <cstring>

_VEK_BEGIN_NAMESPACE

const char __ctype_key[] = "LC_CTYPE";
const char __numeric_key[] = "LC_NUMERIC";
const char __time_key[] = "LC_TIME";
const char __collate_key[] = "LC_COLLATE";
const char __monetary_key[] = "LC_MONETARY";
const char __messages_key[] = "LC_MESSAGES";

namespace {

// Locale strings arrive in UTF-8, up to four bytes per character where a handle's code page
// needs one or two, so they are read into room of this size and recoded into their fields.
const int scratch_size = 1024;

// Recodes src (process code page) into dst, which may be src itself, writing characters the
// code page lacks by its best fit as Windows does with its locale data.
bool recode_into(const char* src, char* dst, int size, const char* cp_text) {
  UChar local[scratch_size];
  UChar* wide = local;
  int length =
      __nls::multi_byte_to_wide_char(__nls::code_page_acp, 0, src, -1, local, scratch_size);
  if (length == 0) {  // longer than the room at hand, or not text at all
    length = __nls::multi_byte_to_wide_char(__nls::code_page_acp, 0, src, -1, 0, 0);
    wide = length > 0 ? static_cast<UChar*>(std::malloc(sizeof(UChar) * length)) : 0;
    if (wide && !__nls::multi_byte_to_wide_char(__nls::code_page_acp, 0, src, -1, wide, length))
      length = 0;
  }
  bool done = wide && length > 0 && size > 0 &&
              __nls::wide_char_to_multi_byte(std::atoi(cp_text), __nls::WC_BEST_FIT, wide, length,
                                             dst, size);
  if (wide != local) std::free(wide);
  if (!done && size > 0) dst[0] = 0;
  return done;
}

bool is_plain_ascii(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b != 0 && (b < 0x20 || b > 0x7E)) return false;
  }
  return true;
}

}  // namespace

int __read_locale_info(int lcid, unsigned type, char* buffer, int size) noexcept {
  int length = __nls::get_locale_info(lcid, type, buffer, size);
  if (length == 0 && size > 0) buffer[0] = 0;
  return length;
}

int __locale_info_number(int lcid, unsigned type, int size) noexcept {
  char text[16] = "";
  if (size > static_cast<int>(sizeof text)) size = sizeof text;
  return __read_locale_info(lcid, type, text, size) ? std::atoi(text) : 0;
}

void __read_recoded(int lcid, unsigned type, char* field, int size, const char* cp_text) noexcept {
  char scratch[scratch_size];
  if (__read_locale_info(lcid, type, scratch, scratch_size))
    recode_into(scratch, field, size, cp_text);
  else if (size > 0)
    field[0] = 0;
}

char* __new_recoded(int lcid, unsigned type, const char* cp_text) noexcept {
  int length = __nls::get_locale_info(lcid, type, 0, 0);
  char* text = static_cast<char*>(std::malloc(length > 0 ? length : 1));
  if (!text) return 0;
  if (length == 0 || !__read_locale_info(lcid, type, text, length)) text[0] = 0;
  __recode_from_ansi(text, length > 0 ? length : 1, cp_text);
  return text;
}

bool __recode_from_ansi(char* buffer, int size, const char* cp_text) noexcept {
  return recode_into(buffer, buffer, size, cp_text);
}

int _Locale_field_size(int size, const char* cp_text) noexcept {
  return std::atoi(cp_text) == _Locale_UTF8_CODE_PAGE ? _Locale_utf8_field(size) : size;
}

// Printable ASCII and zero bytes are the same characters in every code page the layer knows,
// so such text, as most of a locale's is, needs no converter.
int _Locale_text_to_wide(int code_page, const char* text, std::size_t length, unsigned short* to,
                         std::size_t room) noexcept {
  if (length == 0) return 0;
  if (!text || length > static_cast<std::size_t>(INT_MAX)) return -1;
  if (is_plain_ascii(text, length)) {
    if (room == 0) return static_cast<int>(length);
    if (room < length) return -1;
    for (std::size_t i = 0; i < length; ++i) to[i] = static_cast<unsigned char>(text[i]);
    return static_cast<int>(length);
  }
  int capacity = room > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(room);
  int count =
      __nls::multi_byte_to_wide_char(static_cast<unsigned>(code_page), __nls::MB_PRECOMPOSED, text,
                                     static_cast<int>(length), to, capacity);
  return count > 0 ? count : -1;
}

char* _Locale_category_text(const char* name, const char* key, char* part) noexcept {
  part[0] = 0;
  if (!name) return part;
  const char* begin = name;
  std::size_t length = std::strlen(name);
  if (std::strncmp(name, "LC_", 3) == 0) {
    const char* at_key = std::strstr(name, key);
    const char* equals = at_key ? std::strchr(at_key + std::strlen(key), '=') : 0;
    if (!equals) return part;
    begin = equals + 1;
    length = std::strcspn(begin, ";");
  }
  if (length > _Locale_PART_LENGTH) length = _Locale_PART_LENGTH;
  std::memcpy(part, begin, length);
  part[length] = 0;
  return part;
}

void __code_page_text(int code_page, char* cp_text) noexcept {
  std::snprintf(cp_text, _Locale_CODE_PAGE_SIZE, "%d", code_page);
}

int __resolve_with_code_page(const char* name, int* lcid, char* cp_text) noexcept {
  cp_text[0] = 0;
  if (_Locale_resolve_name(name, lcid, cp_text) < 0) return -1;
  if (cp_text[0] == 0)
    __code_page_text(
        *lcid == _Locale_USER_DEFAULT ? __user_default_code_page() : _Locale_ansi_code_page(*lcid),
        cp_text);
  return 0;
}

int __resolve_part(const char* name, const char* key, int* lcid, char* cp_text) noexcept {
  char part[_Locale_NAME_SIZE];
  _Locale_category_text(name, key, part);
  return __resolve_with_code_page(part, lcid, cp_text);
}

_VEK_END_NAMESPACE
