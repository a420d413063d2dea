// sort and stable_sort against the host's: 10^6 ints, and 10^5 strings both as each library's
// own string and with one string type sorted by both libraries; nth_element of the middle of
// 5*10^6 doubles, sorted, random and organ-pipe shaped, as a statistics program takes medians.
#include <benchmark/benchmark.h>

#include <vek/algorithm>
#include <vek/string>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

enum class Lib { kVek, kHost };
enum class Op { kSort, kStableSort };

template <Lib lib, Op op, class It>
void Run(It first, It last) {
  if constexpr (op == Op::kSort) {
    if constexpr (lib == Lib::kVek)
      vek::sort(first, last);
    else
      std::sort(first, last);
  } else {
    if constexpr (lib == Lib::kVek)
      vek::stable_sort(first, last);
    else
      std::stable_sort(first, last);
  }
}

template <class T>
T MakeValue(std::mt19937& rng);
template <>
int MakeValue<int>(std::mt19937& rng) {
  return static_cast<int>(rng());
}
template <>
std::string MakeValue<std::string>(std::mt19937& rng) {
  std::string s(5 + rng() % 20, ' ');
  for (char& c : s) c = static_cast<char>('a' + rng() % 26);
  return s;
}
template <>
vek::string MakeValue<vek::string>(std::mt19937& rng) {
  return vek::string(MakeValue<std::string>(rng).c_str());
}

// The same random values every run, for every library and element type.
template <class T>
const std::vector<T>& Input(size_t n) {
  static std::vector<T> values;
  if (values.size() != n) {
    std::mt19937 rng(2024);
    values.clear();
    for (size_t i = 0; i < n; ++i) values.push_back(MakeValue<T>(rng));
  }
  return values;
}

template <Lib lib, class T, Op op>
void Sort(benchmark::State& state) {
  const std::vector<T>& input = Input<T>(static_cast<size_t>(state.range(0)));
  std::vector<T> v;
  for (auto _ : state) {
    // Fresh copies each time, so that the strings' blocks lie in the order of the input and
    // not as an earlier sort left them.
    state.PauseTiming();
    v.clear();
    v.insert(v.end(), input.begin(), input.end());
    state.ResumeTiming();
    Run<lib, op>(v.begin(), v.end());
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kInts = 1000000;
constexpr int kStrings = 100000;

#define VEK_SORT_ROW(lib, T, op, n) \
  BENCHMARK_TEMPLATE(Sort, lib, T, op)->Arg(n)->Unit(benchmark::kMillisecond)

VEK_SORT_ROW(Lib::kVek, int, Op::kSort, kInts);
VEK_SORT_ROW(Lib::kHost, int, Op::kSort, kInts);
VEK_SORT_ROW(Lib::kVek, int, Op::kStableSort, kInts);
VEK_SORT_ROW(Lib::kHost, int, Op::kStableSort, kInts);
// Each library's algorithm on its own string type, and then each on the other's.
VEK_SORT_ROW(Lib::kVek, vek::string, Op::kSort, kStrings);
VEK_SORT_ROW(Lib::kHost, std::string, Op::kSort, kStrings);
VEK_SORT_ROW(Lib::kVek, vek::string, Op::kStableSort, kStrings);
VEK_SORT_ROW(Lib::kHost, std::string, Op::kStableSort, kStrings);
VEK_SORT_ROW(Lib::kVek, std::string, Op::kSort, kStrings);
VEK_SORT_ROW(Lib::kHost, vek::string, Op::kSort, kStrings);
VEK_SORT_ROW(Lib::kVek, std::string, Op::kStableSort, kStrings);
VEK_SORT_ROW(Lib::kHost, vek::string, Op::kStableSort, kStrings);

enum Shape { kSorted, kRandom, kOrganPipe };

const std::vector<double>& ShapedDoubles(size_t n, Shape shape) {
  static std::vector<double> values[3];
  std::vector<double>& v = values[shape];
  if (v.size() != n) {
    std::mt19937 rng(2024);
    v.resize(n);
    for (size_t i = 0; i < n; ++i)
      v[i] = shape == kSorted   ? double(i)
             : shape == kRandom ? double(rng())
                                : double(i < n / 2 ? i : n - i);
  }
  return v;
}

template <Lib lib>
void NthElement(benchmark::State& state) {
  const size_t n = static_cast<size_t>(state.range(0));
  const std::vector<double>& input = ShapedDoubles(n, static_cast<Shape>(state.range(1)));
  std::vector<double> v;
  for (auto _ : state) {
    state.PauseTiming();
    v = input;
    state.ResumeTiming();
    if constexpr (lib == Lib::kVek)
      vek::nth_element(v.begin(), v.begin() + n / 2, v.end());
    else
      std::nth_element(v.begin(), v.begin() + n / 2, v.end());
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kDoubles = 5000000;

#define VEK_NTH_ROW(lib, shape) \
  BENCHMARK_TEMPLATE(NthElement, lib)->Args({kDoubles, shape})->Unit(benchmark::kMillisecond)

VEK_NTH_ROW(Lib::kVek, kSorted);
VEK_NTH_ROW(Lib::kHost, kSorted);
VEK_NTH_ROW(Lib::kVek, kRandom);
VEK_NTH_ROW(Lib::kHost, kRandom);
VEK_NTH_ROW(Lib::kVek, kOrganPipe);
VEK_NTH_ROW(Lib::kHost, kOrganPipe);

}  // namespace

BENCHMARK_MAIN();
