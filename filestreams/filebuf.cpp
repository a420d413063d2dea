// basic_filebuf: buffering and code conversion over the file layer.
#include <vek/fstream>

#include <cstdlib>
#include <cstring>

_VEK_BEGIN_NAMESPACE

namespace {

// The largest memory view of narrow input.
const long __max_view_length = 0x100000;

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
  _M_ext_buf = static_cast<char*>(std::malloc(__ext_size));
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
// a larger one, so that a full internal buffer always fits.
template <class _CharT, class _Traits>
void basic_filebuf<_CharT, _Traits>::imbue(const locale& __loc) {
  if (_M_in_input_mode || _M_in_output_mode || _M_in_error_mode) return;
  _M_setup_codecvt(__loc);
  if (_M_ext_buf == 0) return;
  const size_t __needed = _M_external_size(static_cast<int>(_M_int_buf_EOS - _M_int_buf));
  if (static_cast<size_t>(_M_ext_buf_EOS - _M_ext_buf) >= __needed) return;
  char* __larger = static_cast<char*>(std::realloc(_M_ext_buf, __needed));
  if (__larger == 0) {
    _M_deallocate_buffers();
    return;
  }
  _M_ext_buf = __larger;
  _M_ext_buf_EOS = __larger + __needed;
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

template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::int_type
basic_filebuf<_CharT, _Traits>::_M_underflow_aux() {
  // Bytes left unconverted by the last fill move to the front of the external buffer.
  const size_t __pending = static_cast<size_t>(_M_ext_buf_end - _M_ext_buf_converted);
  if (__pending != 0 && _M_ext_buf_converted != _M_ext_buf)
    std::memmove(_M_ext_buf, _M_ext_buf_converted, __pending);
  _M_ext_buf_end = _M_ext_buf + __pending;
  _M_ext_buf_converted = _M_ext_buf;  // so a read that finds nothing leaves nothing pending
  _M_state = _M_end_state;

  for (;;) {
    const int __got =
        _M_base._M_read(_M_ext_buf_end, static_cast<int>(_M_ext_buf_EOS - _M_ext_buf_end));
    if (__got <= 0) {
      // The characters of a used-up get area belong to bytes no longer held (and the read may
      // have overwritten the bytes that an unconverted one shows): at the end of the file the
      // get area is empty, so positions count only the bytes still held. A memory view stays
      // as it is: its bytes are still there.
      if (_M_mmap_base == 0) this->setg(this->eback(), this->eback(), this->eback());
      return _Traits::eof();
    }
    _M_ext_buf_end += __got;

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
      __r = _M_codecvt->in(_M_end_state, _M_ext_buf, _M_ext_buf_end, __enext, __first, __first + 2,
                           __inext);
    }
    if (__r == codecvt_base::error) return _M_input_error();

    const ptrdiff_t __consumed = __enext - _M_ext_buf;
    const ptrdiff_t __produced = __inext - __first;
    if ((__produced > 0 && __consumed == 0) ||
        (_M_constant_width && __consumed != _M_width * __produced))
      return _M_input_error();
    if (__produced == 0) {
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

// The bytes read past the consumed characters are still to be read; a position query asks the
// file layer where they begin, which in text mode depends on the line ends of the file.
template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::pos_type
basic_filebuf<_CharT, _Traits>::_M_seek_cur_constant_width(off_type __off) {
  const off_type __consumed = (this->gptr() - this->eback()) * _M_width;
  if (__consumed > _M_ext_buf_end - _M_ext_buf) return pos_type(-1);
  const long __pending = static_cast<long>(_M_ext_buf_end - (_M_ext_buf + __consumed));
  if (__off == 0)
    return pos_type(_M_base._M_position_before(_M_ext_buf + __consumed, _M_ext_buf_end));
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
  if (__r == codecvt_base::error || !__same) return pos_type(-1);
  const ptrdiff_t __bytes = __r == codecvt_base::noconv ? __n : __enext - _M_ext_buf;
  const long __pos = _M_base._M_position_before(_M_ext_buf + __bytes, _M_ext_buf_end);
  return __pos >= 0 ? pos_type(__pos, _M_state) : pos_type(-1);
}

// A position query while characters put back beyond the get area wait: the position is that
// of the saved get area, less one for each put-back character still to be read (never before
// the start of the file), as if each stood in place of the file's character before it. The
// put-back characters stay first to be read; seeking to the position reads the file's own.
template <class _CharT, class _Traits>
typename basic_filebuf<_CharT, _Traits>::pos_type
basic_filebuf<_CharT, _Traits>::_M_tell_in_putback_mode() {
  char_type* const __first = this->eback();
  char_type* const __next = this->gptr();
  char_type* const __last = this->egptr();
  this->setg(_M_saved_eback, _M_saved_gptr, _M_saved_egptr);
  const pos_type __saved = _M_tell_in_input_mode();
  this->setg(__first, __next, __last);
  const off_type __at = static_cast<off_type>(__saved);
  if (__at < 0) return pos_type(-1);
  const off_type __ahead = __last - __next;
  return pos_type(__at > __ahead ? __at - __ahead : 0, __saved.state());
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
