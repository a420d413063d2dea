// A fixture that starts each test from an empty shared node pool, as just after load.
// Whatever the process held before is simply forgotten (the pool never gives memory back).
#ifndef VEK_TESTS_RUNTIME_FRESH_NODE_POOL_H
#define VEK_TESTS_RUNTIME_FRESH_NODE_POOL_H

#include <gtest/gtest.h>

#include <vek/memory>

#include <algorithm>

class FreshNodePool : public ::testing::Test {
 public:
  typedef vek::__node_alloc<true, 0> pool;
  static size_t pool_left() { return pool::_S_end_free - pool::_S_start_free; }

 protected:
  void SetUp() override {
    std::fill(pool::_S_free_list, pool::_S_free_list + 16, nullptr);
    pool::_S_start_free = pool::_S_end_free = nullptr;
    pool::_S_heap_size = 0;
    forget_caller_stock();
  }
  // The calling thread's stock is forgotten too (the stock before its first use is shared
  // and empty, and never written).
  static void forget_caller_stock() {
    vek::_Node_alloc_cache& stock = *pool::_S_thread_stock;
    if (stock._M_limit == 0) return;
    std::fill(stock._M_head, stock._M_head + vek::_Node_alloc_cache::_NCLASSES, nullptr);
    std::fill(stock._M_count, stock._M_count + vek::_Node_alloc_cache::_NCLASSES, 0u);
  }
};

#endif
