// The category catalog: shared handles, holder counts, and closing by the last holder.
#include <gtest/gtest.h>

#include <vek/locale>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "locale/locale_catalog.h"
#include "platform_locale/nls.h"

namespace {

using vek::locale;

TEST(Catalog, LocalesFromOneNameShareOneEntryPerCategory) {
  const char name[] = "German_Germany.1252";
  EXPECT_EQ(vek::__catalog_ctype_holders(name), -1);
  {
    locale a(name);
    // ctype and codecvt of the 16-bit and wchar_t characters, and ctype of char
    EXPECT_EQ(vek::__catalog_ctype_holders(name), 5);
    EXPECT_EQ(vek::__catalog_numeric_holders(name), 3);  // numpunct of the three character types
    locale b(name);
    EXPECT_EQ(vek::__catalog_ctype_holders(name), 10);
    locale copy = a;
    EXPECT_EQ(vek::__catalog_ctype_holders(name), 10);
  }
  EXPECT_EQ(vek::__catalog_ctype_holders(name), -1);  // closed with the last holder
  EXPECT_EQ(vek::__catalog_numeric_holders(name), -1);
}

TEST(Catalog, NonCanonicalNamesAreClosedToo) {
  {
    locale l("german_germany");
    EXPECT_EQ(vek::__catalog_ctype_holders("german_germany"), 5);
  }
  EXPECT_EQ(vek::__catalog_ctype_holders("german_germany"), -1);
  { locale l(""); }
  char user[vek::_Locale_NAME_SIZE];
  EXPECT_EQ(vek::__catalog_ctype_holders(vek::_Locale_user_default_name(user)), -1);
}

TEST(Catalog, UnresolvedNameIsCachedWithANullHandle) {
  EXPECT_EQ(vek::__obtain_ctype("Klingon_Qonos"), nullptr);
  EXPECT_EQ(vek::__obtain_ctype("Klingon_Qonos"), nullptr);
  // Each failed request still counts as a holder, which gives 2 after two calls.
  EXPECT_EQ(vek::__catalog_ctype_holders("Klingon_Qonos"), 2);
  // A null handle does not tell which name it came from, so returning it releases nothing and the
  // count stays at 2.
  vek::__return_ctype(nullptr);
  EXPECT_EQ(vek::__catalog_ctype_holders("Klingon_Qonos"), 2);
}

// Many entries at once share buckets of both the name table and the handle index; giving the
// handles back in an order unlike the order of opening must close each, and only its own.
TEST(Catalog, ManyOpenEntriesCloseInAnyOrder) {
  std::vector<std::string> names;
  for (int i = 0; i < vek::__nls::installed_locale_count; ++i) {
    char name[vek::_Locale_NAME_SIZE];
    char code_page[8];
    // The code page runs through 1250 to 1258 as i grows, which varies the names.
    std::snprintf(code_page, sizeof code_page, "%d", 1250 + i % 9);
    std::string n =
        vek::_Locale_canonical_name(name, vek::__nls::installed_locales[i].lcid, code_page);
    // Duplicates are dropped because each name must be opened exactly once for the holder count of
    // 1 expected below.
    if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  }
  std::vector<vek::_Locale_numeric*> handles;
  // handles[i] belongs to names[i]; only the separate index list is shuffled, so the pairs stay
  // together.
  for (const std::string& n : names) handles.push_back(vek::__obtain_numeric(n.c_str()));
  std::mt19937 rng(17);
  std::vector<size_t> order(names.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), rng);
  for (size_t k = 0; k < order.size(); ++k) {
    size_t i = order[k];
    ASSERT_NE(handles[i], nullptr) << names[i];
    EXPECT_EQ(vek::__catalog_numeric_holders(names[i].c_str()), 1) << names[i];
    vek::__return_numeric(handles[i]);
    EXPECT_EQ(vek::__catalog_numeric_holders(names[i].c_str()), -1) << names[i];
    if (k + 1 < order.size()) {
      // The entry to be closed next must still have its one holder, which shows that the last
      // return closed no other entry.
      EXPECT_EQ(vek::__catalog_numeric_holders(names[order[k + 1]].c_str()), 1);
    }
  }
}

TEST(Catalog, ConcurrentBuildersLeaveNoHandleOpen) {
  const char* names[] = {"German_Germany.1252", "French_France.1252", "Japanese_Japan.932",
                         "german_germany"};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      // The thread number is captured by value because the loop variable changes while threads
      // run. The first locale steps through all four names and the second stays fixed, so threads
      // keep opening and closing the same entries at different moments.
      for (int i = 0; i < 40; ++i) {
        locale a(names[(t + i) % 4]);
        locale b(names[t % 4]);
        locale c(a, b, locale::numeric);
        EXPECT_TRUE(vek::has_facet<vek::numpunct<char>>(c));
      }
    });
  // All threads must finish before the counts are read, since a running one could still hold an
  // entry.
  for (auto& t : threads) t.join();
  for (const char* n : names) {
    EXPECT_EQ(vek::__catalog_ctype_holders(n), -1) << n;
    EXPECT_EQ(vek::__catalog_numeric_holders(n), -1) << n;
  }
}

}  // namespace
