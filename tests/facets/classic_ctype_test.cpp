// The classic ctype facets: the classification table, case mapping, widen and narrow.
#include <gtest/gtest.h>

#include <vek/locale>

namespace {

using vek::ctype;
using vek::ctype_base;
// Checks how the classic facets classify, map and convert characters. The narrow facet looks each
// byte up in a table of class bits, and the wide one gives the same classes for ASCII but none to
// the larger values tried here. The tests compare single-character calls, range calls and scans
// against that table. One test also covers who frees a table that the caller supplies.
typedef ctype_base::mask mask;

const ctype<char>& narrow_facet() { return vek::use_facet<ctype<char>>(vek::locale::classic()); }
const ctype<unsigned short>& wide_facet() {
  return vek::use_facet<ctype<unsigned short>>(vek::locale::classic());
}

TEST(ClassicCtype, TableEntries) {
  struct Case {
    unsigned byte;
    unsigned mask;
  };
  // Rows sit at both ends of each run of equal masks, so a shifted boundary shows up: 0x46 still
  // has the bits of 0x41, while 0x47 has lost bit 0x80.
  const Case cases[] = {{0x00, 0x020}, {0x08, 0x020}, {0x09, 0x028}, {0x0D, 0x028},
                        {0x0E, 0x020}, {0x1F, 0x020}, {0x20, 0x048}, {0x21, 0x050},
                        {0x2F, 0x050}, {0x30, 0x0C4}, {0x39, 0x0C4}, {0x3A, 0x050},
                        {0x40, 0x050}, {0x41, 0x1C1}, {0x46, 0x1C1}, {0x47, 0x141},
                        {0x5A, 0x141}, {0x5B, 0x050}, {0x60, 0x050}, {0x61, 0x1C2},
                        {0x66, 0x1C2}, {0x67, 0x142}, {0x7A, 0x142}, {0x7B, 0x050},
                        {0x7E, 0x050}, {0x7F, 0x020}, {0x80, 0},     {0xE9, 0},
                        {0xFF, 0}};
  const mask* table = ctype<char>::classic_table();
  for (const Case& c : cases) EXPECT_EQ(unsigned(table[c.byte]), c.mask) << std::hex << c.byte;
  // Index -1 is readable because the public table pointer starts one entry into the underlying
  // array, as the next check shows. That entry has no class bits.
  EXPECT_EQ(table[-1], 0);
  EXPECT_EQ(ctype<char>::_S_classic_table + 1, table);
  EXPECT_EQ(narrow_facet().table(), table);
}

TEST(ClassicCtype, IsAndScans) {
  const ctype<char>& ct = narrow_facet();
  EXPECT_TRUE(ct.is(ctype_base::print, ' '));
  EXPECT_TRUE(ct.is(ctype_base::space, ' '));
  EXPECT_TRUE(ct.is(ctype_base::space, '\t'));
  EXPECT_TRUE(ct.is(ctype_base::cntrl, '\t'));
  EXPECT_FALSE(ct.is(ctype_base::print, '\t'));
  EXPECT_TRUE(ct.is(ctype_base::cntrl, '\x7f'));
  // A test succeeds when at least one asked-for bit is set, so asking for all bits at once and
  // failing proves that this byte has no class.
  EXPECT_FALSE(ct.is(mask(0xFFFF), '\xe9'));
  EXPECT_TRUE(ct.is(ctype_base::alnum, '7'));
  EXPECT_TRUE(ct.is(ctype_base::graph, '~'));

  const char text[] = "  ab12 ";
  const char* end = text + 7;
  // Offsets 0 and 1 are spaces, 2 and 3 are letters, and the first digit is at 4. A scan that
  // finds nothing returns the end of the range, as does one over an empty range.
  EXPECT_EQ(ct.scan_is(ctype_base::digit, text, end), text + 4);
  EXPECT_EQ(ct.scan_not(ctype_base::space, text, end), text + 2);
  EXPECT_EQ(ct.scan_is(ctype_base::punct, text, end), end);
  EXPECT_EQ(ct.scan_is(ctype_base::alpha, text, text), text);
  mask masks[3];
  // The range form writes one mask per character and returns the end of its input; the masks
  // belong to ' ', 'a' and 'b' in turn.
  EXPECT_EQ(ct.is(text + 1, text + 4, masks), text + 4);
  EXPECT_EQ(masks[0], ctype<char>::classic_table()[' ']);
  EXPECT_EQ(masks[2], ctype<char>::classic_table()['b']);
}

TEST(ClassicCtype, CaseWidenNarrow) {
  const ctype<char>& ct = narrow_facet();
  EXPECT_EQ(ct.toupper('a'), 'A');
  EXPECT_EQ(ct.toupper('\xe9'), '\xe9');
  EXPECT_EQ(ct.tolower('Z'), 'z');
  char s[] = "aZ\xe9!";
  EXPECT_EQ(ct.toupper(s, s + 4), s + 4);
  EXPECT_STREQ(s, "AZ\xe9!");
  ct.tolower(s, s + 4);
  EXPECT_STREQ(s, "az\xe9!");
  EXPECT_EQ(ct.widen('\xe9'), '\xe9');
  EXPECT_EQ(ct.narrow('\xe9', '?'), '\xe9');
  // The zero fill supplies the terminator that the string comparison needs, since only three
  // characters are written.
  char out[4] = {};
  EXPECT_EQ(ct.widen(s, s + 3, out), s + 3);
  EXPECT_STREQ(out, "az\xe9");
}

TEST(ClassicCtype, OwnTableIsFreedOnlyWhenAskedTo) {
  // Leak and double-free detection of the sanitizer build does the checking here.
  mask* owned = new mask[256]();
  // The letter is marked as a digit so that the lookup below can succeed only through this table
  // and not the classic one.
  owned['x'] = ctype_base::digit;
  {
    // With the flag set, the facet takes over the array and frees it when the facet is destroyed
    // along with the locale; the test must not delete it.
    vek::locale l(vek::locale::classic(), new ctype<char>(owned, true));
    EXPECT_TRUE(vek::use_facet<ctype<char>>(l).is(ctype_base::digit, 'x'));
  }
  mask* kept = new mask[256]();
  { vek::locale l(vek::locale::classic(), new ctype<char>(kept, false)); }
  // This write happens after the locale and its facet are gone, so it touches freed memory if the
  // facet released the array despite the false flag.
  kept[0] = ctype_base::upper;  // still ours
  delete[] kept;
  { vek::locale l(vek::locale::classic(), new ctype<char>(nullptr, true)); }
}

TEST(ClassicWideCtype, ClassesOnlyBelow256) {
  const ctype<unsigned short>& wt = wide_facet();
  EXPECT_TRUE(wt.is(ctype_base::alpha, 'q'));
  EXPECT_FALSE(wt.is(ctype_base::alpha, 0x0100));
  EXPECT_FALSE(wt.is(mask(0xFFFF), 0x00E9));
  EXPECT_EQ(wt.toupper(0x0101), 0x0101);
  EXPECT_EQ(wt.toupper('b'), 'B');
  EXPECT_EQ(wt.tolower(0x0041), 0x0061);
  // The low byte of 0x0141 is 0x41, the letter 'A'. The scan for a non-printing element must stop
  // there, which shows that the value is not cut to a byte before the lookup.
  const unsigned short s[] = {' ', 'a', 0x0141, '1'};
  EXPECT_EQ(wt.scan_is(ctype_base::digit, s, s + 4), s + 3);
  EXPECT_EQ(wt.scan_not(ctype_base::print, s, s + 4), s + 2);
  mask masks[4];
  wt.is(s, s + 4, masks);
  EXPECT_EQ(masks[2], 0);
  EXPECT_EQ(masks[1], ctype<char>::classic_table()['a']);
}

TEST(ClassicWideCtype, WidenSignExtendsNarrowKeepsOnlyAscii) {
  const ctype<unsigned short>& wt = wide_facet();
  EXPECT_EQ(wt.widen('\xe9'), 0xFFE9);
  EXPECT_EQ(wt.widen('A'), 0x0041);
  EXPECT_EQ(wt.narrow(0x00E9, '?'), '?');
  EXPECT_EQ(wt.narrow(0x0041, '?'), 'A');
  EXPECT_EQ(wt.narrow(0xFFE9, '?'), '?');  // a widened high byte does not come back
  const char bytes[] = "a\x80";
  unsigned short wide[2];
  wt.widen(bytes, bytes + 2, wide);
  // The byte 0x80 is -128 as a signed char, and 65536 - 128 = 0xFF80. Narrowing it back yields the
  // substitute '#'.
  EXPECT_EQ(wide[1], 0xFF80);
  char back[2];
  wt.narrow(wide, wide + 2, '#', back);
  EXPECT_EQ(back[0], 'a');
  EXPECT_EQ(back[1], '#');
}

}  // namespace
