// Internal: the locale system's part in module start-up and teardown.
#ifndef VEK_LOCALE_LOCALE_STARTUP_H
#define VEK_LOCALE_LOCALE_STARTUP_H

#include <vek/__locale>

_VEK_BEGIN_NAMESPACE

class _Locale_impl;

// The current global implementation; read and written only under the global-locale lock
// (and by start-up and teardown, which run alone).
extern _Locale_impl* __global_locale_impl;

// Stores the start-up indices of the stream-iterator facet families.
void __assign_facet_ids();

// The locale start-up record: marks the locale system as started (count 1) and, at
// teardown, releases the global locale when the count comes down to 0.
struct __locale_startup_record {
  __locale_startup_record();
  ~__locale_startup_record();
};

// Releases the classic locale object's reference at teardown.
struct __classic_locale_release {
  ~__classic_locale_release();
};

// The name of every locale that has no usable name.
extern const basic_string<char>& __unnamed_locale_name();

_VEK_END_NAMESPACE

#endif
