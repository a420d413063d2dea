// The messages handle and message catalogs: no catalog can be opened on this platform, so
// every lookup gives its default text.
#include "platform_locale/c_locale_impl.h"

_VEK_BEGIN_NAMESPACE

// The handle does not depend on the name: it opens for any name, "C" included, except one
// that writes a code page the platform does not have, which every category refuses.
_Locale_messages* _Locale_open_messages(const char* name) noexcept {
  if (name && __names_missing_code_page(name)) return 0;
  return static_cast<_Locale_messages*>(std::calloc(1, sizeof(_Locale_messages)));
}

void _Locale_close_messages(_Locale_messages* handle) noexcept { std::free(handle); }

int _Locale_open_catalog(_Locale_messages*, const char*) noexcept { return -1; }

const char* _Locale_catalog_text(_Locale_messages*, int, int, int, const char* dfault) noexcept {
  return dfault;
}

void _Locale_close_catalog(_Locale_messages*, int) noexcept {}

_VEK_END_NAMESPACE
