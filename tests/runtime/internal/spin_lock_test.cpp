// The spin lock's acquire schedule, observed through the sleep hook of the contended path.
#include <gtest/gtest.h>

#include <vek/__threads>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "runtime/spin_backoff.h"

namespace {

using vek::_MURX_mutex_base;

_MURX_mutex_base g_lock;  // static storage: free from load on, no construction
std::vector<unsigned> g_sleeps;
size_t g_release_after = 0;

// Records each back-off and frees the lock once the expected number of attempts failed.
void recording_sleep(unsigned ms) {
  g_sleeps.push_back(ms);
  if (g_sleeps.size() == g_release_after) g_lock._M_release_lock();
}

void set_tuning(unsigned max, unsigned last) {
  _MURX_mutex_base::_S_spin_max.store(max);
  _MURX_mutex_base::_S_spin_last.store(last);
}

TEST(SpinLock, FreeLockIsTakenWithoutTouchingTheTuning) {
  set_tuning(123, 45);
  EXPECT_EQ(g_lock._M_lock.load(), 0u);
  g_lock._M_acquire_lock();
  EXPECT_EQ(g_lock._M_lock.load(), 1u);
  EXPECT_EQ(_MURX_mutex_base::_S_spin_max.load(), 123u);
  EXPECT_EQ(_MURX_mutex_base::_S_spin_last.load(), 45u);
  g_lock._M_release_lock();
  EXPECT_EQ(g_lock._M_lock.load(), 0u);
  g_lock._M_release_lock();  // releasing a free lock leaves it free
  EXPECT_EQ(g_lock._M_lock.load(), 0u);
}

TEST(SpinLock, LongWaitYieldsFifteenTimesThenSleepsDoubling) {
  vek::__spin_sleep = recording_sleep;
  set_tuning(1000, 0);
  g_sleeps.clear();
  g_release_after = 25;
  g_lock._M_acquire_lock();  // held by us: the spin phase must run out
  g_lock._M_acquire_lock();  // released by the hook after 25 failed attempts
  std::vector<unsigned> expected(15, 0u);
  for (unsigned ms : {2u, 4u, 8u, 16u, 32u, 64u, 128u, 128u, 128u, 128u}) expected.push_back(ms);
  EXPECT_EQ(g_sleeps, expected);
  EXPECT_EQ(_MURX_mutex_base::_S_spin_max.load(), 30u);  // a failed spin drops the budget
  EXPECT_EQ(g_lock._M_lock.load(), 1u);
  g_lock._M_release_lock();
}

TEST(SpinLock, SleepScheduleTable) {
  const unsigned expected[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               2, 4, 8, 16, 32, 64, 128, 128, 128};
  for (unsigned j = 0; j < sizeof expected / sizeof *expected; ++j)
    EXPECT_EQ(vek::__spin_sleep_ms(j), expected[j]) << "attempt " << j;
  EXPECT_EQ(vek::__spin_sleep_ms(1000000), 128u);
}

TEST(SpinLock, SpinSuccessRaisesBudgetAndRecordsTheWinningIteration) {
  vek::__spin_sleep = [](unsigned) { FAIL() << "a spin that can succeed must not sleep"; };
  const unsigned skip = 200000;
  set_tuning(~0u, 2 * skip);  // budget without end; the first half-of-last is skipped
  g_lock._M_acquire_lock();
  std::atomic<bool> about_to_acquire{false};
  std::thread contender([&] {
    about_to_acquire = true;
    g_lock._M_acquire_lock();
  });
  while (!about_to_acquire) std::this_thread::yield();
  // Long enough for the contender's first exchange to fail; it is spinning when we release.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  g_lock._M_release_lock();
  contender.join();
  EXPECT_EQ(_MURX_mutex_base::_S_spin_max.load(), 1000u);
  // No exchange is tried before iteration last/2, so the win cannot come earlier.
  EXPECT_GE(_MURX_mutex_base::_S_spin_last.load(), skip);
  g_lock._M_release_lock();
}

TEST(SpinLock, GuardsSerialiseThreadsAndReleaseOnScopeExit) {
  static _MURX_mutex_base base_lock;
  static vek::_MURX_mutex_indirect indirect_lock;
  long counter_a = 0, counter_b = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 20000; ++i) {
        {
          vek::_MURX_auto_lock guard(base_lock);
          ++counter_a;
        }
        vek::_MURX_mutex_lock guard(indirect_lock);
        ++counter_b;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(counter_a, 80000);
  EXPECT_EQ(counter_b, 80000);
  EXPECT_EQ(base_lock._M_lock.load(), 0u);
  EXPECT_EQ(indirect_lock._M_lock.load(), 0u);
}

TEST(SpinLock, MutexConstructsFreeAndAssignmentCopiesTheWord) {
  vek::_MURX_mutex held;
  EXPECT_EQ(held._M_lock.load(), 0u);
  held._M_acquire_lock();
  vek::_MURX_mutex copy;
  copy = held;
  EXPECT_EQ(copy._M_lock.load(), 1u);
  copy._M_initialize();
  EXPECT_EQ(copy._M_lock.load(), 0u);
  held._M_release_lock();
}

TEST(RefcountBase, AtomicIncrementAndDecrement) {
  vek::_Refcount_Base count(5);
  count._M_incr();
  count._M_decr();
  count._M_decr();
  EXPECT_EQ(count._M_ref_count.load(), 4);

  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&count, t] {
      for (int i = 0; i < 50000; ++i) (t % 2 ? count._M_incr() : count._M_decr());
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(count._M_ref_count.load(), 4);
}

TEST(ModuleEntry, ReturnsOneForEveryReason) {
  for (unsigned long reason : {0ul, 1ul, 2ul, 3ul})
    EXPECT_EQ(__vek_module_entry(nullptr, reason, nullptr), 1) << "reason " << reason;
}

}  // namespace
