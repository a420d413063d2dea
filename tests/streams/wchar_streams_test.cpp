// wchar_t streams in the classic locale against the host library's wchar_t streams: what is
// written reads back, numbers are formatted and parsed alike, characters and texts are
// characters and texts (never numbers or pointers).
#include <vek/locale>
#include <vek/sstream>
#include <vek/string>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace {

// Copying by pointer and length keeps a zero unit inside the text from cutting it short, and gives
// both libraries' results one type that EXPECT_EQ can compare and print.
std::wstring Host(const vek::wchar_string& s) { return std::wstring(s.data(), s.size()); }

TEST(WcharStreams, CharactersAndTextsAreWrittenAsText) {
  vek::wchar_ostringstream ours;
  std::wostringstream theirs;
  const wchar_t* const text = L"B\u00e4r \U0001F600";
  ours << L'x' << text << vek::wchar_string(L"\u0101") << 'n' << "arrow" << L'\n';
  theirs << L'x' << text << std::wstring(L"\u0101") << 'n' << "arrow" << L'\n';
  EXPECT_EQ(Host(ours.str()), theirs.str());
  // The count runs x 1, text 5, U+0101 1, n 1, arrow 5 and newline 1. Stored as a surrogate pair,
  // U+1F600 would make it 15.
  EXPECT_EQ(ours.str().size(), 14u);  // one unit per code point
}

// A few flag sets over a few values: the wchar_t text is the library's narrow text widened,
// and it is the host's text except where the library departs from the host on purpose (a
// plus sign on unsigned values under showpos, as its narrow streams write it).
template <class Number>
void ExpectSameFormatting(const Number* values, size_t count) {
  // The loop below uses one index for this table and the next, and takes its bound from this one.
  // Both must keep the same length and order, or a case would compare different flags.
  const std::ios_base::fmtflags host_flags[] = {
      std::ios_base::dec, std::ios_base::hex | std::ios_base::showbase,
      std::ios_base::oct | std::ios_base::uppercase, std::ios_base::fixed | std::ios_base::showpos,
      std::ios_base::scientific | std::ios_base::uppercase, std::ios_base::left,
      std::ios_base::internal | std::ios_base::showpos};
  const vek::ios_base::fmtflags our_flags[] = {
      vek::ios_base::dec, vek::ios_base::hex | vek::ios_base::showbase,
      vek::ios_base::oct | vek::ios_base::uppercase, vek::ios_base::fixed | vek::ios_base::showpos,
      vek::ios_base::scientific | vek::ios_base::uppercase, vek::ios_base::left,
      vek::ios_base::internal | vek::ios_base::showpos};
  for (size_t f = 0; f < sizeof host_flags / sizeof host_flags[0]; ++f) {
    for (size_t i = 0; i < count; ++i) {
      // Fresh streams for each value matter because a formatted write resets the width to 0, so a
      // reused stream would pad just its first number.
      vek::wchar_ostringstream ours;
      std::wostringstream theirs;
      ours.flags(our_flags[f]);
      theirs.flags(host_flags[f]);
      ours.width(12);
      theirs.width(12);
      ours.fill(L'\u00b7');
      theirs.fill(L'\u00b7');
      vek::ostringstream narrow;
      narrow.flags(our_flags[f]);
      narrow.width(12);
      narrow.fill('*');
      ours << values[i];
      theirs << values[i];
      narrow << values[i];
      std::wstring widened;
      // The narrow stream pads with an asterisk because U+00B7 is not ASCII. No formatted number
      // contains an asterisk, so each one found here is padding and can be swapped for the wide
      // fill.
      for (char c : narrow.str()) widened += c == '*' ? L'\u00b7' : static_cast<wchar_t>(c);
      EXPECT_EQ(Host(ours.str()), widened) << "flags " << f << " value " << i;
      // For unsigned types this skips the host comparison at f = 3 and f = 6, the two sets with
      // showpos. The comparison with the narrow text above still covers them.
      if (std::numeric_limits<Number>::is_signed || (host_flags[f] & std::ios_base::showpos) == 0) {
        EXPECT_EQ(Host(ours.str()), theirs.str()) << "flags " << f << " value " << i;
      }
    }
  }
}

TEST(WcharStreams, NumbersAreFormattedAsTheHostFormatsThem) {
  const long longs[] = {0, 1, -1, 42, std::numeric_limits<long>::max(),
                        std::numeric_limits<long>::min()};
  ExpectSameFormatting(longs, sizeof longs / sizeof longs[0]);
  const unsigned int unsigneds[] = {0u, 7u, 255u, 4294967295u};
  ExpectSameFormatting(unsigneds, sizeof unsigneds / sizeof unsigneds[0]);
  // With the default precision of 6, 1e-7 gives +0.000000 under fixed and showpos, which needs
  // three fill characters. Under scientific and uppercase it gives 1.000000E-07, which is exactly
  // the width of 12 and gets none.
  const double doubles[] = {0.0, -0.5, 3.25, 1e-7, 123456789.0, 1.0 / 3};
  ExpectSameFormatting(doubles, sizeof doubles / sizeof doubles[0]);
  const unsigned short shorts[] = {0, 65535};  // numbers, not characters, on a wchar_t stream
  ExpectSameFormatting(shorts, sizeof shorts / sizeof shorts[0]);
}

TEST(WcharStreams, BooleansAndPointersAsTheHostWritesThem) {
  vek::wchar_ostringstream ours;
  std::wostringstream theirs;
  // The first value is written before boolalpha and comes out as a digit. The flag then stays set
  // for the other two, giving "1 false true".
  ours << true << L' ' << vek::boolalpha << false << L' ' << true;
  theirs << true << L' ' << std::boolalpha << false << L' ' << true;
  EXPECT_EQ(Host(ours.str()), theirs.str());
}

// A pseudo-random run of numbers written and read back through one wchar_t string stream,
// with the host reading the same text.
TEST(WcharStreams, WrittenNumbersReadBackAndTheHostReadsThemAlike) {
  // The fixed seed makes every run produce the same numbers, so a failing index can be reproduced.
  // The arithmetic is unsigned and wraps modulo 2^32.
  std::uint32_t state = 12345u;
  vek::wchar_stringstream ours;
  // Seventeen significant digits are enough for any double to survive a trip through text, which
  // is why the values can be compared exactly below.
  ours.precision(17);
  long expected_longs[200];
  double expected_doubles[200];
  for (int i = 0; i < 200; ++i) {
    state = state * 1103515245u + 12345u;
    expected_longs[i] = static_cast<long>(static_cast<std::int32_t>(state));
    // Dividing by a power of two is exact here. The first state is 3554416254, which as a signed
    // value is -740551042 and gives -723194.376953125.
    expected_doubles[i] = static_cast<double>(static_cast<std::int32_t>(state)) / 1024.0;
    ours << expected_longs[i] << L'\u3000' << expected_doubles[i] << L' ';
  }
  // The host stream takes its copy of the whole text after the last write, so it does not depend
  // on how far the other stream has read.
  std::wistringstream theirs(Host(ours.str()));
  for (int i = 0; i < 200; ++i) {
    long ours_long = 0;
    double ours_double = 0;
    ours >> ours_long;
    ASSERT_TRUE(ours) << i;
    wchar_t gap = 0;
    // The classic ctype does not class U+3000 as space, so the next extraction would stop on it
    // and fail. An unformatted get takes just that one character, while the plain blank after the
    // double is skipped by the next read.
    ours.get(gap);
    EXPECT_EQ(gap, L'\u3000');
    ours >> ours_double;
    EXPECT_EQ(ours_long, expected_longs[i]) << i;
    EXPECT_EQ(ours_double, expected_doubles[i]) << i;
    long theirs_long = 0;
    double theirs_double = 0;
    theirs >> theirs_long;
    theirs.get(gap);
    theirs >> theirs_double;
    EXPECT_EQ(theirs_long, ours_long) << i;
    EXPECT_EQ(theirs_double, ours_double) << i;
  }
}

TEST(WcharStreams, CharactersAndWordsReadBack) {
  // Each extraction leaves the stream where the next begins. The character read skips two blanks
  // and takes U+00E4, the array read goes on from U+1F600 to the blank, and the number ends before
  // the x.
  vek::wchar_istringstream in(L"  \u00e4\U0001F600 word\u0101 -12x");
  wchar_t c = 0;
  in >> c;
  EXPECT_EQ(c, L'\u00e4');
  wchar_t word[8] = {};
  in >> word;
  EXPECT_EQ(std::wstring(word), L"\U0001F600");
  vek::wchar_string s;
  in >> s;
  EXPECT_EQ(Host(s), L"word\u0101");
  int n = 0;
  in >> n;
  EXPECT_EQ(n, -12);
  EXPECT_EQ(in.get(), static_cast<vek::char_traits<wchar_t>::int_type>(L'x'));
  EXPECT_EQ(in.get(), vek::char_traits<wchar_t>::eof());
  // Reading x does not reach past the end. It is the get after it that finds nothing and sets the
  // end state.
  EXPECT_TRUE(in.eof());
}

// Positions: a queried position seeks back to the same character.
TEST(WcharStreams, QueriedPositionsSeekBackToTheSameCharacter) {
  vek::wchar_stringstream s(L"\u00e4bc\U0001F600def");
  // The text has seven characters, so the eighth round starts at the end position and both reads
  // must give eof().
  for (int i = 0; i < 8; ++i) {
    const vek::streampos at = s.tellg();
    const vek::char_traits<wchar_t>::int_type c = s.get();
    s.seekg(at);
    EXPECT_EQ(s.get(), c) << i;
  }
}

// The classic ctype<wchar_t> classifies code points below 256 by the classic table, maps
// their case, and bytes round-trip through widen and narrow.
TEST(WcharFacets, ClassicCtypeClassifiesAndRoundTripsBytes) {
  const vek::ctype<wchar_t>& ct = vek::use_facet<vek::ctype<wchar_t> >(vek::locale::classic());
  const vek::ctype<char>& narrow = vek::use_facet<vek::ctype<char> >(vek::locale::classic());
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    // Where char is signed, byte 0xE4 is -28. Widening has to go by the unsigned byte and give
    // 0xE4, not a sign-extended negative value.
    const wchar_t w = ct.widen(c);
    EXPECT_EQ(w, static_cast<wchar_t>(b));
    EXPECT_EQ(ct.narrow(w, '?'), c);
    for (vek::ctype_base::mask m : {vek::ctype_base::alpha, vek::ctype_base::digit,
                                    vek::ctype_base::space, vek::ctype_base::punct})
      EXPECT_EQ(ct.is(m, w), narrow.is(m, c)) << b;
    EXPECT_EQ(ct.toupper(w), static_cast<wchar_t>(static_cast<unsigned char>(narrow.toupper(c))));
  }
  // The last entry is negative where wchar_t is signed. A lookup that checked only for values
  // below 256 would accept it and index before its table.
  const wchar_t beyond[] = {0x100, 0x3000, 0x1F600, static_cast<wchar_t>(-1)};
  for (wchar_t w : beyond) {
    EXPECT_FALSE(ct.is(vek::ctype_base::alpha, w));
    EXPECT_FALSE(ct.is(vek::ctype_base::space, w));
    EXPECT_EQ(ct.toupper(w), w);
    EXPECT_EQ(ct.narrow(w, '?'), '?');
  }
}

TEST(WcharFacets, ClassicCodecvtIsTheByteRuleAndStopsOnCodePointsAboveFF) {
  typedef vek::codecvt<wchar_t, char, int> Cvt;
  const Cvt& cvt = vek::use_facet<Cvt>(vek::locale::classic());
  const wchar_t text[] = {L'a', 0xE4, 0xFF, 0x100, L'b'};
  char bytes[8];
  // Both next pointers start null, so the checks below pass only if the call has set them.
  const wchar_t* from_next = 0;
  char* to_next = 0;
  int state = 0;
  // Conversion stops at 0x100, the fourth element, though the output has room for five more bytes.
  // The source pointer stays on the refused character, and the three bytes already written remain
  // usable for the way back.
  EXPECT_EQ(cvt.out(state, text, text + 5, from_next, bytes, bytes + 8, to_next), Cvt::error);
  EXPECT_EQ(from_next, text + 3);
  EXPECT_EQ(to_next, bytes + 3);
  wchar_t back[3];
  const char* bytes_next = 0;
  wchar_t* back_next = 0;
  EXPECT_EQ(cvt.in(state, bytes, bytes + 3, bytes_next, back, back + 3, back_next), Cvt::ok);
  // This holds only if bytes 0xE4 and 0xFF come back as unsigned values.
  EXPECT_EQ(std::wstring(back, back_next), std::wstring(text, text + 3));
}

// The wchar_t numeric punctuation of a named locale is the 16-bit facet's, by code point.
TEST(WcharFacets, NamedNumpunctMatchesTheSixteenBitFacet) {
  const char* const names[] = {"German_Germany.1252", "French_France.1252", "Japanese_Japan.932",
                               "English_United States.1252"};
  for (const char* name : names) {
    vek::locale loc(name);
    // The facet references stay valid because loc, which holds the facets, lives until the end of
    // the loop body.
    const vek::numpunct<wchar_t>& w = vek::use_facet<vek::numpunct<wchar_t> >(loc);
    const vek::numpunct<unsigned short>& u = vek::use_facet<vek::numpunct<unsigned short> >(loc);
    EXPECT_EQ(static_cast<unsigned>(w.decimal_point()), u.decimal_point()) << name;
    EXPECT_EQ(static_cast<unsigned>(w.thousands_sep()), u.thousands_sep()) << name;
    EXPECT_EQ(w.grouping(), u.grouping()) << name;
    vek::wchar_ostringstream out;
    out.imbue(loc);
    // At the default precision the double comes out in exponent form and exercises the decimal
    // point, while the long exercises the grouping. Only the lengths are compared, since a
    // separator can have one value as a code page byte and another as a code point.
    out << 1234567.5 << L' ' << 1234567L;
    vek::ostringstream narrow_digits;
    narrow_digits.imbue(loc);
    narrow_digits << 1234567.5 << ' ' << 1234567L;
    EXPECT_EQ(out.str().size(), narrow_digits.str().size()) << name;
  }
}

}  // namespace
