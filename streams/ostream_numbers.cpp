// basic_ostream: the arithmetic inserters, which hand the value to the stream locale's
// num_put facet.
#include <vek/iterator>
#include <vek/locale>
#include <vek/ostream>

_VEK_BEGIN_NAMESPACE

// Formatting, padding and the width reset are the facet's; the stream only turns a refused
// character or an exception into badbit. The facet is looked up in the stream's own locale:
// nothing during the output replaces that locale, so no copy is needed to keep it alive.
template <class _CharT, class _Traits, class _Number>
basic_ostream<_CharT, _Traits>& _M_put_num(basic_ostream<_CharT, _Traits>& __os, _Number __x) {
  typedef ostreambuf_iterator<_CharT, _Traits> _Iter;
  _Osentry<_CharT, _Traits> __guard(__os);
  bool __failed = true;
  if (__guard) {
    try {
      _CharT __fill = __os.fill();
      const num_put<_CharT, _Iter>& __facet = use_facet<num_put<_CharT, _Iter> >(__os._M_getloc());
      __failed = __facet.put(_Iter(__os.rdbuf()), __os, __fill, __x).failed();
    } catch (...) {
      __os._M_handle_exception(ios_base::badbit);
    }
  }
  if (__failed) __os.setstate(ios_base::badbit);
  return __os;
}

namespace {

// A negative short or int printed in hexadecimal or octal shows the digits of its 32-bit
// pattern, as where long is 32 bits wide: where long is wider, it travels as the long of that
// pattern, which those bases print alike.
template <class _CharT, class _Traits>
basic_ostream<_CharT, _Traits>& _M_put_int(basic_ostream<_CharT, _Traits>& __os, int __x) {
  long __v = __x;
  if (sizeof(long) > sizeof(int) && __x < 0) {
    const ios_base::fmtflags __base = __os.flags() & ios_base::basefield;
    if (__base == ios_base::hex || __base == ios_base::oct)
      __v = static_cast<long>(static_cast<unsigned int>(__x));
  }
  return _M_put_num(__os, __v);
}

}  // namespace

// short and int travel as long, their unsigned twins as unsigned long, float as double.
#define _VEK_OSTREAM_INSERTER(_Arg, _As, _Put)                                           \
  template <class _CharT, class _Traits>                                                 \
  basic_ostream<_CharT, _Traits>& basic_ostream<_CharT, _Traits>::operator<<(_Arg __x) { \
    return _Put(*this, static_cast<_As>(__x));                                           \
  }                                                                                      \
  template basic_ostream<char>& basic_ostream<char>::operator<<(_Arg);                   \
  template basic_ostream<unsigned short>& basic_ostream<unsigned short>::operator<<(_Arg);  \
  template basic_ostream<wchar_t>& basic_ostream<wchar_t>::operator<<(_Arg);
_VEK_OSTREAM_INSERTER(short, int, _M_put_int)
_VEK_OSTREAM_INSERTER(unsigned short, unsigned long, _M_put_num)
_VEK_OSTREAM_INSERTER(int, int, _M_put_int)
_VEK_OSTREAM_INSERTER(unsigned int, unsigned long, _M_put_num)
_VEK_OSTREAM_INSERTER(long, long, _M_put_num)
_VEK_OSTREAM_INSERTER(unsigned long, unsigned long, _M_put_num)
_VEK_OSTREAM_INSERTER(long long, long long, _M_put_num)
_VEK_OSTREAM_INSERTER(unsigned long long, unsigned long long, _M_put_num)
_VEK_OSTREAM_INSERTER(float, double, _M_put_num)
_VEK_OSTREAM_INSERTER(double, double, _M_put_num)
_VEK_OSTREAM_INSERTER(long double, long double, _M_put_num)
_VEK_OSTREAM_INSERTER(const void*, const void*, _M_put_num)
_VEK_OSTREAM_INSERTER(bool, bool, _M_put_num)
#undef _VEK_OSTREAM_INSERTER

#define _VEK_PUT_NUM_INSTANTIATE(_CharT, _Number)                   \
  template basic_ostream<_CharT, char_traits<_CharT> >& _M_put_num( \
      basic_ostream<_CharT, char_traits<_CharT> >&, _Number);
#define _VEK_PUT_NUM_INSTANTIATE_ALL(_CharT)           \
  _VEK_PUT_NUM_INSTANTIATE(_CharT, long)               \
  _VEK_PUT_NUM_INSTANTIATE(_CharT, unsigned long)      \
  _VEK_PUT_NUM_INSTANTIATE(_CharT, long long)          \
  _VEK_PUT_NUM_INSTANTIATE(_CharT, unsigned long long) \
  _VEK_PUT_NUM_INSTANTIATE(_CharT, double)             \
  _VEK_PUT_NUM_INSTANTIATE(_CharT, long double)        \
  _VEK_PUT_NUM_INSTANTIATE(_CharT, const void*)        \
  _VEK_PUT_NUM_INSTANTIATE(_CharT, bool)
_VEK_PUT_NUM_INSTANTIATE_ALL(char)
_VEK_PUT_NUM_INSTANTIATE_ALL(unsigned short)
_VEK_PUT_NUM_INSTANTIATE_ALL(wchar_t)

_VEK_END_NAMESPACE
