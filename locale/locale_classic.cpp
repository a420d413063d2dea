// The classic "C" locale: one static implementation over a static table of static facets.
#include <vek/locale>

#include <new>

#include "facets/facets_startup.h"
#include "facets/wchar_facet_indices.h"
#include "locale/locale_startup.h"

// Builds the "C" locale in static storage, so neither its body nor its facets use a heap block of
// their own. Constant initialization first ties the classic locale handle and the global pointer
// to the address of a body that is not yet constructed. locale::_S_initialize then numbers the
// facet ids and calls make_classic_locale, which constructs the body at that address, points it at
// the table and fills the slots. That order matters, because a facet's slot is its id's number at
// the moment it is installed.
_VEK_BEGIN_NAMESPACE

namespace {

constexpr size_t __classic_table_size = __fixed_facet_index_end;

// Storage that is bound at compile time (so classic() works from load on) and filled by
// make_classic_locale. Its contents are never destroyed: classic objects live until unload.
union __classic_impl_storage {
  // Not constructed at load: the constexpr constructor starts _M_raw instead, and
  // make_classic_locale later builds this member by placement new.
  _Locale_impl _M_impl;
  char _M_raw;
  constexpr __classic_impl_storage() : _M_raw() {}
  ~__classic_impl_storage() {}
};
__classic_impl_storage __classic_impl;

union __classic_locale_storage {
  locale _M_locale;
  // The address stays right when the body is constructed there later. Copying this locale calls
  // the body's virtual incr, so the body has to be constructed before that.
  constexpr __classic_locale_storage()
      : _M_locale(&__classic_impl._M_impl, locale::__static_tag()) {}
  ~__classic_locale_storage() {}
};
__classic_locale_storage __classic_locale;

// A slot that no install fills stays null, so _M_get_facet returns null for it and _M_use_facet
// throws bad_cast.
locale::facet* __classic_facets[__classic_table_size];

// Raw bytes need no constructor or destructor of their own, so no start-up step can overwrite a
// facet already built here and none is destroyed at exit.
template <class _Facet> struct __static_facet {
  alignas(_Facet) unsigned char _M_storage[sizeof(_Facet)];
};

// Builds one static facet in place and enters it in the classic table at its index. The
// classic facets are never counted: no locale deletes them.
template <class _Facet, class... _Args> void __install(__static_facet<_Facet>& __slot,
                                                       _Args... __args) {
  _Facet* __f = ::new (static_cast<void*>(__slot._M_storage)) _Facet(__args...);
  // _Locale copies these pointers into its own table; with the flag false, its copying and remove
  // leave the count alone and never delete the facet.
  __f->_M_owned = false;
  // There is no bounds check: the id must already be numbered, below __classic_table_size.
  __classic_facets[_Facet::id._M_number] = __f;
}

__static_facet<ctype<char> > __ctype_char;
__static_facet<collate<char> > __collate_char;
__static_facet<codecvt<char, char, int> > __codecvt_char;
__static_facet<numpunct<char> > __numpunct_char;
__static_facet<num_get<char> > __num_get_char;
__static_facet<num_put<char> > __num_put_char;
__static_facet<time_get<char> > __time_get_char;
__static_facet<time_put<char> > __time_put_char;
__static_facet<moneypunct<char, true> > __moneypunct_char_intl;
__static_facet<moneypunct<char, false> > __moneypunct_char_local;
__static_facet<money_get<char> > __money_get_char;
__static_facet<money_put<char> > __money_put_char;
__static_facet<messages<char> > __messages_char;
__static_facet<ctype<unsigned short> > __ctype_wide;
__static_facet<collate<unsigned short> > __collate_wide;
__static_facet<codecvt<unsigned short, char, int> > __codecvt_wide;
__static_facet<numpunct<unsigned short> > __numpunct_wide;
__static_facet<num_get<unsigned short> > __num_get_wide;
__static_facet<num_put<unsigned short> > __num_put_wide;
__static_facet<time_get<unsigned short> > __time_get_wide;
__static_facet<time_put<unsigned short> > __time_put_wide;
__static_facet<messages<unsigned short> > __messages_wide;
__static_facet<moneypunct<unsigned short, true> > __moneypunct_wide_intl;
__static_facet<moneypunct<unsigned short, false> > __moneypunct_wide_local;
__static_facet<money_get<unsigned short> > __money_get_wide;
__static_facet<money_put<unsigned short> > __money_put_wide;
__static_facet<ctype<wchar_t> > __ctype_wchar;
__static_facet<collate<wchar_t> > __collate_wchar;
__static_facet<codecvt<wchar_t, char, int> > __codecvt_wchar;
__static_facet<numpunct<wchar_t> > __numpunct_wchar;
__static_facet<num_get<wchar_t> > __num_get_wchar;
__static_facet<num_put<wchar_t> > __num_put_wchar;

}  // namespace

_Locale_impl* __global_locale_impl = &__classic_impl._M_impl;

// Must run before the installs. For example, num_get<char> gets 12, so its facet goes into slot
// 12, where _M_get_facet looks for it. A number of 0 means unnumbered to locale::_M_insert.
void __assign_facet_ids() {
  money_get<char>::id._M_number = 8;
  money_put<char>::id._M_number = 10;
  num_get<char>::id._M_number = 12;
  num_put<char>::id._M_number = 14;
  time_get<char>::id._M_number = 16;
  time_put<char>::id._M_number = 18;
  money_get<unsigned short>::id._M_number = 27;
  money_put<unsigned short>::id._M_number = 29;
  num_get<unsigned short>::id._M_number = 31;
  num_put<unsigned short>::id._M_number = 33;
  time_get<unsigned short>::id._M_number = 35;
  time_put<unsigned short>::id._M_number = 37;
}

const locale& locale::classic() { return __classic_locale._M_locale; }

_Locale_impl* _Locale_impl::make_classic_locale() {
  // The object must be exactly a _Locale_impl: __is_counted tests for that type, and its empty
  // incr and decr keep static storage from being deleted.
  _Locale_impl* __impl = ::new (static_cast<void*>(&__classic_impl._M_impl)) _Locale_impl("C");
  __impl->_M_facet_table = __classic_facets;
  // _S_max starts at the table's size. Ids that _M_insert numbers later lie past this count, so
  // looking them up here gives null.
  __impl->_M_facet_count = locale::id::_S_max;

  __install(__ctype_char, static_cast<const ctype_base::mask*>(0), false, size_t(1));
  __install(__collate_char);
  __install(__codecvt_char);
  __install(__numpunct_char);
  __install(__num_get_char);
  __install(__num_put_char);
  __install(__time_get_char);
  __install(__time_put_char);
  __install(__moneypunct_char_intl, size_t(1));
  __install(__moneypunct_char_local, size_t(1));
  __install(__money_get_char);
  __install(__money_put_char);
  __install(__messages_char, __classic_messages());
  __install(__ctype_wide);
  __install(__collate_wide);
  __install(__codecvt_wide);
  __install(__numpunct_wide);
  __install(__num_get_wide);
  __install(__num_put_wide);
  __install(__time_get_wide);
  __install(__time_put_wide);
  __install(__messages_wide, __classic_messages());
  __install(__moneypunct_wide_intl, size_t(1));
  __install(__moneypunct_wide_local, size_t(1));
  __install(__money_get_wide);
  __install(__money_put_wide);
  __install(__ctype_wchar);
  __install(__collate_wchar);
  __install(__codecvt_wchar);
  __install(__numpunct_wchar);
  __install(__num_get_wchar);
  __install(__num_put_wchar);
  return __impl;
}

_VEK_END_NAMESPACE
