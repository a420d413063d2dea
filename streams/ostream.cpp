// basic_ostream: the sentry, unformatted output, the padded character and string writers,
// and copying from another stream buffer.
//
// Every call into a buffer runs inside a catch-all: an exception becomes a state bit through
// _M_handle_exception, which lets it go on only when the exception mask asks for that bit.
#include <vek/ostream>

#include <cstring>
#include <exception>

_VEK_BEGIN_NAMESPACE

namespace {

// Runs one step that calls into a buffer; `op` returns true when the step failed. An
// exception counts as a failure and becomes `bit`.
template <class _Stream, class _Op>
bool __failed_step(_Stream& __s, ios_base::iostate __bit, _Op __op) {
  try {
    return __op();
  } catch (...) {
    __s._M_handle_exception(__bit);
    return true;
  }
}

}  // namespace

// A stream without a buffer goes bad (which may throw); a tied stream is flushed even then.
template <class _CharT, class _Traits>
void _Osentry<_CharT, _Traits>::_M_prepare() {
  if (_M_str.rdbuf() == 0) _M_str.setstate(ios_base::badbit);
  if (_M_str.tie() != 0) _M_str.tie()->flush();
}

// While another exception is already leaving the operation, a second one from the flush
// would end the program; the flush still runs, and its failure stays in the state.
template <class _CharT, class _Traits>
void _Osentry<_CharT, _Traits>::_M_flush_unitbuf() {
  if (std::uncaught_exceptions() == 0) {
    _M_str.flush();
    return;
  }
  try {
    _M_str.flush();
  } catch (...) {
  }
}

template <class _CharT, class _Traits>
basic_ostream<_CharT, _Traits>& basic_ostream<_CharT, _Traits>::put(char_type __c) {
  sentry __guard(*this);
  bool __failed = true;
  if (__guard)
    __failed = __failed_step(*this, ios_base::badbit, [&] {
      return _Traits::eq_int_type(this->rdbuf()->sputc(__c), _Traits::eof());
    });
  if (__failed) this->setstate(ios_base::badbit);
  return *this;
}

template <class _CharT, class _Traits>
basic_ostream<_CharT, _Traits>& basic_ostream<_CharT, _Traits>::write(const char_type* __s,
                                                                      streamsize __n) {
  sentry __guard(*this);
  bool __failed = true;
  if (__guard)
    __failed = __failed_step(*this, ios_base::badbit,
                             [&] { return this->rdbuf()->sputn(__s, __n) != __n; });
  if (__failed) this->setstate(ios_base::badbit);
  return *this;
}

template <class _CharT, class _Traits>
basic_ostream<_CharT, _Traits>& basic_ostream<_CharT, _Traits>::flush() {
  basic_streambuf<_CharT, _Traits>* __sb = this->rdbuf();
  if (__sb != 0 && __failed_step(*this, ios_base::badbit, [&] { return __sb->pubsync() == -1; }))
    this->setstate(ios_base::badbit);
  return *this;
}

// A failed seek sets no state bit.
template <class _CharT, class _Traits>
basic_ostream<_CharT, _Traits>& basic_ostream<_CharT, _Traits>::seekp(pos_type __pos) {
  basic_streambuf<_CharT, _Traits>* __sb = this->rdbuf();
  if (__sb != 0 && !this->fail())
    __failed_step(*this, ios_base::badbit, [&] {
      __sb->pubseekpos(__pos, ios_base::out);
      return false;
    });
  return *this;
}

template <class _CharT, class _Traits>
basic_ostream<_CharT, _Traits>& basic_ostream<_CharT, _Traits>::seekp(off_type __off,
                                                                      ios_base::seekdir __dir) {
  basic_streambuf<_CharT, _Traits>* __sb = this->rdbuf();
  if (__sb != 0 && !this->fail())
    __failed_step(*this, ios_base::badbit, [&] {
      __sb->pubseekoff(__off, __dir, ios_base::out);
      return false;
    });
  return *this;
}

template <class _CharT, class _Traits>
typename basic_ostream<_CharT, _Traits>::pos_type basic_ostream<_CharT, _Traits>::tellp() {
  pos_type __pos(off_type(-1));
  basic_streambuf<_CharT, _Traits>* __sb = this->rdbuf();
  if (__sb != 0 && !this->fail())
    __failed_step(*this, ios_base::badbit, [&] {
      __pos = __sb->pubseekoff(0, ios_base::cur, ios_base::out);
      return false;
    });
  return __pos;
}

// --- padded characters and strings ----------------------------------------------------------

// Writes `len` characters with `write` and the fill up to the width: after the text when
// adjusted left, before it otherwise. Each part is written only when the one before it was
// written whole. The width goes back to 0.
template <class _CharT, class _Traits>
template <class _Write>
bool basic_ostream<_CharT, _Traits>::_M_pad_and_write(streamsize __len, _Write __write) {
  streamsize __width = this->width();
  streamsize __pad = __width > __len ? __width - __len : 0;
  basic_streambuf<_CharT, _Traits>* __sb = this->rdbuf();
  bool __ok;
  if (__pad == 0) {
    __ok = __write();
  } else if ((this->flags() & ios_base::adjustfield) == ios_base::left) {
    __ok = __write() && __sb->_M_sputnc(this->fill(), __pad) == __pad;
  } else {
    __ok = __sb->_M_sputnc(this->fill(), __pad) == __pad && __write();
  }
  this->width(0);
  return __ok;
}

// Nothing happens, and the width stays, when the sentry refuses the stream.
template <class _CharT, class _Traits>
template <class _Write>
basic_ostream<_CharT, _Traits>& basic_ostream<_CharT, _Traits>::_M_put_padded(
    streamsize __len, ios_base::iostate __bit, _Write __write) {
  sentry __guard(*this);
  if (__guard &&
      __failed_step(*this, ios_base::badbit, [&] { return !_M_pad_and_write(__len, __write); }))
    this->setstate(__bit);
  return *this;
}

template <class _CharT, class _Traits>
basic_ostream<_CharT, _Traits>& basic_ostream<_CharT, _Traits>::_M_put_char(char_type __c) {
  return _M_put_padded(1, ios_base::badbit, [&] {
    return !_Traits::eq_int_type(this->rdbuf()->sputc(__c), _Traits::eof());
  });
}

template <class _CharT, class _Traits>
basic_ostream<_CharT, _Traits>& basic_ostream<_CharT, _Traits>::_M_put_text(const char_type* __s,
                                                                            streamsize __n) {
  return _M_put_padded(__n, ios_base::failbit,
                       [&] { return this->rdbuf()->sputn(__s, __n) == __n; });
}

template <class _CharT, class _Traits>
basic_ostream<_CharT, _Traits>& basic_ostream<_CharT, _Traits>::_M_put_nowiden(
    const char_type* __s) {
  return _M_put_text(__s, static_cast<streamsize>(_Traits::length(__s)));
}

template <class _CharT, class _Traits>
basic_ostream<_CharT, _Traits>& basic_ostream<_CharT, _Traits>::_M_put_widen(const char* __s) {
  streamsize __n = static_cast<streamsize>(std::strlen(__s));
  return _M_put_padded(__n, ios_base::failbit, [&] { return _M_put_widen_aux(__s, __n); });
}

template <class _CharT, class _Traits>
bool basic_ostream<_CharT, _Traits>::_M_put_widen_aux(const char* __s, streamsize __n) {
  basic_streambuf<_CharT, _Traits>* __sb = this->rdbuf();
  for (streamsize __i = 0; __i < __n; ++__i)
    if (_Traits::eq_int_type(__sb->sputc(this->widen(__s[__i])), _Traits::eof())) return false;
  return true;
}

// --- copying another buffer ---------------------------------------------------------------

template <class _CharT, class _Traits>
basic_ostream<_CharT, _Traits>& basic_ostream<_CharT, _Traits>::operator<<(
    basic_streambuf<_CharT, _Traits>* __from) {
  sentry __guard(*this);
  if (!__guard) return *this;
  if (__from == 0) {
    this->setstate(ios_base::badbit);
    return *this;
  }
  basic_streambuf<_CharT, _Traits>* __to = this->rdbuf();
  bool __copied = __from->_M_gptr() == __from->_M_egptr() ? _M_copy_unbuffered(__from, __to)
                                                          : _M_copy_buffered(__from, __to);
  if (!__copied) this->setstate(ios_base::failbit);
  return *this;
}

// Moves whole get areas of the source with one sputn each. A source that yields a character
// without giving it a get area is copied on character by character.
template <class _CharT, class _Traits>
bool basic_ostream<_CharT, _Traits>::_M_copy_buffered(basic_streambuf<_CharT, _Traits>* __from,
                                                      basic_streambuf<_CharT, _Traits>* __to) {
  bool __copied = false;
  for (;;) {
    if (__from->_M_gptr() == __from->_M_egptr())
      return _M_copy_unbuffered(__from, __to) || __copied;
    streamsize __n = static_cast<streamsize>(__from->_M_egptr() - __from->_M_gptr());
    streamsize __k = 0;
    try {
      __k = __to->sputn(__from->_M_gptr(), __n);
      __from->_M_gbump(__k);
    } catch (...) {
      this->_M_handle_exception(ios_base::badbit);
      return __copied;
    }
    if (__k != __n) return __k > 0 || __copied;
    int_type __c;
    try {
      __c = __from->sgetc();
    } catch (...) {
      this->_M_handle_exception(ios_base::failbit);
      return false;
    }
    if (_Traits::eq_int_type(__c, _Traits::eof())) return true;
    __copied = true;
  }
}

// A character that the destination refuses is put back into the source.
template <class _CharT, class _Traits>
bool basic_ostream<_CharT, _Traits>::_M_copy_unbuffered(basic_streambuf<_CharT, _Traits>* __from,
                                                        basic_streambuf<_CharT, _Traits>* __to) {
  bool __copied = false;
  for (;;) {
    int_type __c;
    try {
      __c = __from->sbumpc();
    } catch (...) {
      this->_M_handle_exception(ios_base::failbit);
      return __copied;
    }
    if (_Traits::eq_int_type(__c, _Traits::eof())) return __copied;
    bool __taken;
    try {
      __taken = !_Traits::eq_int_type(__to->sputc(_Traits::to_char_type(__c)), _Traits::eof());
    } catch (...) {
      this->_M_handle_exception(ios_base::badbit);
      return __copied;
    }
    if (!__taken) {
      try {
        __from->sputbackc(_Traits::to_char_type(__c));
      } catch (...) {
        this->_M_handle_exception(ios_base::badbit);
      }
      return __copied;
    }
    __copied = true;
  }
}

template class _Osentry<char>;
template class _Osentry<unsigned short>;
template class basic_ostream<char>;
template class basic_ostream<unsigned short>;
template class _Osentry<wchar_t>;
template class basic_ostream<wchar_t>;

_VEK_END_NAMESPACE
