// Locales built from names and from other locales by category, and their names.
#include <vek/locale>

#include <cstring>

#include "facets/codecvt_byname.h"
#include "facets/wchar_facet_indices.h"
#include "locale/locale_startup.h"
#include "platform_locale/c_locale.h"

_VEK_BEGIN_NAMESPACE

typedef locale::facet* (*__facet_maker)(const char* __name);

// One entry of a category: its index in every facet table and, for a named locale, how its
// facet is made. Entries whose named form does not exist yet share the classic facet.
struct __category_slot {
  size_t _M_index;
  __facet_maker _M_make;
};

// A category: the entries it fills in a facet table, and its key in composite names.
struct __category_def {
  const __category_slot* _M_slots;
  size_t _M_count;
  const char* _M_key;
};

namespace {

template <class _Facet>
locale::facet* __make(const char* __name) {
  return new _Facet(__name, 0);
}
// The stream-iterator facets of a named category are fresh objects of the plain classes.
template <class _Facet>
locale::facet* __make_plain(const char*) {
  return new _Facet(0);
}

const __category_slot __ctype_slots[] = {{2, __make<ctype_byname<char> >},
                                         {3, __make<codecvt_byname<char, char, int> >},
                                         {21, __make<ctype_byname<unsigned short> >},
                                         {22, __make<codecvt_byname<unsigned short, char, int> >},
                                         {__wchar_ctype_index, __make<ctype_byname<wchar_t> >},
                                         {__wchar_codecvt_index, __make<codecvt_byname<wchar_t, char, int> >}};
const __category_slot __numeric_slots[] = {
    {6, __make<numpunct_byname<char> >},          {12, __make_plain<num_get<char> >},
    {14, __make_plain<num_put<char> >},           {25, __make<numpunct_byname<unsigned short> >},
    {31, __make_plain<num_get<unsigned short> >}, {33, __make_plain<num_put<unsigned short> >},
    {__wchar_numpunct_index, __make<numpunct_byname<wchar_t> >},
    {__wchar_num_get_index, __make_plain<num_get<wchar_t> >},
    {__wchar_num_put_index, __make_plain<num_put<wchar_t> >}};
const __category_slot __time_slots[] = {{16, __make<time_get_byname<char> >},
                                        {18, __make<time_put_byname<char> >},
                                        {35, __make<time_get_byname<unsigned short> >},
                                        {37, __make<time_put_byname<unsigned short> >}};
const __category_slot __collate_slots[] = {{1, __make<collate_byname<char> >},
                                           {20, __make<collate_byname<unsigned short> >},
                                           {__wchar_collate_index, __make<collate_byname<wchar_t> >}};
const __category_slot __monetary_slots[] = {{5, __make<moneypunct_byname<char, false> >},
                                            {4, __make<moneypunct_byname<char, true> >},
                                            {8, __make_plain<money_get<char> >},
                                            {10, __make_plain<money_put<char> >},
                                            {24, __make<moneypunct_byname<unsigned short, false> >},
                                            {23, __make<moneypunct_byname<unsigned short, true> >},
                                            {27, __make_plain<money_get<unsigned short> >},
                                            {29, __make_plain<money_put<unsigned short> >}};
const __category_slot __messages_slots[] = {{7, __make<messages_byname<char> >},
                                            {26, __make<messages_byname<unsigned short> >}};

// The most entries one category fills: the facets of a named category are made into a local
// array of this size before any is stored.
constexpr size_t __most_category_slots = 16;

template <size_t _N>
constexpr __category_def __def(const __category_slot (&__s)[_N], const char* __key) {
  static_assert(_N <= __most_category_slots, "a category fills more entries than it can make");
  return __category_def{__s, _N, __key};
}

const __category_def __ctype_def = __def(__ctype_slots, "LC_CTYPE");
const __category_def __numeric_def = __def(__numeric_slots, "LC_NUMERIC");
const __category_def __time_def = __def(__time_slots, "LC_TIME");
const __category_def __collate_def = __def(__collate_slots, "LC_COLLATE");
const __category_def __monetary_def = __def(__monetary_slots, "LC_MONETARY");
const __category_def __messages_def = __def(__messages_slots, "LC_MESSAGES");

bool __is_unnamed(const char* __name) {
  return std::strcmp(__name, __unnamed_locale_name().c_str()) == 0;
}

// The name a locale built from a name keeps: the name itself, except that "POSIX", the classic
// locale, is named "C" as the classic locale is.
const char* __kept_name(const char* __name) {
  return std::strcmp(__name, "POSIX") == 0 ? "C" : __name;
}

// One category's part of a name in canonical form; a part that does not resolve stays as the
// source name wrote it.
void __category_part(char* (*__part_of)(const char*, char*), const char* __key, const char* __name,
                     char* __buffer) {
  if (__part_of(__name, __buffer) == 0) _Locale_category_text(__name, __key, __buffer);
}

}  // namespace

// --- filling categories -------------------------------------------------------------------

void _Locale::_M_copy_category(const __category_def& __def, _Locale_impl* __from) {
  for (size_t __i = 0; __i < __def._M_count; ++__i)
    insert(__from, locale::id(__def._M_slots[__i]._M_index));
}

// A composite name fills each category from its own part, so every name the library gives
// builds its locale again: a "C" part is the classic category, not a name to resolve.
void _Locale::_M_fill_category(const __category_def& __def, const char* __name) {
  char __default_name[_Locale_NAME_SIZE];
  if (__name == 0 || *__name == 0) __name = _Locale_user_default_name(__default_name);
  char __part[_Locale_NAME_SIZE];
  if (__name != 0) __name = _Locale_category_text(__name, __def._M_key, __part);
  if (__name == 0 || _Locale_is_classic_part(__name, &__def == &__ctype_def)) {
    _M_copy_category(__def, locale::classic()._M_body);
    return;
  }
  // Every facet is made before any is stored, so a failure leaves the category as it was.
  locale::facet* __made[__most_category_slots] = {};
  size_t __i = 0;
  try {
    for (; __i < __def._M_count; ++__i)
      if (__def._M_slots[__i]._M_make != 0) __made[__i] = __def._M_slots[__i]._M_make(__name);
  } catch (...) {
    while (__i-- > 0) delete __made[__i];
    throw;
  }
  for (__i = 0; __i < __def._M_count; ++__i) {
    const size_t __index = __def._M_slots[__i]._M_index;
    if (__made[__i] != 0)
      insert(__made[__i], __index, false);
    else
      insert(locale::classic()._M_body, locale::id(__index));
  }
}

void _Locale::insert_ctype_facets(const char* __name) { _M_fill_category(__ctype_def, __name); }
void _Locale::insert_numeric_facets(const char* __name) { _M_fill_category(__numeric_def, __name); }
void _Locale::insert_time_facets(const char* __name) { _M_fill_category(__time_def, __name); }
void _Locale::insert_collate_facets(const char* __name) { _M_fill_category(__collate_def, __name); }
void _Locale::insert_monetary_facets(const char* __name) {
  _M_fill_category(__monetary_def, __name);
}
void _Locale::insert_messages_facets(const char* __name) {
  _M_fill_category(__messages_def, __name);
}

// --- names of combined locales ------------------------------------------------------------

void __combine_names(_Locale* __loc, const char* __base_name, const char* __new_name, int __cat) {
  __cat &= locale::all;
  if (__cat == 0 || std::strcmp(__base_name, __new_name) == 0) {
    __loc->_M_locale_name = __base_name;
    return;
  }
  if (__cat == locale::all) {
    __loc->_M_locale_name = __new_name;
    return;
  }
  struct __part_def {
    int _M_cat;
    char* (*_M_part_of)(const char*, char*);
    const __category_def* _M_def;
  };
  static const __part_def __parts[5] = {{locale::ctype, _Locale_ctype_part, &__ctype_def},
                                        {locale::numeric, _Locale_numeric_part, &__numeric_def},
                                        {locale::time, _Locale_time_part, &__time_def},
                                        {locale::collate, _Locale_collate_part, &__collate_def},
                                        {locale::monetary, _Locale_monetary_part, &__monetary_def}};
  char __buffers[6][_Locale_NAME_SIZE];
  for (int __i = 0; __i < 5; ++__i) {
    const char* __source = (__cat & __parts[__i]._M_cat) ? __new_name : __base_name;
    __category_part(__parts[__i]._M_part_of, __parts[__i]._M_def->_M_key, __source, __buffers[__i]);
  }
  _Locale_messages_part((__cat & locale::messages) ? __new_name : __base_name, __buffers[5]);
  char __joined[_Locale_COMPOSITE_NAME_SIZE];
  _Locale_join_names(__joined, __buffers[0], __buffers[1], __buffers[2], __buffers[3], __buffers[4],
                     __buffers[5]);
  __loc->_M_locale_name = __joined;
}

// --- constructors -------------------------------------------------------------------------

namespace {

// Owns a locale implementation under construction until the constructor hands it over.
struct __building {
  _Locale* _M_loc;
  ~__building() { delete _M_loc; }
  _Locale* release() {
    _Locale* __l = _M_loc;
    _M_loc = 0;
    return __l;
  }
};

struct __category_order {
  int _M_cat;
  void (_Locale::*_M_fill)(const char*);
};

// The order in which categories are filled from a name.
const __category_order __fill_order[6] = {{locale::ctype, &_Locale::insert_ctype_facets},
                                          {locale::numeric, &_Locale::insert_numeric_facets},
                                          {locale::time, &_Locale::insert_time_facets},
                                          {locale::collate, &_Locale::insert_collate_facets},
                                          {locale::monetary, &_Locale::insert_monetary_facets},
                                          {locale::messages, &_Locale::insert_messages_facets}};

}  // namespace

locale::locale(const char* __name) : _M_body(0) {
  if (__name == 0) _M_throw_runtime_error(0);
  __building __b = {new _Locale(id::_S_max, __kept_name(__name))};
  for (const __category_order& __c : __fill_order) (__b._M_loc->*__c._M_fill)(__name);
  _M_body = __b.release();
}

locale::locale(const locale& __base, const char* __name, category __cat) : _M_body(0) {
  if (__name == 0 || __is_unnamed(__name)) _M_throw_runtime_error(__name);
  __building __b = {new _Locale(*__base._M_body)};
  const basic_string<char>& __base_name = __base._M_body->_M_locale_name;
  if (__is_unnamed(__base_name.c_str()))
    __b._M_loc->_M_locale_name = __base_name;
  else
    __combine_names(__b._M_loc, __base_name.c_str(), __kept_name(__name), __cat);
  for (const __category_order& __c : __fill_order)
    if (__cat & __c._M_cat) (__b._M_loc->*__c._M_fill)(__name);
  _M_body = __b.release();
}

locale::locale(const locale& __base, const locale& __other, category __cat) : _M_body(0) {
  __building __b = {new _Locale(*__base._M_body)};
  const char* __base_name = __base._M_body->_M_locale_name.c_str();
  const char* __other_name = __other._M_body->_M_locale_name.c_str();
  if (__is_unnamed(__base_name) || __is_unnamed(__other_name))
    __b._M_loc->_M_locale_name = __unnamed_locale_name();
  else
    __combine_names(__b._M_loc, __base_name, __other_name, __cat);
  struct __copy_order {
    int _M_cat;
    const __category_def* _M_def;
  };
  static const __copy_order __order[6] = {{collate, &__collate_def},   {ctype, &__ctype_def},
                                          {monetary, &__monetary_def}, {numeric, &__numeric_def},
                                          {time, &__time_def},         {messages, &__messages_def}};
  for (const __copy_order& __c : __order)
    if (__cat & __c._M_cat) __b._M_loc->_M_copy_category(*__c._M_def, __other._M_body);
  _M_body = __b.release();
}

_VEK_END_NAMESPACE
