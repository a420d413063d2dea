// The category catalog: six chained hash tables of 193 buckets, one per category, mapping a
// locale name to its platform handle and the number of facets holding it, each with an index of
// its entries by handle for the facets that give their handle back. One spin lock guards all
// six, and is held through each platform open and close.
#include "locale/locale_catalog.h"

#include <vek/__threads>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "runtime/process_locks.h"

_VEK_BEGIN_NAMESPACE

namespace {

constexpr unsigned __bucket_count = 193;  // the first listed prime not below 100

struct __catalog_entry {
  __catalog_entry* _M_next;
  __catalog_entry* _M_next_by_handle;
  char* _M_key;
  void* _M_handle;  // null when the platform could not open the name
  unsigned long _M_holders;
};

struct __catalog_table {
  __catalog_entry* _M_buckets[__bucket_count];
  __catalog_entry* _M_by_handle[__bucket_count];  // the entries that hold a handle
};

}  // namespace

_MURX_mutex_base __catalog_lock;

namespace {

unsigned __hash_name(const char* __name) {
  unsigned __h = 0;
  for (; *__name; ++__name)
    __h = 5 * __h + static_cast<unsigned>(static_cast<signed char>(*__name));
  return __h % __bucket_count;
}

__catalog_entry* __find_by_name(__catalog_table* __t, const char* __name) {
  for (__catalog_entry* __e = __t->_M_buckets[__hash_name(__name)]; __e; __e = __e->_M_next)
    if (std::strcmp(__e->_M_key, __name) == 0) return __e;
  return 0;
}

unsigned __hash_handle(const void* __handle) {
  return static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(__handle) / 16 % __bucket_count);
}

// Files an entry that has just got its handle in the handle index.
void __index_handle(__catalog_table* __t, __catalog_entry* __e) {
  __catalog_entry** __bucket = &__t->_M_by_handle[__hash_handle(__e->_M_handle)];
  __e->_M_next_by_handle = *__bucket;
  *__bucket = __e;
}

// The link to the entry holding a handle in the handle index, or null. Entries are filed under
// the name asked for, which is the handle's canonical name only when the locale was made from
// one, so the entry is found by its handle: the last holder then always closes the handle,
// whatever name opened it.
__catalog_entry** __find_by_handle(__catalog_table* __t, void* __handle) {
  for (__catalog_entry** __p = &__t->_M_by_handle[__hash_handle(__handle)]; *__p;
       __p = &(*__p)->_M_next_by_handle)
    if ((*__p)->_M_handle == __handle) return __p;
  return 0;
}

// The link to an entry in its name's bucket.
__catalog_entry** __link_in_name_bucket(__catalog_table* __t, __catalog_entry* __e) {
  __catalog_entry** __p = &__t->_M_buckets[__hash_name(__e->_M_key)];
  while (*__p != __e) __p = &(*__p)->_M_next;
  return __p;
}

// Lock held. Adds an entry for name with no holders, opening its handle; null when out of
// memory (nothing is then cached).
template <class _Handle>
__catalog_entry* __add_entry(__catalog_table* __t, const char* __name,
                             _Handle* (*__open)(const char*)) {
  __catalog_entry* __e = static_cast<__catalog_entry*>(std::malloc(sizeof(__catalog_entry)));
  char* __key = static_cast<char*>(std::malloc(std::strlen(__name) + 1));
  if (__e == 0 || __key == 0) {
    std::free(__e);
    std::free(__key);
    return 0;
  }
  std::strcpy(__key, __name);
  __e->_M_key = __key;
  __e->_M_handle = __open(__name);
  __e->_M_holders = 0;
  __catalog_entry** __bucket = &__t->_M_buckets[__hash_name(__name)];
  __e->_M_next = *__bucket;
  *__bucket = __e;
  if (__e->_M_handle != 0) __index_handle(__t, __e);
  return __e;
}

// One category: its table and its platform calls.
template <class _Handle>
struct __category {
  __catalog_table* _M_table;
  _Handle* (*_M_open)(const char*);
  void (*_M_close)(_Handle*);

  _Handle* obtain(const char* __name) {
    _MURX_auto_lock __guard(__catalog_lock);
    if (_M_table == 0) {
      _M_table = static_cast<__catalog_table*>(std::calloc(1, sizeof(__catalog_table)));
      if (_M_table == 0) return 0;
    }
    char __default_name[_Locale_NAME_SIZE];
    if (__name == 0 || *__name == 0) {
      __name = _Locale_user_default_name(__default_name);
      if (__name == 0 || *__name == 0) __name = "C";
    }
    __catalog_entry* __e = __find_by_name(_M_table, __name);
    if (__e == 0)
      __e = __add_entry(_M_table, __name, _M_open);
    else if (__e->_M_handle == 0)
      __retry_open(_M_table, __e, __name);
    if (__e == 0) return 0;
    ++__e->_M_holders;
    return static_cast<_Handle*>(__e->_M_handle);
  }

  // An entry without a handle asks the platform again: its open may have failed for want of
  // memory, and a name that resolves must not stay unusable for the rest of the process. The
  // holders counted while the handle was null never give their count back, so counting starts
  // afresh with the handle.
  void __retry_open(__catalog_table* __t, __catalog_entry* __e, const char* __name) {
    __e->_M_handle = _M_open(__name);
    if (__e->_M_handle == 0) return;
    __e->_M_holders = 0;
    __index_handle(__t, __e);
  }

  void release(_Handle* __handle) {
    _MURX_auto_lock __guard(__catalog_lock);
    if (__handle == 0 || _M_table == 0) return;
    __catalog_entry** __handle_link = __find_by_handle(_M_table, __handle);
    if (__handle_link == 0) return;
    __catalog_entry* __e = *__handle_link;
    if (--__e->_M_holders != 0) return;
    _M_close(__handle);
    *__handle_link = __e->_M_next_by_handle;
    *__link_in_name_bucket(_M_table, __e) = __e->_M_next;
    std::free(__e->_M_key);
    std::free(__e);
  }

  long holders(const char* __name) {
    _MURX_auto_lock __guard(__catalog_lock);
    __catalog_entry* __e = _M_table != 0 ? __find_by_name(_M_table, __name) : 0;
    return __e != 0 ? static_cast<long>(__e->_M_holders) : -1;
  }
};

__category<_Locale_ctype> __ctype_category = {0, _Locale_open_ctype, _Locale_close_ctype};
__category<_Locale_numeric> __numeric_category = {0, _Locale_open_numeric, _Locale_close_numeric};
__category<_Locale_collate> __collate_category = {0, _Locale_open_collate, _Locale_close_collate};
__category<_Locale_monetary> __monetary_category = {0, _Locale_open_monetary,
                                                    _Locale_close_monetary};
__category<_Locale_time> __time_category = {0, _Locale_open_time, _Locale_close_time};
__category<_Locale_messages> __messages_category = {0, _Locale_open_messages,
                                                    _Locale_close_messages};

}  // namespace

_Locale_ctype* __obtain_ctype(const char* __name) { return __ctype_category.obtain(__name); }
_Locale_numeric* __obtain_numeric(const char* __name) { return __numeric_category.obtain(__name); }
_Locale_collate* __obtain_collate(const char* __name) { return __collate_category.obtain(__name); }
_Locale_monetary* __obtain_monetary(const char* __name) {
  return __monetary_category.obtain(__name);
}
_Locale_time* __obtain_time(const char* __name) { return __time_category.obtain(__name); }
_Locale_messages* __obtain_messages(const char* __name) {
  return __messages_category.obtain(__name);
}

void __return_ctype(_Locale_ctype* __h) { __ctype_category.release(__h); }
void __return_numeric(_Locale_numeric* __h) { __numeric_category.release(__h); }
void __return_collate(_Locale_collate* __h) { __collate_category.release(__h); }
void __return_monetary(_Locale_monetary* __h) { __monetary_category.release(__h); }
void __return_time(_Locale_time* __h) { __time_category.release(__h); }
void __return_messages(_Locale_messages* __h) { __messages_category.release(__h); }

long __catalog_ctype_holders(const char* __name) { return __ctype_category.holders(__name); }
long __catalog_numeric_holders(const char* __name) { return __numeric_category.holders(__name); }

_VEK_END_NAMESPACE
