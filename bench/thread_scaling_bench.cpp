// Throughput of 1, 2, 4 and 8 threads that each build string streams or format numbers into
// their own stream, vek beside the host library in one run. Each row prints the total number
// of operations per second and its ratio to the 1-thread total of the same row; a row that
// scales perfectly shows 2, 4 and 8. The construction rows run with the classic locale global
// and again with a program-built one. Usage: thread_scaling_bench [runs] [milliseconds]; each
// figure is the best of `runs` runs of the given length.
#include <vek/locale>
#include <vek/sstream>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <thread>
#include <vector>

namespace {

typedef unsigned long long (*Workload)(const std::atomic<bool>& stop);

template <class Stream>
unsigned long long BuildStreams(const std::atomic<bool>& stop) {
  unsigned long long n = 0;
  while (!stop.load(std::memory_order_relaxed)) {
    Stream s;
    s << 'x';
    ++n;
  }
  return n;
}

// One stream per thread, reused: formatting cost without construction.
template <class Stream>
unsigned long long FormatNumbers(const std::atomic<bool>& stop) {
  unsigned long long n = 0;
  Stream s;
  while (!stop.load(std::memory_order_relaxed)) {
    s << static_cast<int>(n) << ' ' << 1.5 * static_cast<double>(n) << ' ';
    if ((++n & 255) == 0) s.str("");
  }
  return n;
}

double OpsPerSecond(Workload work, int threads, int milliseconds) {
  std::atomic<bool> stop(false);
  std::vector<unsigned long long> counts(threads);
  std::vector<std::thread> pool;
  const auto start = std::chrono::steady_clock::now();
  for (int t = 0; t < threads; ++t) pool.emplace_back([&, t] { counts[t] = work(stop); });
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  stop.store(true);
  for (std::thread& th : pool) th.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  unsigned long long total = 0;
  for (unsigned long long c : counts) total += c;
  return static_cast<double>(total) / seconds;
}

double BestOf(Workload work, int threads, int runs, int milliseconds) {
  double best = 0;
  for (int r = 0; r < runs; ++r) {
    const double v = OpsPerSecond(work, threads, milliseconds);
    if (v > best) best = v;
  }
  return best;
}

// The global locale of a row: the classic one, or a copy of it with a facet of the program's
// own (a counted implementation, as any locale a program builds).
template <class Locale, class Numpunct>
void InstallGlobal(bool own) {
  Locale::global(own ? Locale(Locale::classic(), new Numpunct) : Locale::classic());
}

struct Row {
  const char* name;
  Workload work;
  void (*install)(bool);
  bool own_global;
};

typedef void (*Install)(bool);
const Install kVek = InstallGlobal<vek::locale, vek::numpunct<char> >;
const Install kHost = InstallGlobal<std::locale, std::numpunct<char> >;

const Row kRows[] = {
    {"vek  ostringstream construct", BuildStreams<vek::ostringstream>, kVek, false},
    {"host ostringstream construct", BuildStreams<std::ostringstream>, kHost, false},
    {"vek  construct, own global", BuildStreams<vek::ostringstream>, kVek, true},
    {"host construct, own global", BuildStreams<std::ostringstream>, kHost, true},
    {"vek  format int+double", FormatNumbers<vek::ostringstream>, kVek, false},
    {"host format int+double", FormatNumbers<std::ostringstream>, kHost, false},
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 3;
  const int milliseconds = argc > 2 ? std::atoi(argv[2]) : 300;
  const int kThreads[] = {1, 2, 4, 8};
  std::printf("%-30s %8s %14s %8s\n", "row", "threads", "ops/s", "vs 1");
  for (const Row& row : kRows) {
    row.install(row.own_global);
    double single = 0;
    for (int threads : kThreads) {
      const double v = BestOf(row.work, threads, runs, milliseconds);
      if (threads == 1) single = v;
      std::printf("%-30s %8d %14.0f %8.2f\n", row.name, threads, v, v / single);
    }
  }
  return 0;
}
