// Narrow-stream input and output of complex values.
#include <vek/complex>
#include <vek/istream>
#include <vek/ostream>

// Writing sends the parts through the stream's own inserters between punctuation characters.
// Reading takes one character to choose between the parenthesised and the bare form, then lets the
// stream's extractors parse the numbers. The operators at the end pick the precision and forward
// to these two templates.
_VEK_BEGIN_NAMESPACE

namespace {

// The part as the stream's floating-point inserter takes it: float widens to double.
inline double __inserted(float __x) { return __x; }
inline double __inserted(double __x) { return __x; }
inline long double __inserted(long double __x) { return __x; }

template <class _Tp>
basic_ostream<char>& __put_complex(basic_ostream<char>& __os, const complex<_Tp>& __z) {
  __os._M_put_char('(');
  __os << __inserted(__z.real());
  __os._M_put_char(',');
  __os << __inserted(__z.imag());
  __os._M_put_char(')');
  return __os;
}

// Reads u, (u) or (u,v); the target changes only when the whole form was read.
template <class _Tp>
basic_istream<char>& __get_complex(basic_istream<char>& __is, complex<_Tp>& __z) {
  // The zeros stand for what the text omits: u and (u) both give an imaginary part of 0.
  _Tp __re = 0, __im = 0;
  char __c = 0;
  __is._M_formatted_get(__c);
  if (__c == '(') {
    __is >> __re;
    __c = 0;
    __is._M_formatted_get(__c);
    if (__c == ',') {
      __is >> __im;
      // Zero is no delimiter, so a read that stores nothing leaves a value that fails the test for
      // ')' instead of the old ','.
      __c = 0;
      __is._M_formatted_get(__c);
    }
    if (__c != ')') __is.setstate(ios_base::failbit);
  } else if (!__is.fail()) {
    // The character already belongs to the number: for 3.5 the '3' goes back before the extractor
    // reads 3.5. At the end of input the read has failed and there is nothing to put back.
    __is.putback(__c);
    __is >> __re;
  }
  if (!__is.fail()) __z = complex<_Tp>(__re, __im);
  return __is;
}

}  // namespace

basic_ostream<char>& operator<<(basic_ostream<char>& __os, const complex<float>& __z) {
  return __put_complex(__os, __z);
}
basic_ostream<char>& operator<<(basic_ostream<char>& __os, const complex<double>& __z) {
  return __put_complex(__os, __z);
}
basic_ostream<char>& operator<<(basic_ostream<char>& __os, const complex<long double>& __z) {
  return __put_complex(__os, __z);
}
basic_istream<char>& operator>>(basic_istream<char>& __is, complex<float>& __z) {
  return __get_complex(__is, __z);
}
basic_istream<char>& operator>>(basic_istream<char>& __is, complex<double>& __z) {
  return __get_complex(__is, __z);
}
basic_istream<char>& operator>>(basic_istream<char>& __is, complex<long double>& __z) {
  return __get_complex(__is, __z);
}

_VEK_END_NAMESPACE
