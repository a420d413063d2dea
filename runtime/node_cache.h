// Internal: the per-thread stock of released blocks in front of the shared node pool.
#ifndef VEK_RUNTIME_NODE_CACHE_H
#define VEK_RUNTIME_NODE_CACHE_H

#include <vek/memory>

_VEK_BEGIN_NAMESPACE

// A thread's stock keeps up to this many released blocks of one size class; when a release
// finds it full, half of them go back to the shared list in one locked step.
enum { __thread_stock_limit = 2 * __node_alloc<true, 0>::_NOBJS };

// Gives every block of the calling thread's stock back to the shared free lists; the stock
// stays open. Module start-up calls it once its own objects are built, so that the first
// client request meets the shared pool just as start-up left it.
void __return_thread_cache();

// Gives every block of a stock back to the shared free lists.
void __return_stock(_Node_alloc_cache& __stock);

_VEK_END_NAMESPACE

#endif
