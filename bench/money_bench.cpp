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

// The types of one library, so that each benchmark is written once for both.
struct Vek {
  typedef vek::streambuf streambuf;
  typedef vek::basic_ios<char> ios;
  typedef vek::basic_string<char> string;
  typedef vek::money_put<char> money_put;
  typedef vek::money_get<char> money_get;
  typedef vek::ostreambuf_iterator<char> out_iter;
  typedef vek::istreambuf_iterator<char> in_iter;
  typedef vek::ios_base::iostate iostate;
  static constexpr iostate failbit = vek::ios_base::failbit;
  template <class F>
  static const F& facet(const ios& s) {
    return vek::use_facet<F>(s.getloc());
  }
};

struct Std {
  typedef std::streambuf streambuf;
  typedef std::ios ios;
  typedef std::string string;
  typedef std::money_put<char> money_put;
  typedef std::money_get<char> money_get;
  typedef std::ostreambuf_iterator<char> out_iter;
  typedef std::istreambuf_iterator<char> in_iter;
  typedef std::ios_base::iostate iostate;
  static constexpr iostate failbit = std::ios_base::failbit;
  template <class F>
  static const F& facet(const ios& s) {
    return std::use_facet<F>(s.getloc());
  }
};

template <class Lib>
void BM_PutDigits(benchmark::State& state) {
  std::vector<typename Lib::string> digits;
  for (const std::string& d : amounts().digits) digits.emplace_back(d.data(), d.size());
  Sink<typename Lib::streambuf> sink;
  typename Lib::ios ios(&sink);
  const auto& f = Lib::template facet<typename Lib::money_put>(ios);
  for (auto _ : state)
    for (const auto& d : digits) f.put(typename Lib::out_iter(&sink), false, ios, ' ', d);
  state.SetItemsProcessed(state.iterations() * kAmounts);
}

template <class Lib>
void BM_PutUnits(benchmark::State& state) {
  Sink<typename Lib::streambuf> sink;
  typename Lib::ios ios(&sink);
  const auto& f = Lib::template facet<typename Lib::money_put>(ios);
  for (auto _ : state)
    for (long double u : amounts().units) f.put(typename Lib::out_iter(&sink), false, ios, ' ', u);
  state.SetItemsProcessed(state.iterations() * kAmounts);
}

// Reads every amount of the text into a digit string or a long double.
template <class Lib, class Target>
void BM_Get(benchmark::State& state) {
  Target target{};
  for (auto _ : state) {
    Source<typename Lib::streambuf> src(amounts().text);
    typename Lib::ios ios(&src);
    const auto& f = Lib::template facet<typename Lib::money_get>(ios);
    typename Lib::iostate err = typename Lib::iostate();
    for (int i = 0; i < kAmounts; ++i)
      f.get(typename Lib::in_iter(&src), typename Lib::in_iter(), false, ios, err, target);
    benchmark::DoNotOptimize(target);
    if (err & Lib::failbit) state.SkipWithError("read failed");
  }
  state.SetItemsProcessed(state.iterations() * kAmounts);
}

BENCHMARK_TEMPLATE(BM_PutDigits, Vek)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PutDigits, Std)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PutUnits, Vek)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_PutUnits, Std)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Get, Vek, Vek::string)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Get, Std, Std::string)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Get, Vek, long double)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Get, Std, long double)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
