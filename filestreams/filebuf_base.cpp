// The file layer under basic_filebuf: opening by name or descriptor, text-mode newline
// translation, positioning and read-only memory views.
#include <vek/algorithm>
#include <vek/fstream>

#include <climits>
#include <cstdint>
#include <cstring>
#include <fcntl.h>

#include "filestreams/file_services.h"

_VEK_BEGIN_NAMESPACE

namespace {

const char __cr = '\r';
const char __lf = '\n';
const char __ctrl_z = '\x1A';
const long __text_stage_size = 4096;

// The open modes accepted by name (ignoring `ate` and `binary`) and what each asks of the
// system: `in` needs an existing file, `out` without `app` empties it, `out | app` appends.
struct __open_row {
  int _M_mode;
  int _M_flags;
};

const __open_row __open_table[] = {
    {ios_base::in, O_RDONLY},
    {ios_base::out, O_WRONLY | O_CREAT | O_TRUNC},
    {ios_base::out | ios_base::trunc, O_WRONLY | O_CREAT | O_TRUNC},
    {ios_base::out | ios_base::app, O_WRONLY | O_CREAT | O_APPEND},
    {ios_base::in | ios_base::out, O_RDWR},
    {ios_base::in | ios_base::out | ios_base::trunc, O_RDWR | O_CREAT | O_TRUNC},
};

// The system open flags of a mode, or -1 for a combination that is not in the table.
int __open_flags_of(int mode) {
  const int key = mode & ~(ios_base::ate | ios_base::binary);
  for (const __open_row& row : __open_table)
    if (row._M_mode == key) return row._M_flags;
  return -1;
}

// The mode of an adopted descriptor opened with mode 0. Descriptors have no text mode here,
// so the mode is always binary.
int __mode_of_descriptor(int fd) {
  const int flags = __descriptor_status_flags(fd);
  int mode = (flags & O_ACCMODE) == O_RDONLY ? ios_base::in : ios_base::in | ios_base::out;
  if (flags & O_APPEND) mode |= ios_base::app;
  return mode | ios_base::binary;
}

bool __fits_long(long long value) {
  return static_cast<long long>(static_cast<long>(value)) == value;
}

// A file position as a long; -1 when it is unknown (negative) or does not fit.
long __known_position(long long pos) {
  return pos >= 0 && __fits_long(pos) ? static_cast<long>(pos) : -1;
}

// The LF bytes in [first, last), eight bytes at a time: a byte of w ^ LF is zero exactly
// where w holds a LF, and the top bit of each byte of ~t marks such a zero byte.
long __count_lf(const char* first, const char* last) {
  const std::uint64_t ones = 0x0101010101010101ULL;
  const std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL;
  long count = 0;
  for (; last - first >= 8; first += 8) {
    std::uint64_t w;
    std::memcpy(&w, first, 8);
    const std::uint64_t x = w ^ (ones * static_cast<unsigned char>(__lf));
    const std::uint64_t t = ((x & low7) + low7) | x;
    // Each marked byte becomes 1; the multiplication sums the bytes into the top one.
    count += static_cast<long>((((~t & ~low7) >> 7) * ones) >> 56);
  }
  for (; first != last; ++first) count += *first == __lf;
  return count;
}

// Copies source characters into the staging buffer, each LF as CR LF, until the buffer or the
// source runs out; a LF that finds only one byte of room left waits for the next pass.
// Returns the number of source characters taken; *staged receives the bytes produced.
long __stage_text(const char* src, long n, char* stage, long* staged) {
  const char* s = src;
  const char* const s_end = src + n;
  char* d = stage;
  char* const d_end = stage + __text_stage_size;
  while (s < s_end && d < d_end) {
    const long room = _VEK::min<long>(s_end - s, d_end - d);
    const char* lf = static_cast<const char*>(std::memchr(s, __lf, room));
    const long run = lf ? lf - s : room;
    std::memcpy(d, s, run);
    d += run;
    s += run;
    if (lf == 0) continue;
    if (d_end - d < 2) break;
    d[0] = __cr;
    d[1] = __lf;
    d += 2;
    ++s;
  }
  *staged = d - stage;
  return s - src;
}

// Writes every byte of [buf, buf + n); false when a write makes no progress.
bool __write_all(__file_handle h, const char* buf, long n) {
  while (n > 0) {
    const long put = __write_file(h, buf, n);
    if (put <= 0) return false;
    buf += put;
    n -= put;
  }
  return true;
}

// The byte after a CR that ends a read block. It is read from the file and given back by
// moving the position back one byte, so the next read sees it again; where the position
// cannot move (pipes, terminals) it stays consumed and *consumed says so. The LF of a pair is
// kept consumed when `keep_lf` is set, for a block that would otherwise deliver nothing and
// read as the end of the file. A space when nothing follows.
char __peek_after_cr(__file_handle h, bool keep_lf, bool* consumed) {
  char next = ' ';
  if (__read_file(h, &next, 1) == 1)
    *consumed = (next == __lf && keep_lf) || __set_file_pointer(h, -1, __from_current) < 0;
  return next;
}

// Translates a block just read in text mode, in place: a CR LF pair is delivered as LF and
// the byte 0x1A ends the data. The position is left on the 0x1A, so every later read stops
// there too and positions stay consistent with the bytes delivered. Runs between CRs move as
// a whole. `room` is the capacity of the buffer; `split` says the block before ended in the CR
// of a pair whose LF starts this one. Returns the bytes delivered; *line_ends receives the
// _Filebuf_base line-end bits that hold for the block.
long __translate_text_block(__file_handle h, char* buf, long got, long room, bool split,
                            int* line_ends) {
  char* end = buf + got;
  char* limit = end;
  if (char* z = static_cast<char*>(std::memchr(buf, __ctrl_z, got))) {
    __set_file_pointer(h, z - end, __from_current);
    limit = z;
  }
  const long lfs = __count_lf(buf, limit);
  const bool split_lf = split && got > 0 && buf[0] == __lf;
  long pairs = split_lf ? 1 : 0;
  bool other_cr = false;  // a CR delivered as itself, or one whose LF is in the next block
  bool gave_lf_back = false;
  char* out = buf;
  char* p = buf;
  for (;;) {
    char* cr = p < limit ? static_cast<char*>(std::memchr(p, __cr, limit - p)) : 0;
    char* const run_end = cr ? cr : limit;
    std::memmove(out, p, run_end - p);
    out += run_end - p;
    if (cr == 0) break;
    p = cr + 1;
    if (p < end) {
      if (*p != __lf) {
        *out++ = __cr;
        other_cr = true;
      } else {
        ++pairs;
      }
      continue;
    }
    other_cr = true;
    bool consumed = false;
    const char next = __peek_after_cr(h, out == buf, &consumed);
    gave_lf_back = next == __lf && !consumed;
    if (next == __lf) {
      if (consumed) *out++ = __lf;  // the LF of the pair is delivered now, for its CR
      break;
    }
    *out++ = __cr;
    if (!consumed || next == __ctrl_z) break;
    // The byte after the CR could not be given back: it joins this block in the room freed by
    // earlier pairs, or after its end. Only a full block without a pair has no room for it.
    if (out < p) {
      *--p = next;
    } else if (end < buf + room) {
      *end++ = next;
      limit = end;
    }
  }
  *line_ends = gave_lf_back ? _Filebuf_base::_S_split_pair : 0;
  if (pairs == 0 && !other_cr) *line_ends |= _Filebuf_base::_S_bare_lf;
  if (pairs == lfs && !other_cr) *line_ends |= _Filebuf_base::_S_paired_lf;
  return out - buf;
}

// The CR LF pairs whose CR lies in [s, s + n); `after` is the byte that follows s[n - 1].
long __pairs_starting_in(const char* s, long n, char after) {
  long pairs = 0;
  const char* const end = s + n;
  for (const char* p = s; (p = static_cast<const char*>(std::memchr(p, __cr, end - p))) != 0;) {
    ++p;
    if ((p < end ? *p : after) == __lf) ++pairs;
  }
  return pairs;
}

// Where the last `chars` characters that text reads delivered up to file position `end` begin
// in the file; `longest` is the most bytes they can take (an estimate, which only sizes the
// reads). A CR that the file follows with a LF was delivered as part of that LF;
// every other byte is one character. So a stretch of n bytes holds n characters less one for
// each pair that begins in it, and the walk goes back by the characters still missing until
// none are; then it steps over a CR just before, whose LF it stopped at. With no characters it
// is `end`, less a CR there whose LF is still to be read. -1 when the file holds fewer.
long long __text_start_before(__file_handle h, long long end, long chars, long longest) {
  char block[__text_stage_size + 1];
  long long cur = end;  // the characters from here to `end` are counted
  long left = chars;
  char next = 0;  // the byte at `cur`; none at the end of the file
  for (bool first = true;; first = false) {
    const long most = _VEK::max(_VEK::min(_VEK::max(left, longest) + 1, __text_stage_size), 1L);
    const long span = static_cast<long>(_VEK::min<long long>(cur, most));
    const long long lo = cur - span;
    const long got = __read_file_at(h, block, span + (first ? 1 : 0), lo);
    if (got < span) return -1;
    if (got > span) next = block[span];
    long at = span;  // where `cur` is in the block
    while (left > 0 && at > 0) {
      const long n = _VEK::min(left, at);
      left -= n - __pairs_starting_in(block + at - n, n, next);
      longest -= n;
      at -= n;
      next = block[at];
    }
    cur = lo + at;
    if (left == 0 && at > 0) return block[at - 1] == __cr && next == __lf ? cur - 1 : cur;
    if (cur == 0) return left == 0 ? 0 : -1;
  }
}

}  // namespace

unsigned int _Filebuf_base::_M_page_size = __system_page_size();

static_assert(sizeof(_Filebuf_base) == 2 * sizeof(void*) + sizeof(int) + 4,
              "the file layer keeps its size: its flags fill the word after the open mode");

_Filebuf_base::_Filebuf_base()
    : _M_file_id(__invalid_file_handle()),
      _M_view_id(0),
      _M_openmode(0),
      _M_is_open(false),
      _M_should_close(false),
      _M_regular_file(false),
      _M_text_line_ends(_S_fresh_line_ends) {
  if (_M_page_size == 0) _M_page_size = __system_page_size();
}

bool _Filebuf_base::_M_open(const char* name, int mode, long attributes) {
  if (_M_is_open) return false;
  const int flags = __open_flags_of(mode);
  if (flags < 0) return false;
  const __file_handle h = __open_file(name, flags, attributes);
  if (h == __invalid_file_handle()) return false;
  if ((mode & ios_base::ate) && __set_file_pointer(h, 0, __from_end) < 0) {
    __close_file(h);
    return false;
  }
  _M_file_id = h;
  _M_openmode = mode;
  _M_is_open = true;
  _M_should_close = true;
  _M_regular_file = __is_regular_file(h);
  _M_text_line_ends = _S_fresh_line_ends;
  return true;
}

bool _Filebuf_base::_M_open(const char* name, int mode) {
  const long normal_attributes = 0x80;
  return _M_open(name, mode, normal_attributes);
}

bool _Filebuf_base::_M_open(int fd, int mode) {
  if (_M_is_open || fd < 0) return false;
  const __file_handle h = __descriptor_handle(fd);
  if (h == __invalid_file_handle()) return false;
  _M_file_id = h;
  _M_openmode = mode != 0 ? mode : __mode_of_descriptor(fd);
  _M_is_open = true;
  _M_should_close = false;
  _M_regular_file = __is_regular_file(h);
  _M_text_line_ends = _S_fresh_line_ends;
  return true;
}

bool _Filebuf_base::_M_close() {
  if (!_M_is_open) return false;
  const bool ok = _M_should_close ? __close_file(_M_file_id) : true;
  _M_is_open = false;
  _M_should_close = false;
  _M_openmode = 0;
  return ok;
}

// Where the translation's loops fall in the library's code moves text reading by up to a tenth:
// the function starts on a cache line, so changes elsewhere in the library do not move them.
__attribute__((aligned(64))) int _Filebuf_base::_M_read(char* buf, int n) {
  const long got = __read_file(_M_file_id, buf, n);
  if (_M_in_binary_mode() || got == 0) return static_cast<int>(got);
  int line_ends;
  const bool split = (_M_text_line_ends & _S_split_pair) != 0;
  const long delivered = __translate_text_block(_M_file_id, buf, got, n, split, &line_ends);
  _M_text_line_ends = static_cast<unsigned char>(line_ends);
  return static_cast<int>(delivered);
}

bool _Filebuf_base::_M_write(char* buf, int n) {
  char stage[__text_stage_size];
  for (;;) {
    if (_M_openmode & ios_base::app) __set_file_pointer(_M_file_id, 0, __from_end);
    long taken;
    if (_M_in_binary_mode()) {
      taken = __write_file(_M_file_id, buf, n);
    } else {
      long staged;
      taken = __stage_text(buf, n, stage, &staged);
      if (!__write_all(_M_file_id, stage, staged)) return false;
    }
    if (taken == n) return true;
    if (taken < 1 || taken >= n) return false;
    buf += taken;
    n -= static_cast<int>(taken);
  }
}

// A position that a `long` cannot carry (files beyond 2 GiB on ILP32) is refused, and the
// file position is left where it was.
long _Filebuf_base::_M_seek(long off, int dir) {
  __file_origin origin;
  switch (dir) {
    case ios_base::beg:
      if (off < 0) return -1;
      origin = __from_begin;
      break;
    case ios_base::cur:
      origin = __from_current;
      break;
    case ios_base::end: {
      const long long size = _VEK::max(__file_size(_M_file_id), 0LL);
      if (-static_cast<long long>(off) > size || !__fits_long(size + off)) return -1;
      origin = __from_end;
      break;
    }
    default:
      return -1;
  }
  const long long pos = __set_file_pointer(_M_file_id, off, origin);
  if (pos < 0) return -1;
  if (__fits_long(pos)) {
    // A query of the position leaves what was delivered before it in place; a move starts anew.
    if (off != 0 || dir != ios_base::cur) _M_text_line_ends = _S_fresh_line_ends;
    return static_cast<long>(pos);
  }
  __set_file_pointer(_M_file_id, -static_cast<long long>(off), __from_current);
  return -1;
}

// 0 when the size cannot be read; a size beyond what a `long` carries reads as its maximum,
// so that the file still counts as that long at least.
long _Filebuf_base::_M_file_size() {
  const long long size = __file_size(_M_file_id);
  if (size < 0) return 0;
  return __fits_long(size) ? static_cast<long>(size) : LONG_MAX;
}

void* _Filebuf_base::_M_mmap(long offset, long len) {
  // A mapping left by a view still in use is released; the view itself stays valid.
  if (_M_view_id != 0) __close_mapping(_M_view_id);
  _M_view_id = len > 0 ? __create_read_mapping(_M_file_id) : 0;
  if (_M_view_id == 0) return 0;
  void* view = __map_read_view(_M_view_id, offset, static_cast<std::size_t>(len));
  if (view != 0) {
    const long long end = static_cast<long long>(offset) + len;
    if (__set_file_pointer(_M_file_id, end, __from_begin) == end) return view;
    __unmap_view(view, static_cast<std::size_t>(len));
  }
  __close_mapping(_M_view_id);
  _M_view_id = 0;
  return 0;
}

void _Filebuf_base::_M_unmap(void* view, long len) {
  __unmap_view(view, static_cast<std::size_t>(len));
  if (_M_view_id != 0) __close_mapping(_M_view_id);
  _M_view_id = 0;
}

// In text mode each delivered character takes one or two bytes; while no CR has been read,
// exactly one.
long _Filebuf_base::_M_position_before(long chars) {
  const long long end = __set_file_pointer(_M_file_id, 0, __from_current);
  if (end < 0 || chars < 0) return -1;
  return __known_position(_M_in_binary_mode() || (_M_text_line_ends & _S_bare_lf)
                              ? end - chars
                              : __text_start_before(_M_file_id, end, chars, 2 * chars));
}

// While every LF read came from a whole CR LF pair, the delivered characters themselves say
// how many bytes they took; otherwise the file is consulted.
long _Filebuf_base::_M_position_before(const char* first, const char* last) {
  if (_M_in_binary_mode() || !(_M_text_line_ends & _S_paired_lf))
    return _M_position_before(static_cast<long>(last - first));
  // A failed query (-1) stays negative, since the offset is never negative.
  const long long end = __set_file_pointer(_M_file_id, 0, __from_current);
  return __known_position(end - _M_get_offset(const_cast<char*>(first), const_cast<char*>(last)));
}

long _Filebuf_base::_M_get_offset(char* first, char* last) {
  const long chars = last - first;
  if (_M_in_binary_mode()) return chars;
  return chars + __count_lf(first, last);
}

_VEK_END_NAMESPACE
