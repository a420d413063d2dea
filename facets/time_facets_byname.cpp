// The time facets of named locales: their records are filled from the locale's time handle,
// which they hold through the category catalog for their whole life. The wide facets also
// keep the record's texts converted from the locale's code page, and read and write those.
#include <vek/locale>

#include <algorithm>

#include "facets/handle_text.h"
#include "locale/locale_catalog.h"

_VEK_BEGIN_NAMESPACE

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

// The record's texts in their order, each pointer with the count of texts from it on.
struct __record_texts {
  const basic_string<char>* _M_narrow;
  basic_string<unsigned short>* _M_wide;
  int _M_count;
};

int __list_texts(__wide_time_info& __to, const _Time_Info& __from, __record_texts* __list) {
  const __record_texts __texts[] = {
      {__from._M_weekdays, __to._M_weekdays, 14},
      {__from._M_months, __to._M_months, 24},
      {__from._M_designators, __to._M_designators, 2},
      {&__from._M_fmt_time, &__to._M_fmt_time, 1},
      {&__from._M_fmt_date, &__to._M_fmt_date, 1},
      {&__from._M_fmt_date_time, &__to._M_fmt_date_time, 1},
      {&__from._M_fmt_long_date, &__to._M_fmt_long_date, 1},
      {&__from._M_fmt_long_date_time, &__to._M_fmt_long_date_time, 1},
  };
  const int __n = sizeof __texts / sizeof __texts[0];
  for (int __i = 0; __i < __n; ++__i) __list[__i] = __texts[__i];
  return __n;
}

// All texts joined by zero bytes, which convert to zero units in every code page, so that the
// record takes one conversion. False when the pieces do not come back one for one.
bool __convert_joined(const __record_texts* __list, int __n, int __code_page) {
  basic_string<char> __joined;
  for (int __i = 0; __i < __n; ++__i)
    for (int __k = 0; __k < __list[__i]._M_count; ++__k) {
      __joined.append(__list[__i]._M_narrow[__k]);
      __joined.push_back(0);
    }
  const basic_string<unsigned short> __wide =
      __handle_text(__joined.data(), __joined.size(), __code_page);
  size_t __at = 0;
  for (int __i = 0; __i < __n; ++__i)
    for (int __k = 0; __k < __list[__i]._M_count; ++__k) {
      const size_t __end = __wide.find(static_cast<unsigned short>(0), __at);
      if (__end == basic_string<unsigned short>::npos) return false;
      __list[__i]._M_wide[__k].assign(__wide.data() + __at, __end - __at);
      __at = __end + 1;
    }
  return __at == __wide.size();
}

// The narrow facets keep nothing beside their record.
void __convert_texts(__no_time_texts&, const _Time_Info&, int) {}

void __convert_texts(__wide_time_info& __to, const _Time_Info& __from, int __code_page) {
  __record_texts __list[8];
  const int __n = __list_texts(__to, __from, __list);
  if (__convert_joined(__list, __n, __code_page)) return;
  for (int __i = 0; __i < __n; ++__i)  // one at a time: a text that does not convert is empty
    for (int __k = 0; __k < __list[__i]._M_count; ++__k)
      __list[__i]._M_wide[__k] =
          __handle_text_as<unsigned short>(__list[__i]._M_narrow[__k].c_str(), __code_page);
}

// Fills a record and the texts kept beside it, giving the handle back if that fails part-way.
template <class _Texts>
void __fill_or_return(_Time_Info& __info, _Texts& __texts, _Locale_time* __time) {
  try {
    __fill_named_time_info(__info, __time);
    __convert_texts(__texts, __info, _Locale_code_page(__time));
  } catch (...) {
    __return_time(__time);
    throw;
  }
}

// The record a facet reads and writes: its own for char, the converted texts for the wide one.
const _Time_Info& __record_of(const _Time_Info& __info, const __no_time_texts&) { return __info; }
const __wide_time_info& __record_of(const _Time_Info&, const __wide_time_info& __texts) {
  return __texts;
}

// Writes the text of one directive from converted texts.
template <class _CharT, class _OutIt>
_OutIt __put_time_directive(_OutIt __s, const ios_base&, const ::tm* __t, char __format,
                            char __modifier, const __wide_time_info& __info) {
  unsigned short __local[__time_directive_buffer_size];
  const size_t __n = __time_directive_text(__local, __time_directive_buffer_size, __format,
                                           __modifier, __info, __t);
  if (__n <= __time_directive_buffer_size) return std::copy(__local, __local + __n, __s);
  basic_string<unsigned short> __block(__n, 0);
  __time_directive_text(&__block[0], __n, __format, __modifier, __info, __t);
  return std::copy(__block.begin(), __block.end(), __s);
}

}  // namespace

template <class _CharT, class _InputIter>
time_get_byname<_CharT, _InputIter>::time_get_byname(const char* __name, size_t __refs)
    : time_get<_CharT, _InputIter>(static_cast<_Locale_time*>(0), __refs),
      _M_time(__require_handle(__obtain_time(__name))) {
  __fill_or_return(this->_M_timeinfo, _M_texts, _M_time);
}

template <class _CharT, class _InputIter>
time_get_byname<_CharT, _InputIter>::~time_get_byname() {
  __return_time(_M_time);
}

template <class _CharT, class _InputIter>
time_base::dateorder time_get_byname<_CharT, _InputIter>::do_date_order() const {
  return __derive_date_order(_Locale_date_format(_M_time));
}

template <class _CharT, class _InputIter>
_InputIter time_get_byname<_CharT, _InputIter>::do_get_time(iter_type __s, iter_type __end,
                                                            ios_base&, int& __err,
                                                            ::tm* __t) const {
  return this->_M_get_time(__s, __end, __err, __t, __record_of(this->_M_timeinfo, _M_texts));
}

template <class _CharT, class _InputIter>
_InputIter time_get_byname<_CharT, _InputIter>::do_get_date(iter_type __s, iter_type __end,
                                                            ios_base&, int& __err,
                                                            ::tm* __t) const {
  return this->_M_get_date(__s, __end, __err, __t, __record_of(this->_M_timeinfo, _M_texts));
}

template <class _CharT, class _InputIter>
_InputIter time_get_byname<_CharT, _InputIter>::do_get_weekday(iter_type __s, iter_type __end,
                                                               ios_base&, int& __err,
                                                               ::tm* __t) const {
  return this->_M_get_weekday(__s, __end, __err, __t, __record_of(this->_M_timeinfo, _M_texts));
}

template <class _CharT, class _InputIter>
_InputIter time_get_byname<_CharT, _InputIter>::do_get_monthname(iter_type __s, iter_type __end,
                                                                 ios_base&, int& __err,
                                                                 ::tm* __t) const {
  return this->_M_get_monthname(__s, __end, __err, __t, __record_of(this->_M_timeinfo, _M_texts));
}

template <class _CharT, class _OutputIter>
time_put_byname<_CharT, _OutputIter>::time_put_byname(const char* __name, size_t __refs)
    : time_put<_CharT, _OutputIter>(static_cast<_Locale_time*>(0), __refs),
      _M_time(__require_handle(__obtain_time(__name))) {
  __fill_or_return(this->_M_timeinfo, _M_texts, _M_time);
}

template <class _CharT, class _OutputIter>
time_put_byname<_CharT, _OutputIter>::~time_put_byname() {
  __return_time(_M_time);
}

template <class _CharT, class _OutputIter>
_OutputIter time_put_byname<_CharT, _OutputIter>::do_put(iter_type __s, ios_base& __f, char_type,
                                                         const ::tm* __t, char __format,
                                                         char __modifier) const {
  return __put_time_directive<_CharT>(__s, __f, __t, __format, __modifier,
                                      __record_of(this->_M_timeinfo, _M_texts));
}

template class time_get_byname<char>;
template class time_put_byname<char>;
template class time_get_byname<unsigned short>;
template class time_put_byname<unsigned short>;

_VEK_END_NAMESPACE
