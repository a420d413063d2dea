// The pooled node allocator and the allocator<T> instances built on it. The shared pool and
// its free lists change only under the node lock; each thread keeps the blocks it releases
// in a stock of its own (bounded per size class, in its thread block) and serves its next
// requests from there. A shared list that releases in random order have scattered over many
// pages is put back in address order before threads take runs of it again.
#include <vek/memory>

#include <cstdint>
#include <cstdlib>

#include "runtime/node_cache.h"
#include "runtime/process_locks.h"
#include "runtime/thread_block.h"

_VEK_BEGIN_NAMESPACE

_Node_alloc_obj* __node_alloc<true, 0>::_S_free_list[__node_alloc<true, 0>::_NFREELISTS];
char* __node_alloc<true, 0>::_S_start_free;
char* __node_alloc<true, 0>::_S_end_free;
size_t __node_alloc<true, 0>::_S_heap_size;

// Innermost lock of the library: nothing else is taken while it is held.
_MURX_mutex_base __node_alloc_lock;

namespace {
typedef __node_alloc<true, 0> __pool;

constexpr unsigned __cache_batch = __thread_stock_limit / 2;
constexpr uintptr_t __cache_line = 64;

// Per size class, under the node lock: the blocks released onto the shared list away from its
// head since the list was last in address order, and how many such blocks make it worth
// ordering again (a quarter of the list as it was then, so that ordering costs a bounded
// amount per release however long the list is).
size_t __scattered[__pool::_NFREELISTS];
size_t __order_threshold[__pool::_NFREELISTS];

constexpr size_t __least_order_threshold = 4096;
// A release this close to the head continues the run before it (a container freed in order).
constexpr uintptr_t __near_head = 4096;

bool __near(const void* __a, const void* __b) {
  const uintptr_t __x = reinterpret_cast<uintptr_t>(__a), __y = reinterpret_cast<uintptr_t>(__b);
  return (__x > __y ? __x - __y : __y - __x) <= __near_head;
}

// Locked: the chain [first, last] of n blocks goes in front of shared list k, first at the
// head.
void __link_in_front(size_t __k, _Node_alloc_obj* __first, _Node_alloc_obj* __last, size_t __n) {
  _Node_alloc_obj** __list = __pool::_S_free_list + __k;
  if (*__list != 0 && !__near(__first, *__list)) __scattered[__k] += __n;
  __last->_M_free_list_link = *__list;
  *__list = __first;
}

void __shared_release(size_t __k, _Node_alloc_obj* __first, _Node_alloc_obj* __last,
                      size_t __n) {
  _MURX_auto_lock __guard(__node_alloc_lock);
  __link_in_front(__k, __first, __last, __n);
}

// Sorts n addresses, all multiples of 8, by their offset from the least one, 11 bits at a
// time, between a and spare (room for n more); returns the one of the two that holds them.
uintptr_t* __radix_sort(uintptr_t* __a, uintptr_t* __spare, size_t __n) {
  uintptr_t __low = __a[0], __high = __a[0];
  for (size_t __i = 1; __i < __n; ++__i) {
    if (__a[__i] < __low) __low = __a[__i];
    if (__a[__i] > __high) __high = __a[__i];
  }
  constexpr unsigned __digit_bits = 11;
  constexpr size_t __buckets = size_t(1) << __digit_bits;
  for (unsigned __shift = 3; __shift < 8 * sizeof(uintptr_t) && ((__high - __low) >> __shift) != 0;
       __shift += __digit_bits) {
    size_t __start[__buckets] = {};
    for (size_t __i = 0; __i < __n; ++__i) ++__start[((__a[__i] - __low) >> __shift) % __buckets];
    for (size_t __b = 0, __sum = 0; __b < __buckets; ++__b) {
      const size_t __count = __start[__b];
      __start[__b] = __sum;
      __sum += __count;
    }
    for (size_t __i = 0; __i < __n; ++__i)
      __spare[__start[((__a[__i] - __low) >> __shift) % __buckets]++] = __a[__i];
    uintptr_t* __t = __a;
    __a = __spare;
    __spare = __t;
  }
  return __a;
}

// Locked: the addresses of the blocks on shared list k, in list order, in a malloc'ed array
// of twice their number (the second half is room to sort in); null when memory is short.
uintptr_t* __collect_list(size_t __k, size_t& __n) {
  size_t __room = 0;
  uintptr_t* __a = 0;
  __n = 0;
  for (_Node_alloc_obj* __p = __pool::_S_free_list[__k]; __p != 0; __p = __p->_M_free_list_link) {
    if (__n == __room) {
      __room = __room == 0 ? 1024 : 2 * __room;
      uintptr_t* __grown = static_cast<uintptr_t*>(std::realloc(__a, 2 * __room * sizeof *__a));
      if (__grown == 0) {
        std::free(__a);
        return 0;
      }
      __a = __grown;
    }
    __a[__n++] = reinterpret_cast<uintptr_t>(__p);
  }
  return __a;
}

// Locked: relinks shared list k in ascending address order, so that the runs threads take
// from it, and the blocks of each run, lie side by side again. When memory for the sort is
// short, the list stays as it is.
void __order_shared_list(size_t __k) {
  size_t __n;
  uintptr_t* __a = __collect_list(__k, __n);
  if (__a == 0) return;
  uintptr_t* __sorted = __radix_sort(__a, __a + __n, __n);
  for (size_t __i = 0; __i + 1 < __n; ++__i)
    reinterpret_cast<_Node_alloc_obj*>(__sorted[__i])->_M_free_list_link =
        reinterpret_cast<_Node_alloc_obj*>(__sorted[__i + 1]);
  reinterpret_cast<_Node_alloc_obj*>(__sorted[__n - 1])->_M_free_list_link = 0;
  __pool::_S_free_list[__k] = reinterpret_cast<_Node_alloc_obj*>(__sorted[0]);
  std::free(__a);
  __scattered[__k] = 0;
  __order_threshold[__k] = __n / 4 > __least_order_threshold ? __n / 4 : __least_order_threshold;
}

void __order_if_scattered(size_t __k) {
  const size_t __threshold =
      __order_threshold[__k] != 0 ? __order_threshold[__k] : __least_order_threshold;
  if (__scattered[__k] >= __threshold) __order_shared_list(__k);
}

// Cuts the n blocks at the head of class k off the stock and gives them to the shared list.
void __release_from_cache(_Node_alloc_cache& __c, size_t __k, unsigned __n) {
  _Node_alloc_obj* __first = __c._M_head[__k];
  _Node_alloc_obj* __last = __first;
  for (unsigned __i = 1; __i < __n; ++__i) __last = __last->_M_free_list_link;
  __c._M_head[__k] = __last->_M_free_list_link;
  __c._M_count[__k] -= __n;
  __shared_release(__k, __first, __last, __n);
}

// The end of the cache line in which the block of class k at a ends.
uintptr_t __end_of_last_line(const _Node_alloc_obj* __a, size_t __k) {
  const uintptr_t __end = reinterpret_cast<uintptr_t>(__a) + __pool::_ALIGN * (__k + 1);
  return ((__end - 1) | (__cache_line - 1)) + 1;
}

// Whether block b follows block a and starts before line_end.
bool __follows_within(const _Node_alloc_obj* __a, const _Node_alloc_obj* __b, uintptr_t __line_end) {
  const uintptr_t __b_at = reinterpret_cast<uintptr_t>(__b);
  return __b != 0 && __b_at > reinterpret_cast<uintptr_t>(__a) && __b_at < __line_end;
}

// Locked, the thread's stock of class k empty: a run of up to half a stock from the shared
// list, and then the blocks that follow in the cache line where it ends. Neighbouring blocks
// of one run then serve one thread, not several (a block written by one thread beside a block
// written by another makes both threads wait on the same cache line), and the lock is taken
// once for the run.
void __take_from_shared(_Node_alloc_cache& __c, size_t __k, _Node_alloc_obj** __list) {
  _Node_alloc_obj* __first = *__list;
  if (__first == 0) return;
  _Node_alloc_obj* __last = __first;
  unsigned __n = 1;
  for (; __n < __cache_batch && __last->_M_free_list_link != 0; ++__n)
    __last = __last->_M_free_list_link;
  const uintptr_t __line_end = __end_of_last_line(__last, __k);
  for (; __follows_within(__last, __last->_M_free_list_link, __line_end); ++__n)
    __last = __last->_M_free_list_link;
  *__list = __last->_M_free_list_link;
  __last->_M_free_list_link = 0;
  __c._M_head[__k] = __first;
  __c._M_count[__k] = __n;
}

}  // namespace

void __return_stock(_Node_alloc_cache& __c) {
  for (size_t __k = 0; __k < _Node_alloc_cache::_NCLASSES; ++__k)
    if (__c._M_count[__k] != 0) __release_from_cache(__c, __k, __c._M_count[__k]);
}

void __return_thread_cache() { __return_stock(*__pool::_S_thread_stock); }

void* __node_alloc<true, 0>::_M_allocate(size_t __n) {
  const size_t __k = _S_freelist_index(__n);
  if (_S_thread_stock->_M_head[__k] != 0) return _S_cached_allocate(__n);
  // The request takes a run of the shared list into the thread's stock along; after a
  // refill, that run is the rest of the new blocks, whose cache lines then serve this thread
  // alone.
  __thread_block* __own = __open_thread_block();
  _Node_alloc_obj** __list = _S_free_list + __k;
  _MURX_auto_lock __guard(__node_alloc_lock);
  _Node_alloc_obj* __r;
  if (*__list == 0) {
    __r = _S_refill(__n);
  } else {
    __order_if_scattered(__k);
    __r = *__list;
    *__list = __r->_M_free_list_link;
  }
  if (__own != 0) __take_from_shared(__own->_M_stock, __k, __list);
  return __r;
}

void __node_alloc<true, 0>::_M_deallocate(void* __p, size_t __n) {
  _Node_alloc_obj* __q = static_cast<_Node_alloc_obj*>(__p);
  const size_t __k = _S_freelist_index(__n);
  __thread_block* __own = __open_thread_block();
  if (__own == 0) return __shared_release(__k, __q, __q, 1);
  _Node_alloc_cache& __c = __own->_M_stock;
  if (__c._M_count[__k] >= __c._M_limit) __release_from_cache(__c, __k, __cache_batch);
  _S_cached_deallocate(__q, __n);  // finds room now
}

// Lock held. Returns one block of n (rounded up) bytes and links the rest of a new run of
// blocks, in address order, onto the (empty) list of that size.
_Node_alloc_obj* __node_alloc<true, 0>::_S_refill(size_t __n) {
  const size_t __size = _S_round_up(__n);
  int __nobjs = _NOBJS;
  char* __chunk = _S_chunk_alloc(__size, __nobjs);
  _Node_alloc_obj* __result = reinterpret_cast<_Node_alloc_obj*>(__chunk);
  if (__nobjs == 1) return __result;

  _Node_alloc_obj* __next = reinterpret_cast<_Node_alloc_obj*>(__chunk + __size);
  _S_free_list[_S_freelist_index(__size)] = __next;
  for (int __i = 2; __i < __nobjs; ++__i) {
    _Node_alloc_obj* __following = reinterpret_cast<_Node_alloc_obj*>(
        reinterpret_cast<char*>(__next) + __size);
    __next->_M_free_list_link = __following;
    __next = __following;
  }
  __next->_M_free_list_link = 0;
  return __result;
}

// Lock held. Hands out nobjs blocks of size bytes from the pool (fewer, at least one, if
// that is all the pool holds), growing the pool from operator new when it lacks one block.
char* __node_alloc<true, 0>::_S_chunk_alloc(size_t __size, int& __nobjs) {
  for (;;) {
    const size_t __total = __size * __nobjs;
    const size_t __left = _S_end_free - _S_start_free;
    if (__left >= __total || __left >= __size) {
      if (__left < __total) __nobjs = static_cast<int>(__left / __size);
      char* __result = _S_start_free;
      _S_start_free += __size * __nobjs;
      return __result;
    }
    const size_t __get = 2 * __total + _S_round_up(_S_heap_size >> 4);
    if (__left > 0) {
      // The remainder is smaller than one block but still a multiple of 8: keep it.
      _Node_alloc_obj** __list = _S_free_list + _S_freelist_index(__left);
      reinterpret_cast<_Node_alloc_obj*>(_S_start_free)->_M_free_list_link = *__list;
      *__list = reinterpret_cast<_Node_alloc_obj*>(_S_start_free);
    }
    _S_start_free = _S_end_free = 0;
    _S_start_free = static_cast<char*>(__new_alloc::allocate(__get));
    _S_heap_size += __get;
    _S_end_free = _S_start_free + __get;
  }
}

template class allocator<char>;
template class allocator<unsigned short>;
template class allocator<void*>;

template class _MURX_alloc_proxy<char*, char, allocator<char> >;
template class _MURX_alloc_proxy<unsigned short*, unsigned short, allocator<unsigned short> >;
template class _MURX_alloc_proxy<void**, void*, allocator<void*> >;

_VEK_END_NAMESPACE
