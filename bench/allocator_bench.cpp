// Allocation and release of small blocks: vek's pooled allocator<char> against malloc/free and
// operator new/delete, single-threaded and with 4 threads.
#include <benchmark/benchmark.h>

#include <vek/memory>

#include <cstdlib>
#include <new>

namespace {

constexpr int kBatch = 64;  // blocks held at once, so reuse is not just one block

template <class Alloc> void alloc_free(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  void* blocks[kBatch];
  for (auto _ : state) {
    for (int i = 0; i < kBatch; ++i) blocks[i] = Alloc::get(n);
    benchmark::DoNotOptimize(blocks);
    for (int i = 0; i < kBatch; ++i) Alloc::put(blocks[i], n);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

struct VekAllocator {
  static void* get(size_t n) { return vek::allocator<char>().allocate(n); }
  static void put(void* p, size_t n) { vek::allocator<char>().deallocate(static_cast<char*>(p), n); }
};
struct Malloc {
  static void* get(size_t n) { return std::malloc(n); }
  static void put(void* p, size_t) { std::free(p); }
};
struct OperatorNew {
  static void* get(size_t n) { return ::operator new(n); }
  static void put(void* p, size_t) { ::operator delete(p); }
};

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : {8, 32, 128}) b->Arg(n);
  b->Threads(1)->Threads(4)->UseRealTime();
}

BENCHMARK_TEMPLATE(alloc_free, VekAllocator)->Apply(sizes);
BENCHMARK_TEMPLATE(alloc_free, Malloc)->Apply(sizes);
BENCHMARK_TEMPLATE(alloc_free, OperatorNew)->Apply(sizes);

}  // namespace

BENCHMARK_MAIN();
