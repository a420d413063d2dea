// Integer input against the host library's num_get over random texts: signs, base prefixes,
// digits of every base, overflowing lengths and trailing characters, in every base mode and
// at every target width. The one rule that differs: a read that finds no number leaves the
// target untouched here, where the host stores 0.
#include <gtest/gtest.h>

#include <iterator>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <string>

#include "num_get_test.h"

namespace {

using vek::ios_base;

std::string random_number_text(std::mt19937& rng) {
  auto pick = [&](unsigned n) { return rng() % n; };
  const char* signs[] = {"", "", "-", "+"};
  const char* prefixes[] = {"", "", "0", "0x", "0X", "00"};
  const char digits[] = "0123456789abcdefABCDEFxg";
  std::string s = signs[pick(4)];
  s += prefixes[pick(6)];
  size_t n = pick(5) == 0 ? pick(40) : pick(12);
  for (size_t i = 0; i < n; ++i) s += digits[pick(pick(4) == 0 ? 24 : 10)];
  if (pick(3) == 0) s += " 7";
  return s;
}

template <class T>
struct HostRead {
  std::ios_base::iostate err;
  T value;
  size_t consumed;
};

template <class T>
HostRead<T> host_read(const std::string& text, std::ios_base::fmtflags base) {
  std::istringstream is(text);
  is.flags(base);
  std::ios_base::iostate err = std::ios_base::goodbit;
  T v = T(77);
  std::istreambuf_iterator<char> it(is), end;
  it = std::use_facet<std::num_get<char> >(is.getloc()).get(it, end, is, err, v);
  size_t consumed = text.size();
  if (it != end)
    consumed =
        static_cast<size_t>(is.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in));
  return HostRead<T>{err, v, consumed};
}

int host_bits(std::ios_base::iostate s) {
  return ((s & std::ios_base::failbit) ? ios_base::failbit : 0) |
         ((s & std::ios_base::eofbit) ? ios_base::eofbit : 0);
}

template <class T>
void compare_width(std::mt19937& rng, int rounds) {
  const ios_base::fmtflags vek_bases[] = {ios_base::dec, ios_base::hex, ios_base::oct, 0};
  const std::ios_base::fmtflags std_bases[] = {std::ios_base::dec, std::ios_base::hex,
                                               std::ios_base::oct, std::ios_base::fmtflags(0)};
  for (int i = 0; i < rounds; ++i) {
    std::string text = random_number_text(rng);
    int b = static_cast<int>(rng() % 4);
    vek_test::Got<T> mine = vek_test::get<char>(text, vek_bases[b], T(77));
    HostRead<T> host = host_read<T>(text, std_bases[b]);
    const bool mine_failed = (mine.err & ios_base::failbit) != 0;
    const bool host_failed = (host.err & std::ios_base::failbit) != 0;
    if (mine_failed && host_failed && mine.value == T(77) && host.value == T(0)) {
      // A read that finds no number leaves the target untouched here; the host stores 0.
      EXPECT_EQ(mine.err, host_bits(host.err)) << text;
      EXPECT_EQ(mine.consumed, host.consumed) << text;
      continue;
    }
    ASSERT_EQ(mine.err, host_bits(host.err)) << '"' << text << "\" base " << b;
    ASSERT_EQ(mine.value, host.value) << '"' << text << "\" base " << b;
    ASSERT_EQ(mine.consumed, host.consumed) << '"' << text << "\" base " << b;
  }
}

TEST(NumGetDifferential, IntegersAgreeWithTheHostLibrary) {
  std::mt19937 rng(31);
  compare_width<long>(rng, 20000);
  compare_width<unsigned short>(rng, 20000);
  compare_width<unsigned int>(rng, 20000);
  compare_width<unsigned long>(rng, 20000);
  compare_width<long long>(rng, 20000);
  compare_width<unsigned long long>(rng, 20000);
}

}  // namespace
