// Each thread's stock of released blocks in front of the shared node pool: blocks released by
// another thread than the one that took them, the stock going back to the shared lists when
// its thread ends, its bound, and blocks crossing threads under load.
#include <gtest/gtest.h>

#include <vek/memory>

#include "fresh_node_pool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

typedef vek::__node_alloc<true, 0> pool;
// A block in use is filled with a tag of its holder; a block handed out twice, or written
// while free, shows a foreign byte.
struct Block {
  char* p;
  size_t n;
  char tag;
};

std::set<char*> shared_list(size_t k) {
  std::set<char*> blocks;
  for (vek::_Node_alloc_obj* p = pool::_S_free_list[k]; p; p = p->_M_free_list_link)
    blocks.insert(reinterpret_cast<char*>(p));
  return blocks;
}

Block take_one(size_t n, char tag) {
  Block b{vek::allocator<char>().allocate(n), n, tag};
  std::memset(b.p, tag, n);
  return b;
}

bool intact(const Block& b) {
  return std::all_of(b.p, b.p + b.n, [&](char c) { return c == b.tag; });
}

// count blocks of sizes first, first + 1, ... (wrapping from 128 to 1), tags counting up.
std::vector<Block> take(size_t count, size_t first) {
  std::vector<Block> blocks;
  for (size_t i = 0; i < count; ++i) blocks.push_back(take_one(1 + (first - 1 + i) % 128, char(i)));
  return blocks;
}

void give_back(const std::vector<Block>& blocks) {
  for (const Block& b : blocks) vek::allocator<char>().deallocate(b.p, b.n);
}

std::set<char*> addresses(const std::vector<Block>& blocks) {
  std::set<char*> set;
  for (const Block& b : blocks) set.insert(b.p);
  return set;
}

// Every free block is listed once, and the lists and the pool account for every byte taken.
void expect_pool_accounts_for_every_byte() {
  std::set<char*> seen;
  size_t on_lists = 0;
  for (size_t k = 0; k < 16; ++k)
    for (char* p : shared_list(k)) {
      EXPECT_TRUE(seen.insert(p).second) << "block listed twice";
      on_lists += 8 * (k + 1);
    }
  EXPECT_EQ(on_lists + FreshNodePool::pool_left(), pool::_S_heap_size);
}

// The test's own threads are the only users of the pool.
typedef FreshNodePool NodeCacheThreads;

TEST_F(NodeCacheThreads, BlocksReleasedByAnotherThreadReachTheSharedLists) {
  std::vector<Block> blocks;
  std::thread producer([&] { blocks = take(2000, 1); });
  producer.join();
  size_t kept = 0;
  std::thread consumer([&] {
    kept = std::count_if(blocks.begin(), blocks.end(), intact);
    give_back(blocks);
  });
  consumer.join();
  EXPECT_EQ(kept, blocks.size());
  for (const Block& b : blocks)
    EXPECT_EQ(shared_list((b.n - 1) / 8).count(b.p), 1u) << b.n << " bytes";
  expect_pool_accounts_for_every_byte();
}

// Blocks a thread released and kept in its stock serve other threads once it has ended.
TEST_F(NodeCacheThreads, EndingThreadHandsItsStockBack) {
  std::vector<Block> released, again;
  auto ten_of_40_bytes = [](std::vector<Block>& blocks) {
    for (int i = 0; i < 10; ++i) blocks.push_back(take_one(40, 'x'));
  };
  std::thread owner([&] {
    ten_of_40_bytes(released);
    give_back(released);
  });
  owner.join();
  std::thread next([&] { ten_of_40_bytes(again); });
  next.join();
  EXPECT_EQ(addresses(again), addresses(released));
}

// A thread's stock is one pointer until its first use: an empty stock that takes nothing,
// the same for every thread that has not used the library. Its first release gives it a stock
// of its own, which no other thread shares, and its own blocks go there.
TEST_F(NodeCacheThreads, EachThreadGetsAStockOfItsOwnOnFirstUse) {
  struct seen {
    const vek::_Node_alloc_cache* before;
    unsigned limit_before;
    const vek::_Node_alloc_cache* after;
    unsigned limit_after;
    unsigned kept;  // blocks the release added to the thread's stock
  };
  auto look = [](seen& s) {
    s.before = pool::_S_thread_stock;
    s.limit_before = s.before->_M_limit;
    Block b = take_one(16, 'x');
    const unsigned kept_before = pool::_S_thread_stock->_M_count[1];
    give_back({b});
    s.after = pool::_S_thread_stock;
    s.limit_after = s.after->_M_limit;
    s.kept = s.after->_M_count[1] - kept_before;
  };
  seen first{}, second{};
  std::atomic<int> looked(0);
  auto look_then_wait = [&](seen& s) {  // both threads are alive while both look
    look(s);
    ++looked;
    while (looked.load() < 2) std::this_thread::yield();
  };
  std::thread a(look_then_wait, std::ref(first)), b(look_then_wait, std::ref(second));
  a.join();
  b.join();
  for (const seen* s : {&first, &second}) {
    EXPECT_EQ(0u, s->limit_before);
    EXPECT_EQ(40u, s->limit_after);
    EXPECT_NE(s->before, s->after);
    EXPECT_EQ(1u, s->kept);
  }
  EXPECT_EQ(first.before, second.before);
  EXPECT_NE(first.after, second.after);
}

// A thread that releases many blocks of one size keeps only a few of them to itself.
TEST_F(NodeCacheThreads, StockOfOneThreadIsBounded) {
  size_t shared_after = 0;
  std::thread owner([&] {
    std::vector<Block> blocks;
    for (int i = 0; i < 1000; ++i) blocks.push_back(take_one(24, 'x'));
    give_back(blocks);
    shared_after = shared_list(2).size();  // this thread is the only user of the pool
  });
  owner.join();
  EXPECT_GE(shared_after, 1000u - 64u);
  expect_pool_accounts_for_every_byte();
}

// Threads release their blocks in random order, then take as many again, while the shared
// lists are put back in address order under them: no block is handed out twice or lost.
TEST_F(NodeCacheThreads, RandomReleasesReorderedWhileOtherThreadsAllocate) {
  std::atomic<size_t> broken{0};
  auto churn = [&](unsigned seed) {
    std::mt19937 rng(seed);
    for (int round = 0; round < 3; ++round) {
      std::vector<Block> blocks;
      for (int i = 0; i < 6000; ++i) blocks.push_back(take_one(17 + rng() % 16, char(seed + i)));
      broken += std::count_if(blocks.begin(), blocks.end(), [](const Block& b) { return !intact(b); });
      std::shuffle(blocks.begin(), blocks.end(), rng);
      give_back(blocks);
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 1; t <= 4; ++t) threads.emplace_back(churn, t);
  for (auto& t : threads) t.join();
  EXPECT_EQ(broken.load(), 0u);
  expect_pool_accounts_for_every_byte();
}

// Producers hand stamped blocks of every size to consumers through a queue; a block handed
// out twice, or written while free, breaks a stamp.
TEST_F(NodeCacheThreads, BlocksCrossingThreadsUnderLoad) {
  std::mutex m;
  std::condition_variable ready;
  std::deque<Block> queue;
  int producers_left = 4;
  std::atomic<size_t> broken{0};
  auto produce = [&](unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<Block> own;
    for (int i = 0; i < 20000; ++i) {
      const Block b = take_one(1 + rng() % 128, char(rng()));
      if (rng() % 4 == 0) {  // some stay with the producer for a while
        own.push_back(b);
        if (own.size() > 32) {
          broken +=
              std::count_if(own.begin(), own.end(), [](const Block& o) { return !intact(o); });
          give_back(own);
          own.clear();
        }
        continue;
      }
      std::lock_guard<std::mutex> g(m);
      queue.push_back(b);
      ready.notify_one();
    }
    give_back(own);
    std::lock_guard<std::mutex> g(m);
    --producers_left;
    ready.notify_all();
  };
  auto consume = [&] {
    for (;;) {
      std::unique_lock<std::mutex> g(m);
      ready.wait(g, [&] { return !queue.empty() || producers_left == 0; });
      if (queue.empty()) return;
      const Block b = queue.front();
      queue.pop_front();
      g.unlock();
      broken += !intact(b);
      give_back({b});
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 1; t <= 4; ++t) threads.emplace_back(produce, t);
  for (int t = 0; t < 4; ++t) threads.emplace_back(consume);
  for (auto& t : threads) t.join();
  EXPECT_EQ(broken.load(), 0u);
  expect_pool_accounts_for_every_byte();
}

}  // namespace
