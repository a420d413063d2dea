// Whether a test program may put its own malloc, calloc and realloc in place of the C
// library's. Sanitizers own these functions, so in sanitizer trees a test that needs a
// replaced malloc is skipped, and says so in the output, instead of being left out.
#ifndef VEK_TESTS_FAULTS_MALLOC_REPLACEMENT_H
#define VEK_TESTS_FAULTS_MALLOC_REPLACEMENT_H

#include <gtest/gtest.h>

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define VEK_TEST_MALLOC_REPLACEABLE 1
#endif

// Ends the running test as skipped, with the reason, when malloc cannot be replaced.
#ifdef VEK_TEST_MALLOC_REPLACEABLE
#define VEK_SKIP_UNLESS_MALLOC_REPLACEABLE() static_cast<void>(0)
#else
#define VEK_SKIP_UNLESS_MALLOC_REPLACEABLE()                                                   \
  GTEST_SKIP() << "the sanitizer owns malloc, which this test replaces; it runs in the plain " \
                  "trees"
#endif

#endif
