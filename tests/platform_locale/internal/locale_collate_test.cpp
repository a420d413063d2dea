// The collate handle: comparison and sort keys.
#include "platform_locale/c_locale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace _VEK;

namespace {

// Opens collate handles by locale name and checks the order they give to strings and the sort keys
// they make. Tests get handles through open(), which records them so that TearDown can close them
// after the test, even one that stopped at a failed assert. The compare and sort_key helpers pass
// explicit lengths, so zero bytes inside a string count as text. A sort key takes two calls, one
// without a buffer for the size and one that fills it.
class LocaleCollate : public ::testing::Test {
 protected:
  void TearDown() override {
    for (_Locale_collate* h : _M_handles) _Locale_close_collate(h);
  }
  // Returns null after recording a failure, so callers assert on the result before using it. Null
  // is not stored, and TearDown closes only handles that did open.
  _Locale_collate* open(const char* name) {
    _Locale_collate* h = _Locale_open_collate(name);
    EXPECT_NE(nullptr, h) << name;
    if (h) _M_handles.push_back(h);
    return h;
  }
  std::vector<_Locale_collate*> _M_handles;
};

int compare(_Locale_collate* h, const std::string& a, const std::string& b) {
  return _Locale_compare_narrow(h, a.data(), a.size(), b.data(), b.size());
}

std::string sort_key(_Locale_collate* h, const std::string& s) {
  // The size includes the closing zero, and the second call must return the same number.
  std::size_t size = _Locale_sort_key_narrow(h, nullptr, 0, s.data(), s.size());
  std::string key(size, '#');
  EXPECT_EQ(size, _Locale_sort_key_narrow(h, &key[0], size, s.data(), s.size()));
  return key;
}

struct order_case {
  const char* name;
  std::string a, b;
  int order;
};

TEST_F(LocaleCollate, ComparesByTheLocalesCollation) {
  // Results must be exactly -1, 0 or 1. Several rows contradict byte order: 'a' is 0x61 and 'A' is
  // 0x41, yet "a" comes first. The strings with a zero inside are given a length of 3, as they
  // would otherwise both end up as "a" and compare equal.
  const order_case cases[] = {
      {"English_United States.1252", "apple", "Banana", -1},
      {"English_United States.1252", "Banana", "cherry", -1},
      {"English_United States.1252", "cherry", "apple", 1},
      {"English_United States.1252", "same", "same", 0},
      {"English_United States.1252", "a", "A", -1},
      {"English_United States.1252", "abc", "abd", -1},
      {"English_United States.1252", "", "a", -1},
      {"English_United States.1252", "", "", 0},
      {"English_United States.1252", std::string("a\0b", 3), std::string("a\0c", 3), -1},
      {"German_Germany.1252", "\xE4pfel", "Zebra", -1},  // a umlaut sorts with a
      {"Swedish_Sweden.1252", "\xE4pple", "zebra", 1},   // and after z in Swedish
      {"Spanish_Spain.1252", "chico", "cuna", 1},        // traditional: ch after c
      {"Spanish-modern", "chico", "cuna", -1},
      {"Russian_Russia.1251", "\xE0", "\xE1", -1},         // Cyrillic a before be
      {"German_Germany.1251", "\xE0\xE1", "\xE0\xE0", 1},  // text outside the ANSI page
      {"Japanese_Japan.932", "\x82\xA0", "\x82\xA2", -1},  // hiragana a before i
      {"Japanese_Japan.932", "\x82", "a", 1},              // an incomplete character
  };
  for (const order_case& c : cases) {
    _Locale_collate* h = open(c.name);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(c.order, compare(h, c.a, c.b)) << c.name << ": " << c.a << " / " << c.b;
  }
}

TEST_F(LocaleCollate, ComparesOnlyTheGivenLengths) {
  _Locale_collate* h = open("English_United States.1252");
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(0, _Locale_compare_narrow(h, "abcX", 3, "abcY", 3));
  const unsigned short w1[] = {'a', 'b', 'X'}, w2[] = {'a', 'b', 'Y'};
  // Wide lengths count units, so 2 leaves out the differing third one.
  EXPECT_EQ(0, _Locale_compare_wide(h, w1, 2, w2, 2));
  EXPECT_EQ(-1, _Locale_compare_wide(h, w1, 3, w2, 3));
  EXPECT_EQ(1, _Locale_compare_wide(h, w2, 3, w1, 3));
}

TEST_F(LocaleCollate, SortKeysOrderLikeTheComparisonAndEndWithZero) {
  _Locale_collate* h = open("English_United States.1252");
  ASSERT_NE(nullptr, h);
  std::string apple = sort_key(h, "apple"), banana = sort_key(h, "Banana"),
              cherry = sort_key(h, "cherry");
  for (const std::string& key : {apple, banana, cherry}) {
    ASSERT_FALSE(key.empty());
    EXPECT_EQ('\0', key.back());
  }
  // strcmp suffices to order keys, with no call back into the handle.
  EXPECT_LT(std::strcmp(apple.c_str(), banana.c_str()), 0);
  EXPECT_LT(std::strcmp(banana.c_str(), cherry.c_str()), 0);
  // Empty text still has a key, which keeps it apart from the size 0 that reports a failure.
  EXPECT_FALSE(sort_key(h, "").empty());
}

TEST_F(LocaleCollate, SortKeyIntoATightBufferFailsWithoutWritingPastIt) {
  _Locale_collate* h = open("German_Germany.1252");
  ASSERT_NE(nullptr, h);
  // The literal is split because a hex escape takes in every hex digit after it, and the e would
  // become part of the escape.
  std::size_t size = _Locale_sort_key_narrow(h, nullptr, 0,
                                             "Stra\xDF"
                                             "e",
                                             7);
  // With a size of 1, the tight call below would pass 0, which is what a request for the size
  // passes.
  ASSERT_GT(size, 1u);
  std::string buffer(size + 4, '#');
  EXPECT_EQ(0u, _Locale_sort_key_narrow(h, &buffer[0], size - 1,
                                        "Stra\xDF"
                                        "e",
                                        7));
  // The buffer has size + 4 bytes, so from size - 1 on there are 5, and each must still hold its
  // filler.
  EXPECT_EQ(std::string(5, '#'), buffer.substr(size - 1));
  EXPECT_EQ(size, _Locale_sort_key_narrow(h, &buffer[0], size,
                                          "Stra\xDF"
                                          "e",
                                          7));
  EXPECT_EQ(std::string(4, '#'), buffer.substr(size));
}

TEST_F(LocaleCollate, WideSortKeysAreBytesCountedInBytes) {
  _Locale_collate* h = open("English_United States.1252");
  ASSERT_NE(nullptr, h);
  const unsigned short text[] = {'a', 'p', 'p', 'l', 'e'};
  std::size_t size = _Locale_sort_key_wide(h, nullptr, 0, text, 5);
  EXPECT_EQ(sort_key(h, "apple").size(), size);
  // The one byte past the key is a guard, checked at the end.
  std::vector<unsigned char> key(size + 1, 0xEE);
  EXPECT_EQ(size, _Locale_sort_key_wide(h, key.data(), size, text, 5));
  EXPECT_EQ(sort_key(h, "apple"), std::string(key.begin(), key.begin() + size));
  EXPECT_EQ(0xEE, key[size]);
}

TEST_F(LocaleCollate, InvalidNarrowTextHasNoSortKey) {
  _Locale_collate* h = open("Japanese_Japan.932");
  ASSERT_NE(nullptr, h);
  // A lead byte without its trail gives size 0, although the comparison above still orders the
  // same byte against "a".
  EXPECT_EQ(0u, _Locale_sort_key_narrow(h, nullptr, 0, "\x82", 1));
}

}  // namespace
