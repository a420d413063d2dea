// The check of digit groups against a grouping string.
#include "facets/digit_groups.h"

_VEK_BEGIN_NAMESPACE

namespace {

// A size of 0 or less ends grouping: the writer puts no more separators to the left, so the
// leftmost group may be of any length. CHAR_MAX passes by the comparison.
bool __leftmost_fits(char __length, char __size) {
  const int __limit = static_cast<signed char>(__size);
  return __limit <= 0 || static_cast<int>(__length) <= __limit;
}

char __saturated(int __length) { return static_cast<char>(__length > 127 ? 127 : __length); }

}  // namespace

bool __check_digit_groups(const char* __first, const char* __last, const char* __gfirst,
                          const char* __glast) {
  if (__first == __last || __gfirst == __glast) return true;
  const char* __size = __gfirst;
  for (const char* __group = __last - 1; __group != __first; --__group) {
    if (*__group != *__size) return false;
    if (__size + 1 != __glast) ++__size;
  }
  return __leftmost_fits(*__first, *__size);
}

void __group_record::_M_append(int __length) {
  const char __group = __saturated(__length);
  if (_M_count++ == 0) {
    _M_leftmost = __group;
    return;
  }
  const long __after_leftmost = _M_count - 1;  // this group included
  if (_M_kept == 0) {
    if (_M_nsizes > 0 && __group != _M_sizes[_M_nsizes - 1]) _M_ok = false;
    return;
  }
  const long __ring = _M_ring();
  if (__after_leftmost > __ring && _M_kept > __ring) {
    // Sizes beyond what the ring holds: only as many groups as it holds can be checked.
    _M_ok = false;
    return;
  }
  char& __slot = _M_recent[(__after_leftmost - 1) % __ring];
  // The group it replaces is now farther from the right than the sizes reach.
  if (__after_leftmost > _M_kept && __slot != _M_sizes[_M_nsizes - 1]) _M_ok = false;
  __slot = __group;
}

bool __group_record::_M_accepts() const {
  if (!_M_ok) return false;
  if (_M_count == 0 || _M_nsizes == 0) return true;
  const long __after_leftmost = _M_count - 1;
  // Recent groups from the rightmost: the one appended last is at distance 0.
  const long __ring = _M_ring();
  const long __checked = __after_leftmost < _M_kept ? __after_leftmost : _M_kept;
  for (long __j = 0; __j < __checked; ++__j) {
    const long __index =
        __after_leftmost - 1 - __j;  // its place among the groups after the leftmost
    const char __group = _M_recent[__index % __ring];
    if (__group != _M_sizes[__j]) return false;
  }
  const long __leftmost_size = __after_leftmost < _M_nsizes - 1 ? __after_leftmost : _M_nsizes - 1;
  return __leftmost_fits(_M_leftmost, _M_sizes[__leftmost_size]);
}

_VEK_END_NAMESPACE
