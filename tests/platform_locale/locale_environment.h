// Sets the locale variables of a test's environment, which decide the code page of the user's
// default locale: LANG as given (null: unset) and the variables that override it unset.
#ifndef VEK_TESTS_PLATFORM_LOCALE_LOCALE_ENVIRONMENT_H
#define VEK_TESTS_PLATFORM_LOCALE_LOCALE_ENVIRONMENT_H

#include <cstdlib>

namespace vek_test {

inline void SetLocaleEnvironment(const char* lang) {
  unsetenv("LC_ALL");
  unsetenv("LC_CTYPE");
  if (lang)
    setenv("LANG", lang, 1);
  else
    unsetenv("LANG");
}

}  // namespace vek_test

#endif
