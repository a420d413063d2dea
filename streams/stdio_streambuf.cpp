// Stream buffers over C stdio FILE streams.
//
// glibc keeps a FILE's buffer as three pointers, which cannot stand in for a stream buffer's
// get area in place; so the get area stays empty and every character is read with getc. The
// FILE keeps the one position that stream reads and stdio reads share.
#include <vek/__stdio_streambuf>

#include <sys/stat.h>

_VEK_BEGIN_NAMESPACE
namespace _Qdx {

namespace {

typedef char_traits<char> _Traits;

// A stream direction as a stdio origin; -1 for a value that is no single direction.
int __whence_of(ios_base::seekdir __dir) {
  switch (__dir) {
    case ios_base::beg:
      return SEEK_SET;
    case ios_base::cur:
      return SEEK_CUR;
    case ios_base::end:
      return SEEK_END;
    default:
      return -1;
  }
}

streampos __invalid_position() { return streampos(streamoff(-1)); }

// The size of the regular file under the FILE; 0 when unknown or not a regular file.
long long __regular_file_size(FILE* __file) {
  struct stat __st;
  if (fstat(fileno(__file), &__st) != 0 || !S_ISREG(__st.st_mode) || __st.st_size <= 0) return 0;
  return static_cast<long long>(__st.st_size);
}

}  // namespace

stdio_streambuf_base::stdio_streambuf_base(FILE* __file) : basic_streambuf<char>(), _M_file(__file) {}

stdio_streambuf_base::~stdio_streambuf_base() { fflush(_M_file); }

basic_streambuf<char>* stdio_streambuf_base::setbuf(char* __s, streamsize __n) {
  int __mode = (__s == 0 && __n == 0) ? _IONBF : _IOFBF;
  setvbuf(_M_file, __s, __mode, static_cast<size_t>(__n));
  return this;
}

stdio_streambuf_base::pos_type stdio_streambuf_base::seekoff(off_type __off,
                                                             ios_base::seekdir __dir,
                                                             ios_base::openmode) {
  int __whence = __whence_of(__dir);
  if (__whence < 0 || fseeko(_M_file, static_cast<off_t>(__off), __whence) != 0)
    return __invalid_position();
  off_t __where = ftello(_M_file);
  if (__where < 0) return __invalid_position();
  return pos_type(static_cast<streamoff>(__where));
}

stdio_streambuf_base::pos_type stdio_streambuf_base::seekpos(pos_type __pos, ios_base::openmode) {
  off_t __where = static_cast<off_t>(static_cast<streamoff>(__pos));
  if (fseeko(_M_file, __where, SEEK_SET) != 0) return __invalid_position();
  return __pos;
}

int stdio_streambuf_base::sync() { return fflush(_M_file) == 0 ? 0 : -1; }

// --- input ----------------------------------------------------------------------------------

stdio_istreambuf::~stdio_istreambuf() {}

// The characters left in a regular file after the present position; -1 at end of file.
streamsize stdio_istreambuf::showmanyc() {
  if (feof(_M_file)) return -1;
  long long __size = __regular_file_size(_M_file);
  long long __position = static_cast<long long>(ftello(_M_file));
  if (__position < 0 || __size <= __position) return 0;
  long long __left = __size - __position;
  const long long __most = 0x7fffffff;
  return static_cast<streamsize>(__left < __most ? __left : __most);
}

// Looks at the next character by reading it and giving it straight back.
stdio_istreambuf::int_type stdio_istreambuf::underflow() {
  int __c = getc(_M_file);
  if (__c == EOF) return _Traits::eof();
  ungetc(__c, _M_file);
  return __c;
}

stdio_istreambuf::int_type stdio_istreambuf::uflow() {
  int __c = getc(_M_file);
  return __c == EOF ? _Traits::eof() : __c;
}

// A character is pushed back with ungetc. A bare step back re-reads the byte that the FILE
// has just delivered, which is still in its buffer; without one there is nothing to step to.
stdio_istreambuf::int_type stdio_istreambuf::pbackfail(int_type __c) {
  if (!_Traits::eq_int_type(__c, _Traits::eof())) {
    int __r = ungetc(__c, _M_file);
    return __r == EOF ? _Traits::eof() : __r;
  }
  if (_M_file->_IO_read_ptr <= _M_file->_IO_read_base) return _Traits::eof();
  int __previous = static_cast<unsigned char>(_M_file->_IO_read_ptr[-1]);
  int __r = ungetc(__previous, _M_file);
  return __r == EOF ? _Traits::eof() : __r;
}

// --- output ---------------------------------------------------------------------------------

stdio_ostreambuf::~stdio_ostreambuf() {}

streamsize stdio_ostreambuf::showmanyc() { return -1; }

// A flush request (end of file) has nothing to do: no characters wait in this buffer.
stdio_ostreambuf::int_type stdio_ostreambuf::overflow(int_type __c) {
  if (_Traits::eq_int_type(__c, _Traits::eof())) return _Traits::not_eof(__c);
  int __r = putc(__c, _M_file);
  return __r == EOF ? _Traits::eof() : __r;
}

streamsize stdio_ostreambuf::xsputn(const char* __s, streamsize __n) {
  if (__n <= 0) return 0;
  return static_cast<streamsize>(fwrite(__s, 1, static_cast<size_t>(__n), _M_file));
}

}  // namespace _Qdx
_VEK_END_NAMESPACE
