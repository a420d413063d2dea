// The contended path of the process-wide spin lock: adaptive spin, then sleep.
#include <vek/__threads>

#include <atomic>

#include <sched.h>
#include <time.h>

#include "runtime/spin_backoff.h"

_VEK_BEGIN_NAMESPACE

// The cells took the place of the host's atomic words in exported layouts: they must have
// their sizes and alignments, and the words given to the contended path are cells.
static_assert(sizeof(__atomic_cell<unsigned int>) == sizeof(std::atomic<unsigned int>) &&
              alignof(__atomic_cell<unsigned int>) == alignof(std::atomic<unsigned int>));
static_assert(sizeof(__atomic_cell<long>) == sizeof(std::atomic<long>) &&
              alignof(__atomic_cell<long>) == alignof(std::atomic<long>));
static_assert(sizeof(_MURX_mutex_base) == 4 && sizeof(_MURX_mutex_indirect) == 4);
static_assert(sizeof(_Refcount_Base) == sizeof(long));

__atomic_cell<unsigned int> _MURX_mutex_base::_S_spin_max = {30};
__atomic_cell<unsigned int> _MURX_mutex_base::_S_spin_last = {0};

namespace {

constexpr unsigned __spin_budget_after_success = 1000;
constexpr unsigned __spin_budget_after_failure = 30;

// A short, fixed amount of work that does not touch the lock word.
void __busy_delay() {
  volatile unsigned __v = 0x9E3779B9u;
  unsigned __x = __v;
  __x *= __x;
  __x *= __x;
  __x *= __x;
  __x *= __x;
  __v = __x;
}

void __sleep_ms(unsigned __ms) {
  if (__ms == 0) {
    sched_yield();
    return;
  }
  timespec __t{static_cast<time_t>(__ms / 1000), static_cast<long>(__ms % 1000) * 1000000L};
  // An interrupted nanosleep stores the time left in __t, so the loop sleeps only the remainder.
  while (nanosleep(&__t, &__t) != 0) {
  }
}

bool __try_exchange(__atomic_cell<unsigned int>& __word) {
  return __word.exchange(1, __order_acquire) == 0;
}

bool __spin_phase(__atomic_cell<unsigned int>& __word) {
  const unsigned __limit = _MURX_mutex_base::_S_spin_max.load(__order_relaxed);
  const unsigned __skip = _MURX_mutex_base::_S_spin_last.load(__order_relaxed) / 2;
  for (unsigned __i = 0; __i < __limit; ++__i) {
    if (__i < __skip || __word.load(__order_relaxed) != 0) {
      __busy_delay();
      continue;
    }
    if (__try_exchange(__word)) {
      _MURX_mutex_base::_S_spin_last.store(__i, __order_relaxed);
      _MURX_mutex_base::_S_spin_max.store(__spin_budget_after_success, __order_relaxed);
      return true;
    }
  }
  _MURX_mutex_base::_S_spin_max.store(__spin_budget_after_failure, __order_relaxed);
  return false;
}

}  // namespace

void (*__spin_sleep)(unsigned) = __sleep_ms;

unsigned __spin_sleep_ms(unsigned __attempt) {
  unsigned __e = __attempt + 6 > 27 ? 27 : __attempt + 6;
  return __e <= 20 ? 0 : 1u << (__e - 20);
}

void _MURX_mutex_base::_S_acquire_contended(std::atomic<unsigned int>& __passed) {
  __atomic_cell<unsigned int>& __word = reinterpret_cast<__atomic_cell<unsigned int>&>(__passed);
  if (__spin_phase(__word)) return;
  for (unsigned __j = 0;; __j = __j < 21 ? __j + 1 : __j) {
    if (__try_exchange(__word)) return;
    __spin_sleep(__spin_sleep_ms(__j));
  }
}

_VEK_END_NAMESPACE
