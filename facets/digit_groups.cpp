// The check of digit groups against a grouping string.
#include "facets/digit_groups.h"

namespace _VEK {

bool __check_digit_groups(const char* __first, const char* __last, const char* __gfirst,
                          const char* __glast) {
  if (__first == __last || __gfirst == __glast) return true;
  const char* __size = __gfirst;
  for (const char* __group = __last - 1; __group != __first; --__group) {
    if (*__group != *__size) return false;
    if (__size + 1 != __glast) ++__size;
  }
  // A size of 0 or less ends grouping: the writer puts no more separators to the left, so
  // the leftmost group may be of any length. CHAR_MAX passes by the comparison.
  const int __limit = static_cast<signed char>(*__size);
  return __limit <= 0 || static_cast<int>(*__first) <= __limit;
}

void __group_record::_M_append(int __length) {
  if (_M_count == _S_capacity) {
    _M_overflowed = true;
    return;
  }
  _M_lengths[_M_count++] = static_cast<char>(__length > 127 ? 127 : __length);
}

bool __group_record::_M_accepts(const basic_string<char>& __grouping) const {
  if (_M_overflowed) return false;
  const char* __g = __grouping.data();
  return __check_digit_groups(_M_lengths, _M_lengths + _M_count, __g, __g + __grouping.size());
}

}  // namespace _VEK
