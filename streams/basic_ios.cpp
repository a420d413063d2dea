// basic_ios: state rules that depend on the buffer, locale caches, copying the format.
#include <vek/__basic_ios>
#include <vek/__numpunct>
#include <vek/streambuf>

_VEK_BEGIN_NAMESPACE

template <class _CharT, class _Traits>
basic_streambuf<_CharT, _Traits>* basic_ios<_CharT, _Traits>::rdbuf(
    basic_streambuf<_CharT, _Traits>* __sb) {
  basic_streambuf<_CharT, _Traits>* __old = _M_streambuf;
  _M_streambuf = __sb;
  _M_clear_nothrow(__sb != 0 ? goodbit : badbit);
  _M_check_exception_mask();
  return __old;
}

template <class _CharT, class _Traits>
void basic_ios<_CharT, _Traits>::clear(iostate __state) {
  _M_clear_nothrow(_M_streambuf != 0 ? __state : (__state | badbit));
  _M_check_exception_mask();
}

// The callbacks run while the caches still describe the old locale.
template <class _CharT, class _Traits>
locale basic_ios<_CharT, _Traits>::imbue(const locale& __loc) {
  locale __previous = ios_base::imbue(__loc);
  if (_M_streambuf != 0) _M_streambuf->pubimbue(__loc);
  _M_cached_ctype = __loc._M_get_facet(ctype<_CharT>::id);
  const locale::facet* __punct = __loc._M_get_facet(numpunct<_CharT>::id);
  _M_cached_numpunct = __punct;
  _M_cached_grouping = static_cast<const numpunct<_CharT>*>(__punct)->grouping();
  return __previous;
}

template <class _CharT, class _Traits>
void basic_ios<_CharT, _Traits>::init(basic_streambuf<_CharT, _Traits>* __sb) {
  rdbuf(__sb);
  imbue(locale());
  tie(0);
  _M_set_exception_mask(goodbit);
  _M_clear_nothrow(__sb != 0 ? goodbit : badbit);
  ios_base::flags(ios_base::skipws | ios_base::dec);
  ios_base::width(0);
  ios_base::precision(6);
  fill(widen(' '));
}

// The new mask is written without testing the state again: copyfmt itself never throws for
// a state that the mask covers.
template <class _CharT, class _Traits>
basic_ios<_CharT, _Traits>& basic_ios<_CharT, _Traits>::copyfmt(const basic_ios& __x) {
  _M_invoke_callbacks(erase_event);
  _M_copy_state(__x);
  _M_fill = __x._M_fill;
  _M_tied_ostream = __x._M_tied_ostream;
  _M_invoke_callbacks(copyfmt_event);
  _M_set_exception_mask(__x._M_get_exception_mask());
  return *this;
}

template <class _CharT, class _Traits>
void basic_ios<_CharT, _Traits>::_M_handle_exception(iostate __flag) {
  _M_setstate_nothrow(__flag);
  if ((_M_get_exception_mask() & __flag) != 0) throw;
}

template class basic_ios<char>;
template class basic_ios<unsigned short>;
template class basic_ios<wchar_t>;

_VEK_END_NAMESPACE
