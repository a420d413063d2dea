// locale handles, facet tables and the reference protocol between locales and facets.
#include <vek/__ios_base>
#include <vek/__locale>
#include <vek/stdexcept>

#include <atomic>
#include <clocale>
#include <cstring>
#include <typeinfo>

#include "facets/wchar_facet_indices.h"
#include "locale/locale_startup.h"
#include "runtime/counts.h"
#include "runtime/process_locks.h"
#include "runtime/thread_block.h"

_VEK_BEGIN_NAMESPACE

size_t locale::id::_S_max = __fixed_facet_index_end;
long ios_base::_Loc_init::_S_count = 0;

_MURX_mutex_base __global_locale_lock;
_MURX_mutex_base __facet_id_lock;

namespace {

// A thread keeps the global implementation it last read, one reference to it and the
// generation it read it in, so that a default locale is a check of the generation and a count
// increment, with no lock, for as long as the global locale stays the same. Every
// locale::global advances the generation by 2 under the global-locale lock: it stays odd and
// never equals the 0 of a thread with nothing cached, even once it wraps around. It sits alone
// on its cache line, so that no write nearby evicts it from the readers' caches.
alignas(64) std::atomic<unsigned long> __global_generation(1);

// A thread's own handle on a counted global implementation: the same facet table and name,
// and a count of its own, so that the default locales of one thread (every stream takes
// several) count on a cache line that other threads do not write; it is aligned to a line of
// its own, since the views of several threads are made at about the same time and would sit
// side by side. It holds one reference to the implementation it stands for, which is never
// itself a view.
class alignas(64) __global_view : public _Locale_impl {
 public:
  explicit __global_view(_Locale_impl* __origin)  // takes over one reference to origin
      : _Locale_impl(*__origin), _M_origin(__origin) {
    _M_count.store(1, __order_relaxed);
  }
  ~__global_view() override { _M_origin->decr(); }
  void incr() override { __count_up(_M_count); }
  void decr() override {
    if (__count_down(_M_count)) delete this;
  }

  _Locale_impl* const _M_origin;

 private:
  __atomic_cell<long> _M_count;
};

// The implementation a body stands for: itself, or the one a view shows.
_Locale_impl* __origin_of(_Locale_impl* __impl) {
  return typeid(*__impl) == typeid(__global_view) ? static_cast<__global_view*>(__impl)->_M_origin
                                                  : __impl;
}

// The classic implementation (of exactly the base class) is never counted: it needs no view.
bool __is_counted(_Locale_impl* __impl) { return typeid(*__impl) != typeid(_Locale_impl); }

// Gives up the cached reference; the next default locale reads the global one afresh. A block
// with nothing cached (the shared empty ones among them) is not written.
void __drop_thread_global(__thread_block& __t) {
  _Locale_impl* __cached = __t._M_global_impl;
  if (__cached == 0) return;
  __t._M_global_generation = 0;
  __t._M_global_impl = 0;
  __cached->decr();
}

// Makes impl (counted once for the cache) the calling thread's cached global implementation
// of that generation, releasing the one it replaces.
void __cache_thread_global(__thread_block& __t, _Locale_impl* __impl,
                           unsigned long __generation) {
  __drop_thread_global(__t);
  __t._M_global_impl = __impl;
  __t._M_global_generation = __generation;
}

// The global implementation with one reference for the caller, read under the lock; the
// calling thread caches it (a view of it, when it is counted) on the way.
_Locale_impl* __refresh_thread_global() {
  _Locale_impl* __impl;
  unsigned long __generation;
  {
    _MURX_auto_lock __guard(__global_locale_lock);
    __impl = __global_locale_impl;
    __generation = __global_generation.load(std::memory_order_relaxed);
    __impl->incr();
  }
  __thread_block* __own = __open_thread_block();
  if (__own == 0) return __impl;  // the thread has ended: nothing is cached any more
  if (__is_counted(__impl)) {
    try {
      __impl = new __global_view(__impl);
    } catch (...) {
      __impl->decr();
      throw;
    }
  }
  __impl->incr();  // the caller's; the first one stays with the cache
  __cache_thread_global(*__own, __impl, __generation);
  return __impl;
}

// The global implementation with one reference for the caller. The cached one is still
// alive (the cache holds a reference) and still global unless the generation moved on.
_Locale_impl* __acquire_global() {
  __thread_block& __t = *__caller_thread_block();
  if (__t._M_global_generation != __global_generation.load(std::memory_order_acquire))
    return __refresh_thread_global();
  __t._M_global_impl->incr();
  return __t._M_global_impl;
}

// The platform's bad_cast, carrying this library's message.
class __vek_bad_cast : public std::bad_cast {
 public:
  const char* what() const noexcept override { return "bad cast"; }
};

bool __is_unnamed(const basic_string<char>& __name) {
  return __name == __unnamed_locale_name();
}
}  // namespace

void __drop_thread_global_locale(__thread_block& __block) { __drop_thread_global(__block); }

// --- facets and implementations -------------------------------------------------------------

locale::facet::~facet() {}

_Locale_impl::_Locale_impl(const char* __name)
    : _M_facet_table(0), _M_facet_count(0), _M_locale_name(__name) {}

_Locale_impl::_Locale_impl(const _Locale_impl& __x)
    : _M_facet_table(__x._M_facet_table),
      _M_facet_count(__x._M_facet_count),
      _M_locale_name(__x._M_locale_name) {}

_Locale_impl::~_Locale_impl() {}
void _Locale_impl::incr() {}
void _Locale_impl::decr() {}

void _Locale_impl::_M_throw_bad_cast() { throw __vek_bad_cast(); }

_Locale::_Locale(size_t __n, const char* __name)
    : _Locale_impl(__name), _Refcount_Base(1), _M_facet_store(__n, static_cast<void*>(0)) {
  _M_sync_table();
}

_Locale::_Locale(const _Locale_impl& __from)
    : _Locale_impl(__from._M_locale_name.c_str()),
      _Refcount_Base(1),
      _M_facet_store(__from._M_facet_count, static_cast<void*>(0)) {
  for (size_t __i = 0; __i < __from._M_facet_count; ++__i)
    _M_facet_store[__i] = __from._M_facet_table[__i];
  _M_count_owned_facets();
  _M_sync_table();
}

_Locale::_Locale(const _Locale& __x) : _Locale(static_cast<const _Locale_impl&>(__x)) {}

_Locale::~_Locale() {
  for (size_t __i = 1; __i < _M_facet_store.size(); ++__i) remove(__i);
}

void _Locale::incr() { __count_up(_M_ref_count); }

void _Locale::decr() {
  if (__count_down(_M_ref_count)) delete this;
}

void _Locale::_M_sync_table() {
  _M_facet_table = reinterpret_cast<locale::facet**>(_M_facet_store.begin());
  _M_facet_count = _M_facet_store.size();
}

// The copied entries share the source's facets: each owned one gains this table's reference.
void _Locale::_M_count_owned_facets() {
  for (size_t __i = 1; __i < _M_facet_store.size(); ++__i) {
    locale::facet* __f = static_cast<locale::facet*>(_M_facet_store[__i]);
    if (__f != 0 && __f->_M_owned) __count_up(__f->_M_ref_count);
  }
}

void _Locale::remove(size_t __n) {
  if (__n == 0 || __n >= _M_facet_store.size()) return;
  locale::facet* __f = static_cast<locale::facet*>(_M_facet_store[__n]);
  if (__f != 0 && __f->_M_owned && __count_down(__f->_M_ref_count)) delete __f;
  _M_facet_store[__n] = 0;
}

// Counting the new facet before removing the old one keeps a facet that replaces itself alive.
locale::facet* _Locale::insert(locale::facet* __f, size_t __n, bool __add_ref) {
  if (__f == 0 || __n == 0) return 0;
  if (__n >= _M_facet_store.size()) {
    _M_facet_store.resize(__n + 1, 0);
    _M_sync_table();
  }
  if (__add_ref) __count_up(__f->_M_ref_count);
  remove(__n);
  _M_facet_store[__n] = __f;
  return __f;
}

void _Locale::insert(_Locale_impl* __from, const locale::id& __n) {
  const size_t __index = __n._M_number;
  remove(__index);
  if (__index != 0 && __index < __from->_M_facet_count)
    insert(__from->_M_facet_table[__index], __index, true);
}

// --- locale -------------------------------------------------------------------------------

locale::locale() : _M_body(__acquire_global()) {}

locale::locale(const locale& __x) : _M_body(__x._M_body) { _M_body->incr(); }

locale::locale(_Locale_impl* __impl) : _M_body(__impl) {}

locale::locale(_Locale_impl* __impl, bool __copy) : _M_body(__impl) {
  if (__copy) {
    _Locale* __own = new _Locale(*__impl);
    __own->_M_locale_name = __unnamed_locale_name();
    _M_body = __own;
  } else {
    _M_body->incr();
  }
}

locale::~locale() { _M_body->decr(); }

const locale& locale::operator=(const locale& __x) {
  if (_M_body != __x._M_body) {
    _M_body->decr();
    __x._M_body->incr();
    _M_body = __x._M_body;
  }
  return *this;
}

basic_string<char> locale::name() const { return _M_body->_M_locale_name; }

bool locale::operator==(const locale& __x) const {
  if (_M_body == __x._M_body || __origin_of(_M_body) == __origin_of(__x._M_body)) return true;
  const basic_string<char>& __a = _M_body->_M_locale_name;
  return __a == __x._M_body->_M_locale_name && !__is_unnamed(__a);
}

// The global variable's reference to the previous implementation passes to the result. The
// calling thread drops its cached reference at once, so that it keeps nothing of the previous
// global locale: once the caller lets go of every copy, that one is gone. Other threads give
// up theirs at their next default locale or when they end.
locale locale::global(const locale& __loc) {
  _Locale_impl* const __impl = __origin_of(__loc._M_body);
  _Locale_impl* __previous;
  __impl->incr();
  {
    _MURX_auto_lock __guard(__global_locale_lock);
    __previous = __global_locale_impl;
    __global_locale_impl = __impl;
    __global_generation.fetch_add(2, std::memory_order_release);
  }
  __drop_thread_global(*__caller_thread_block());
  if (!__is_unnamed(__loc._M_body->_M_locale_name))
    std::setlocale(LC_ALL, __loc._M_body->_M_locale_name.c_str());
  return locale(__previous);
}

locale::facet* locale::_M_get_facet(const id& __n) const {
  const size_t __i = __n._M_number;
  return __i < _M_body->_M_facet_count ? _M_body->_M_facet_table[__i] : 0;
}

locale::facet* locale::_M_use_facet(const id& __n) const {
  facet* __f = _M_get_facet(__n);
  if (__f == 0) _Locale_impl::_M_throw_bad_cast();
  return __f;
}

void locale::_M_insert(facet* __f, id& __n) {
  if (__f == 0) return;
  if (__n._M_number == 0) {
    _MURX_auto_lock __guard(__facet_id_lock);
    if (__n._M_number == 0) __n._M_number = id::_S_max++;
  }
  static_cast<_Locale*>(_M_body)->insert(__f, __n._M_number, false);
}

void locale::_M_release_unplaced(facet* __f) {
  if (__f != 0 && __f->_M_owned && __f->_M_get() == 1) delete __f;
}

void locale::_M_throw_runtime_error(const char* __name) {
  if (__name == 0) throw runtime_error("locale error");
  static const char __prefix[] = "bad locale name: ";
  char __message[256];
  const size_t __prefix_len = sizeof __prefix - 1;
  const size_t __keep = strnlen(__name, sizeof __message - 1 - __prefix_len);
  std::memcpy(__message, __prefix, __prefix_len);
  std::memcpy(__message + __prefix_len, __name, __keep);
  __message[__prefix_len + __keep] = 0;
  throw runtime_error(__message);
}

void locale::_S_initialize() {
  __assign_facet_ids();
  __global_locale_impl = _Locale_impl::make_classic_locale();
}

void locale::_S_uninitialize() { __global_locale_impl->decr(); }

// --- start-up -----------------------------------------------------------------------------

ios_base::_Loc_init::_Loc_init() {
  if (_S_count++ == 0) locale::_S_initialize();
}

ios_base::_Loc_init::~_Loc_init() {
  if (--_S_count == 0) locale::_S_uninitialize();
}

__locale_startup_record::__locale_startup_record() { ios_base::_Loc_init::_S_count = 1; }

__locale_startup_record::~__locale_startup_record() {
  if (--ios_base::_Loc_init::_S_count == 0) __global_locale_impl->decr();
}

__classic_locale_release::~__classic_locale_release() { locale::classic()._M_body->decr(); }

_VEK_END_NAMESPACE
