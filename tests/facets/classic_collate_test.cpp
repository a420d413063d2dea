// The classic collation facets: element-value order, identity keys and the 5*h + c hash.
#include <gtest/gtest.h>

#include <vek/locale>

#include <cstring>
#include <vector>

namespace {

// Checks the classic collation facets, where text is compared element by element, a sort key is a
// copy of the text and the hash is a running 32-bit value. Narrow elements count as signed and
// wide ones as unsigned, and this difference shows in both compare and hash. Small helpers fetch
// the facets from the classic locale and turn table rows into pointer ranges. The last test puts a
// derived facet into a copy of that locale and confirms that the original keeps its own order.
typedef vek::collate<char> narrow_collate;
typedef vek::collate<unsigned short> wide_collate;
typedef std::vector<unsigned short> wide_text;

const narrow_collate& narrow() { return vek::use_facet<narrow_collate>(vek::locale::classic()); }
const wide_collate& wide() { return vek::use_facet<wide_collate>(vek::locale::classic()); }

// Explicit lengths let a row hold zero bytes, which a terminated string would cut off. The
// expected value is matched exactly, so compare has to return -1, 0 or 1 and not just the right
// sign.
struct NarrowCase {
  const char* a;
  size_t a_len;
  const char* b;
  size_t b_len;
  int expected;
};

int compare_narrow(const NarrowCase& c) {
  return narrow().compare(c.a, c.a + c.a_len, c.b, c.b + c.b_len);
}

TEST(ClassicCollate, NarrowCompareOrdersBySignedBytes) {
  const NarrowCase cases[] = {
      {"abc", 3, "abd", 3, -1},
      {"abd", 3, "abc", 3, 1},
      {"abc", 3, "ab", 2, 1},
      {"ab", 2, "abc", 3, -1},
      {"", 0, "", 0, 0},
      {"", 0, "a", 1, -1},
      {"a", 1, "", 0, 1},
      {"abc", 3, "abc", 3, 0},
      {"b", 1, "abc", 3, 1},    // the first difference decides, not the length
      {"\xe9", 1, "a", 1, -1},  // bytes from 0x80 up are negative
      {"a", 1, "\xe9", 1, 1},
      {"\xff", 1, "\x80", 1, 1},  // -1 against -128
      {"\x7f", 1, "\x80", 1, 1},
      {"a\0b", 3, "a\0c", 3, -1},  // embedded zeros are ordinary elements
      {"a\0", 2, "a", 1, 1},
  };
  for (const NarrowCase& c : cases)
    EXPECT_EQ(compare_narrow(c), c.expected)
        << "\"" << std::string(c.a, c.a_len) << "\" vs \"" << std::string(c.b, c.b_len) << "\"";
}

struct WideCase {
  wide_text a;
  wide_text b;
  int expected;
};

int compare_wide(const wide_text& a, const wide_text& b) {
  return wide().compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
}

// No element is negative here: 0x8000 is 32768 and sorts above 1, whereas a signed reading would
// put it below. When one range is a prefix of the other, the shorter sorts first, even if the
// extra element is 0.
TEST(ClassicCollate, WideCompareOrdersByUnsignedElements) {
  const WideCase cases[] = {
      {{0x00E9}, {0x0061}, 1},
      {{0x0061}, {0x00E9}, -1},
      {{0xFFFF}, {0x7FFF}, 1},
      {{0x8000}, {0x0001}, 1},
      {{'a', 'b', 'c'}, {'a', 'b', 'd'}, -1},
      {{'a', 'b', 'c'}, {'a', 'b'}, 1},
      {{'a', 'b'}, {'a', 'b', 0}, -1},
      {{}, {}, 0},
      {{0x4E2D, 0x6587}, {0x4E2D, 0x6587}, 0},
  };
  for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    EXPECT_EQ(compare_wide(cases[i].a, cases[i].b), cases[i].expected) << "case " << i;
}

struct NarrowHash {
  const char* text;
  size_t len;
  long expected;
};

// For the three bytes -1, -128 and 97 the steps are -1, then 5 * -1 - 128 = -133, then 5 * -133 +
// 97 = -568.
TEST(ClassicCollate, NarrowHashIsFiveHPlusSignedByteIn32Bits) {
  const NarrowHash cases[] = {
      {"", 0, 0},
      {"a", 1, 97},
      {"ab", 2, 583},
      {"\xff", 1, -1},
      {"\x80", 1, -128},
      {"\xff\x80"
       "a",
       3, -568},
      // wraps around in 32 bits in both data models
      {"abcdefghijklmnopqrstuvwxyz", 26, -269618765L},
  };
  for (const NarrowHash& c : cases)
    EXPECT_EQ(narrow().hash(c.text, c.text + c.len), c.expected) << std::string(c.text, c.len);
}

TEST(ClassicCollate, WideHashTakesUnsignedElements) {
  const wide_text ab = {'a', 'b'};
  const wide_text max = {0xFFFF};
  // Parentheses give twenty copies of 0xFFFF; braces would make a vector of the two elements 20
  // and 0xFFFF. Twenty steps overflow 32 bits, hence the negative hash expected below.
  const wide_text twenty_max(20, 0xFFFF);
  EXPECT_EQ(wide().hash(ab.data(), ab.data() + ab.size()), 583);
  // An unsigned element yields 65535, where a signed one would yield -1 as the narrow facet does
  // for 0xFF.
  EXPECT_EQ(wide().hash(max.data(), max.data() + 1), 65535);
  EXPECT_EQ(wide().hash(twenty_max.data(), twenty_max.data() + 20), -1743566220L);
  EXPECT_EQ(wide().hash(ab.data(), ab.data()), 0);
}

TEST(ClassicCollate, TransformCopiesTheRangeExactly) {
  const char text[] = "z\0\xe9q";
  vek::basic_string<char> key = narrow().transform(text, text + 4);
  ASSERT_EQ(key.size(), 4u);
  // The comparison runs over a fixed four bytes because a string comparison would stop at the zero
  // in second place.
  EXPECT_EQ(std::memcmp(key.data(), text, 4), 0);
  EXPECT_TRUE(narrow().transform(text, text).empty());

  const wide_text wtext = {0xFFFF, 0, 'a'};
  vek::basic_string<unsigned short> wkey = wide().transform(wtext.data(), wtext.data() + 3);
  ASSERT_EQ(wkey.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(wkey[i], wtext[i]);
}

// Keys of character text order like compare (string comparison of bytes is unsigned, so this
// holds for text below 0x80).
TEST(ClassicCollate, TransformedKeysOrderAsCompareDoes) {
  const char* words[] = {"", "a", "ab", "abc", "abd", "b", "B", "zz", "a b"};
  for (const char* x : words)
    for (const char* y : words) {
      const char* xe = x + std::strlen(x);
      const char* ye = y + std::strlen(y);
      int by_keys = narrow().transform(x, xe).compare(narrow().transform(y, ye));
      int expected = narrow().compare(x, xe, y, ye);
      // String comparison promises only a sign, so it is reduced to -1, 0 or 1 before it is
      // matched against the facet's exact result.
      EXPECT_EQ((by_keys > 0) - (by_keys < 0), expected) << x << " / " << y;
    }
}

// A user's collation installed in a copy of the classic locale replaces the classic one there.
struct CaseBlind : narrow_collate {
  int do_compare(const char* a, const char* ae, const char* b, const char* be) const override {
    for (; a != ae && b != be; ++a, ++b) {
      // Setting bit 0x20 maps 'A' (0x41) to 'a' (0x61) and leaves lower-case letters as they are.
      int x = *a | 0x20, y = *b | 0x20;
      if (x != y) return x < y ? -1 : 1;
    }
    // Reached when one range has run out without a difference: the one with elements left is
    // greater, and two finished ranges give 0.
    return (a != ae) - (b != be);
  }
};

TEST(ClassicCollate, UserOverrideKeepsTheInheritedHash) {
  vek::locale l(vek::locale::classic(), new CaseBlind);
  const narrow_collate& c = vek::use_facet<narrow_collate>(l);
  const char upper[] = "AB", lower[] = "ab";
  EXPECT_EQ(c.compare(upper, upper + 2, lower, lower + 2), 0);
  EXPECT_EQ(c.hash(lower, lower + 2), 583);
  // The classic facet still tells the cases apart, 'A' (65) being below 'a' (97), so the override
  // took effect only in the copy.
  EXPECT_EQ(narrow().compare(upper, upper + 2, lower, lower + 2), -1);
}

}  // namespace
