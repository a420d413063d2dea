// numeric_limits: every member of every arithmetic type beside the host's, and the special
// values beside the patterns the library exports.
#include <vek/limits>
#include <vek/locale>

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <type_traits>

namespace {

// Each case: the type whose vek limits are checked, and the host type holding the same
// values. long double is a double in this library, so its reference is the host's double.
template <class T, class Ref = T>
struct LimitsCase {
  typedef T type;
  typedef Ref reference;
};

template <class C>
class NumericLimits : public ::testing::Test {};

typedef ::testing::Types<
    LimitsCase<bool>, LimitsCase<char>, LimitsCase<signed char>, LimitsCase<unsigned char>,
    LimitsCase<wchar_t>, LimitsCase<char16_t>, LimitsCase<char32_t>, LimitsCase<short>,
    LimitsCase<unsigned short>, LimitsCase<int>, LimitsCase<unsigned int>, LimitsCase<long>,
    LimitsCase<unsigned long>, LimitsCase<long long>, LimitsCase<unsigned long long>,
    LimitsCase<float>, LimitsCase<double>, LimitsCase<long double, double>, LimitsCase<const int>,
    LimitsCase<volatile double>, LimitsCase<const volatile long>>
    AllArithmeticTypes;
TYPED_TEST_SUITE(NumericLimits, AllArithmeticTypes);

// The value members, read in constant expressions so that a member that is not a constant
// fails to compile.
// clang-format off
#define VALUE_MEMBERS(X)                                                                    \
  X(is_specialized) X(is_signed) X(is_integer) X(is_exact) X(has_infinity) X(has_quiet_NaN) \
  X(has_signaling_NaN) X(has_denorm_loss) X(is_iec559) X(is_bounded) X(is_modulo) X(traps)  \
  X(tinyness_before) X(digits) X(digits10) X(max_digits10) X(radix) X(min_exponent)         \
  X(min_exponent10) X(max_exponent) X(max_exponent10) X(has_denorm) X(round_style)
// clang-format on
#define EXPECT_SAME_VALUE(m)               \
  {                                        \
    constexpr int vek_value = int(V::m);   \
    EXPECT_EQ(vek_value, int(H::m)) << #m; \
  }

TYPED_TEST(NumericLimits, ValueMembersMatchTheHost) {
  typedef vek::numeric_limits<typename TypeParam::type> V;
  typedef std::numeric_limits<typename TypeParam::reference> H;
  VALUE_MEMBERS(EXPECT_SAME_VALUE)
}

// The members are constants of the standard's types.
TYPED_TEST(NumericLimits, MemberTypes) {
  typedef vek::numeric_limits<typename TypeParam::type> V;
  EXPECT_TRUE((std::is_same<decltype(V::is_signed), const bool>::value));
  EXPECT_TRUE((std::is_same<decltype(V::digits), const int>::value));
  EXPECT_TRUE((std::is_same<decltype(V::has_denorm), const vek::float_denorm_style>::value));
  EXPECT_TRUE((std::is_same<decltype(V::round_style), const vek::float_round_style>::value));
  typedef typename std::remove_cv<typename TypeParam::type>::type Plain;
  EXPECT_TRUE((std::is_same<decltype(V::max()), Plain>::value));
  EXPECT_TRUE((std::is_same<decltype(V::quiet_NaN()), Plain>::value));
  // An address of a member can be taken: each is defined, not only declared.
  const int* digits = &V::digits;
  EXPECT_EQ(*digits, V::digits);
}

#define FUNCTION_MEMBERS(X) \
  X(min) X(max) X(lowest) X(epsilon) X(round_error) X(denorm_min) X(infinity)
#define EXPECT_SAME_FUNCTION_VALUE(f)          \
  {                                            \
    constexpr T vek_value = V::f();            \
    EXPECT_TRUE(vek_value == T(H::f())) << #f; \
  }

// Values compared by equality, which also holds between the vek long double and the host
// double it is converted from. The NaNs are checked against the exported patterns below.
TYPED_TEST(NumericLimits, FunctionValuesMatchTheHost) {
  typedef typename std::remove_cv<typename TypeParam::type>::type T;
  typedef vek::numeric_limits<typename TypeParam::type> V;
  typedef std::numeric_limits<typename TypeParam::reference> H;
  FUNCTION_MEMBERS(EXPECT_SAME_FUNCTION_VALUE)
  if (!V::has_quiet_NaN) {
    EXPECT_TRUE(V::quiet_NaN() == T(H::quiet_NaN()));
    EXPECT_TRUE(V::signaling_NaN() == T(H::signaling_NaN()));
  }
}

// The primary template describes a type the library does not know.
TEST(NumericLimits, PrimaryTemplateIsUnspecialised) {
  struct Opaque {
    int v = 7;
  };
  typedef vek::numeric_limits<Opaque> V;
  EXPECT_FALSE(V::is_specialized);
  EXPECT_FALSE(V::is_bounded || V::is_iec559 || V::is_integer || V::traps);
  EXPECT_EQ(V::digits + V::radix + V::max_exponent, 0);
  EXPECT_EQ(V::has_denorm, vek::denorm_absent);
  EXPECT_EQ(V::round_style, vek::round_toward_zero);
  EXPECT_EQ(V::max().v, 7);
  EXPECT_EQ(V::quiet_NaN().v, 7);
}

// clang-format off
#define STYLE_ENUMERATORS(X)                                                              \
  X(round_indeterminate) X(round_toward_zero) X(round_to_nearest) X(round_toward_infinity) \
  X(round_toward_neg_infinity) X(denorm_indeterminate) X(denorm_absent) X(denorm_present)
// clang-format on
#define EXPECT_SAME_ENUMERATOR(e) EXPECT_EQ(int(vek::e), int(std::e)) << #e;

TEST(NumericLimits, StyleEnumeratorValues) { STYLE_ENUMERATORS(EXPECT_SAME_ENUMERATOR); }

// Long, pointers and size_t share one width in both data models.
TEST(NumericLimits, FollowsTheDataModel) {
  EXPECT_EQ(size_t(vek::numeric_limits<unsigned long>::digits), sizeof(void*) * 8);
  EXPECT_EQ(size_t(vek::numeric_limits<long>::digits), sizeof(void*) * 8 - 1);
  EXPECT_EQ(size_t(vek::numeric_limits<size_t>::digits), sizeof(void*) * 8);
  EXPECT_EQ(vek::numeric_limits<long long>::digits, 63);
}

typedef vek::_LimG<bool> Exported;

unsigned FloatBits(float f) {
  unsigned u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
unsigned long long DoubleBits(double d) {
  unsigned long long u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}
unsigned FloatWord(const vek::_F_rep& r) { return r._M_word[0]; }
unsigned long long DoubleWords(const unsigned int* w) {
  return (static_cast<unsigned long long>(w[1]) << 32) | w[0];
}

// The special values as constants (no floating register touched, so a signalling pattern
// keeps its bits in either data model) and as values stored at run time.
TEST(NumericLimits, FloatSpecialValuesAreTheExportedPatterns) {
  typedef vek::numeric_limits<float> F;
  constexpr unsigned constant_bits[] = {__builtin_bit_cast(unsigned, F::infinity()),
                                        __builtin_bit_cast(unsigned, F::quiet_NaN()),
                                        __builtin_bit_cast(unsigned, F::signaling_NaN()),
                                        __builtin_bit_cast(unsigned, F::denorm_min())};
  const unsigned run_time_bits[] = {FloatBits(F::infinity()), FloatBits(F::quiet_NaN()),
                                    FloatBits(F::signaling_NaN()), FloatBits(F::denorm_min())};
  const unsigned exported[] = {FloatWord(Exported::_F_inf), FloatWord(Exported::_F_qNaN),
                               FloatWord(Exported::_F_sNaN), 1u};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(constant_bits[i], exported[i]) << i;
    EXPECT_EQ(run_time_bits[i], exported[i]) << i;
  }
}

TEST(NumericLimits, DoubleSpecialValuesAreTheExportedPatterns) {
  typedef vek::numeric_limits<double> D;
  typedef unsigned long long U;
  constexpr U constant_bits[] = {
      __builtin_bit_cast(U, D::infinity()), __builtin_bit_cast(U, D::quiet_NaN()),
      __builtin_bit_cast(U, D::signaling_NaN()), __builtin_bit_cast(U, D::denorm_min())};
  const U run_time_bits[] = {DoubleBits(D::infinity()), DoubleBits(D::quiet_NaN()),
                             DoubleBits(D::signaling_NaN()), DoubleBits(D::denorm_min())};
  const U exported[] = {DoubleWords(Exported::_D_inf._M_word),
                        DoubleWords(Exported::_D_qNaN._M_word),
                        DoubleWords(Exported::_D_sNaN._M_word), 1u};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(constant_bits[i], exported[i]) << i;
    EXPECT_EQ(run_time_bits[i], exported[i]) << i;
  }
}

// long double values are doubles widened: narrowed back they give the exported double
// patterns, whose upper two words are zero.
TEST(NumericLimits, LongDoubleSpecialValuesAreTheExportedPatterns) {
  typedef vek::numeric_limits<long double> L;
  typedef unsigned long long U;
  const U bits[] = {DoubleBits(double(L::infinity())), DoubleBits(double(L::quiet_NaN())),
                    DoubleBits(double(L::signaling_NaN())), DoubleBits(double(L::denorm_min()))};
  const U exported[] = {DoubleWords(Exported::_L_inf._M_word),
                        DoubleWords(Exported::_L_qNaN._M_word),
                        DoubleWords(Exported::_L_sNaN._M_word), 1u};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bits[i], exported[i]) << i;
  const vek::_L_rep* reps[] = {&Exported::_L_inf, &Exported::_L_qNaN, &Exported::_L_sNaN};
  for (const vek::_L_rep* r : reps) EXPECT_EQ(r->_M_word[2] | r->_M_word[3], 0u);
  EXPECT_TRUE(L::max() == (long double)std::numeric_limits<double>::max());
  EXPECT_TRUE(L::max() < std::numeric_limits<long double>::max() ||
              sizeof(long double) == sizeof(double));
}

// The infinities and NaNs behave as such in arithmetic. Results are stored in volatile
// doubles so that the x87 registers of ILP32 round them to double.
TEST(NumericLimits, SpecialValuesBehave) {
  typedef vek::numeric_limits<double> D;
  volatile double inf = D::infinity(), nan = D::quiet_NaN(), tiny = D::denorm_min();
  EXPECT_TRUE(inf > D::max());
  EXPECT_FALSE(nan == nan);
  volatile double half_tiny = tiny / 2, one_up = 1.0 + D::epsilon(),
                  half_up = 1.0 + D::epsilon() / 2;
  EXPECT_TRUE(tiny > 0.0 && half_tiny == 0.0);
  EXPECT_TRUE(one_up != 1.0 && half_up == 1.0);
  volatile float finf = vek::numeric_limits<float>::infinity();
  EXPECT_TRUE(finf > vek::numeric_limits<float>::max());
  volatile long double lnan = vek::numeric_limits<long double>::quiet_NaN();
  EXPECT_FALSE(lnan == lnan);
}

}  // namespace
