// Money output and input of one million amounts in the classic locale: vek's money_put and
// money_get against the host library's, each over stream buffers on memory.
#include <benchmark/benchmark.h>

#include <vek/ios>
#include <vek/locale>
#include <vek/streambuf>

#include <ios>
#include <iterator>
#include <locale>
#include <streambuf>
#include <string>
#include <vector>

namespace {

constexpr int kAmounts = 1000000;

// Amounts of one to ten digits, a quarter of them negative, as digit strings and as units.
struct Amounts {
  std::vector<std::string> digits;
  std::vector<long double> units;
  std::string text;  // every amount as the classic locale writes it, one per line

  Amounts() {
    unsigned long long x = 88172645463325252ull;
    for (int i = 0; i < kAmounts; ++i) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      unsigned long long mod = 10;
      for (unsigned k = x % 10; k > 0; --k) mod *= 10;
      const long long v = static_cast<long long>((x >> 8) % mod) * ((x & 3) == 0 ? -1 : 1);
      digits.push_back(std::to_string(v));
      units.push_back(static_cast<long double>(v));
      text += std::to_string(v < 0 ? -v : v);
      text += '\n';
    }
  }
};

const Amounts& amounts() {
  static const Amounts a;
  return a;
}

// Output buffers that start over when their 4 KiB area is full.
template <class Base>
class Sink : public Base {
 public:
  Sink() { this->setp(area_, area_ + sizeof area_); }

 protected:
  typename Base::int_type overflow(typename Base::int_type c) override {
    this->setp(area_, area_ + sizeof area_);
    if (c != Base::traits_type::eof()) this->sputc(Base::traits_type::to_char_type(c));
    return 0;
  }

 private:
  char area_[4096];
};

template <class Base>
class Source : public Base {
 public:
  explicit Source(const std::string& s) {
    char* p = const_cast<char*>(s.data());
    this->setg(p, p, p + s.size());
  }
};

vek::basic_string<char> vek_string(const std::string& s) {
  return vek::basic_string<char>(s.data(), s.size());
}

void BM_VekPutDigits(benchmark::State& state) {
  std::vector<vek::basic_string<char> > digits;
  for (const std::string& d : amounts().digits) digits.push_back(vek_string(d));
  Sink<vek::streambuf> sink;
  vek::basic_ios<char> ios(&sink);
  const auto& f = vek::use_facet<vek::money_put<char> >(ios.getloc());
  for (auto _ : state)
    for (const auto& d : digits) f.put(vek::ostreambuf_iterator<char>(&sink), false, ios, ' ', d);
  state.SetItemsProcessed(state.iterations() * kAmounts);
}

void BM_StdPutDigits(benchmark::State& state) {
  const std::vector<std::string>& digits = amounts().digits;
  Sink<std::streambuf> sink;
  std::ios ios(&sink);
  const auto& f = std::use_facet<std::money_put<char> >(ios.getloc());
  for (auto _ : state)
    for (const auto& d : digits) f.put(std::ostreambuf_iterator<char>(&sink), false, ios, ' ', d);
  state.SetItemsProcessed(state.iterations() * kAmounts);
}

void BM_VekPutUnits(benchmark::State& state) {
  Sink<vek::streambuf> sink;
  vek::basic_ios<char> ios(&sink);
  const auto& f = vek::use_facet<vek::money_put<char> >(ios.getloc());
  for (auto _ : state)
    for (long double u : amounts().units)
      f.put(vek::ostreambuf_iterator<char>(&sink), false, ios, ' ', u);
  state.SetItemsProcessed(state.iterations() * kAmounts);
}

void BM_StdPutUnits(benchmark::State& state) {
  Sink<std::streambuf> sink;
  std::ios ios(&sink);
  const auto& f = std::use_facet<std::money_put<char> >(ios.getloc());
  for (auto _ : state)
    for (long double u : amounts().units)
      f.put(std::ostreambuf_iterator<char>(&sink), false, ios, ' ', u);
  state.SetItemsProcessed(state.iterations() * kAmounts);
}

void BM_VekGetDigits(benchmark::State& state) {
  vek::basic_string<char> digits;
  for (auto _ : state) {
    Source<vek::streambuf> src(amounts().text);
    vek::basic_ios<char> ios(&src);
    const auto& f = vek::use_facet<vek::money_get<char> >(ios.getloc());
    vek::ios_base::iostate err = 0;
    for (int i = 0; i < kAmounts; ++i)
      f.get(vek::istreambuf_iterator<char>(&src), vek::istreambuf_iterator<char>(), false, ios, err,
            digits);
    benchmark::DoNotOptimize(digits);
    if (err & vek::ios_base::failbit) state.SkipWithError("read failed");
  }
  state.SetItemsProcessed(state.iterations() * kAmounts);
}

void BM_StdGetDigits(benchmark::State& state) {
  std::string digits;
  for (auto _ : state) {
    Source<std::streambuf> src(amounts().text);
    std::ios ios(&src);
    const auto& f = std::use_facet<std::money_get<char> >(ios.getloc());
    std::ios_base::iostate err = std::ios_base::goodbit;
    for (int i = 0; i < kAmounts; ++i)
      f.get(std::istreambuf_iterator<char>(&src), std::istreambuf_iterator<char>(), false, ios, err,
            digits);
    benchmark::DoNotOptimize(digits);
    if (err & std::ios_base::failbit) state.SkipWithError("read failed");
  }
  state.SetItemsProcessed(state.iterations() * kAmounts);
}

void BM_VekGetUnits(benchmark::State& state) {
  long double units = 0;
  for (auto _ : state) {
    Source<vek::streambuf> src(amounts().text);
    vek::basic_ios<char> ios(&src);
    const auto& f = vek::use_facet<vek::money_get<char> >(ios.getloc());
    vek::ios_base::iostate err = 0;
    for (int i = 0; i < kAmounts; ++i)
      f.get(vek::istreambuf_iterator<char>(&src), vek::istreambuf_iterator<char>(), false, ios, err,
            units);
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(state.iterations() * kAmounts);
}

void BM_StdGetUnits(benchmark::State& state) {
  long double units = 0;
  for (auto _ : state) {
    Source<std::streambuf> src(amounts().text);
    std::ios ios(&src);
    const auto& f = std::use_facet<std::money_get<char> >(ios.getloc());
    std::ios_base::iostate err = std::ios_base::goodbit;
    for (int i = 0; i < kAmounts; ++i)
      f.get(std::istreambuf_iterator<char>(&src), std::istreambuf_iterator<char>(), false, ios, err,
            units);
    benchmark::DoNotOptimize(units);
  }
  state.SetItemsProcessed(state.iterations() * kAmounts);
}

BENCHMARK(BM_VekPutDigits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdPutDigits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VekPutUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdPutUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VekGetDigits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdGetDigits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VekGetUnits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdGetUnits)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
