// The global locale as threads see it: default locales read without a lock while another
// thread swaps the global one, each thread seeing the global locale installed before it asks,
// and no implementation kept alive by a thread that has ended or by the thread that replaced it.
#include <gtest/gtest.h>

#include <vek/locale>
#include <vek/sstream>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using vek::locale;

// Groups by three with a separator of its own, and counts its destroyed objects.
struct SeparatorPunct : vek::numpunct<char> {
  static std::atomic<int> destroyed;
  explicit SeparatorPunct(char sep) : _M_sep(sep) {}
  ~SeparatorPunct() override { ++destroyed; }
  char do_thousands_sep() const override { return _M_sep; }
  vek::string do_grouping() const override { return vek::string("\3"); }
  char _M_sep;
};
std::atomic<int> SeparatorPunct::destroyed{0};

locale with_separator(char sep) { return locale(locale::classic(), new SeparatorPunct(sep)); }

char separator_of(const locale& l) {
  return vek::use_facet<vek::numpunct<char>>(l).thousands_sep();
}

std::string formatted(long value) {
  vek::ostringstream out;
  out << value;
  return std::string(out.str().c_str());
}

// A worker formats through a fresh stream while the global locale flips between two counted
// locales: every stream holds one of them, whole, and writes by its grouping. Once every thread
// has ended and the classic locale is global again, both die.
TEST(LocaleThreads, GlobalSwapsDuringStreamConstruction) {
  SeparatorPunct::destroyed = 0;
  {
    const locale comma = with_separator(','), dot = with_separator('.');
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    locale::global(dot);
    std::thread swapper([&] {
      for (int i = 0; i < 4000; ++i) locale::global(i % 2 ? comma : dot);
      stop = true;
    });
    std::vector<std::thread> workers;
    for (int t = 0; t < 6; ++t)
      workers.emplace_back([&] {
        while (!stop) {
          vek::ostringstream out;
          const bool ours = dynamic_cast<const SeparatorPunct*>(
                                &vek::use_facet<vek::numpunct<char>>(out.getloc())) != nullptr;
          const char sep = separator_of(out.getloc());
          out << 1234567;
          const std::string expected = std::string("1") + sep + "234" + sep + "567";
          if (!ours || out.str().c_str() != expected) ++wrong;
        }
      });
    swapper.join();
    for (auto& w : workers) w.join();
    EXPECT_EQ(wrong.load(), 0);
    locale::global(locale::classic());
    EXPECT_EQ(SeparatorPunct::destroyed.load(), 0);
  }
  EXPECT_EQ(SeparatorPunct::destroyed.load(), 2);
}

// A thread that asked once keeps asking after the global locale changed: it must see the new
// one as soon as the change happened before its request.
TEST(LocaleThreads, AThreadSeesEachGlobalInstalledBeforeItAsks) {
  const locale comma = with_separator(','), dot = with_separator('.');
  locale::global(comma);
  std::promise<void> first_read, swapped;
  std::future<void> swapped_seen = swapped.get_future();
  char seen[3] = {0, 0, 0};
  std::thread reader([&] {
    seen[0] = separator_of(locale());
    first_read.set_value();
    swapped_seen.wait();
    seen[1] = separator_of(locale());
    seen[2] = formatted(1234)[1];
  });
  first_read.get_future().wait();
  locale::global(dot);
  swapped.set_value();
  reader.join();
  locale::global(locale::classic());
  EXPECT_EQ(seen[0], ',');
  EXPECT_EQ(seen[1], '.');
  EXPECT_EQ(seen[2], '.');
  EXPECT_EQ(formatted(1234), "1234");
}

// A thread that took the global locale and ended keeps no reference to it.
TEST(LocaleThreads, EndingThreadReleasesTheGlobalItCached) {
  SeparatorPunct::destroyed = 0;
  locale::global(with_separator(';'));
  std::vector<std::thread> readers;
  for (int t = 0; t < 4; ++t) readers.emplace_back([] { EXPECT_EQ(formatted(1000), "1;000"); });
  for (auto& r : readers) r.join();
  locale::global(locale::classic());
  EXPECT_EQ(SeparatorPunct::destroyed.load(), 1);
}

// A default locale taken on one thread is an ordinary locale elsewhere: equal to the global
// one it came from, with its facets, and alive after its thread has ended.
TEST(LocaleThreads, DefaultLocaleOutlivesTheThreadThatTookIt) {
  SeparatorPunct::destroyed = 0;
  {
    const locale installed = with_separator('\'');
    locale::global(installed);
    std::vector<locale> taken(4);
    std::vector<std::thread> takers;
    for (size_t t = 0; t < taken.size(); ++t)
      takers.emplace_back([&taken, t] { taken[t] = locale(); });
    for (auto& t : takers) t.join();
    locale::global(locale::classic());
    for (const locale& l : taken) {
      EXPECT_TRUE(l == installed);
      EXPECT_TRUE(installed == l);
      EXPECT_EQ(&vek::use_facet<vek::numpunct<char>>(l),
                &vek::use_facet<vek::numpunct<char>>(installed));
      vek::ostringstream out;
      out.imbue(l);
      out << 1000;
      EXPECT_STREQ(out.str().c_str(), "1'000");
    }
    EXPECT_FALSE(taken[0] == locale::classic());
  }
  EXPECT_EQ(SeparatorPunct::destroyed.load(), 1);
}

// Copies counted while the program had one thread (each test runs in a process of its own,
// so this one starts with one) and copies counted by several threads afterwards are one count:
// the locale and its facet live while any copy does, and die once, with the last.
TEST(LocaleThreads, CopiesCountedBeforeTheFirstThreadAndAfterAreOneCount) {
  SeparatorPunct::destroyed = 0;
  {
    std::vector<locale> early;
    {
      const locale original = with_separator('_');
      early.assign(1000, original);
      std::vector<locale> copies(early.begin(), early.begin() + 500);  // counted, then let go
    }
    std::vector<std::thread> threads;
    std::atomic<int> wrong{0};
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&early, &wrong, t] {
        for (int i = 0; i < 2000; ++i) {
          locale copy(early[(t * 250 + i) % early.size()]);
          locale other = copy;
          if (separator_of(other) != '_') ++wrong;
        }
      });
    for (auto& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0);
    early.resize(1);
    EXPECT_EQ(SeparatorPunct::destroyed.load(), 0);
    EXPECT_EQ(separator_of(early[0]), '_');
  }
  EXPECT_EQ(SeparatorPunct::destroyed.load(), 1);
}

// The thread that replaces the global locale holds no reference to the one it replaced, so
// that one dies with the last copy its caller lets go of.
TEST(LocaleGlobalRelease, ReplacedGlobalDiesWithTheCallersLastCopy) {
  SeparatorPunct::destroyed = 0;
  {
    locale previous = locale::global(with_separator('_'));
    EXPECT_TRUE(previous == locale::classic());
    EXPECT_EQ(formatted(1000), "1_000");
    previous = locale::global(locale::classic());
    EXPECT_EQ(separator_of(previous), '_');
    EXPECT_EQ(SeparatorPunct::destroyed.load(), 0);
  }
  EXPECT_EQ(SeparatorPunct::destroyed.load(), 1);
}

}  // namespace
