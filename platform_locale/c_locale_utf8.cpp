// The one-character multibyte steps of UTF-8 ctype handles.
//
// A wide character is one UTF-16 unit, so these steps carry the characters of the Basic
// Multilingual Plane: one to three bytes each. Four-byte sequences (characters above U+FFFF),
// overlong forms, encoded surrogates and stray continuation bytes are no character; so is a
// lone surrogate unit on the way out. An unfinished sequence at the end of the input keeps
// its bytes in the state, as a double-byte code page keeps a lead byte.
#include "platform_locale/c_locale_impl.h"

namespace _VEK {
namespace {

// The state: the count of pending bytes (1 or 2) above the bytes themselves.
struct pending_bytes {
  unsigned char bytes[3];
  int count;
};

pending_bytes unpack(int state) {
  pending_bytes p = {{static_cast<unsigned char>(state), static_cast<unsigned char>(state >> 8), 0},
                     (state >> 16) & 0x3};
  return p;
}

int pack(const pending_bytes& p) { return p.count << 16 | p.bytes[1] << 8 | p.bytes[0]; }

// The length of the sequence a byte starts, 0 for a byte that starts none of up to 3 bytes.
int sequence_length(unsigned char first) {
  if (first < 0x80) return 1;
  if (first >= 0xC2 && first <= 0xDF) return 2;
  if (first >= 0xE0 && first <= 0xEF) return 3;
  return 0;
}

// Whether b may stand at position i (1 or 2) of a sequence starting with first: a
// continuation byte, which after 0xE0 must not make an overlong form and after 0xED must not
// encode a surrogate.
bool continues(unsigned char first, int i, unsigned char b) {
  if ((b & 0xC0) != 0x80) return false;
  if (i == 1 && first == 0xE0) return b >= 0xA0;
  if (i == 1 && first == 0xED) return b < 0xA0;
  return true;
}

unsigned short decode(const pending_bytes& p) {
  switch (p.count) {
    case 1:
      return p.bytes[0];
    case 2:
      return static_cast<unsigned short>((p.bytes[0] & 0x1F) << 6 | (p.bytes[1] & 0x3F));
    default:
      return static_cast<unsigned short>((p.bytes[0] & 0x0F) << 12 | (p.bytes[1] & 0x3F) << 6 |
                                         (p.bytes[2] & 0x3F));
  }
}

}  // namespace

int __utf8_to_wide(unsigned short* to, const char* from, std::size_t avail, int* state) noexcept {
  if (avail == 0) return -1;
  pending_bytes p = unpack(*state);
  *state = 0;
  std::size_t taken = 0;
  const bool resumed = p.count != 0;
  if (!resumed) p.bytes[p.count++] = static_cast<unsigned char>(from[taken++]);
  const int length = sequence_length(p.bytes[0]);
  if (length == 0 || (resumed && p.count >= length)) return -1;
  while (p.count < length) {
    if (taken == avail) {
      *state = pack(p);
      return -2;
    }
    const unsigned char b = static_cast<unsigned char>(from[taken]);
    if (!continues(p.bytes[0], p.count, b)) return -1;
    p.bytes[p.count++] = b;
    ++taken;
  }
  *to = decode(p);
  return static_cast<int>(taken);
}

int __wide_to_utf8(char* to, std::size_t room, unsigned short wc) noexcept {
  if (wc >= 0xD800 && wc <= 0xDFFF) return -1;
  const int needed = wc < 0x80 ? 1 : wc < 0x800 ? 2 : 3;
  if (static_cast<std::size_t>(needed) > room) return -2;
  if (needed == 1) {
    to[0] = static_cast<char>(wc);
  } else if (needed == 2) {
    to[0] = static_cast<char>(0xC0 | wc >> 6);
    to[1] = static_cast<char>(0x80 | (wc & 0x3F));
  } else {
    to[0] = static_cast<char>(0xE0 | wc >> 12);
    to[1] = static_cast<char>(0x80 | (wc >> 6 & 0x3F));
    to[2] = static_cast<char>(0x80 | (wc & 0x3F));
  }
  return needed;
}

}  // namespace _VEK
