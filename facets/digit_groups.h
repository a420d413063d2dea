// Internal: the record of digit groups met while a number is read, and its check against a
// grouping string. Shared by the number and money input facets.
#ifndef VEK_FACETS_DIGIT_GROUPS_H
#define VEK_FACETS_DIGIT_GROUPS_H

#include <vek/string>

_VEK_BEGIN_NAMESPACE

// Accepts the group lengths [__first, __last), listed left to right, against the grouping
// string [__gfirst, __glast), whose sizes count from the right with the last one repeating.
// Every group but the leftmost must match its size exactly; the leftmost may be shorter, and
// of any length where its size is 0 or less (no more grouping).
bool __check_digit_groups(const char* __first, const char* __last, const char* __gfirst,
                          const char* __glast);

// The check of __check_digit_groups made while the groups come, left to right, so that a
// number of any length is checked: only the leftmost group and the most recent ones, whose
// sizes depend on their distance from the right, are kept; an older group is compared with
// the repeating last size as it leaves them. Lengths are kept as 8-bit counts that stop at
// 127, so an overlong group never passes for a short one. A grouping string longer than the
// record holds makes a number of more groups than that fail.
class __group_record {
 public:
  static const int _S_capacity = 64;

  explicit __group_record(const basic_string<char>& __grouping)
      : _M_sizes(__grouping.data()),
        _M_nsizes(static_cast<int>(__grouping.size())),
        _M_kept(_M_nsizes > 0 ? _M_nsizes - 1 : 0),
        _M_leftmost(0),
        _M_count(0),
        _M_ok(true) {}

  void _M_append(int __length);
  bool _M_accepts() const;

 private:
  // How many recent groups the ring holds: as many as are kept, up to its capacity.
  long _M_ring() const { return _M_kept > _S_capacity ? _S_capacity : _M_kept; }

  const char* _M_sizes;
  int _M_nsizes;
  int _M_kept;  // how many recent groups keep their lengths: one fewer than the sizes
  char _M_leftmost;
  char _M_recent[_S_capacity];  // a ring of the most recent groups after the leftmost
  long _M_count;                // groups appended
  bool _M_ok;
};

// Tracks the current group while digits and separators of one number are read.
class __group_counter {
 public:
  explicit __group_counter(const basic_string<char>& __grouping)
      : _M_record(__grouping), _M_length(0), _M_separated(false) {}

  void _M_digit() { ++_M_length; }
  void _M_separator() {
    _M_record._M_append(_M_length);
    _M_length = 0;
    _M_separated = true;
  }
  // Closes the last group (when any separator was seen) and checks the record.
  bool _M_finish() {
    if (_M_separated) _M_record._M_append(_M_length);
    return _M_record._M_accepts();
  }

 private:
  __group_record _M_record;
  int _M_length;
  bool _M_separated;
};

_VEK_END_NAMESPACE

#endif
