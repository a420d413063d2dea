// Internal: how a contended spin lock gives up the processor.
#ifndef VEK_RUNTIME_SPIN_BACKOFF_H
#define VEK_RUNTIME_SPIN_BACKOFF_H

_VEK_BEGIN_NAMESPACE

// Milliseconds the sleep phase waits after failed attempt j: 0 (yield the time slice) for
// attempts 0 to 14, then 2, 4, ..., 64, and 128 from attempt 21 on.
unsigned __spin_sleep_ms(unsigned __attempt);

// Gives up the processor for at least ms milliseconds; 0 yields the rest of the time slice.
// A pointer so that white-box tests can watch the schedule without waiting it out.
extern void (*__spin_sleep)(unsigned __ms);

_VEK_END_NAMESPACE

#endif
