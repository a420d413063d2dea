// The convenience interfaces of a locale: isspace(c, loc) and its siblings, toupper(c, loc)
// and tolower(c, loc) answer as the locale's ctype facet does, in the classic locale as the
// host's classic locale does; a locale called with two strings orders them by its collate
// facet and serves as the comparison of a sort.
#include <gtest/gtest.h>

#include <vek/algorithm>
#include <vek/locale>
#include <vek/string>

#include <algorithm>
#include <cctype>
#include <locale>
#include <random>
#include <string>
#include <vector>

namespace {

// One classification function of both libraries, with the facet mask it stands for.
struct ClassTest {
  const char* name;
  // A class may cover more than one bit, as letters and digits do together, so a character belongs
  // to it when the masked value is not 0; comparing with the whole mask would be wrong.
  vek::ctype_base::mask mask;
  bool (*narrow)(char, const vek::locale&);
  bool (*wide)(unsigned short, const vek::locale&);
  // The host side has no 16-bit form, because the standard library requires ctype facets for char
  // and wchar_t but none for unsigned short. The wide answers are therefore compared with the
  // host's answer for the same value as a char.
  bool (*host)(char, const std::locale&);
};

typedef vek::ctype_base M;
// The explicit template arguments pick one instance of each function template, so that its address
// can be stored in the table. Each row must name the same class in all four columns, since the
// tests take the mask and the functions as equivalents.
const ClassTest kClassTests[] = {
    {"isspace", M::space, vek::isspace<char>, vek::isspace<unsigned short>, std::isspace<char>},
    {"isprint", M::print, vek::isprint<char>, vek::isprint<unsigned short>, std::isprint<char>},
    {"iscntrl", M::cntrl, vek::iscntrl<char>, vek::iscntrl<unsigned short>, std::iscntrl<char>},
    {"isupper", M::upper, vek::isupper<char>, vek::isupper<unsigned short>, std::isupper<char>},
    {"islower", M::lower, vek::islower<char>, vek::islower<unsigned short>, std::islower<char>},
    {"isalpha", M::alpha, vek::isalpha<char>, vek::isalpha<unsigned short>, std::isalpha<char>},
    {"isdigit", M::digit, vek::isdigit<char>, vek::isdigit<unsigned short>, std::isdigit<char>},
    {"ispunct", M::punct, vek::ispunct<char>, vek::ispunct<unsigned short>, std::ispunct<char>},
    {"isxdigit", M::xdigit, vek::isxdigit<char>, vek::isxdigit<unsigned short>,
     std::isxdigit<char>},
    {"isalnum", M::alnum, vek::isalnum<char>, vek::isalnum<unsigned short>, std::isalnum<char>},
    {"isgraph", M::graph, vek::isgraph<char>, vek::isgraph<unsigned short>, std::isgraph<char>},
};

TEST(LocaleConveniences, ClassicClassesAndCasesAreTheHostsClassicOnes) {
  const vek::locale& classic = vek::locale::classic();
  const std::locale& host = std::locale::classic();
  for (const ClassTest& t : kClassTests) {
    SCOPED_TRACE(t.name);
    // The range stops at 127, where the value is the same as a char, signed or not, and as a
    // 16-bit character. That lets one host answer serve both checks.
    for (int i = 0; i < 128; ++i) {
      const char c = static_cast<char>(i);
      EXPECT_EQ(t.narrow(c, classic), t.host(c, host)) << i;
      EXPECT_EQ(t.wide(static_cast<unsigned short>(i), classic), t.host(c, host)) << i;
    }
  }
  for (int i = 0; i < 128; ++i) {
    const char c = static_cast<char>(i);
    EXPECT_EQ(vek::toupper(c, classic), std::toupper(c, host)) << i;
    EXPECT_EQ(vek::tolower(c, classic), std::tolower(c, host)) << i;
    // The host's result passes through unsigned char before it is widened. A negative char would
    // otherwise be sign-extended, for example 0xE9 to 0xFFE9.
    EXPECT_EQ(vek::toupper(static_cast<unsigned short>(i), classic),
              static_cast<unsigned short>(static_cast<unsigned char>(std::toupper(c, host))));
  }
}

// Named locales: every character of the code page, and the wide characters of the page's
// script, answer as the facet's own table and case mapping do.
TEST(LocaleConveniences, NamedLocalesAnswerAsTheirCtypeFacet) {
  for (const char* name : {"German_Germany.1252", "Russian_Russia.1251", "Japanese_Japan.932"}) {
    SCOPED_TRACE(name);
    const vek::locale loc(name);
    const vek::ctype<char>& narrow = vek::use_facet<vek::ctype<char>>(loc);
    const vek::ctype<unsigned short>& wide = vek::use_facet<vek::ctype<unsigned short>>(loc);
    char bytes[256];
    vek::ctype_base::mask narrow_masks[256];
    // Byte i holds the value i, so an index into the masks below is also the character's code,
    // even where char is signed and the byte itself is negative.
    for (int i = 0; i < 256; ++i) bytes[i] = static_cast<char>(i);
    // The expected answers come from the facet's range form, which fills one mask per character,
    // while the functions under test take a single character. The two ways into the facet must
    // agree.
    narrow.is(bytes, bytes + 256, narrow_masks);
    std::vector<unsigned short> chars;
    // Every value below 0x500 is taken, which includes Latin, Greek and the basic Cyrillic block;
    // from there up to 0x3100 every seventh value is a sample that reaches into the kana. This
    // gives 1280 + 1610 = 2890 characters.
    for (unsigned c = 0; c < 0x3100; c += (c < 0x500 ? 1 : 7)) chars.push_back(c);
    std::vector<vek::ctype_base::mask> wide_masks(chars.size());
    wide.is(chars.data(), chars.data() + chars.size(), wide_masks.data());
    for (const ClassTest& t : kClassTests) {
      SCOPED_TRACE(t.name);
      for (int i = 0; i < 256; ++i)
        ASSERT_EQ(t.narrow(bytes[i], loc), (narrow_masks[i] & t.mask) != 0) << i;
      for (size_t k = 0; k < chars.size(); ++k)
        ASSERT_EQ(t.wide(chars[k], loc), (wide_masks[k] & t.mask) != 0) << chars[k];
    }
    // The length is passed because the first byte is NUL, which would end a C string at once. The
    // facet then converts each copy in place, leaving the source bytes for the single-character
    // calls.
    std::string upper(bytes, 256), lower(bytes, 256);
    narrow.toupper(&upper[0], &upper[0] + 256);
    narrow.tolower(&lower[0], &lower[0] + 256);
    for (int i = 0; i < 256; ++i) {
      ASSERT_EQ(vek::toupper(bytes[i], loc), upper[i]) << i;
      ASSERT_EQ(vek::tolower(bytes[i], loc), lower[i]) << i;
    }
    std::vector<unsigned short> wide_upper = chars, wide_lower = chars;
    wide.toupper(wide_upper.data(), wide_upper.data() + wide_upper.size());
    wide.tolower(wide_lower.data(), wide_lower.data() + wide_lower.size());
    for (size_t k = 0; k < chars.size(); ++k) {
      ASSERT_EQ(vek::toupper(chars[k], loc), wide_upper[k]) << chars[k];
      ASSERT_EQ(vek::tolower(chars[k], loc), wide_lower[k]) << chars[k];
    }
  }
}

TEST(LocaleConveniences, NamedLocalesClassifyAndMapTheirLetters) {
  const vek::locale german("German_Germany.1252"), russian("Russian_Russia.1251");
  // In code page 1252 the byte 0xE9 is a small e with acute accent and 0xC9 its capital. The same
  // byte is no letter in the classic locale, so the answer has to come from the locale passed in.
  EXPECT_TRUE(vek::isalpha('\xE9', german));
  EXPECT_TRUE(vek::islower('\xE9', german));
  EXPECT_EQ(vek::toupper('\xE9', german), '\xC9');
  EXPECT_FALSE(vek::isalpha('\xE9', vek::locale::classic()));
  // U+0416 is the capital Zhe and U+0436 its small form. The narrow check that follows uses the
  // same letter, as bytes 0xC6 and 0xE6 of code page 1251.
  EXPECT_TRUE(vek::isupper(static_cast<unsigned short>(0x0416), russian));
  EXPECT_EQ(vek::tolower(static_cast<unsigned short>(0x0416), russian), 0x0436);
  EXPECT_EQ(vek::toupper('\xE6', russian), '\xC6');  // zhe in 1251
  EXPECT_TRUE(vek::isdigit('7', russian));
  EXPECT_TRUE(vek::isspace(static_cast<unsigned short>(' '), russian));
}

template <class C>
vek::basic_string<C> Text(const std::string& s) {
  vek::basic_string<C> out;
  // Reading the bytes as unsigned char keeps 0xE9 as 0x00E9 in the 16-bit string, which is the
  // same letter there; a signed char would give 0xFFE9.
  for (unsigned char c : s) out.push_back(C(c));
  return out;
}

template <class C>
class LocaleComparison : public testing::Test {};
typedef testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(LocaleComparison, CharTypes);

// loc(x, y) is collate's compare(x, y) < 0, for random strings in several locales.
TYPED_TEST(LocaleComparison, CallingALocaleComparesByItsCollateFacet) {
  typedef vek::basic_string<TypeParam> String;
  // The fixed seed gives the same strings on each run, so a failure can be repeated.
  std::mt19937 rng(11);
  for (const char* name : {"C", "German_Germany.1252", "French_France.1252"}) {
    SCOPED_TRACE(name);
    const vek::locale loc(name);
    const vek::collate<TypeParam>& order = vek::use_facet<vek::collate<TypeParam>>(loc);
    const char alphabet[] = "aAbBeE\xE9\xC9zZ- 1";
    for (int k = 0; k < 500; ++k) {
      std::string a, b;
      // Lengths run from 0 to 5, so empty strings and prefixes of one another turn up. The modulus
      // is 13, one less than the array's size, which keeps the terminating NUL out of the strings.
      for (size_t n = rng() % 6; n > 0; --n) a.push_back(alphabet[rng() % (sizeof alphabet - 1)]);
      for (size_t n = rng() % 6; n > 0; --n) b.push_back(alphabet[rng() % (sizeof alphabet - 1)]);
      const String x = Text<TypeParam>(a), y = Text<TypeParam>(b);
      const int c = order.compare(x.data(), x.data() + x.size(), y.data(), y.data() + y.size());
      ASSERT_EQ(loc(x, y), c < 0) << a << " | " << b;
      // A sort needs a strict order, in which no string comes before itself.
      ASSERT_FALSE(loc(x, x)) << a;
    }
  }
}

// A locale is a sort comparison: words sort by the locale's order, and the classic locale's
// order is that of the characters' values.
TYPED_TEST(LocaleComparison, ALocaleSortsWordsInItsOrder) {
  typedef vek::basic_string<TypeParam> String;
  std::vector<String> words;
  for (const char* w : {"cherry", "Banana", "apple", "banana", "Apple", "\xE9t\xE9", "ete"})
    words.push_back(Text<TypeParam>(w));
  for (const char* name : {"C", "German_Germany.1252"}) {
    SCOPED_TRACE(name);
    const vek::locale loc(name);
    const vek::collate<TypeParam>& order = vek::use_facet<vek::collate<TypeParam>>(loc);
    // Two different sort algorithms can be expected to give the same sequence because no two of
    // these words should compare equal. Adding words that the locale treats as equal could make
    // the results differ in their order.
    std::vector<String> by_vek = words, by_host = words;
    vek::sort(by_vek.begin(), by_vek.end(), loc);
    std::sort(by_host.begin(), by_host.end(), loc);
    EXPECT_TRUE(by_vek == by_host);
    for (size_t i = 1; i < by_vek.size(); ++i) {
      const String& x = by_vek[i - 1];
      const String& y = by_vek[i];
      EXPECT_LE(order.compare(x.data(), x.data() + x.size(), y.data(), y.data() + y.size()), 0);
    }
  }
  // Where the German locale puts "apple" before "Banana", the character values do not.
  const vek::locale german("German_Germany.1252");
  EXPECT_TRUE(german(Text<TypeParam>("apple"), Text<TypeParam>("Banana")));
  // By value 'a' is 0x61 and 'B' is 0x42, so "apple" comes after "Banana" here, whereas the German
  // order goes by the letter first and the case later.
  EXPECT_FALSE(vek::locale::classic()(Text<TypeParam>("apple"), Text<TypeParam>("Banana")));
}

}  // namespace
