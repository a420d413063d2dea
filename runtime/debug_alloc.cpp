// The checking allocator: header, safety margins and 0xA3 fill around every block.
#include <vek/memory>

#include <cstdint>
#include <cstring>

namespace _VEK {

namespace {
struct __debug_header {
  uint16_t _M_magic;
  uint16_t _M_type_size;
  uint32_t _M_size;
};
static_assert(sizeof(__debug_header) == 8, "debug block header is two 32-bit words");
constexpr size_t __debug_extra = 24;  // header 8 + front margin 8 + back margin 8
}  // namespace

template <class _Alloc> void* __debug_alloc<_Alloc>::allocate(size_t __n) {
  char* __block = static_cast<char*>(_Alloc::allocate(__n + __debug_extra));
  std::memset(__block, __fill_byte, __n + __debug_extra);
  __debug_header* __h = reinterpret_cast<__debug_header*>(__block);
  __h->_M_magic = __magic_allocated;
  __h->_M_type_size = 1;
  __h->_M_size = static_cast<uint32_t>(__n);
  return __block + __extra_before_chunk();
}

template <class _Alloc> void __debug_alloc<_Alloc>::deallocate(void* __p, size_t __n) {
  char* __block = static_cast<char*>(__p) - __extra_before_chunk();
  reinterpret_cast<__debug_header*>(__block)->_M_magic = __magic_deallocated;
  std::memset(__p, __fill_byte, __n);
  _Alloc::deallocate(__block, __n + __debug_extra);
}

template class __debug_alloc<__malloc_alloc<0> >;
template class __debug_alloc<__new_alloc>;
template class __debug_alloc<__node_alloc<true, 0> >;

}  // namespace _VEK
