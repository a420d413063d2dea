// Locale handles and facet lookup: vek against the host library's std::locale.
#include <benchmark/benchmark.h>

#include <vek/locale>

#include <locale>

namespace {

void vek_use_facet(benchmark::State& state) {
  // The locale is built before the loop, so only the lookup is timed. Taking the facet's address
  // calls nothing on it.
  const vek::locale loc;
  for (auto _ : state) benchmark::DoNotOptimize(&vek::use_facet<vek::ctype<char>>(loc));
}
void std_use_facet(benchmark::State& state) {
  const std::locale loc;
  for (auto _ : state) benchmark::DoNotOptimize(&std::use_facet<std::ctype<char>>(loc));
}

// A locale with a facet of its own, so copies touch a counted implementation.
void vek_copy_locale(benchmark::State& state) {
  const vek::locale loc(vek::locale::classic(), new vek::numpunct<char>);
  for (auto _ : state) {
    // The copy dies at the end of each pass, so the time covers copying and destruction together.
    vek::locale copy(loc);
    benchmark::DoNotOptimize(copy._M_body);
  }
}
void std_copy_locale(benchmark::State& state) {
  // A facet made with the default reference count of zero belongs to the locale, which deletes it
  // with its last holder, so no delete appears here.
  const std::locale loc(std::locale::classic(), new std::numpunct<char>);
  for (auto _ : state) {
    std::locale copy(loc);
    benchmark::DoNotOptimize(&copy);
  }
}

void vek_default_locale(benchmark::State& state) {
  for (auto _ : state) {
    vek::locale loc;
    benchmark::DoNotOptimize(loc._M_body);
  }
}
void std_default_locale(benchmark::State& state) {
  for (auto _ : state) {
    // Default construction copies the current global locale. The program never sets one, so this
    // is the classic locale.
    std::locale loc;
    benchmark::DoNotOptimize(&loc);
  }
}

BENCHMARK(vek_use_facet);
BENCHMARK(std_use_facet);
BENCHMARK(vek_copy_locale);
BENCHMARK(std_copy_locale);
BENCHMARK(vek_default_locale);
BENCHMARK(std_default_locale);

}  // namespace

BENCHMARK_MAIN();
