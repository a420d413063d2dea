// Windows' locale data: every field the committed data file holds is what get_locale_info
// answers, for every installed identifier, and ICU answers every field the file lacks.
#include "platform_locale/nls.h"
#include "platform_locale/nls_locale_info.h"
#include "platform_locale/windows_locale_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace _VEK::__nls;

namespace {

const windows_data::table& windows_table() {
  static const windows_data::table rows = windows_data::read_table();
  return rows;
}

bool is_english_name(const std::string& field) {
  return field == "SENGLANGUAGE" || field == "SENGCOUNTRY";
}

std::string info(int (*source)(lcid_t, lctype_t, char*, int), lcid_t lcid, lctype_t type,
                 bool* answered) {
  char value[256];
  int size = source(lcid, type, value, sizeof value);
  *answered = size > 0;
  return size > 0 ? std::string(value, size - 1) : std::string();
}

TEST(LocaleData, EveryInstalledIdentifierHasARow) {
  std::set<unsigned> installed, in_file;
  for (int i = 0; i < installed_locale_count; ++i) installed.insert(installed_locales[i].lcid);
  for (const auto& row : windows_table()) in_file.insert(row.first);
  EXPECT_EQ(123u, in_file.size());
  EXPECT_EQ(installed, in_file);
}

// Answers are Windows' values in UTF-8 (English names in plain ASCII), empty ones included, and
// the size asked for is the size written.
TEST(LocaleData, AnswersAreTheDataFilesValues) {
  const auto types = windows_data::information_types();
  int checked = 0;
  for (const auto& row : windows_table()) {
    for (const auto& field : row.second) {
      SCOPED_TRACE(testing::Message() << std::hex << row.first << " " << field.first);
      auto type = types.find(field.first);
      ASSERT_NE(types.end(), type) << "a field the test does not know";
      const std::string expected =
          is_english_name(field.first) ? windows_data::fold_to_ascii(field.second) : field.second;
      bool answered = false;
      EXPECT_EQ(expected, info(get_locale_info, row.first, type->second, &answered));
      EXPECT_TRUE(answered);
      EXPECT_EQ(static_cast<int>(expected.size()) + 1,
                get_locale_info(row.first, type->second, nullptr, 0));
      ++checked;
    }
  }
  EXPECT_EQ(123 * 70 - 3, checked);  // 70 fields, three missing for one locale
}

// What the file lacks (three sign-position fields of one locale) ICU answers, as it answers
// every field for every identifier.
TEST(LocaleData, FieldsTheFileLacksAreAnsweredByIcu) {
  const auto types = windows_data::information_types();
  int missing = 0;
  for (const auto& row : windows_table()) {
    for (const auto& type : types) {
      if (row.second.count(type.first)) continue;
      SCOPED_TRACE(testing::Message() << std::hex << row.first << " " << type.first);
      ++missing;
      EXPECT_EQ(nullptr, windows_locale_value(row.first, type.second));
      bool answered = false, icu_answered = false;
      const std::string answer = info(get_locale_info, row.first, type.second, &answered);
      EXPECT_TRUE(answered);
      EXPECT_EQ(info(get_icu_locale_info, row.first, type.second, &icu_answered), answer);
      EXPECT_TRUE(icu_answered);
    }
  }
  EXPECT_EQ(3, missing);
}

// The lookups bisect both the identifiers and the information types.
TEST(LocaleData, TableIsAscendingBothWays) {
  for (int i = 1; i < locale_data_row_count; ++i)
    EXPECT_LT(locale_data_lcids[i - 1], locale_data_lcids[i]) << i;
  for (int i = 1; i < locale_data_type_count; ++i)
    EXPECT_LT(locale_data_types[i - 1], locale_data_types[i]) << i;
  EXPECT_EQ(nullptr, windows_locale_value(0x9999, LOCALE_SENGLANGUAGE));
  EXPECT_EQ(nullptr, windows_locale_value(0x407, 0x9999));
  EXPECT_EQ(nullptr, windows_locale_value(0x10407, LOCALE_SENGLANGUAGE));
}

}  // namespace
