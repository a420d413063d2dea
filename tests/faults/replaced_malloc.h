// The test program's malloc, calloc and realloc, failing on the countdown g_malloc and
// otherwise served by the C library's heap. Only requests made by code linked into the test
// program count (the library's objects in internal tests): the platform libraries below it,
// ICU and the C++ run-time, are not under test, and ICU does not survive failures in its
// own caches. Sanitizers own these functions, so the replacement exists only without them;
// the countdown exists always, and tests that need the replacement skip themselves with
// VEK_SKIP_UNLESS_MALLOC_REPLACEABLE().
#ifndef VEK_TESTS_FAULTS_REPLACED_MALLOC_H
#define VEK_TESTS_FAULTS_REPLACED_MALLOC_H

#include <dlfcn.h>

#include <cstddef>

#include "faults/fault_injection.h"
#include "faults/malloc_replacement.h"

namespace vek_fault {
Countdown g_malloc;
}  // namespace vek_fault

#ifdef VEK_TEST_MALLOC_REPLACEABLE
extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);

namespace vek_fault {

inline bool CalledFromThisProgram(const void* caller) {
  static thread_local bool asking = false;  // in case the loader allocates while answering
  if (asking) return false;
  asking = true;
  Dl_info program = {}, info = {};
  const bool same = dladdr(reinterpret_cast<void*>(&CalledFromThisProgram), &program) != 0 &&
                    dladdr(caller, &info) != 0 && info.dli_fbase == program.dli_fbase;
  asking = false;
  return same;
}
inline bool MallocFails(const void* caller) {
  return g_malloc.left > 0 && CalledFromThisProgram(caller) && g_malloc.Fails();
}
}  // namespace vek_fault

extern "C" void* malloc(size_t n) {
  return vek_fault::MallocFails(__builtin_return_address(0)) ? nullptr : __libc_malloc(n);
}
extern "C" void* calloc(size_t n, size_t size) {
  return vek_fault::MallocFails(__builtin_return_address(0)) ? nullptr : __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t n) {
  return vek_fault::MallocFails(__builtin_return_address(0)) ? nullptr : __libc_realloc(p, n);
}
#endif

#endif
