// The hash tables' bucket counts.
#include <vek/slist>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Primes = vek::_Vek_prime<bool>;

// Trial division up to the square root. The 64-bit divisor keeps d * d from wrapping for the
// 32-bit values tested here, where d stops near 65536.
bool IsPrime(uint64_t n) {
  if (n < 2) return false;
  for (uint64_t d = 2; d * d <= n; ++d)
    if (n % d == 0) return false;
  return true;
}

TEST(PrimeList, HoldsTheTwentyEightBucketCounts) {
  const unsigned int expected[] = {
      53u,        97u,        193u,       389u,       769u,        1543u,       3079u,
      6151u,      12289u,     24593u,     49157u,     98317u,      196613u,     393241u,
      786433u,    1572869u,   3145739u,   6291469u,   12582917u,   25165843u,   50331653u,
      100663319u, 201326611u, 402653189u, 805306457u, 1610612741u, 3221225473u, 4294967291u};
  // Ties the loop bound below to the real array size, so an added or dropped entry stops the
  // build.
  static_assert(sizeof(Primes::_M_list) == 28 * sizeof(unsigned int), "28 entries");
  for (int i = 0; i < 28; ++i) {
    EXPECT_EQ(expected[i], Primes::_M_list[i]) << i;
    EXPECT_TRUE(IsPrime(Primes::_M_list[i])) << Primes::_M_list[i];
    if (i > 0) {
      EXPECT_LT(Primes::_M_list[i - 1], Primes::_M_list[i]);
    }
  }
  // The sum still fits in 32 bits, so the loop tries 4294967292 to 4294967295 and shows that the
  // last entry is the largest 32-bit prime.
  for (uint64_t n = 4294967291u + 1; n < (uint64_t(1) << 32); ++n) EXPECT_FALSE(IsPrime(n));
}

TEST(PrimeList, NextPrimeIsTheFirstNotBelowTheRequest) {
  // Requests sit on an entry and just past it: 193 stays 193, while 194 moves on to 389.
  const struct {
    size_t request, buckets;
  } cases[] = {{0, 53},
               {1, 53},
               {53, 53},
               {54, 97},
               {193, 193},
               {194, 389},
               {100000, 196613},
               {3221225473u, 3221225473u},
               {3221225474u, 4294967291u},
               {4294967291u, 4294967291u}};
  for (const auto& c : cases) EXPECT_EQ(c.buckets, vek::__vek_next_prime(c.request)) << c.request;
}

}  // namespace
