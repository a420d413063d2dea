// The node pool: size classes, refill and chunk arithmetic, LIFO reuse, thread safety.
#include <gtest/gtest.h>

#include <vek/memory>

#include "fresh_node_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

// The free lists, pool bounds and heap size are static members of this one instantiation, and
// vek::allocator draws on the same lists, so the tests can set up a state directly and read the
// outcome from these members.
typedef vek::__node_alloc<true, 0> pool;

// List k holds blocks of 8 * (k + 1) bytes. The walk takes no lock, so no other thread may be
// using the pool meanwhile.
size_t list_length(int k) {
  size_t n = 0;
  for (vek::_Node_alloc_obj* p = pool::_S_free_list[k]; p; p = p->_M_free_list_link) ++n;
  return n;
}

// The calling thread's stock of class k, head first.
std::vector<char*> caller_stock(int k) {
  std::vector<char*> blocks;
  for (vek::_Node_alloc_obj* p = pool::_S_thread_stock->_M_head[k]; p; p = p->_M_free_list_link)
    blocks.push_back(reinterpret_cast<char*>(p));
  return blocks;
}

typedef FreshNodePool NodePool;

// The rest of a refill's run serves the thread that asked, so that no other thread gets a
// block in the same cache lines; its stock holds them in address order.
TEST_F(NodePool, FirstRequestTakes320BytesAndKeepsTheRestInAddressOrder) {
  char* first = static_cast<char*>(pool::allocate(8));
  EXPECT_EQ(pool::_S_heap_size, 320u);
  EXPECT_EQ(pool_left(), 160u);
  EXPECT_EQ(pool::_S_start_free, first + 160);
  EXPECT_EQ(list_length(0), 0u);
  const std::vector<char*> kept = caller_stock(0);
  ASSERT_EQ(kept.size(), 19u);
  EXPECT_EQ(pool::_S_thread_stock->_M_count[0], 19u);
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], first + 8 * (i + 1)) << i;

  // The next size class is cut from the 160 bytes left: 10 blocks of 16, no new chunk.
  char* second = static_cast<char*>(pool::allocate(16));
  EXPECT_EQ(second, first + 160);
  EXPECT_EQ(pool::_S_heap_size, 320u);
  EXPECT_EQ(pool_left(), 0u);
  EXPECT_EQ(caller_stock(1).size(), 9u);
  EXPECT_EQ(list_length(1), 0u);
  for (int i = 0; i < 19; ++i) pool::allocate(8);  // the stock serves the next requests
  EXPECT_TRUE(caller_stock(0).empty());
  EXPECT_EQ(pool::_S_heap_size, 320u);
}

TEST_F(NodePool, ChunkSizesGrowWithTheHeapAlreadyTaken) {
  pool::allocate(128);  // 2 * 20 * 128 = 5120 bytes, half of them left in the pool
  EXPECT_EQ(pool::_S_heap_size, 5120u);
  EXPECT_EQ(pool_left(), 2560u);
  pool::_S_start_free = pool::_S_end_free;  // drop the rest: the next request needs a chunk
  pool::allocate(8);
  // 5120 / 16 = 320 is already a multiple of 8, so rounding adds nothing. The total is 5760, since
  // the dropped bytes still count as taken.
  EXPECT_EQ(pool::_S_heap_size, 5120u + 320u + 320u);  // 2 * 160 + round_up(5120 / 16)
}

TEST_F(NodePool, ReleasedBlockComesBackFirst) {
  void* a = pool::allocate(40);
  void* b = pool::allocate(33);  // same class as 40
  pool::deallocate(a, 40);
  // Releasing b with 40 although 33 was requested is fine: both sizes map to list 4, as (33 - 1) /
  // 8 = (40 - 1) / 8.
  pool::deallocate(b, 40);
  EXPECT_EQ(pool::allocate(35), b);
  EXPECT_EQ(pool::allocate(40), a);
}

// Blocks released in random order come back in address order once the scattered list is
// taken from again: every block once, nothing new taken from the system, each run ascending.
TEST_F(NodePool, RandomReleasesAreReusedInAddressOrder) {
  struct Case {
    size_t bytes;
    size_t blocks;
  };
  // One pool for the three (each starts with its class empty), so that every chunk stays
  // reachable from it.
  for (Case c : {Case{24, 20000}, Case{8, 40000}, Case{128, 9000}}) {
    const int k = int((c.bytes - 1) / 8);
    std::vector<char*> taken;
    for (size_t i = 0; i < c.blocks; ++i) taken.push_back(static_cast<char*>(pool::allocate(c.bytes)));
    const size_t heap = pool::_S_heap_size;
    const std::vector<char*> kept = caller_stock(k);  // the rest of the last refill's run
    std::vector<char*> released(taken);
    std::shuffle(released.begin(), released.end(), std::mt19937(5));
    for (char* p : released) pool::deallocate(p, c.bytes);

    std::vector<char*> again;
    while (!caller_stock(k).empty()) again.push_back(static_cast<char*>(pool::allocate(c.bytes)));
    const size_t from_stock = again.size();
    taken.insert(taken.end(), kept.begin(), kept.end());
    while (again.size() < taken.size()) again.push_back(static_cast<char*>(pool::allocate(c.bytes)));

    EXPECT_EQ(pool::_S_heap_size, heap) << c.bytes;
    EXPECT_TRUE(std::is_sorted(again.begin() + from_stock, again.end())) << c.bytes;
    std::sort(again.begin(), again.end());
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(again, taken) << c.bytes;
    EXPECT_EQ(list_length(k), 0u) << c.bytes;
    for (char* p : again) pool::deallocate(p, c.bytes);
  }
}

// A request that finds its stock empty takes a run of the shared list into the stock: 20
// blocks, then those that start in the cache line where the 20th ends, so that the block left
// at the head of the shared list (for the next thread) shares no line with the 20; never more
// than that line's worth, even for blocks that straddle every line they touch.
TEST_F(NodePool, RunTakenFromTheSharedListEndsAtACacheLine) {
  alignas(64) static char arena[64 * 128];
  for (size_t bytes : {8, 24, 40, 64, 128}) {
    SetUp();
    const int k = int((bytes - 1) / 8);
    // 60 blocks side by side from 8 bytes past a line, linked in address order.
    char* const start = arena + 8;
    for (int i = 0; i < 60; ++i)
      reinterpret_cast<vek::_Node_alloc_obj*>(start + i * bytes)->_M_free_list_link =
          i + 1 < 60 ? reinterpret_cast<vek::_Node_alloc_obj*>(start + (i + 1) * bytes) : nullptr;
    pool::_S_free_list[k] = reinterpret_cast<vek::_Node_alloc_obj*>(start);

    EXPECT_EQ(pool::allocate(bytes), start) << bytes;
    const std::vector<char*> run = caller_stock(k);
    ASSERT_GE(run.size(), 20u) << bytes;
    EXPECT_LE(run.size(), 20u + 7u) << bytes;
    for (size_t i = 0; i < run.size(); ++i) EXPECT_EQ(run[i], start + (i + 1) * bytes) << bytes;
    const uintptr_t twentieth_end = reinterpret_cast<uintptr_t>(start + 21 * bytes);
    const uintptr_t line_end = (twentieth_end + 63) / 64 * 64;
    const uintptr_t head = reinterpret_cast<uintptr_t>(pool::_S_free_list[k]);
    EXPECT_EQ(head, reinterpret_cast<uintptr_t>(run.back()) + bytes) << bytes;
    EXPECT_GE(head, line_end) << bytes;
    EXPECT_LT(head - bytes, line_end) << bytes;  // the last block taken starts in that line
    forget_caller_stock();
    pool::_S_free_list[k] = nullptr;
  }
}

TEST_F(NodePool, RefillWithRoomForOneBlockLeavesTheListAlone) {
  // Static, because the pool's pointers into the arena can outlive the test body; aligned, because
  // free blocks store a link in their own bytes.
  alignas(8) static char arena[24];
  pool::_S_start_free = arena;
  pool::_S_end_free = arena + 24;
  EXPECT_EQ(pool::allocate(24), arena);
  EXPECT_EQ(pool::_S_free_list[2], nullptr);
  EXPECT_EQ(pool_left(), 0u);
  EXPECT_EQ(pool::_S_heap_size, 0u);
}

TEST_F(NodePool, PartialRunWhenThePoolHoldsFewerThanTwentyBlocks) {
  alignas(8) static char arena[5 * 24 + 8];
  pool::_S_start_free = arena;
  pool::_S_end_free = arena + sizeof arena;
  EXPECT_EQ(pool::allocate(24), arena);
  EXPECT_EQ(caller_stock(2).size(), 4u);
  EXPECT_EQ(pool_left(), 8u);
}

TEST_F(NodePool, RemainderGoesToItsOwnListBeforeANewChunk) {
  alignas(8) static char arena[16];
  pool::_S_start_free = arena;
  pool::_S_end_free = arena + 16;
  // The 16 bytes left cannot hold one block of 24, so they become a block on list 1. The new chunk
  // is then 2 * 20 * 24 = 960 bytes.
  pool::allocate(24);
  EXPECT_EQ(reinterpret_cast<char*>(pool::_S_free_list[1]), arena);
  EXPECT_EQ(pool::_S_free_list[1]->_M_free_list_link, nullptr);
  EXPECT_EQ(pool::_S_heap_size, 2u * 480u);
}

// A planted block on list k is returned by the next request iff that request maps to k.
template <class T> bool served_from_class(size_t elements, int k) {
  alignas(8) static char planted[8];
  // The null link makes the planted block the whole list, so taking it leaves the list empty.
  reinterpret_cast<vek::_Node_alloc_obj*>(planted)->_M_free_list_link = nullptr;
  pool::_S_free_list[k] = reinterpret_cast<vek::_Node_alloc_obj*>(planted);
  vek::allocator<T> a;
  T* p = a.allocate(elements);
  bool from_planted = reinterpret_cast<char*>(p) == planted;
  // A planted block is not released, as that would give the pool an 8-byte array as a block of
  // class k, which is 128 bytes when k is 15.
  if (!from_planted) a.deallocate(p, elements);
  // Unlinks the planted block when the request was served elsewhere, so that no later request
  // receives it.
  pool::_S_free_list[k] = nullptr;
  return from_planted;
}

TEST_F(NodePool, AllocatorSizeClasses) {
  struct Case {
    size_t bytes;
    int size_class;
  };
  for (Case c : {Case{1, 0}, Case{8, 0}, Case{9, 1}, Case{64, 7}, Case{128, 15}})
    EXPECT_TRUE(served_from_class<char>(c.bytes, c.size_class)) << c.bytes << " bytes";
  EXPECT_FALSE(served_from_class<char>(129, 15));
  // The class follows bytes, not elements: 64 two-byte elements are 128 bytes and fit the last
  // list, while 65 make 130 and do not.
  EXPECT_TRUE(served_from_class<unsigned short>(64, 15));
  EXPECT_FALSE(served_from_class<unsigned short>(65, 15));
  EXPECT_TRUE(served_from_class<void*>(128 / sizeof(void*), 15));
  EXPECT_FALSE(served_from_class<void*>(128 / sizeof(void*) + 1, 15));
  // One pointer maps to class 0 whether it takes 4 bytes (3 / 8) or 8 bytes (7 / 8).
  EXPECT_TRUE(served_from_class<void*>(1, int((sizeof(void*) - 1) / 8)));
}

TEST(Allocator, ZeroSizeAndNullAreNoOps) {
  vek::allocator<char> a;
  EXPECT_EQ(a.allocate(0, nullptr), nullptr);
  // The count of 5 shows that a null pointer alone is enough to make the release do nothing.
  a.deallocate(nullptr, 5);
  a.deallocate(nullptr);
  vek::allocator<void*> v;
  EXPECT_EQ(v.allocate(0), nullptr);
}

TEST(Allocator, MaxSizeFollowsSizeT) {
  EXPECT_EQ(vek::allocator<char>().max_size(), size_t(-1));
  EXPECT_EQ(vek::allocator<unsigned short>().max_size(), size_t(-1) / 2);
  EXPECT_EQ(vek::allocator<void*>().max_size(), size_t(-1) / sizeof(void*));
  if (sizeof(size_t) == 4) {
    EXPECT_EQ(vek::allocator<void*>().max_size(), 1073741823u);
  }
}

TEST(Allocator, ConstructCopiesAndSkipsNull) {
  vek::allocator<unsigned short> a;
  unsigned short* p = a.allocate(3);
  a.construct(p + 1, 0xBEEF);
  a.construct(nullptr, 1);
  EXPECT_EQ(p[1], 0xBEEF);
  EXPECT_EQ(a.address(p[1]), p + 1);
  a.deallocate(p, 3);
}

// Threads allocate and free blocks of every size class through allocator<char>, stamping each
// block with its owner; a block handed out twice shows up as a clobbered stamp. At the end
// every byte ever taken for chunks is on a free list or in the pool, each block once.
TEST_F(NodePool, ThreadStressAccountsForEveryBlock) {
  struct Stamp {
    uintptr_t owner;
    uintptr_t serial;
  };
  std::atomic<bool> clobbered{false};
  auto worker = [&clobbered](unsigned seed) {
    std::mt19937 rng(seed);
    vek::allocator<char> a;
    std::vector<std::pair<char*, size_t>> held;
    const auto stop = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    uintptr_t serial = 0;
    while (std::chrono::steady_clock::now() < stop) {
      for (int i = 0; i < 256; ++i) {
        // An empty-handed thread must take and one holding 64 blocks must release; in between, a
        // random bit decides.
        if (held.size() < 64 && (held.empty() || rng() % 2)) {
          // With a 16-byte Stamp this gives 17 to 128 bytes, so at least one fill byte follows the
          // stamp and the request stays within the pool's limit.
          size_t n = sizeof(Stamp) + 1 + rng() % (128 - sizeof(Stamp));
          char* p = a.allocate(n);
          Stamp s{seed, ++serial};
          std::memcpy(p, &s, sizeof s);
          std::memset(p + sizeof s, int(seed), n - sizeof s);
          held.emplace_back(p, n);
        } else {
          size_t at = rng() % held.size();
          auto [p, n] = held[at];
          Stamp s;
          std::memcpy(&s, p, sizeof s);
          // Checks both ends of the requested bytes: the owner at the front and the last fill
          // byte.
          if (s.owner != seed || p[n - 1] != char(seed)) clobbered = true;
          a.deallocate(p, n);
          // Fills the gap with the last entry, which is cheap because the order of held blocks
          // does not matter.
          held[at] = held.back();
          held.pop_back();
        }
      }
    }
    // Blocks still held would be missing from the final byte count.
    for (auto [p, n] : held) a.deallocate(p, n);
  };
  std::vector<std::thread> threads;
  for (unsigned t = 1; t <= 4; ++t) threads.emplace_back(worker, t);
  // The lists are walked without a lock below, so every worker must have ended first.
  for (auto& t : threads) t.join();

  EXPECT_FALSE(clobbered.load());
  std::set<char*> seen;
  size_t on_lists = 0;
  for (int k = 0; k < 16; ++k)
    for (vek::_Node_alloc_obj* p = pool::_S_free_list[k]; p; p = p->_M_free_list_link) {
      EXPECT_TRUE(seen.insert(reinterpret_cast<char*>(p)).second) << "block listed twice";
      on_lists += 8 * (k + 1);
    }
  EXPECT_EQ(on_lists + pool_left(), pool::_S_heap_size);
}

}  // namespace
