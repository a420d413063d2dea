// Internal: the library's state of one thread, kept in one block that the thread's first use
// allocates, so that the library's thread-local storage is a single pointer.
#ifndef VEK_RUNTIME_THREAD_BLOCK_H
#define VEK_RUNTIME_THREAD_BLOCK_H

#include <vek/memory>

_VEK_BEGIN_NAMESPACE

class _Locale_impl;

struct __thread_block {
  // First, so that the thread pointer the inline allocation paths follow is the block's.
  _Node_alloc_cache _M_stock;
  // The global locale implementation the thread last read (or a view of it), holding one
  // reference, and the generation of the global locale it was read in; 0: nothing cached.
  unsigned long _M_global_generation;
  _Locale_impl* _M_global_impl;
};

// The calling thread's block, or, before its first use and once it has ended, a block shared
// by all threads that holds nothing and that no one writes.
inline __thread_block* __caller_thread_block() {
  return reinterpret_cast<__thread_block*>(__node_alloc<true, 0>::_S_thread_stock);
}

// The calling thread's own block, allocated on its first use; null once the thread has ended
// (it is in its teardown) or when no memory is left for it. The caller then keeps nothing
// per thread and goes to the shared state.
__thread_block* __open_thread_block();

// Defined with the global locale: gives up the global locale the block keeps. At thread end it
// runs first, since what it releases may go into the block's stock.
void __drop_thread_global_locale(__thread_block& __block);

_VEK_END_NAMESPACE

#endif
