// Catalog operations over a messages handle. The platform opens no catalog, so every lookup
// ends at the caller's default text; the steps are kept so that a platform with catalogs fits.
#include "facets/messages_impl.h"

#include "locale/locale_catalog.h"

_VEK_BEGIN_NAMESPACE

namespace {
constexpr size_t __initial_buckets = 193;
}  // namespace

_Messages_impl::_Messages_impl(bool __wide)
    : _Messages(true), _M_handle(__obtain_messages("C")), _M_wide(__wide), _M_map(0) {}

_Messages_impl::_Messages_impl(bool __wide, _Locale_messages* __handle)
    : _Messages(true), _M_handle(__handle), _M_wide(__wide), _M_map(0) {}

_Messages_impl::~_Messages_impl() {
  __return_messages(_M_handle);
  delete _M_map;
}

int _Messages_impl::do_open(const basic_string<char>& __name, const locale& __loc) {
  if (_M_handle == 0) return -1;
  const int __catalog = _Locale_open_catalog(_M_handle, __name.c_str());
  if (__catalog >= 0 && _M_wide && has_facet<ctype<unsigned short> >(__loc)) {
    if (_M_map == 0) _M_map = new __catalog_locales(__initial_buckets);
    _M_map->insert(__catalog_locales::value_type(__catalog, __loc));
  }
  return __catalog;
}

basic_string<char> _Messages_impl::do_get(int __catalog, int __set, int __message,
                                          const basic_string<char>& __dfault) {
  if (_M_handle == 0 || __catalog < 0) return __dfault;
  const char* __text =
      _Locale_catalog_text(_M_handle, __catalog, __set, __message, __dfault.c_str());
  return __text != 0 ? basic_string<char>(__text) : __dfault;
}

const locale& _Messages_impl::_M_locale_of(int __catalog) const {
  if (_M_map != 0) {
    __catalog_locales::const_iterator __it = _M_map->find(__catalog);
    if (__it != _M_map->end()) return __it->second;
  }
  return locale::classic();
}

// A text that exists is widened with the ctype of the locale its catalog was opened with. An
// empty answer is told apart from a missing message by asking again with the default "*".
basic_string<unsigned short> _Messages_impl::do_get(
    int __catalog, int __set, int __message, const basic_string<unsigned short>& __dfault) {
  if (_M_handle == 0 || __catalog < 0) return __dfault;
  const char* __text = _Locale_catalog_text(_M_handle, __catalog, __set, __message, "");
  if (__text == 0) return __dfault;
  if (*__text == 0) {
    const char* __probe = _Locale_catalog_text(_M_handle, __catalog, __set, __message, "*");
    if (__probe == 0 || basic_string<char>(__probe) == "*") return __dfault;
  }
  const ctype<unsigned short>& __ct = use_facet<ctype<unsigned short> >(_M_locale_of(__catalog));
  const basic_string<char> __narrow(__text);
  basic_string<unsigned short> __wide(__narrow.size(), 0);
  if (!__narrow.empty())
    __ct.widen(__narrow.data(), __narrow.data() + __narrow.size(), &__wide[0]);
  return __wide;
}

void _Messages_impl::do_close(int __catalog) {
  if (_M_handle != 0) _Locale_close_catalog(_M_handle, __catalog);
  if (_M_map != 0) _M_map->erase(__catalog);
}

_VEK_END_NAMESPACE
