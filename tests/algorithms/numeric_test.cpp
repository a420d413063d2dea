// accumulate, inner_product, partial_sum and adjacent_difference against the host's, with
// their operations given and not, in place and through single-pass iterators.
#include <gtest/gtest.h>

#include <vek/numeric>

#include <functional>
#include <iterator>
#include <numeric>
#include <string>
#include <vector>

#include "algorithms/algo_test_support.h"

namespace {

using algo_test::ForEachInput;
using algo_test::InputRange;
using algo_test::OutputIter;
using algo_test::Shape;

// Wide enough that no sum or product of the inputs overflows.
std::vector<long long> Widened(const std::vector<int>& v) {
  return std::vector<long long>(v.begin(), v.end());
}

TEST(Numeric, AccumulateAndInnerProductMatchTheHost) {
  ForEachInput([](const std::vector<int>& ints, Shape) {
    const std::vector<long long> v = Widened(ints);
    EXPECT_EQ(vek::accumulate(v.begin(), v.end(), 0L), std::accumulate(v.begin(), v.end(), 0L));
    EXPECT_EQ(vek::accumulate(v.begin(), v.end(), 1LL, std::bit_xor<long long>()),
              std::accumulate(v.begin(), v.end(), 1LL, std::bit_xor<long long>()));
    InputRange<long long> r(v);
    EXPECT_EQ(vek::accumulate(r.begin(), r.end(), 0.5), std::accumulate(v.begin(), v.end(), 0.5));
    EXPECT_EQ(vek::inner_product(v.begin(), v.end(), v.rbegin(), 0LL),
              std::inner_product(v.begin(), v.end(), v.rbegin(), 0LL));
    EXPECT_EQ(vek::inner_product(v.begin(), v.end(), v.begin(), 0L, std::bit_or<long>(),
                                 std::minus<long>()),
              std::inner_product(v.begin(), v.end(), v.begin(), 0L, std::bit_or<long>(),
                                 std::minus<long>()));
  });
}

// The result type is that of the initial value; the product of the elements is not cut to
// the type of either before it is added.
TEST(Numeric, InitialValueSetsTheType) {
  const std::vector<short> s = {300, 300, 300};
  EXPECT_EQ(vek::inner_product(s.begin(), s.end(), s.begin(), 0L), 270000L);
  EXPECT_EQ(vek::accumulate(s.begin(), s.end(), 0L), 900L);
  const std::vector<std::string> words = {"a", "b", "c"};
  EXPECT_EQ(vek::accumulate(words.begin(), words.end(), std::string(">")), ">abc");
  const std::vector<double> d = {0.5, 0.25};
  EXPECT_EQ(vek::accumulate(d.begin(), d.end(), 0), 0);  // int accumulator truncates, like the host
  EXPECT_EQ(std::accumulate(d.begin(), d.end(), 0), 0);
}

TEST(Numeric, PartialSumAndAdjacentDifferenceMatchTheHost) {
  ForEachInput([](const std::vector<int>& ints, Shape) {
    const std::vector<long long> v = Widened(ints);
    std::vector<long long> mine, host;
    vek::partial_sum(v.begin(), v.end(), std::back_inserter(mine));
    std::partial_sum(v.begin(), v.end(), std::back_inserter(host));
    EXPECT_EQ(mine, host);
    mine.clear(), host.clear();
    vek::partial_sum(v.begin(), v.end(), std::back_inserter(mine), std::bit_xor<long long>());
    std::partial_sum(v.begin(), v.end(), std::back_inserter(host), std::bit_xor<long long>());
    EXPECT_EQ(mine, host);
    mine.clear(), host.clear();
    InputRange<long long> r(v);
    vek::adjacent_difference(r.begin(), r.end(), OutputIter<long long>(&mine));
    std::adjacent_difference(v.begin(), v.end(), std::back_inserter(host));
    EXPECT_EQ(mine, host);
    mine.clear(), host.clear();
    vek::adjacent_difference(v.begin(), v.end(), std::back_inserter(mine), std::plus<long long>());
    std::adjacent_difference(v.begin(), v.end(), std::back_inserter(host), std::plus<long long>());
    EXPECT_EQ(mine, host);
    // In place, where each output overwrites the input it came from.
    std::vector<long long> a = v, b = v;
    EXPECT_EQ(vek::partial_sum(a.begin(), a.end(), a.begin()), a.end());
    std::partial_sum(b.begin(), b.end(), b.begin());
    EXPECT_EQ(a, b);
    EXPECT_EQ(vek::adjacent_difference(a.begin(), a.end(), a.begin()), a.end());
    EXPECT_EQ(a, v);  // the difference undoes the sum
  });
}

}  // namespace
