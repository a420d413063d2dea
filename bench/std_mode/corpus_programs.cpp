// Std mode against the host library on whole programs of the std-mode corpus: the run time of
// one execution (process start, library loading and start-up included, as a user sees it)
// and the time to compile the program with -O2, each program built both ways. The programs
// cannot hold a benchmark loop of their own (Google Benchmark does not link in std mode), so
// they run as child processes.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs a command to its end with its output discarded; a failure stops the benchmark.
void Run(benchmark::State& state, const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid;
  int status = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0 ||
      waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    state.SkipWithError(("command failed: " + command[0]).c_str());
  posix_spawn_file_actions_destroy(&actions);
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The processor time of the children (user and system), in milliseconds: on a loaded machine
// a steadier measure than the wall time.
double ChildrenCpuMs() {
  rusage usage;
  getrusage(RUSAGE_CHILDREN, &usage);
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void RunCommand(benchmark::State& state, const std::vector<std::string>& command) {
  const double before = ChildrenCpuMs();
  for (auto _ : state) Run(state, command);
  state.counters["child_cpu_ms"] =
      benchmark::Counter(ChildrenCpuMs() - before, benchmark::Counter::kAvgIterations);
}

void RunProgram(benchmark::State& state, const char* program) { RunCommand(state, {program}); }

void CompileProgram(benchmark::State& state, const char* source, bool std_mode) {
  std::vector<std::string> command = {VEK_BENCH_CXX};
  for (const std::string& f : Words(VEK_BENCH_CXX_FLAGS)) command.push_back(f);
  command.insert(command.end(), {"-std=c++98", "-O2", "-c", "-o", "/dev/null", source});
  if (std_mode)
    for (const std::string& f : Words(VEK_BENCH_STD_FLAGS)) command.push_back(f);
  RunCommand(state, command);
}

#define VEK_CORPUS_BENCH(name)                                                                \
  BENCHMARK_CAPTURE(RunProgram, name/host, VEK_BENCH_HOST_##name)                            \
      ->Unit(benchmark::kMillisecond)->UseRealTime();                                       \
  BENCHMARK_CAPTURE(RunProgram, name/vek_std, VEK_BENCH_VEK_##name)                          \
      ->Unit(benchmark::kMillisecond)->UseRealTime();                                       \
  BENCHMARK_CAPTURE(CompileProgram, name/host, VEK_BENCH_SOURCE_##name, false)             \
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);                        \
  BENCHMARK_CAPTURE(CompileProgram, name/vek_std, VEK_BENCH_SOURCE_##name, true)            \
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)

VEK_CORPUS_BENCH(word_count);
VEK_CORPUS_BENCH(stream_parsing);
VEK_CORPUS_BENCH(containers);
VEK_CORPUS_BENCH(report);

}  // namespace

BENCHMARK_MAIN();
