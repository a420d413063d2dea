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
  }
};

#endif
