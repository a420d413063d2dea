// Internal: the per-thread stock of released blocks in front of the shared node pool.
#ifndef VEK_RUNTIME_NODE_CACHE_H
#define VEK_RUNTIME_NODE_CACHE_H

_VEK_BEGIN_NAMESPACE

// Gives every block of the calling thread's stock back to the shared free lists; the stock
// stays open. Module start-up calls it once its own objects are built, so that the first
// client request meets the shared pool just as start-up left it.
void __return_thread_cache();

_VEK_END_NAMESPACE

#endif
