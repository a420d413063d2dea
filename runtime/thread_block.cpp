// The library's per-thread blocks: allocated on a thread's first use, given back at its end.
#include "runtime/thread_block.h"

#include <cstdlib>

#include "runtime/node_cache.h"

_VEK_BEGIN_NAMESPACE

namespace {
// What a thread sees before its first use and once it has ended: no stock (a limit of 0, so
// the inline paths never write it) and no cached locale.
__thread_block __unopened_block;
__thread_block __ended_block;

// At thread end the cached global locale goes first (its release may put blocks into the
// stock), then the stock goes back to the shared lists; whatever the rest of the thread's
// teardown releases goes there directly.
struct __thread_block_end {
  ~__thread_block_end() {
    __thread_block* __own = __caller_thread_block();
    if (__own == &__unopened_block || __own == &__ended_block) return;
    __drop_thread_global_locale(*__own);
    __node_alloc<true, 0>::_S_thread_stock = &__ended_block._M_stock;
    __return_stock(__own->_M_stock);
    std::free(__own);
  }
};

__thread_block* __make_thread_block() {
  __thread_block* __own = static_cast<__thread_block*>(std::calloc(1, sizeof(__thread_block)));
  if (__own == 0) return 0;
  // The end of the thread is registered before the block is in use, so none goes unreturned.
  static thread_local __thread_block_end __end_at_thread_exit;
  (void)__end_at_thread_exit;
  __own->_M_stock._M_limit = __thread_stock_limit;
  __node_alloc<true, 0>::_S_thread_stock = &__own->_M_stock;
  return __own;
}
}  // namespace

__thread _Node_alloc_cache* __node_alloc<true, 0>::_S_thread_stock = &__unopened_block._M_stock;

__thread_block* __open_thread_block() {
  __thread_block* __block = __caller_thread_block();
  if (__block == &__ended_block) return 0;
  return __block != &__unopened_block ? __block : __make_thread_block();
}

_VEK_END_NAMESPACE
