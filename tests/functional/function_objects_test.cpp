// The arithmetic, comparison and logical function objects beside the host's, the operator
// each one applies, and the negators, binders and function pointer adapters over them.
#include <gtest/gtest.h>

#include <vek/functional>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "functional/function_types.h"

namespace {

using vek_test::has_binary_types;
using vek_test::has_unary_types;

// The seed is fixed, so every call returns the same 306 pairs and a failing pair turns up again on
// the next run. No right operand is zero, which the divides and modulus checks depend on; a new
// fixed pair must keep to that.
std::vector<std::pair<int, int> > operand_pairs() {
  std::mt19937 rng(11);
  // Equal operands separate the strict comparisons from the others. The mixed signs pin down
  // truncation toward zero: 7 / -3 is -2 with remainder 1, and -7 / 3 is -2 with remainder -1.
  std::vector<std::pair<int, int> > v = {{0, 1}, {1, 1}, {-1, 1}, {7, -3}, {-7, 3}, {5, 5}};
  for (int i = 0; i < 300; ++i) {
    // The remainder is unsigned, so it becomes an int before 1000 is taken off; subtracting first
    // would wrap for remainders below 1000. The range is -1000 to 1000.
    int a = static_cast<int>(rng() % 2001) - 1000;
    int b = static_cast<int>(rng() % 2001) - 1000;
    v.push_back(std::make_pair(a, b == 0 ? 1 : b));  // the right operand also divides
  }
  return v;
}

// Each binary function object of the library beside the host's of the same name, as plain
// callables on ints, so that one table drives them all.
struct BinaryCase {
  const char* name;
  // The bool results of the comparison and logical objects convert to 0 or 1 here, which lets them
  // share a signature with the arithmetic ones.
  std::function<int(int, int)> vek_op, host_op;
};
std::vector<BinaryCase> binary_cases() {
  return {
      {"plus", vek::plus<int>(), std::plus<int>()},
      {"minus", vek::minus<int>(), std::minus<int>()},
      {"multiplies", vek::multiplies<int>(), std::multiplies<int>()},
      {"divides", vek::divides<int>(), std::divides<int>()},
      {"modulus", vek::modulus<int>(), std::modulus<int>()},
      {"equal_to", vek::equal_to<int>(), std::equal_to<int>()},
      {"not_equal_to", vek::not_equal_to<int>(), std::not_equal_to<int>()},
      {"greater", vek::greater<int>(), std::greater<int>()},
      {"less", vek::less<int>(), std::less<int>()},
      {"greater_equal", vek::greater_equal<int>(), std::greater_equal<int>()},
      {"less_equal", vek::less_equal<int>(), std::less_equal<int>()},
      {"logical_and", vek::logical_and<int>(), std::logical_and<int>()},
      {"logical_or", vek::logical_or<int>(), std::logical_or<int>()},
  };
}

TEST(FunctionObjects, BinaryOnesMatchTheHost) {
  std::vector<std::pair<int, int> > operands = operand_pairs();
  for (const BinaryCase& c : binary_cases())
    for (const std::pair<int, int>& p : operands)
      EXPECT_EQ(c.vek_op(p.first, p.second), c.host_op(p.first, p.second))
          << c.name << '(' << p.first << ", " << p.second << ')';
}

// Only the left operand of each pair is used. The pair {0, 1} supplies the zero for which
// logical_not yields true.
TEST(FunctionObjects, UnaryOnesMatchTheHost) {
  for (const std::pair<int, int>& p : operand_pairs()) {
    EXPECT_EQ(vek::negate<int>()(p.first), std::negate<int>()(p.first));
    EXPECT_EQ(vek::logical_not<int>()(p.first), std::logical_not<int>()(p.first));
  }
  // Concatenation depends on operand order, which a sum of ints could not show.
  EXPECT_EQ(vek::plus<std::string>()("ab", "cd"), "abcd");
  // A quotient computed in int would be 0 here.
  EXPECT_DOUBLE_EQ(vek::divides<double>()(1.0, 4.0), 0.25);
}

// A value whose comparison operators record which one was applied: each comparison object
// must use the operator it is named after, as a type may define them all.
struct Probe {
  int v;
};
// Holds the operator applied last. It is shared by all the Probe operators, so a test must clear
// it before each comparison it wants to observe.
std::string used;
// Passes the result through unchanged, so each operator below can note its name and answer in one
// expression.
bool record(const char* op, bool result) {
  used = op;
  return result;
}
// Each operator compares the ints directly and not through another Probe operator, which would
// overwrite the recorded name.
bool operator==(Probe x, Probe y) { return record("==", x.v == y.v); }
bool operator!=(Probe x, Probe y) { return record("!=", x.v != y.v); }
bool operator<(Probe x, Probe y) { return record("<", x.v < y.v); }
bool operator>(Probe x, Probe y) { return record(">", x.v > y.v); }
bool operator<=(Probe x, Probe y) { return record("<=", x.v <= y.v); }
bool operator>=(Probe x, Probe y) { return record(">=", x.v >= y.v); }

TEST(FunctionObjects, EachComparisonAppliesItsOwnOperator) {
  struct Case {
    const char* op;
    std::function<bool(Probe, Probe)> compare;
    // The same comparison on plain ints, giving the expected answer without touching the record.
    std::function<bool(int, int)> model;
  };
  const Case cases[] = {
      {"==", vek::equal_to<Probe>(), std::equal_to<int>()},
      {"!=", vek::not_equal_to<Probe>(), std::not_equal_to<int>()},
      {">", vek::greater<Probe>(), std::greater<int>()},
      {"<", vek::less<Probe>(), std::less<int>()},
      {">=", vek::greater_equal<Probe>(), std::greater_equal<int>()},
      {"<=", vek::less_equal<Probe>(), std::less_equal<int>()},
  };
  for (const Case& c : cases) {
    // Against a left operand of 1 these give greater, equal and less. For ">" the answers are
    // true, false, false, so an object that swapped its operands would fail even with the right
    // operator recorded.
    for (int right : {0, 1, 2}) {
      // Without this, an object that applied no Probe operator could pass on the name left by the
      // previous round.
      used.clear();
      bool result = c.compare(Probe{1}, Probe{right});
      EXPECT_EQ(used, c.op);
      EXPECT_EQ(result, c.model(1, right)) << c.op << ' ' << right;
    }
  }
}

short twice(short x) { return static_cast<short>(2 * x); }
// The two parameter types differ on purpose of the type checks below: an adapter that mixed up
// first and second argument would show. The divisor d must not be zero.
bool divisible(long x, int d) { return x % d == 0; }

// Each function object and adapter declares the types of its arguments and result.
static_assert(has_binary_types<vek::plus<double>, double, double, double>, "");
static_assert(has_binary_types<vek::modulus<long>, long, long, long>, "");
static_assert(has_binary_types<vek::less_equal<std::string>, std::string, std::string, bool>, "");
static_assert(has_binary_types<vek::logical_or<int>, int, int, bool>, "");
static_assert(has_unary_types<vek::negate<int>, int, int>, "");
static_assert(has_unary_types<vek::logical_not<char>, char, bool>, "");
static_assert(has_unary_types<vek::unary_negate<vek::logical_not<int> >, int, bool>, "");
static_assert(has_binary_types<vek::binary_negate<vek::less<int> >, int, int, bool>, "");
// A binder's remaining argument has the type of the operand left open: the second for binder1st,
// the first for binder2nd. In the next check that is long, not the int of the bound divisor.
static_assert(has_unary_types<vek::binder1st<vek::minus<long> >, long, long>, "");
static_assert(
    has_unary_types<vek::binder2nd<vek::pointer_to_binary_function<long, int, bool> >, long, bool>,
    "");
static_assert(has_unary_types<vek::pointer_to_unary_function<short, short>, short, short>, "");
static_assert(has_binary_types<vek::pointer_to_binary_function<long, int, bool>, long, int, bool>,
              "");
static_assert(std::is_same<decltype(vek::ptr_fun(twice)),
                           vek::pointer_to_unary_function<short, short> >::value,
              "ptr_fun of a unary function");
static_assert(std::is_same<decltype(vek::ptr_fun(divisible)),
                           vek::pointer_to_binary_function<long, int, bool> >::value,
              "ptr_fun of a binary function");

// Negators and binders over every binary function object: not2 inverts the truth of the
// result, bind1st fixes the left operand and bind2nd the right one.
TEST(FunctionAdapters, NegateAndBindEveryOperation) {
  std::vector<std::pair<int, int> > operands = operand_pairs();
  for (const std::pair<int, int>& p : operands) {
    const int a = p.first, b = p.second;
    // Subtraction tells the two binders apart: for 7 and -3 both lines must give 10, while a
    // binder fixing the wrong side would give -10.
    EXPECT_EQ(vek::bind1st(vek::minus<int>(), a)(b), a - b);
    EXPECT_EQ(vek::bind2nd(vek::minus<int>(), b)(a), a - b);
    EXPECT_EQ(vek::bind1st(vek::divides<int>(), a)(b), a / b);
    EXPECT_EQ(vek::bind2nd(vek::modulus<int>(), b)(a), a % b);
    EXPECT_EQ(vek::bind1st(vek::less<int>(), a)(b), a < b);
    EXPECT_EQ(vek::bind2nd(vek::less<int>(), b)(a), a < b);
    EXPECT_EQ(vek::not2(vek::less<int>())(a, b), !(a < b));
    EXPECT_EQ(vek::not2(vek::equal_to<int>())(a, b), a != b);
    // Adapters nest because a binder declares its own argument type, which not1 needs from the
    // object it wraps.
    EXPECT_EQ(vek::not1(vek::bind2nd(vek::greater<int>(), b))(a), !(a > b));
    EXPECT_EQ(vek::not1(vek::logical_not<int>())(a), a != 0);
    EXPECT_EQ(vek::bind2nd(vek::ptr_fun(divisible), b)(a), a % b == 0);
  }
}

// The binders convert the value bound to the operation's argument type when they are made.
TEST(FunctionAdapters, BoundValueTakesTheArgumentType) {
  // 2.9 becomes the int 2, so the call below adds 1 and 2.
  vek::binder2nd<vek::plus<int> > add_two = vek::bind2nd(vek::plus<int>(), 2.9);
  EXPECT_EQ(add_two(1), 3);
  vek::binder1st<vek::plus<std::string> > prefix = vek::bind1st(vek::plus<std::string>(), "pre-");
  EXPECT_EQ(prefix("fix"), "pre-fix");
}

// The adapters are ordinary function objects for the host's algorithms.
TEST(FunctionAdapters, DriveTheHostsAlgorithms) {
  std::mt19937 rng(3);
  std::vector<int> v(500);
  for (int& x : v) x = static_cast<int>(rng() % 100);
  EXPECT_EQ(std::count_if(v.begin(), v.end(), vek::bind2nd(vek::less<int>(), 50)),
            std::count_if(v.begin(), v.end(), [](int x) { return x < 50; }));
  EXPECT_EQ(std::count_if(v.begin(), v.end(), vek::not1(vek::bind2nd(vek::ptr_fun(divisible), 3))),
            std::count_if(v.begin(), v.end(), [](int x) { return x % 3 != 0; }));
  // Both copies start from the same values, and equal ints cannot be told apart, so the
  // unspecified order of ties in std::sort does not affect the comparison.
  std::vector<int> sorted = v, host_sorted = v;
  std::sort(sorted.begin(), sorted.end(), vek::greater<int>());
  std::sort(host_sorted.begin(), host_sorted.end(), std::greater<int>());
  EXPECT_EQ(sorted, host_sorted);
  // Negating greater_equal gives a strict less-than, as std::sort requires. Negating greater would
  // give less-or-equal, which is true for equal elements and breaks that requirement; 500 values
  // drawn from 100 are sure to contain duplicates.
  std::sort(sorted.begin(), sorted.end(), vek::not2(vek::greater_equal<int>()));
  EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
  // The outputs are sized beforehand because transform assigns through the iterator and does not
  // append. The inputs are 0 to 99, so both the conversion to short and the doubling, at most 198,
  // fit.
  std::vector<short> doubled(v.size()), host_doubled(v.size());
  std::transform(v.begin(), v.end(), doubled.begin(), vek::ptr_fun(twice));
  std::transform(v.begin(), v.end(), host_doubled.begin(), [](int x) { return twice(x); });
  EXPECT_EQ(doubled, host_doubled);
}

}  // namespace
