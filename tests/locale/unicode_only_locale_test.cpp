// Locales that have no ANSI code page (Hindi, Georgian, Armenian, ...) work in UTF-8: their
// names resolve with code page 65001, their narrow texts are UTF-8, their wide texts are the
// real characters, and the locale's code conversion turns the one into the other.
#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <vek/ios>
#include <vek/iterator>
#include <vek/locale>

#include "facets/num_put_test.h"

namespace {

using vek::locale;
// Builds locales from names without a code page and checks that their names, code conversion, date
// texts and wide classification all agree on UTF-8. Written formats one date field through a
// locale's time_put, while ConvertIn and ConvertOut run a locale's codecvt over a whole text. The
// test of narrow names joins them: the narrow text is converted and compared with the wide one,
// then converted back and compared with the bytes it started from.
typedef vek::codecvt<unsigned short, char, int> Codecvt;
typedef std::basic_string<unsigned short> Wide;

// The names carry no code page on purpose: choosing 65001 for them is what is being tested. Where
// a test needs the explicit form, it appends ".65001" itself.
const char* const kUnicodeOnly[] = {
    "Armenian_Armenia", "Georgian_Georgia", "Hindi_India",  "Bangla_India",  "Punjabi_India",
    "Gujarati_India",   "Tamil_India",      "Telugu_India", "Kannada_India", "Marathi_India",
};

template <class C>
std::vector<C> Written(const locale& loc, const std::tm& t, char directive) {
  vek_test::CollectBuf<C> buf;
  // put takes its locale from this stream object, so the same locale is imbued as the one the
  // facet comes from. The buffer is declared first and so outlives the stream that points to it.
  vek::basic_ios<C> ios(&buf);
  ios.imbue(loc);
  vek::use_facet<vek::time_put<C> >(loc).put(vek::ostreambuf_iterator<C>(&buf), ios, C(' '), &t,
                                             directive);
  return buf.text;
}

// The whole text converted by the locale's codecvt; false unless it converts completely.
bool ConvertIn(const Codecvt& cvt, const std::string& bytes, Wide& wide) {
  // UTF-8 never decodes to more 16-bit units than it has bytes; even a four-byte sequence gives
  // only two. The extra element keeps the buffer from being empty when the input is.
  std::vector<unsigned short> out(bytes.size() + 1);
  int state = 0;
  const char* from_next = nullptr;
  unsigned short* to_next = nullptr;
  const auto r = cvt.in(state, bytes.data(), bytes.data() + bytes.size(), from_next, out.data(),
                        out.data() + out.size(), to_next);
  // Assigned even when the conversion stops early, so wide then holds the part converted so far
  // and the return value must be checked.
  wide.assign(out.data(), to_next);
  return r == vek::codecvt_base::ok && from_next == bytes.data() + bytes.size();
}

bool ConvertOut(const Codecvt& cvt, const Wide& wide, std::string& bytes) {
  // One 16-bit unit needs at most three bytes, and a surrogate pair needs four for its two units,
  // so three per unit is enough.
  std::vector<char> out(3 * wide.size() + 1);
  int state = 0;
  const unsigned short* from_next = nullptr;
  char* to_next = nullptr;
  const auto r = cvt.out(state, wide.data(), wide.data() + wide.size(), from_next, out.data(),
                         out.data() + out.size(), to_next);
  bytes.assign(out.data(), to_next);
  return r == vek::codecvt_base::ok && from_next == wide.data() + wide.size();
}

TEST(UnicodeOnlyLocale, NamesTakeCodePage65001AndComposeAgain) {
  for (const char* name : kUnicodeOnly) {
    SCOPED_TRACE(name);
    const locale plain(name);
    const locale explicit_page((std::string(name) + ".65001").c_str());
    // A category taken from it is named canonically, and that name builds the locale again.
    const locale mixed(locale("German_Germany.1252"), plain, locale::time);
    const std::string composite = mixed.name().c_str();
    // The locale was built as, say, "Hindi_India", yet the composite must read
    // "LC_TIME=Hindi_India.65001;", with the code page filled in.
    EXPECT_NE(std::string::npos, composite.find(std::string("LC_TIME=") + name + ".65001;"))
        << composite;
    const locale again(composite.c_str());
    std::tm t = {};
    // Months count from 0, so 4 is May. The 'B' directive writes the full month name, and the
    // other fields can stay zero.
    t.tm_mon = 4;
    EXPECT_EQ(Written<unsigned short>(plain, t, 'B'), Written<unsigned short>(again, t, 'B'));
    EXPECT_EQ(Written<char>(explicit_page, t, 'B'), Written<char>(plain, t, 'B'));
  }
}

TEST(UnicodeOnlyLocale, CodeConversionIsUtf8) {
  const locale hindi("Hindi_India");
  const Codecvt& cvt = vek::use_facet<Codecvt>(hindi);
  EXPECT_EQ(4, cvt.max_length());
  // Zero means that the number of bytes per character varies; a positive value would promise a
  // fixed width.
  EXPECT_EQ(0, cvt.encoding());
  EXPECT_FALSE(cvt.always_noconv());
  // Mixes characters of one, two and three bytes, up to 0xFFFC near the end of the 16-bit range.
  // The seven units become 16 bytes.
  const Wide text = {'a', 0x00E9, 0x0939, 0x093F, 0x20B9, ' ', 0xFFFC};
  std::string bytes;
  ASSERT_TRUE(ConvertOut(cvt, text, bytes));
  EXPECT_EQ(std::string("a\xC3\xA9\xE0\xA4\xB9\xE0\xA4\xBF\xE2\x82\xB9 \xEF\xBF\xBC"), bytes);
  Wide back;
  ASSERT_TRUE(ConvertIn(cvt, bytes, back));
  EXPECT_EQ(text, back);
}

TEST(UnicodeOnlyLocale, InputEndingInsideASequenceIsPartialAtItsStart) {
  const locale hindi("Hindi_India");
  const Codecvt& cvt = vek::use_facet<Codecvt>(hindi);
  const std::string bytes = "a\xE0\xA4\xB9";
  // Both cuts fall inside the three-byte character: after 'a', one or two of its bytes are
  // present.
  for (std::size_t cut : {2u, 3u}) {
    unsigned short out[4];
    int state = 0;
    const char* from_next = nullptr;
    unsigned short* to_next = nullptr;
    EXPECT_EQ(vek::codecvt_base::partial,
              cvt.in(state, bytes.data(), bytes.data() + cut, from_next, out, out + 4, to_next));
    // The unfinished character is not consumed. A caller that reads more input can continue from
    // from_next without losing its first bytes, while the 'a' before it has already been written.
    EXPECT_EQ(bytes.data() + 1, from_next) << cut;
    EXPECT_EQ(out + 1, to_next);
    EXPECT_EQ(0, state) << "the caller's state is its own";
  }
  const std::string four_bytes = "\xF0\x9F\x98\x80";
  unsigned short out[4];
  int state = 0;
  const char* from_next = nullptr;
  unsigned short* to_next = nullptr;
  // The same state passes through all three partial calls and into the complete one, which must
  // still decode the sequence from its first byte.
  for (std::size_t cut = 1; cut < 4; ++cut) {
    EXPECT_EQ(vek::codecvt_base::partial, cvt.in(state, four_bytes.data(), four_bytes.data() + cut,
                                                 from_next, out, out + 4, to_next));
    EXPECT_EQ(four_bytes.data(), from_next);
    EXPECT_EQ(out, to_next);
  }
  EXPECT_EQ(vek::codecvt_base::ok, cvt.in(state, four_bytes.data(), four_bytes.data() + 4,
                                          from_next, out, out + 4, to_next));
  // The four bytes encode U+1F600, which lies above 0xFFFF and so takes two 16-bit units.
  EXPECT_EQ(out + 2, to_next) << "a surrogate pair";
}

// The narrow names are UTF-8 that the locale's own conversion turns into exactly the wide
// names, and back; the wide names are letters of the locale's script, not substitutes.
TEST(UnicodeOnlyLocale, NarrowNamesAreUtf8OfTheWideNames) {
  for (const char* name : kUnicodeOnly) {
    SCOPED_TRACE(name);
    const locale loc(name);
    const Codecvt& cvt = vek::use_facet<Codecvt>(loc);
    for (char directive : {'A', 'a', 'B', 'b'}) {
      for (int i = 0; i < 12; ++i) {
        std::tm t = {};
        t.tm_mon = i;
        // The month runs through 0 to 11, but a weekday must stay within 0 to 6, so it wraps
        // around.
        t.tm_wday = i % 7;
        const std::vector<char> narrow = Written<char>(loc, t, directive);
        const std::vector<unsigned short> wide = Written<unsigned short>(loc, t, directive);
        const std::string bytes(narrow.begin(), narrow.end());
        Wide converted;
        ASSERT_TRUE(ConvertIn(cvt, bytes, converted)) << directive << i;
        EXPECT_EQ(Wide(wide.begin(), wide.end()), converted) << directive << i;
        std::string back;
        ASSERT_TRUE(ConvertOut(cvt, converted, back));
        EXPECT_EQ(bytes, back);
        ASSERT_FALSE(wide.empty());
        int letters = 0;
        for (unsigned short u : wide) {
          // A question mark and 0xFFFD are the usual substitutes for characters that could not be
          // converted. Both texts could contain them and still agree, so the comparison above
          // would not notice.
          EXPECT_NE('?', u);
          EXPECT_NE(0xFFFD, u);
          letters += u >= 0x0530;  // Armenian and the scripts after it
        }
        // One character of the script is enough, because a name may also contain spaces or
        // punctuation below 0x0530.
        EXPECT_GT(letters, 0) << directive << i;
      }
    }
  }
}

TEST(UnicodeOnlyLocale, WideCtypeWidensAsciiAndNoHighByte) {
  const locale hindi("Hindi_India");
  const auto& ct = vek::use_facet<vek::ctype<unsigned short> >(hindi);
  EXPECT_EQ('7', ct.widen('7'));
  // On its own, 0xE0 is only the lead byte of a longer sequence and stands for no character, so it
  // widens to the replacement character.
  EXPECT_EQ(0xFFFD, ct.widen('\xE0'));
  EXPECT_EQ('7', ct.narrow('7', '*'));
  // 0x0939 takes three bytes in UTF-8 and cannot be returned as a single char, so the caller's
  // default comes back.
  EXPECT_EQ('*', ct.narrow(0x0939, '*'));
  EXPECT_TRUE(ct.is(vek::ctype_base::alpha, 0x0939));
}

}  // namespace
