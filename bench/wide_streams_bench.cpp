// Wide string streams side by side: vek's wchar_t streams, vek's 16-bit wide streams and the
// host's wchar_t streams, writing and reading integers mixed with text over about 1 MiB of
// characters each, in the classic locale.
#include <benchmark/benchmark.h>

#include <vek/sstream>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kValues = 1 << 17;

std::vector<int> Values() {
  std::mt19937 rng(3);
  std::vector<int> values(kValues);
  for (int& v : values) v = static_cast<int>(rng()) / 7;
  return values;
}

// A word, a number and a space per value, in the stream's character type.
template <class Stream>
void Build(benchmark::State& state) {
  typedef typename Stream::char_type Char;
  const std::vector<int> values = Values();
  const Char word[] = {'v', 'a', 'l', 'u', 'e', '=', 0};
  const Char space(' ');
  size_t size = 0;
  for (auto _ : state) {
    Stream out;
    for (int v : values) (out << word << v).put(space);  // put: a 16-bit << would be a number
    size = out.str().size();
    benchmark::DoNotOptimize(size);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
  state.counters["chars"] = static_cast<double>(size);
}

template <class OutStream, class InStream>
void Read(benchmark::State& state) {
  const std::vector<int> values = Values();
  OutStream out;
  for (int v : values) (out << v).put(typename OutStream::char_type(' '));
  const auto text = out.str();
  for (auto _ : state) {
    InStream in(text);
    long sum = 0;
    int v = 0;
    while (in >> v) sum += v;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kValues);
}

}  // namespace

BENCHMARK_TEMPLATE(Build, vek::wchar_ostringstream);
BENCHMARK_TEMPLATE(Build, vek::wostringstream);
BENCHMARK_TEMPLATE(Build, std::wostringstream);
BENCHMARK_TEMPLATE(Read, vek::wchar_ostringstream, vek::wchar_istringstream);
BENCHMARK_TEMPLATE(Read, vek::wostringstream, vek::wistringstream);
BENCHMARK_TEMPLATE(Read, std::wostringstream, std::wistringstream);

BENCHMARK_MAIN();
