// The ctype handle: classification tables, case mapping and the multibyte steps.
#include "platform_locale/c_locale.h"
#include "platform_locale/nls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace _VEK;

namespace {

// A deleter type rather than a function pointer, so a handle can be built from the raw pointer
// alone. unique_ptr skips the deleter for null, so a failed open closes nothing.
struct ctype_closer {
  void operator()(_Locale_ctype* handle) const { _Locale_close_ctype(handle); }
};
typedef std::unique_ptr<_Locale_ctype, ctype_closer> ctype_handle;

// A failed open is recorded here, but the null handle still goes back to the caller, because a
// fatal assertion cannot be used in a function that returns a value. Callers therefore assert on
// the handle before passing it on.
ctype_handle open(const char* name) {
  ctype_handle handle(_Locale_open_ctype(name));
  EXPECT_NE(nullptr, handle.get()) << name;
  return handle;
}

// Class bits as the handle's tables hold them. Tests compare whole masks, so an extra bit fails as
// surely as a missing one: 'a' must be exactly lower | xdigit | alpha, 0x2 + 0x80 + 0x100 = 0x182.
enum : int {
  upper = 0x1,
  lower = 0x2,
  digit = 0x4,
  space = 0x8,
  punct = 0x10,
  cntrl = 0x20,
  blank = 0x40,
  xdigit = 0x80,
  alpha = 0x100,
  lead = 0x8000
};

// The byte is unsigned so that it can index a table: 0xE9 has to be 233, where a signed char would
// give a negative number.
struct class_case {
  const char* name;
  unsigned char byte;
  int classes;
};

TEST(LocaleCtype, ClassTablesFollowTheCodePage) {
  const class_case cases[] = {
      {"English_United States.1252", 'A', upper | xdigit | alpha},
      {"English_United States.1252", 'z', lower | alpha},
      {"English_United States.1252", '7', digit | xdigit},
      {"English_United States.1252", ' ', space | blank},
      {"English_United States.1252", '\t', cntrl | space | blank},
      {"English_United States.1252", '\n', cntrl | space},
      {"English_United States.1252", '+', punct},
      {"English_United States.1252", 0, cntrl},
      {"English_United States.1252", 0xE9, lower | alpha},  // e acute
      {"English_United States.1252", 0xC9, upper | alpha},
      {"English_United States.1252", 0x80, punct},  // euro sign
      {"English_United States.1252", 0xA0, space | blank},
      {"Russian_Russia.1251", 0xC0, upper | alpha},  // Cyrillic A
      {"Russian_Russia.1251", 0xFF, lower | alpha},
      {"English_United States.1251", 0xC0, upper | alpha},  // code page other than the ANSI one
      {"Russian_Russia.1252", 0xC0, upper | alpha},         // A grave
      {"Greek_Greece.1253", 0xE1, lower | alpha},           // alpha
      {"Japanese_Japan.932", 0x81, lead},
      {"Japanese_Japan.932", 0x9F, lead},
      {"Japanese_Japan.932", 0xE0, lead},
      {"Japanese_Japan.932", 0xFC, lead},
      {"Japanese_Japan.932", 0xB1, alpha},  // half-width katakana a
      {"Japanese_Japan.932", 'a', lower | xdigit | alpha},
      {"English_United States.932", 0x88, lead},  // the handle's code page decides
      {"Japanese_Japan.1252", 0x85, punct},       // ellipsis
      {"Hindi_India", 0xE9, 0},                   // UTF-8: a byte of a sequence
      {"Hindi_India", 'a', lower | xdigit | alpha},
      {"Hindi_India.65001", 0x80, 0},
  };
  for (const class_case& c : cases) {
    ctype_handle handle = open(c.name);
    ASSERT_TRUE(handle);
    // The table is shifted by one entry, so byte 0xE9 is found at index 234. Entry 0 belongs to no
    // byte and must carry no class.
    EXPECT_EQ(c.classes, _Locale_class_table(handle.get())[1 + c.byte])
        << c.name << " byte " << int(c.byte);
    EXPECT_EQ(0, _Locale_class_table(handle.get())[0]);
  }
}

// Testing for equality with the mark, not for its bit, makes a lead byte fail if it also carries a
// class such as alpha.
TEST(LocaleCtype, LeadBytesOfADoubleByteCodePageCarryOnlyTheMark) {
  ctype_handle handle = open("Japanese_Japan.932");
  ASSERT_TRUE(handle);
  const int* table = _Locale_class_table(handle.get());
  for (int b = 0; b < 256; ++b) {
    // The gap between the two ranges matters: bytes 0xA0 to 0xDF are not lead bytes in this code
    // page, and 0xB1, for one, is a katakana character by itself.
    bool is_lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    EXPECT_EQ(is_lead, table[1 + b] == lead) << b;
  }
}

// The fields upper and lower hold the expected bytes after mapping; inside the struct they hide
// the class bits of the same names.
struct case_mapping {
  const char* name;
  unsigned char byte, upper, lower;
};

// A byte's classes by the rule: the lead-byte mark alone, or the classes of the character the
// byte is in the code page, or none.
int expected_class(unsigned code_page, unsigned char b) {
  __nls::cp_info info;
  // No combination of the class bits equals -1, so an unknown code page makes the comparison fail
  // instead of matching an empty entry.
  if (!__nls::get_cp_info(code_page, &info)) return -1;
  // Lead bytes come as inclusive first and last pairs, at most six, ended early by a zero; a
  // single-byte code page leaves the loop at once. This has to precede the conversion below, where
  // a lead byte without its trail would fail and come out as classless.
  for (int i = 0; i < 12 && info.lead_byte[i] != 0; i += 2)
    if (b >= info.lead_byte[i] && b <= info.lead_byte[i + 1]) return lead;
  char byte = static_cast<char>(b);
  UChar wide;
  // One byte has to give exactly one unit. A byte that is undefined, or that is part of a UTF-8
  // sequence, does not, and so has no classes.
  if (__nls::multi_byte_to_wide_char(code_page, 0, &byte, 1, &wide, 1) != 1) return 0;
  return __nls::char_type_1(wide);
}

// Each code page's classes are worked out once per process and shared by its handles: handles
// opened by many threads at once, in a process that has opened none, all get the right table.
TEST(LocaleCtype, ClassTablesFromManyThreadsAtOnce) {
  const char* names[] = {
      "English_United States.1252", "Russian_Russia.1251", "Greek_Greece.1253",
      "Japanese_Japan.932",         "Polish_Poland",       "English_United States.437",
      "Chinese_China.936",          "Hebrew_Israel.1255"};
  const int count = sizeof names / sizeof names[0];
  // One slot per thread and name, all made before the first thread starts. The outer vector is not
  // resized afterwards and no two threads write the same slot, so no lock is needed.
  std::vector<std::vector<int>> tables(8 * count);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      // Thread t begins at name t, so the eight threads first ask for eight different names and
      // then move on to names others have asked for. For t = 3 and i = 6 the name is (3 + 6) % 8 =
      // 1 and the slot is 3 * 8 + 1 = 25.
      for (int i = 0; i < count; ++i) {
        _Locale_ctype* handle = _Locale_open_ctype(names[(t + i) % count]);
        // A failed open leaves the slot empty, which the comparison after the joins reports, since
        // it expects 257 entries.
        if (!handle) continue;
        const int* classes = _Locale_class_table(handle);
        // The entries are copied because the handle they were reached through is closed on the
        // next line.
        tables[t * count + (t + i) % count].assign(classes, classes + _Locale_CLASS_ENTRIES);
        _Locale_close_ctype(handle);
      }
    });
  // Joining comes before both the reading of the slots and the main thread's own opens; an open
  // ahead of the threads would work out that code page's classes before they could compete for it.
  for (std::thread& thread : threads) thread.join();
  for (int i = 0; i < count; ++i) {
    ctype_handle handle = open(names[i]);
    ASSERT_NE(nullptr, handle.get());
    // Taken from the handle and not from the name, because "Polish_Poland" names no code page.
    unsigned code_page = static_cast<unsigned>(handle->_M_code_page);
    // Starts with the empty entry that precedes byte 0, to line up with the copied tables.
    std::vector<int> expected(1, 0);
    for (int b = 0; b < 256; ++b) expected.push_back(expected_class(code_page, b));
    for (int t = 0; t < 8; ++t) EXPECT_EQ(expected, tables[t * count + i]) << names[i] << " " << t;
  }
}

TEST(LocaleCtype, NarrowCaseMappingIsLinguisticForTheLocale) {
  const case_mapping cases[] = {
      {"English_United States.1252", 'a', 'A', 'a'},
      {"English_United States.1252", 'Q', 'Q', 'q'},
      {"English_United States.1252", 0xE9, 0xC9, 0xE9},
      {"English_United States.1252", 'i', 'I', 'i'},
      {"English_United States.1252", '5', '5', '5'},
      {"German_Germany.1252", 0xDF, 0xDF, 0xDF},  // sharp s has no one-byte capital
      {"German_Germany.1252", 0xFF, 0x9F, 0xFF},  // y diaeresis
      {"German_Germany.1252", 0xB5, 0xB5, 0xB5},  // micro sign: its capital is not in 1252
      {"Turkish_Turkey.1254", 'i', 0xDD, 'i'},    // dotted capital I
      {"Turkish_Turkey.1254", 'I', 'I', 0xFD},    // dotless small i
      {"Russian_Russia.1251", 0xE0, 0xC0, 0xE0},
      {"Russian_Russia.1252", 0xE9, 0xC9, 0xE9},  // through wide characters both ways
      {"English_United States.1251", 0xC0, 0xC0, 0xE0},
      {"Japanese_Japan.932", 0x82, 0x82, 0x82},  // a lead byte stays
  };
  for (const case_mapping& c : cases) {
    ctype_handle handle = open(c.name);
    ASSERT_TRUE(handle);
    char byte = static_cast<char>(c.byte);
    // The result is a plain char, which may be signed: 0xC9 would then be -55 and not equal the
    // expected 201, hence the cast.
    EXPECT_EQ(c.upper, static_cast<unsigned char>(_Locale_upper_char(handle.get(), byte)))
        << c.name << " " << int(c.byte);
    EXPECT_EQ(c.lower, static_cast<unsigned char>(_Locale_lower_char(handle.get(), byte)))
        << c.name << " " << int(c.byte);
  }
}

// Wide classes and mappings are not limited to the handle's code page: under 1252 the Cyrillic
// U+0430 still has its classes and its capital U+0410. Characters without case must come back
// unchanged from both mappings.
TEST(LocaleCtype, WideClassesAndCase) {
  ctype_handle handle = open("English_United States.1252");
  ASSERT_TRUE(handle);
  struct wide_case {
    unsigned short wc;
    int classes;
    unsigned short upper, lower;
  };
  const wide_case cases[] = {
      {'a', lower | xdigit | alpha, 'A', 'a'},
      {0x0430, lower | alpha, 0x0410, 0x0430},   // Cyrillic a
      {0x0130, upper | alpha, 0x0130, 0x0069},   // dotted capital I
      {0x3042, alpha, 0x3042, 0x3042},           // hiragana a
      {0x0661, digit | xdigit, 0x0661, 0x0661},  // Arabic-Indic one
      {0x3000, space | blank, 0x3000, 0x3000},   // ideographic space
      {0x20AC, punct, 0x20AC, 0x20AC},
      {0xD800, 0, 0xD800, 0xD800},  // a lone surrogate
  };
  for (const wide_case& c : cases) {
    EXPECT_EQ(c.classes, _Locale_wide_class(handle.get(), c.wc)) << c.wc;
    EXPECT_EQ(c.upper, _Locale_upper_wide(handle.get(), c.wc)) << c.wc;
    EXPECT_EQ(c.lower, _Locale_lower_wide(handle.get(), c.wc)) << c.wc;
  }
}

TEST(LocaleCtype, CodePageSizes) {
  struct size_case {
    const char* name;
    int max_size, single;
  };
  // The type is spelled out in every element because a loop over a bare braced list needs one type
  // to deduce.
  for (const size_case& c :
       {size_case{"English_United States.1252", 1, 1}, size_case{"Japanese_Japan.932", 2, 0},
        size_case{"Chinese_China.936", 2, 0}, size_case{"Korean", 2, 0}}) {
    ctype_handle handle = open(c.name);
    ASSERT_TRUE(handle);
    EXPECT_EQ(c.max_size, _Locale_max_char_size(handle.get())) << c.name;
    EXPECT_EQ(c.single, _Locale_single_byte(handle.get())) << c.name;
    // Holds for the double-byte code pages too, as their ASCII characters take one byte.
    EXPECT_EQ(1, _Locale_min_char_size(handle.get()));
  }
}

// The length is given apart from the bytes so that a character can be cut in two. The result
// counts the bytes taken by this call, or is -2 for input that ends inside a character and -1 for
// a failure. With 0x82 alone the result is -2 and the state keeps 0x82; the next call, given 0xA0,
// returns 1, not 2, with U+3042 and a cleared state.
struct to_wide_case {
  const char* name;
  const char* bytes;
  std::size_t avail;
  int state_before;
  int result;
  unsigned short wide;  // checked when result > 0
  int state_after;
};

TEST(LocaleCtype, MultibyteToWideOneCharacterAtATime) {
  const to_wide_case cases[] = {
      {"Japanese_Japan.932", "\x82\xA0", 2, 0, 2, 0x3042, 0},  // hiragana a
      {"Japanese_Japan.932", "\x82\xA0", 1, 0, -2, 0, 0x82},   // input ends after the lead
      {"Japanese_Japan.932", "\xA0", 1, 0x82, 1, 0x3042, 0},   // its trail, one byte more
      {"Japanese_Japan.932", "A", 1, 0, 1, 'A', 0},
      {"Japanese_Japan.932", "\xB1", 1, 0, 1, 0xFF71, 0},  // half-width katakana
      {"Japanese_Japan.932", "\x82\x20", 2, 0, -1, 0, 0},  // no such trail byte
      {"Japanese_Japan.932", "", 0, 0, -1, 0, 0},
      {"English_United States.1252", "\xE9", 1, 0, 1, 0xE9, 0},
      {"English_United States.1252", "\x80", 1, 0x55, 1, 0x20AC, 0},  // the state is cleared
      {"English_United States.1252", "", 0, 0, -1, 0, 0},
      {"Russian_Russia.1251", "\xC0", 1, 0, 1, 0x0410, 0},
      // Bytes Windows reads as private-use characters.
      {"Greek_Greece.1253", "\xD2", 1, 0, 1, 0xF8FA, 0},
      {"Japanese_Japan.932", "\xFD", 1, 0, 1, 0xF8F1, 0},
      {"Japanese_Japan.932", "\x85\x41", 2, 0, -1, 0, 0},  // a pair Windows leaves undefined
      {"Korean_Korea.949", "\xC9\xA1", 2, 0, 2, 0xE000, 0},
  };
  for (const to_wide_case& c : cases) {
    SCOPED_TRACE(c.name);
    ctype_handle handle = open(c.name);
    ASSERT_TRUE(handle);
    // The second unit is a guard: whatever the result, a call may not write past the first.
    unsigned short wide[2] = {0xBEEF, 0xBEEF};
    int state = c.state_before;
    EXPECT_EQ(c.result, _Locale_mb_to_wide(handle.get(), wide, c.bytes, c.avail, &state))
        << int(static_cast<unsigned char>(c.bytes[0]));
    if (c.result > 0) {
      EXPECT_EQ(c.wide, wide[0]);
    }
    EXPECT_EQ(0xBEEF, wide[1]);
    EXPECT_EQ(c.state_after, state);
  }
}

// A result of -2 means that the character needs more bytes than room allows; otherwise it is the
// number of bytes written, which may be less than room.
struct to_multibyte_case {
  const char* name;
  unsigned short wc;
  std::size_t room;
  int result;
  const char* bytes;
};

TEST(LocaleCtype, WideToMultibyteWithTheDefaultCharacter) {
  const to_multibyte_case cases[] = {
      {"Japanese_Japan.932", 0x3042, 2, 2, "\x82\xA0"},
      {"Japanese_Japan.932", 0x3042, 1, -2, ""},  // does not fit: nothing written
      {"Japanese_Japan.932", 'A', 1, 1, "A"},
      {"Japanese_Japan.932", 0x0416, 2, 2, "\x84\x47"},  // Cyrillic Zhe
      {"English_United States.1252", 0x20AC, 1, 1, "\x80"},
      // Not in the code page: the best fit where Windows has one, else the default.
      {"English_United States.1252", 0x0100, 1, 1, "A"},
      {"English_United States.1252", 0x3042, 4, 1, "?"},
      {"English_United States.1252", 0x200B, 1, 1, "?"},  // ignorable characters too
      {"English_United States.1252", 0xFEFF, 1, 1, "?"},
      {"Czech_Czech Republic.1250", 0x00A3, 1, 1, "L"},
      {"Czech_Czech Republic.1250", 0x00A2, 1, 1, "c"},
      {"Chinese_China.936", 0x00A2, 2, 2, "\xA1\xE9"},
      {"Chinese_China.936", 0x00AD, 1, 1, "-"},
      {"Thai_Thailand.874", 0x00AD, 1, 1, "?"},
      {"English_United States.1252", 0xD800, 1, 1, "?"},  // a lone surrogate
      {"English_United States.1252", 'x', 0, -2, ""},
      {"Russian_Russia.1251", 0x0410, 1, 1, "\xC0"},
  };
  for (const to_multibyte_case& c : cases) {
    SCOPED_TRACE(c.name);
    ctype_handle handle = open(c.name);
    ASSERT_TRUE(handle);
    char out[4] = {'#', '#', '#', '#'};
    // An arbitrary nonzero state, to show that writing a character leaves the state as it was.
    int state = 0x1234;
    EXPECT_EQ(c.result, _Locale_wide_to_mb(handle.get(), out, c.room, c.wc, &state)) << c.wc;
    // A negative result counts as nothing written, so all four '#' must survive. U+3042 with room
    // for one byte leaves "####", while with room for two it fills the first two places and the
    // others stay.
    std::size_t written = c.result > 0 ? c.result : 0;
    EXPECT_EQ(0, std::memcmp(out, c.bytes, written));
    for (std::size_t i = written; i < 4; ++i) {
      EXPECT_EQ('#', out[i]) << c.wc;
    }
    EXPECT_EQ(0x1234, state);
  }
}

TEST(LocaleCtype, UnshiftReportsAPendingLeadByte) {
  ctype_handle handle = open("Japanese_Japan.932");
  ASSERT_TRUE(handle);
  char out[2];
  char* next = nullptr;
  int clear = 0, pending = 0x82;
  EXPECT_EQ(0, _Locale_mb_unshift(handle.get(), &clear, out, 2, &next));
  EXPECT_EQ(out, next);
  // With no room the lead byte must stay pending. The following call shows this by using the same
  // state and returning 1; had the state been cleared here, it would return 0, as for the clear
  // state above.
  EXPECT_EQ(-2, _Locale_mb_unshift(handle.get(), &pending, out, 0, &next));
  EXPECT_EQ(out, next);
  EXPECT_EQ(1, _Locale_mb_unshift(handle.get(), &pending, out, 2, &next));
  EXPECT_EQ(out + 1, next);
}

}  // namespace
