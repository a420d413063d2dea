// Allocation-failure injection for fault tests: the test program's own global operator new
// fails the n-th allocation from the moment a run is armed. RunUntilSuccess arms failures at
// the first, second, ... allocation of an operation in turn, until one run finishes without
// reaching the failing allocation.
#ifndef VEK_TESTS_FAULTS_FAULT_INJECTION_H
#define VEK_TESTS_FAULTS_FAULT_INJECTION_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <functional>

namespace vek_fault {

// Allocations left until the failing one (0 when disarmed), and whether it has failed.
extern long g_new_countdown;
extern bool g_new_failed;

inline void ArmNew(long n) {
  g_new_failed = false;
  g_new_countdown = n;
}
inline void DisarmNew() { g_new_countdown = 0; }

// Runs `attempt` with the n-th allocation failing, for n = 1, 2, ...; `attempt` returns true
// when it saw the failure handled as it should be. After each failing run `check` looks at the
// objects again with memory back. Returns the number of allocations the operation made.
inline int RunUntilSuccess(const std::function<bool()>& attempt,
                           const std::function<void()>& check, int limit = 2000) {
  for (int n = 1; n <= limit; ++n) {
    ArmNew(n);
    bool handled = false;
    try {
      handled = attempt();
    } catch (...) {
      DisarmNew();
      ADD_FAILURE() << "an exception escaped at allocation " << n;
      return n;
    }
    const bool failed = g_new_failed;
    DisarmNew();
    if (!failed) return n - 1;
    EXPECT_TRUE(handled) << "allocation " << n;
    check();
    if (::testing::Test::HasFailure()) return n;
  }
  ADD_FAILURE() << "still failing after " << limit << " allocations";
  return limit;
}

}  // namespace vek_fault

// The test program's replacement allocation functions (each test program is one file).
namespace vek_fault {
long g_new_countdown = 0;
bool g_new_failed = false;
inline void* Allocate(size_t size) {
  if (g_new_countdown > 0 && --g_new_countdown == 0) {
    g_new_failed = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace vek_fault

void* operator new(size_t size) { return vek_fault::Allocate(size); }
void* operator new[](size_t size) { return vek_fault::Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

#endif
