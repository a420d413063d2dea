// A failed allocation leaves a string exactly as it was: same contents, same block, and the
// allocator's exception passes through unchanged.
#include <vek/string>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "string_text.h"

namespace {

// When positive, the allocation that brings the count to zero fails.
int g_allocations_until_failure = 0;

}  // namespace

// Test-only replacements of the global allocation functions, so that blocks the library
// takes from operator new can be made to fail on demand.
void* operator new(size_t size) {
  if (g_allocations_until_failure > 0 && --g_allocations_until_failure == 0) throw std::bad_alloc();
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace {

using vek_test::Narrow;
using vek_test::Text;

template <class S>
class StringStrongGuarantee : public ::testing::Test {};
TYPED_TEST_SUITE(StringStrongGuarantee, vek_test::StringTypes);

TYPED_TEST(StringStrongGuarantee, FailedGrowthChangesNothing) {
  typedef TypeParam S;
  // Blocks of more than 128 bytes bypass the node pool and come from operator new.
  struct Case {
    const char* name;
    void (*apply)(S&);
  } cases[] = {
      {"append", [](S& s) { s.append(s); }},
      {"append fill", [](S& s) { s.append(200, 'z'); }},
      {"push_back", [](S& s) { s.push_back('z'); }},
      {"insert", [](S& s) { s.insert(3, s, 0, 10); }},
      {"insert iterator", [](S& s) { s.insert(s.begin(), 3, 'z'); }},
      {"replace", [](S& s) { s.replace(1, 2, s); }},
      {"assign", [](S& s) { s.assign(400, 'z'); }},
      {"reserve", [](S& s) { s.reserve(1000); }},
      {"reserve smaller", [](S& s) { s.reserve(0); }},
      {"resize", [](S& s) { s.resize(500); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    S s(201, 'a');  // a full block: every case needs a new one
    s[7] = 'b';
    const std::string before = Narrow(s);
    const typename S::value_type* block = s.data();
    const size_t capacity = s.capacity();
    g_allocations_until_failure = 1;
    EXPECT_THROW(c.apply(s), std::bad_alloc);
    const bool failed_inside = g_allocations_until_failure == 0;
    g_allocations_until_failure = 0;
    EXPECT_TRUE(failed_inside);
    EXPECT_EQ(Narrow(s), before);
    EXPECT_EQ(s.data(), block);
    EXPECT_EQ(s.capacity(), capacity);
    EXPECT_EQ(s[s.size()], 0);
    c.apply(s);  // and the same operation works once memory is back
  }
}

TYPED_TEST(StringStrongGuarantee, FailedConstructionReleasesNothingTwice) {
  typedef TypeParam S;
  const S source(300, 'q');
  g_allocations_until_failure = 1;
  EXPECT_THROW(S copy(source), std::bad_alloc);
  g_allocations_until_failure = 1;
  EXPECT_THROW(S sub(source, 10, 250), std::bad_alloc);
  g_allocations_until_failure = 0;
  EXPECT_EQ(S(source, 10, 250).size(), 250u);
}

}  // namespace
