// cout output of 10 million numbers to /dev/null, synchronised with stdio and not, against the
// host library's std::cout. Every run happens in a child process of its own with descriptor 1
// on /dev/null, so the two libraries never share a stdout; the child reports its time.
#include <benchmark/benchmark.h>

#include <vek/__std_streams>

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <map>
#include <string>

namespace {

constexpr int kNumbers = 10 * 1000 * 1000;

// Only differences between two calls mean anything; the monotonic clock is not moved when the
// system time is set.
double Now() {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

void WriteVek(bool synced) {
  vek::ios_base::sync_with_stdio(synced);
  // Created after the synchronisation mode is chosen and destroyed on return, so its constructor
  // and destructor both fall inside the time TimeInChild takes.
  vek::ios_base::Init init;
  for (int i = 0; i < kNumbers; ++i) vek::cout << i << '\n';
}

void WriteHost(bool synced) {
  std::ios_base::sync_with_stdio(synced);
  for (int i = 0; i < kNumbers; ++i) std::cout << i << '\n';
  // The child leaves through _exit, which runs no static destructors, so text still buffered in
  // cout would otherwise be neither written nor timed.
  std::cout.flush();
}

// The seconds the child took for `run`, streams' set-up and teardown included; -1 on failure.
template <class Run>
double TimeInChild(const Run& run) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  // fork copies the stdio buffer. Text left in it would be written again by the child's own
  // fflush, within the timed part.
  fflush(stdout);
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    int null_fd = open("/dev/null", O_WRONLY);
    dup2(null_fd, 1);
    close(null_fd);
    double start = Now();
    run();
    fflush(stdout);
    double seconds = Now() - start;
    // _exit keeps the child from running the exit handlers it inherited from the parent.
    _exit(write(fds[1], &seconds, sizeof seconds) == sizeof seconds ? 0 : 1);
  }
  // The parent has to give up its write end before it reads. If the child died without writing,
  // read would otherwise wait forever instead of seeing end of file.
  close(fds[1]);
  double seconds = -1;
  // This is the test for failure: a child that sent no complete double, or a fork that made no
  // child, ends up as -1.
  if (read(fds[0], &seconds, sizeof seconds) != sizeof seconds) seconds = -1;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return seconds;
}

std::map<std::string, double>& BestTimes() {
  static std::map<std::string, double> times;
  return times;
}

template <class Run>
void Measure(benchmark::State& state, const std::string& name, const Run& run) {
  double best = 0;
  for (auto _ : state) {
    double seconds = TimeInChild(run);
    if (seconds < 0) {
      state.SkipWithError("child failed");
      // Returning here leaves no entry in BestTimes, and PrintRatio then prints nothing for that
      // mode.
      return;
    }
    state.SetIterationTime(seconds);
    // Zero means that no time has been taken yet. Times of 1.9, 1.7 and 1.8 leave 1.7.
    if (best == 0 || seconds < best) best = seconds;
  }
  BestTimes()[name] = best;
  state.SetItemsProcessed(state.iterations() * kNumbers);
}

void BM_VekCoutSynced(benchmark::State& s) { Measure(s, "vek synced", [] { WriteVek(true); }); }
void BM_HostCoutSynced(benchmark::State& s) {
  Measure(s, "host synced", [] { WriteHost(true); });
}
void BM_VekCoutUnsynced(benchmark::State& s) {
  Measure(s, "vek unsynced", [] { WriteVek(false); });
}
void BM_HostCoutUnsynced(benchmark::State& s) {
  Measure(s, "host unsynced", [] { WriteHost(false); });
}

BENCHMARK(BM_VekCoutSynced)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostCoutSynced)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VekCoutUnsynced)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HostCoutUnsynced)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void PrintRatio(const char* mode) {
  std::map<std::string, double>& t = BestTimes();
  std::string vek_name = std::string("vek ") + mode, host_name = std::string("host ") + mode;
  // count comes first because operator[] would insert a zero for a row that was filtered out or
  // failed.
  if (t.count(vek_name) == 0 || t.count(host_name) == 0 || t[vek_name] <= 0) return;
  // Both sides write the same amount, so the throughput ratio is the inverse of the time ratio:
  // host 1.5 s and vek 0.5 s print 3.00.
  std::printf("throughput vek/host, %s: %.2f\n", mode, t[host_name] / t[vek_name]);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintRatio("synced");
  PrintRatio("unsynced");
  return 0;
}
