// The test program's global operator new and delete, failing on the countdown g_new. Each
// test program is one file, so the definitions live here.
#ifndef VEK_TESTS_FAULTS_REPLACED_NEW_H
#define VEK_TESTS_FAULTS_REPLACED_NEW_H

#include <cstdlib>
#include <new>

#include "faults/fault_injection.h"

namespace vek_fault {
Countdown g_new;
inline void* NewBlock(size_t size) {
  if (g_new.Fails()) throw std::bad_alloc();
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace vek_fault

void* operator new(size_t size) { return vek_fault::NewBlock(size); }
void* operator new[](size_t size) { return vek_fault::NewBlock(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

#endif
