// The wchar_t ctype and collate facets of named locales: for every character of the Basic
// Multilingual Plane the same answers as the 16-bit facets of the locale; above U+FFFF the
// classes and case ICU gives each code point (checked against ICU directly); range calls
// that agree with the one-character calls; and collation of code point text that orders as
// the 16-bit collation of the same text and as its own sort keys.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <vek/locale>

#include <string>
#include <vector>

#include "facets/wchar_code_page_text.h"

namespace {

using vek_test::CodePageLcg;
using vek_test::Points;

typedef vek::ctype<wchar_t> WcharCtype;
typedef vek::ctype<unsigned short> WideCtype;
typedef vek::collate<wchar_t> WcharCollate;
typedef vek::collate<unsigned short> WideCollate;

std::vector<const char*> Locales() {
  std::vector<const char*> names = vek_test::CodePageLocales();
  names.push_back("German_Germany.1252");
  names.push_back("Turkish_Turkey.65001");
  names.push_back("Swedish_Sweden.1252");
  return names;
}

// The classes of a code point above U+FFFF as ICU's properties give them; the bit that the
// 16-bit facet's platform sets for blanks is the same one here.
int IcuClasses(UChar32 c) {
  int m = 0;
  if (u_isupper(c)) m |= vek::ctype_base::upper;
  if (u_islower(c)) m |= vek::ctype_base::lower;
  if (u_isdigit(c)) m |= vek::ctype_base::digit;
  if (u_isspace(c)) m |= vek::ctype_base::space;
  if (U_GET_GC_MASK(c) & (U_GC_P_MASK | U_GC_S_MASK)) m |= vek::ctype_base::punct;
  if (u_iscntrl(c)) m |= vek::ctype_base::cntrl;
  if (u_isblank(c)) m |= vek::ctype_base::print;
  if (u_isxdigit(c)) m |= vek::ctype_base::xdigit;
  if (u_isalpha(c)) m |= vek::ctype_base::alpha;
  return m;
}

const int kEveryClass = 0x1FF;

class WcharBynameFacets : public ::testing::TestWithParam<const char*> {
 protected:
  WcharBynameFacets()
      : loc_(GetParam()),
        ctype_(vek::use_facet<WcharCtype>(loc_)),
        wide_ctype_(vek::use_facet<WideCtype>(loc_)),
        collate_(vek::use_facet<WcharCollate>(loc_)),
        wide_collate_(vek::use_facet<WideCollate>(loc_)) {}

  int Classes(wchar_t c) const {
    vek::ctype_base::mask m;
    ctype_.is(&c, &c + 1, &m);
    return m & kEveryClass;
  }

  vek::locale loc_;
  const WcharCtype& ctype_;
  const WideCtype& wide_ctype_;
  const WcharCollate& collate_;
  const WideCollate& wide_collate_;
};

TEST_P(WcharBynameFacets, TheFacetsAreTheNamedOnes) {
  EXPECT_NE(dynamic_cast<const vek::ctype_byname<wchar_t>*>(&ctype_), nullptr);
  EXPECT_NE(dynamic_cast<const vek::collate_byname<wchar_t>*>(&collate_), nullptr);
}

TEST_P(WcharBynameFacets, BasicPlaneCharactersAnswerAsThe16BitFacet) {
  for (unsigned u = 0; u < 0x10000; ++u) {
    const wchar_t c = static_cast<wchar_t>(u);
    const unsigned short w = static_cast<unsigned short>(u);
    vek::ctype_base::mask expected;
    wide_ctype_.is(&w, &w + 1, &expected);
    vek::ctype_base::mask got;
    ctype_.is(&c, &c + 1, &got);
    ASSERT_EQ(got, expected) << std::hex << u;
    ASSERT_EQ(ctype_.toupper(c), static_cast<wchar_t>(wide_ctype_.toupper(w))) << std::hex << u;
    ASSERT_EQ(ctype_.tolower(c), static_cast<wchar_t>(wide_ctype_.tolower(w))) << std::hex << u;
    ASSERT_EQ(ctype_.narrow(c, '~'), wide_ctype_.narrow(w, '~')) << std::hex << u;
  }
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    EXPECT_EQ(ctype_.widen(byte), static_cast<wchar_t>(wide_ctype_.widen(byte))) << b;
  }
}

TEST_P(WcharBynameFacets, CodePointsAboveTheBasicPlaneTakeIcuClassesAndCase) {
  int classified = 0;
  for (UChar32 c = 0x10000; c <= 0x10FFFF; c += 31) {
    const wchar_t wc = static_cast<wchar_t>(c);
    ASSERT_EQ(Classes(wc), IcuClasses(c)) << std::hex << c;
    ASSERT_EQ(ctype_.toupper(wc), static_cast<wchar_t>(u_toupper(c))) << std::hex << c;
    ASSERT_EQ(ctype_.tolower(wc), static_cast<wchar_t>(u_tolower(c))) << std::hex << c;
    ASSERT_EQ(ctype_.narrow(wc, '~'), '~') << std::hex << c;
    if (Classes(wc) != 0) ++classified;
  }
  EXPECT_GT(classified, 1000);
  // Deseret has cased letters: capital U+10400, small U+10428.
  EXPECT_TRUE(ctype_.is(vek::ctype_base::upper, static_cast<wchar_t>(0x10400)));
  EXPECT_EQ(ctype_.tolower(static_cast<wchar_t>(0x10400)), static_cast<wchar_t>(0x10428));
  EXPECT_EQ(ctype_.toupper(static_cast<wchar_t>(0x10428)), static_cast<wchar_t>(0x10400));
  EXPECT_TRUE(ctype_.is(vek::ctype_base::digit, static_cast<wchar_t>(0x1D7CE)));  // bold zero
  // Values that are no code point have no class and keep their case.
  const wchar_t none[] = {static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1),
                          static_cast<wchar_t>(0x7FFFFFFF)};
  for (wchar_t c : none) {
    EXPECT_EQ(Classes(c), 0);
    EXPECT_EQ(ctype_.toupper(c), c);
    EXPECT_EQ(ctype_.tolower(c), c);
    EXPECT_EQ(ctype_.narrow(c, '~'), '~');
  }
}

// The range calls answer as the one-character calls, over text of every plane.
TEST_P(WcharBynameFacets, RangeCallsAgreeWithOneCharacterCalls) {
  CodePageLcg rng = {17};
  Points text;
  for (int i = 0; i < 4000; ++i)
    text.push_back(static_cast<wchar_t>(rng.Next(4) == 0 ? 0x10000 + rng.Next(0x100000)
                                                         : rng.Next(0x10000)));
  std::vector<vek::ctype_base::mask> masks(text.size());
  ctype_.is(text.data(), text.data() + text.size(), masks.data());
  Points upper = text, lower = text;
  ctype_.toupper(upper.data(), upper.data() + upper.size());
  ctype_.tolower(lower.data(), lower.data() + lower.size());
  std::string narrow(text.size(), '\0');
  ctype_.narrow(text.data(), text.data() + text.size(), '~', &narrow[0]);
  for (size_t i = 0; i < text.size(); ++i) {
    ASSERT_EQ(masks[i] & kEveryClass, Classes(text[i])) << i;
    ASSERT_EQ(upper[i], ctype_.toupper(text[i])) << i;
    ASSERT_EQ(lower[i], ctype_.tolower(text[i])) << i;
    ASSERT_EQ(narrow[i], ctype_.narrow(text[i], '~')) << i;
  }
  const vek::ctype_base::mask m = vek::ctype_base::alpha;
  const wchar_t* const end = text.data() + text.size();
  for (const wchar_t* at = text.data(); at != end;) {
    const wchar_t* is = ctype_.scan_is(m, at, end);
    for (const wchar_t* p = at; p != is; ++p) ASSERT_FALSE(ctype_.is(m, *p));
    if (is == end) break;
    ASSERT_TRUE(ctype_.is(m, *is));
    const wchar_t* isnt = ctype_.scan_not(m, is, end);
    for (const wchar_t* p = is; p != isnt; ++p) ASSERT_TRUE(ctype_.is(m, *p));
    at = isnt;
  }
}

vek::wchar_string RandomWords(CodePageLcg& rng, size_t n, bool above_basic_plane) {
  static const wchar_t letters[] =
      L"aAbBcCeE\u00e9\u00c9\u00e4\u00f6\u00fc\u00df\u0131\u0130iIzZ\u3042\u4e00 -'";
  vek::wchar_string s;
  for (size_t i = 0; i < n; ++i) {
    if (above_basic_plane && rng.Next(5) == 0)
      s.push_back(static_cast<wchar_t>(rng.Next(2) ? 0x10400 + rng.Next(0x50)
                                                   : 0x20000 + rng.Next(64)));
    else
      s.push_back(letters[rng.Next(sizeof letters / sizeof letters[0] - 1)]);
  }
  return s;
}

int Sign(int v) { return (v > 0) - (v < 0); }

// The same text collates as the 16-bit facet collates it, its key is the 16-bit key element
// for element, and keys order as compare does, above U+FFFF too.
TEST_P(WcharBynameFacets, CollationFollowsThe16BitCollationOfTheSameText) {
  CodePageLcg rng = {23};
  for (int i = 0; i < 400; ++i) {
    const bool above = i % 2 == 1;
    const vek::wchar_string a = RandomWords(rng, rng.Next(8), above);
    const vek::wchar_string b = rng.Next(4) == 0 ? a : RandomWords(rng, rng.Next(8), above);
    const vek_test::Utf16 ua = vek_test::ToUtf16(Points(a.begin(), a.end()));
    const vek_test::Utf16 ub = vek_test::ToUtf16(Points(b.begin(), b.end()));
    const int got = collate_.compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
    ASSERT_EQ(got, wide_collate_.compare(ua.data(), ua.data() + ua.size(), ub.data(),
                                         ub.data() + ub.size()))
        << i;
    const vek::wchar_string ka = collate_.transform(a.data(), a.data() + a.size());
    const vek::wchar_string kb = collate_.transform(b.data(), b.data() + b.size());
    const vek::basic_string<unsigned short> wide_key =
        wide_collate_.transform(ua.data(), ua.data() + ua.size());
    ASSERT_EQ(ka.size(), wide_key.size()) << i;
    for (size_t k = 0; k < ka.size(); ++k)
      ASSERT_EQ(ka[k], static_cast<wchar_t>(wide_key[k])) << i << ' ' << k;
    ASSERT_EQ(Sign(ka.compare(kb)), Sign(got)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(NamedLocales, WcharBynameFacets, ::testing::ValuesIn(Locales()));

}  // namespace
