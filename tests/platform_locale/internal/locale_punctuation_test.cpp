// The numeric and monetary handles: separators, grouping, currency and layout.
#include "platform_locale/c_locale.h"

#include <gtest/gtest.h>

#include <string>

using namespace _VEK;

namespace {

// The grouping bytes are group sizes counted from the decimal point leftwards, not digit
// characters, and the last one repeats: "\3" gives 1,234,567 and "\3\2" gives 12,34,567. Holding
// them in a std::string makes EXPECT_EQ compare contents rather than pointers.
struct numeric_case {
  const char* name;
  char decimal, thousands;
  std::string grouping;
};

TEST(LocalePunctuation, NumericSeparatorsAndGrouping) {
  const numeric_case cases[] = {
      {"German_Germany.1252", ',', '.', "\3"},    {"English_United States.1252", '.', ',', "\3"},
      {"French_France.1252", ',', '\xA0', "\3"},  // no-break space
      {"Russian_Russia.1251", ',', '\xA0', "\3"}, {"German_Switzerland.1252", '.', '\'', "\3"},
      {"Hindi_India", '.', ',', "\3\2"},          {"Arabic_Saudi Arabia.1256", '.', ',', "\3"},
  };
  for (const numeric_case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same name opens both kinds of handle because the separator and grouping calls accept
    // either one, and both must give the same answers.
    _Locale_numeric* numeric = _Locale_open_numeric(c.name);
    _Locale_monetary* monetary = _Locale_open_monetary(c.name);
    ASSERT_NE(nullptr, numeric);
    ASSERT_NE(nullptr, monetary);
    EXPECT_EQ(c.decimal, _Locale_decimal_char(numeric));
    EXPECT_EQ(c.thousands, _Locale_thousands_char(numeric));
    EXPECT_EQ(c.grouping, _Locale_group_sizes(numeric));
    // The monetary handle keeps the numeric separators and grouping.
    EXPECT_EQ(c.decimal, _Locale_decimal_char(monetary));
    EXPECT_EQ(c.thousands, _Locale_thousands_char(monetary));
    EXPECT_EQ(c.grouping, _Locale_group_sizes(monetary));
    // These two names do not follow the language: the German and Russian rows expect the English
    // words too, so the table has no field for them.
    EXPECT_STREQ("true", _Locale_true_name(numeric));
    EXPECT_STREQ("false", _Locale_false_name(numeric));
    _Locale_close_numeric(numeric);
    _Locale_close_monetary(monetary);
  }
}

TEST(LocalePunctuation, MissingGroupingReadsAsEmpty) {
  _Locale_numeric* numeric = _Locale_open_numeric("English_United States.1252");
  ASSERT_NE(nullptr, numeric);
  // The grouping string is a separate heap block owned by the handle. Clearing the pointer after
  // freeing it keeps the read below, and the later close, from touching released memory.
  std::free(numeric->_M_grouping);
  numeric->_M_grouping = nullptr;
  EXPECT_STREQ("", _Locale_group_sizes(numeric));
  _Locale_close_numeric(numeric);
}

// The place fields use the numbering of localeconv: 0 puts parentheses around the amount and
// symbol, 1 puts the sign before both, 2 after both, 3 directly before the symbol and 4 directly
// after it. With first 1, spaced 0 and place 0, the US row writes a negative amount as ($1.10);
// the Swiss row, with place 4, writes SFr.-1.10.
struct monetary_case {
  const char* name;
  const char* intl;
  const char* local;
  const char* minus;
  int frac_digits, intl_frac_digits;
  int pos_first, pos_spaced, pos_place, neg_first, neg_spaced, neg_place;
};

TEST(LocalePunctuation, CurrencySymbolsSignsAndLayout) {
  const monetary_case cases[] = {
      {"English_United States.1252", "USD", "$", "-", 2, 2, 1, 0, 3, 1, 0, 0},
      {"German_Germany.1252", "EUR", "\x80", "-", 2, 2, 0, 1, 1, 0, 1, 1},
      // The yen sign is not in code page 932: Windows writes its best fit, the byte 0x5C.
      {"Japanese_Japan.932", "JPY", "\\", "-", 0, 2, 1, 0, 3, 1, 0, 3},
      {"Dutch_Netherlands.1252", "EUR", "\x80", "-", 2, 2, 1, 1, 2, 1, 1, 2},
      {"Swedish_Sweden.1252", "SEK", "kr", "-", 2, 2, 0, 1, 1, 0, 1, 1},
      {"German_Switzerland.1252", "CHF", "SFr.", "-", 2, 2, 1, 1, 4, 1, 0, 4},
      {"English_United States.850", "USD", "$", "-", 2, 2, 1, 0, 3, 1, 0, 0},
  };
  for (const monetary_case& c : cases) {
    SCOPED_TRACE(c.name);
    _Locale_monetary* m = _Locale_open_monetary(c.name);
    ASSERT_NE(nullptr, m);
    EXPECT_STREQ(c.intl, _Locale_intl_currency(m));
    EXPECT_STREQ(c.local, _Locale_local_currency(m));
    EXPECT_STREQ(c.minus, _Locale_minus_sign(m));
    // The plus sign is empty in every row, so it is checked here without a field in the table.
    EXPECT_STREQ("", _Locale_plus_sign(m));
    EXPECT_EQ(c.frac_digits, _Locale_local_frac_digits(m));
    EXPECT_EQ(c.intl_frac_digits, _Locale_intl_frac_digits(m));
    EXPECT_EQ(c.pos_first, _Locale_pos_symbol_first(m));
    EXPECT_EQ(c.pos_spaced, _Locale_pos_symbol_spaced(m));
    EXPECT_EQ(c.pos_place, _Locale_pos_sign_place(m));
    EXPECT_EQ(c.neg_first, _Locale_neg_symbol_first(m));
    EXPECT_EQ(c.neg_spaced, _Locale_neg_symbol_spaced(m));
    EXPECT_EQ(c.neg_place, _Locale_neg_sign_place(m));
    _Locale_close_monetary(m);
  }
}

// A currency symbol the handle's code page lacks comes out as the default character.
TEST(LocalePunctuation, SymbolsOutsideTheCodePageBecomeTheDefaultCharacter) {
  // Code page 437 has no euro sign, while the 1252 handle of the same locale above gives the byte
  // 0x80. The international symbol is plain ASCII and so survives in either code page.
  _Locale_monetary* m = _Locale_open_monetary("German_Germany.437");
  ASSERT_NE(nullptr, m);
  EXPECT_STREQ("?", _Locale_local_currency(m));
  EXPECT_STREQ("EUR", _Locale_intl_currency(m));
  _Locale_close_monetary(m);
}

}  // namespace
