// strstreambuf: a stream buffer over a lent or a self-grown character array.
//
// Positions inside the areas are compared as distances from a common start, never as
// pointers: an unbounded array ends 2147483647 characters after its start, which on a 32-bit
// address space may lie past the top of memory.
#include <vek/strstream>

#include <climits>
#include <cstring>
#include <new>

_VEK_BEGIN_NAMESPACE

namespace {

const int _S_initial_dynamic_size = 16;

// The array length a size argument stands for: the size itself, the C string's length for
// 0, or without bound for a negative size.
ptrdiff_t __array_length(const char* __s, int __n) {
  if (__n > 0) return __n;
  if (__n == 0) return static_cast<ptrdiff_t>(strlen(__s));
  return INT_MAX;
}

}  // namespace

strstreambuf::strstreambuf(int __initial) : _M_alloc_fun(0), _M_free_fun(0), _M_flags(_S_dynamic) {
  _M_setup_dynamic(static_cast<size_t>(
      __initial > _S_initial_dynamic_size ? __initial : _S_initial_dynamic_size));
}

strstreambuf::strstreambuf(void* (*__alloc)(size_t), void (*__release)(void*))
    : _M_alloc_fun(__alloc), _M_free_fun(__release), _M_flags(_S_dynamic) {
  _M_setup_dynamic(_S_initial_dynamic_size);
}

strstreambuf::strstreambuf(char* __get, int __n, char* __put)
    : _M_alloc_fun(0), _M_free_fun(0), _M_flags(0) {
  _M_setup(__get, __put, __n);
}

strstreambuf::strstreambuf(signed char* __get, int __n, signed char* __put)
    : _M_alloc_fun(0), _M_free_fun(0), _M_flags(0) {
  _M_setup(reinterpret_cast<char*>(__get), reinterpret_cast<char*>(__put), __n);
}

strstreambuf::strstreambuf(unsigned char* __get, int __n, unsigned char* __put)
    : _M_alloc_fun(0), _M_free_fun(0), _M_flags(0) {
  _M_setup(reinterpret_cast<char*>(__get), reinterpret_cast<char*>(__put), __n);
}

strstreambuf::strstreambuf(const char* __get, int __n)
    : _M_alloc_fun(0), _M_free_fun(0), _M_flags(_S_constant) {
  _M_setup_constant(__get, __n);
}

strstreambuf::strstreambuf(const signed char* __get, int __n)
    : _M_alloc_fun(0), _M_free_fun(0), _M_flags(_S_constant) {
  _M_setup_constant(reinterpret_cast<const char*>(__get), __n);
}

strstreambuf::strstreambuf(const unsigned char* __get, int __n)
    : _M_alloc_fun(0), _M_free_fun(0), _M_flags(_S_constant) {
  _M_setup_constant(reinterpret_cast<const char*>(__get), __n);
}

strstreambuf::~strstreambuf() {
  if ((_M_flags & (_S_dynamic | _S_frozen)) == _S_dynamic) _M_free(eback());
}

void strstreambuf::freeze(bool __frozen) {
  if ((_M_flags & _S_dynamic) == 0) return;
  if (__frozen)
    _M_flags |= _S_frozen;
  else
    _M_flags &= ~_S_frozen;
}

char* strstreambuf::str() {
  freeze(true);
  return eback();
}

int strstreambuf::pcount() const { return pptr() != 0 ? static_cast<int>(pptr() - pbase()) : 0; }

char* strstreambuf::_M_alloc(size_t __n) {
  return static_cast<char*>(_M_alloc_fun != 0 ? _M_alloc_fun(__n) : ::operator new[](__n));
}

void strstreambuf::_M_free(char* __p) {
  if (__p == 0) return;
  if (_M_free_fun != 0)
    _M_free_fun(__p);
  else
    ::operator delete[](__p);
}

void strstreambuf::_M_setup_dynamic(size_t __n) {
  char* __a = _M_alloc(__n);
  if (__a == 0) return;
  setp(__a, __a + __n);
  setg(__a, __a, __a);
}

void strstreambuf::_M_setup_constant(const char* __get, int __n) {
  if (__get == 0) return;
  // The constant flag keeps every writing path away from the array.
  char* __g = const_cast<char*>(__get);
  setg(__g, __g, __g + __array_length(__get, __n));
}

void strstreambuf::_M_setup(char* __get, char* __put, int __n) {
  if (__get == 0) return;
  ptrdiff_t __len = __array_length(__get, __n);
  if (__put == 0) {
    setg(__get, __get, __get + __len);
  } else {
    setg(__get, __get, __put);
    setp(__put, __put + __len);
  }
}

bool strstreambuf::_M_can_grow() const {
  return (_M_flags & (_S_dynamic | _S_frozen | _S_constant)) == _S_dynamic;
}

// Doubles the dynamic array (from at least one character), keeping what was written and the
// read position. The old array is released only once the new one holds its contents, so a
// failed or throwing allocation leaves the buffer as it was.
void strstreambuf::_M_grow() {
  ptrdiff_t __old = epptr() - pbase();
  if (__old > INT_MAX / 2) return;  // the area sizes are ints
  size_t __new = __old > 0 ? static_cast<size_t>(2 * __old) : 1;
  char* __a = _M_alloc(__new);
  if (__a == 0) return;
  char* __old_array = pbase();
  if (__old > 0) memcpy(__a, __old_array, static_cast<size_t>(__old));
  // A buffer whose first allocation failed has no get area yet: the new array becomes it,
  // so the written text stays readable, reachable through str() and released at the end.
  ptrdiff_t __g = gptr() != 0 ? gptr() - eback() : 0;
  setp(__a, __a + __new);
  pbump(static_cast<int>(__old));
  setg(__a, __a + __g, __a + (__g > __old ? __g : __old));
  _M_free(__old_array);
}

strstreambuf::int_type strstreambuf::overflow(int_type __c) {
  if (traits_type::eq_int_type(__c, traits_type::eof())) return traits_type::not_eof(__c);
  if (epptr() - pptr() <= 0 && _M_can_grow()) _M_grow();
  if (epptr() - pptr() <= 0) return traits_type::eof();
  *pptr() = traits_type::to_char_type(__c);
  pbump(1);
  return __c;
}

// Characters written past the end of the get area become readable.
strstreambuf::int_type strstreambuf::underflow() {
  if (gptr() != 0 && gptr() == egptr() && pptr() != 0 && pptr() > egptr())
    setg(eback(), gptr(), pptr());
  if (egptr() - gptr() > 0) return traits_type::to_int_type(*gptr());
  return traits_type::eof();
}

strstreambuf::int_type strstreambuf::pbackfail(int_type __c) {
  if (gptr() == eback()) return traits_type::eof();
  if (traits_type::eq_int_type(__c, traits_type::eof())) {
    gbump(-1);
    return traits_type::not_eof(__c);
  }
  char __ch = traits_type::to_char_type(__c);
  if (traits_type::eq(__ch, gptr()[-1])) {
    gbump(-1);
    return __c;
  }
  if ((_M_flags & _S_constant) != 0) return traits_type::eof();
  gbump(-1);
  *gptr() = __ch;
  return __c;
}

// Moves the get area, the put area or both (for beg and end only: from the current position
// the two may differ). The sequence runs from eback to the end of the put area, or of the get
// area when there is none. The result is the offset the direction counts from.
strstreambuf::pos_type strstreambuf::seekoff(off_type __off, ios_base::seekdir __dir,
                                             ios_base::openmode __mode) {
  const pos_type __fail(off_type(-1));
  const ios_base::openmode __in_out = ios_base::in | ios_base::out;
  bool __both = (__mode & __in_out) == __in_out;
  if (__both && __dir != ios_base::beg && __dir != ios_base::end) return __fail;
  bool __get = (__mode & ios_base::in) != 0;
  bool __put = (__mode & ios_base::out) != 0;
  if (!__get && !__put) return __fail;
  if (gptr() == 0 || (__put && pptr() == 0)) return __fail;

  char* __low = eback();
  ptrdiff_t __size = (epptr() != 0 ? epptr() : egptr()) - __low;
  ptrdiff_t __base;
  if (__dir == ios_base::beg)
    __base = 0;
  else if (__dir == ios_base::end)
    __base = __size;
  else if (__dir == ios_base::cur)
    __base = (__put ? pptr() : gptr()) - __low;
  else
    return __fail;

  // The target must lie in [0, size]; compared before adding, so no offset can overflow.
  if (__off < -__base || __off > __size - __base) return __fail;
  ptrdiff_t __t = __off + __base;

  if (__put) {
    ptrdiff_t __pbase = pbase() - __low;
    if (__t < __pbase) {
      setp(__low, epptr());
      pbump(static_cast<int>(__t));
    } else {
      setp(pbase(), epptr());
      pbump(static_cast<int>(__t - __pbase));
    }
  }
  if (__get) {
    char* __end;
    if (__t <= egptr() - __low)
      __end = egptr();
    else if (pptr() != 0 && __t <= pptr() - __low)
      __end = pptr();
    else
      __end = epptr();
    setg(__low, __low + __t, __end);
  }
  return pos_type(off_type(__base));
}

strstreambuf::pos_type strstreambuf::seekpos(pos_type __pos, ios_base::openmode __mode) {
  return seekoff(off_type(__pos), ios_base::beg, __mode);
}

_VEK_END_NAMESPACE
