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
TYPED_TEST(NumericLimits, ValueMembersMatchTheHost) {
  typedef vek::numeric_limits<typename TypeParam::type> V;
  typedef std::numeric_limits<typename TypeParam::reference> H;
  constexpr bool vek_flags[] = {V::is_specialized,    V::is_signed,       V::is_integer,
                                V::is_exact,          V::has_infinity,    V::has_quiet_NaN,
                                V::has_signaling_NaN, V::has_denorm_loss, V::is_iec559,
                                V::is_bounded,        V::is_modulo,       V::traps,
                                V::tinyness_before};
  constexpr bool host_flags[] = {H::is_specialized,    H::is_signed,       H::is_integer,
                                 H::is_exact,          H::has_infinity,    H::has_quiet_NaN,
                                 H::has_signaling_NaN, H::has_denorm_loss, H::is_iec559,
                                 H::is_bounded,        H::is_modulo,       H::traps,
                                 H::tinyness_before};
  const char* flag_names[] = {"is_specialized",    "is_signed",       "is_integer",
                              "is_exact",          "has_infinity",    "has_quiet_NaN",
                              "has_signaling_NaN", "has_denorm_loss", "is_iec559",
                              "is_bounded",        "is_modulo",       "traps",
                              "tinyness_before"};
  for (size_t i = 0; i < sizeof vek_flags; ++i)
    EXPECT_EQ(vek_flags[i], host_flags[i]) << flag_names[i];

  constexpr int vek_ints[] = {V::digits,          V::digits10,       V::max_digits10,
                              V::radix,           V::min_exponent,   V::min_exponent10,
                              V::max_exponent,    V::max_exponent10, int(V::has_denorm),
                              int(V::round_style)};
  constexpr int host_ints[] = {H::digits,          H::digits10,       H::max_digits10,
                               H::radix,           H::min_exponent,   H::min_exponent10,
                               H::max_exponent,    H::max_exponent10, int(H::has_denorm),
                               int(H::round_style)};
  const char* int_names[] = {"digits",       "digits10",       "max_digits10", "radix",
                             "min_exponent", "min_exponent10", "max_exponent", "max_exponent10",
                             "has_denorm",   "round_style"};
  for (size_t i = 0; i < sizeof vek_ints / sizeof *vek_ints; ++i)
    EXPECT_EQ(vek_ints[i], host_ints[i]) << int_names[i];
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

// Values compared by equality, which also holds between the vek long double and the host
// double it is converted from. The NaNs are checked against the exported patterns below.
TYPED_TEST(NumericLimits, FunctionValuesMatchTheHost) {
  typedef typename std::remove_cv<typename TypeParam::type>::type T;
  typedef vek::numeric_limits<typename TypeParam::type> V;
  typedef std::numeric_limits<typename TypeParam::reference> H;
  constexpr T vek_values[] = {V::min(),         V::max(),        V::lowest(),  V::epsilon(),
                              V::round_error(), V::denorm_min(), V::infinity()};
  const T host_values[] = {T(H::min()),     T(H::max()),         T(H::lowest()),
                           T(H::epsilon()), T(H::round_error()), T(H::denorm_min()),
                           T(H::infinity())};
  const char* names[] = {"min",         "max",        "lowest",  "epsilon",
                         "round_error", "denorm_min", "infinity"};
  for (size_t i = 0; i < sizeof names / sizeof *names; ++i)
    EXPECT_TRUE(vek_values[i] == host_values[i]) << names[i];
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

TEST(NumericLimits, StyleEnumeratorValues) {
  const int vek_styles[] = {vek::round_indeterminate,
                            vek::round_toward_zero,
                            vek::round_to_nearest,
                            vek::round_toward_infinity,
                            vek::round_toward_neg_infinity,
                            vek::denorm_indeterminate,
                            vek::denorm_absent,
                            vek::denorm_present};
  const int host_styles[] = {std::round_indeterminate,
                             std::round_toward_zero,
                             std::round_to_nearest,
                             std::round_toward_infinity,
                             std::round_toward_neg_infinity,
                             std::denorm_indeterminate,
                             std::denorm_absent,
                             std::denorm_present};
  for (size_t i = 0; i < sizeof vek_styles / sizeof *vek_styles; ++i)
    EXPECT_EQ(vek_styles[i], host_styles[i]) << i;
}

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
