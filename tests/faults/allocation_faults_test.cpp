// Every allocation that operator new serves fails in turn during string growth, locale
// construction, named facet construction and stream output: each failure surfaces as
// bad_alloc (or as badbit on a stream), changes nothing it should not, leaks nothing (the
// address-sanitizer tree checks) and leaves the objects usable.
#include <gtest/gtest.h>

#include <vek/locale>
#include <vek/sstream>
#include <vek/string>
#include <vek/strstream>

#include <functional>
#include <string>

#include "faults/replaced_new.h"

namespace {

using vek::ios_base;
using vek::locale;
using vek_fault::g_new;

// Every allocation from operator new in turn.
int RunUntilSuccess(const std::function<bool()>& attempt, const std::function<void()>& check) {
  return vek_fault::RunUntilSuccess(g_new, attempt, check);
}

const char kGerman[] = "German_Germany.1252";
const char kJapanese[] = "Japanese_Japan.932";

template <class F>
bool ThrowsBadAlloc(F f) {
  try {
    f();
  } catch (const std::bad_alloc&) {
    return true;
  }
  return !g_new.failed;  // a run that allocated no more is fine too
}

TEST(AllocationFaults, StringGrowthKeepsTheStringAsItWas) {
  // Large enough that every block comes from operator new rather than the node pool.
  const vek::string original(300, 'x');
  struct Case {
    const char* name;
    void (*apply)(vek::string&);
  } cases[] = {
      {"append", [](vek::string& s) { s.append(s); }},
      {"append fill", [](vek::string& s) { s.append(1000, 'y'); }},
      {"insert", [](vek::string& s) { s.insert(5, s); }},
      {"replace", [](vek::string& s) { s.replace(2, 3, vek::string(700, 'z')); }},
      {"assign sum", [](vek::string& s) { s = s + s + s; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vek::string s = original;
    const int allocations = RunUntilSuccess([&] { return ThrowsBadAlloc([&] { c.apply(s); }); },
                                            [&] { EXPECT_TRUE(s == original); });
    EXPECT_GE(allocations, 1);
    EXPECT_GT(s.size(), original.size());  // the run without a failure did its work
  }
}

// A facet that counts the live instances, to see that a failed construction frees it.
struct Probe : locale::facet {
  static locale::id id;
  static int live;
  Probe() : locale::facet(0) { ++live; }
  ~Probe() override { --live; }
};
locale::id Probe::id;
int Probe::live = 0;

TEST(AllocationFaults, LocaleConstructionThrowsAndLeavesTheSourcesIntact) {
  const locale german(kGerman);  // the category catalog has the names open already
  const vek::string german_name = german.name();
  struct Case {
    const char* name;
    void (*make)(const locale&);
  } cases[] = {
      {"classic copy with a facet", [](const locale&) { locale l(locale::classic(), new Probe); }},
      {"named", [](const locale&) { locale l(kJapanese); }},
      {"named category", [](const locale& g) { locale l(g, kJapanese, locale::ctype); }},
      {"categories of another",
       [](const locale& g) { locale l(locale::classic(), g, locale::all); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int allocations = RunUntilSuccess(
        [&] { return ThrowsBadAlloc([&] { c.make(german); }); },
        [&] {
          EXPECT_EQ(Probe::live, 0);
          EXPECT_TRUE(german.name() == german_name);
          EXPECT_TRUE(vek::has_facet<vek::numpunct<char> >(german));
          EXPECT_EQ(vek::use_facet<vek::numpunct<char> >(german).decimal_point(), ',');
        });
    EXPECT_GE(allocations, 1);
    EXPECT_EQ(Probe::live, 0);
  }
  // Still usable: the same constructions succeed with memory back.
  const locale japanese(kJapanese);
  EXPECT_TRUE(japanese.name() == kJapanese);
  const locale mixed(german, kJapanese, locale::ctype);
  EXPECT_EQ(vek::use_facet<vek::numpunct<char> >(mixed).decimal_point(), ',');
}

TEST(AllocationFaults, NamedFacetConstruction) {
  const locale warm(kGerman);
  // Each facet goes into a locale, which owns it from then on.
  struct Case {
    const char* name;
    locale (*make)();
  } cases[] = {
      {"numpunct",
       [] { return locale(locale::classic(), new vek::numpunct_byname<char>(kGerman)); }},
      {"wide numpunct",
       [] { return locale(locale::classic(), new vek::numpunct_byname<unsigned short>(kGerman)); }},
      {"ctype", [] { return locale(locale::classic(), new vek::ctype_byname<char>(kGerman)); }},
      {"moneypunct",
       [] { return locale(locale::classic(), new vek::moneypunct_byname<char, false>(kGerman)); }},
      {"wide moneypunct",
       [] {
         return locale(locale::classic(),
                       new vek::moneypunct_byname<unsigned short, true>(kGerman));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int allocations =
        RunUntilSuccess([&] { return ThrowsBadAlloc([&] { c.make(); }); }, [] {});
    EXPECT_GE(allocations, 2);  // the facet's own data and the locale
  }
  const locale with_facet = cases[0].make();
  EXPECT_EQ(vek::use_facet<vek::numpunct<char> >(with_facet).thousands_sep(), '.');
}

TEST(AllocationFaults, StreamOutputSetsBadbitAndStaysUsable) {
  const vek::string long_text(5000, 'q');
  {
    vek::ostringstream os;
    RunUntilSuccess(
        [&] {
          os << long_text << 12345 << long_text;
          const bool bad = os.bad();
          return bad || !g_new.failed;
        },
        [&] {
          EXPECT_TRUE(os.bad());
          os.clear();
          os.str(vek::string());
        });
    EXPECT_TRUE(os.good());
    EXPECT_EQ(os.str().size(), 2 * long_text.size() + 5);
  }
  {
    vek::ostrstream os;  // a dynamic array that grows with operator new[]
    RunUntilSuccess(
        [&] {
          os << long_text;
          return os.bad() || !g_new.failed;
        },
        [&] {
          EXPECT_TRUE(os.bad());
          os.clear();
        });
    EXPECT_TRUE(os.good());
    os << 'z';
    EXPECT_TRUE(os.good());
    os.freeze(false);
  }
}

TEST(AllocationFaults, StringStreamInputOfLongWords) {
  const vek::string words = vek::string(3000, 'w') + " " + vek::string(3000, 'v');
  vek::istringstream is(words);
  vek::string first;
  RunUntilSuccess(
      [&] {
        is.clear();
        is.seekg(0);
        is >> first;
        return is.bad() || !g_new.failed;
      },
      [&] { EXPECT_TRUE(is.bad()); });
  is.clear();
  EXPECT_EQ(first.size(), 3000u);
  vek::string second;
  is >> second;
  EXPECT_EQ(second.size(), 3000u);
}

}  // namespace
