// The category catalog: shared handles, holder counts, and closing by the last holder.
#include <gtest/gtest.h>

#include <vek/locale>

#include <thread>
#include <vector>

#include "locale/locale_catalog.h"

namespace {

using vek::locale;

TEST(Catalog, LocalesFromOneNameShareOneEntryPerCategory) {
  const char name[] = "German_Germany.1252";
  EXPECT_EQ(vek::__catalog_ctype_holders(name), -1);
  {
    locale a(name);
    EXPECT_EQ(vek::__catalog_ctype_holders(name), 3);  // ctype x2 and the wide codecvt
    EXPECT_EQ(vek::__catalog_numeric_holders(name), 2);
    locale b(name);
    EXPECT_EQ(vek::__catalog_ctype_holders(name), 6);
    locale copy = a;
    EXPECT_EQ(vek::__catalog_ctype_holders(name), 6);
  }
  EXPECT_EQ(vek::__catalog_ctype_holders(name), -1);  // closed with the last holder
  EXPECT_EQ(vek::__catalog_numeric_holders(name), -1);
}

TEST(Catalog, NonCanonicalNamesAreClosedToo) {
  { locale l("german_germany"); EXPECT_EQ(vek::__catalog_ctype_holders("german_germany"), 3); }
  EXPECT_EQ(vek::__catalog_ctype_holders("german_germany"), -1);
  { locale l(""); }
  char user[vek::_Locale_NAME_SIZE];
  EXPECT_EQ(vek::__catalog_ctype_holders(vek::_Locale_user_default_name(user)), -1);
}

TEST(Catalog, UnresolvedNameIsCachedWithANullHandle) {
  EXPECT_EQ(vek::__obtain_ctype("Klingon_Qonos"), nullptr);
  EXPECT_EQ(vek::__obtain_ctype("Klingon_Qonos"), nullptr);
  EXPECT_EQ(vek::__catalog_ctype_holders("Klingon_Qonos"), 2);
  vek::__return_ctype(nullptr);
  EXPECT_EQ(vek::__catalog_ctype_holders("Klingon_Qonos"), 2);
}

TEST(Catalog, ConcurrentBuildersLeaveNoHandleOpen) {
  const char* names[] = {"German_Germany.1252", "French_France.1252", "Japanese_Japan.932",
                         "german_germany"};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < 40; ++i) {
        locale a(names[(t + i) % 4]);
        locale b(names[t % 4]);
        locale c(a, b, locale::numeric);
        EXPECT_TRUE(vek::has_facet<vek::numpunct<char>>(c));
      }
    });
  for (auto& t : threads) t.join();
  for (const char* n : names) {
    EXPECT_EQ(vek::__catalog_ctype_holders(n), -1) << n;
    EXPECT_EQ(vek::__catalog_numeric_holders(n), -1) << n;
  }
}

}  // namespace
