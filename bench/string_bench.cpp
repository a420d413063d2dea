// basic_string against the host std::string: append, find, compare, construction.
#include <benchmark/benchmark.h>

#include <vek/string>

#include <string>

namespace {

template <class S> void append_pieces(benchmark::State& state) {
  const S piece(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    S s;
    // The string starts empty in each pass and nothing is reserved, so growth is part of the cost.
    // Pieces of 4 characters end at 256, pieces of 200 at 12800.
    for (int i = 0; i < 64; ++i) s.append(piece);
    benchmark::DoNotOptimize(s.data());
  }
}

template <class S> S haystack() {
  S s(64 * 1024, 'a');
  // The size stays 65536: "needl" covers offsets 65530 to 65534 and 'z' takes 65535. Neither 'n'
  // nor 'z' occurs earlier, so both searches have to pass over the whole run of 'a' before they
  // match.
  s.replace(s.size() - 6, 5, "needl");
  s[s.size() - 1] = 'z';
  return s;
}

template <class S> void find_char(benchmark::State& state) {
  const S s = haystack<S>();
  for (auto _ : state) benchmark::DoNotOptimize(s.find('z'));
}

template <class S> void find_needle(benchmark::State& state) {
  const S s = haystack<S>();
  for (auto _ : state) benchmark::DoNotOptimize(s.find("needl"));
}

template <class S> void compare_equal_prefix(benchmark::State& state) {
  // Both strings have 1024 characters and differ only at offset 1023, so the lengths cannot decide
  // the result and the comparison has to reach the last character.
  const S a(1024, 'q'), b = a.substr(0, 1023) + "r";
  for (auto _ : state) benchmark::DoNotOptimize(a.compare(b));
}

template <class S> void construct(benchmark::State& state) {
  const std::string text(static_cast<size_t>(state.range(0)), 'c');
  for (auto _ : state) {
    // Built from a bare pointer, so finding the length of the text is part of the cost, for 10 and
    // for 100 characters.
    S s(text.c_str());
    benchmark::DoNotOptimize(s.data());
  }
}

// A short text from a literal, and a copy of a 5-character string: the cost of a small block.
template <class S> void construct_literal(benchmark::State& state) {
  for (auto _ : state) {
    S s("hello");
    benchmark::DoNotOptimize(s.data());
  }
}

template <class S> void copy_small(benchmark::State& state) {
  const S source("hello");
  for (auto _ : state) {
    S s(source);
    benchmark::DoNotOptimize(s.data());
  }
}

BENCHMARK_TEMPLATE(append_pieces, vek::string)->Arg(4)->Arg(200);
BENCHMARK_TEMPLATE(append_pieces, std::string)->Arg(4)->Arg(200);
BENCHMARK_TEMPLATE(find_char, vek::string);
BENCHMARK_TEMPLATE(find_char, std::string);
BENCHMARK_TEMPLATE(find_needle, vek::string);
BENCHMARK_TEMPLATE(find_needle, std::string);
BENCHMARK_TEMPLATE(compare_equal_prefix, vek::string);
BENCHMARK_TEMPLATE(compare_equal_prefix, std::string);
BENCHMARK_TEMPLATE(construct, vek::string)->Arg(10)->Arg(100);
BENCHMARK_TEMPLATE(construct, std::string)->Arg(10)->Arg(100);
BENCHMARK_TEMPLATE(construct_literal, vek::string);
BENCHMARK_TEMPLATE(construct_literal, std::string);
BENCHMARK_TEMPLATE(copy_small, vek::string);
BENCHMARK_TEMPLATE(copy_small, std::string);

}  // namespace

BENCHMARK_MAIN();
