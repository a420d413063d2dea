// Classic C++98 workloads, the same source built against the host library and against vek
// (bench/workloads.inc), side by side: list and vector manipulation, a sieve, heap sort, word
// frequencies of a text, summing a column of a file read line by line, nth_element statistics.
// Each pair of rows checks that both libraries computed the same checksum.
#include <benchmark/benchmark.h>

#include <vek/algorithm>
#include <vek/fstream>
#include <vek/list>
#include <vek/map>
#include <vek/sstream>
#include <vek/string>
#include <vek/utility>
#include <vek/vector>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <list>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace host {
namespace lib = std;
#include "workloads.inc"
}  // namespace host

namespace vk {
namespace lib = vek;
#include "workloads.inc"
}  // namespace vk

namespace {

// A text of `bytes` bytes drawn from a Zipf-like vocabulary, so that counts vary widely.
std::string WordText(size_t bytes) {
  static const char* const stems[] = {"the", "of", "and", "locale", "stream", "buffer",
                                      "facet", "window", "linux", "port", "string", "map"};
  std::string text;
  unsigned x = 99;
  while (text.size() < bytes) {
    x = x * 1103515245u + 12345u;
    unsigned r = (x >> 16) % 4096;
    unsigned rank = 0;
    while (r > 1 && rank < 11) { r /= 2; ++rank; }
    text += stems[rank];
    text += std::to_string((x >> 4) % (1 + rank * 40));
    text += (x & 0x100) ? '\n' : ' ';
  }
  return text;
}

const std::string& Text() {
  static const std::string text = WordText(8 << 20);
  return text;
}

// The column file, written by main before the benchmarks run.
std::string column_path;

const char* ColumnFile() { return column_path.c_str(); }

void WriteColumnFile() {
  column_path = "/tmp/vek_workloads_column_" + std::to_string(::getpid()) + ".txt";
  std::FILE* f = std::fopen(column_path.c_str(), "w");
  for (int i = 0; i < 400000; ++i) std::fprintf(f, "item%d %d.%02d\n", i, i % 977, i % 100);
  std::fclose(f);
}

template <class F>
void Run(benchmark::State& state, F f, double expected) {
  double result = 0;
  for (auto _ : state) {
    result = f();
    benchmark::DoNotOptimize(result);
  }
  if (result != expected) state.SkipWithError("the two libraries computed different results");
}

#define VEK_WORKLOAD(Name, call)                                                         \
  void Host##Name(benchmark::State& state) {                                            \
    Run(state, [] { return static_cast<double>(host::call); }, static_cast<double>(host::call)); \
  }                                                                                     \
  void Vek##Name(benchmark::State& state) {                                             \
    Run(state, [] { return static_cast<double>(vk::call); }, static_cast<double>(host::call)); \
  }                                                                                     \
  BENCHMARK(Host##Name)->Unit(benchmark::kMillisecond);                                 \
  BENCHMARK(Vek##Name)->Unit(benchmark::kMillisecond);

VEK_WORKLOAD(ListAndVector, ListAndVector(200000))
VEK_WORKLOAD(Sieve, Sieve(5000000))
VEK_WORKLOAD(HeapSort, HeapSort(1000000))
VEK_WORKLOAD(StatisticsRandom, Statistics(5000000, false))
VEK_WORKLOAD(StatisticsSorted, Statistics(5000000, true))
VEK_WORKLOAD(SumColumn, SumColumn(ColumnFile()))

// The text is converted once per library, outside the timed loop.
void HostWordFrequencies(benchmark::State& state) {
  const std::string& text = Text();
  const double expected = static_cast<double>(host::WordFrequencies(text));
  Run(state, [&] { return static_cast<double>(host::WordFrequencies(text)); }, expected);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
void VekWordFrequencies(benchmark::State& state) {
  const vek::string text(Text().data(), Text().size());
  const double expected = static_cast<double>(host::WordFrequencies(Text()));
  Run(state, [&] { return static_cast<double>(vk::WordFrequencies(text)); }, expected);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(HostWordFrequencies)->Unit(benchmark::kMillisecond);
BENCHMARK(VekWordFrequencies)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  WriteColumnFile();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::remove(ColumnFile());
  return 0;
}
