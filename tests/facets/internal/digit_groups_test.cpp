// The check of a group record against a grouping string.
#include <gtest/gtest.h>

#include <string>

#include "facets/digit_groups.h"

namespace {

struct Case {
  std::string groups;  // lengths, left to right
  std::string grouping;
  bool accepted;
};

TEST(DigitGroups, CheckAgainstGrouping) {
  const Case cases[] = {
      {"", "\3", true},                           // no separator seen
      {"\1\3\3", "", true},                       // no grouping
      {"\1\3\3", "\3", true},                     // 1,234,567
      {"\2\3", "\3", true},                       // 12,345
      {"\1\2", "\3", false},                      // 1,23
      {"\4\3", "\3", false},                      // 1234,567: leftmost longer than its size
      {"\3\3", "\3", true},                       // 123,456
      {std::string(1, '\0') + "\3", "\3", true},  // ,123
      {std::string("\3") + '\0', "\3", false},    // 123,
      {"\2\2\3", "\3\2", true},                   // 12,34,567: the last size repeats
      {"\1\2\2\3", "\3\2", true},
      {"\1\3\3", "\3\2", false},
      {"\3\2\1", "\1\2\3", true},  // sizes taken in order from the right
      {"\4\2\1", "\1\2\3", false},
      {"\x7f\3", "\3", false},     // a saturated long group
      {"\x7f\3", "\3\x7f", true},  // CHAR_MAX: the leftmost group may be any length
  };
  for (const Case& c : cases) {
    const char* f = c.groups.data();
    const char* g = c.grouping.data();
    EXPECT_EQ(vek::__check_digit_groups(f, f + c.groups.size(), g, g + c.grouping.size()),
              c.accepted)
        << "case with " << c.groups.size() << " groups, grouping size " << c.grouping.size();
  }
}

TEST(DigitGroups, CounterClosesTheLastGroupOnlyAfterASeparator) {
  vek::basic_string<char> three("\3");
  vek::__group_counter plain;
  for (int i = 0; i < 7; ++i) plain._M_digit();
  EXPECT_TRUE(plain._M_finish(three));  // 1234567 without separators is fine
  vek::__group_counter trailing;
  for (int i = 0; i < 3; ++i) trailing._M_digit();
  trailing._M_separator();
  EXPECT_FALSE(trailing._M_finish(three));  // "123," ends in an empty group
}

}  // namespace
