// The time handle: month and day names stored at opening, and the AM/PM strings and the date
// and time formats computed on each call and converted from the platform's pictures into
// directives.
#include "platform_locale/c_locale_impl.h"
#include "platform_locale/nls.h"

#include <cstring>

_VEK_BEGIN_NAMESPACE
namespace {

// Pictures are used at up to this size after recoding; a longer one counts as empty.
const int picture_size = 80;
// A picture character becomes at most three directive characters.
const int format_size = 3 * picture_size + 1;

// The directives of one picture letter by run length (1 to 4); null for a length that is
// not a field of its own, which the scanner then splits greedily.
struct picture_letter {
  char letter;
  const char* directive[4];
};

const picture_letter date_letters[] = {
    {'d', {"%#d", "%d", "%a", "%A"}},
    {'M', {"%#m", "%m", "%b", "%B"}},
    {'y', {"%#y", "%y", 0, "%Y"}},
};
const picture_letter time_letters[] = {
    {'h', {"%#I", "%I", 0, 0}}, {'H', {"%#H", "%H", 0, 0}}, {'m', {"%#M", "%M", 0, 0}},
    {'s', {"%#S", "%S", 0, 0}}, {'t', {"%p", "%p", 0, 0}},
};

struct picture_rule {
  const picture_letter* letters;
  int count;
};
const picture_rule date_rule = {date_letters, sizeof date_letters / sizeof date_letters[0]};
const picture_rule time_rule = {time_letters, sizeof time_letters / sizeof time_letters[0]};

const picture_letter* find_letter(const picture_rule& rule, char c) {
  for (int i = 0; i < rule.count; ++i)
    if (rule.letters[i].letter == c) return &rule.letters[i];
  return 0;
}

// Appends to a directive string, never past its end.
class format_writer {
 public:
  format_writer(char* out, std::size_t size) : _M_out(out), _M_size(size) { _M_out[0] = 0; }
  void append(const char* text, std::size_t length) {
    if (length > _M_size - 1 - _M_length) length = _M_size - 1 - _M_length;
    std::memcpy(_M_out + _M_length, text, length);
    _M_length += length;
    _M_out[_M_length] = 0;
  }
  void append(const char* text) { append(text, std::strlen(text)); }
  void put(char c) {
    if (_M_length + 1 >= _M_size) return;
    _M_out[_M_length++] = c;
    _M_out[_M_length] = 0;
  }

 private:
  char* _M_out;
  std::size_t _M_size;
  std::size_t _M_length = 0;
};

// Writes a run of one letter as the longest fields the letter has, left to right.
void put_run(format_writer& out, const picture_letter& letter, int run) {
  while (run > 0) {
    int length = run < 4 ? run : 4;
    while (!letter.directive[length - 1]) --length;
    out.append(letter.directive[length - 1]);
    run -= length;
  }
}

void convert_picture(const char* picture, const picture_rule& rule, char* out, std::size_t size) {
  format_writer writer(out, size);
  for (const char* p = picture; *p != 0;) {
    if (*p == '\'') {
      const char* close = std::strchr(p + 1, '\'');
      if (!close) return;  // an unclosed quote ends the result
      writer.append(p + 1, close - p - 1);
      p = close + 1;
    } else if (*p == '%') {
      writer.append("%%");
      ++p;
    } else if (const picture_letter* letter = find_letter(rule, *p)) {
      int run = 1;
      while (p[run] == *p) ++run;
      put_run(writer, *letter, run);
      p += run;
    } else {
      writer.put(*p++);
    }
  }
}

// A picture of the handle's locale, recoded, converted by a rule into out.
void converted_picture(const _Locale_time* handle, unsigned type, const picture_rule& rule,
                       char* out) {
  char picture[picture_size];
  __read_recoded(handle->_M_lcid, type, picture, picture_size, handle->_M_code_page);
  convert_picture(picture, rule, out, format_size);
}

// The AM and PM designators hold 8 characters of a single-byte code page; in UTF-8 they hold
// 16 characters (the Unicode-only locales write longer ones: Gujarati's have 14).
const int designator_size = 9;
const int utf8_designator_size = _Locale_utf8_field(17);

void read_designator(const _Locale_time* handle, unsigned type, char* out) {
  const bool utf8 = std::atoi(handle->_M_code_page) == _Locale_UTF8_CODE_PAGE;
  __read_recoded(handle->_M_lcid, type, out, utf8 ? utf8_designator_size : designator_size,
                 handle->_M_code_page);
}

// A converted date picture, a blank, and the converted time picture.
const char* date_time(const _Locale_time* handle, unsigned date_type, char* out) {
  char date[format_size], time[format_size];
  converted_picture(handle, date_type, date_rule, date);
  converted_picture(handle, __nls::LOCALE_STIMEFORMAT, time_rule, time);
  format_writer writer(out, 2 * format_size);
  writer.append(date);
  writer.append(" ");
  writer.append(time);
  return out;
}

// The handle with the designators and formats, computed once when it opens, so that they live
// as long as the handle and every thread reads the same texts.
struct time_storage {
  _Locale_time handle;  // first: the handle's address is the storage's
  char am[utf8_designator_size];
  char pm[utf8_designator_size];
  char time_format[format_size];
  char date_format[format_size];
  char long_date_format[format_size];
  char date_time_format[2 * format_size];
  char long_date_time_format[2 * format_size];
};

const time_storage& storage_of(const _Locale_time* handle) {
  return *reinterpret_cast<const time_storage*>(handle);
}

void fill_texts(time_storage& storage) {
  const _Locale_time* handle = &storage.handle;
  read_designator(handle, __nls::LOCALE_S1159, storage.am);
  read_designator(handle, __nls::LOCALE_S2359, storage.pm);
  converted_picture(handle, __nls::LOCALE_STIMEFORMAT, time_rule, storage.time_format);
  converted_picture(handle, __nls::LOCALE_SSHORTDATE, date_rule, storage.date_format);
  converted_picture(handle, __nls::LOCALE_SLONGDATE, date_rule, storage.long_date_format);
  date_time(handle, __nls::LOCALE_SSHORTDATE, storage.date_time_format);
  date_time(handle, __nls::LOCALE_SLONGDATE, storage.long_date_time_format);
}

// The 38 names, each with its information type, in the handle's order.
struct name_slot {
  char** slot;
  unsigned type;
};

int fill_slots(_Locale_time* handle, name_slot* slots) {
  int n = 0;
  for (int i = 0; i < 12; ++i) {
    slots[n++] = {&handle->_M_month_name[i], __nls::LOCALE_SMONTHNAME1 + i};
    slots[n++] = {&handle->_M_abbrev_month_name[i], __nls::LOCALE_SABBREVMONTHNAME1 + i};
  }
  // Sunday, number 7 of the platform's days, comes first; Monday to Saturday follow.
  for (int i = 0; i < 7; ++i) {
    unsigned day = i == 0 ? 6 : i - 1;
    slots[n++] = {&handle->_M_day_name[i], __nls::LOCALE_SDAYNAME1 + day};
    slots[n++] = {&handle->_M_abbrev_day_name[i], __nls::LOCALE_SABBREVDAYNAME1 + day};
  }
  return n;
}

void free_names(_Locale_time* handle) {
  name_slot slots[38];
  int count = fill_slots(handle, slots);
  for (int i = 0; i < count; ++i) std::free(*slots[i].slot);
}

}  // namespace

void __convert_date_picture(const char* picture, char* out, std::size_t size) noexcept {
  convert_picture(picture, date_rule, out, size);
}
void __convert_time_picture(const char* picture, char* out, std::size_t size) noexcept {
  convert_picture(picture, time_rule, out, size);
}

_Locale_time* _Locale_open_time(const char* name) noexcept {
  _Locale_time* handle = __open_resolved<_Locale_time>(name, __time_key, sizeof(time_storage));
  if (!handle) return 0;
  fill_texts(*reinterpret_cast<time_storage*>(handle));
  name_slot slots[38];
  int count = fill_slots(handle, slots);
  for (int i = 0; i < count; ++i) {
    *slots[i].slot = __new_recoded(handle->_M_lcid, slots[i].type, handle->_M_code_page);
    if (!*slots[i].slot) {
      _Locale_close_time(handle);
      return 0;
    }
  }
  return handle;
}

void _Locale_close_time(_Locale_time* handle) noexcept {
  if (!handle) return;
  free_names(handle);
  std::free(handle);
}

const char* const* _Locale_month_names(const _Locale_time* handle) noexcept {
  return handle->_M_month_name;
}
const char* const* _Locale_abbrev_month_names(const _Locale_time* handle) noexcept {
  return handle->_M_abbrev_month_name;
}
const char* const* _Locale_day_names(const _Locale_time* handle) noexcept {
  return handle->_M_day_name;
}
const char* const* _Locale_abbrev_day_names(const _Locale_time* handle) noexcept {
  return handle->_M_abbrev_day_name;
}

int _Locale_code_page(const _Locale_time* handle) noexcept {
  return std::atoi(handle->_M_code_page);
}

const char* _Locale_am_string(const _Locale_time* handle) noexcept {
  return storage_of(handle).am;
}
const char* _Locale_pm_string(const _Locale_time* handle) noexcept {
  return storage_of(handle).pm;
}
const char* _Locale_time_format(const _Locale_time* handle) noexcept {
  return storage_of(handle).time_format;
}
const char* _Locale_date_format(const _Locale_time* handle) noexcept {
  return storage_of(handle).date_format;
}
const char* _Locale_long_date_format(const _Locale_time* handle) noexcept {
  return storage_of(handle).long_date_format;
}
const char* _Locale_date_time_format(const _Locale_time* handle) noexcept {
  return storage_of(handle).date_time_format;
}
const char* _Locale_long_date_time_format(const _Locale_time* handle) noexcept {
  return storage_of(handle).long_date_time_format;
}

_VEK_END_NAMESPACE
