// Allocation-failure injection for fault tests. A countdown fails the n-th allocation from the
// moment it is armed; RunUntilSuccess arms it at the first, second, ... allocation of an
// operation in turn, until one run finishes without reaching the failing allocation. The
// replacement allocation functions that consult a countdown are in replaced_new.h and
// replaced_malloc.h.
#ifndef VEK_TESTS_FAULTS_FAULT_INJECTION_H
#define VEK_TESTS_FAULTS_FAULT_INJECTION_H

#include <gtest/gtest.h>

#include <functional>

namespace vek_fault {

struct Countdown {
  long left = 0;  // allocations until the failing one; 0 when disarmed
  bool failed = false;

  void Arm(long n) {
    failed = false;
    left = n;
  }
  void Disarm() { left = 0; }
  // True when this allocation is the one to fail.
  bool Fails() {
    if (left <= 0 || --left != 0) return false;
    failed = true;
    return true;
  }
};

// Runs `attempt` with the n-th allocation counted by `countdown` failing, for n = 1, 2, ...;
// `attempt` returns true when it saw the failure handled as it should be. After each failing
// run `check` looks at the objects again with memory back. Returns the number of allocations
// the operation made.
inline int RunUntilSuccess(Countdown& countdown, const std::function<bool()>& attempt,
                           const std::function<void()>& check, int limit = 5000) {
  for (int n = 1; n <= limit; ++n) {
    countdown.Arm(n);
    bool handled = false;
    try {
      handled = attempt();
    } catch (...) {
      countdown.Disarm();
      ADD_FAILURE() << "an exception escaped at allocation " << n;
      return n;
    }
    countdown.Disarm();
    if (!countdown.failed) return n - 1;
    SCOPED_TRACE(::testing::Message() << "after a failure at allocation " << n);
    EXPECT_TRUE(handled);
    check();
    if (::testing::Test::HasFailure()) return n;
  }
  ADD_FAILURE() << "still failing after " << limit << " allocations";
  return limit;
}

}  // namespace vek_fault

#endif
