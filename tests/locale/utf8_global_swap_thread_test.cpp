// locale::global swapping among UTF-8, POSIX-named, composite and program-built locales while
// other threads copy, compare and format with the default locale, and short threads that take
// the default locale and small blocks and end.
#include <vek/locale>
#include <vek/sstream>
#include <vek/string>

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Four threads keep copying the default locale and look for it, by equality and by name, among
// five prepared locales, while the main thread installs these in turn and runs a short-lived
// thread in each round. Mismatches go into an atomic counter that is checked once all threads have
// been joined.
TEST(Utf8GlobalSwapThreads, DefaultLocaleIsAlwaysOneOfTheInstalledOnes) {
  const std::vector<vek::locale> installed = {
      vek::locale("German_Germany.65001"), vek::locale("C.UTF-8"), vek::locale("de_DE"),
      vek::locale(vek::locale::classic(), "ja_JP.utf8", vek::locale::ctype),
      vek::locale(vek::locale("Japanese_Japan.932"), new vek::numpunct<char>)};
  std::vector<std::string> names;
  for (const vek::locale& l : installed) names.push_back(l.name().c_str());
  // Must come before the threads start, or they could see the earlier default and count it as a
  // stranger.
  vek::locale::global(installed.back());
  std::atomic<bool> stop(false);
  std::atomic<int> strangers(0);
  std::vector<std::thread> users;
  for (int t = 0; t < 4; ++t)
    users.emplace_back([&] {
      while (!stop) {
        const vek::locale seen;
        const vek::locale copy = seen;
        bool known = false;
        for (std::size_t i = 0; i < installed.size(); ++i)
          known = known || (seen == installed[i] && names[i] == seen.name().c_str());
        if (!known || !(copy == seen)) ++strangers;
        vek::ostringstream out;
        out << 1234567 << ' ' << vek::string("text").c_str();
        // "1234567 text" has 12 characters, and digit grouping can only add to that.
        if (out.str().size() < 12) ++strangers;
      }
    });
  for (int round = 0; round < 300; ++round) {
    vek::locale::global(installed[round % installed.size()]);
    std::thread([] {
      const vek::string text("a short text");
      const vek::locale taken;
      vek::ostringstream out;
      out << text.c_str();
    }).join();
  }
  stop = true;
  for (std::thread& t : users) t.join();
  // Restored only after the joins, because the classic locale is not in the list and a running
  // thread would count it.
  vek::locale::global(vek::locale::classic());
  EXPECT_EQ(0, strangers.load());
}

}  // namespace
