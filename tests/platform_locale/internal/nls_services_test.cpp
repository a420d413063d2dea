// The emulated national-language services: installed locales, locale information, code pages
// and conversions.
#include "platform_locale/c_locale.h"
#include "platform_locale/nls.h"

#include <gtest/gtest.h>
#include <unicode/uloc.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace _VEK;
using namespace _VEK::__nls;

namespace {

// The order check is strict, so it also rules out two rows with the same identifier. Each row is
// then taken through ICU's locale name, the English language name and the lookup, so a row added
// to the table must satisfy all three.
TEST(NlsServices, InstalledLocalesAreAscendingAndKnownToIcu) {
  ASSERT_GE(installed_locale_count, 100);
  for (int i = 0; i < installed_locale_count; ++i) {
    const installed_locale& row = installed_locales[i];
    if (i > 0) {
      EXPECT_LT(installed_locales[i - 1].lcid, row.lcid);
    }
    EXPECT_EQ(3u, std::strlen(row.abbrev_language)) << row.lcid;
    char locale[ULOC_FULLNAME_CAPACITY];
    ASSERT_TRUE(icu_locale_of(row.lcid, locale, sizeof locale)) << row.lcid;
    char name[64];
    // The returned count includes the terminating zero, so a result of 1 would be an empty name;
    // the bound of 1 demands at least one character.
    ASSERT_GT(get_locale_info(row.lcid, LOCALE_SENGLANGUAGE, name, sizeof name), 1) << locale;
    // Without the cast, a byte of 0x80 or more would be negative where char is signed and would
    // pass the comparison.
    for (const char* p = name; *p; ++p) EXPECT_LT(static_cast<unsigned char>(*p), 0x80) << name;
    // Addresses are compared: the lookup must return the table's own row, not an equal one.
    EXPECT_EQ(&row, find_installed_locale(row.lcid));
  }
  EXPECT_EQ(nullptr, find_installed_locale(0x9999));
}

// The callback is handed nothing but the identifier's text, so what it collects has to live
// outside it.
std::vector<std::string> enumerated;
// A nonzero return asks for the next locale. After the first and second text the sizes 1 and 2 are
// below 3, so it goes on; after the third, 3 < 3 is false and the enumeration stops with three
// texts held.
int collect_three(char* lcid_text) {
  enumerated.push_back(lcid_text);
  return enumerated.size() < 3;
}

TEST(NlsServices, EnumerationRunsInOrderUntilTheCallbackStops) {
  // A stop asked for by the callback still counts as success; the null callback below is what
  // makes the call fail.
  EXPECT_TRUE(enum_system_locales(collect_three));
  // The texts are the identifiers as eight hexadecimal digits padded with zeros, lowest identifier
  // first.
  EXPECT_EQ((std::vector<std::string>{"00000401", "00000402", "00000403"}), enumerated);
  EXPECT_FALSE(enum_system_locales(nullptr));
}

TEST(NlsServices, LocaleInfoSizesFollowThePlatformContract) {
  char buffer[16];
  // A null buffer with size 0 asks for the size needed. The count includes the zero, so the seven
  // letters of "English" give 8, and the same 8 is returned when the text is written.
  EXPECT_EQ(8, get_locale_info(0x409, LOCALE_SENGLANGUAGE, nullptr, 0));  // "English" + zero
  // A known fill makes a partial write visible. Size 7 below is one short of the 8 needed, and the
  // failed call must leave all 16 marks in place.
  std::memset(buffer, '#', sizeof buffer);
  EXPECT_EQ(0, get_locale_info(0x409, LOCALE_SENGLANGUAGE, buffer, 7));
  EXPECT_EQ(std::string(16, '#'), std::string(buffer, 16));  // too small: unwritten
  EXPECT_EQ(8, get_locale_info(0x409, LOCALE_SENGLANGUAGE, buffer, 8));
  EXPECT_STREQ("English", buffer);
  EXPECT_EQ(0, get_locale_info(0x409, 0x9999, buffer, sizeof buffer));
  EXPECT_EQ(0, get_locale_info(0x9999, LOCALE_SENGLANGUAGE, buffer, sizeof buffer));
  // A negative size is refused even though the buffer is real; only sizes from 0 up are
  // meaningful.
  EXPECT_EQ(0, get_locale_info(0x409, LOCALE_SENGLANGUAGE, buffer, -1));
}

// One question and its expected answer, the value being UTF-8 text without regard to the type's
// meaning: numbers such as "1252" are compared as text too.
struct info_case {
  lcid_t lcid;
  lctype_t type;
  const char* value;
};

// The source of the answers is a parameter, so one loop serves both get_locale_info and
// get_icu_locale_info. It returns void because ASSERT_GT leaves by a plain return; a failed call
// therefore ends the remaining rows of that table.
void expect_answers(int (*info)(lcid_t, lctype_t, char*, int), const info_case* first,
                    const info_case* last) {
  for (const info_case* c = first; c != last; ++c) {
    char value[128];
    ASSERT_GT(info(c->lcid, c->type, value, sizeof value), 0) << c->lcid << " " << c->type;
    EXPECT_STREQ(c->value, value) << std::hex << c->lcid << " " << c->type;
  }
}

TEST(NlsServices, LocaleInfoValues) {
  // Day and month types are consecutive and start at Monday and January, so SDAYNAME1 + 6 is
  // Sunday and SMONTHNAME1 + 2 is March. In a grouping the final 0 repeats the group before it:
  // "3;0" writes 1.234.567 in German, while "3;2;0" groups the same digits as 12,34,567.
  const info_case cases[] = {
      {0x407, LOCALE_SENGCOUNTRY, "Germany"},
      {0x407, LOCALE_SABBREVCTRYNAME, "DEU"},
      {0x407, LOCALE_SABBREVLANGNAME, "DEU"},
      {0x407, LOCALE_IDEFAULTANSICODEPAGE, "1252"},
      {0x407, LOCALE_IDEFAULTCODEPAGE, "850"},
      {0x407, LOCALE_SMONTHNAME1 + 2, "M\xC3\xA4rz"},  // UTF-8
      {0x407, LOCALE_SDAYNAME1 + 6, "Sonntag"},
      {0x407, LOCALE_SDAYNAME1, "Montag"},
      {0x407, LOCALE_SSHORTDATE, "dd.MM.yyyy"},
      {0x407, LOCALE_SLONGDATE, "dddd, d. MMMM yyyy"},
      {0x407, LOCALE_S1159, ""},  // an empty answer is an answer
      {0x407, LOCALE_SNAME, "de-DE"},
      {0x407, LOCALE_SGROUPING, "3;0"},
      {0x439, LOCALE_SGROUPING, "3;2;0"},
      {0x409, LOCALE_STIMEFORMAT, "h:mm:ss tt"},
      {0x409, LOCALE_SINTLSYMBOL, "USD"},
      {0x409, LOCALE_INEGCURR, "0"},
      {0x411, LOCALE_ICURRDIGITS, "0"},
      {0x411, LOCALE_SLONGDATE, "yyyy'\xE5\xB9\xB4'M'\xE6\x9C\x88'd'\xE6\x97\xA5'"},
      {0x414, LOCALE_SENGLANGUAGE, "Norwegian (Bokmal)"},  // folded to plain ASCII
      {0x412, LOCALE_SENGCOUNTRY, "Korea"},
      {0x40A, LOCALE_SNAME, "es-ES_tradnl"},
      {0x2409, LOCALE_SENGCOUNTRY, "Caribbean"},
  };
  expect_answers(get_locale_info, cases, cases + sizeof cases / sizeof cases[0]);
}

// ICU answers what Windows' data lacks, and gave every answer before the emulation had it.
TEST(NlsServices, IcuLocaleInfoValues) {
  // ICU is asked directly here because get_locale_info answers some of the same questions
  // differently: 0x412 is "Korea" above and "South Korea" here, and the German short date has a
  // four-digit year above and a two-digit one here.
  const info_case cases[] = {
      {0x407, LOCALE_SSHORTDATE, "dd.MM.yy"},
      {0x407, LOCALE_SLONGDATE, "d. MMMM yyyy"},
      {0x412, LOCALE_SENGCOUNTRY, "South Korea"},
      {0x414, LOCALE_SENGLANGUAGE, "Norwegian Bokmal"},
      {0x40C, LOCALE_STHOUSAND, "\xC2\xA0"},  // narrow no-break space as no-break space
      {0x41D, LOCALE_SNEGATIVESIGN, "-"},     // minus sign as hyphen-minus
      {0x401, LOCALE_SNEGATIVESIGN, "-"},     // direction marks dropped
      {0x401, LOCALE_SDECIMAL, "."},          // Latin digits' separators
      // The Gregorian calendar, not the locale's default Hijri one: its month names, and its
      // short date without an era.
      {0x401, LOCALE_SMONTHNAME1, "\xD9\x8A\xD9\x86\xD8\xA7\xD9\x8A\xD8\xB1"},
      {0x401, LOCALE_SSHORTDATE, "d/M/yyyy"},
      {0x409, LOCALE_SMONDECIMALSEP, "."},
      {0x407, LOCALE_SMONTHOUSANDSEP, "."},
  };
  expect_answers(get_icu_locale_info, cases, cases + sizeof cases / sizeof cases[0]);
}

TEST(NlsServices, DefaultIdentifiersStandForTheUserDefault) {
  UErrorCode status = U_ZERO_ERROR;
  // ICU's default locale belongs to the whole process. user_default_lcid is asked again after each
  // change and must follow it, so an answer kept from an earlier call would fail here.
  uloc_setDefault("it_IT", &status);
  EXPECT_EQ(0x410u, user_default_lcid());
  for (lcid_t lcid : {LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT, LOCALE_NEUTRAL}) {
    char name[64];
    ASSERT_GT(get_locale_info(lcid, LOCALE_SENGLANGUAGE, name, sizeof name), 0);
    EXPECT_STREQ("Italian", name);
  }
  // The keyword after the @ must not get in the way of finding the identifier: the result is plain
  // German, 0x407.
  uloc_setDefault("de_DE@collation=phonebook", &status);
  EXPECT_EQ(0x407u, user_default_lcid());
  // A default locale without an identifier falls back to 0x409, English (United States), instead
  // of failing.
  uloc_setDefault("fr_CI", &status);  // no identifier of its own
  EXPECT_EQ(0x409u, user_default_lcid());
}

// lead_bytes holds inclusive ranges as first and last byte in turn: for 932, {0x81, 0x9F, 0xE0,
// 0xFC} means 0x81 to 0x9F and 0xE0 to 0xFC. It is empty for a single-byte page.
struct code_page_case {
  unsigned code_page;
  unsigned max_size;
  std::vector<unsigned char> lead_bytes;
};

TEST(NlsServices, CodePageFacts) {
  const code_page_case cases[] = {
      {1252, 1, {}},
      {874, 1, {}},
      {437, 1, {}},
      {850, 1, {}},
      {852, 1, {}},
      {866, 1, {}},
      {932, 2, {0x81, 0x9F, 0xE0, 0xFC}},
      {936, 2, {0x81, 0xFE}},
      {949, 2, {0x81, 0xFE}},
      {950, 2, {0x81, 0xFE}},
      {code_page_oemcp, 1, {}},
  };
  for (unsigned cp = 1250; cp <= 1258; ++cp) {
    cp_info info;
    EXPECT_TRUE(get_cp_info(cp, &info)) << cp;
    EXPECT_EQ(1u, info.max_char_size) << cp;
  }
  for (const code_page_case& c : cases) {
    cp_info info;
    ASSERT_TRUE(get_cp_info(c.code_page, &info)) << c.code_page;
    EXPECT_EQ(c.max_size, info.max_char_size) << c.code_page;
    EXPECT_EQ('?', info.default_char[0]);
    std::vector<unsigned char> lead(info.lead_byte, info.lead_byte + 12);
    std::vector<unsigned char> expected = c.lead_bytes;
    // The platform's array has room for 12 bytes, and the part after the last range must be zero.
    // Padding the expected list, for 936 to 0x81, 0xFE and ten zeros, checks that tail as well as
    // the ranges.
    expected.resize(12, 0);
    EXPECT_EQ(expected, lead) << c.code_page;
  }
  cp_info info;
  EXPECT_FALSE(get_cp_info(1234, &info));
}

TEST(NlsServices, MultibyteToWide) {
  UChar wide[8];
  // Length -1 means the input ends at its zero, which is then converted and counted: 'a', the euro
  // sign and the zero make 3.
  EXPECT_EQ(3, multi_byte_to_wide_char(1252, 0, "a\x80", -1, wide, 8));  // through the zero
  EXPECT_EQ(0x20AC, wide[1]);
  EXPECT_EQ(0, wide[2]);
  // The literal is split because a hexadecimal escape takes every hex digit that follows: "\xA0A"
  // would be read as one escape. The three bytes are a pair and a single, hence 2 units, and a
  // null buffer only asks for that count.
  EXPECT_EQ(2, multi_byte_to_wide_char(932, 0,
                                       "\x82\xA0"
                                       "A",
                                       3, nullptr, 0));
  EXPECT_EQ(0, multi_byte_to_wide_char(932, 0,
                                       "\x82\xA0"
                                       "A",
                                       3, wide, 1));                      // too small
  EXPECT_EQ(0, multi_byte_to_wide_char(932, 0, "A\x82", 2, wide, 8));     // incomplete
  EXPECT_EQ(0, multi_byte_to_wide_char(932, 0, "\x85\x41", 2, wide, 8));  // no character
  EXPECT_EQ(0, multi_byte_to_wide_char(1234, 0, "A", 1, wide, 8));        // no code page
  // Zero input length is a failure, not an empty success, so a caller with empty text has to
  // handle it before calling.
  EXPECT_EQ(0, multi_byte_to_wide_char(1252, 0, "A", 0, wide, 8));
  UChar guard[3] = {0xBEEF, 0xBEEF, 0xBEEF};
  // With an explicit length no terminating zero is added: only guard[0] may change, and the marks
  // behind it show an extra write.
  EXPECT_EQ(1, multi_byte_to_wide_char(1252, 0, "A", 1, guard, 3));
  EXPECT_EQ(0xBEEF, guard[1]);  // nothing written after the text
}

TEST(NlsServices, WideToMultibyteUsesTheDefaultCharacter) {
  const UChar text[] = {'A', 0x0100, 0x20AC, 0};
  char out[8];
  bool used = false;
  // U+0100 has no byte in 1252 and becomes '?', the euro sign is 0x80, and with the terminating
  // zero that makes 4 bytes.
  EXPECT_EQ(4, wide_char_to_multi_byte(1252, 0, text, -1, out, sizeof out, &used));
  EXPECT_STREQ("A?\x80", out);
  EXPECT_TRUE(used);
  EXPECT_EQ(1, wide_char_to_multi_byte(1252, 0, text, 1, out, sizeof out, &used));
  // The flag was left true by the call before, so the conversion must also write false when
  // nothing was replaced.
  EXPECT_FALSE(used);
  EXPECT_EQ(0, wide_char_to_multi_byte(1252, 0, text, 3, out, 2));
  const UChar decomposed[] = {'e', 0x0301};
  // Without the flag, the letter and its combining accent are converted one by one into two bytes.
  // WC_COMPOSITECHECK joins them first, which gives the single byte 0xE9.
  EXPECT_EQ(2, wide_char_to_multi_byte(1252, 0, decomposed, 2, out, sizeof out));
  EXPECT_EQ(1, wide_char_to_multi_byte(1252, WC_COMPOSITECHECK, decomposed, 2, out, sizeof out));
  EXPECT_EQ('\xE9', out[0]);
  const UChar kana[] = {0x3042, 0x3044};
  EXPECT_EQ(4, wide_char_to_multi_byte(932, 0, kana, 2, nullptr, 0));
  const UChar voiced[] = {0x304B, 0x3099};  // ka and the voicing mark make ga
  EXPECT_EQ(2, wide_char_to_multi_byte(932, WC_COMPOSITECHECK, voiced, 2, out, sizeof out));
  EXPECT_EQ(std::string("\x82\xAA"), std::string(out, 2));
}

// Plain ASCII text may skip the converter, which must not change a single result: each
// printable character converts alone as it does beside a control character, which always
// goes through the converter.
TEST(NlsServices, PlainAsciiConvertsAsTheConverterDoes) {
  const unsigned code_pages[] = {437, 720,  850,  864,  866,  874,  932,  936,   949,
                                 950, 1250, 1251, 1252, 1253, 1256, 1258, 20127, 65001};
  for (unsigned cp : code_pages) {
    for (int c = 0x20; c < 0x7F; ++c) {
      SCOPED_TRACE(testing::Message() << cp << " " << c);
      // For 'A' the inputs are {0x41} and {0x41, 0x01}; the control character forces the second
      // through the converter.
      const char alone[] = {static_cast<char>(c)}, beside[] = {static_cast<char>(c), '\x01'};
      UChar wide_alone[2] = {}, wide_beside[4] = {};
      ASSERT_EQ(1, multi_byte_to_wide_char(cp, 0, alone, 1, wide_alone, 2));
      ASSERT_EQ(2, multi_byte_to_wide_char(cp, 0, beside, 2, wide_beside, 4));
      // The expected value is the converter's own answer and not c, so the check also holds for a
      // page that reads a printable byte as some other character.
      EXPECT_EQ(wide_beside[0], wide_alone[0]);
      const UChar unit_alone[] = {static_cast<UChar>(c)},
                  unit_beside[] = {static_cast<UChar>(c), 0x01};
      char narrow_alone[4] = {}, narrow_beside[8] = {};
      int written = wide_char_to_multi_byte(cp, 0, unit_alone, 1, narrow_alone, 4);
      int written_beside = wide_char_to_multi_byte(cp, 0, unit_beside, 2, narrow_beside, 8);
      // Taking 1 off removes the control character's byte and leaves what the converter wrote for
      // c by itself.
      EXPECT_EQ(written_beside - 1, written);
      EXPECT_EQ(std::string(narrow_beside, written_beside - 1), std::string(narrow_alone, written));
    }
  }
}

// Every byte below 0x80 is its own character in every code page the locales use, both ways,
// alone and inside longer text: the IBM tables' exchange of 0x1A, 0x1C and 0x7F is mended.
TEST(NlsServices, BytesBelow0x80AreTheirOwnCharacters) {
  const unsigned code_pages[] = {437, 720,  737,  775,  850,  852,  855,  857,  862,   866,
                                 874, 932,  936,  949,  950,  1250, 1251, 1252, 1253,  1254,
                                 1255, 1256, 1257, 1258, 65001};
  // The run includes the zero character, so every call below passes an explicit length and the
  // results are compared with memcmp; a string comparison would stop at the first position.
  char bytes[0x80];
  UChar units[0x80];
  for (int c = 0; c < 0x80; ++c) {
    bytes[c] = static_cast<char>(c);
    units[c] = static_cast<UChar>(c);
  }
  for (unsigned cp : code_pages) {
    SCOPED_TRACE(cp);
    UChar wide[0x80] = {};
    ASSERT_EQ(0x80, multi_byte_to_wide_char(cp, 0, bytes, 0x80, wide, 0x80));
    EXPECT_EQ(0, std::memcmp(wide, units, sizeof units));
    char narrow[0x80] = {};
    // The composite check is switched on to show that it leaves plain characters alone.
    ASSERT_EQ(0x80, wide_char_to_multi_byte(cp, WC_COMPOSITECHECK, units, 0x80, narrow, 0x80));
    EXPECT_EQ(0, std::memcmp(narrow, bytes, sizeof bytes));
    // The exchanged positions are tried again one at a time, because a single character may take a
    // different path from a run of 128.
    for (int c : {0x1A, 0x1C, 0x7F}) {
      UChar one = 0;
      char back = 0;
      ASSERT_EQ(1, multi_byte_to_wide_char(cp, 0, &bytes[c], 1, &one, 1));
      EXPECT_EQ(c, one);
      ASSERT_EQ(1, wide_char_to_multi_byte(cp, 0, &units[c], 1, &back, 1));
      EXPECT_EQ(c, back);
    }
  }
}

// Composing joins a base with its marks but replaces no character on its own: the angstrom
// sign and a compatibility ideograph, both read from code page 932, are written back as the
// bytes they came from.
TEST(NlsServices, CompositeCheckKeepsSingletons) {
  struct Case {
    const char* bytes;
    // Full Unicode composition would turn U+212B into U+00C5 and U+FA10 into U+585A, and the
    // original bytes would be lost. So the composite check cannot simply normalize its whole
    // input.
    UChar wide;
  } cases[] = {{"\x81\xF0", 0x212B}, {"\xFA\x9C", 0xFA10}, {"\xFB\x58", 0xFA15}};
  for (const Case& c : cases) {
    UChar wide[2] = {};
    ASSERT_EQ(1, multi_byte_to_wide_char(932, 0, c.bytes, 2, wide, 2)) << c.bytes;
    EXPECT_EQ(c.wide, wide[0]);
    char out[4] = {};
    // It starts as true so that the final check proves the call stored false.
    bool used_default = true;
    EXPECT_EQ(2, wide_char_to_multi_byte(932, WC_COMPOSITECHECK | WC_SEPCHARS, wide, 1, out,
                                         sizeof out, &used_default));
    EXPECT_EQ(std::string(c.bytes), std::string(out, 2));
    EXPECT_FALSE(used_default);
  }
}

TEST(NlsServices, MappingAndComparisonFailures) {
  const UChar text[] = {'a'};
  UChar out[2];
  EXPECT_EQ(0, lc_map_string_w(0x9999, LCMAP_UPPERCASE, text, 1, out, 2));
  // Upper and lower case together contradict each other, and the call fails rather than choosing
  // one.
  EXPECT_EQ(0, lc_map_string_w(0x409, LCMAP_UPPERCASE | LCMAP_LOWERCASE, text, 1, out, 2));
  EXPECT_EQ(0, lc_map_string_w(0x409, LCMAP_UPPERCASE, text, 1, out, -1));
  EXPECT_EQ(1, lc_map_string_w(0x409, LCMAP_UPPERCASE, text, 1, out, 2));
  EXPECT_EQ('A', out[0]);
  // Zero can only mean failure here: the comparison results are 1, 2 and 3, with CSTR_EQUAL as 2.
  EXPECT_EQ(0, compare_string_w(0x9999, 0, text, 1, text, 1));
  EXPECT_EQ(CSTR_EQUAL, compare_string_w(0x409, 0, text, 1, text, 1));
  const UChar sharp_s[] = {0xDF};
  // Linguistic casing turns the sharp s into "SS", so a result can be longer than its source. A
  // caller must ask for the size first, as here, and not assume the source's length.
  EXPECT_EQ(
      2, lc_map_string_w(0x407, LCMAP_UPPERCASE | LCMAP_LINGUISTIC_CASING, sharp_s, 1, nullptr, 0));
}

// Converters are per thread and collators shared: many threads at once get the same answers.
TEST(NlsServices, ConversionAndCollationFromManyThreads) {
  // Both handles are opened before the threads start and closed after the last join, so they are
  // valid for every use in between.
  _Locale_ctype* ctype = _Locale_open_ctype("Japanese_Japan.932");
  _Locale_collate* collate = _Locale_open_collate("English_United States.1252");
  ASSERT_NE(nullptr, ctype);
  ASSERT_NE(nullptr, collate);
  std::vector<std::thread> threads;
  // Each thread counts in its own element, so the counters need no lock; they are read only after
  // the joins.
  std::vector<int> failures(8, 0);
  for (int t = 0; t < 8; ++t) {
    // t is captured by value because the loop goes on changing it while the threads run.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        unsigned short wide = 0;
        int state = 0;
        if (_Locale_mb_to_wide(ctype, &wide, "\x82\xA0", 2, &state) != 2 || wide != 0x3042)
          ++failures[t];
        // The expected -1 needs real collation: by bytes 'B' (0x42) comes before 'a' (0x61), which
        // would put "Banana" first.
        if (_Locale_compare_narrow(collate, "apple", 5, "Banana", 6) != -1) ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(std::vector<int>(8, 0), failures);
  _Locale_close_ctype(ctype);
  _Locale_close_collate(collate);
}

}  // namespace
