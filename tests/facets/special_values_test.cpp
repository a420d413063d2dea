// The exported bit patterns of the floating types' infinities and NaNs.
#include <gtest/gtest.h>

#include <vek/locale>

#include <cmath>
#include <cstring>

namespace {

// Pins the infinity and NaN constants twice: as raw words through _M_word, then as floating-point
// numbers through _M_val. The two views must agree, so changing a pattern means checking both
// tests.
typedef vek::_LimG<bool> L;

TEST(SpecialValues, WordsAsExported) {
  EXPECT_EQ(L::_F_inf._M_word[0], 0x7F800000u);
  EXPECT_EQ(L::_F_qNaN._M_word[0], 0x7FA00000u);
  EXPECT_EQ(L::_F_sNaN._M_word[0], 0x7FC00000u);
  const unsigned int d_inf[2] = {0, 0x7FF00000u}, d_q[2] = {0, 0x7FF40000u},
                     d_s[2] = {0, 0x7FF80000u};
  EXPECT_EQ(std::memcmp(L::_D_inf._M_word, d_inf, sizeof d_inf), 0);
  EXPECT_EQ(std::memcmp(L::_D_qNaN._M_word, d_q, sizeof d_q), 0);
  EXPECT_EQ(std::memcmp(L::_D_sNaN._M_word, d_s, sizeof d_s), 0);
  // Only the first two of the four words are set, and both long double NaNs share one pattern. Its
  // top bit is the sign, which the signbit check below relies on.
  const unsigned int l_inf[4] = {0, 0x7FF00000u, 0, 0}, l_nan[4] = {0, 0xFFF80000u, 0, 0};
  EXPECT_EQ(std::memcmp(L::_L_inf._M_word, l_inf, sizeof l_inf), 0);
  EXPECT_EQ(std::memcmp(L::_L_qNaN._M_word, l_nan, sizeof l_nan), 0);
  EXPECT_EQ(std::memcmp(L::_L_sNaN._M_word, l_nan, sizeof l_nan), 0);
}

TEST(SpecialValues, PatternsAreTheValuesTheyName) {
  EXPECT_TRUE(std::isinf(L::_F_inf._M_val));
  EXPECT_TRUE(std::isinf(L::_D_inf._M_val));
  EXPECT_TRUE(std::isinf(L::_L_inf._M_val));
  // isinf accepts either sign, so this rules out negative infinity.
  EXPECT_GT(L::_D_inf._M_val, 0.0);
  EXPECT_TRUE(std::isnan(L::_F_qNaN._M_val));
  EXPECT_TRUE(std::isnan(L::_D_sNaN._M_val));
  EXPECT_TRUE(std::signbit(L::_L_qNaN._M_val));
  L a, b;
  a = b;  // the class is assignable
}

}  // namespace
