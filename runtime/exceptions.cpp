// The exception classes and the free throw functions.
#include <vek/stdexcept>
#include <vek/string>

#include <cstring>

// Each exception carries its message in a fixed buffer inside the object, filled once from a
// string and returned by what(). The free functions turn a C string into a temporary string, build
// the matching exception class from it and throw. The temporary may die at once because the text
// has been copied.
_VEK_BEGIN_NAMESPACE

__Named_exception::__Named_exception(const string& __str) {
  // At most the whole buffer is taken, stopping at a NUL; the last byte always ends it.
  const char* __src = __str.c_str();
  size_t __i = 0;
  for (; __i < _S_bufsize && __src[__i] != 0; ++__i) _M_message[__i] = __src[__i];
  // Clearing the tail leaves no byte uninitialised for the whole-buffer copies below. A text that
  // fills the buffer makes this length 0, and the next line then gives up its last character for
  // the terminator.
  std::memset(_M_message + __i, 0, _S_bufsize - __i);
  _M_message[_S_bufsize - 1] = 0;
}

__Named_exception::__Named_exception(const __Named_exception& __x) : std::exception(__x) {
  // Copying the bytes allocates nothing, so copying the exception during a throw cannot fail for
  // lack of memory.
  std::memcpy(_M_message, __x._M_message, _S_bufsize);
}

__Named_exception& __Named_exception::operator=(const __Named_exception& __x) {
  std::exception::operator=(__x);
  std::memcpy(_M_message, __x._M_message, _S_bufsize);
  return *this;
}

__Named_exception::~__Named_exception() noexcept {}

const char* __Named_exception::what() const noexcept { return _M_message; }

// Out-of-line destructors anchor each class's virtual table in the library.
logic_error::~logic_error() noexcept {}
runtime_error::~runtime_error() noexcept {}
domain_error::~domain_error() noexcept {}
invalid_argument::~invalid_argument() noexcept {}
length_error::~length_error() noexcept {}
out_of_range::~out_of_range() noexcept {}
range_error::~range_error() noexcept {}
overflow_error::~overflow_error() noexcept {}
underflow_error::~underflow_error() noexcept {}

namespace {
template <class _Exception>
[[noreturn]] void __throw_named(const char* __msg) {
  throw _Exception(string(__msg));
}
}  // namespace

void __vek_throw_length_error(const char* __msg) { __throw_named<length_error>(__msg); }
void __vek_throw_out_of_range(const char* __msg) { __throw_named<out_of_range>(__msg); }
void __vek_throw_range_error(const char* __msg) { __throw_named<range_error>(__msg); }
void __vek_throw_invalid_argument(const char* __msg) { __throw_named<invalid_argument>(__msg); }
void __vek_throw_overflow_error(const char* __msg) { __throw_named<overflow_error>(__msg); }

_VEK_END_NAMESPACE
