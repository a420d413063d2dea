// valarray arithmetic and selection, and bitset counting and shifting, beside the host's.
#include <benchmark/benchmark.h>

#include <vek/bitset>
#include <vek/valarray>

#include <bitset>
#include <valarray>

namespace {

// At eight bytes a double, each array of this length fills 8 MiB.
const size_t kElements = 1 << 20;

// r = a * b + c * 2: one pass over the operands, no array-sized temporaries.
template <template <class> class V>
void multiply_add(benchmark::State& state) {
  // The valarray constructor takes the value first and the count second, the reverse of vector.
  V<double> a(1.5, kElements), b(2.5, kElements), c(0.5, kElements);
  for (auto _ : state) {
    // Naming the type V<double> rather than auto forces the whole expression to be evaluated here,
    // even where the operators return a lazy expression object. Creating and destroying r is timed
    // as well.
    V<double> r = a * b + c * 2.0;
    benchmark::DoNotOptimize(&r[0]);
  }
}

// r = a * b + c.
template <template <class> class V>
void multiply_add_array(benchmark::State& state) {
  V<double> a(1.5, kElements), b(2.5, kElements), c(0.5, kElements);
  for (auto _ : state) {
    V<double> r = a * b + c;
    benchmark::DoNotOptimize(&r[0]);
  }
}

template <template <class> class V>
void compound_add(benchmark::State& state) {
  V<double> a(1.5, kElements), b(2.5, kElements);
  for (auto _ : state) {
    // The sum stays in a, so each pass starts from the last one's result: 1.5, 4.0, 6.5 and so on.
    a += b;
    benchmark::DoNotOptimize(&a[0]);
  }
}

template <template <class> class V>
void sqrt_all(benchmark::State& state) {
  V<double> a(2.0, kElements);
  for (auto _ : state) {
    // The unqualified call finds the sqrt of whichever library a belongs to, through
    // argument-dependent lookup.
    V<double> r = sqrt(a);
    benchmark::DoNotOptimize(&r[0]);
  }
}

template <template <class> class V, class Slice>
void slice_sum(benchmark::State& state) {
  V<double> a(1.0, kElements);
  for (auto _ : state) {
    // Start 1, 349525 elements, stride 3: the last index read is 1 + 3 * 349524 = 1048573, still
    // inside the array.
    V<double> every_third = a[Slice(1, kElements / 3, 3)];
    benchmark::DoNotOptimize(every_third.sum());
  }
}

template <template <class> class V>
void mask_fill(benchmark::State& state) {
  V<int> a(kElements);
  for (size_t i = 0; i < kElements; ++i) a[i] = int(i % 7);
  for (auto _ : state) {
    // A fresh copy is needed on each pass, because after the fill no element above 3 is left to
    // select. The copy is part of the time.
    V<int> b = a;
    b[b > 3] = 0;
    benchmark::DoNotOptimize(&b[0]);
  }
}

template <class B>
B pattern() {
  B b;
  // For 4096 bits this sets 0, 3, ... 4095, which makes 1366 set bits.
  for (size_t i = 0; i < b.size(); i += 3) b.set(i);
  return b;
}

template <class B>
void bitset_count(benchmark::State& state) {
  const B b = pattern<B>();
  for (auto _ : state) benchmark::DoNotOptimize(b.count());
}

template <class B>
void bitset_shift_xor(benchmark::State& state) {
  B b = pattern<B>();
  for (auto _ : state) {
    // The result feeds the next pass. The shift brings in zeros at the bottom, so the low seven
    // bits never change, and bit 0 keeps the set from ever becoming empty.
    b ^= b << 7;
    benchmark::DoNotOptimize(&b);
  }
}

BENCHMARK_TEMPLATE(multiply_add, vek::valarray);
BENCHMARK_TEMPLATE(multiply_add, std::valarray);
BENCHMARK_TEMPLATE(multiply_add_array, vek::valarray);
BENCHMARK_TEMPLATE(multiply_add_array, std::valarray);
BENCHMARK_TEMPLATE(compound_add, vek::valarray);
BENCHMARK_TEMPLATE(compound_add, std::valarray);
BENCHMARK_TEMPLATE(sqrt_all, vek::valarray);
BENCHMARK_TEMPLATE(sqrt_all, std::valarray);
BENCHMARK_TEMPLATE(slice_sum, vek::valarray, vek::slice);
BENCHMARK_TEMPLATE(slice_sum, std::valarray, std::slice);
BENCHMARK_TEMPLATE(mask_fill, vek::valarray);
BENCHMARK_TEMPLATE(mask_fill, std::valarray);
BENCHMARK_TEMPLATE(bitset_count, vek::bitset<4096>);
BENCHMARK_TEMPLATE(bitset_count, std::bitset<4096>);
BENCHMARK_TEMPLATE(bitset_shift_xor, vek::bitset<4096>);
BENCHMARK_TEMPLATE(bitset_shift_xor, std::bitset<4096>);

}  // namespace

BENCHMARK_MAIN();
