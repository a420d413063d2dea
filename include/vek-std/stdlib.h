// vek std mode: <stdlib.h> as C++ sees it: glibc's header, and the overloads of abs and div
// for long (and long long) in the global namespace too, as <cstdlib> has them in std, so that
// abs of a long is not cut to an int.
#pragma GCC system_header

#include_next <stdlib.h>

#if defined(__cplusplus) && !defined(_VEK_STD_STDLIB_H)
#define _VEK_STD_STDLIB_H

#include <cstdlib>

using std::abs;
using std::div;

#endif
