// The example program, run as a user runs it: key lines of its output for several locales,
// and its answer to a bad name; and the same program linked against the static library.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace {

// Runs the tour executables through the shell and checks the exit status and text that come back.
// Tests get a TourRun from run_command, often by way of run_tour, then look for fragments with
// expect_contains or pick out a line with line_starting. The tests share no state, since each run
// starts a new process. VEK_TOUR_PATH and VEK_TOUR_STATIC_PATH must be defined when this is
// compiled.
struct TourRun {
  std::string out;
  int status;
};

// Runs a command and keeps its standard output, with its standard error too unless asked not.
TourRun run_command(const std::string& command, bool with_errors = true) {
  // The -1 stays when popen fails, so such a run cannot pass for an expected status of 0 or 2.
  TourRun r{"", -1};
  // popen captures standard output alone, so standard error has to be merged into it or dropped by
  // the shell.
  const std::string errors = with_errors ? " 2>&1" : " 2>/dev/null";
  std::FILE* p = popen((command + errors).c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  // Closing waits for the shell to end, so it comes after the read loop has drained the pipe. The
  // result is a wait status, not yet an exit code.
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// args reaches the shell unquoted: a locale name with a space needs its own quotes, while "a b"
// arrives as two arguments.
TourRun run_tour(const std::string& args, bool with_errors = true) {
  return run_command(std::string(VEK_TOUR_PATH) + " " + args, with_errors);
}

// A miss does not end the test, so one run can report several missing texts.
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
    // Each row must fill all three entries; one left out would be a null pointer, which
    // expect_contains cannot turn into a string.
    const char* expected[3];
  };
  // "french" is expected to come back as the full name French_France.1252.
  const Case cases[] = {
      {"japanese_japan.932", {"code page 932", "\xe6\x97\xa5\xe6\x9b\x9c\xe6\x97\xa5", "JPY"}},
      {"Russian_Russia.1251",
       {"code page 1251", "\xd0\x96\xd1\x83\xd0\xba", "read back unchanged"}},
      {"french", {"French_France.1252", "dimanche", "EUR"}},
      {"C", {"Locale \"C\"", "1234567", "Sunday"}},
      {"'English_United States.1252'", {"$1,234.56", "-$1,234.56", "USD"}}};
  for (const Case& c : cases) {
    TourRun r = run_tour(c.args);
    EXPECT_EQ(r.status, 0) << c.args;
    for (const char* e : c.expected) expect_contains(r, e);
  }
}

// The line of standard output that starts with text, or "".
std::string line_starting(const std::string& out, const std::string& text) {
  // at is the start of a line on each pass. For "a\nbc" and "b", the line at 0 fails, at becomes
  // 2, no newline follows, so end is 4 and "bc" is returned.
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    if (out.compare(at, text.size(), text) == 0) return out.substr(at, end - at);
    at = end + 1;
  }
  return "";
}

TEST(Tour, BadNameSaysWhichAndPointsAtTheList) {
  TourRun bad = run_tour("Klingon_Qonos");
  EXPECT_EQ(bad.status, 2);
  expect_contains(bad, "locale error");
  expect_contains(bad, "\"Klingon_Qonos\"");
  expect_contains(bad, "vek-tour --list");
  // The message is an error: nothing of it on standard output.
  EXPECT_EQ(run_tour("Klingon_Qonos", false).out, "");
}

TEST(Tour, ListShowsNamesTagsAndCodePages) {
  TourRun list = run_tour("--list", false);
  EXPECT_EQ(list.status, 0);
  struct Row {
    const char* name;
    const char* tag;
  };
  const Row rows[] = {{"German_Germany.1252", "de-DE"},
                      {"Japanese_Japan.932", "ja-JP"},
                      {"Russian_Russia.1251", "ru-RU"}};
  for (const Row& row : rows) {
    const std::string line = line_starting(list.out, row.name);
    // The spaces around the tag make it match as a whole word. A name missing from the list gives
    // an empty line, which fails here too.
    EXPECT_NE(line.find(std::string(" ") + row.tag + " "), std::string::npos) << line;
    EXPECT_NE(line.find("code page"), std::string::npos) << line;
  }
}

TEST(Tour, ListTellsTheTwoSpanishSortsApartByTheirNames) {
  const std::string out = run_tour("--list", false).out;
  const std::string traditional = line_starting(out, "Spanish_Spain.1252");
  EXPECT_NE(traditional.find("es-ES_tradnl"), std::string::npos) << traditional;
  EXPECT_NE(traditional.find("traditional sort"), std::string::npos) << traditional;
  const std::string modern = line_starting(out, "es-ES.1252");
  // Without the surrounding spaces, es-ES would also match inside es-ES_tradnl.
  EXPECT_NE(modern.find(" es-ES "), std::string::npos) << modern;
  EXPECT_NE(modern.find("modern sort"), std::string::npos) << modern;
  EXPECT_NE(out.find("de_DE.UTF-8"), std::string::npos) << out;
}

TEST(Tour, Utf8LocalesAreShownAsTheyWrite) {
  struct Case {
    const char* args;
    const char* expected[3];
  };
  const Case cases[] = {
      {"German_Germany.65001",
       {"code page 65001, UTF-8", "1.234,56 \xe2\x82\xac", "Sonntag Montag"}},
      {"de_DE.UTF-8", {"German_Germany.65001", "Sonntag Montag", "read back unchanged"}},
      {"ja_JP.utf8", {"Japanese_Japan.65001", "\xe6\x97\xa5\xe6\x9b\x9c\xe6\x97\xa5", "JPY"}},
      {"C.UTF-8", {"C.65001", "Sunday", "read back unchanged"}},
      {"POSIX", {"Locale \"C\"", "1234567", "Sunday"}},
  };
  for (const Case& c : cases) {
    TourRun r = run_tour(c.args);
    EXPECT_EQ(r.status, 0) << c.args;
    for (const char* e : c.expected) expect_contains(r, e);
  }
}

TEST(Tour, ShowsTheDateOfSourceDateEpoch) {
  // 2023-03-07 12:00 UTC, a Tuesday.
  const TourRun r = run_command(std::string("TZ=UTC SOURCE_DATE_EPOCH=1678190400 ") +
                                VEK_TOUR_PATH + " German_Germany.1252");
  EXPECT_EQ(r.status, 0);
  expect_contains(r, "07.03.2023 12:00:00");
  expect_contains(r, "Dienstag, 7. M\xc3\xa4rz 2023");
  expect_contains(r, "Dienstag, 07.03.2023");
}

TEST(Tour, Options) {
  TourRun help = run_tour("--help");
  EXPECT_EQ(help.status, 0);
  expect_contains(help, "usage: vek-tour");
  expect_contains(help, "--list");
  for (const char* utf8 : {"German_Germany.65001", "de_DE.UTF-8", "C.UTF-8", ".UTF-8"})
    expect_contains(help, utf8);
  // Two arguments end with the same status as an unknown locale name.
  EXPECT_EQ(run_tour("a b").status, 2);
}

// The static build starts the library as the shared one does (the classic locale, the
// standard streams, named locales over ICU, file streams) and so writes the same text.
TEST(StaticTour, WritesWhatTheSharedBuildWrites) {
  const char* const args[] = {"C", "German_Germany.1252", "japanese_japan.932",
                              "Russian_Russia.1251", "de_DE.UTF-8", "--list", "Klingon_Qonos"};
  // Pinning the date and zone keeps the two runs comparable even though they start at different
  // moments.
  const std::string fixed_date = "TZ=UTC SOURCE_DATE_EPOCH=1678190400 ";
  for (const char* a : args) {
    const TourRun shared = run_command(fixed_date + VEK_TOUR_PATH + " " + a);
    const TourRun linked_in = run_command(fixed_date + VEK_TOUR_STATIC_PATH + " " + a);
    EXPECT_EQ(linked_in.status, shared.status) << a;
    EXPECT_EQ(linked_in.out, shared.out) << a;
  }
}

TEST(StaticTour, NeedsNoSharedVek) {
  const TourRun shared = run_command(std::string("readelf -d ") + VEK_TOUR_PATH);
  const TourRun linked_in = run_command(std::string("readelf -d ") + VEK_TOUR_STATIC_PATH);
  // These stop the test if readelf fails, because output without libvek would then prove nothing.
  ASSERT_EQ(shared.status, 0) << shared.out;
  ASSERT_EQ(linked_in.status, 0) << linked_in.out;
  // Finding the entry in the shared build shows that readelf prints it in a form the next search
  // would catch.
  EXPECT_NE(shared.out.find("[libvek.so.0]"), std::string::npos) << shared.out;
  EXPECT_EQ(linked_in.out.find("libvek"), std::string::npos) << linked_in.out;
}

}  // namespace
