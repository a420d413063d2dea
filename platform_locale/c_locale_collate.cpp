// The collate handle: comparison and sort keys by the locale's collation.
//
// Narrow text is decoded from the handle's code page and collated as UTF-16, so that text
// the locale's ANSI code page cannot hold still compares by its own characters. In UTF-8, where
// text with stray bytes is common, a run of bytes that is no character (a stray byte, or the
// lead byte of a cut sequence with what follows of it) collates as the replacement character,
// so that such text still has one order and a sort key; text that is not valid in another code
// page has neither.
#include "platform_locale/c_locale_impl.h"
#include "platform_locale/nls.h"

#include <climits>

_VEK_BEGIN_NAMESPACE
namespace {

int convert(unsigned code_page, const char* text, int count, UChar* to, int room) {
  return __nls::multi_byte_to_wide_char(code_page, __nls::MB_PRECOMPOSED, text, count, to, room);
}

// Decodes UTF-8 character by character, the shortest run of bytes that is one character at
// a time (at most four); a run that is no character is one replacement character.
int convert_replacing(unsigned code_page, const char* text, int count, UChar* to) {
  int written = 0;
  for (int at = 0; at < count;) {
    int taken = 0, units = 0;
    for (int size = 1; size <= 4 && at + size <= count && units == 0; ++size) {
      units = convert(code_page, text + at, size, to + written, 2);
      taken = size;
    }
    if (units == 0) {
      to[written] = _Locale_NOT_A_CHARACTER;
      units = 1;
      taken = __utf8_malformed_run(text + at, count - at);
    }
    written += units;
    at += taken;
  }
  return written;
}

// Narrow text decoded into UTF-16, on the stack when short.
class wide_text {
 public:
  wide_text(const _Locale_collate* handle, const char* text, std::size_t length) {
    if (length == 0) {
      _M_valid = true;
      return;
    }
    if (length > INT_MAX) return;
    unsigned code_page = static_cast<unsigned>(std::atoi(handle->_M_code_page));
    int count = static_cast<int>(length);
    int needed = convert(code_page, text, count, 0, 0);
    // Every byte gives at most one unit, except a four-byte character, which gives two.
    const bool malformed = needed == 0 && code_page == _Locale_UTF8_CODE_PAGE;
    if (needed == 0 && !malformed) return;
    if (malformed) needed = count;
    if (needed > local_size) _M_units = static_cast<UChar*>(std::malloc(sizeof(UChar) * needed));
    if (!_M_units) return;
    if (malformed) {
      _M_length = convert_replacing(code_page, text, count, _M_units);
      _M_valid = true;
    } else {
      _M_length = convert(code_page, text, count, _M_units, needed);
      _M_valid = _M_length == needed;
    }
  }
  ~wide_text() {
    if (_M_units != _M_local) std::free(_M_units);
  }
  wide_text(const wide_text&) = delete;
  wide_text& operator=(const wide_text&) = delete;

  bool valid() const { return _M_valid; }
  const UChar* units() const { return _M_units; }
  int length() const { return _M_length; }

 private:
  static const int local_size = 256;
  UChar _M_local[local_size];
  UChar* _M_units = _M_local;
  int _M_length = 0;
  bool _M_valid = false;
};

int compare_result(int platform_answer) {
  if (platform_answer == __nls::CSTR_EQUAL) return 0;
  return platform_answer == __nls::CSTR_LESS_THAN ? -1 : 1;
}

std::size_t sort_key(const _Locale_collate* handle, void* dst, std::size_t dst_size,
                     const UChar* src, int length) {
  int capacity = dst_size > INT_MAX ? INT_MAX : static_cast<int>(dst_size);
  int size =
      __nls::lc_map_string_w(handle->_M_lcid, __nls::LCMAP_SORTKEY, src, length, dst, capacity);
  return size > 0 ? static_cast<std::size_t>(size) : 0;
}

}  // namespace

_Locale_collate* _Locale_open_collate(const char* name) noexcept {
  return __open_resolved<_Locale_collate>(name, __collate_key);
}

void _Locale_close_collate(_Locale_collate* handle) noexcept { std::free(handle); }

int _Locale_compare_narrow(const _Locale_collate* handle, const char* s1, std::size_t len1,
                           const char* s2, std::size_t len2) noexcept {
  wide_text w1(handle, s1, len1), w2(handle, s2, len2);
  if (!w1.valid() || !w2.valid()) return 1;
  return compare_result(__nls::compare_string_w(handle->_M_lcid, 0, w1.units(), w1.length(),
                                                w2.units(), w2.length()));
}

int _Locale_compare_wide(const _Locale_collate* handle, const unsigned short* s1, std::size_t len1,
                         const unsigned short* s2, std::size_t len2) noexcept {
  if (len1 > INT_MAX || len2 > INT_MAX) return 1;
  return compare_result(__nls::compare_string_w(handle->_M_lcid, 0, s1, static_cast<int>(len1), s2,
                                                static_cast<int>(len2)));
}

std::size_t _Locale_sort_key_narrow(const _Locale_collate* handle, char* dst, std::size_t dst_size,
                                    const char* src, std::size_t n) noexcept {
  wide_text wide(handle, src, n);
  return wide.valid() ? sort_key(handle, dst, dst_size, wide.units(), wide.length()) : 0;
}

std::size_t _Locale_sort_key_wide(const _Locale_collate* handle, void* dst, std::size_t dst_size,
                                  const unsigned short* src, std::size_t n) noexcept {
  return n <= INT_MAX ? sort_key(handle, dst, dst_size, src, static_cast<int>(n)) : 0;
}

_VEK_END_NAMESPACE
