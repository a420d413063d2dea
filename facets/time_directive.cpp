// The text of one time directive, as time_put writes it.
#include <charconv>
#include <cstdio>

#include <vek/__time_info>

_VEK_BEGIN_NAMESPACE

namespace {

// A bounded text buffer that keeps counting past its end, so the caller learns the length the
// whole text needs.
template <class _CharT>
struct __time_text_sink {
  // Next free slot. It moves only by the number of characters stored, so it never passes _M_end.
  _CharT* _M_next;
  _CharT* _M_end;
  // Characters asked for, dropped ones included: 8 characters put into 5 slots make this 8 while
  // only 5 are stored.
  size_t _M_length;

  void put(const _CharT* __s, size_t __n) {
    size_t __room = static_cast<size_t>(_M_end - _M_next);
    size_t __k = __n < __room ? __n : __room;
    for (size_t __i = 0; __i < __k; ++__i) _M_next[__i] = __s[__i];
    _M_next += __k;
    // Adds the full n, not k, so that the length stays right once the buffer is full.
    _M_length += __n;
  }
  void put(const basic_string<_CharT>& __s) { put(__s.data(), __s.size()); }
  // Digits, blanks and '%', which are the same code in every character type.
  void put_ascii(const char* __s, size_t __n) {
    size_t __room = static_cast<size_t>(_M_end - _M_next);
    size_t __k = __n < __room ? __n : __room;
    for (size_t __i = 0; __i < __k; ++__i)
      _M_next[__i] = static_cast<_CharT>(static_cast<unsigned char>(__s[__i]));
    _M_next += __k;
    _M_length += __n;
  }
};

// Expansions of %c, %x and %X may themselves contain such directives; a record whose formats
// refer to each other must not recurse without end.
const int __max_expansion_depth = 8;

// Decimal text of v, as "%ld" prints it.
template <class _CharT>
void __put_decimal(__time_text_sink<_CharT>& __sink, long __v) {
  char __text[24];
  std::to_chars_result __r = std::to_chars(__text, __text + sizeof __text, __v);
  __sink.put_ascii(__text, static_cast<size_t>(__r.ptr - __text));
}

// Two digits with a leading zero ("%.2ld"), of which only the first two characters are kept;
// the alternate form ("%ld") drops the zero.
template <class _CharT>
void __put_two_digits(__time_text_sink<_CharT>& __sink, long __v, bool __alternate) {
  // Values outside 0 to 99 go through snprintf and are cut to two characters: 123 gives "12" and
  // -5 gives "-0", or "-5" in the alternate form.
  if (__v < 0 || __v > 99) {
    char __text[32];
    int __n = std::snprintf(__text, sizeof __text, __alternate ? "%ld" : "%.2ld", __v);
    if (__n > 0) __sink.put_ascii(__text, __n < 2 ? size_t(__n) : 2);
    return;
  }
  const char __digits[2] = {static_cast<char>('0' + __v / 10), static_cast<char>('0' + __v % 10)};
  // 7 gives "07", or "7" in the alternate form; 12 gives "12" in both.
  if (__alternate && __v < 10)
    __sink.put_ascii(__digits + 1, 1);
  else
    __sink.put_ascii(__digits, 2);
}

// Padded with spaces to two characters ("%2ld").
template <class _CharT>
void __put_space_padded(__time_text_sink<_CharT>& __sink, long __v) {
  // Only 0 to 9 need the blank, as a negative number already takes two characters with its sign.
  if (__v >= 0 && __v < 10) __sink.put_ascii(" ", 1);
  __put_decimal(__sink, __v);
}

// A name from a table; an index outside the table writes nothing.
template <class _CharT>
void __put_name(__time_text_sink<_CharT>& __sink, const basic_string<_CharT>* __names, long __count,
                long __index) {
  // The range check lets callers pass tm fields unchecked: a tm_mon of 12 writes nothing instead
  // of reading past the names.
  if (__index >= 0 && __index < __count) __sink.put(__names[__index]);
}

// The directive letter a format character stands for; characters outside ASCII are none.
template <class _CharT>
char __letter_of(_CharT __c) {
  const unsigned long __code =
      sizeof(_CharT) == 1 ? static_cast<unsigned char>(__c) : static_cast<unsigned long>(__c);
  // The 0 returned for other characters matches no case in __put_directive, so such a directive
  // writes nothing.
  return __code < 0x80 ? static_cast<char>(__code) : 0;
}

// Declared ahead because it and __expand_format call each other.
template <class _CharT, class _Info>
void __put_directive(__time_text_sink<_CharT>& __sink, char __format, bool __alternate,
                     const _Info& __info, const ::tm& __t, int __depth);

template <class _CharT, class _Info>
void __expand_format(__time_text_sink<_CharT>& __sink, const basic_string<_CharT>& __fmt,
                     const _Info& __info, const ::tm& __t, int __depth) {
  // The outermost format runs at depth 0 and each nested one a level deeper, so a %c format that
  // contains %c is expanded eight times and then adds nothing.
  if (__depth >= __max_expansion_depth) return;
  const _CharT* __p = __fmt.data();
  const _CharT* __end = __p + __fmt.size();
  while (__p != __end) {
    // A '%' that ends the format has no letter after it and is copied as plain text.
    if (*__p != _CharT('%') || __p + 1 == __end) {
      __sink.put(__p++, 1);
      continue;
    }
    ++__p;
    bool __alternate = *__p == _CharT('#');
    // A format ending in "%#" stops here and writes nothing for it; without this test the next
    // line would read past the end.
    if (__alternate && ++__p == __end) break;
    // The '#' belongs to this directive alone; a nested directive does not inherit it from the one
    // being expanded.
    __put_directive(__sink, __letter_of(*__p++), __alternate, __info, __t, __depth + 1);
  }
}

template <class _CharT, class _Info>
void __put_directive(__time_text_sink<_CharT>& __sink, char __format, bool __alternate,
                     const _Info& __info, const ::tm& __t, int __depth) {
  switch (__format) {
    case 'a':
      return __put_name(__sink, __info._M_weekdays, 7, __t.tm_wday);
    case 'A':
      // The full names follow the 7 short ones, so Sunday's full name is at index 7. Months are
      // laid out the same way, with full names from index 12.
      return __put_name(__sink, __info._M_weekdays + 7, 7, __t.tm_wday);
    case 'b':
      return __put_name(__sink, __info._M_months, 12, __t.tm_mon);
    case 'B':
      return __put_name(__sink, __info._M_months + 12, 12, __t.tm_mon);
    case 'c':
      // A record with an empty long format, such as the classic one, writes nothing for the
      // alternate form.
      return __expand_format(__sink,
                             __alternate ? __info._M_fmt_long_date_time : __info._M_fmt_date_time,
                             __info, __t, __depth);
    case 'd':
      return __put_two_digits(__sink, __t.tm_mday, __alternate);
    case 'e':
      return __put_space_padded(__sink, __t.tm_mday);
    case 'H':
      return __put_two_digits(__sink, __t.tm_hour, __alternate);
    case 'I': {
      // Hours 0 and 12 both leave 0 and are written as 12; hour 13 gives 1.
      long __h = __t.tm_hour % 12;
      return __put_two_digits(__sink, __h == 0 ? 12 : __h, __alternate);
    }
    case 'j':
      return __put_decimal(__sink, long(__t.tm_yday) + 1);
    case 'm':
      return __put_two_digits(__sink, long(__t.tm_mon) + 1, __alternate);
    case 'M':
      return __put_two_digits(__sink, __t.tm_min, __alternate);
    case 'p':
      // Hours 0 to 11 pick the first designator and 12 to 23 the second; hour 24 gives index 2,
      // which writes nothing.
      return __put_name(__sink, __info._M_designators, 2, __t.tm_hour / 12);
    case 'S':
      return __put_two_digits(__sink, __t.tm_sec, __alternate);
    case 'U':
      // Week number with weeks starting on Sunday; days before the first Sunday are week 0. If
      // January 1 is a Wednesday, it gives (0 - 3 + 7) / 7 = 0, and Sunday the 5th gives (4 - 0 +
      // 7) / 7 = 1.
      return __put_decimal(__sink, (long(__t.tm_yday) - __t.tm_wday + 7) / 7);
    case 'w':
      return __put_decimal(__sink, __t.tm_wday);
    case 'W':
      // The same count with weeks starting on Monday, where Sunday closes the week. If January 1
      // is a Monday, it gives (0 + 8 - 1) / 7 = 1, and Sunday the 7th gives (6 + 1) / 7 = 1.
      return __put_decimal(__sink,
                           (long(__t.tm_yday) + (__t.tm_wday != 0 ? 8 - __t.tm_wday : 1)) / 7);
    case 'x':
      return __expand_format(__sink, __alternate ? __info._M_fmt_long_date : __info._M_fmt_date,
                             __info, __t, __depth);
    case 'X':
      // There is no long time format, so '#' changes nothing here.
      return __expand_format(__sink, __info._M_fmt_time, __info, __t, __depth);
    case 'y':
      return __put_decimal(__sink, (long(__t.tm_year) + 1900) % 100);
    case 'Y':
      return __put_decimal(__sink, long(__t.tm_year) + 1900);
    case '%':
      return __sink.put_ascii("%", 1);
    default:
      return;
  }
}

template <class _CharT, class _Info>
size_t __directive_text(_CharT* __buf, size_t __capacity, char __format, char __modifier,
                        const _Info& __info, const ::tm* __t) {
  if (__t == 0) return 0;
  __time_text_sink<_CharT> __sink = {__buf, __buf + __capacity, 0};
  __put_directive(__sink, __format, __modifier == '#', __info, *__t, 0);
  // May exceed the capacity; the buffer then holds only the first part of the text. No terminating
  // zero is added.
  return __sink._M_length;
}

}  // namespace

size_t __time_directive_text(char* __buf, size_t __capacity, char __format, char __modifier,
                             const _Time_Info& __info, const ::tm* __t) {
  return __directive_text(__buf, __capacity, __format, __modifier, __info, __t);
}

// __put_time_directive in facets/time_facets_byname.cpp relies on the full length: when it exceeds
// the local buffer, it calls again with a block of that size.
size_t __time_directive_text(unsigned short* __buf, size_t __capacity, char __format,
                             char __modifier, const __wide_time_info& __info, const ::tm* __t) {
  return __directive_text(__buf, __capacity, __format, __modifier, __info, __t);
}

// Returns the end of the text instead of its length. The buffer must have room for
// __time_directive_buffer_size characters, and longer text is cut there.
char* __time_directive_text(char* __buf, char __format, char __modifier, const _Time_Info& __info,
                            const ::tm* __t) {
  size_t __n =
      __time_directive_text(__buf, __time_directive_buffer_size, __format, __modifier, __info, __t);
  return __buf + (__n < __time_directive_buffer_size ? __n : __time_directive_buffer_size);
}

_VEK_END_NAMESPACE
