// Internal: reference counts that take no locked instruction while the process has a single
// thread. glibc clears __libc_single_threaded in pthread_create before the new thread runs,
// so while it reads true no other thread can see a count; once it reads false (it never goes
// back), every change is an atomic read-modify-write.
#ifndef VEK_RUNTIME_COUNTS_H
#define VEK_RUNTIME_COUNTS_H

#include <vek/__threads>

#include <sys/single_threaded.h>

_VEK_BEGIN_NAMESPACE

inline void __count_up(__atomic_cell<long>& __count) {
  if (__libc_single_threaded)
    __count.store(__count.load(__order_relaxed) + 1, __order_relaxed);
  else
    __count.fetch_add(1, __order_relaxed);
}

// True when the count has reached 0: the caller held the last reference.
inline bool __count_down(__atomic_cell<long>& __count) {
  if (__libc_single_threaded) {
    const long __left = __count.load(__order_relaxed) - 1;
    __count.store(__left, __order_relaxed);
    return __left == 0;
  }
  return __count.fetch_sub(1, __order_acq_rel) == 1;
}

_VEK_END_NAMESPACE

#endif
