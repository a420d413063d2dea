// The time facets of named locales: their records are filled from the locale's time handle,
// which they hold through the category catalog for their whole life.
#include <vek/locale>

#include "locale/locale_catalog.h"

namespace _VEK {

namespace {

void __assign_names(basic_string<char>* __to, const char* const* __from, int __count) {
  for (int __i = 0; __i < __count; ++__i) {
    const char* __s = __from != 0 ? __from[__i] : 0;
    __to[__i] = __s != 0 ? __s : "";
  }
}

void __assign_text(basic_string<char>& __to, const char* __from) {
  __to = __from != 0 ? __from : "";
}

// The names in the record's order, then the formats; each computed string is copied at once.
void __fill_named_time_info(_Time_Info& __info, const _Locale_time* __time) {
  __assign_names(__info._M_weekdays, _Locale_abbrev_day_names(__time), 7);
  __assign_names(__info._M_weekdays + 7, _Locale_day_names(__time), 7);
  __assign_names(__info._M_months, _Locale_abbrev_month_names(__time), 12);
  __assign_names(__info._M_months + 12, _Locale_month_names(__time), 12);
  __assign_text(__info._M_designators[0], _Locale_am_string(__time));
  __assign_text(__info._M_designators[1], _Locale_pm_string(__time));
  __assign_text(__info._M_fmt_time, _Locale_time_format(__time));
  __assign_text(__info._M_fmt_date, _Locale_date_format(__time));
  __assign_text(__info._M_fmt_date_time, _Locale_date_time_format(__time));
  __assign_text(__info._M_fmt_long_date, _Locale_long_date_format(__time));
  __assign_text(__info._M_fmt_long_date_time, _Locale_long_date_time_format(__time));
}

// Fills a record, giving the handle back if that fails part-way.
void __fill_or_return(_Time_Info& __info, _Locale_time* __time) {
  try {
    __fill_named_time_info(__info, __time);
  } catch (...) {
    __return_time(__time);
    throw;
  }
}

}  // namespace

template <class _CharT, class _InputIter>
time_get_byname<_CharT, _InputIter>::time_get_byname(const char* __name, size_t __refs)
    : time_get<_CharT, _InputIter>(static_cast<_Locale_time*>(0), __refs),
      _M_time(__require_handle(__obtain_time(__name))) {
  __fill_or_return(this->_M_timeinfo, _M_time);
}

template <class _CharT, class _InputIter>
time_get_byname<_CharT, _InputIter>::~time_get_byname() {
  __return_time(_M_time);
}

template <class _CharT, class _InputIter>
time_base::dateorder time_get_byname<_CharT, _InputIter>::do_date_order() const {
  return __derive_date_order(_Locale_date_format(_M_time));
}

template <class _CharT, class _OutputIter>
time_put_byname<_CharT, _OutputIter>::time_put_byname(const char* __name, size_t __refs)
    : time_put<_CharT, _OutputIter>(static_cast<_Locale_time*>(0), __refs),
      _M_time(__require_handle(__obtain_time(__name))) {
  __fill_or_return(this->_M_timeinfo, _M_time);
}

template <class _CharT, class _OutputIter>
time_put_byname<_CharT, _OutputIter>::~time_put_byname() {
  __return_time(_M_time);
}

template class time_get_byname<char>;
template class time_put_byname<char>;
template class time_get_byname<unsigned short>;
template class time_put_byname<unsigned short>;

}  // namespace _VEK
