// The value reader and exact-text matcher of money input, over plain character ranges.
#include <gtest/gtest.h>

#include <vek/locale>

#include <string>

#include "facets/money_reading.h"

namespace {

const vek::ctype<char>& classic_ctype() {
  return vek::use_facet<vek::ctype<char> >(vek::locale::classic());
}

struct Read {
  bool started;
  bool syntax_ok;
  std::string digits;
  size_t consumed;
};

Read read_amount(const std::string& in, int frac, const std::string& grouping) {
  const char* p = in.data();
  const char* end = p + in.size();
  vek::basic_string<char> out;
  bool ok = false;
  const bool started =
      vek::__read_money_amount(p, end, out, classic_ctype(), '.', frac, ',',
                               vek::basic_string<char>(grouping.data(), grouping.size()), ok);
  return Read{started, ok, std::string(out.data(), out.size()), static_cast<size_t>(p - in.data())};
}

TEST(MoneyReading, ValueFieldDigitsGroupsAndFraction) {
  Read r = read_amount("1,234.5x", 1, "\3");
  EXPECT_TRUE(r.started);
  EXPECT_TRUE(r.syntax_ok);
  EXPECT_EQ(r.digits, "12345");
  EXPECT_EQ(r.consumed, 7u);
  r = read_amount("12,34", 0, "");  // without grouping the separator ends the value
  EXPECT_TRUE(r.syntax_ok);
  EXPECT_EQ(r.digits, "12");
  EXPECT_EQ(r.consumed, 2u);
  r = read_amount("7", 3, "");
  EXPECT_EQ(r.digits, "7000");
  r = read_amount("7.", 2, "");  // a point with too few digits after it
  EXPECT_FALSE(r.syntax_ok);
  EXPECT_EQ(r.digits, "7");
  r = read_amount("12,3", 0, "\3");
  EXPECT_FALSE(r.syntax_ok);
  EXPECT_EQ(r.digits, "123");    // the digits are kept; the caller decides
  r = read_amount(".5", 1, "");  // below one unit: the value starts at the point
  EXPECT_TRUE(r.started);
  EXPECT_TRUE(r.syntax_ok);
  EXPECT_EQ(r.digits, "5");
  EXPECT_EQ(r.consumed, 2u);
  r = read_amount(".5", 0, "");  // no fraction digits: a point never starts a value
  EXPECT_FALSE(r.started);
  EXPECT_EQ(r.consumed, 0u);
  EXPECT_FALSE(read_amount(".x", 2, "").started);
  EXPECT_FALSE(read_amount("", 0, "").started);
}

// Amounts of any number of groups are checked: 1000 groups of one digit pass, and one wrong
// group among them is refused.
TEST(MoneyReading, AmountsOfThousandsOfGroups) {
  std::string fits = "1";
  for (int i = 1; i < 1000; ++i) fits += ",1";
  Read r = read_amount(fits, 0, "\1");
  EXPECT_TRUE(r.syntax_ok);
  EXPECT_EQ(r.digits.size(), 1000u);
  EXPECT_EQ(r.consumed, fits.size());
  std::string wrong = fits;
  wrong[1001] = '1';  // a separator in the middle becomes a digit: one group of three
  Read over = read_amount(wrong, 0, "\1");
  EXPECT_FALSE(over.syntax_ok);
  EXPECT_EQ(over.consumed, wrong.size());
}

TEST(MoneyReading, ConsumeExactStopsAtTheFirstDifference) {
  const char sym[] = "EUR";
  struct Case {
    const char* input;
    bool matched;
    size_t consumed;
  };
  const Case cases[] = {
      {"EUR5", true, 3}, {"EU5", false, 2}, {"EU", false, 2}, {"X", false, 0}, {"", false, 0}};
  for (const Case& c : cases) {
    const char* p = c.input;
    const char* end = p + std::char_traits<char>::length(p);
    EXPECT_EQ(vek::__consume_exact(p, end, sym, sym + 3), c.matched) << c.input;
    EXPECT_EQ(static_cast<size_t>(p - c.input), c.consumed) << c.input;
  }
  const char* p = "abc";
  EXPECT_TRUE(vek::__consume_exact(p, p + 3, sym, sym));  // an empty text always matches
  EXPECT_EQ(*p, 'a');
}

}  // namespace
