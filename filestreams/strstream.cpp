// istrstream, ostrstream, strstream: streams over a strstreambuf of their own.
//
// Each stream base is built without a buffer, since the member buffer is constructed only
// after the bases; the constructor then attaches the finished buffer.
#include <vek/strstream>

#include <cstring>

_VEK_BEGIN_NAMESPACE

namespace {

// Where writing starts in a caller's array: after its C string when appending.
char* __put_start(char* __s, ios_base::openmode __mode) {
  return __s != 0 && (__mode & ios_base::app) != 0 ? __s + strlen(__s) : __s;
}

}  // namespace

ostrstream::ostrstream() : basic_ostream<char>(0), _M_buf(0) { this->init(&_M_buf); }

ostrstream::ostrstream(char* __s, int __n, ios_base::openmode __mode)
    : basic_ostream<char>(0), _M_buf(__s, __n, __put_start(__s, __mode)) {
  this->init(&_M_buf);
}

ostrstream::~ostrstream() {}

strstreambuf* ostrstream::rdbuf() const { return const_cast<strstreambuf*>(&_M_buf); }
void ostrstream::freeze(bool __frozen) { _M_buf.freeze(__frozen); }
char* ostrstream::str() { return _M_buf.str(); }
int ostrstream::pcount() const { return _M_buf.pcount(); }

istrstream::istrstream(char* __s) : basic_istream<char>(0), _M_buf(__s, 0) { this->init(&_M_buf); }

istrstream::istrstream(const char* __s) : basic_istream<char>(0), _M_buf(__s, 0) {
  this->init(&_M_buf);
}

istrstream::istrstream(char* __s, int __n) : basic_istream<char>(0), _M_buf(__s, __n) {
  this->init(&_M_buf);
}

istrstream::istrstream(const char* __s, int __n) : basic_istream<char>(0), _M_buf(__s, __n) {
  this->init(&_M_buf);
}

istrstream::~istrstream() {}

strstreambuf* istrstream::rdbuf() const { return const_cast<strstreambuf*>(&_M_buf); }
char* istrstream::str() { return _M_buf.str(); }

strstream::strstream() : basic_iostream<char>(0), _M_buf(0) { this->init(&_M_buf); }

strstream::strstream(char* __s, int __n, ios_base::openmode __mode)
    : basic_iostream<char>(0), _M_buf(__s, __n, __put_start(__s, __mode)) {
  this->init(&_M_buf);
}

strstream::~strstream() {}

strstreambuf* strstream::rdbuf() const { return const_cast<strstreambuf*>(&_M_buf); }
void strstream::freeze(bool __frozen) { _M_buf.freeze(__frozen); }
char* strstream::str() { return _M_buf.str(); }
int strstream::pcount() const { return _M_buf.pcount(); }

_VEK_END_NAMESPACE
