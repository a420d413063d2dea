// Named locales: construction, byname classification and code-page conversion.
#include <benchmark/benchmark.h>

#include <vek/locale>

#include <locale>
#include <string>
#include <vector>

namespace {

const char kGerman[] = "German_Germany.1252";

// The first construction opens the platform handles; while one locale of the name lives,
// later constructions share them through the catalog.
void vek_named_locale_first(benchmark::State& state) {
  for (auto _ : state) {
    vek::locale l(kGerman);
    benchmark::DoNotOptimize(l._M_body);
  }
}
void vek_named_locale_repeated(benchmark::State& state) {
  const vek::locale keep(kGerman);
  for (auto _ : state) {
    vek::locale l(kGerman);
    benchmark::DoNotOptimize(l._M_body);
  }
}
void std_named_locale(benchmark::State& state) {
  for (auto _ : state) {
    std::locale l("C.UTF-8");
    benchmark::DoNotOptimize(&l);
  }
}

std::string latin_text() {
  std::string s(64 * 1024, ' ');
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(32 + (i * 7) % 224);
  return s;
}

void vek_ctype_byname_is(benchmark::State& state) {
  const vek::locale l(kGerman);
  const auto& ct = vek::use_facet<vek::ctype<char>>(l);
  const std::string text = latin_text();
  std::vector<vek::ctype_base::mask> masks(text.size());
  for (auto _ : state) {
    ct.is(text.data(), text.data() + text.size(), masks.data());
    benchmark::DoNotOptimize(masks.data());
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}
void std_ctype_is(benchmark::State& state) {
  const std::locale l("C.UTF-8");
  const auto& ct = std::use_facet<std::ctype<char>>(l);
  const std::string text = latin_text();
  std::vector<std::ctype_base::mask> masks(text.size());
  for (auto _ : state) {
    ct.is(text.data(), text.data() + text.size(), masks.data());
    benchmark::DoNotOptimize(masks.data());
  }
  state.SetBytesProcessed(state.iterations() * text.size());
}

void vek_codecvt_byname_in_shift_jis(benchmark::State& state) {
  const vek::locale l("Japanese_Japan.932");
  typedef vek::codecvt<unsigned short, char, int> cvt_type;
  const cvt_type& cvt = vek::use_facet<cvt_type>(l);
  std::string sjis;
  while (sjis.size() < 64 * 1024) sjis += "\x82\xa0\x82\xa2 abc \x93\xfa\x96\x7b";
  std::vector<unsigned short> wide(sjis.size());
  for (auto _ : state) {
    const char* from_next;
    unsigned short* to_next;
    cvt.in(0, sjis.data(), sjis.data() + sjis.size(), from_next, wide.data(),
           wide.data() + wide.size(), to_next);
    benchmark::DoNotOptimize(to_next);
  }
  state.SetBytesProcessed(state.iterations() * sjis.size());
}

BENCHMARK(vek_named_locale_first);
BENCHMARK(vek_named_locale_repeated);
BENCHMARK(std_named_locale);
BENCHMARK(vek_ctype_byname_is);
BENCHMARK(std_ctype_is);
BENCHMARK(vek_codecvt_byname_in_shift_jis);

}  // namespace

BENCHMARK_MAIN();
