// The file streams: each owns its basic_filebuf and forces `in` or `out` into the open mode.
#include <vek/fstream>

// Implements the input, output and two-way file streams as thin layers over a member file buffer,
// which does the actual opening and closing. A constructor builds its stream base without a
// buffer, attaches `_M_buf` with init(), then opens it by name or by descriptor. Later open() and
// close() calls work on that same buffer. Shared helpers turn a null result from the buffer into
// failbit, so callers learn of a failure from the stream state.
_VEK_BEGIN_NAMESPACE

namespace {

// Opens the stream's buffer by name; a failed open sets failbit on the stream.
template <class _Stream, class _Filebuf>
void __open_by_name(_Stream& __s, _Filebuf& __buf, const char* __name, ios_base::openmode __mode,
                    long __attributes) {
  // setstate() throws when the stream's exception mask includes failbit. That can happen from
  // open(), but not during construction, where init() has just left the mask empty.
  if (__buf.open(__name, __mode, __attributes) == 0) __s.setstate(ios_base::failbit);
}

// Takes no attributes, since a descriptor stands for a file that is already open.
template <class _Stream, class _Filebuf>
void __open_descriptor(_Stream& __s, _Filebuf& __buf, int __fd, ios_base::openmode __mode) {
  if (__buf.open(__fd, __mode) == 0) __s.setstate(ios_base::failbit);
}

// The streams' close() returns void, so failbit is what tells the caller that closing failed.
template <class _Stream, class _Filebuf>
void __close_stream(_Stream& __s, _Filebuf& __buf) {
  if (__buf.close() == 0) __s.setstate(ios_base::failbit);
}

// What FILE_ATTRIBUTE_NORMAL asks for: a plain file.
const long __normal_attributes = 0x80;

}  // namespace

// --- basic_ifstream ----------------------------------------------------------------------------

template <class _CharT, class _Traits>
basic_ifstream<_CharT, _Traits>::basic_ifstream(const char* __name, ios_base::openmode __mode)
    : basic_istream<_CharT, _Traits>(0), _M_buf() {
  // The base was given a null buffer because `_M_buf` is constructed after it. init() must precede
  // the open: it resets the stream state, so the failbit of a failed open would be lost in the
  // other order.
  this->init(&_M_buf);
  // `in` is added to whatever the caller passed: binary (0x04) becomes 0x0c.
  __open_by_name(*this, _M_buf, __name, __mode | ios_base::in, __normal_attributes);
}

template <class _CharT, class _Traits>
basic_ifstream<_CharT, _Traits>::basic_ifstream(const char* __name, ios_base::openmode __mode,
                                                long __attributes)
    : basic_istream<_CharT, _Traits>(0), _M_buf() {
  this->init(&_M_buf);
  __open_by_name(*this, _M_buf, __name, __mode | ios_base::in, __attributes);
}

template <class _CharT, class _Traits>
basic_ifstream<_CharT, _Traits>::basic_ifstream(int __fd, ios_base::openmode __mode)
    : basic_istream<_CharT, _Traits>(0), _M_buf() {
  this->init(&_M_buf);
  __open_descriptor(*this, _M_buf, __fd, __mode | ios_base::in);
}

// `_M_buf` is destroyed after this empty body and before the stream base. Nothing on this path
// sets failbit, so a caller who must know whether closing worked calls close() first and tests the
// stream.
template <class _CharT, class _Traits>
basic_ifstream<_CharT, _Traits>::~basic_ifstream() {}

// Uses the normal attributes even if the stream was constructed with others.
template <class _CharT, class _Traits>
void basic_ifstream<_CharT, _Traits>::open(const char* __name, ios_base::openmode __mode) {
  __open_by_name(*this, _M_buf, __name, __mode | ios_base::in, __normal_attributes);
}

template <class _CharT, class _Traits>
void basic_ifstream<_CharT, _Traits>::close() {
  __close_stream(*this, _M_buf);
}

// --- basic_ofstream ----------------------------------------------------------------------------

template <class _CharT, class _Traits>
basic_ofstream<_CharT, _Traits>::basic_ofstream(const char* __name, ios_base::openmode __mode)
    : basic_ostream<_CharT, _Traits>(0), _M_buf() {
  this->init(&_M_buf);
  // `out` is added here, so app (0x01) alone becomes 0x11.
  __open_by_name(*this, _M_buf, __name, __mode | ios_base::out, __normal_attributes);
}

template <class _CharT, class _Traits>
basic_ofstream<_CharT, _Traits>::basic_ofstream(const char* __name, ios_base::openmode __mode,
                                                long __attributes)
    : basic_ostream<_CharT, _Traits>(0), _M_buf() {
  this->init(&_M_buf);
  __open_by_name(*this, _M_buf, __name, __mode | ios_base::out, __attributes);
}

template <class _CharT, class _Traits>
basic_ofstream<_CharT, _Traits>::basic_ofstream(int __fd, ios_base::openmode __mode)
    : basic_ostream<_CharT, _Traits>(0), _M_buf() {
  this->init(&_M_buf);
  __open_descriptor(*this, _M_buf, __fd, __mode | ios_base::out);
}

template <class _CharT, class _Traits>
basic_ofstream<_CharT, _Traits>::~basic_ofstream() {}

template <class _CharT, class _Traits>
void basic_ofstream<_CharT, _Traits>::open(const char* __name, ios_base::openmode __mode) {
  __open_by_name(*this, _M_buf, __name, __mode | ios_base::out, __normal_attributes);
}

template <class _CharT, class _Traits>
void basic_ofstream<_CharT, _Traits>::close() {
  __close_stream(*this, _M_buf);
}

// --- basic_fstream -----------------------------------------------------------------------------

template <class _CharT, class _Traits>
basic_fstream<_CharT, _Traits>::basic_fstream(const char* __name, ios_base::openmode __mode)
    : basic_iostream<_CharT, _Traits>(0), _M_buf() {
  this->init(&_M_buf);
  // Unlike the one-way streams, the mode goes through unchanged: the caller chooses `in`, `out` or
  // both, and nothing is added if neither is given.
  __open_by_name(*this, _M_buf, __name, __mode, __normal_attributes);
}

template <class _CharT, class _Traits>
basic_fstream<_CharT, _Traits>::basic_fstream(const char* __name, ios_base::openmode __mode,
                                              long __attributes)
    : basic_iostream<_CharT, _Traits>(0), _M_buf() {
  this->init(&_M_buf);
  __open_by_name(*this, _M_buf, __name, __mode, __attributes);
}

template <class _CharT, class _Traits>
basic_fstream<_CharT, _Traits>::basic_fstream(int __fd, ios_base::openmode __mode)
    : basic_iostream<_CharT, _Traits>(0), _M_buf() {
  this->init(&_M_buf);
  __open_descriptor(*this, _M_buf, __fd, __mode);
}

template <class _CharT, class _Traits>
basic_fstream<_CharT, _Traits>::~basic_fstream() {}

template <class _CharT, class _Traits>
void basic_fstream<_CharT, _Traits>::open(const char* __name, ios_base::openmode __mode) {
  __open_by_name(*this, _M_buf, __name, __mode, __normal_attributes);
}

template <class _CharT, class _Traits>
void basic_fstream<_CharT, _Traits>::close() {
  __close_stream(*this, _M_buf);
}

// The member templates are defined in this source file, so another character type needs its own
// instantiations here to link.
template class basic_ifstream<char>;
template class basic_ifstream<unsigned short>;
template class basic_ofstream<char>;
template class basic_ofstream<unsigned short>;
template class basic_fstream<char>;
template class basic_fstream<unsigned short>;
template class basic_ifstream<wchar_t>;
template class basic_ofstream<wchar_t>;
template class basic_fstream<wchar_t>;

_VEK_END_NAMESPACE
