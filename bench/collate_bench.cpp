// Collation: vek's named-locale collate against the host library's collate in its classic
// locale (the only one that always exists), over the same words.
#include <benchmark/benchmark.h>

#include <vek/locale>

#include <locale>
#include <random>
#include <string>
#include <vector>

namespace {

// The fixed seed makes each call return the same 1024 words, so all the rows work on equal data.
// Lengths run from 3 to 12, and the last four letters are single bytes above 0x7F, which code page
// 1252 reads as accented letters and a sharp s.
std::vector<std::string> words() {
  const std::string letters = "abcdefghijklmnopqrstuvwxyzABCDE\xe4\xf6\xfc\xdf";
  std::mt19937 rng(1);
  std::vector<std::string> w(1024);
  for (std::string& s : w) {
    size_t n = 3 + rng() % 10;
    for (size_t i = 0; i < n; ++i) s += letters[rng() % letters.size()];
  }
  return w;
}

template <class Collate> void compare_words(benchmark::State& state, const Collate& coll) {
  const std::vector<std::string> w = words();
  size_t i = 0;
  for (auto _ : state) {
    const std::string& a = w[i % w.size()];
    // Step 147 pairs word 147 with word 1030 % 1024 = 6. The indices differ by 6i + 1, which is
    // odd, so modulo 1024 they never coincide and no entry is compared with itself.
    const std::string& b = w[(i * 7 + 1) % w.size()];
    benchmark::DoNotOptimize(
        coll.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size()));
    ++i;
  }
}

template <class Collate> void transform_words(benchmark::State& state, const Collate& coll) {
  const std::vector<std::string> w = words();
  size_t i = 0;
  for (auto _ : state) {
    const std::string& a = w[i++ % w.size()];
    // The key is built and destroyed inside the loop, so both costs are timed.
    auto key = coll.transform(a.data(), a.data() + a.size());
    benchmark::DoNotOptimize(key.data());
  }
}

void vek_collate_byname_compare(benchmark::State& state) {
  // Built before the loop and kept in a local, because the facet reference must not outlive the
  // locales that hold it.
  const vek::locale l("German_Germany.1252");
  compare_words(state, vek::use_facet<vek::collate<char>>(l));
}
void vek_collate_byname_transform(benchmark::State& state) {
  const vek::locale l("German_Germany.1252");
  transform_words(state, vek::use_facet<vek::collate<char>>(l));
}
void vek_collate_classic_compare(benchmark::State& state) {
  compare_words(state, vek::use_facet<vek::collate<char>>(vek::locale::classic()));
}
void host_collate_classic_compare(benchmark::State& state) {
  compare_words(state, std::use_facet<std::collate<char>>(std::locale::classic()));
}
void host_collate_classic_transform(benchmark::State& state) {
  transform_words(state, std::use_facet<std::collate<char>>(std::locale::classic()));
}

BENCHMARK(vek_collate_byname_compare);
BENCHMARK(vek_collate_byname_transform);
BENCHMARK(vek_collate_classic_compare);
BENCHMARK(host_collate_classic_compare);
BENCHMARK(host_collate_classic_transform);

}  // namespace

BENCHMARK_MAIN();
