// basic_filebuf: buffering and code conversion over the file layer.
#include <vek/fstream>

#include <cstdlib>
#include <cstring>

_VEK_BEGIN_NAMESPACE

namespace {

// The largest memory view of narrow input.
const long __max_view_length = 0x100000;

// The file position of one byte of the current block, learnt by a position query of a
// constant-width buffer: later queries in the same block count the bytes from there instead of
// asking the file. It lives in the external buffer's block, after the bytes.
struct __position_mark {
  const char* _M_at;  // null when no query has been answered since the block was read
  long _M_pos;
};

// The last characters read before the get area, with the bytes they came from (both end where
// the get area's bytes begin), for a converter whose characters differ in length. Characters
// put back beyond the get area stand for them, and a position query while those wait counts
// their bytes. It lives in the external buffer's block, after the bytes, so the buffer's
// layout stays as it is.
template <class _CharT>
struct __read_tail {
  static const int _S_chars = 8;  // as many as can be put back beyond the get area

  int _M_nchars;
  int _M_nbytes;
  int _M_byte_room;
  _CharT _M_chars[_S_chars];

  char* _M_bytes() { return reinterpret_cast<char*>(this + 1); }

  // The room for the bytes of _S_chars of the longest characters (converters that claim more
  // than 16 bytes for one are held to 16).
  static int _S_byte_room(int __max_width) {
    const int __longest = __max_width < 1 ? 1 : (__max_width > 16 ? 16 : __max_width);
    return _S_chars * __longest;
  }
  // Where the position mark begins, after the bytes; the tail follows it.
  static size_t _S_offset(size_t __ext_size) {
    const size_t __align = alignof(__position_mark);
    return (__ext_size + __align - 1) / __align * __align;
  }
  // The size of an external block of __ext_size bytes with its mark and tail.
  static size_t _S_block_size(size_t __ext_size, int __max_width) {
    return _S_offset(__ext_size) + sizeof(__position_mark) + sizeof(__read_tail) +
           static_cast<size_t>(_S_byte_room(__max_width));
  }
  static __position_mark* _S_mark_of(char* __ext_buf, char* __ext_buf_EOS) {
    return reinterpret_cast<__position_mark*>(
        __ext_buf + _S_offset(static_cast<size_t>(__ext_buf_EOS - __ext_buf)));
  }
  static __read_tail* _S_of(char* __ext_buf, char* __ext_buf_EOS) {
    return reinterpret_cast<__read_tail*>(_S_mark_of(__ext_buf, __ext_buf_EOS) + 1);
  }

  void _M_clear(int __max_width) {
    _M_nchars = 0;
    _M_nbytes = 0;
    _M_byte_room = _S_byte_room(__max_width);
  }

  // Adds what a used-up get area held: the characters [first, last) from the bytes [bfirst,
  // blast). Only the last ones are kept.
  void _M_append(const _CharT* __first, const _CharT* __last, const char* __bfirst,
                 const char* __blast) {
    __keep_last(_M_chars, &_M_nchars, _S_chars, __first, __last);
    __keep_last(_M_bytes(), &_M_nbytes, _M_byte_room, __bfirst, __blast);
  }

  // The bytes that the last n kept characters came from: the shortest run of kept bytes that
  // ends with them and converts, from the initial state, to exactly those characters. -1 when
  // none does (a put-back character between the two units of a pair, or a character the get
  // area no longer showed as read).
  template <class _Codecvt>
  int _M_bytes_of_last(const _Codecvt& __cvt, int __n) {
    if (__n == 0) return 0;
    if (__n > _M_nchars) return -1;
    const char* const __end = _M_bytes() + _M_nbytes;
    _CharT __again[_S_chars + 1];
    for (int __len = 1; __len <= _M_nbytes; ++__len) {
      typename _Codecvt::state_type __state = 0;
      const char* __next = __end - __len;
      _CharT* __to = __again;
      const codecvt_base::result __r =
          __cvt.in(__state, __end - __len, __end, __next, __again, __again + __n + 1, __to);
      if (__r == codecvt_base::ok && __next == __end && __to - __again == __n &&
          std::memcmp(__again, _M_chars + _M_nchars - __n, __n * sizeof(_CharT)) == 0)
        return __len;
    }
    return -1;
  }

 private:
  // Appends [first, last) to the count items of store, keeping the last room of them.
  template <class _Tp>
  static void __keep_last(_Tp* __store, int* __count, int __room, const _Tp* __first,
                          const _Tp* __last) {
    const ptrdiff_t __n = __last - __first;
    if (__n == 0) return;  // an empty get area may have no array at all
    if (__n >= __room) {
      std::memcpy(__store, __last - __room, __room * sizeof(_Tp));
      *__count = __room;
      return;
    }
    const int __kept = *__count < __room - __n ? *__count : static_cast<int>(__room - __n);
    std::memmove(__store, __store + *__count - __kept, __kept * sizeof(_Tp));
    std::memcpy(__store + __kept, __first, __n * sizeof(_Tp));
    *__count = __kept + static_cast<int>(__n);
  }
};

// Where the last `bytes` bytes that reads delivered begin in the file, whatever line ends the
// blocks before the last one held: in text mode the file is consulted.
long __start_of_delivered(_Filebuf_base& __file, long __bytes) {
  const unsigned char __kept = __file._M_text_line_ends;
  __file._M_text_line_ends &= static_cast<unsigned char>(~_Filebuf_base::_S_bare_lf);
  const long __at = __file._M_position_before(__bytes);
  __file._M_text_line_ends = __kept;
  return __at;
}

// The file position of the held byte `at`, the bytes [at, end) being still to be read. While
// the file layer knows how many bytes each character of the block took (always in binary
// mode; in text mode while no CR came, or every LF came from a CR LF pair), it is counted from
// the position last asked in the same block, so a reader asking after every line neither
// moves the file nor recounts the rest of the block each time; otherwise the file is asked.
long __position_of_held_byte(_Filebuf_base& __file, __position_mark* __mark, const char* __at,
                             const char* __end) {
  const unsigned char __lines = __file._M_text_line_ends;
  const bool __countable =
      __file._M_in_binary_mode() ||
      (__lines & (_Filebuf_base::_S_bare_lf | _Filebuf_base::_S_paired_lf)) != 0;
  long __pos;
  if (__countable && __mark->_M_at != 0) {
    const bool __forward = __at >= __mark->_M_at;
    char* const __lo = const_cast<char*>(__forward ? __mark->_M_at : __at);
    char* const __hi = const_cast<char*>(__forward ? __at : __mark->_M_at);
    const long __bytes = (__lines & _Filebuf_base::_S_bare_lf) != 0 ? static_cast<long>(__hi - __lo)
                                                                     : __file._M_get_offset(__lo, __hi);
    __pos = __forward ? __mark->_M_pos + __bytes : __mark->_M_pos - __bytes;
  } else {
    __pos = __file._M_position_before(__at, __end);
  }
  if (__countable && __pos >= 0) {
    __mark->_M_at = __at;
    __mark->_M_pos = __pos;
  }
  return __pos;
}

}  // namespace

// --- construction and buffers ------------------------------------------------------------------

template <class _CharT, class _Traits>
basic_filebuf<_CharT, _Traits>::basic_filebuf()
    : _Base(),
      _M_base(),
      _M_constant_width(false),
      _M_always_noconv(false),
      _M_int_buf_dynamic(false),
      _M_in_input_mode(false),
      _M_in_output_mode(false),
      _M_in_error_mode(false),
      _M_in_putback_mode(false),
      _M_int_buf(0),
      _M_int_buf_EOS(0),
      _M_ext_buf(0),
      _M_ext_buf_EOS(0),
      _M_ext_buf_converted(0),
      _M_ext_buf_end(0),
      _M_state(0),
      _M_end_state(0),
      _M_mmap_base(0),
      _M_mmap_len(0),
      _M_saved_eback(0),
      _M_saved_gptr(0),
      _M_saved_egptr(0),
      _M_codecvt(0),
      _M_width(1),
      _M_max_width(1) {
  _M_setup_codecvt(locale());
}

template <class _CharT, class _Traits>
basic_filebuf<_CharT, _Traits>::~basic_filebuf() {
  close();
  _M_deallocate_buffers();
}

template <class _CharT, class _Traits>
size_t basic_filebuf<_CharT, _Traits>::_M_external_size(int __n) const {
  const size_t __by_width = static_cast<size_t>(__n) * static_cast<size_t>(_M_width);
  const size_t __longest = static_cast<size_t>(_M_max_width > 0 ? _M_max_width : 1);
  return __by_width > __longest ? __by_width : __longest;
}

template <class _CharT, class _Traits>
bool basic_filebuf<_CharT, _Traits>::_M_allocate_buffers(char_type* __buf, int __n) {
  if (__buf != 0) {
    _M_int_buf = __buf;
    _M_int_buf_dynamic = false;
  } else {
    _M_int_buf = static_cast<char_type*>(std::malloc(static_cast<size_t>(__n) * sizeof(char_type)));
    if (_M_int_buf == 0) return false;
    _M_int_buf_dynamic = true;
  }
  const size_t __ext_size = _M_external_size(__n);
  _M_ext_buf = static_cast<char*>(
      std::malloc(__read_tail<_CharT>::_S_block_size(__ext_size, _M_max_width)));
  if (_M_ext_buf == 0) {
    _M_deallocate_buffers();
    return false;
  }
  _M_int_buf_EOS = _M_int_buf + __n;
  _M_ext_buf_EOS = _M_ext_buf + __ext_size;
  return true;
}

// The smallest whole number of pages that holds 4096 characters.
template <class _CharT, class _Traits>
bool basic_filebuf<_CharT, _Traits>::_M_allocate_buffers() {
  const unsigned int __page = _Filebuf_base::__page_size();
  const unsigned int __pages = (4096 + __page - 1) / __page;
  return _M_allocate_buffers(0, static_cast<int>(__page * __pages));
}

template <class _CharT, class _Traits>
void basic_filebuf<_CharT, _Traits>::_M_deallocate_buffers() {
  if (_M_int_buf_dynamic) std::free(_M_int_buf);
  std::free(_M_ext_buf);
  _M_int_buf_dynamic = false;
  _M_int_buf = 0;
  _M_int_buf_EOS = 0;
  _M_ext_buf = 0;
  _M_ext_buf_EOS = 0;
}

template <class _CharT, class _Traits>
basic_streambuf<_CharT, _Traits>* basic_filebuf<_CharT, _Traits>::setbuf(char_type* __s,
                                                                         streamsize __n) {
  if (_M_in_input_mode || _M_in_output_mode || _M_in_error_mode || _M_int_buf != 0) return this;
  if (__s != 0 && __n > 0)
    _M_allocate_buffers(__s, __n);
  else if (__s == 0 && __n == 0)
    _M_allocate_buffers(0, 1);
  return this;
}

// --- converter ---------------------------------------------------------------------------------

template <class _CharT, class _Traits>
void basic_filebuf<_CharT, _Traits>::_M_setup_codecvt(const locale& __loc) {
  const _Codecvt& __cvt = use_facet<_Codecvt>(__loc);
  const int __encoding = __cvt.encoding();
  _M_codecvt = &__cvt;
  _M_width = __encoding > 0 ? __encoding : 1;
  _M_max_width = __cvt.max_length();
  _M_constant_width = __encoding > 0;
  _M_always_noconv = __cvt.always_noconv();
}

// A converter that needs more bytes per character than the external buffer was made for gets
// a larger one, so that a full internal buffer always fits (and its read tail too).
template <class _CharT, class _Traits>
void basic_filebuf<_CharT, _Traits>::imbue(const locale& __loc) {
  if (_M_in_input_mode || _M_in_output_mode || _M_in_error_mode) return;
  const int __old_max_width = _M_max_width;
  _M_setup_codecvt(__loc);
  if (_M_ext_buf == 0) return;
  const size_t __ext_size = static_cast<size_t>(_M_ext_buf_EOS - _M_ext_buf);
  const size_t __needed = _M_external_size(static_cast<int>(_M_int_buf_EOS - _M_int_buf));
  if (__ext_size >= __needed && _M_max_width <= __old_max_width) return;
  const size_t __size = __ext_size > __needed ? __ext_size : __needed;
  char* __larger = static_cast<char*>(
      std::realloc(_M_ext_buf, __read_tail<_CharT>::_S_block_size(__size, _M_max_width)));
  if (__larger == 0) {
    _M_deallocate_buffers();
    return;
  }
  _M_ext_buf = __larger;
  _M_ext_buf_EOS = __larger + __size;
}

// --- open and close ----------------------------------------------------------------------------

template <class _CharT, class _Traits>
basic_filebuf<_CharT, _Traits>* basic_filebuf<_CharT, _Traits>::open(const char* __name,
                                                                     ios_base::openmode __mode) {
  return _M_base._M_open(__name, __mode) ? this : 0;
}

template <class _CharT, class _Traits>
basic_filebuf<_CharT, _Traits>* basic_filebuf<_CharT, _Traits>::open(const char* __name,
                                                                     ios_base::openmode __mode,
                                                                     long __attributes) {
  return _M_base._M_open(__name, __mode, __attributes) ? this : 0;
}

template <class _CharT, class _Traits>
basic_filebuf<_CharT, _Traits>* basic_filebuf<_CharT, _Traits>::_M_open(int __fd,
                                                                        ios_base::openmode __mode) {
  return _M_base._M_open(__fd, __mode) ? this : 0;
}

template <class _CharT, class _Traits>
basic_filebuf<_CharT, _Traits>* basic_filebuf<_CharT, _Traits>::close() {
  bool __ok;
  if (_M_in_output_mode) {
    __ok = is_open() && _M_flush_whole();
    __ok = _M_unshift() && __ok;
  } else {
    __ok = is_open();
    if (_M_in_input_mode) _M_exit_input_mode();
  }
  __ok = _M_base._M_close() && __ok;

  _M_ext_buf_converted = 0;
  _M_ext_buf_end = 0;
  _M_state = 0;
  _M_end_state = 0;
  _M_mmap_base = 0;
  _M_mmap_len = 0;
  this->setg(0, 0, 0);
  this->setp(0, 0);
  _M_saved_eback = _M_saved_gptr = _M_saved_egptr = 0;
  _M_in_input_mode = _M_in_output_mode = _M_in_error_mode = _M_in_putback_mode = false;
  return __ok ? this : 0;
}

// --- modes -------------------------------------------------------------------------------------

template <class _CharT, class _Traits>
bool basic_filebuf<_CharT, _Traits>::_M_switch_to_input_mode() {
  if (!is_open() || (_M_base.__o_mode() & ios_base::in) == 0 || _M_in_output_mode ||
      _M_in_error_mode)
    return false;
  if (_M_int_buf == 0 && !_M_allocate_buffers()) return false;
  _M_ext_buf_converted = _M_ext_buf;
  _M_ext_buf_end = _M_ext_buf;
  _M_end_state = _M_state;
  __read_tail<_CharT>::_S_of(_M_ext_buf, _M_ext_buf_EOS)->_M_clear(_M_max_width);
  __read_tail<_CharT>::_S_mark_of(_M_ext_buf, _M_ext_buf_EOS)->_M_at = 0;
  _M_in_input_mode = true;
  return true;
}

// The last internal position stays out of the put area: overflow stores its character there.
template <class _CharT, class _Traits>
bool basic_filebuf<_CharT, _Traits>::_M_switch_to_output_mode() {
  if (!is_open() || (_M_base.__o_mode() & ios_base::out) == 0 || _M_in_input_mode ||
      _M_in_error_mode)
    return false;
  if (_M_int_buf == 0 && !_M_allocate_buffers()) return false;
  if (_M_base.__o_mode() & ios_base::app) _M_state = 0;
  this->setp(_M_int_buf, _M_int_buf_EOS - 1);
  _M_in_output_mode = true;
  return true;
}

template <class _CharT, class _Traits>
void basic_filebuf<_CharT, _Traits>::_M_exit_putback_mode() {
  this->setg(_M_saved_eback, _M_saved_gptr, _M_saved_egptr);
  _M_in_putback_mode = false;
}

template <class _CharT, class _Traits>
void basic_filebuf<_CharT, _Traits>::_M_exit_input_mode() {
  if (_M_mmap_base != 0) _M_base._M_unmap(_M_mmap_base, _M_mmap_len);
  _M_in_input_mode = false;
  _M_mmap_base = 0;
  _M_mmap_len = 0;
}

template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::int_type basic_filebuf<_CharT, _Traits>::_M_input_error() {
  _M_exit_input_mode();
  _M_in_output_mode = false;
  _M_in_putback_mode = false;
  _M_in_error_mode = true;
  this->setg(0, 0, 0);
  return _Traits::eof();
}

template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::int_type
basic_filebuf<_CharT, _Traits>::_M_output_error() {
  _M_in_output_mode = false;
  _M_in_input_mode = false;
  _M_in_error_mode = true;
  this->setp(0, 0);
  return _Traits::eof();
}

// --- input -------------------------------------------------------------------------------------

template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::int_type basic_filebuf<_CharT, _Traits>::underflow() {
  return _Underflow<_CharT, _Traits>::_M_doit(this);
}

// Characters still in the get area (or in the area saved under the put-back characters) are
// served first; otherwise the buffer enters input mode. False when *result is the answer.
template <class _CharT, class _Traits>
bool basic_filebuf<_CharT, _Traits>::_M_refill_needed(int_type* __result) {
  if (_M_in_input_mode) {
    if (this->gptr() < this->egptr()) {
      *__result = _M_first_char();
      return false;
    }
    if (_M_in_putback_mode) {
      _M_exit_putback_mode();
      if (this->gptr() < this->egptr()) {
        *__result = _M_first_char();
        return false;
      }
    }
    return true;
  }
  *__result = _Traits::eof();
  return _M_switch_to_input_mode();
}

template <class _CharT, class _Traits>
typename _Underflow<_CharT, _Traits>::int_type _Underflow<_CharT, _Traits>::_M_doit(
    basic_filebuf<_CharT, _Traits>* __this) {
  int_type __result;
  if (!__this->_M_refill_needed(&__result)) return __result;
  return __this->_M_underflow_aux();
}

// Input from read-only views of at most 1 MiB, each starting on a page boundary, for binary
// files that need no conversion. The file position follows the end of the current view.
_Underflow<char, char_traits<char> >::int_type _Underflow<char, char_traits<char> >::_M_doit(
    basic_filebuf<char>* __this) {
  int_type __result;
  if (!__this->_M_refill_needed(&__result)) return __result;

  _Filebuf_base& __file = __this->_M_base;
  if (!__file.__regular_file() || !__this->_M_always_noconv || !__file._M_in_binary_mode())
    return __this->_M_underflow_aux();

  // At the end of the file the last view stays mapped, so the get area (and put-back into
  // it) still points at readable memory; it goes when a new view replaces it.
  const long __pos = __file._M_seek(0, ios_base::cur);
  const long __size = __file._M_file_size();
  if (__size > 0 && __pos >= 0 && __pos < __size) {
    if (__this->_M_mmap_base != 0) {
      __file._M_unmap(__this->_M_mmap_base, __this->_M_mmap_len);
      __this->_M_mmap_base = 0;
      __this->_M_mmap_len = 0;
      __this->setg(0, 0, 0);
    }
    const long __page = static_cast<long>(_Filebuf_base::__page_size());
    const long __offset = __pos - __pos % __page;
    const long __rest = __size - __offset;
    const long __len = __rest < __max_view_length ? __rest : __max_view_length;
    if (void* __view = __file._M_mmap(__offset, __len)) {
      __this->_M_mmap_base = __view;
      __this->_M_mmap_len = __len;
      char* __first = static_cast<char*>(__view);
      __this->setg(__first, __first + (__pos - __offset), __first + __len);
      return __this->_M_first_char();
    }
  }
  return __this->_M_underflow_aux();
}

template <>
basic_filebuf<char>::int_type basic_filebuf<char>::_M_do_noconv_input() {
  _M_ext_buf_converted = _M_ext_buf_end;
  this->setg(_M_ext_buf, _M_ext_buf, _M_ext_buf_end);
  return _M_first_char();
}

// No wide converter here says "no conversion"; one that does cannot be served, since bytes
// are not wide characters.
template <>
basic_filebuf<unsigned short>::int_type basic_filebuf<unsigned short>::_M_do_noconv_input() {
  return _M_input_error();
}
template <>
basic_filebuf<wchar_t>::int_type basic_filebuf<wchar_t>::_M_do_noconv_input() {
  return _M_input_error();
}

// Bytes still held that can make a character (at least the longest character's worth) are
// converted before more are read, and at the end of the file whatever is held is: a small
// internal buffer fills before the bytes read are used up. A sequence that is no character
// ends the input after the characters before it, which are delivered first.
template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::int_type
basic_filebuf<_CharT, _Traits>::_M_underflow_aux() {
  if (!_M_constant_width)
    __read_tail<_CharT>::_S_of(_M_ext_buf, _M_ext_buf_EOS)
        ->_M_append(this->eback(), this->egptr(), _M_ext_buf, _M_ext_buf_converted);
  __read_tail<_CharT>::_S_mark_of(_M_ext_buf, _M_ext_buf_EOS)->_M_at = 0;

  // Bytes left unconverted by the last fill move to the front of the external buffer.
  const size_t __pending = static_cast<size_t>(_M_ext_buf_end - _M_ext_buf_converted);
  if (__pending != 0 && _M_ext_buf_converted != _M_ext_buf)
    std::memmove(_M_ext_buf, _M_ext_buf_converted, __pending);
  _M_ext_buf_end = _M_ext_buf + __pending;
  _M_ext_buf_converted = _M_ext_buf;  // so a read that finds nothing leaves nothing pending
  _M_state = _M_end_state;

  // The characters of a used-up get area belong to bytes no longer held (and the read may
  // have overwritten the bytes that an unconverted one shows): at the end of the file the get
  // area is empty, so positions count only the bytes still held. A memory view stays as it
  // is: its bytes are still there.
  const auto __end_of_file = [this]() {
    if (_M_mmap_base == 0) this->setg(this->eback(), this->eback(), this->eback());
    return _Traits::eof();
  };
  bool __convert_held = static_cast<ptrdiff_t>(__pending) >= _M_max_width;
  bool __at_end = false;  // the file has nothing more: what is held is all there is
  for (;;) {
    if (!__convert_held) {
      const bool __held_lf = !_M_base._M_in_binary_mode() && _M_ext_buf_end != _M_ext_buf &&
                             std::memchr(_M_ext_buf, '\n', _M_ext_buf_end - _M_ext_buf) != 0;
      const int __got =
          _M_base._M_read(_M_ext_buf_end, static_cast<int>(_M_ext_buf_EOS - _M_ext_buf_end));
      if (__got > 0 && __held_lf) {
        // What the file layer knows of line ends holds for the block it just read; a LF still
        // held from an earlier one (a small internal buffer fills first) may be either kind.
        _M_base._M_text_line_ends &= static_cast<unsigned char>(
            ~(_Filebuf_base::_S_bare_lf | _Filebuf_base::_S_paired_lf));
      }
      if (__got > 0)
        _M_ext_buf_end += __got;
      else if (__at_end || _M_ext_buf_end == _M_ext_buf)
        return __end_of_file();
      else
        __at_end = true;
    }
    __convert_held = false;

    _M_end_state = _M_state;
    const char* __enext = _M_ext_buf;
    char_type* __first = _M_int_buf;
    char_type* __inext = _M_int_buf;
    codecvt_base::result __r = _M_codecvt->in(_M_end_state, _M_ext_buf, _M_ext_buf_end, __enext,
                                              _M_int_buf, _M_int_buf_EOS, __inext);
    if (__r == codecvt_base::noconv) return _M_do_noconv_input();
    if (__r == codecvt_base::partial && __inext == _M_int_buf && _M_needs_pair_room()) {
      // A character of two units finds no room in a one-unit buffer: it goes through the
      // first two put-back positions, from where it is handed out one unit at a time.
      __first = _M_pback_buf;
      _M_end_state = _M_state;
      __r = _M_codecvt->in(_M_end_state, _M_ext_buf, _M_ext_buf_end, __enext, __first, __first + 2,
                           __inext);
    }

    const ptrdiff_t __consumed = __enext - _M_ext_buf;
    const ptrdiff_t __produced = __inext - __first;
    if (__r == codecvt_base::error && __produced == 0) {
      // The input ends at the bad sequence, and the file is left on its first byte: a
      // position query names it, a read from there meets it again, a seek past it reads on.
      const long __bad = _M_base._M_position_before(__enext, _M_ext_buf_end);
      if (__bad >= 0) _M_base._M_seek(__bad, ios_base::beg);
      return _M_input_error();
    }
    if ((__produced > 0 && __consumed == 0) ||
        (_M_constant_width && __consumed != _M_width * __produced))
      return _M_input_error();
    if (__produced == 0) {
      // A character cut short: more bytes complete it, or the end of the file leaves it.
      if (__at_end) return __end_of_file();
      if (_M_ext_buf_end - __enext < _M_max_width) continue;
      return _M_input_error();
    }
    _M_ext_buf_converted = const_cast<char*>(__enext);
    this->setg(__first, __first, __inext);
    return _M_first_char();
  }
}

// Characters put back beyond the get area go into the buffer's own eight positions; a memory
// view is read-only and never written.
template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::int_type basic_filebuf<_CharT, _Traits>::pbackfail(
    int_type __c) {
  if (!_M_in_input_mode) return _Traits::eof();
  const bool __is_eof = _Traits::eq_int_type(__c, _Traits::eof());
  if (this->gptr() > this->eback() &&
      (__is_eof || _Traits::eq(_Traits::to_char_type(__c), this->gptr()[-1]) ||
       !_M_get_area_is_view())) {
    this->gbump(-1);
    if (__is_eof || _Traits::eq(_Traits::to_char_type(__c), *this->gptr())) return _M_first_char();
    *this->gptr() = _Traits::to_char_type(__c);
    // The held characters no longer show the file's line ends.
    _M_base._M_text_line_ends &= static_cast<unsigned char>(~_Filebuf_base::_S_paired_lf);
    return __c;
  }
  if (__is_eof) return _Traits::eof();

  char_type* const __pb_end = _M_pback_buf + _S_pback_size;
  if (!_M_in_putback_mode) {
    _M_saved_eback = this->eback();
    _M_saved_gptr = this->gptr();
    _M_saved_egptr = this->egptr();
    this->setg(__pb_end - 1, __pb_end - 1, __pb_end);
    _M_in_putback_mode = true;
  } else {
    // Below the characters of a pair served from the put-back positions there is no room.
    char_type* const __floor = _M_saved_eback == _M_pback_buf ? _M_saved_egptr : _M_pback_buf;
    if (this->eback() == __floor) return _Traits::eof();
    this->setg(this->eback() - 1, this->eback() - 1, __pb_end);
  }
  *this->gptr() = _Traits::to_char_type(__c);
  return __c;
}

// Long runs skip the get area: once it is used up (a memory view included), the file layer
// reads into the caller's array, translating text in place. That leaves the get area empty,
// no view mapped and the file position just past what was delivered, as a refill would. Put-back
// characters are read through the base.
template <class _CharT, class _Traits>
streamsize basic_filebuf<_CharT, _Traits>::xsgetn(char_type* __s, streamsize __n) {
  if (__n <= 0 || !_M_bytes_are_chars() || _M_in_putback_mode ||
      (_M_int_buf != 0 && __n < _M_buffer_length()))
    return _Base::xsgetn(__s, __n);
  streamsize __done = static_cast<streamsize>(this->egptr() - this->gptr());
  if (__done > __n) __done = __n;
  _Traits::copy(__s, this->gptr(), static_cast<size_t>(__done));
  this->gbump(__done);
  if (__done == __n || (!_M_in_input_mode && !_M_switch_to_input_mode())) return __done;

  if (_M_mmap_base != 0) _M_base._M_unmap(_M_mmap_base, _M_mmap_len);
  _M_mmap_base = 0;
  _M_mmap_len = 0;
  _M_ext_buf_converted = _M_ext_buf;
  _M_ext_buf_end = _M_ext_buf;
  __read_tail<_CharT>::_S_mark_of(_M_ext_buf, _M_ext_buf_EOS)->_M_at = 0;
  this->setg(0, 0, 0);
  char* const __to = reinterpret_cast<char*>(__s);
  while (__n - __done >= _M_buffer_length()) {
    const int __got = _M_base._M_read(__to + __done, __n - __done);
    if (__got <= 0) return __done;
    __done += __got;
  }
  return __done + _Base::xsgetn(__s + __done, __n - __done);
}

template <class _CharT, class _Traits>
streamsize basic_filebuf<_CharT, _Traits>::showmanyc() {
  if (!is_open() || _M_in_output_mode || _M_in_error_mode) return -1;
  if (_M_in_putback_mode) return static_cast<streamsize>(this->egptr() - this->gptr());
  if (!_M_constant_width) return 0;
  const long __pos = _M_base._M_seek(0, ios_base::cur);
  const long __size = _M_base._M_file_size();
  if (__pos < 0 || __pos >= __size) return 0;
  const long __left = __size - __pos;
  const long __most = 0x7FFFFFFF;
  return static_cast<streamsize>(__left < __most ? __left : __most);
}

// --- output ------------------------------------------------------------------------------------

bool _Noconv_output<char_traits<char> >::_M_doit(basic_filebuf<char>* __this, char* __first,
                                                 char* __last) {
  return __this->_M_write(__first, static_cast<int>(__last - __first));
}

template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::int_type basic_filebuf<_CharT, _Traits>::overflow(
    int_type __c) {
  if (!_M_in_output_mode && !_M_switch_to_output_mode()) return _Traits::eof();

  char_type* __ibegin = this->pbase();
  char_type* __iend = this->pptr();
  this->setp(_M_int_buf, _M_int_buf_EOS - 1);
  const bool __is_eof = _Traits::eq_int_type(__c, _Traits::eof());
  if (!__is_eof) *__iend++ = _Traits::to_char_type(__c);

  state_type __state = _M_state;
  while (__ibegin != __iend) {
    const char_type* __inext = __ibegin;
    char* __enext = _M_ext_buf;
    const codecvt_base::result __r =
        _M_codecvt->out(__state, __ibegin, __iend, __inext, _M_ext_buf, _M_ext_buf_EOS, __enext);
    if (__r == codecvt_base::noconv) {
      if (_Noconv_output<_Traits>::_M_doit(this, __ibegin, __iend)) break;
      return _M_output_error();
    }
    if (__r == codecvt_base::error) return _M_output_error();
    const ptrdiff_t __chars = __inext - __ibegin;
    const ptrdiff_t __bytes = __enext - _M_ext_buf;
    if (__r == codecvt_base::partial && __chars == 0 && __bytes == 0) {
      // The units left are the start of a character (a high surrogate) that the next ones
      // complete: they wait in the put area.
      if (_M_keep_unconverted(__ibegin, __iend)) break;
      return _M_output_error();
    }
    const bool __whole = __inext == __iend && __bytes == _M_width * __chars;
    if (!(__whole || (!_M_constant_width && __chars > 0))) return _M_output_error();
    if (!_M_write(_M_ext_buf, static_cast<int>(__bytes))) return _M_output_error();
    __ibegin = const_cast<char_type*>(__inext);
  }
  return __is_eof ? 0 : __c;
}

// Units that begin a character stay first in the put area, with room after them. When the
// internal buffer has too little, they go to the put-back positions (unused in output), as a
// full put area, so the next character goes through overflow, which converts them together.
template <class _CharT, class _Traits>
bool basic_filebuf<_CharT, _Traits>::_M_keep_unconverted(char_type* __first, char_type* __last) {
  const ptrdiff_t __n = __last - __first;
  if (__n + 1 < _M_int_buf_EOS - _M_int_buf) {
    _Traits::move(_M_int_buf, __first, static_cast<size_t>(__n));
    this->setp(_M_int_buf, _M_int_buf_EOS - 1);
  } else if (__n < _S_pback_size) {
    _Traits::move(_M_pback_buf, __first, static_cast<size_t>(__n));
    this->setp(_M_pback_buf, _M_pback_buf + __n);
  } else {
    return false;
  }
  this->pbump(static_cast<int>(__n));
  return true;
}

// Writes everything pending; units that begin a character no later one completes (the
// buffer leaves output mode) are an error, since they cannot be written.
template <class _CharT, class _Traits>
bool basic_filebuf<_CharT, _Traits>::_M_flush_whole() {
  if (_Traits::eq_int_type(overflow(_Traits::eof()), _Traits::eof())) return false;
  return this->pptr() == this->pbase();
}

// Converts a long wide run from the caller's array in blocks larger than the external buffer
// and writes each; units that begin a character at the end of the run go to the put area.
// The count of units taken.
template <class _CharT, class _Traits>
streamsize basic_filebuf<_CharT, _Traits>::_M_convert_run_out(const char_type* __s,
                                                              streamsize __n) {
  const size_t __block_size = 0x10000;
  char* const __block = static_cast<char*>(std::malloc(__block_size));
  if (__block == 0) return _Base::xsputn(__s, __n);
  const char_type* __from = __s;
  const char_type* const __end = __s + __n;
  codecvt_base::result __r = codecvt_base::partial;
  while (__from != __end) {
    state_type __state = _M_state;
    const char_type* __next = __from;
    char* __to = __block;
    __r = _M_codecvt->out(__state, __from, __end, __next, __block, __block + __block_size, __to);
    if (__r == codecvt_base::noconv || __r == codecvt_base::error || __next == __from ||
        !_M_write(__block, static_cast<int>(__to - __block)))
      break;
    __from = __next;
  }
  std::free(__block);
  if (__from == __end) return __n;
  if (__r == codecvt_base::partial &&
      _M_keep_unconverted(const_cast<char_type*>(__from), const_cast<char_type*>(__end)))
    return __n;
  _M_output_error();
  return __from - __s;
}

// A run that does not fit in the put area and is at least a buffer long is written straight
// from the caller's array, after what is pending: narrow characters as they are, wide ones
// converted in large blocks.
template <class _CharT, class _Traits>
streamsize basic_filebuf<_CharT, _Traits>::xsputn(const char_type* __s, streamsize __n) {
  const bool __converts = sizeof(char_type) > 1 && !_M_constant_width;
  if (__n <= 0 || !(_M_bytes_are_chars() || __converts) ||
      (!_M_in_output_mode && !_M_switch_to_output_mode()) || __n < this->epptr() - this->pptr() ||
      __n < _M_buffer_length())
    return _Base::xsputn(__s, __n);
  if (this->pptr() != this->pbase() && !_M_flush_whole()) {
    // Units waiting for the rest of their character go out with the first of the run.
    if (!_M_in_output_mode ||
        _Traits::eq_int_type(overflow(_Traits::to_int_type(*__s)), _Traits::eof()))
      return 0;
    return 1 + xsputn(__s + 1, __n - 1);
  }
  if (__converts) return _M_convert_run_out(__s, __n);
  char* const __from = reinterpret_cast<char*>(const_cast<char_type*>(__s));
  if (!_M_write(__from, __n)) {
    _M_output_error();
    return 0;
  }
  return __n;
}

template <class _CharT, class _Traits>
int basic_filebuf<_CharT, _Traits>::sync() {
  if (!_M_in_output_mode) return 0;
  return _Traits::eq_int_type(overflow(_Traits::eof()), _Traits::eof()) ? -1 : 0;
}

// Writes the sequence that returns a stateful converter to its initial state.
template <class _CharT, class _Traits>
bool basic_filebuf<_CharT, _Traits>::_M_unshift() {
  if (!_M_in_output_mode || _M_constant_width) return true;
  codecvt_base::result __r;
  do {
    char* __enext = _M_ext_buf;
    __r = _M_codecvt->unshift(_M_state, _M_ext_buf, _M_ext_buf_EOS, __enext);
    if (__r == codecvt_base::noconv || (__r == codecvt_base::ok && __enext == _M_ext_buf))
      return true;
    if (__r == codecvt_base::error) return false;
    if (!_M_write(_M_ext_buf, static_cast<int>(__enext - _M_ext_buf))) return false;
  } while (__r == codecvt_base::partial);
  return true;
}

// --- positioning -------------------------------------------------------------------------------

template <class _CharT, class _Traits>
bool basic_filebuf<_CharT, _Traits>::_M_seek_init(bool __do_unshift) {
  _M_in_error_mode = false;
  if (_M_in_output_mode) {
    bool __ok = _M_flush_whole();
    if (__ok && __do_unshift) __ok = _M_unshift();
    if (!__ok) {
      _M_output_error();
      return false;
    }
  }
  if (_M_in_input_mode && _M_in_putback_mode) _M_exit_putback_mode();
  return true;
}

template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::pos_type basic_filebuf<_CharT, _Traits>::_M_seek_return(
    off_type __off, state_type __state) {
  if (__off != -1) {
    if (_M_in_input_mode) _M_exit_input_mode();
    _M_in_input_mode = _M_in_output_mode = _M_in_error_mode = _M_in_putback_mode = false;
    this->setg(0, 0, 0);
    this->setp(0, 0);
  }
  return pos_type(__off, __state);
}

template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::pos_type basic_filebuf<_CharT, _Traits>::seekoff(
    off_type __off, ios_base::seekdir __dir, ios_base::openmode) {
  if (!is_open()) return pos_type(-1);
  if (__off != 0 && !(_M_constant_width && _M_base._M_in_binary_mode())) return pos_type(-1);
  const bool __query = __off == 0 && __dir == ios_base::cur;
  if (__query && _M_in_putback_mode) return _M_tell_in_putback_mode();
  if (!_M_seek_init(!__query)) return pos_type(-1);

  if (__dir == ios_base::beg || __dir == ios_base::end ||
      (__dir == ios_base::cur && !_M_in_input_mode))
    return _M_seek_return(_M_base._M_seek(__off * _M_width, __dir), 0);
  if (__dir != ios_base::cur) return pos_type(-1);
  if (__query) return _M_tell_in_input_mode();
  if (_M_mmap_base != 0) return _M_seek_cur_in_view(__off);
  return _M_seek_cur_constant_width(__off);
}

// The position of gptr in input mode; the buffer is left as it is.
template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::pos_type
basic_filebuf<_CharT, _Traits>::_M_tell_in_input_mode() {
  if (_M_mmap_base != 0) return _M_seek_cur_in_view(0);
  if (_M_constant_width) return _M_seek_cur_constant_width(0);
  return _M_seek_cur_variable_width();
}

// The file position is at the end of the view; the part of the view past gptr is still to be
// read. A position query leaves the buffer as it is.
template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::pos_type
basic_filebuf<_CharT, _Traits>::_M_seek_cur_in_view(off_type __off) {
  const char* __view_end = static_cast<const char*>(_M_mmap_base) + _M_mmap_len;
  const off_type __pending = __view_end - reinterpret_cast<const char*>(this->gptr());
  if (__off == 0) {
    const long __pos = _M_base._M_seek(0, ios_base::cur);
    return pos_type(__pos == -1 ? -1 : __pos - __pending);
  }
  return _M_seek_return(_M_base._M_seek(__off - __pending, ios_base::cur), 0);
}

// The bytes read past the consumed characters are still to be read; a position query finds
// where they begin, which in text mode depends on the line ends of the file.
template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::pos_type
basic_filebuf<_CharT, _Traits>::_M_seek_cur_constant_width(off_type __off) {
  const off_type __consumed = (this->gptr() - this->eback()) * _M_width;
  if (__consumed > _M_ext_buf_end - _M_ext_buf) return pos_type(-1);
  const long __pending = static_cast<long>(_M_ext_buf_end - (_M_ext_buf + __consumed));
  if (__off == 0)
    return pos_type(__position_of_held_byte(
        _M_base, __read_tail<_CharT>::_S_mark_of(_M_ext_buf, _M_ext_buf_EOS),
        _M_ext_buf + __consumed, _M_ext_buf_end));
  return _M_seek_return(_M_base._M_seek(__off * _M_width - __pending, ios_base::cur), 0);
}

// Only a position query gets here. The consumed characters are converted again from the
// state at the beginning of the buffer, into room for exactly that many: where the conversion
// stops is the first byte of the next character, whatever the converter's `length` counts.
// A position between the two units of a pair has no byte offset. The buffer is left as it
// is, so the query loses nothing still to be read.
template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::pos_type
basic_filebuf<_CharT, _Traits>::_M_seek_cur_variable_width() {
  const ptrdiff_t __n = this->gptr() - this->eback();
  char_type* __again = static_cast<char_type*>(
      std::malloc(static_cast<size_t>(__n > 0 ? __n : 1) * sizeof(char_type)));
  if (__again == 0) return pos_type(-1);
  state_type __redo = _M_state;
  const char* __enext = _M_ext_buf;
  char_type* __inext = __again;
  const codecvt_base::result __r =
      _M_codecvt->in(__redo, _M_ext_buf, _M_ext_buf_end, __enext, __again, __again + __n, __inext);
  const bool __same = __r == codecvt_base::noconv ||
                      (__inext - __again == __n &&
                       _Traits::compare(__again, this->eback(), static_cast<size_t>(__n)) == 0);
  std::free(__again);
  // A bad sequence right after the characters read may stop the conversion with `error`
  // once it has given them all: where it stops is still their end.
  if (!__same) return pos_type(-1);
  const ptrdiff_t __bytes = __r == codecvt_base::noconv ? __n : __enext - _M_ext_buf;
  const long __pos = _M_base._M_position_before(_M_ext_buf + __bytes, _M_ext_buf_end);
  return __pos >= 0 ? pos_type(__pos, _M_state) : pos_type(-1);
}

// A position query while characters put back beyond the get area wait: each stands in place
// of the file's character before it, so the position is that of the first of those characters
// still to be read (never before the start of the file). The put-back characters stay first
// to be read; seeking to the position reads the file's own. Put back beyond the get area, they
// stand for characters read before it: their bytes are counted from what the read tail kept,
// and in text mode the file says which LF was a CR LF pair.
template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::pos_type
basic_filebuf<_CharT, _Traits>::_M_tell_in_putback_mode() {
  const off_type __ahead = this->egptr() - this->gptr();
  if (_M_mmap_base != 0) {
    // A memory view holds bytes that are characters, one byte each.
    char_type* const __first = this->eback();
    char_type* const __next = this->gptr();
    char_type* const __last = this->egptr();
    this->setg(_M_saved_eback, _M_saved_gptr, _M_saved_egptr);
    const pos_type __saved = _M_tell_in_input_mode();
    this->setg(__first, __next, __last);
    const off_type __at = static_cast<off_type>(__saved);
    if (__at < 0) return pos_type(-1);
    return pos_type(__at > __ahead ? __at - __ahead : 0, __saved.state());
  }

  // Without a view, put-back goes beyond the get area only from its beginning.
  const ptrdiff_t __saved_read = _M_saved_gptr - _M_saved_eback;
  const long __held = static_cast<long>(_M_ext_buf_end - _M_ext_buf - __saved_read * _M_width);
  if (__held < 0 || (!_M_constant_width && __saved_read != 0)) return pos_type(-1);
  if (_M_constant_width) {
    const long __at = __start_of_delivered(_M_base, static_cast<long>(__ahead * _M_width) + __held);
    if (__at >= 0) return pos_type(__at);
    return pos_type(__start_of_delivered(_M_base, __held) >= 0 ? 0 : -1);
  }
  __read_tail<_CharT>* const __tail = __read_tail<_CharT>::_S_of(_M_ext_buf, _M_ext_buf_EOS);
  if (__ahead > __tail->_M_nchars) {
    // Fewer characters were read since the input began: the tail holds all of them, and the
    // position is 0 when the input began at the start of the file.
    const long __began = __start_of_delivered(_M_base, __tail->_M_nbytes + __held);
    return pos_type(__began == 0 ? 0 : -1);
  }
  const int __before = __tail->_M_bytes_of_last(*_M_codecvt, static_cast<int>(__ahead));
  if (__before < 0) return pos_type(-1);
  const long __at = __start_of_delivered(_M_base, __before + __held);
  return __at >= 0 ? pos_type(__at, _M_state) : pos_type(-1);
}

template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::pos_type basic_filebuf<_CharT, _Traits>::seekpos(
    pos_type __pos, ios_base::openmode) {
  if (!is_open() || !_M_seek_init(true)) return pos_type(-1);
  const off_type __off = static_cast<off_type>(__pos);
  if (__off == -1 || _M_base._M_seek(__off, ios_base::beg) == -1) return pos_type(-1);
  _M_state = __pos.state();
  return _M_seek_return(__off, __pos.state());
}

template class basic_filebuf<char>;
template class basic_filebuf<unsigned short>;
template class _Underflow<unsigned short, char_traits<unsigned short> >;
template class basic_filebuf<wchar_t>;
template class _Underflow<wchar_t, char_traits<wchar_t> >;

_VEK_END_NAMESPACE
