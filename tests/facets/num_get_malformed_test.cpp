// Random, mostly malformed input through every num_get read: nothing is read past the end,
// the state holds only failbit and eofbit, and eofbit is set exactly when the input ran out.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "num_get_test.h"

namespace {

using vek::ios_base;

// Builds strings of 0 to 29 characters from digits, letters, signs, separators and two bytes above
// 127, then reads each one as eleven target types through check_read. Locale, flags and refill
// length are drawn afresh for each string, from one generator per test. The seeds are fixed, so a
// failing string turns up again on the next run.
std::string random_junk(std::mt19937& rng) {
  static const char alphabet[] = "0123456789abcdefxXtrueflsE+-.,, \xff\x80";
  std::string s;
  size_t n = rng() % 30;
  // The subtraction leaves the literal's terminating zero out of the draw.
  for (size_t i = 0; i < n; ++i) s += alphabet[rng() % (sizeof alphabet - 1)];
  return s;
}

template <class C, class T>
void check_read(const std::string& text, ios_base::fmtflags flags, size_t run,
                const vek::locale& loc) {
  vek_test::Got<T> r = vek_test::get<C>(text, flags, T(), run, loc);
  // A failed ASSERT leaves only check_read, so the sweep goes on with the next type.
  ASSERT_LE(r.consumed, text.size()) << text;
  ASSERT_EQ(r.err & ~(ios_base::failbit | ios_base::eofbit), 0) << text;
  // Empty text counts as used up at once: 0 of 0 characters consumed, so eofbit is required.
  ASSERT_EQ((r.err & ios_base::eofbit) != 0, r.consumed == text.size()) << text;
}

template <class C>
void check_every_read(std::mt19937& rng, int rounds) {
  const vek::locale locales[] = {vek::locale::classic(), vek_test::input_locale<C>("\3"),
                                 vek_test::input_locale<C>("\1\2", C('.'), C(','))};
  const ios_base::fmtflags flag_sets[] = {ios_base::dec, ios_base::hex, 0,
                                          ios_base::dec | ios_base::boolalpha};
  for (int i = 0; i < rounds; ++i) {
    std::string text = random_junk(rng);
    const vek::locale& loc = locales[rng() % 3];
    ios_base::fmtflags flags = flag_sets[rng() % 4];
    // Runs of 1 to 4 characters put refills inside most of the longer numbers.
    size_t run = 1 + rng() % 4;
    check_read<C, bool>(text, flags, run, loc);
    check_read<C, long>(text, flags, run, loc);
    check_read<C, unsigned short>(text, flags, run, loc);
    check_read<C, unsigned int>(text, flags, run, loc);
    check_read<C, unsigned long>(text, flags, run, loc);
    check_read<C, long long>(text, flags, run, loc);
    check_read<C, unsigned long long>(text, flags, run, loc);
    check_read<C, void*>(text, flags, run, loc);
    check_read<C, float>(text, flags, run, loc);
    check_read<C, double>(text, flags, run, loc);
    check_read<C, long double>(text, flags, run, loc);
  }
}

TEST(NumGetMalformed, NarrowReadsStayInsideTheInput) {
  std::mt19937 rng(404);
  check_every_read<char>(rng, 3000);
}

TEST(NumGetMalformed, WideReadsStayInsideTheInput) {
  std::mt19937 rng(405);
  check_every_read<unsigned short>(rng, 3000);
}

}  // namespace
