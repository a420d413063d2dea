// Internal: the record of digit groups met while a number is read, and its check against a
// grouping string. Shared by the number and money input facets.
#ifndef VEK_FACETS_DIGIT_GROUPS_H
#define VEK_FACETS_DIGIT_GROUPS_H

#include <vek/string>

namespace _VEK {

// Accepts the group lengths [__first, __last), listed left to right, against the grouping
// string [__gfirst, __glast), whose sizes count from the right with the last one repeating.
// Every group but the leftmost must match its size exactly; the leftmost may be shorter, and
// of any length where its size is 0 or less (no more grouping).
bool __check_digit_groups(const char* __first, const char* __last, const char* __gfirst,
                          const char* __glast);

// The lengths of the digit groups between separators, left to right. Lengths are kept as
// 8-bit counts that stop at 127, so an overlong group never passes for a short one. More
// groups than the record holds make it overflowed, and an overflowed record is rejected.
class __group_record {
 public:
  static const int _S_capacity = 64;

  __group_record() : _M_count(0), _M_overflowed(false) {}

  void _M_append(int __length);
  bool _M_accepts(const basic_string<char>& __grouping) const;

 private:
  char _M_lengths[_S_capacity];
  int _M_count;
  bool _M_overflowed;
};

// Tracks the current group while digits and separators of one number are read.
class __group_counter {
 public:
  __group_counter() : _M_length(0), _M_separated(false) {}

  void _M_digit() { ++_M_length; }
  void _M_separator() {
    _M_record._M_append(_M_length);
    _M_length = 0;
    _M_separated = true;
  }
  // Closes the last group (when any separator was seen) and checks the record.
  bool _M_finish(const basic_string<char>& __grouping) {
    if (_M_separated) _M_record._M_append(_M_length);
    return _M_record._M_accepts(__grouping);
  }

 private:
  __group_record _M_record;
  int _M_length;
  bool _M_separated;
};

}  // namespace _VEK

#endif
