// The messages facets and the catalog operations of the plain form, which open nothing.
#include <vek/locale>

#include "facets/messages_impl.h"
#include "locale/locale_catalog.h"

_VEK_BEGIN_NAMESPACE

template <>
locale::id messages<char>::id{7};
template <>
locale::id messages<unsigned short>::id{26};

// --- the plain catalog operations ------------------------------------------------------------

int _Messages::do_open(const basic_string<char>&, const locale&) { return -1; }

// Both plain lookups hand back the caller's default as a copy, whatever the numbers, since do_open
// here answers -1 for each name.
basic_string<unsigned short> _Messages::do_get(int, int, int,
                                               const basic_string<unsigned short>& __dfault) {
  return __dfault;
}

basic_string<char> _Messages::do_get(int, int, int, const basic_string<char>& __dfault) {
  return __dfault;
}

// Nothing to release, because no catalog number was ever given out.
void _Messages::do_close(int) {}

_Messages::~_Messages() {}

// --- the facets ------------------------------------------------------------------------------

template <class _CharT> struct __is_wide_char {
  // False for char and true for the two-byte unsigned short; the flag makes _Messages_impl
  // remember the locale of each open catalog for widening.
  enum { value = sizeof(_CharT) > 1 };
};

template <class _CharT>
messages<_CharT>::messages(size_t __refs)
    : locale::facet(__refs), _M_impl(new _Messages_impl(__is_wide_char<_CharT>::value)) {}

// The handle passes to the new implementation object, whose destructor returns it. A null handle
// is accepted: opening then gives -1 and lookups give the default.
template <class _CharT>
messages<_CharT>::messages(size_t __refs, _Locale_messages* __handle)
    : locale::facet(__refs), _M_impl(new _Messages_impl(__is_wide_char<_CharT>::value, __handle)) {}

template <class _CharT>
messages<_CharT>::~messages() {
  // The flag on the implementation object decides whether it dies with the facet; one without it
  // is left alone.
  if (_M_impl->_M_delete_with_facet) delete _M_impl;
}

template <class _CharT>
messages_base::catalog messages<_CharT>::do_open(const basic_string<char>& __name,
                                                 const locale& __loc) const {
  return _M_impl->do_open(__name, __loc);
}

// The type of __dfault picks the overload: the narrow one returns the catalog text as it is, the
// wide one widens it.
template <class _CharT>
basic_string<_CharT> messages<_CharT>::do_get(catalog __catalog, int __set, int __message,
                                              const string_type& __dfault) const {
  return _M_impl->do_get(__catalog, __set, __message, __dfault);
}

template <class _CharT>
void messages<_CharT>::do_close(catalog __catalog) const {
  _M_impl->do_close(__catalog);
}

template class messages<char>;
template class messages<unsigned short>;

// The platform has no message catalogs, so a name it does not know still gives a facet; only
// a name whose code page does not exist is refused ("locale error"), as in every category.
template <class _CharT>
messages_byname<_CharT>::messages_byname(const char* __name, size_t __refs)
    : messages<_CharT>(__refs, __name != 0 ? __require_handle(__obtain_messages(__name)) : 0) {}

// Nothing to do here: the base destructor deals with the implementation object and, through it,
// the handle.
template <class _CharT> messages_byname<_CharT>::~messages_byname() {}

template class messages_byname<char>;
template class messages_byname<unsigned short>;

_VEK_END_NAMESPACE
