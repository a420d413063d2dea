// basic_streambuf: the default virtual operations and the slow paths of the public members.
#include <vek/streambuf>
#include <vek/__read_progress>

// Supplies fallback behaviour, so that a derived buffer overrides only what its device can do:
// seeks, underflow, overflow and pbackfail report failure, while setbuf and sync succeed without
// effect. Bulk reads drain the get area and turn to uflow, which by default relies on underflow;
// bulk writes fill the put area and hand a single character to overflow when there is no room. The
// area pointers are the state these paths share.
_VEK_BEGIN_NAMESPACE

template <class _CharT, class _Traits>
basic_streambuf<_CharT, _Traits>::~basic_streambuf() {}

// The derived buffer's imbue runs first, so it still sees the old locale through getloc().
template <class _CharT, class _Traits>
locale basic_streambuf<_CharT, _Traits>::pubimbue(const locale& __loc) {
  imbue(__loc);
  locale __previous(_M_locale);
  _M_locale = __loc;
  return __previous;
}

// Advances past the current character and returns the next one without consuming it. For a get
// area that stays empty this comes down to uflow followed by underflow.
template <class _CharT, class _Traits>
typename basic_streambuf<_CharT, _Traits>::int_type
basic_streambuf<_CharT, _Traits>::_M_snextc_aux() {
  if (_M_areas._M_gavail() != 0) {
    // One character or fewer is left: skip past it and ask for more.
    _M_areas._M_setg(_M_areas._M_eback(), _M_areas._M_egptr(), _M_areas._M_egptr());
    return underflow();
  }
  // With the area empty, uflow fetches and consumes the current character. Anything it loaded
  // beyond that is peeked at directly; otherwise underflow has to look further.
  if (_Traits::eq_int_type(uflow(), _Traits::eof())) return _Traits::eof();
  return _M_areas._M_gavail() > 0 ? _Traits::to_int_type(*_M_areas._M_gptr()) : underflow();
}

template <class _CharT, class _Traits>
basic_streambuf<_CharT, _Traits>* basic_streambuf<_CharT, _Traits>::setbuf(char_type*, streamsize) {
  return this;
}

template <class _CharT, class _Traits>
typename basic_streambuf<_CharT, _Traits>::pos_type basic_streambuf<_CharT, _Traits>::seekoff(
    off_type, ios_base::seekdir, ios_base::openmode) {
  return pos_type(off_type(-1));
}

template <class _CharT, class _Traits>
typename basic_streambuf<_CharT, _Traits>::pos_type basic_streambuf<_CharT, _Traits>::seekpos(
    pos_type, ios_base::openmode) {
  return pos_type(off_type(-1));
}

template <class _CharT, class _Traits>
int basic_streambuf<_CharT, _Traits>::sync() {
  return 0;
}

template <class _CharT, class _Traits>
streamsize basic_streambuf<_CharT, _Traits>::showmanyc() {
  return 0;
}

template <class _CharT, class _Traits>
typename basic_streambuf<_CharT, _Traits>::int_type basic_streambuf<_CharT, _Traits>::underflow() {
  return _Traits::eof();
}

// Steps over the character that underflow found, so underflow must leave it at the get pointer. A
// derived buffer whose underflow leaves the area empty has to override this too.
template <class _CharT, class _Traits>
typename basic_streambuf<_CharT, _Traits>::int_type basic_streambuf<_CharT, _Traits>::uflow() {
  if (_Traits::eq_int_type(underflow(), _Traits::eof())) return _Traits::eof();
  char_type __c = *_M_areas._M_gptr();
  _M_areas._M_gbump(1);
  return _Traits::to_int_type(__c);
}

template <class _CharT, class _Traits>
typename basic_streambuf<_CharT, _Traits>::int_type basic_streambuf<_CharT, _Traits>::pbackfail(
    int_type) {
  return _Traits::eof();
}

template <class _CharT, class _Traits>
typename basic_streambuf<_CharT, _Traits>::int_type basic_streambuf<_CharT, _Traits>::overflow(
    int_type) {
  return _Traits::eof();
}

template <class _CharT, class _Traits>
void basic_streambuf<_CharT, _Traits>::imbue(const locale&) {}

// Holds, separately for each thread, the address one past the last character stored by an xsgetn
// that threw. A normal return from xsgetn leaves it unchanged.
const void*& __cut_read_end() {
  static thread_local const void* __end = 0;
  return __end;
}

// Whole runs move with one copy; the virtual call is made only when the area is empty. An
// exception from the refill leaves a note of how far the copy came, for the input streams'
// counts.
template <class _CharT, class _Traits>
streamsize basic_streambuf<_CharT, _Traits>::xsgetn(char_type* __s, streamsize __n) {
  streamsize __done = 0;
  try {
    while (__done < __n) {
      // Measured anew on each turn, because uflow may have refilled the area. With __n = 10 and 4
      // characters ready, 4 are copied, uflow supplies the fifth, and if that refill left 20 more,
      // the last chunk is 5.
      ptrdiff_t __avail = _M_areas._M_gavail();
      if (__avail > 0) {
        streamsize __chunk =
            __n - __done < __avail ? __n - __done : static_cast<streamsize>(__avail);
        _Traits::copy(__s + __done, _M_areas._M_gptr(), __chunk);
        _M_areas._M_gbump(__chunk);
        __done += __chunk;
      } else {
        int_type __c = uflow();
        if (_Traits::eq_int_type(__c, _Traits::eof())) break;
        __s[__done++] = _Traits::to_char_type(__c);
      }
    }
  } catch (...) {
    __cut_read_end() = __s + __done;
    throw;
  }
  return __done;
}

namespace {

// What the put loop writes: the characters of a text, or one character repeated.
template <class _Traits>
struct __text_run {
  typedef typename _Traits::char_type char_type;
  const char_type* _M_text;
  void _M_copy(char_type* __to, streamsize __from, streamsize __n) const {
    _Traits::copy(__to, _M_text + __from, __n);
  }
  char_type _M_at(streamsize __i) const { return _M_text[__i]; }
};

template <class _Traits>
struct __fill_run {
  typedef typename _Traits::char_type char_type;
  char_type _M_char;
  void _M_copy(char_type* __to, streamsize, streamsize __n) const {
    _Traits::assign(__to, __n, _M_char);
  }
  char_type _M_at(streamsize) const { return _M_char; }
};

}  // namespace

// Returns how many characters were accepted, which is less than __n if overflow reports end of
// file; a zero or negative __n writes nothing.
template <class _CharT, class _Traits>
template <class _Run>
streamsize basic_streambuf<_CharT, _Traits>::_M_put_run(const _Run& __run, streamsize __n) {
  streamsize __done = 0;
  while (__done < __n) {
    ptrdiff_t __room = _M_areas._M_pavail();
    if (__room > 0) {
      streamsize __chunk = __n - __done < __room ? __n - __done : static_cast<streamsize>(__room);
      __run._M_copy(_M_areas._M_pptr(), __done, __chunk);
      _M_areas._M_pbump(__chunk);
      __done += __chunk;
    } else {
      // Overflow takes this character as well as making room, so success counts it as written and
      // the next copy starts one further on.
      if (_Traits::eq_int_type(overflow(_Traits::to_int_type(__run._M_at(__done))), _Traits::eof()))
        break;
      ++__done;
    }
  }
  return __done;
}

template <class _CharT, class _Traits>
streamsize basic_streambuf<_CharT, _Traits>::xsputn(const char_type* __s, streamsize __n) {
  __text_run<_Traits> __run = {__s};
  return _M_put_run(__run, __n);
}

template <class _CharT, class _Traits>
streamsize basic_streambuf<_CharT, _Traits>::_M_xsputnc(char_type __c, streamsize __n) {
  __fill_run<_Traits> __run = {__c};
  return _M_put_run(__run, __n);
}

// These stay below the definitions, because an explicit instantiation emits only the members
// already defined at that point.
template class basic_streambuf<char>;
template class basic_streambuf<unsigned short>;
template class basic_streambuf<wchar_t>;

_VEK_END_NAMESPACE
