// Opening, naming and closing category handles.
#include "platform_locale/c_locale.h"

#include <gtest/gtest.h>

#include "platform_locale/locale_environment.h"
#include <unicode/uloc.h>

#include <cstddef>
#include <cstdlib>

using namespace _VEK;

namespace {

// Opens category handles from locale names, checks the canonical name each one reports, and closes
// them again. The category constants pair the open and close functions of a handle type so that
// expect_name can run one open, compare and close cycle for four types, and expect_all_names adds
// ctype to them. The tests of the empty name first set process-wide state, the environment and
// ICU's default locale, because the open functions read it. The remaining tests cover composite
// names, refused code pages, the messages handle, field offsets and closing null.
template <class _Handle>
struct category {
  _Handle* (*open)(const char*) noexcept;
  void (*close)(_Handle*) noexcept;
};

const category<_Locale_numeric> numeric = {_Locale_open_numeric, _Locale_close_numeric};
const category<_Locale_collate> collate = {_Locale_open_collate, _Locale_close_collate};
const category<_Locale_monetary> monetary = {_Locale_open_monetary, _Locale_close_monetary};
const category<_Locale_time> time_category = {_Locale_open_time, _Locale_close_time};

// Opens the handle of each category but ctype and messages, checks its name, closes it.
template <class _Handle>
void expect_name(const category<_Handle>& c, const char* name, const char* canonical) {
  _Handle* handle = c.open(name);
  if (!canonical) {
    EXPECT_EQ(nullptr, handle) << name;
    return;
  }
  // A fatal failure returns from this helper only, so expect_all_names still goes on to the other
  // categories.
  ASSERT_NE(nullptr, handle) << name;
  char buffer[_Locale_NAME_SIZE];
  EXPECT_STREQ(canonical, _Locale_name_of(handle, buffer)) << name;
  c.close(handle);
}

void expect_all_names(const char* name, const char* canonical) {
  expect_name(numeric, name, canonical);
  expect_name(collate, name, canonical);
  expect_name(monetary, name, canonical);
  expect_name(time_category, name, canonical);
  // ctype is spelled out here because its name comes from _Locale_ctype_name_of, while expect_name
  // calls _Locale_name_of.
  _Locale_ctype* ctype = _Locale_open_ctype(name);
  if (!canonical) {
    EXPECT_EQ(nullptr, ctype) << name;
    return;
  }
  ASSERT_NE(nullptr, ctype) << name;
  char buffer[_Locale_NAME_SIZE];
  EXPECT_STREQ(canonical, _Locale_ctype_name_of(ctype, buffer));
  _Locale_close_ctype(ctype);
}

TEST(LocaleHandles, OpenForNamesAndReportCanonicalNames) {
  struct name_case {
    const char* name;
    const char* canonical;  // null: no handle opens
  };
  // Short or differently cased names come back in full, and a missing code page is filled in:
  // "german" gives 1252. "english_us.OCP" takes the OEM code page, 437. "C" opens none of these
  // five handles, and a country separator with no country after it is refused.
  const name_case cases[] = {
      {"German_Germany.1252", "German_Germany.1252"},
      {"german", "German_Germany.1252"},
      {"english_us.OCP", "English_United States.437"},
      {"Japanese_Japan.932", "Japanese_Japan.932"},
      {"Russian", "Russian_Russia.1251"},
      {"C", nullptr},
      {"Klingon", nullptr},
      {"German_Germany_", nullptr},
  };
  for (const name_case& c : cases) expect_all_names(c.name, c.canonical);
}

TEST(LocaleHandles, EmptyNameOpensTheUserDefaultWithItsAnsiCodePage) {
  // This environment names no codeset, so the empty name falls to the ANSI code page, 1251. ".866"
  // keeps the default language and country and replaces only the code page.
  vek_test::SetLocaleEnvironment("ru_RU");
  UErrorCode status = U_ZERO_ERROR;
  uloc_setDefault("ru_RU", &status);
  expect_all_names("", "Russian_Russia.1251");
  expect_all_names(".866", "Russian_Russia.866");
}

TEST(LocaleHandles, EmptyNameOpensTheUserDefaultInUtf8WhenTheEnvironmentReadsUtf8) {
  UErrorCode status = U_ZERO_ERROR;
  uloc_setDefault("ru_RU", &status);
  // Only the codeset is taken from these values: "C.UTF-8" still opens Russian, which comes from
  // ICU's default. The spelling "utf8" and a trailing modifier make no difference, and an explicit
  // ".1251" wins over the environment.
  for (const char* lang : {"ru_RU.UTF-8", "ru_RU.utf8", "C.UTF-8", "ru_RU.UTF-8@latin"}) {
    SCOPED_TRACE(lang);
    vek_test::SetLocaleEnvironment(lang);
    expect_all_names("", "Russian_Russia.65001");
    expect_all_names(".1251", "Russian_Russia.1251");
  }
  // The variables that decide the character codeset, in their order of precedence.
  vek_test::SetLocaleEnvironment("ru_RU.UTF-8");
  // LC_CTYPE outranks LANG. Its codeset is not UTF-8, so the result is the locale's ANSI code page
  // and not a KOI8-R one.
  setenv("LC_CTYPE", "ru_RU.KOI8-R", 1);
  expect_all_names("", "Russian_Russia.1251");
  // LC_ALL outranks LC_CTYPE, which still holds KOI8-R at this point, so the code page goes back
  // to 65001.
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  expect_all_names("", "Russian_Russia.65001");
}

TEST(LocaleHandles, EachCategoryTakesItsPartOfACompositeName) {
  // Every part names a different locale, so a category that read its neighbour's part would report
  // the wrong name. The parts are found by key and not by position.
  const char* name =
      "LC_CTYPE=Japanese_Japan.932;LC_TIME=Russian_Russia.1251;LC_NUMERIC=German_Germany.1252;"
      "LC_COLLATE=French_France.1252;LC_MONETARY=English_United States.1252;LC_MESSAGES=C;";
  expect_name(numeric, name, "German_Germany.1252");
  expect_name(collate, name, "French_France.1252");
  expect_name(monetary, name, "English_United States.1252");
  expect_name(time_category, name, "Russian_Russia.1251");
  _Locale_ctype* ctype = _Locale_open_ctype(name);
  ASSERT_NE(nullptr, ctype);
  EXPECT_EQ(932, ctype->_M_code_page);
  _Locale_close_ctype(ctype);
  // The numeric part is "C", which opens no handle; the German ctype part is not used in its
  // place.
  EXPECT_EQ(nullptr, _Locale_open_numeric("LC_NUMERIC=C;LC_CTYPE=German;"));
}

TEST(LocaleHandles, CtypeRefusesCodePagesItCannotStep) {
  for (const char* name :
       {"English_United States.9999", "English_United States.0", "German_Germany.abc"})
    EXPECT_EQ(nullptr, _Locale_open_ctype(name)) << name;
}

// A code page that does not exist leaves every category without a handle, the messages one
// too; the same locale over its own code page opens everywhere.
TEST(LocaleHandles, EveryCategoryRefusesACodePageThatDoesNotExist) {
  // The country "U.A.E." ends in a dot itself, so in "Arabic_U.A.E..4242" the code page starts
  // after the last dot. "Klingon.9999" matters for messages, which opens for plain "Klingon" and
  // so must be refused for its code page here.
  for (const char* name : {"German_Germany.9999", "German_Germany.0", "French_France.4242",
                           "Arabic_U.A.E..4242", ".9999", "Klingon.9999"}) {
    EXPECT_EQ(nullptr, _Locale_open_ctype(name)) << name;
    EXPECT_EQ(nullptr, _Locale_open_numeric(name)) << name;
    EXPECT_EQ(nullptr, _Locale_open_monetary(name)) << name;
    EXPECT_EQ(nullptr, _Locale_open_time(name)) << name;
    EXPECT_EQ(nullptr, _Locale_open_collate(name)) << name;
    EXPECT_EQ(nullptr, _Locale_open_messages(name)) << name;
    char part[_Locale_NAME_SIZE];
    EXPECT_EQ(nullptr, _Locale_numeric_part(name, part)) << name;
  }
  // "Arabic_U.A.E." has no code page: its final dot belongs to the country and must not be read as
  // the start of an empty one.
  for (const char* name : {"German_Germany.1252", "Arabic_U.A.E..1256", "Arabic_U.A.E."}) {
    _Locale_numeric* numeric = _Locale_open_numeric(name);
    // A failure here does not stop the loop, so a null handle can reach the close call, which
    // accepts null.
    EXPECT_NE(nullptr, numeric) << name;
    _Locale_close_numeric(numeric);
    _Locale_messages* messages = _Locale_open_messages(name);
    EXPECT_NE(nullptr, messages) << name;
    _Locale_close_messages(messages);
  }
}

TEST(LocaleHandles, MessagesHandleOpensForAnyNameAndHoldsNothing) {
  for (const char* name : {"C", "", "Klingon", "German_Germany.1252"}) {
    _Locale_messages* handle = _Locale_open_messages(name);
    ASSERT_NE(nullptr, handle) << name;
    for (int word : handle->_M_unused) EXPECT_EQ(0, word);
    // No catalog ever opens on these names: the result is -1, and text lookups fall back to the
    // caller's default.
    EXPECT_EQ(-1, _Locale_open_catalog(handle, "catalog"));
    const char* dfault = "default text";
    // Both sides are const char*, so this compares addresses: the caller's own pointer must come
    // back, not a copy of the text.
    EXPECT_EQ(dfault, _Locale_catalog_text(handle, 0, 1, 2, dfault));
    _Locale_close_catalog(handle, 0);
    _Locale_close_messages(handle);
  }
}

// The fields sit where the handle layouts put them; only pointers scale with the data model.
TEST(LocaleHandles, LayoutsOfTheHandles) {
  const std::size_t p = sizeof(void*);
  EXPECT_EQ(4u * 259, sizeof(_Locale_ctype));
  EXPECT_EQ(8u, offsetof(_Locale_ctype, _M_class));
  EXPECT_EQ(4u, offsetof(_Locale_numeric, _M_code_page));
  EXPECT_EQ(10u, offsetof(_Locale_numeric, _M_decimal_point));
  EXPECT_EQ(14u, offsetof(_Locale_numeric, _M_thousands_sep));
  // The pointer has to be aligned, which moves it from offset 20 with 4-byte pointers to 24, the
  // next multiple of 8, with 8-byte ones.
  EXPECT_EQ(p == 4 ? 20u : 24u, offsetof(_Locale_numeric, _M_grouping));
  EXPECT_EQ(offsetof(_Locale_numeric, _M_grouping), offsetof(_Locale_monetary, _M_grouping));
  // The currency fields follow the grouping pointer directly. With 8-byte pointers they start at
  // 24 + 8 = 32, which puts the negative sign at 43 and the fraction digits at 56.
  const std::size_t currency = offsetof(_Locale_numeric, _M_grouping) + p;
  EXPECT_EQ(currency, offsetof(_Locale_monetary, _M_int_curr_symbol));
  EXPECT_EQ(currency + 5, offsetof(_Locale_monetary, _M_curr_symbol));
  EXPECT_EQ(currency + 11, offsetof(_Locale_monetary, _M_negative_sign));
  EXPECT_EQ(currency + 16, offsetof(_Locale_monetary, _M_positive_sign));
  EXPECT_EQ(currency + 24, offsetof(_Locale_monetary, _M_frac_digits));
  EXPECT_EQ(12u, sizeof(_Locale_collate));
  EXPECT_EQ(p == 4 ? 12u : 16u, offsetof(_Locale_time, _M_month_name));
  // The month names take 24 pointers, so the day names start at 12 + 96 = 108 or at 16 + 192 =
  // 208, depending on the pointer size.
  EXPECT_EQ(offsetof(_Locale_time, _M_month_name) + 24 * p, offsetof(_Locale_time, _M_day_name));
  EXPECT_EQ(12u, sizeof(_Locale_messages));
}

// There is no result to compare; the test passes when every call returns. Code that closes a
// handle after a failed open relies on this.
TEST(LocaleHandles, ClosingNullIsHarmless) {
  _Locale_close_ctype(nullptr);
  _Locale_close_numeric(nullptr);
  _Locale_close_collate(nullptr);
  _Locale_close_monetary(nullptr);
  _Locale_close_time(nullptr);
  _Locale_close_messages(nullptr);
}

}  // namespace
