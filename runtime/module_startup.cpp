// Load-time start-up and unload-time teardown of the library.
//
// Every object that must exist before the first client call is defined in this one file, in
// start-up order. Objects of one translation unit are initialised in the order of their
// definitions, and each registers its destructor as soon as it is built, so teardown at
// unload runs in exactly the reverse order. The priority puts the whole sequence ahead of any
// other static initialiser of the library. Slots, in order:
//    1  first locale start-up guard (assigns facet ids, builds the classic locale)
//    2-3  empty strings shared by the classic moneypunct facets (char, wide)
//    4-9  the numpunct name strings "true", "false" and the empty grouping (char, wide)
//   10  the locale start-up record (releases the global locale when the count reaches 0)
//   11  the default messages object
//   12  release of the classic locale's implementation
//   13  the name "*" of locales without a usable name
//   14  second locale start-up guard
//   15-17 overflow limits of the complex functions
// Each subsystem adds its object here, in its slot, when it exists.
#include <vek/__ios_base>
#include <vek/__threads>
#include <vek/locale>

#include <cfloat>

#include "complex/overflow_limits.h"
#include "facets/facets_startup.h"
#include "locale/locale_startup.h"
#include "runtime/node_cache.h"
#include "runtime/process_locks.h"

#define _VEK_STARTUP __attribute__((init_priority(101)))

_VEK_BEGIN_NAMESPACE

namespace {
const unsigned short __wide_true[] = {'t', 'r', 'u', 'e', 0};
const unsigned short __wide_false[] = {'f', 'a', 'l', 's', 'e', 0};
}  // namespace

// 1: facet ids, classic locale, global locale = classic.
static ios_base::_Loc_init __first_loc_init _VEK_STARTUP;

// 2-3: the empty strings shared by the classic moneypunct queries.
static const basic_string<char> __money_empty_narrow _VEK_STARTUP;
static const basic_string<unsigned short> __money_empty_wide _VEK_STARTUP;
template <> const basic_string<char>& __classic_money_string<char>() {
  return __money_empty_narrow;
}
template <> const basic_string<unsigned short>& __classic_money_string<unsigned short>() {
  return __money_empty_wide;
}

// 4-9: the numpunct name strings.
template <> basic_string<char> numpunct<char>::_M_truename _VEK_STARTUP("true");
template <> basic_string<char> numpunct<char>::_M_falsename _VEK_STARTUP("false");
template <> basic_string<char> numpunct<char>::_M_grouping _VEK_STARTUP("");
template <>
basic_string<unsigned short> numpunct<unsigned short>::_M_truename _VEK_STARTUP(__wide_true);
template <>
basic_string<unsigned short> numpunct<unsigned short>::_M_falsename _VEK_STARTUP(__wide_false);
template <> basic_string<char> numpunct<unsigned short>::_M_grouping _VEK_STARTUP("");
template <> basic_string<wchar_t> numpunct<wchar_t>::_M_truename _VEK_STARTUP(L"true");
template <> basic_string<wchar_t> numpunct<wchar_t>::_M_falsename _VEK_STARTUP(L"false");
template <> basic_string<char> numpunct<wchar_t>::_M_grouping _VEK_STARTUP("");

// 10: the locale start-up record.
static __locale_startup_record __locale_record _VEK_STARTUP;

// 11: the catalog operations shared by the classic messages facets. Its constructor is
// constant, so the object is complete from load on and the classic locale, built in slot 1,
// may refer to it; this slot registers its teardown.
static _Messages __default_messages _VEK_STARTUP;
_Messages* __classic_messages() { return &__default_messages; }

// 12: the classic locale object's reference is released at teardown.
static __classic_locale_release __classic_release _VEK_STARTUP;

// 13: the name of every locale without a usable name.
static const basic_string<char> __unnamed_name _VEK_STARTUP("*");
const basic_string<char>& __unnamed_locale_name() { return __unnamed_name; }

// 14: the second locale start-up guard.
static ios_base::_Loc_init __second_loc_init _VEK_STARTUP;

// 15-17: overflow limits of the complex functions.
const __complex_overflow_limit_value<float> __complex_limit_float _VEK_STARTUP(FLT_MAX);
const __complex_overflow_limit_value<double> __complex_limit_double _VEK_STARTUP(DBL_MAX);
const __complex_overflow_limit_value<double> __complex_limit_long_double _VEK_STARTUP(DBL_MAX);

namespace {

// There are no per-thread notifications to turn off on this platform: threads are never
// reported to a shared library's entry point.
void __disable_thread_library_calls(void*) {}

// The loader's calls into the entry point, as the platform makes them around start-up and
// teardown of a module.
__attribute__((constructor(102))) void __vek_module_attach() {
  __vek_module_entry(0, __vek_process_attach, 0);
  __install_fork_handlers();
  // The blocks that building the objects above released (the classic facets' texts replace
  // their first blocks) go back to the shared pool instead of the loading thread's stock.
  __return_thread_cache();
}
__attribute__((destructor(102))) void __vek_module_detach() {
  __vek_module_entry(0, __vek_process_detach, 0);
}

}  // namespace
_VEK_END_NAMESPACE

extern "C" int __vek_module_entry(void* __module, unsigned long __reason, void*) {
  if (__reason == _VEK::__vek_process_attach) _VEK::__disable_thread_library_calls(__module);
  return 1;
}
