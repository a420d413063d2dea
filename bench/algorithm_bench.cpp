// sort and stable_sort against the host's: 10^6 ints, and 10^5 strings both as each library's
// own string and with one string type sorted by both libraries.
#include <benchmark/benchmark.h>

#include <vek/algorithm>
#include <vek/string>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

struct VekAlgorithms {
  template <class It>
  static void sort(It first, It last) {
    vek::sort(first, last);
  }
  template <class It>
  static void stable_sort(It first, It last) {
    vek::stable_sort(first, last);
  }
};
struct HostAlgorithms {
  template <class It>
  static void sort(It first, It last) {
    std::sort(first, last);
  }
  template <class It>
  static void stable_sort(It first, It last) {
    std::stable_sort(first, last);
  }
};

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

enum class Op { kSort, kStableSort };

template <class Algorithms, class T, Op op>
void Sort(benchmark::State& state) {
  const std::vector<T>& input = Input<T>(static_cast<size_t>(state.range(0)));
  std::vector<T> v;
  for (auto _ : state) {
    state.PauseTiming();
    v = input;
    state.ResumeTiming();
    if (op == Op::kSort)
      Algorithms::sort(v.begin(), v.end());
    else
      Algorithms::stable_sort(v.begin(), v.end());
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kInts = 1000000;
constexpr int kStrings = 100000;

#define VEK_SORT_ROWS(op, n)                                                               \
  BENCHMARK_TEMPLATE(Sort, VekAlgorithms, int, op)->Arg(n)->Unit(benchmark::kMillisecond); \
  BENCHMARK_TEMPLATE(Sort, HostAlgorithms, int, op)->Arg(n)->Unit(benchmark::kMillisecond)

// Each library's algorithm on its own string type.
#define VEK_OWN_STRING_ROWS(op)                             \
  BENCHMARK_TEMPLATE(Sort, VekAlgorithms, vek::string, op)  \
      ->Arg(kStrings)                                       \
      ->Unit(benchmark::kMillisecond);                      \
  BENCHMARK_TEMPLATE(Sort, HostAlgorithms, std::string, op) \
      ->Arg(kStrings)                                       \
      ->Unit(benchmark::kMillisecond)

// Both algorithms on one string type.
#define VEK_SAME_STRING_ROWS(op, S)                                                             \
  BENCHMARK_TEMPLATE(Sort, VekAlgorithms, S, op)->Arg(kStrings)->Unit(benchmark::kMillisecond); \
  BENCHMARK_TEMPLATE(Sort, HostAlgorithms, S, op)->Arg(kStrings)->Unit(benchmark::kMillisecond)

VEK_SORT_ROWS(Op::kSort, kInts);
VEK_SORT_ROWS(Op::kStableSort, kInts);
VEK_OWN_STRING_ROWS(Op::kSort);
VEK_OWN_STRING_ROWS(Op::kStableSort);
VEK_SAME_STRING_ROWS(Op::kSort, std::string);
VEK_SAME_STRING_ROWS(Op::kStableSort, std::string);
VEK_SAME_STRING_ROWS(Op::kSort, vek::string);
VEK_SAME_STRING_ROWS(Op::kStableSort, vek::string);

}  // namespace

BENCHMARK_MAIN();
