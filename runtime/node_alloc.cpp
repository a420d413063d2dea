// The pooled node allocator and the allocator<T> instances built on it. The shared pool and
// its free lists change only under the node lock; each thread keeps the blocks it releases
// in a stock of its own (bounded per size class, in its thread block) and serves its next
// requests from there.
#include <vek/memory>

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

// Locked: the chain [first, last] goes in front of shared list k, first at the head.
void __shared_release(size_t __k, _Node_alloc_obj* __first, _Node_alloc_obj* __last) {
  _Node_alloc_obj** __list = __pool::_S_free_list + __k;
  _MURX_auto_lock __guard(__node_alloc_lock);
  __last->_M_free_list_link = *__list;
  *__list = __first;
}

// Cuts the n blocks at the head of class k off the stock and gives them to the shared list.
void __release_from_cache(_Node_alloc_cache& __c, size_t __k, unsigned __n) {
  _Node_alloc_obj* __first = __c._M_head[__k];
  _Node_alloc_obj* __last = __first;
  for (unsigned __i = 1; __i < __n; ++__i) __last = __last->_M_free_list_link;
  __c._M_head[__k] = __last->_M_free_list_link;
  __c._M_count[__k] -= __n;
  __shared_release(__k, __first, __last);
}

// Locked, the thread's stock of class k empty: a run of up to half a stock from the shared
// list. Neighbouring blocks of one run then serve one thread, not several (a block written by
// one thread beside a block written by another makes both threads wait on the same cache
// line), and the lock is taken once for the run.
void __take_from_shared(_Node_alloc_cache& __c, size_t __k, _Node_alloc_obj** __list) {
  _Node_alloc_obj* __first = *__list;
  if (__first == 0) return;
  _Node_alloc_obj* __last = __first;
  unsigned __n = 1;
  for (; __n < __cache_batch && __last->_M_free_list_link != 0; ++__n)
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
  // A refill keeps the shared pool's own rule (the rest of the run goes to the shared list);
  // a request that finds the shared list stocked takes a run of it along.
  __thread_block* __own = __open_thread_block();
  _Node_alloc_obj** __list = _S_free_list + __k;
  _MURX_auto_lock __guard(__node_alloc_lock);
  _Node_alloc_obj* __r = *__list;
  if (__r == 0) return _S_refill(__n);
  *__list = __r->_M_free_list_link;
  if (__own != 0) __take_from_shared(__own->_M_stock, __k, __list);
  return __r;
}

void __node_alloc<true, 0>::_M_deallocate(void* __p, size_t __n) {
  _Node_alloc_obj* __q = static_cast<_Node_alloc_obj*>(__p);
  const size_t __k = _S_freelist_index(__n);
  __thread_block* __own = __open_thread_block();
  if (__own == 0) return __shared_release(__k, __q, __q);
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
