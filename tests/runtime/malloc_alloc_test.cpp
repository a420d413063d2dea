// The malloc allocator's out-of-memory loop and the checking allocator's block layout.
#include <gtest/gtest.h>

#include <vek/memory>

#include <cstdint>
#include <cstring>
#include <new>

#include "faults/malloc_replacement.h"

// This test program's malloc fails requests of one chosen size while failures are armed,
// standing in for an exhausted heap; every other request goes to the C library's heap.
// Sanitizers own malloc, so the stand-in exists only without them and the tests that need
// it are skipped there.
namespace {
constexpr size_t kExhaustedSize = 123457;
int g_armed_failures = 0;
int g_handler_calls = 0;
}  // namespace
#ifdef VEK_TEST_MALLOC_REPLACEABLE
extern "C" void* __libc_malloc(size_t);
extern "C" void* malloc(size_t n) {
  if (n == kExhaustedSize && g_armed_failures > 0) {
    --g_armed_failures;
    return nullptr;
  }
  return __libc_malloc(n);
}
#endif

namespace {

typedef vek::__malloc_alloc<0> malloc_alloc;

TEST(MallocAlloc, HandlerIsInstalledAndThePreviousOneReturned) {
  auto h1 = [] {};
  auto h2 = [] {};
  EXPECT_EQ(malloc_alloc::set_malloc_handler(h1), nullptr);
  EXPECT_EQ(malloc_alloc::set_malloc_handler(h2), +h1);
  EXPECT_EQ(malloc_alloc::__oom_handler, +h2);
  EXPECT_EQ(malloc_alloc::set_malloc_handler(nullptr), +h2);
}

TEST(MallocAlloc, ExhaustionWithoutHandlerThrowsBadAllocation) {
  VEK_SKIP_UNLESS_MALLOC_REPLACEABLE();
  g_armed_failures = 1;
  try {
    malloc_alloc::allocate(kExhaustedSize);
    FAIL() << "no exception";
  } catch (const std::bad_alloc& e) {
    EXPECT_STREQ(e.what(), "bad allocation");
  }
}

TEST(MallocAlloc, HandlerThatFreesMemoryGetsTheBlockAfterOneCall) {
  VEK_SKIP_UNLESS_MALLOC_REPLACEABLE();
  malloc_alloc::set_malloc_handler([] {
    ++g_handler_calls;
    g_armed_failures = 0;  // the handler gave memory back
  });
  g_armed_failures = 5;
  void* p = malloc_alloc::allocate(kExhaustedSize);
  EXPECT_NE(p, nullptr);
  EXPECT_EQ(g_handler_calls, 1);
  malloc_alloc::deallocate(p, kExhaustedSize);
  malloc_alloc::set_malloc_handler(nullptr);
}

TEST(MallocAlloc, HandlerMayRemoveItselfAndTheLoopThenThrows) {
  VEK_SKIP_UNLESS_MALLOC_REPLACEABLE();
  malloc_alloc::set_malloc_handler([] {
    ++g_handler_calls;
    malloc_alloc::set_malloc_handler(nullptr);
  });
  g_armed_failures = 2;
  EXPECT_THROW(malloc_alloc::allocate(kExhaustedSize), std::bad_alloc);
  EXPECT_EQ(g_handler_calls, 1);
}

uint32_t word_at(const unsigned char* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}

template <class A>
void check_debug_block_layout() {
  typedef vek::__debug_alloc<A> debug;
  EXPECT_EQ(debug::__extra_before_chunk(), 16u);
  EXPECT_EQ(debug::__extra_after_chunk(), 8u);
  unsigned char* p = static_cast<unsigned char*>(debug::allocate(5));
  const unsigned char* block = p - 16;
  EXPECT_EQ(word_at(block) & 0xFFFF, 0xDEBAu);
  EXPECT_EQ(word_at(block) >> 16, 1u);
  EXPECT_EQ(word_at(block + 4), 5u);
  for (int i = -8; i < 5 + 8; ++i) EXPECT_EQ(p[i], 0xA3) << "byte " << i;
  std::memset(p, 'x', 5);
  debug::deallocate(p, 5);
}

TEST(DebugAlloc, BlockLayoutOverEveryUnderlyingAllocator) {
  check_debug_block_layout<vek::__new_alloc>();
  check_debug_block_layout<vek::__malloc_alloc<0>>();
  check_debug_block_layout<vek::__node_alloc<true, 0>>();
}

// An underlying allocator that keeps released blocks, so the marks left by deallocate can be
// read afterwards.
struct KeepingAlloc {
  static unsigned char arena[64];
  static size_t released_size;
  static void* allocate(size_t) { return arena; }
  static void deallocate(void* p, size_t n) {
    EXPECT_EQ(p, arena);
    released_size = n;
  }
};
unsigned char KeepingAlloc::arena[64];
size_t KeepingAlloc::released_size;

TEST(DebugAlloc, DeallocationMarksTheHeaderAndRefillsOnlyTheClientBytes) {
  typedef vek::__debug_alloc<KeepingAlloc> debug;
  unsigned char* p = static_cast<unsigned char*>(debug::allocate(20));
  EXPECT_EQ(p, KeepingAlloc::arena + 16);
  std::memset(p - 8, 'x', 20 + 16);  // scribble over the client bytes and both margins
  debug::deallocate(p, 20);
  EXPECT_EQ(KeepingAlloc::released_size, 44u);
  EXPECT_EQ(word_at(p - 16) & 0xFFFF, 0xDEBDu);
  EXPECT_EQ(word_at(p - 16) >> 16, 1u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(p[i], 0xA3) << "client byte " << i;
  EXPECT_EQ(p[-1], 'x');  // margins are not rewritten
  EXPECT_EQ(p[20], 'x');
}

TEST(DebugAlloc, LargeRequestsOverTheNodePoolBypassIt) {
  typedef vek::__debug_alloc<vek::__node_alloc<true, 0>> debug;
  const size_t heap_before = vek::__node_alloc<true, 0>::_S_heap_size;
  void* p = debug::allocate(105);  // 105 + 24 > 128: operator new
  EXPECT_EQ((vek::__node_alloc<true, 0>::_S_heap_size), heap_before);
  debug::deallocate(p, 105);
}

}  // namespace
