// Fork handlers: a child made by fork has only the thread that forked, so a lock that another
// thread held at that moment would stay held in the child for ever, and the structure it
// guards half changed. Before a fork, the calling thread takes every process-wide lock of the
// library; after it, parent and child each release them all, so the child starts with every
// lock free and every structure whole. The forking thread's own block (its stock, its cached
// global locale) is intact in the child; the blocks of the threads that are gone are left to
// the child's heap unused.
#include <pthread.h>

#include "runtime/process_locks.h"

_VEK_BEGIN_NAMESPACE

namespace {

// The order in which they are taken, outermost first. No path of the library holds two of
// the first three at once; the code page tables are made with the catalog lock held (a ctype
// handle's tables, while it opens); the node lock is taken under any of the others. The xalloc
// index needs no lock here: it is counted by an atomic increment.
_MURX_mutex_base* const __fork_lock_order[] = {
    &__global_locale_lock,
    &__facet_id_lock,
    &__catalog_lock,
    &__nls::__code_page_tables_lock,
    &__node_alloc_lock,
};
const int __fork_lock_count = sizeof __fork_lock_order / sizeof __fork_lock_order[0];

void __take_every_lock() {
  for (int __i = 0; __i < __fork_lock_count; ++__i) __fork_lock_order[__i]->_M_acquire_lock();
}

void __release_every_lock() {
  for (int __i = __fork_lock_count; __i-- > 0;) __fork_lock_order[__i]->_M_release_lock();
}

}  // namespace

// The handlers belong to this module: they are unregistered when it is unloaded.
void __install_fork_handlers() {
  pthread_atfork(__take_every_lock, __release_every_lock, __release_every_lock);
}

_VEK_END_NAMESPACE
