// Named locales: construction (the first in a fresh process, in a warm process, and again while
// one of the name lives), byname classification and code-page conversion.
#include <benchmark/benchmark.h>

#include <vek/locale>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <string>
#include <vector>

namespace {

const char kGerman[] = "German_Germany.1252";
const char kHostName[] = "C.UTF-8";
const char kChildFlag[] = "--construct-first-locale=";

// The child's side: builds one locale in a process that has built none and writes the time
// taken, in nanoseconds, to standard output.
int construct_first_locale(const char* library) {
  auto start = std::chrono::steady_clock::now();
  if (std::strcmp(library, "vek") == 0) {
    vek::locale l(kGerman);
    benchmark::DoNotOptimize(l._M_body);
  } else {
    std::locale l(kHostName);
    benchmark::DoNotOptimize(&l);
  }
  auto elapsed = std::chrono::steady_clock::now() - start;
  std::printf("%lld\n", static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()));
  return 0;
}

// Runs this program again as a child that builds its first locale; the seconds it took, or a
// negative value when the child failed.
double first_construction_seconds(const char* library) {
  int out[2];
  if (pipe(out) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    std::string flag = std::string(kChildFlag) + library;
    execl("/proc/self/exe", "named_locale_bench", flag.c_str(), static_cast<char*>(0));
    _exit(127);
  }
  close(out[1]);
  char text[32] = {};
  ssize_t length = child > 0 ? read(out[0], text, sizeof text - 1) : -1;
  close(out[0]);
  int status = 0;
  if (child > 0) waitpid(child, &status, 0);
  if (length <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::atof(text) * 1e-9;
}

void first_in_fresh_process(benchmark::State& state, const char* library) {
  for (auto _ : state) {
    double seconds = first_construction_seconds(library);
    if (seconds < 0) {
      state.SkipWithError("the child process failed");
      break;
    }
    state.SetIterationTime(seconds);
  }
}
void vek_named_locale_first_in_fresh_process(benchmark::State& state) {
  first_in_fresh_process(state, "vek");
}
void std_named_locale_first_in_fresh_process(benchmark::State& state) {
  first_in_fresh_process(state, "std");
}

// Every construction opens the platform handles again (no locale of the name lives between
// them), in a process whose ICU data and converters are warm.
void vek_named_locale_first(benchmark::State& state) {
  for (auto _ : state) {
    vek::locale l(kGerman);
    benchmark::DoNotOptimize(l._M_body);
  }
}
// While one locale of the name lives, later constructions share its handles through the
// catalog.
void vek_named_locale_repeated(benchmark::State& state) {
  const vek::locale keep(kGerman);
  for (auto _ : state) {
    vek::locale l(kGerman);
    benchmark::DoNotOptimize(l._M_body);
  }
}
void std_named_locale(benchmark::State& state) {
  for (auto _ : state) {
    std::locale l(kHostName);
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
  const std::locale l(kHostName);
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

// The fresh-process runs come first, before this process has built any named locale.
BENCHMARK(vek_named_locale_first_in_fresh_process)->UseManualTime()->Iterations(200);
BENCHMARK(std_named_locale_first_in_fresh_process)->UseManualTime()->Iterations(200);
BENCHMARK(vek_named_locale_first);
BENCHMARK(vek_named_locale_repeated);
BENCHMARK(std_named_locale);
BENCHMARK(vek_ctype_byname_is);
BENCHMARK(std_ctype_is);
BENCHMARK(vek_codecvt_byname_in_shift_jis);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strncmp(argv[1], kChildFlag, std::strlen(kChildFlag)) == 0)
    return construct_first_locale(argv[1] + std::strlen(kChildFlag));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
