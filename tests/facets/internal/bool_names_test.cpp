// Matching the input against the true and false names.
#include <gtest/gtest.h>

#include <string>

#include "facets/bool_names.h"

namespace {

struct Case {
  const char* truename;
  const char* falsename;
  const char* text;
  bool matched;
  bool value;
  size_t consumed;
};

TEST(BoolNames, MatchRule) {
  const Case cases[] = {
      {"true", "false", "true", true, true, 4},
      {"true", "false", "false", true, false, 5},
      {"true", "false", "truex", true, true, 4},   // stops once a name is complete
      {"true", "false", "fals", false, false, 4},  // input ends inside a name
      {"true", "false", "tx", false, false, 2},    // the breaking character is consumed
      {"true", "false", "x", false, false, 1},
      {"true", "false", "", false, false, 0},
      {"true", "false", "True", false, false, 1},
      {"yes", "yesno", "yesno", true, true, 3},  // the shorter name wins when complete
      {"yesno", "yes", "yesno", true, false, 3},
      {"on", "off", "of", false, false, 2},
      {"on", "off", "off!", true, false, 3},
  };
  for (const Case& c : cases) {
    vek::basic_string<char> t(c.truename), f(c.falsename);
    std::string text(c.text);
    const char* in = text.data();
    const char* end = in + text.size();
    bool v = !c.value;
    bool matched = vek::__match_bool_names(in, end, t, f, v);
    EXPECT_EQ(matched, c.matched) << c.text;
    if (c.matched) {
      EXPECT_EQ(v, c.value) << c.text;
    } else {
      EXPECT_EQ(v, !c.value) << c.text << ": value stored on failure";
    }
    EXPECT_EQ(static_cast<size_t>(in - text.data()), c.consumed) << c.text;
  }
}

TEST(BoolNames, WideNamesCompareByFullValue) {
  const unsigned short yes[] = {'j', 0x00E4, 0};
  const unsigned short no[] = {'n', 0x0101, 0};
  vek::basic_string<unsigned short> t(yes), f(no);
  const unsigned short input[] = {'j', 0x01E4};  // 0x1E4 narrows to 0xE4 but is not it
  const unsigned short* in = input;
  const unsigned short* end = input + 2;
  bool v = false;
  EXPECT_FALSE(vek::__match_bool_names(in, end, t, f, v));
  EXPECT_EQ(in, input + 2);
  const unsigned short good[] = {'n', 0x0101};
  in = good;
  end = good + 2;
  v = true;
  EXPECT_TRUE(vek::__match_bool_names(in, end, t, f, v));
  EXPECT_FALSE(v);
}

}  // namespace
