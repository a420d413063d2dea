// Internal: a buffer of characters on the stack that moves to the heap when it must grow.
#ifndef VEK_FACETS_STACK_BUFFER_H
#define VEK_FACETS_STACK_BUFFER_H

#include <vek/__char_traits>

#include <cstddef>

_VEK_BEGIN_NAMESPACE

template <class _CharT, size_t _LocalSize>
class __stack_buffer {
 public:
  __stack_buffer() : _M_data(_M_local), _M_capacity(_LocalSize) {}
  ~__stack_buffer() {
    if (_M_data != _M_local) delete[] _M_data;
  }
  __stack_buffer(const __stack_buffer&) = delete;
  __stack_buffer& operator=(const __stack_buffer&) = delete;

  // Makes room for n characters, keeping the first kept ones.
  void _M_reserve(size_t __n, size_t __kept) {
    if (__n <= _M_capacity) return;
    _CharT* __bigger = new _CharT[__n];
    char_traits<_CharT>::copy(__bigger, _M_data, __kept);
    if (_M_data != _M_local) delete[] _M_data;
    _M_data = __bigger;
    _M_capacity = __n;
  }
  _CharT* _M_begin() const { return _M_data; }
  size_t _M_room() const { return _M_capacity; }

 private:
  _CharT _M_local[_LocalSize];
  _CharT* _M_data;
  size_t _M_capacity;
};

_VEK_END_NAMESPACE

#endif
