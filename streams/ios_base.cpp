// ios_base: format state, stream state and its exception mask, user storage, callbacks.
#include <vek/__ios_base>

#include <cstdint>
#include <cstdlib>
#include <cstring>

_VEK_BEGIN_NAMESPACE

int ios_base::_S_index = 0;
_MURX_mutex_base ios_base::_S_index_lock;
long ios_base::_S_iword_dummy = 0;
void* ios_base::_S_pword_dummy = 0;

namespace {

// Grows a C-heap array so that `index` is a valid element: to the larger of twice the
// present count and index + 1, new elements zeroed. On failure (no memory, or a count whose
// byte size does not fit in size_t) the array and its count stay as they were.
template <class _Tp>
bool __grow_to_reach(_Tp*& __array, size_t& __count, size_t __index) {
  if (__index < __count) return true;
  size_t __wanted = __index + 1;
  if (__wanted == 0) return false;  // the index was the largest size_t
  size_t __doubled = __count * 2;
  size_t __new_count = __doubled > __wanted ? __doubled : __wanted;
  if (__new_count > SIZE_MAX / sizeof(_Tp)) return false;
  void* __block = std::realloc(__array, __new_count * sizeof(_Tp));
  if (__block == 0) return false;
  __array = static_cast<_Tp*>(__block);
  std::memset(static_cast<void*>(__array + __count), 0, (__new_count - __count) * sizeof(_Tp));
  __count = __new_count;
  return true;
}

// Replaces `array` by a fresh copy of `count` elements of `from`; false when out of memory.
template <class _Tp>
bool __copy_array(_Tp*& __array, size_t& __own_count, const _Tp* __from, size_t __count) {
  void* __block = std::malloc(__count * sizeof(_Tp));
  if (__block == 0 && __count != 0) return false;
  if (__count != 0) std::memcpy(__block, __from, __count * sizeof(_Tp));
  std::free(__array);
  __array = static_cast<_Tp*>(__block);
  __own_count = __count;
  return true;
}

// A negative user-storage index names no element. Read as unsigned it would ask for an
// array of billions of elements, or wrap the size around to zero on 32-bit systems.
bool __valid_storage_index(int __index) { return __index >= 0; }

}  // namespace

ios_base::failure::failure(const basic_string<char>& __msg) : __Named_exception(__msg) {}
ios_base::failure::failure(const failure& __x) : __Named_exception(__x) {}
ios_base::failure& ios_base::failure::operator=(const failure& __x) {
  __Named_exception::operator=(__x);
  return *this;
}
ios_base::failure::~failure() noexcept {}

ios_base::ios_base()
    : _M_fmtflags(0),
      _M_iostate(0),
      _M_reserved_word1(0),
      _M_reserved_word2(0),
      _M_exception_mask(0),
      _M_precision(0),
      _M_width(0),
      _M_locale(),
      _M_callbacks(0),
      _M_callback_capacity(0),
      _M_callback_count(0),
      _M_iwords(0),
      _M_num_iwords(0),
      _M_pwords(0),
      _M_num_pwords(0),
      _M_cached_ctype(0),
      _M_cached_numpunct(0),
      _M_cached_grouping() {}

ios_base::~ios_base() {
  _M_invoke_callbacks(erase_event);
  std::free(_M_callbacks);
  std::free(_M_iwords);
  std::free(_M_pwords);
}

void ios_base::_M_throw_failure() { throw failure(basic_string<char>("ios failure")); }

void ios_base::_M_report_storage_failure() {
  _M_setstate_nothrow(badbit);
  _M_check_exception_mask();
}

locale ios_base::imbue(const locale& __loc) {
  locale __previous(_M_locale);
  _M_locale = __loc;
  _M_invoke_callbacks(imbue_event);
  return __previous;
}

// An atomic increment, so that no lock is held here when another thread forks.
int ios_base::xalloc() { return __atomic_fetch_add(&_S_index, 1, __ATOMIC_RELAXED); }

long& ios_base::iword(int __index) {
  size_t __i = static_cast<size_t>(__index);
  if (__valid_storage_index(__index) && __grow_to_reach(_M_iwords, _M_num_iwords, __i))
    return _M_iwords[__i];
  _M_report_storage_failure();
  return _S_iword_dummy;
}

void*& ios_base::pword(int __index) {
  size_t __i = static_cast<size_t>(__index);
  if (__valid_storage_index(__index) && __grow_to_reach(_M_pwords, _M_num_pwords, __i))
    return _M_pwords[__i];
  _M_report_storage_failure();
  return _S_pword_dummy;
}

void ios_base::register_callback(event_callback __fn, int __index) {
  if (!__grow_to_reach(_M_callbacks, _M_callback_capacity, _M_callback_count)) {
    _M_report_storage_failure();
    return;
  }
  _M_callbacks[_M_callback_count]._M_fn = __fn;
  _M_callbacks[_M_callback_count]._M_index = __index;
  ++_M_callback_count;
}

// Last registered first. A callback may register others, so the block is looked up again
// for every call; the ones added during the walk are not called.
void ios_base::_M_invoke_callbacks(event __ev) {
  for (size_t __i = _M_callback_count; __i > 0; --__i) {
    const _Callback_entry& __entry = _M_callbacks[__i - 1];
    __entry._M_fn(__ev, *this, __entry._M_index);
  }
}

void ios_base::_M_copy_state(const ios_base& __x) {
  _M_fmtflags = __x._M_fmtflags;
  _M_reserved_word1 = __x._M_reserved_word1;
  _M_reserved_word2 = __x._M_reserved_word2;
  _M_precision = __x._M_precision;
  _M_width = __x._M_width;
  if (_M_locale != __x._M_locale) {
    _M_locale = __x._M_locale;
    _M_cached_ctype = __x._M_cached_ctype;
    _M_cached_numpunct = __x._M_cached_numpunct;
    _M_cached_grouping = __x._M_cached_grouping;
  }
  if (__x._M_callbacks != 0) {
    size_t __count = __x._M_callback_count;
    if (__copy_array(_M_callbacks, _M_callback_capacity, __x._M_callbacks, __count))
      _M_callback_count = __count;
    else
      _M_report_storage_failure();
  }
  if (__x._M_iwords != 0 &&
      !__copy_array(_M_iwords, _M_num_iwords, __x._M_iwords, __x._M_num_iwords))
    _M_report_storage_failure();
  if (__x._M_pwords != 0 &&
      !__copy_array(_M_pwords, _M_num_pwords, __x._M_pwords, __x._M_num_pwords))
    _M_report_storage_failure();
}

_VEK_END_NAMESPACE
