// The number output facets for char, unsigned short and wchar_t over stream buffer iterators.
#include <vek/locale>

#include <cstdint>

#include "facets/float_text.h"
#include "facets/num_put_text.h"
#include "facets/wchar_facet_indices.h"

_VEK_BEGIN_NAMESPACE

typedef ostreambuf_iterator<char, char_traits<char> > __narrow_out;
typedef ostreambuf_iterator<unsigned short, char_traits<unsigned short> > __wide_out;
typedef ostreambuf_iterator<wchar_t, char_traits<wchar_t> > __wchar_out;

// The char and unsigned short indices are given out at start-up.
template <>
locale::id num_put<char, __narrow_out>::id{};
template <>
locale::id num_put<unsigned short, __wide_out>::id{};
template <>
locale::id num_put<wchar_t, __wchar_out>::id{__wchar_num_put_index};

namespace {

template <class _CharT, class _OutIt, class _Int>
_OutIt __put_integer(_OutIt __s, ios_base& __f, _CharT __fill, _Int __v) {
  char __buf[__int_text_buffer_size];
  char* __end = __buf + sizeof __buf;
  const ios_base::fmtflags __flags = __f.flags();
  const char* __first = __int_text_backward(__end, __flags, __v);
  return __output_integer_text(__first, __end, __s, __f, __flags, __fill);
}

template <class _CharT, class _OutIt, class _Float>
_OutIt __put_float(_OutIt __s, ios_base& __f, _CharT __fill, _Float __v) {
  char __text[__float_text_buffer_size];
  long long __trailing_zeros = 0;
  char* __end = __float_to_text(__text, __f.flags(), __f.precision(), __v, &__trailing_zeros);
  const numpunct<_CharT>& __np = __stream_numpunct<_CharT>(__f);
  return __output_float_text(__text, __end, __trailing_zeros, __s, __f, __fill,
                             __np.decimal_point(), __np.thousands_sep(), __f._M_grouping());
}

}  // namespace

template <class _CharT, class _OutIt>
num_put<_CharT, _OutIt>::~num_put() {}

// A pointer prints as a prefixed, zero-filled hexadecimal number of its full width.
template <class _CharT, class _OutIt>
_OutIt num_put<_CharT, _OutIt>::do_put(_OutIt __s, ios_base& __f, _CharT, const void* __v) const {
  const ios_base::fmtflags __saved = __f.flags();
  __f.setf(ios_base::hex, ios_base::basefield);
  __f.setf(ios_base::showbase);
  __f.setf(ios_base::internal, ios_base::adjustfield);
  __f.width(static_cast<streamsize>(2 + 2 * sizeof(void*)));
  const _CharT __zero = static_cast<const ctype<_CharT>*>(__f._M_ctype_facet())->widen('0');
  __s = do_put(__s, __f, __zero,
               static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(__v)));
  __f.flags(__saved);
  return __s;
}

// The integer and floating-point outputs hand the value to the routine of its family.
#define _VEK_NUM_PUT_DO_PUT(_Value, _Routine)                                                  \
  template <class _CharT, class _OutIt>                                                        \
  _OutIt num_put<_CharT, _OutIt>::do_put(_OutIt __s, ios_base& __f, _CharT __fill, _Value __v) \
      const {                                                                                  \
    return _Routine(__s, __f, __fill, __v);                                                    \
  }
_VEK_NUM_PUT_DO_PUT(unsigned long long, __put_integer)
_VEK_NUM_PUT_DO_PUT(long long, __put_integer)
_VEK_NUM_PUT_DO_PUT(long double, __put_float)
_VEK_NUM_PUT_DO_PUT(double, __put_float)
_VEK_NUM_PUT_DO_PUT(unsigned long, __put_integer)
_VEK_NUM_PUT_DO_PUT(long, __put_integer)
#undef _VEK_NUM_PUT_DO_PUT

// Without boolalpha a bool is the number 1 or 0, through the (possibly overridden) long
// output; with it, the punctuation facet's name, never split by internal fill.
template <class _CharT, class _OutIt>
_OutIt num_put<_CharT, _OutIt>::do_put(_OutIt __s, ios_base& __f, _CharT __fill, bool __v) const {
  ios_base::fmtflags __flags = __f.flags();
  if (!(__flags & ios_base::boolalpha)) return do_put(__s, __f, __fill, static_cast<long>(__v));
  const numpunct<_CharT>& __np = __stream_numpunct<_CharT>(__f);
  const basic_string<_CharT> __name = __v ? __np.truename() : __np.falsename();
  if ((__flags & ios_base::adjustfield) == ios_base::internal)
    __flags = (__flags & ~ios_base::adjustfield) | ios_base::right;
  const streamsize __width = __f.width(0);
  return __emit_padded_text(__name.data(), static_cast<int>(__name.size()), __s, __flags, __width,
                            __fill, _CharT(), _CharT());
}

template class num_put<char, __narrow_out>;
template class num_put<unsigned short, __wide_out>;
template class num_put<wchar_t, __wchar_out>;

_VEK_END_NAMESPACE
