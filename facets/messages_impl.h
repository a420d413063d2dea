// Internal: the catalog operations of messages facets made by a program or a named locale,
// over a messages handle of the category catalog.
#ifndef VEK_FACETS_MESSAGES_IMPL_H
#define VEK_FACETS_MESSAGES_IMPL_H

#include <vek/hash_map>
#include <vek/locale>

#include "platform_locale/c_locale.h"

_VEK_BEGIN_NAMESPACE

class _Messages_impl : public _Messages {
 public:
  // Over the handle for "C", or over the given handle (which may be null). The wide facets
  // remember, per open catalog, the locale whose ctype widens its texts.
  explicit _Messages_impl(bool __wide);
  _Messages_impl(bool __wide, _Locale_messages* __handle);
  ~_Messages_impl() override;

  int do_open(const basic_string<char>& __name, const locale& __loc) override;
  basic_string<unsigned short> do_get(int __catalog, int __set, int __message,
                                      const basic_string<unsigned short>& __dfault) override;
  basic_string<char> do_get(int __catalog, int __set, int __message,
                            const basic_string<char>& __dfault) override;
  void do_close(int __catalog) override;

 private:
  typedef hash_map<int, locale> __catalog_locales;

  _Locale_messages* _M_handle;
  bool _M_wide;
  __catalog_locales* _M_map;  // made on first use

  const locale& _M_locale_of(int __catalog) const;
};

_VEK_END_NAMESPACE

#endif
