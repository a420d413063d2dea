// Internal: the category catalog, which lets every facet made from one name share one
// platform handle per category.
#ifndef VEK_LOCALE_LOCALE_CATALOG_H
#define VEK_LOCALE_LOCALE_CATALOG_H

#include <vek/__locale>

#include "platform_locale/c_locale.h"

_VEK_BEGIN_NAMESPACE

// Each returns the category's handle for name (null or "" meaning the user's default
// locale), or null when the platform cannot make one; each success is one holding.
_Locale_ctype* __obtain_ctype(const char* __name);
_Locale_numeric* __obtain_numeric(const char* __name);
_Locale_collate* __obtain_collate(const char* __name);
_Locale_monetary* __obtain_monetary(const char* __name);
_Locale_time* __obtain_time(const char* __name);
_Locale_messages* __obtain_messages(const char* __name);

// Each gives one holding back; the last closes the handle. A null handle is ignored.
void __return_ctype(_Locale_ctype* __handle);
void __return_numeric(_Locale_numeric* __handle);
void __return_collate(_Locale_collate* __handle);
void __return_monetary(_Locale_monetary* __handle);
void __return_time(_Locale_time* __handle);
void __return_messages(_Locale_messages* __handle);

// The handle an obtain call gave, or "locale error" when the platform could not make one: the
// first step of every named facet's constructor.
template <class _Handle> _Handle* __require_handle(_Handle* __handle) {
  if (__handle == 0) locale::_M_throw_runtime_error(0);
  return __handle;
}

// For tests: the number of holders of name's entry in the ctype or numeric table, or -1 when
// the table has no such entry.
long __catalog_ctype_holders(const char* __name);
long __catalog_numeric_holders(const char* __name);

_VEK_END_NAMESPACE

#endif
