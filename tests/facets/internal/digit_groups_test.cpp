// The check of a group record against a grouping string.
#include <gtest/gtest.h>

#include <random>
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
  vek::__group_counter plain(three);
  for (int i = 0; i < 7; ++i) plain._M_digit();
  EXPECT_TRUE(plain._M_finish());  // 1234567 without separators is fine
  vek::__group_counter trailing(three);
  for (int i = 0; i < 3; ++i) trailing._M_digit();
  trailing._M_separator();
  EXPECT_FALSE(trailing._M_finish());  // "123," ends in an empty group
}

// The record checks groups as they come; for every record the whole-record check can hold,
// it agrees with it, for grouping strings of every kind of size.
TEST(DigitGroups, RecordAgreesWithTheWholeRecordCheck) {
  std::mt19937 rng(20);
  const signed char sizes[] = {1, 2, 3, 4, 0, -1, 127};
  for (int round = 0; round < 20000; ++round) {
    std::string grouping;
    for (int n = static_cast<int>(rng() % 5); n > 0; --n)
      grouping.push_back(static_cast<char>(sizes[rng() % 7]));
    const vek::basic_string<char> g(grouping.data(), grouping.size());
    std::string groups;
    vek::__group_record record(g);
    for (int n = static_cast<int>(rng() % 12); n > 0; --n) {
      // Mostly lengths the grouping asks for, so that long records pass too.
      const int length = rng() % 3 ? static_cast<int>(rng() % 5) : static_cast<int>(rng() % 200);
      groups.push_back(static_cast<char>(length > 127 ? 127 : length));
      record._M_append(length);
    }
    const char* f = groups.data();
    EXPECT_EQ(record._M_accepts(),
              vek::__check_digit_groups(f, f + groups.size(), g.data(), g.data() + g.size()))
        << "round " << round;
  }
}

// Far more groups than any fixed record holds are checked all the same.
TEST(DigitGroups, RecordOfThousandsOfGroups) {
  const vek::basic_string<char> sizes("\3\2");
  vek::__group_record ok(sizes), bad(sizes);
  ok._M_append(1);
  bad._M_append(1);
  for (int i = 0; i < 5000; ++i) {
    ok._M_append(2);
    bad._M_append(i == 17 ? 3 : 2);
  }
  ok._M_append(3);
  bad._M_append(3);
  EXPECT_TRUE(ok._M_accepts());
  EXPECT_FALSE(bad._M_accepts());
  // A grouping string longer than the record: up to its capacity groups are checked.
  const std::string long_sizes(100, '\1');
  const vek::basic_string<char> many(long_sizes.data(), long_sizes.size());
  vek::__group_record fits(many), over(many);
  for (int i = 0; i < vek::__group_record::_S_capacity + 1; ++i) fits._M_append(1);
  for (int i = 0; i < vek::__group_record::_S_capacity + 2; ++i) over._M_append(1);
  EXPECT_TRUE(fits._M_accepts());
  EXPECT_FALSE(over._M_accepts());
}

}  // namespace
