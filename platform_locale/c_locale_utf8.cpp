// The multibyte conversions of UTF-8 ctype handles.
//
// The one-character steps carry the characters of the Basic Multilingual Plane, one to three
// bytes each, since they give one wide character: a four-byte sequence (a character above
// U+FFFF) is no character for them, and neither is a lone surrogate unit on the way out.
//
// The block conversions carry every character: one above U+FFFF is a surrogate pair, taken
// whole or not at all. Malformed input (a stray continuation byte, an overlong form, an encoded
// surrogate, a byte above 0xF4, a value above U+10FFFF, a sequence cut short by a byte that
// does not continue it) stops a conversion with an error at the first byte of the sequence;
// nothing is skipped or replaced.
//
// An unfinished sequence at the end of the input ends a conversion with partial; its bytes go
// into the state, and the next position reported is the sequence's first byte. A caller then
// either passes the state with the bytes after the input, or its own earlier state with the
// input from that position again. Wide text ending in a high surrogate ends with partial too,
// at that surrogate, which the caller passes again with the low surrogate that follows it.
#include "platform_locale/c_locale_impl.h"

_VEK_BEGIN_NAMESPACE
namespace {

// The state: the count of pending bytes (1 to 3) above the bytes themselves.
struct pending_bytes {
  unsigned char bytes[4];
  int count;
};

pending_bytes unpack(int state) {
  const unsigned value = static_cast<unsigned>(state);
  pending_bytes p = {{static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                      static_cast<unsigned char>(value >> 16), 0},
                     static_cast<int>(value >> 24 & 0x3)};
  return p;
}

int pack(const pending_bytes& p) {
  return static_cast<int>(static_cast<unsigned>(p.count) << 24 | p.bytes[2] << 16 |
                          p.bytes[1] << 8 | p.bytes[0]);
}

// The length of the sequence a byte starts, 0 for a byte that starts none.
int sequence_length(unsigned char first) {
  if (first < 0x80) return 1;
  if (first >= 0xC2 && first <= 0xDF) return 2;
  if (first >= 0xE0 && first <= 0xEF) return 3;
  if (first >= 0xF0 && first <= 0xF4) return 4;
  return 0;
}

// Whether b may stand at position i (1 to 3) of a sequence starting with first: a
// continuation byte, which right after the first byte must not make an overlong form (after
// 0xE0, 0xF0), an encoded surrogate (after 0xED) or a value above U+10FFFF (after 0xF4).
bool continues(unsigned char first, int i, unsigned char b) {
  if ((b & 0xC0) != 0x80) return false;
  if (i != 1) return true;
  switch (first) {
    case 0xE0:
      return b >= 0xA0;
    case 0xED:
      return b < 0xA0;
    case 0xF0:
      return b >= 0x90;
    case 0xF4:
      return b < 0x90;
    default:
      return true;
  }
}

unsigned decode(const unsigned char* s, int length) {
  switch (length) {
    case 1:
      return s[0];
    case 2:
      return (s[0] & 0x1Fu) << 6 | (s[1] & 0x3Fu);
    case 3:
      return (s[0] & 0x0Fu) << 12 | (s[1] & 0x3Fu) << 6 | (s[2] & 0x3Fu);
    default:
      return (s[0] & 0x07u) << 18 | (s[1] & 0x3Fu) << 12 | (s[2] & 0x3Fu) << 6 | (s[3] & 0x3Fu);
  }
}

// How many of the first count bytes of a sequence of the given length are well formed.
int well_formed_prefix(const unsigned char* s, int count) {
  int i = 1;
  while (i < count && continues(s[0], i, s[i])) ++i;
  return i;
}

// Where decoded characters go: stored as UTF-16, or only counted (for length).
struct unit_store {
  unsigned short* to;
  unsigned short* limit;
  bool room(int units) const { return limit - to >= units; }
  void put(unsigned code_point) {
    if (code_point < 0x10000) {
      *to++ = static_cast<unsigned short>(code_point);
    } else {
      code_point -= 0x10000;
      *to++ = static_cast<unsigned short>(0xD800 | code_point >> 10);
      *to++ = static_cast<unsigned short>(0xDC00 | (code_point & 0x3FF));
    }
  }
};

struct unit_count {
  std::size_t count;
  std::size_t max;
  bool room(int units) const { return max - count >= static_cast<std::size_t>(units); }
  void put(unsigned code_point) { count += code_point < 0x10000 ? 1 : 2; }
};

// Where decoded characters go as code points, one wchar_t each; or only counted.
struct code_point_store {
  wchar_t* to;
  wchar_t* limit;
  bool room(int) const { return to != limit; }
  void put(unsigned code_point) { *to++ = static_cast<wchar_t>(code_point); }
};

struct code_point_count {
  std::size_t count;
  std::size_t max;
  bool room(int) const { return count < max; }
  void put(unsigned) { ++count; }
};

int units_of(unsigned code_point) { return code_point < 0x10000 ? 1 : 2; }

// Completes the sequence pending in the state with the first bytes of the input; the bytes
// taken, or a negative result (-_Locale_BLOCK_...) with nothing taken.
template <class _Sink>
int finish_pending(int* state, const unsigned char* from, const unsigned char* end, _Sink& sink) {
  pending_bytes p = unpack(*state);
  const int length = sequence_length(p.bytes[0]);
  if (length == 0 || p.count >= length) return -_Locale_BLOCK_ERROR;
  int taken = 0;
  for (; p.count < length; ++taken) {
    if (from + taken == end) {
      *state = pack(p);
      return -_Locale_BLOCK_PARTIAL;
    }
    if (!continues(p.bytes[0], p.count, from[taken])) return -_Locale_BLOCK_ERROR;
    p.bytes[p.count++] = from[taken];
  }
  const unsigned code_point = decode(p.bytes, length);
  if (!sink.room(units_of(code_point))) return -_Locale_BLOCK_PARTIAL;
  sink.put(code_point);
  *state = 0;
  return taken;
}

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// One well-formed character of two to four bytes, with at least four bytes of input and room
// for two units, the whole test done on the decoded value; the bytes taken, or 0 to leave the
// character to the byte-by-byte path (which then finds what is wrong with it).
template <class _Sink>
int decode_fast(const unsigned char* f, _Sink& sink) {
  const unsigned char b = f[0];
  unsigned code_point;
  int length;
  if (b < 0xE0) {
    if (b < 0xC2 || !is_continuation(f[1])) return 0;
    code_point = (b & 0x1Fu) << 6 | (f[1] & 0x3Fu);
    length = 2;
  } else if (b < 0xF0) {
    if (!is_continuation(f[1]) || !is_continuation(f[2])) return 0;
    code_point = decode(f, 3);
    if (code_point < 0x800 || (code_point & 0xF800) == 0xD800) return 0;
    length = 3;
  } else {
    if (b > 0xF4 || !is_continuation(f[1]) || !is_continuation(f[2]) || !is_continuation(f[3]))
      return 0;
    code_point = decode(f, 4);
    if (code_point < 0x10000 || code_point > 0x10FFFF) return 0;
    length = 4;
  }
  sink.put(code_point);
  return length;
}

// Whole characters while at least four bytes of input and room for two units are left.
template <class _Sink>
void decode_run(const unsigned char*& f, const unsigned char* end, _Sink& sink) {
  while (end - f >= 4 && sink.room(2)) {
    if (*f < 0x80) {
      sink.put(*f++);
      continue;
    }
    const int taken = decode_fast(f, sink);
    if (taken == 0) return;
    f += taken;
  }
}

// Decodes the input from position f on: _Locale_BLOCK_OK, or where and why it stopped.
template <class _Sink>
int decode_from(int* state, const unsigned char*& f, const unsigned char* end, _Sink& sink) {
  for (decode_run(f, end, sink); f != end; decode_run(f, end, sink)) {
    const unsigned char first = *f;
    if (first < 0x80) {
      if (!sink.room(1)) return _Locale_BLOCK_PARTIAL;
      sink.put(first);
      ++f;
      continue;
    }
    const int length = sequence_length(first);
    const int avail = end - f < length ? static_cast<int>(end - f) : length;
    if (length == 0 || well_formed_prefix(f, avail) != avail) return _Locale_BLOCK_ERROR;
    if (avail < length) {
      pending_bytes p = {{0, 0, 0, 0}, avail};
      for (int i = 0; i < avail; ++i) p.bytes[i] = f[i];
      *state = pack(p);
      return _Locale_BLOCK_PARTIAL;
    }
    const unsigned code_point = decode(f, length);
    if (!sink.room(units_of(code_point))) return _Locale_BLOCK_PARTIAL;
    sink.put(code_point);
    f += length;
  }
  return _Locale_BLOCK_OK;
}

// The whole input conversion; on an error the state is cleared.
template <class _Sink>
int decode_block(int* state, const char* from, const char* from_end, const char** from_next,
                 _Sink& sink) {
  const unsigned char* f = reinterpret_cast<const unsigned char*>(from);
  const unsigned char* end = reinterpret_cast<const unsigned char*>(from_end);
  *from_next = from;
  if (*state != 0 && f != end) {
    const int taken = finish_pending(state, f, end, sink);
    if (taken < 0) {
      if (taken == -_Locale_BLOCK_ERROR) *state = 0;
      return -taken;
    }
    f += taken;
  }
  const int result = decode_from(state, f, end, sink);
  if (result == _Locale_BLOCK_ERROR) *state = 0;
  *from_next = reinterpret_cast<const char*>(f);
  return result;
}

bool is_high_surrogate(unsigned short unit) { return (unit & 0xFC00) == 0xD800; }
bool is_low_surrogate(unsigned short unit) { return (unit & 0xFC00) == 0xDC00; }

// The bytes of one code point into out; their count.
int encode(unsigned code_point, unsigned char* out) {
  if (code_point < 0x80) {
    out[0] = static_cast<unsigned char>(code_point);
    return 1;
  }
  if (code_point < 0x800) {
    out[0] = static_cast<unsigned char>(0xC0 | code_point >> 6);
    out[1] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
    return 2;
  }
  if (code_point < 0x10000) {
    out[0] = static_cast<unsigned char>(0xE0 | code_point >> 12);
    out[1] = static_cast<unsigned char>(0x80 | (code_point >> 6 & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
    return 3;
  }
  out[0] = static_cast<unsigned char>(0xF0 | code_point >> 18);
  out[1] = static_cast<unsigned char>(0x80 | (code_point >> 12 & 0x3F));
  out[2] = static_cast<unsigned char>(0x80 | (code_point >> 6 & 0x3F));
  out[3] = static_cast<unsigned char>(0x80 | (code_point & 0x3F));
  return 4;
}

int encoded_size(unsigned code_point) {
  return code_point < 0x80 ? 1 : code_point < 0x800 ? 2 : code_point < 0x10000 ? 3 : 4;
}

// The code point at the start of wide text: the units it takes, or -_Locale_BLOCK_PARTIAL for
// a high surrogate that ends the text, -_Locale_BLOCK_ERROR for a unit or value that is no
// character. UTF-16 text pairs surrogates; a code point text has one unit per character.
int next_code_point(const unsigned short* from, const unsigned short* end, unsigned& code_point) {
  code_point = *from;
  if (is_high_surrogate(*from)) {
    if (from + 1 == end) return -_Locale_BLOCK_PARTIAL;
    if (!is_low_surrogate(from[1])) return -_Locale_BLOCK_ERROR;
    code_point = 0x10000 + ((code_point & 0x3FF) << 10 | (from[1] & 0x3FFu));
    return 2;
  }
  return is_low_surrogate(*from) ? -_Locale_BLOCK_ERROR : 1;
}

int next_code_point(const wchar_t* from, const wchar_t*, unsigned& code_point) {
  code_point = static_cast<unsigned>(*from);
  return code_point > 0x10FFFF || (code_point & 0xFFFFF800u) == 0xD800 ? -_Locale_BLOCK_ERROR : 1;
}

// The whole output conversion of wide text, a character taken whole or not at all.
template <class _Unit>
int encode_block(const _Unit* from, const _Unit* from_end, const _Unit** from_next, char* to,
                 char* to_limit, char** to_next) {
  int result = _Locale_BLOCK_OK;
  unsigned char* out = reinterpret_cast<unsigned char*>(to);
  const unsigned char* const limit = reinterpret_cast<unsigned char*>(to_limit);
  while (from != from_end) {
    unsigned code_point;
    const int taken = next_code_point(from, from_end, code_point);
    if (taken < 0) {
      result = -taken;
      break;
    }
    if (limit - out < encoded_size(code_point)) {
      result = _Locale_BLOCK_PARTIAL;
      break;
    }
    out += encode(code_point, out);
    from += taken;
  }
  *from_next = from;
  *to_next = reinterpret_cast<char*>(out);
  return result;
}

}  // namespace

int __utf8_to_wide(unsigned short* to, const char* from, std::size_t avail, int* state) noexcept {
  if (avail == 0) return -1;
  const pending_bytes p = unpack(*state);
  if (sequence_length(*(p.count ? p.bytes : reinterpret_cast<const unsigned char*>(from))) > 3) {
    *state = 0;
    return -1;
  }
  unsigned short unit;
  unit_store one = {&unit, &unit + 1};
  const char* next;
  const int result = decode_block(state, from, from + (avail < 3 ? avail : 3), &next, one);
  if (one.to == &unit) return result == _Locale_BLOCK_PARTIAL && *state != 0 ? -2 : -1;
  *to = unit;
  *state = 0;
  return static_cast<int>(next - from) > 0 ? static_cast<int>(next - from) : -1;
}

int __utf8_malformed_run(const char* text, int count) noexcept {
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  const int length = sequence_length(s[0]) == 0 ? 1 : sequence_length(s[0]);
  return well_formed_prefix(s, length < count ? length : count);
}

int __wide_to_utf8(char* to, std::size_t room, unsigned short wc) noexcept {
  if (wc >= 0xD800 && wc <= 0xDFFF) return -1;
  const int needed = encoded_size(wc);
  if (static_cast<std::size_t>(needed) > room) return -2;
  return encode(wc, reinterpret_cast<unsigned char*>(to));
}

int __utf8_to_wide_block(int* state, const char* from, const char* from_end, const char** from_next,
                         unsigned short* to, unsigned short* to_limit,
                         unsigned short** to_next) noexcept {
  unit_store store = {to, to_limit};
  const int result = decode_block(state, from, from_end, from_next, store);
  *to_next = store.to;
  return result;
}

std::size_t __utf8_block_length(int state, const char* from, const char* from_end,
                                std::size_t max) noexcept {
  unit_count counter = {0, max};
  const char* next;
  decode_block(&state, from, from_end, &next, counter);
  return static_cast<std::size_t>(next - from);
}

int __wide_to_utf8_block(const unsigned short* from, const unsigned short* from_end,
                         const unsigned short** from_next, char* to, char* to_limit,
                         char** to_next) noexcept {
  return encode_block(from, from_end, from_next, to, to_limit, to_next);
}

int __utf8_to_code_points_block(int* state, const char* from, const char* from_end,
                                const char** from_next, wchar_t* to, wchar_t* to_limit,
                                wchar_t** to_next) noexcept {
  code_point_store store = {to, to_limit};
  const int result = decode_block(state, from, from_end, from_next, store);
  *to_next = store.to;
  return result;
}

int __code_points_to_utf8_block(const wchar_t* from, const wchar_t* from_end,
                                const wchar_t** from_next, char* to, char* to_limit,
                                char** to_next) noexcept {
  return encode_block(from, from_end, from_next, to, to_limit, to_next);
}

std::size_t __utf8_code_points_length(int state, const char* from, const char* from_end,
                                      std::size_t max) noexcept {
  code_point_count counter = {0, max};
  const char* next;
  decode_block(&state, from, from_end, &next, counter);
  return static_cast<std::size_t>(next - from);
}

_VEK_END_NAMESPACE
