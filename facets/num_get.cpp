// The number input facets for char, unsigned short and wchar_t over stream buffer iterators.
#include <vek/locale>

#include <cstdint>
#include <typeinfo>

#include "facets/bool_names.h"
#include "facets/float_scanning.h"
#include "facets/integer_scanning.h"
#include "facets/wchar_facet_indices.h"

_VEK_BEGIN_NAMESPACE

typedef istreambuf_iterator<char, char_traits<char> > __narrow_in;
typedef istreambuf_iterator<unsigned short, char_traits<unsigned short> > __wide_in;
typedef istreambuf_iterator<wchar_t, char_traits<wchar_t> > __wchar_in;

// The char and unsigned short indices are given out at start-up.
template <>
locale::id num_get<char, __narrow_in>::id{};
template <>
locale::id num_get<unsigned short, __wide_in>::id{};
template <>
locale::id num_get<wchar_t, __wchar_in>::id{__wchar_num_get_index};

namespace {

template <class _CharT>
const ctype<_CharT>& __input_ctype(const ios_base& __f) {
  return *static_cast<const ctype<_CharT>*>(__f._M_ctype_facet());
}

template <class _CharT>
const numpunct<_CharT>& __input_numpunct(const ios_base& __f) {
  return *static_cast<const numpunct<_CharT>*>(__f._M_numpunct_facet());
}

// goodbit or failbit, with eofbit when the input ran out.
ios_base::iostate __read_state(bool __ok, bool __exhausted) {
  return (__ok ? ios_base::goodbit : ios_base::failbit) |
         (__exhausted ? ios_base::eofbit : ios_base::goodbit);
}

// The base a stream's flags fix: exactly one of dec, oct, hex; otherwise the prefix decides.
int __base_mode_of(ios_base::fmtflags __flags) {
  switch (__flags & ios_base::basefield) {
    case ios_base::dec:
      return 10;
    case ios_base::oct:
      return 8;
    case ios_base::hex:
      return 16;
    default:
      return __base_from_prefix;
  }
}

// The prefix characters "+-0xX" as the stream's ctype facet widens them, in buf. The base
// facet widens them to the same codes, so for a facet of exactly that type they are taken as
// they are.
template <class _CharT>
const _CharT* __prefix_chars(const ios_base& __f, _CharT* __buf) {
  static const char __narrow[__prefix_count + 1] = "+-0xX";
  static const _CharT __plain[__prefix_count] = {'+', '-', '0', 'x', 'X'};
  const ctype<_CharT>& __ct = __input_ctype<_CharT>(__f);
  if (typeid(__ct) == typeid(ctype<_CharT>)) return __plain;
  __ct.widen(__narrow, __narrow + __prefix_count, __buf);
  return __buf;
}

// The separator matters only with a grouping.
template <class _CharT, class _InIt, class _Int>
_InIt __get_integer(_InIt __in, _InIt __end, ios_base& __f, ios_base::iostate& __err, _Int& __v) {
  _CharT __buf[__prefix_count];
  const _CharT* const __prefix = __prefix_chars(__f, __buf);
  const basic_string<char>& __grouping = __f._M_grouping();
  const _CharT __sep =
      __grouping.empty() ? _CharT() : __input_numpunct<_CharT>(__f).thousands_sep();
  bool __ok =
      __read_integer(__in, __end, __base_mode_of(__f.flags()), __prefix, __sep, __grouping, __v);
  __err = __read_state(__ok, __in == __end);
  return __in;
}

// The characters of a floating-point number: narrow signs, exponent letters and digits are
// compared as they are, wide ones as the stream's ctype facet widens them; the decimal point
// and separator come from its numpunct facet.
void __widen_float_chars(__float_chars<char>& __chars, const ios_base&) {
  __chars._M_widen_from([](char __c) { return __c; });
}
template <class _WideT>
void __widen_float_chars(__float_chars<_WideT>& __chars, const ios_base& __f) {
  const ctype<_WideT>& __ct = __input_ctype<_WideT>(__f);
  __chars._M_widen_from([&__ct](char __c) { return __ct.widen(__c); });
}

template <class _CharT>
__float_chars<_CharT> __float_chars_of(const ios_base& __f) {
  __float_chars<_CharT> __chars;
  __widen_float_chars(__chars, __f);
  const numpunct<_CharT>& __np = __input_numpunct<_CharT>(__f);
  __chars._M_point = __np.decimal_point();
  __chars._M_sep = __np.thousands_sep();
  return __chars;
}

template <class _CharT, class _InIt, class _Float>
_InIt __get_float(_InIt __in, _InIt __end, ios_base& __f, ios_base::iostate& __err, _Float& __v) {
  bool __ok = __read_float(__in, __end, __float_chars_of<_CharT>(__f), __f._M_grouping(), __v);
  __err = __read_state(__ok, __in == __end);
  return __in;
}

}  // namespace

template <class _CharT, class _InIt>
num_get<_CharT, _InIt>::~num_get() {}

template <class _CharT, class _InIt>
_InIt num_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, ios_base& __f,
                                     ios_base::iostate& __err, unsigned long long& __v) const {
  return __get_integer<_CharT>(__in, __end, __f, __err, __v);
}

template <class _CharT, class _InIt>
_InIt num_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, ios_base& __f,
                                     ios_base::iostate& __err, long long& __v) const {
  return __get_integer<_CharT>(__in, __end, __f, __err, __v);
}

template <class _CharT, class _InIt>
_InIt num_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, ios_base& __f,
                                     ios_base::iostate& __err, long double& __v) const {
  return __get_float<_CharT>(__in, __end, __f, __err, __v);
}

// A pointer is read as an unsigned number of 64 bits under the stream's own base flags, so
// the "0x" prefix that pointer output writes is understood with hex or no base flag.
template <class _CharT, class _InIt>
_InIt num_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, ios_base& __f,
                                     ios_base::iostate& __err, void*& __v) const {
  unsigned long long __bits = 0;
  __in = __get_integer<_CharT>(__in, __end, __f, __err, __bits);
  if ((__err & ios_base::failbit) == 0)
    __v = reinterpret_cast<void*>(static_cast<std::uintptr_t>(__bits));
  return __in;
}

template <class _CharT, class _InIt>
_InIt num_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, ios_base& __f,
                                     ios_base::iostate& __err, double& __v) const {
  return __get_float<_CharT>(__in, __end, __f, __err, __v);
}

template <class _CharT, class _InIt>
_InIt num_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, ios_base& __f,
                                     ios_base::iostate& __err, float& __v) const {
  return __get_float<_CharT>(__in, __end, __f, __err, __v);
}

template <class _CharT, class _InIt>
_InIt num_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, ios_base& __f,
                                     ios_base::iostate& __err, unsigned long& __v) const {
  return __get_integer<_CharT>(__in, __end, __f, __err, __v);
}

template <class _CharT, class _InIt>
_InIt num_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, ios_base& __f,
                                     ios_base::iostate& __err, unsigned int& __v) const {
  return __get_integer<_CharT>(__in, __end, __f, __err, __v);
}

template <class _CharT, class _InIt>
_InIt num_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, ios_base& __f,
                                     ios_base::iostate& __err, unsigned short& __v) const {
  return __get_integer<_CharT>(__in, __end, __f, __err, __v);
}

template <class _CharT, class _InIt>
_InIt num_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, ios_base& __f,
                                     ios_base::iostate& __err, long& __v) const {
  return __get_integer<_CharT>(__in, __end, __f, __err, __v);
}

// Without boolalpha a boolean is the number 0 or 1, read through the long slot; with it, one
// of the numpunct facet's names.
template <class _CharT, class _InIt>
_InIt num_get<_CharT, _InIt>::do_get(_InIt __in, _InIt __end, ios_base& __f,
                                     ios_base::iostate& __err, bool& __v) const {
  if ((__f.flags() & ios_base::boolalpha) == 0) {
    long __n = 0;
    __in = this->do_get(__in, __end, __f, __err, __n);
    if ((__err & ios_base::failbit) == 0) {
      if (__n == 0 || __n == 1)
        __v = __n == 1;
      else
        __err |= ios_base::failbit;
    }
    return __in;
  }
  const numpunct<_CharT>& __np = __input_numpunct<_CharT>(__f);
  bool __ok = __match_bool_names(__in, __end, __np.truename(), __np.falsename(), __v);
  __err = __read_state(__ok, __in == __end);
  return __in;
}

template class num_get<char, __narrow_in>;
template class num_get<unsigned short, __wide_in>;
template class num_get<wchar_t, __wchar_in>;

_VEK_END_NAMESPACE
