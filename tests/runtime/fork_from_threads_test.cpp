// fork from a program whose other threads are busy in the library: the child has only the
// forking thread, so every lock another thread held at the fork must be free in the child and
// what it guards whole. Threads build and drop named locales (the catalog opens and closes
// handles), streams and small strings, and swap the global locale, while the main thread forks
// children that each build a named locale and a stream and exit. A child that does not exit
// within its time is killed and fails the test.
#include <gtest/gtest.h>

#include <vek/locale>
#include <vek/sstream>
#include <vek/string>

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using vek::locale;

// Named locales whose texts are known; every one of them opens the six categories' handles.
struct named_case {
  const char* name;
  const char* grouped;  // 1234567 as the locale writes it
};
const named_case kCases[] = {
    {"German_Germany.1252", "1.234.567"},       {"English_United States.1252", "1,234,567"},
    {"Japanese_Japan.932", "1,234,567"},        {"Swedish_Sweden.1252", "1\xA0" "234\xA0" "567"},
    {"Russian_Russia.1251", "1\xA0" "234\xA0" "567"}, {"Spanish_Spain.1252", "1.234.567"},
    {"Italian_Italy.1252", "1.234.567"},        {"Polish_Poland.1250", "1\xA0" "234\xA0" "567"},
};
const int kCaseCount = sizeof kCases / sizeof kCases[0];

// Writes 1234567 through a stream over the case's locale, as a new locale each time.
bool writes_grouped(const named_case& c) {
  locale loc(c.name);
  vek::ostringstream out;
  out.imbue(loc);
  out << 1234567;
  return std::string(out.str().c_str()) == c.grouped;
}

// The work of the busy threads: named locales built and dropped, so that catalog handles open
// and close, streams on the default locale, strings of every pooled size, and now and then a
// new global locale.
void keep_busy(int seed, const std::atomic<bool>& stop, std::atomic<int>& failures) {
  for (int round = 0; !stop.load(); ++round) {
    const named_case& c = kCases[(seed + round) % kCaseCount];
    try {
      if (!writes_grouped(c)) ++failures;
      vek::ostringstream plain;
      plain << round;
      vek::string text(static_cast<vek::string::size_type>(round % 120), 'x');
      text += plain.str();
      if (round % 16 == 0) locale::global(round % 32 == 0 ? locale::classic() : locale(c.name));
    } catch (...) {
      ++failures;
    }
  }
}

// In the child: one named locale and one stream over it, then the exit status says whether
// the text came out right. Nothing runs after it (no exit handlers of the test program).
[[noreturn]] void child_work(int index) {
  bool ok = false;
  try {
    ok = writes_grouped(kCases[index % kCaseCount]) &&
         writes_grouped(kCases[(index + 3) % kCaseCount]);
    vek::ostringstream out;
    out << "child " << index;
    ok = ok && std::string(out.str().c_str()) == "child " + std::to_string(index);
  } catch (...) {
    ok = false;
  }
  _exit(ok ? 0 : 1);
}

double seconds_since(const timespec& start) {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return double(now.tv_sec - start.tv_sec) + double(now.tv_nsec - start.tv_nsec) / 1e9;
}

// The child's exit status, or -1 once it has been killed for taking longer than limit seconds.
int wait_or_kill(pid_t child, double limit) {
  timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0) return -2;
    if (seconds_since(start) > limit) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    const timespec pause = {0, 2000000};
    nanosleep(&pause, 0);
  }
}

TEST(ForkFromThreads, EveryChildBuildsANamedLocaleAndAStreamAndExits) {
#if defined(__SANITIZE_ADDRESS__)
  // The address sanitizer's own allocator takes no lock around fork, so a child can wait
  // forever inside operator new for a lock a parent thread held (seen in its allocator's
  // refill); that says nothing of this library's locks, which the other trees check.
  GTEST_SKIP() << "the address sanitizer's allocator is not fork-safe in threaded programs";
#endif
  const int kThreads = 4, kChildren = 24;
  const double kChildLimitSeconds = 20;
  std::atomic<bool> stop(false);
  std::atomic<int> failures(0);
  std::vector<std::thread> busy;
  for (int i = 0; i < kThreads; ++i)
    busy.emplace_back(keep_busy, i, std::cref(stop), std::ref(failures));

  std::vector<int> statuses;
  for (int i = 0; i < kChildren; ++i) {
    // Let the threads get into the library between forks.
    const timespec pause = {0, 3000000};
    nanosleep(&pause, 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) child_work(i);
    statuses.push_back(wait_or_kill(child, kChildLimitSeconds));
  }
  stop = true;
  for (std::thread& t : busy) t.join();
  locale::global(locale::classic());

  for (int i = 0; i < kChildren; ++i)
    EXPECT_EQ(0, statuses[i]) << "child " << i
                              << (statuses[i] == -1 ? ": stuck, killed after its time" : "");
  EXPECT_EQ(0, failures.load());
}

// The parent goes on using every lock after the forks: the handlers left each one free.
TEST(ForkFromThreads, TheParentKeepsWorkingAfterForks) {
  for (int i = 0; i < 4; ++i) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) child_work(i);
    EXPECT_EQ(0, wait_or_kill(child, 20));
  }
  std::vector<std::thread> threads;
  std::atomic<int> wrong(0);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t, &wrong] {
      for (int i = 0; i < 20; ++i)
        if (!writes_grouped(kCases[(t + i) % kCaseCount])) ++wrong;
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(0, wrong.load());
}

}  // namespace
