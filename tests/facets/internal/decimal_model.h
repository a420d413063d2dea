// A model of the decimal-to-binary conversion built for the tests, independently of the
// library's code: the powers of ten come from exact big-integer arithmetic, the products
// from 32-bit limbs, and the result is assembled with ldexp.
#ifndef VEK_TESTS_DECIMAL_MODEL_H
#define VEK_TESTS_DECIMAL_MODEL_H

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace decimal_model {

// Unsigned big integer, 32-bit limbs, least significant first.
class BigInt {
 public:
  explicit BigInt(uint64_t v = 0) {
    while (v != 0) {
      limbs_.push_back(static_cast<uint32_t>(v));
      v >>= 32;
    }
  }
  static BigInt power_of_ten(int q) {
    BigInt r(1);
    for (int i = 0; i < q; ++i) r.multiply_small(10);
    return r;
  }
  static BigInt power_of_two(int n) {
    BigInt r;
    r.limbs_.assign(n / 32 + 1, 0);
    r.limbs_.back() = 1u << (n % 32);
    return r;
  }
  void multiply_small(uint32_t m) {
    uint64_t carry = 0;
    for (uint32_t& l : limbs_) {
      uint64_t t = uint64_t(l) * m + carry;
      l = static_cast<uint32_t>(t);
      carry = t >> 32;
    }
    if (carry) limbs_.push_back(static_cast<uint32_t>(carry));
  }
  int bit_length() const {
    if (limbs_.empty()) return 0;
    int n = static_cast<int>(limbs_.size() - 1) * 32;
    for (uint32_t top = limbs_.back(); top != 0; top >>= 1) ++n;
    return n;
  }
  bool bit(int i) const {
    size_t w = static_cast<size_t>(i) / 32;
    return w < limbs_.size() && ((limbs_[w] >> (i % 32)) & 1) != 0;
  }
  bool any_bit_below(int i) const {
    for (int b = 0; b < i; ++b)
      if (bit(b)) return true;
    return false;
  }
  // 64 bits starting at bit i.
  uint64_t bits_from(int i) const {
    uint64_t r = 0;
    for (int b = 63; b >= 0; --b) r = (r << 1) | (bit(i + b) ? 1 : 0);
    return r;
  }
  // Comparing limb counts first is right only while no number has a zero limb at its top. The
  // constructor stores none, zero itself being an empty vector, and subtract trims its result for
  // the same reason.
  int compare(const BigInt& o) const {
    if (limbs_.size() != o.limbs_.size()) return limbs_.size() < o.limbs_.size() ? -1 : 1;
    for (size_t i = limbs_.size(); i-- > 0;)
      if (limbs_[i] != o.limbs_[i]) return limbs_[i] < o.limbs_[i] ? -1 : 1;
    return 0;
  }
  void subtract(const BigInt& o) {  // requires *this >= o
    int64_t borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
      int64_t t = int64_t(limbs_[i]) - borrow - (i < o.limbs_.size() ? int64_t(o.limbs_[i]) : 0);
      borrow = t < 0;
      limbs_[i] = static_cast<uint32_t>(t + (borrow << 32));
    }
    trim();
  }
  void shift_left_one(bool low_bit) {
    uint32_t carry = low_bit;
    for (uint32_t& l : limbs_) {
      uint32_t next = l >> 31;
      l = (l << 1) | carry;
      carry = next;
    }
    if (carry) limbs_.push_back(carry);
  }

 private:
  void trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<uint32_t> limbs_;
};

// The mantissa has its top bit set, so mantissa / 2^64 lies in [1/2, 1). For 10^1 that gives 10 <<
// 60 and exponent 4: 0.625 * 2^4 = 10.
struct Power {
  uint64_t mantissa;
  int exponent;
};

// 10^p as (m / 2^64) * 2^E with m rounded to nearest, ties to even.
inline Power exact_power(int p) {
  Power r;
  if (p >= 0) {
    BigInt n = BigInt::power_of_ten(p);
    int len = n.bit_length();
    r.exponent = len;
    if (len <= 64) {
      r.mantissa = n.bits_from(0) << (64 - len);
      return r;
    }
    int cut = len - 64;
    r.mantissa = n.bits_from(cut);
    bool guard = n.bit(cut - 1), rest = n.any_bit_below(cut - 1);
    if (guard && (rest || (r.mantissa & 1))) ++r.mantissa;
  } else {
    BigInt d = BigInt::power_of_ten(-p);
    int len = d.bit_length();
    // d has len bits and is no power of two, so 2^(63 + len) / d falls between 2^63 and 2^64 and q
    // comes out with its top bit set. For 10^-1, len is 4 and the exponent -3: 0.8 * 2^-3 = 0.1.
    r.exponent = -(len - 1);
    // Long division of 2^(63 + len) by d, one bit at a time.
    int total = 63 + len;
    BigInt rem;
    uint64_t q = 0;
    for (int b = total; b >= 0; --b) {
      rem.shift_left_one(b == total);
      q <<= 1;
      if (rem.compare(d) >= 0) {
        rem.subtract(d);
        q |= 1;
      }
    }
    rem.shift_left_one(false);  // compare 2 * remainder with d
    int c = rem.compare(d);
    r.mantissa = q;
    if (c > 0 || (c == 0 && (q & 1))) ++r.mantissa;
  }
  if (r.mantissa == 0) {  // rounded up out of 64 bits
    r.mantissa = 1ULL << 63;
    ++r.exponent;
  }
  return r;
}

// The exact product of two 64-bit values as four 32-bit limbs, least significant first.
inline void product_limbs(uint64_t a, uint64_t b, uint32_t out[4]) {
  uint32_t x[2] = {uint32_t(a), uint32_t(a >> 32)}, y[2] = {uint32_t(b), uint32_t(b >> 32)};
  uint64_t acc[4] = {0, 0, 0, 0};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      uint64_t t = uint64_t(x[i]) * y[j];
      acc[i + j] += t & 0xFFFFFFFFu;
      acc[i + j + 1] += t >> 32;
    }
  uint64_t carry = 0;
  for (int k = 0; k < 4; ++k) {
    uint64_t t = acc[k] + carry;
    out[k] = uint32_t(t);
    carry = t >> 32;
  }
}

// v := v * 10^p rounded to 64 bits as the rules say; returns the binary exponent gained.
inline int multiply(uint64_t& v, int p) {
  // v must come in with its top bit set. The product is then at least 2^126, so a single left
  // shift at most brings its top bit back up.
  Power pw = exact_power(p);
  uint32_t l[4];
  product_limbs(v, pw.mantissa, l);
  uint64_t high = (uint64_t(l[3]) << 32) | l[2], low = (uint64_t(l[1]) << 32) | l[0];
  int shift = 0;
  if (!(high >> 63)) {
    // After the shift, high would be all ones with the half bit set, and rounding up would wrap it
    // to 0. The result is 2^63 instead, and since that already allows for the doubling, the
    // exponent is not lowered.
    if (high == 0x7FFFFFFFFFFFFFFFULL && (low >> 62) == 3) {
      v = 1ULL << 63;
      return pw.exponent;
    }
    high = (high << 1) | (low >> 63);
    low <<= 1;
    shift = 1;
  }
  bool half = (low >> 63) != 0, above_half = (low << 1) != 0;
  if (half && (above_half || (high & 1))) ++high;
  v = high;
  return pw.exponent - shift;
}

// Exponents 1 to 27 take one multiplication. Others take a power 28 apart from the next (27, 55,
// 83 or -28, -56), then a rest of 0 to 27: 100 gives 83 and 17, -29 gives -56 and 27. Each
// multiplication rounds, so another split could change the last bit.
inline int scale(uint64_t& v, int dexp) {
  if (dexp == 0) return 0;
  if (dexp > 0 && dexp <= 27) return multiply(v, dexp);
  int big, rest;
  if (dexp > 0) {
    int k = (dexp - 27) / 28 + 1;
    big = 28 * k - 1;
    rest = dexp - big;
  } else {
    int k = (-dexp - 1) / 28 + 1;
    big = -28 * k;
    rest = dexp - big;
  }
  int a = multiply(v, big);
  if (rest != 0) a += multiply(v, rest);
  return a;
}

// Rounds x / 2^s to nearest with ties to even (s from 1 to 64).
inline uint64_t round_shift(uint64_t x, int s) {
  uint64_t kept = s >= 64 ? 0 : x >> s;
  uint64_t dropped_mask = s >= 64 ? ~0ULL : (1ULL << s) - 1;
  uint64_t dropped = x & dropped_mask, half = 1ULL << (s - 1);
  if (dropped > half || (dropped == half && (kept & 1))) ++kept;
  return kept;
}

// Nineteen digits always fit in 64 bits. Digits past them are cut off without rounding, and each
// adds one to dexp.
inline double digits_to_double(const std::string& digits, int dexp) {
  std::string d = digits.size() > 19 ? digits.substr(0, 19) : digits;
  dexp += static_cast<int>(digits.size() - d.size());
  uint64_t v = 0;
  for (char c : d) v = v * 10 + uint64_t(c - '0');
  // Zero has no top bit to normalize: b would stay 0 and the shift below would be by 64, which is
  // undefined.
  if (v == 0) return 0.0;
  int b = 0;
  while (b < 64 && (v >> b) != 0) ++b;
  v <<= (64 - b);
  int e = b + scale(v, dexp);
  if (e > -1022) {
    uint64_t m = round_shift(v, 11);
    if (m == (1ULL << 53)) {
      m >>= 1;
      ++e;
    }
    if (e > 1024) return HUGE_VAL;
    return std::ldexp(static_cast<double>(m), e - 53);
  }
  // Here the result is subnormal, counted in units of 2^-1074. k = 0 drops 12 bits, k = -52 drops
  // all 64 and leaves 0 or 1; below that the value is under half a unit.
  int k = e + 1022;
  if (k < -52) return 0.0;
  return std::ldexp(static_cast<double>(round_shift(v, 12 - k)), -1074);
}

// A written exponent from add_low to add_high is added to the one the digits' positions give;
// outside that range it replaces it. Under kLongDouble, e309 sets dexp to 309, which yields
// HUGE_VAL wherever the point stood.
struct Limits {
  size_t max_digits;
  int add_low, add_high, zero_below;
};
const Limits kDouble = {17, -340, 340, -340};
const Limits kLongDouble = {34, -357, 308, -358};

inline double convert(const std::string& text, const Limits& lim) {
  size_t i = 0;
  while (i < text.size() && std::string(" \t\n\v\f\r").find(text[i]) != std::string::npos) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::string digits;
  int dexp = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    // Leading zeros are never stored. "0.0012" leaves digits "12" and dexp -4, for two zeros and
    // two digits after the point. Past max_digits, a digit before the point raises dexp and one
    // after it changes nothing.
    bool leading_zero = digits.empty() && c == '0';
    bool room = digits.size() < lim.max_digits;
    if (!leading_zero && room) digits += c;
    if (point && (leading_zero || room)) --dexp;
    if (!point && !leading_zero && !room) ++dexp;
  }
  // This return comes before the sign is applied, so "-0" gives +0.0.
  if (digits.empty()) return 0.0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    bool eneg = false;
    if (j < text.size() && (text[j] == '+' || text[j] == ' ' || text[j] == '-'))
      eneg = text[j++] == '-';
    if (j < text.size() && text[j] >= '0' && text[j] <= '9') {
      long e = 0;
      // Stopping once e passes 340 keeps a long run of exponent digits from overflowing; e ends at
      // 3409 at most.
      while (j < text.size() && text[j] >= '0' && text[j] <= '9' && e <= 340)
        e = e * 10 + (text[j++] - '0');
      if (eneg) e = -e;
      if (e >= lim.add_low && e <= lim.add_high)
        dexp += static_cast<int>(e);
      else
        dexp = static_cast<int>(e);
    }
  }
  double r = dexp < lim.zero_below ? 0.0 : dexp > 308 ? HUGE_VAL : digits_to_double(digits, dexp);
  return negative ? -r : r;
}

}  // namespace decimal_model

#endif
