// Internal: the text routines behind number output, shared by the number, money and time
// output facets — integer digits, thousands separators and filling a field to its width.
#ifndef VEK_FACETS_NUM_PUT_TEXT_H
#define VEK_FACETS_NUM_PUT_TEXT_H

#include <vek/__config>
#include <vek/__ctype>
#include <vek/__ios_base>
#include <vek/__numpunct>
#include <vek/__stream_types>
#include <vek/__streambuf_iterator>
#include <vek/string>

_VEK_BEGIN_NAMESPACE

// Digits 0 to 15 and, at index 16, the letter of the hexadecimal prefix.
extern const char __hex_digits_lower[18];
extern const char __hex_digits_upper[18];

// Room for the longest integer text: 22 octal digits of a 64-bit value and the prefix.
constexpr int __int_text_buffer_size = 64;

// Writes the text of v immediately before end, least significant digit first, and returns
// its first character. The base, the prefix, the sign and the letter case follow flags.
char* __int_text_backward(char* __end, ios_base::fmtflags __flags, long __v);
char* __int_text_backward(char* __end, ios_base::fmtflags __flags, unsigned long __v);
char* __int_text_backward(char* __end, ios_base::fmtflags __flags, long long __v);
char* __int_text_backward(char* __end, ios_base::fmtflags __flags, unsigned long long __v);

// The number of separators the grouping string asks for in a run of ndigits digits.
int __separator_count(const basic_string<char>& __grouping, int __ndigits);

// Moves the digits that end at last to the right so that the nseps separators counted by
// __separator_count fit between their groups; the nseps characters from last on are
// overwritten and the text then ends at last + nseps.
template <class _CharT>
void __spread_digit_groups(_CharT* __last, int __nseps, const basic_string<char>& __grouping,
                           _CharT __sep) {
  _CharT* __from = __last;
  _CharT* __to = __last + __nseps;
  size_t __i = 0;
  int __g = 0;
  for (; __nseps > 0; --__nseps, ++__i) {
    if (__i < __grouping.size()) __g = static_cast<signed char>(__grouping[__i]);
    for (int __k = 0; __k < __g; ++__k) *--__to = *--__from;
    *--__to = __sep;
  }
}

// Inserts thousands separators into the text [first, last) in place, after an optional
// leading sign and basechars prefix characters, and returns the new length of the text.
// The buffer must have room for the separators after last.
template <class _CharT>
int __add_thousands_separators(_CharT* __first, _CharT* __last,
                               const basic_string<char>& __grouping, _CharT __sep, _CharT __plus,
                               _CharT __minus, int __basechars) {
  if (__first == __last) return 0;
  _CharT* __digits = __first;
  if (*__digits == __plus || *__digits == __minus) ++__digits;
  __digits += __basechars;
  int __ndigits = static_cast<int>(__last - __digits);
  int __nseps = __separator_count(__grouping, __ndigits);
  __spread_digit_groups(__last, __nseps, __grouping, __sep);
  return static_cast<int>(__last - __first) + __nseps;
}

// Writes n characters, or n copies of one, through an output iterator.
template <class _CharT, class _OutIt>
void __put_chars(_OutIt& __out, const _CharT* __s, long long __n) {
  for (; __n > 0; --__n) *__out++ = *__s++;
}
// A stream buffer takes a run of characters in one write.
template <class _CharT, class _Traits>
void __put_chars(ostreambuf_iterator<_CharT, _Traits>& __out, const _CharT* __s, long long __n) {
  if (__n > 0) __out._M_put_run(__s, static_cast<streamsize>(__n));
}
template <class _CharT, class _OutIt>
void __put_repeated(_OutIt& __out, _CharT __c, long long __n) {
  for (; __n > 0; --__n) *__out++ = __c;
}

// Writes the text [buf, buf + len) followed by trailing_zeros copies of zero, filled to width
// by the adjustfield bits of flags. An internal field is split after a leading plus or minus
// sign or, when the hexadecimal prefix rule applies (showbase with exactly hex), after the
// two prefix characters.
template <class _CharT, class _OutIt>
_OutIt __emit_field(const _CharT* __buf, int __len, long long __trailing_zeros, _CharT __zero,
                    _OutIt __out, ios_base::fmtflags __flags, streamsize __width, _CharT __fill,
                    _CharT __plus, _CharT __minus) {
  const long long __total = __len + __trailing_zeros;
  const long long __pad = __width > __total ? __width - __total : 0;
  const ios_base::fmtflags __adjust = __flags & ios_base::adjustfield;
  int __head = 0;  // characters written before an internal fill
  if (__pad > 0 && __adjust == ios_base::internal) {
    if (__len > 0 && (__buf[0] == __plus || __buf[0] == __minus))
      __head = 1;
    else if (__len > 1 && (__flags & ios_base::showbase) &&
             (__flags & ios_base::basefield) == ios_base::hex)
      __head = 2;
  }
  const bool __fill_after = __adjust == ios_base::left && __head == 0;
  __put_chars(__out, __buf, __head);
  if (!__fill_after) __put_repeated(__out, __fill, __pad);
  __put_chars(__out, __buf + __head, __len - __head);
  __put_repeated(__out, __zero, __trailing_zeros);
  if (__fill_after) __put_repeated(__out, __fill, __pad);
  return __out;
}

// Writes the text [buf, buf + len) padded to width and returns the advanced iterator.
template <class _CharT, class _OutIt>
_OutIt __emit_padded_text(const _CharT* __buf, int __len, _OutIt __out, ios_base::fmtflags __flags,
                          streamsize __width, _CharT __fill, _CharT __plus, _CharT __minus) {
  return __emit_field(__buf, __len, 0, _CharT(), __out, __flags, __width, __fill, __plus, __minus);
}

// Turns the narrow text of a number into the stream's character type: itself or a copy for
// char, through the stream's cached ctype facet for the wide types.
template <class _CharT>
class __text_widener {
 public:
  explicit __text_widener(const ios_base& __f)
      : _M_ctype(static_cast<const ctype<_CharT>*>(__f._M_ctype_facet())) {}
  _CharT widen(char __c) const { return _M_ctype->widen(__c); }
  void widen(const char* __first, const char* __last, _CharT* __to) const {
    _M_ctype->widen(__first, __last, __to);
  }
  const _CharT* text(const char* __first, const char* __last, _CharT* __buf, bool) const {
    widen(__first, __last, __buf);
    return __buf;
  }

 private:
  const ctype<_CharT>* _M_ctype;
};

template <>
class __text_widener<char> {
 public:
  explicit __text_widener(const ios_base&) {}
  char widen(char __c) const { return __c; }
  void widen(const char* __first, const char* __last, char* __to) const {
    while (__first != __last) *__to++ = *__first++;
  }
  // The text in the stream's character type: the narrow text itself unless it is to be
  // changed, else a copy in buf.
  const char* text(const char* __first, const char* __last, char* __buf, bool __changing) const {
    if (!__changing) return __first;
    widen(__first, __last, __buf);
    return __buf;
  }
};


template <class _CharT>
const numpunct<_CharT>& __stream_numpunct(const ios_base& __f) {
  return *static_cast<const numpunct<_CharT>*>(__f._M_numpunct_facet());
}

// The common tail of integer and pointer output: widens the text, inserts the stream's
// thousands separators (in every base, after the sign or base prefix), takes and resets the
// stream's width and writes the padded field.
template <class _CharT, class _OutIt>
_OutIt __output_integer_text(const char* __first, const char* __last, _OutIt __out, ios_base& __f,
                             ios_base::fmtflags __flags, _CharT __fill) {
  _CharT __buf[__int_text_buffer_size];
  const __text_widener<_CharT> __w(__f);
  const _CharT __plus = __w.widen('+');
  const _CharT __minus = __w.widen('-');
  const basic_string<char>& __grouping = __f._M_grouping();
  const _CharT* __text = __w.text(__first, __last, __buf, !__grouping.empty());
  int __len = static_cast<int>(__last - __first);
  if (!__grouping.empty()) {
    int __basechars = 0;
    if (__flags & ios_base::showbase) {
      if ((__flags & ios_base::basefield) == ios_base::hex) __basechars = 2;
      if ((__flags & ios_base::basefield) == ios_base::oct) __basechars = 1;
    }
    __len = __add_thousands_separators(__buf, __buf + __len, __grouping,
                                       __stream_numpunct<_CharT>(__f).thousands_sep(), __plus,
                                       __minus, __basechars);
  }
  const streamsize __width = __f.width(0);
  if (__width <= __len) {  // nothing to fill: the common case, kept free of calls
    __put_chars(__out, __text, __len);
    return __out;
  }
  return __emit_padded_text(__text, __len, __out, __flags, __width, __fill, __plus, __minus);
}

_VEK_END_NAMESPACE

#endif
