// The example program, run as a user runs it: key lines of its output for several locales,
// and its answer to a bad name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

struct TourRun {
  std::string out;
  int status;
};

TourRun run_tour(const std::string& args) {
  TourRun r{"", -1};
  std::FILE* p = popen((std::string(VEK_TOUR_PATH) + " " + args + " 2>&1").c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

void expect_contains(const TourRun& r, const std::string& text) {
  EXPECT_NE(r.out.find(text), std::string::npos) << "missing: " << text << "\n" << r.out;
}

TEST(Tour, GermanShowsDecimalCommaAndEuroAsUtf8) {
  TourRun r = run_tour("German_Germany.1252");
  EXPECT_EQ(r.status, 0);
  expect_contains(r, "code page 1252");
  expect_contains(r, "1.234.567");
  expect_contains(r, "1.234,57");
  expect_contains(r, "1.234,56 \xe2\x82\xac");  // the euro sign, as UTF-8
  expect_contains(r, "Sonntag Montag");
  expect_contains(r, "read back unchanged");
}

TEST(Tour, NamedLocalesAcrossCodePages) {
  struct Case {
    const char* args;
    const char* expected[3];
  };
  const Case cases[] = {
      {"japanese_japan.932", {"code page 932", "\xe6\x97\xa5\xe6\x9b\x9c\xe6\x97\xa5", "JPY"}},
      {"Russian_Russia.1251", {"code page 1251", "\xd0\x96\xd1\x83\xd0\xba", "read back unchanged"}},
      {"french", {"French_France.1252", "dimanche", "EUR"}},
      {"C", {"Locale \"C\"", "1234567", "Sunday"}},
      {"'English_United States.1252'", {"$1,234.56", "-$1,234.56", "USD"}}};
  for (const Case& c : cases) {
    TourRun r = run_tour(c.args);
    EXPECT_EQ(r.status, 0) << c.args;
    for (const char* e : c.expected) expect_contains(r, e);
  }
}

TEST(Tour, BadNameAndOptions) {
  TourRun bad = run_tour("Klingon_Qonos");
  EXPECT_EQ(bad.status, 2);
  expect_contains(bad, "locale error");
  TourRun list = run_tour("--list");
  EXPECT_EQ(list.status, 0);
  expect_contains(list, "German_Germany.1252");
  expect_contains(list, "Japanese_Japan.932");
  TourRun help = run_tour("--help");
  EXPECT_EQ(help.status, 0);
  expect_contains(help, "usage: vek-tour");
  EXPECT_EQ(run_tour("a b").status, 2);
}

}  // namespace
