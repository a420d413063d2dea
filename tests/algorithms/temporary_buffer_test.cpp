// get_temporary_buffer and return_temporary_buffer, with the nothrow allocation of this
// program limited so that the halving on a short memory shows. Every allocation function
// of the program is replaced, so that blocks go back to the allocator they came from.
#include <gtest/gtest.h>

#include <vek/memory>

#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "faults/replaced_new.h"

namespace {
size_t g_nothrow_limit = size_t(-1);  // larger nothrow requests fail
long g_nothrow_requests = 0;
}  // namespace

void* operator new(size_t size, const std::nothrow_t&) noexcept {
  ++g_nothrow_requests;
  return size > g_nothrow_limit ? nullptr : std::malloc(size != 0 ? size : 1);
}
void* operator new(size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  ++g_nothrow_requests;
  if (size > g_nothrow_limit) return nullptr;
  return std::aligned_alloc(static_cast<size_t>(align), (size + static_cast<size_t>(align) - 1) &
                                                            ~(static_cast<size_t>(align) - 1));
}
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }

namespace {

struct Limit {
  explicit Limit(size_t bytes) {
    g_nothrow_limit = bytes;
    g_nothrow_requests = 0;
  }
  ~Limit() { g_nothrow_limit = size_t(-1); }
};

TEST(TemporaryBuffer, GivesTheRequestedRoomWhenMemoryAllows) {
  vek::pair<std::string*, ptrdiff_t> p = vek::get_temporary_buffer<std::string>(1000);
  ASSERT_NE(p.first, nullptr);
  EXPECT_EQ(p.second, 1000);
  // The room is usable for objects of the type.
  for (ptrdiff_t i = 0; i < p.second; ++i) new (p.first + i) std::string(40, 'a');
  for (ptrdiff_t i = 0; i < p.second; ++i) p.first[i].~basic_string();
  vek::return_temporary_buffer(p.first);
}

TEST(TemporaryBuffer, GivesLessWhenMemoryIsShort) {
  Limit limit(300 * sizeof(double));
  vek::pair<double*, ptrdiff_t> p = vek::get_temporary_buffer<double>(1000);
  ASSERT_NE(p.first, nullptr);
  EXPECT_GT(p.second, 0);
  EXPECT_LE(p.second, 300);
  EXPECT_GE(p.second, 150);  // halving stops at the first request that fits
  p.first[p.second - 1] = 1.5;
  vek::return_temporary_buffer(p.first);
}

TEST(TemporaryBuffer, GivesNothingWithoutMemoryOrForNoElements) {
  {
    Limit limit(0);
    vek::pair<int*, ptrdiff_t> p = vek::get_temporary_buffer<int>(64);
    EXPECT_EQ(p.first, nullptr);
    EXPECT_EQ(p.second, 0);
  }
  for (ptrdiff_t n : {ptrdiff_t(0), ptrdiff_t(-5)}) {
    vek::pair<int*, ptrdiff_t> p = vek::get_temporary_buffer<int>(n);
    EXPECT_EQ(p.first, nullptr);
    EXPECT_EQ(p.second, 0);
  }
}

TEST(TemporaryBuffer, AnImpossibleCountIsCutToWhatTheAddressSpaceHolds) {
  Limit limit(1 << 20);
  vek::pair<long long*, ptrdiff_t> p = vek::get_temporary_buffer<long long>(PTRDIFF_MAX);
  ASSERT_NE(p.first, nullptr);
  EXPECT_LE(p.second * static_cast<ptrdiff_t>(sizeof(long long)), 1 << 20);
  EXPECT_GT(p.second * static_cast<ptrdiff_t>(sizeof(long long)), 1 << 19);
  vek::return_temporary_buffer(p.first);
}

struct alignas(64) Wide {
  char bytes[64];
};

TEST(TemporaryBuffer, OverAlignedTypesGetAlignedRoom) {
  vek::pair<Wide*, ptrdiff_t> p = vek::get_temporary_buffer<Wide>(10);
  ASSERT_NE(p.first, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p.first) % 64, 0u);
  vek::return_temporary_buffer(p.first);
}

}  // namespace
