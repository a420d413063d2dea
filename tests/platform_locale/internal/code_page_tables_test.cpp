// The code page tables give exactly what the platform gives. Windows' ANSI code pages: every
// byte, every lead and trail byte pair and every UTF-16 unit, without and with best fit, as
// Windows' published tables (read here on their own) say, and random strings of valid and
// invalid text both ways. The other single- and double-byte code pages: the same against the
// converters. For all of them the ctype handle's block conversions against one-character
// steps, and narrowing.
#include "platform_locale/c_locale.h"
#include "platform_locale/code_page_tables.h"
#include "platform_locale/windows_code_page_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace _VEK;
using namespace _VEK::__nls;

namespace {

// The code pages ICU's converters serve as single- or double-byte code pages.
const unsigned kConverterCodePages[] = {437, 720, 737, 775, 850, 852, 855, 857,   858,  860,
                                        861, 862, 863, 864, 865, 866, 869, 20127, 28591};

const unsigned kExact = WC_COMPOSITECHECK | WC_SEPCHARS;
const unsigned kBestFit = kExact | WC_BEST_FIT;

class CodePageTables : public ::testing::TestWithParam<unsigned> {};

// What the converter reads for the bytes: the units, empty for a failure.
std::vector<UChar> ConverterReads(unsigned cp, const std::string& bytes) {
  // The four extra units leave slack beyond one unit per byte and keep the buffer non-empty for
  // empty input.
  std::vector<UChar> units(bytes.size() + 4);
  const int n = converter_multi_byte_to_wide_char(cp, bytes.data(), static_cast<int>(bytes.size()),
                                                  units.data(), static_cast<int>(units.size()));
  // A result of 0 leaves an empty vector, so two failed reads compare equal.
  units.resize(n);
  return units;
}

// Also asks for the count with no buffer, which must match what the real conversion returned,
// failures included. The check is an EXPECT because a gtest ASSERT cannot be used in a function
// that returns a value.
std::vector<UChar> ServiceReads(unsigned cp, const std::string& bytes) {
  std::vector<UChar> units(bytes.size() + 4);
  const int n =
      multi_byte_to_wide_char(cp, MB_PRECOMPOSED, bytes.data(), static_cast<int>(bytes.size()),
                              units.data(), static_cast<int>(units.size()));
  EXPECT_EQ(n, multi_byte_to_wide_char(cp, MB_PRECOMPOSED, bytes.data(),
                                       static_cast<int>(bytes.size()), nullptr, 0))
      << "the count asked for first";
  units.resize(n);
  return units;
}

// The flag is compared along with the bytes because equal bytes can come from a character of the
// code page or from the default put in its place.
struct Written {
  std::string bytes;
  bool used_default;
  bool operator==(const Written& o) const {
    return bytes == o.bytes && used_default == o.used_default;
  }
};

// gtest finds this by argument-dependent lookup and uses it to print both sides of a failed
// comparison.
void PrintTo(const Written& w, std::ostream* os) {
  *os << ::testing::PrintToString(w.bytes) << (w.used_default ? " with the default" : "");
}

Written ConverterWrites(unsigned cp, unsigned flags, const std::vector<UChar>& units) {
  // Two bytes per unit is the longest output of these code pages, so 3 units get 6 bytes plus 4
  // spare.
  std::string bytes(2 * units.size() + 4, '\0');
  bool used = false;
  const int n =
      converter_wide_char_to_multi_byte(cp, flags, units.data(), static_cast<int>(units.size()),
                                        &bytes[0], static_cast<int>(bytes.size()), &used);
  bytes.resize(n);
  return {bytes, used};
}

// The counting call passes no flag pointer, so the flag returned is the one set by the call that
// wrote the bytes.
Written ServiceWrites(unsigned cp, unsigned flags, const std::vector<UChar>& units) {
  std::string bytes(2 * units.size() + 4, '\0');
  bool used = false;
  const int n = wide_char_to_multi_byte(cp, flags, units.data(), static_cast<int>(units.size()),
                                        &bytes[0], static_cast<int>(bytes.size()), &used);
  EXPECT_EQ(n, wide_char_to_multi_byte(cp, flags, units.data(), static_cast<int>(units.size()),
                                       nullptr, 0));
  bytes.resize(n);
  return {bytes, used};
}

TEST_P(CodePageTables, EveryByteAndPairReadsAsTheConverterReadsIt) {
  const unsigned cp = GetParam();
  const to_wide_table* table = to_wide_table_of(cp);
  ASSERT_NE(nullptr, table);
  EXPECT_EQ(table, to_wide_table_of(cp)) << "made once";
  int pairs = 0;
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    ASSERT_EQ(ConverterReads(cp, one), ServiceReads(cp, one)) << cp << " byte " << b;
    if (!table->lead[b]) continue;
    for (int t = 0; t < 256; ++t) {
      const std::string two{static_cast<char>(b), static_cast<char>(t)};
      pairs += !ConverterReads(cp, two).empty();
      ASSERT_EQ(ConverterReads(cp, two), ServiceReads(cp, two)) << cp << ' ' << b << ' ' << t;
    }
  }
  if (table->max_char_size == 2) {
    EXPECT_GT(pairs, 7000) << "a double-byte code page";
  }
}

TEST_P(CodePageTables, EveryUnitWritesAsTheConverterWritesIt) {
  const unsigned cp = GetParam();
  for (unsigned flags : {kExact, kExact | WC_BEST_FIT}) {
    ASSERT_NE(nullptr, from_wide_table_of(cp, (flags & WC_BEST_FIT) != 0));
    // The counter is wider than a unit because a 16-bit one would wrap before reaching 0x10000.
    // Without the 2048 surrogates, 63488 units are compared for each flag set.
    for (unsigned u = 0; u < 0x10000; ++u) {
      if (u >= 0xD800 && u < 0xE000) continue;  // surrogates go to the converters
      const std::vector<UChar> unit(1, static_cast<UChar>(u));
      ASSERT_EQ(ConverterWrites(cp, flags, unit), ServiceWrites(cp, flags, unit))
          << cp << " unit " << u << " flags " << flags;
    }
  }
}

// Text made of the code page's own characters, with now and then a byte or unit that is none.
TEST_P(CodePageTables, RandomStringsConvertAsTheConvertersConvertThem) {
  const unsigned cp = GetParam();
  const to_wide_table* table = to_wide_table_of(cp);
  ASSERT_NE(nullptr, table);
  // Seeding with the code page repeats the same strings on every run, so a failure can be
  // reproduced. Plain remainders are used because the standard distributions may differ between
  // libraries.
  std::mt19937 random(cp);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    const int length = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < length; ++i) bytes += static_cast<char>(random() % 256);
    ASSERT_EQ(ConverterReads(cp, bytes), ServiceReads(cp, bytes)) << cp;
    // Valid text: what the converter reads from bytes, cut where reading fails.
    std::vector<UChar> units;
    // Each byte is read alone, so no double-byte character comes out of this loop.
    for (char c : bytes) {
      const std::vector<UChar> read = ConverterReads(cp, std::string(1, c));
      units.insert(units.end(), read.begin(), read.end());
    }
    // The highest unit drawn is 0x20 + 0xCFFF = 0xD01F, below the surrogates. Many of these units
    // are not in the code page, which exercises the default.
    for (int i = 0; i < 3; ++i) units.push_back(static_cast<UChar>(0x20 + random() % 0xD000));
    units.push_back(0x0301);  // a combining mark, composed where the flag asks for it
    for (unsigned flags : {0u, kExact, kExact | WC_BEST_FIT})
      ASSERT_EQ(ConverterWrites(cp, flags, units), ServiceWrites(cp, flags, units)) << cp;
  }
}

// What one character of bytes reads as (empty for a failure), and what one unit writes as.
typedef std::function<std::vector<UChar>(const std::string&)> ReadsFn;
typedef std::function<std::string(UChar)> WritesFn;

typedef std::unique_ptr<_Locale_ctype, void (*)(_Locale_ctype*)> CtypeHandle;
CtypeHandle OpenCtype(unsigned cp) {
  const std::string name = "English_United States." + std::to_string(cp);
  return CtypeHandle(_Locale_open_ctype(name.c_str()), _Locale_close_ctype);
}

// The one-character step of a model: a lead byte listed in the class table takes its trail
// byte.
int ModelStep(const _Locale_ctype* handle, const ReadsFn& reads, const char* from,
              std::size_t avail, unsigned short* to) {
  const int lead = handle->_M_class[1 + static_cast<unsigned char>(from[0])] & _Locale_LEAD_BYTE;
  const std::size_t n = lead ? 2 : 1;
  if (avail < n) return -2;
  const std::vector<UChar> read = reads(std::string(from, n));
  if (read.size() != 1) return -1;
  *to = read[0];
  return static_cast<int>(n);
}

// Random bytes through the handle's block conversions, against the model's one-character
// steps; the units read back through the writing block conversion, against the model's
// units one at a time.
void CheckBlockConversions(unsigned cp, const ReadsFn& reads, const WritesFn& writes) {
  CtypeHandle handle = OpenCtype(cp);
  ASSERT_TRUE(handle) << cp;
  std::mt19937 random(cp + 1);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes;
    for (int i = 1 + static_cast<int>(random() % 12); i > 0; --i)
      bytes += static_cast<char>(random() % 256);
    unsigned short expected[16], got[16];
    std::size_t at = 0, count = 0;
    int expected_result = _Locale_BLOCK_OK;
    while (at < bytes.size()) {
      const int n =
          ModelStep(handle.get(), reads, bytes.data() + at, bytes.size() - at, &expected[count]);
      if (n < 0) {
        expected_result = n == -1 ? _Locale_BLOCK_ERROR : _Locale_BLOCK_PARTIAL;
        break;
      }
      at += n;
      ++count;
    }
    int state = 0;
    const char* from_next = nullptr;
    unsigned short* to_next = nullptr;
    ASSERT_EQ(expected_result, _Locale_mb_to_wide_block(handle.get(), &state, bytes.data(),
                                                        bytes.data() + bytes.size(), &from_next,
                                                        got, got + 16, &to_next));
    ASSERT_EQ(bytes.data() + at, from_next);
    ASSERT_EQ(std::vector<unsigned short>(expected, expected + count),
              std::vector<unsigned short>(got, to_next));
    // Back, with a few units the code page may lack among them.
    for (int i = 0; i < 2; ++i) *to_next++ = static_cast<unsigned short>(random() % 0x10000);
    std::string written;
    for (unsigned short* u = got; u != to_next; ++u) written += writes(*u);
    char out[40];
    const unsigned short* units_next = nullptr;
    char* out_next = nullptr;
    ASSERT_EQ(_Locale_BLOCK_OK, _Locale_wide_to_mb_block(handle.get(), got, to_next, &units_next,
                                                         out, out + 40, &out_next));
    ASSERT_EQ(written, std::string(out, out_next));
  }
}

TEST_P(CodePageTables, BlockConversionsGoCharacterByCharacterAsTheConvertersDo) {
  const unsigned cp = GetParam();
  if (cp > 9999) GTEST_SKIP() << "names take code pages of at most four digits";
  CheckBlockConversions(
      cp, [cp](const std::string& bytes) { return ConverterReads(cp, bytes); },
      [cp](UChar unit) {
        return ConverterWrites(cp, kBestFit, std::vector<UChar>(1, unit)).bytes;
      });
}

INSTANTIATE_TEST_SUITE_P(ConverterCodePages, CodePageTables,
                         ::testing::ValuesIn(kConverterCodePages));

// --- Windows' code pages -------------------------------------------------------------------

class WindowsCodePageTables : public ::testing::TestWithParam<unsigned> {
 protected:
  static const windows_code_pages::code_page& Page(unsigned cp) {
    static std::map<unsigned, windows_code_pages::code_page> read;
    if (!read.count(cp)) read[cp] = windows_code_pages::read(cp);
    return read[cp];
  }
  static std::vector<UChar> WindowsReads(const windows_code_pages::code_page& page,
                                         const std::string& bytes) {
    std::basic_string<unsigned short> units;
    if (!page.reads(bytes, &units)) return std::vector<UChar>();
    return std::vector<UChar>(units.begin(), units.end());
  }
};

TEST_P(WindowsCodePageTables, FactsAreThoseOfWindowsTable) {
  const windows_code_pages::code_page& page = Page(GetParam());
  cp_info info;
  ASSERT_TRUE(get_cp_info(GetParam(), &info));
  EXPECT_EQ(page.max_char_size, info.max_char_size);
  EXPECT_EQ(page.default_byte, info.default_char[0]);
  EXPECT_EQ(0, info.default_char[1]);
  for (int b = 0; b < 256; ++b) {
    bool listed = false;
    for (int i = 0; i < 12 && info.lead_byte[i] != 0; i += 2)
      listed = listed || (b >= info.lead_byte[i] && b <= info.lead_byte[i + 1]);
    EXPECT_EQ(page.is_lead(b), listed) << b;
  }
}

// Every byte alone and every pair after a lead byte: the unit of Windows' table, and a failure
// where the table leaves the bytes undefined.
TEST_P(WindowsCodePageTables, EveryByteAndPairReadsAsWindowsReadsIt) {
  const unsigned cp = GetParam();
  const windows_code_pages::code_page& page = Page(cp);
  int defined = 0;
  for (int b = 0; b < 256; ++b) {
    for (int t = 0; t < (page.is_lead(b) ? 256 : 1); ++t) {
      const std::string bytes = page.is_lead(b)
                                    ? std::string{static_cast<char>(b), static_cast<char>(t)}
                                    : std::string(1, static_cast<char>(b));
      const std::vector<UChar> expected = WindowsReads(page, bytes);
      defined += !expected.empty();
      ASSERT_EQ(expected, ServiceReads(cp, bytes)) << cp << ' ' << b << ' ' << t;
    }
  }
  EXPECT_EQ(static_cast<int>(page.to_wide.size()), defined) << "every entry of the table";
}

// Every unit alone, without and with best fit: the bytes of Windows' table, the default
// character (reported as used) for a unit the table lacks. A surrogate is no character alone,
// a pair one character that no table holds.
TEST_P(WindowsCodePageTables, EveryUnitWritesAsWindowsWritesIt) {
  const unsigned cp = GetParam();
  const windows_code_pages::code_page& page = Page(cp);
  for (bool best_fit : {false, true}) {
    int best_fits = 0;
    for (unsigned u = 0; u < 0x10000; ++u) {
      const UChar unit = static_cast<UChar>(u);
      std::string exact;
      const bool lacks =
          best_fit ? page.from_wide.count(unit) == 0 : !page.writes_exactly(unit, &exact);
      const Written expected = {page.writes(unit, best_fit), lacks};
      best_fits += best_fit && !page.writes_exactly(unit, &exact) && !lacks;
      ASSERT_EQ(expected, ServiceWrites(cp, best_fit ? kBestFit : kExact, {unit}))
          << cp << " unit " << u << (best_fit ? " with best fit" : "");
    }
    const Written one_default = {"?", true};
    EXPECT_EQ(one_default, ServiceWrites(cp, best_fit ? kBestFit : kExact, {0xD83D, 0xDE00}));
    if (best_fit) {
      EXPECT_GT(best_fits, 80) << "characters written as their best fit";
    }
  }
}

// Text of the code page's characters, and now and then bytes or units that are none: a string
// reads and writes as the concatenation of its characters.
TEST_P(WindowsCodePageTables, RandomStringsConvertAsWindowsConvertsThem) {
  const unsigned cp = GetParam();
  const windows_code_pages::code_page& page = Page(cp);
  std::vector<windows_code_pages::code> codes;
  for (const auto& entry : page.to_wide) codes.push_back(entry.first);
  std::mt19937 random(cp);
  for (int round = 0; round < 300; ++round) {
    std::string bytes;
    std::vector<UChar> units;
    for (int i = 1 + static_cast<int>(random() % 40); i > 0; --i) {
      const windows_code_pages::code c = codes[random() % codes.size()];
      bytes += windows_code_pages::bytes_of(c);
      units.push_back(page.to_wide.at(c));
    }
    ASSERT_EQ(units, ServiceReads(cp, bytes)) << cp;
    if (round % 3 == 0) {
      std::string broken = bytes;
      broken.insert(random() % (broken.size() + 1), 1, static_cast<char>(random() % 256));
      ASSERT_EQ(WindowsReads(page, broken), ServiceReads(cp, broken)) << cp;
    }
    Written expected = {"", false};
    for (int i = 0; i < 3; ++i) units.push_back(static_cast<UChar>(0x20 + random() % 0xD000));
    for (UChar unit : units) {
      expected.bytes += page.writes(unit, true);
      expected.used_default = expected.used_default || page.from_wide.count(unit) == 0;
    }
    ASSERT_EQ(expected, ServiceWrites(cp, kBestFit & ~WC_COMPOSITECHECK, units)) << cp;
  }
}

TEST_P(WindowsCodePageTables, BlockConversionsGoCharacterByCharacterAsWindowsDoes) {
  const windows_code_pages::code_page& page = Page(GetParam());
  CheckBlockConversions(
      GetParam(), [&page](const std::string& bytes) { return WindowsReads(page, bytes); },
      [&page](UChar unit) { return page.writes(unit, true); });
}

INSTANTIATE_TEST_SUITE_P(WindowsCodePages, WindowsCodePageTables,
                         ::testing::ValuesIn(windows_code_pages::numbers));

// --- every code page -----------------------------------------------------------------------

class AllCodePageTables : public ::testing::TestWithParam<unsigned> {};

// Narrowing gives the lowest byte that widens to the character, the default for every other
// character (all of the Basic Multilingual Plane asked).
TEST_P(AllCodePageTables, NarrowingFindsTheLowestByteThatWidensToTheCharacter) {
  const unsigned cp = GetParam();
  if (cp > 9999) GTEST_SKIP() << "names take code pages of at most four digits";
  const std::string name = "English_United States." + std::to_string(cp);
  std::unique_ptr<_Locale_ctype, void (*)(_Locale_ctype*)> handle(_Locale_open_ctype(name.c_str()),
                                                                  _Locale_close_ctype);
  ASSERT_TRUE(handle) << name;
  std::vector<int> lowest(0x10000, -1);
  for (int b = 255; b >= 0; --b) {
    const unsigned short wc = _Locale_widen_byte(handle.get(), static_cast<char>(b));
    if (wc != _Locale_NOT_A_CHARACTER) lowest[wc] = b;
  }
  int narrowed = 0;
  for (unsigned wc = 0; wc < 0x10000; ++wc) {
    const char got = _Locale_narrow_wide(handle.get(), static_cast<unsigned short>(wc), '@');
    const char expected = lowest[wc] < 0 ? '@' : static_cast<char>(lowest[wc]);
    ASSERT_EQ(expected, got) << cp << " character " << wc;
    narrowed += lowest[wc] >= 0;
  }
  EXPECT_GE(narrowed, 128);
}

INSTANTIATE_TEST_SUITE_P(ConverterCodePages, AllCodePageTables,
                         ::testing::ValuesIn(kConverterCodePages));
INSTANTIATE_TEST_SUITE_P(WindowsCodePages, AllCodePageTables,
                         ::testing::ValuesIn(windows_code_pages::numbers));

TEST(CodePageTablesShared, ThreadsAskingAtOnceGetTheOneTable) {
  const unsigned cp = 1250;
  std::vector<const from_wide_table*> seen(6);
  std::vector<std::thread> threads;
  // Even threads ask for the exact table and odd ones for best fit. Each writes only its own
  // element, so no lock is needed, and i is captured by value because the loop goes on changing
  // it.
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = from_wide_table_of(cp, i % 2 != 0); });
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < seen.size(); ++i) {
    ASSERT_NE(nullptr, seen[i]);
    // Threads 2 and 4 are held against thread 0, and threads 3 and 5 against thread 1.
    EXPECT_EQ(seen[i % 2], seen[i]);
  }
  EXPECT_NE(seen[0], seen[1]) << "best fit has a table of its own";
}

TEST(CodePageTablesShared, Utf8AndUnknownCodePagesHaveNone) {
  // Null means that there is no table, so a caller has to test the pointer before using its
  // fields.
  for (unsigned cp : {0u, 65001u, 12345u}) {
    EXPECT_EQ(nullptr, to_wide_table_of(cp)) << cp;
    EXPECT_EQ(nullptr, from_wide_table_of(cp, false)) << cp;
  }
}

}  // namespace
