// The debugger output channel: standard error, written straight to the descriptor.
#include "runtime/debugger_output.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

_VEK_BEGIN_NAMESPACE

void __vek_output_debug_string(const char* __text) {
  size_t __left = std::strlen(__text);
  while (__left > 0) {
    ssize_t __n = ::write(STDERR_FILENO, __text, __left);
    if (__n < 0 && errno == EINTR) continue;
    if (__n <= 0) return;  // nowhere to report to; diagnostics never fail the caller
    __text += __n;
    __left -= static_cast<size_t>(__n);
  }
}

_VEK_END_NAMESPACE
