// The pooled node allocator and the allocator<T> instances built on it.
#include <vek/memory>

namespace _VEK {

_Node_alloc_obj* __node_alloc<true, 0>::_S_free_list[__node_alloc<true, 0>::_NFREELISTS];
char* __node_alloc<true, 0>::_S_start_free;
char* __node_alloc<true, 0>::_S_end_free;
size_t __node_alloc<true, 0>::_S_heap_size;

namespace {
// Innermost lock of the library: nothing else is taken while it is held.
_MURX_mutex_base __node_alloc_lock;
}  // namespace

void* __node_alloc<true, 0>::_M_allocate(size_t __n) {
  _Node_alloc_obj** __list = _S_free_list + _S_freelist_index(__n);
  _MURX_auto_lock __guard(__node_alloc_lock);
  _Node_alloc_obj* __r = *__list;
  if (__r != 0)
    *__list = __r->_M_free_list_link;
  else
    __r = _S_refill(__n);
  return __r;
}

void __node_alloc<true, 0>::_M_deallocate(void* __p, size_t __n) {
  _Node_alloc_obj* __q = static_cast<_Node_alloc_obj*>(__p);
  _Node_alloc_obj** __list = _S_free_list + _S_freelist_index(__n);
  _MURX_auto_lock __guard(__node_alloc_lock);
  __q->_M_free_list_link = *__list;
  *__list = __q;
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

}  // namespace _VEK
