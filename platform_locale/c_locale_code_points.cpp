// The block conversions of code point text (one wchar_t per character) for ctype handles.
//
// UTF-8 decodes and encodes code points directly. The other code pages have only characters
// of the Basic Multilingual Plane, so their text passes through the 16-bit block conversions
// in runs of a bounded buffer: one unit is one character there, and positions map one to one.
#include "platform_locale/c_locale_impl.h"

_VEK_BEGIN_NAMESPACE
namespace {

const std::size_t run_units = 256;

bool is_utf8(const _Locale_ctype* handle) { return handle->_M_code_page == _Locale_UTF8_CODE_PAGE; }

// Whether a code point is a character the 16-bit conversions of a code page other than UTF-8
// can carry as one unit.
bool is_bmp_character(wchar_t c) {
  const unsigned u = static_cast<unsigned>(c);
  return u < 0x10000 && (u & 0xF800) != 0xD800;
}

std::size_t run_length(std::size_t available) {
  return available < run_units ? available : run_units;
}

// Input runs: the block conversion into the buffer, whose units widen into the output. A run
// that fills the buffer is followed by the next; any other result is the whole result.
int page_to_code_points(const _Locale_ctype* handle, int* state, const char*& from,
                        const char* from_end, wchar_t*& to, wchar_t* to_limit) {
  unsigned short units[run_units];
  for (;;) {
    unsigned short* const limit = units + run_length(static_cast<std::size_t>(to_limit - to));
    unsigned short* reached = units;
    const int result =
        _Locale_mb_to_wide_block(handle, state, from, from_end, &from, units, limit, &reached);
    for (const unsigned short* u = units; u != reached; ++u) *to++ = static_cast<wchar_t>(*u);
    const bool buffer_full = result == _Locale_BLOCK_PARTIAL && reached == limit;
    if (!buffer_full || to == to_limit || from == from_end) return result;
  }
}

// Output runs: the characters up to the first that has no unit, through the buffer. A value
// with no unit is an error at that value once the characters before it are written.
int code_points_to_page(const _Locale_ctype* handle, const wchar_t*& from,
                        const wchar_t* from_end, char*& to, char* to_limit) {
  unsigned short units[run_units];
  while (from != from_end) {
    const std::size_t count = run_length(static_cast<std::size_t>(from_end - from));
    std::size_t n = 0;
    for (; n < count && is_bmp_character(from[n]); ++n) units[n] = static_cast<unsigned short>(from[n]);
    if (n == 0) return _Locale_BLOCK_ERROR;
    const unsigned short* reached = units;
    const int result =
        _Locale_wide_to_mb_block(handle, units, units + n, &reached, to, to_limit, &to);
    from += reached - units;
    if (result != _Locale_BLOCK_OK) return result;
  }
  return _Locale_BLOCK_OK;
}

}  // namespace

int _Locale_mb_to_code_points_block(const _Locale_ctype* handle, int* state, const char* from,
                                    const char* from_end, const char** from_next, wchar_t* to,
                                    wchar_t* to_limit, wchar_t** to_next) noexcept {
  if (is_utf8(handle))
    return __utf8_to_code_points_block(state, from, from_end, from_next, to, to_limit, to_next);
  const int result = page_to_code_points(handle, state, from, from_end, to, to_limit);
  *from_next = from;
  *to_next = to;
  return result;
}

int _Locale_code_points_to_mb_block(const _Locale_ctype* handle, const wchar_t* from,
                                    const wchar_t* from_end, const wchar_t** from_next, char* to,
                                    char* to_limit, char** to_next) noexcept {
  if (is_utf8(handle))
    return __code_points_to_utf8_block(from, from_end, from_next, to, to_limit, to_next);
  const int result = code_points_to_page(handle, from, from_end, to, to_limit);
  *from_next = from;
  *to_next = to;
  return result;
}

// Other code pages count as their 16-bit conversions do, one unit being one character.
std::size_t _Locale_mb_code_points_length(const _Locale_ctype* handle, int state, const char* from,
                                          const char* from_end, std::size_t max) noexcept {
  if (is_utf8(handle)) return __utf8_code_points_length(state, from, from_end, max);
  return _Locale_mb_block_length(handle, state, from, from_end, max);
}

_VEK_END_NAMESPACE
