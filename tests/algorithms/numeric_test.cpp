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

typedef std::vector<long long> Wide;
typedef std::back_insert_iterator<Wide> WideOut;
typedef Wide::const_iterator WideIter;

// Runs both libraries' forms of one operation into fresh outputs and compares them.
void ExpectSameOutput(const Wide& v, const std::function<void(WideIter, WideIter, WideOut)>& mine,
                      const std::function<void(WideIter, WideIter, WideOut)>& host) {
  Wide a, b;
  mine(v.begin(), v.end(), std::back_inserter(a));
  host(v.begin(), v.end(), std::back_inserter(b));
  EXPECT_EQ(a, b);
}

TEST(Numeric, PartialSumAndAdjacentDifferenceMatchTheHost) {
  ForEachInput([](const std::vector<int>& ints, Shape) {
    const Wide v = Widened(ints);
    ExpectSameOutput(
        v, [](auto... a) { vek::partial_sum(a...); }, [](auto... a) { std::partial_sum(a...); });
    ExpectSameOutput(
        v, [](auto... a) { vek::partial_sum(a..., std::bit_xor<long long>()); },
        [](auto... a) { std::partial_sum(a..., std::bit_xor<long long>()); });
    ExpectSameOutput(
        v, [](auto... a) { vek::adjacent_difference(a...); },
        [](auto... a) { std::adjacent_difference(a...); });
    ExpectSameOutput(
        v, [](auto... a) { vek::adjacent_difference(a..., std::plus<long long>()); },
        [](auto... a) { std::adjacent_difference(a..., std::plus<long long>()); });
    // Through single-pass iterators at both ends.
    Wide once, host;
    InputRange<long long> r(v);
    vek::adjacent_difference(r.begin(), r.end(), OutputIter<long long>(&once));
    std::adjacent_difference(v.begin(), v.end(), std::back_inserter(host));
    EXPECT_EQ(once, host);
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
