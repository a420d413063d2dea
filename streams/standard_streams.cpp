// The standard streams (the eight of char and unsigned short, and the four of wchar_t): their
// storage, ios_base::Init, and the choice between C stdio buffers and descriptor buffers for the
// narrow ones.
#include <vek/__ios_base>
#include <vek/__stdio_streambuf>
#include <vek/istream>
#include <vek/ostream>

#include <new>
#include <stdio.h>

#include "streams/descriptor_buffer.h"

_VEK_BEGIN_NAMESPACE

// The streams' storage, exported under the streams' own names. It is zero-filled static data,
// so loading the library constructs nothing in it; the first ios_base::Init builds the streams
// in place. This file never sees the streams' declarations, only storage of their size.
#define _VEK_STREAM_STORAGE(_Name, _Type) \
  alignas(_Type) _VEK_EXPORT unsigned char _Name[sizeof(_Type)]

_VEK_STREAM_STORAGE(cin, basic_istream<char>);
_VEK_STREAM_STORAGE(cout, basic_ostream<char>);
_VEK_STREAM_STORAGE(cerr, basic_ostream<char>);
_VEK_STREAM_STORAGE(clog, basic_ostream<char>);
_VEK_STREAM_STORAGE(wcin, basic_istream<unsigned short>);
_VEK_STREAM_STORAGE(wcout, basic_ostream<unsigned short>);
_VEK_STREAM_STORAGE(wcerr, basic_ostream<unsigned short>);
_VEK_STREAM_STORAGE(wclog, basic_ostream<unsigned short>);
_VEK_STREAM_STORAGE(wchar_cin, basic_istream<wchar_t>);
_VEK_STREAM_STORAGE(wchar_cout, basic_ostream<wchar_t>);
_VEK_STREAM_STORAGE(wchar_cerr, basic_ostream<wchar_t>);
_VEK_STREAM_STORAGE(wchar_clog, basic_ostream<wchar_t>);

#undef _VEK_STREAM_STORAGE

long ios_base::Init::_S_count = 0;
bool ios_base::_S_was_synced = true;

namespace {

// The four streams of a family, in this order.
enum __slot { __in_slot, __out_slot, __err_slot, __log_slot, __slot_count };

FILE* __file_of(int __slot) {
  switch (__slot) {
    case __in_slot:
      return stdin;
    case __out_slot:
      return stdout;
    default:
      return stderr;
  }
}

// Descriptors carry bytes unchanged: a newline stays a single byte on this platform.
ios_base::openmode __descriptor_mode(int __slot) {
  return (__slot == __in_slot ? ios_base::in : ios_base::out) | ios_base::binary;
}

// basic_ios::init is kept for the stream classes' constructors; the streams built here get
// their buffers after construction.
template <class _CharT>
struct __ios_access : basic_ios<_CharT> {
  static void __install(basic_ios<_CharT>& __s, basic_streambuf<_CharT>* __sb) {
    (__s.*&__ios_access::init)(__sb);
  }
};

// The four streams of one character type: their storage, the objects once built, and the
// buffers the library made for them. Only what the library built is torn down, and only its
// own buffers are deleted, whatever a client has installed in their place since.
template <class _CharT>
struct __stream_family {
  unsigned char* _M_storage[__slot_count];
  basic_istream<_CharT>* _M_in;
  basic_ostream<_CharT>* _M_out[__slot_count - 1];  // out, err, log
  basic_streambuf<_CharT>* _M_buffer[__slot_count];

  basic_ios<_CharT>* __stream(int __slot) const {
    if (__slot == __in_slot) return _M_in;
    return _M_out[__slot - 1];
  }
  basic_ostream<_CharT>* __ostream(int __slot) const { return _M_out[__slot - 1]; }
};

__stream_family<char> __narrow = {{cin, cout, cerr, clog}, 0, {0, 0, 0}, {0, 0, 0, 0}};
__stream_family<unsigned short> __wide = {{wcin, wcout, wcerr, wclog}, 0, {0, 0, 0}, {0, 0, 0, 0}};
__stream_family<wchar_t> __wchar = {
    {wchar_cin, wchar_cout, wchar_cerr, wchar_clog}, 0, {0, 0, 0}, {0, 0, 0, 0}};

// Every stream starts over no buffer, and so bad, until its buffer is installed.
template <class _CharT>
void __construct_streams(__stream_family<_CharT>& __f) {
  __f._M_in = new (__f._M_storage[__in_slot]) basic_istream<_CharT>(0);
  for (int __s = __out_slot; __s < __slot_count; ++__s)
    __f._M_out[__s - 1] = new (__f._M_storage[__s]) basic_ostream<_CharT>(0);
}

basic_streambuf<char>* __new_stdio_buffer(int __slot) {
  if (__slot == __in_slot) return new _Qdx::stdio_istreambuf(__file_of(__slot));
  return new _Qdx::stdio_ostreambuf(__file_of(__slot));
}

template <class _CharT>
basic_streambuf<_CharT>* __new_descriptor_buffer(int __slot) {
  return __descriptor_buffer<_CharT>(fileno(__file_of(__slot)), __descriptor_mode(__slot));
}

basic_streambuf<char>* __new_narrow_buffer(int __slot, bool __synced) {
  return __synced ? __new_stdio_buffer(__slot) : __new_descriptor_buffer<char>(__slot);
}

// A buffer that could not be made leaves its stream over no buffer.
template <class _CharT, class _Make>
void __install_buffers(__stream_family<_CharT>& __f, const _Make& __make) {
  for (int __s = 0; __s < __slot_count; ++__s) {
    __f._M_buffer[__s] = __make(__s);
    __ios_access<_CharT>::__install(*__f.__stream(__s), __f._M_buffer[__s]);
  }
}

// Reading from the console shows the prompt first; the error stream writes at once.
template <class _CharT>
void __connect_streams(__stream_family<_CharT>& __f) {
  __f._M_in->tie(__f.__ostream(__out_slot));
  __f.__ostream(__err_slot)->setf(ios_base::unitbuf);
}

template <class _CharT, class _Make>
void __build_family(__stream_family<_CharT>& __f, const _Make& __make) {
  __construct_streams(__f);
  __install_buffers(__f, __make);
  __connect_streams(__f);
}

// Nothing below may throw: the exception masks are cleared first. Deleting a stdio buffer
// flushes its FILE; deleting a file buffer flushes it and leaves the descriptor open.
template <class _CharT>
void __tear_down(__stream_family<_CharT>& __f) {
  for (int __s = 0; __s < __slot_count; ++__s)
    if (basic_ios<_CharT>* __ios = __f.__stream(__s)) __ios->exceptions(ios_base::goodbit);
  for (int __s = 0; __s < __slot_count; ++__s) {
    if (basic_ios<_CharT>* __ios = __f.__stream(__s)) __ios->rdbuf(0);
    delete __f._M_buffer[__s];
    __f._M_buffer[__s] = 0;
  }
  for (int __s = 0; __s < __slot_count; ++__s)
    if (basic_ios<_CharT>* __ios = __f.__stream(__s)) __ios->~basic_ios();
  __f._M_in = 0;
  for (int __s = __out_slot; __s < __slot_count; ++__s) __f._M_out[__s - 1] = 0;
}

void __delete_buffers(basic_streambuf<char>* const* __buffers) {
  for (int __s = 0; __s < __slot_count; ++__s) delete __buffers[__s];
}

// Makes the four narrow buffers of the requested way; false, with none left over, when any
// of them cannot be made.
bool __make_narrow_buffers(bool __synced, basic_streambuf<char>** __fresh) {
  for (int __s = 0; __s < __slot_count; ++__s) __fresh[__s] = 0;
  try {
    for (int __s = 0; __s < __slot_count; ++__s) {
      __fresh[__s] = __new_narrow_buffer(__s, __synced);
      if (__fresh[__s] == 0) {
        __delete_buffers(__fresh);
        return false;
      }
    }
  } catch (...) {
    __delete_buffers(__fresh);
    throw;
  }
  return true;
}

// Installing a buffer resets its stream's state. A stream that was never built has no use
// for its buffer.
void __replace_narrow_buffers(basic_streambuf<char>* const* __fresh) {
  for (int __s = 0; __s < __slot_count; ++__s) {
    basic_streambuf<char>* __old = __narrow._M_buffer[__s];
    if (basic_ios<char>* __ios = __narrow.__stream(__s)) {
      __ios->rdbuf(__fresh[__s]);
      __narrow._M_buffer[__s] = __fresh[__s];
    } else {
      delete __fresh[__s];
      __narrow._M_buffer[__s] = 0;
    }
    delete __old;
  }
}

}  // namespace

ios_base::Init::Init() {
  if (_S_count == 0) _S_initialize();
  ++_S_count;
}

ios_base::Init::~Init() {
  if (--_S_count == 0) _S_uninitialize();
}

// A failure part-way leaves the streams built so far as they are.
void ios_base::_S_initialize() {
  if (_Loc_init::_S_count++ == 0) locale::_S_initialize();
  try {
    const bool __synced = _S_was_synced;
    __build_family(__narrow, [__synced](int __s) { return __new_narrow_buffer(__s, __synced); });
    __build_family(__wide, [](int __s) { return __new_descriptor_buffer<unsigned short>(__s); });
    __build_family(__wchar, [](int __s) { return __new_descriptor_buffer<wchar_t>(__s); });
  } catch (...) {
  }
}

void ios_base::_S_uninitialize() {
  __tear_down(__narrow);
  __tear_down(__wide);
  __tear_down(__wchar);
  if (--_Loc_init::_S_count == 0) locale::_S_uninitialize();
}

// Before the streams exist the choice only waits for them; afterwards the four narrow streams
// change buffers together or not at all. The 16-bit and wchar_t streams always use descriptor
// buffers.
bool ios_base::sync_with_stdio(bool __sync) {
  const bool __old = _S_was_synced;
  if (Init::_S_count == 0) {
    _S_was_synced = __sync;
    return __old;
  }
  if (__sync == __old) return __old;
  basic_streambuf<char>* __fresh[__slot_count];
  if (!__make_narrow_buffers(__sync, __fresh)) return __old;
  __replace_narrow_buffers(__fresh);
  _S_was_synced = __sync;
  return __old;
}

_VEK_END_NAMESPACE
