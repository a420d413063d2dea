// num_put against the host library's number output: for many values and format states the
// texts are equal, except where this library defines a different text. Each such difference
// is a named rule below that turns the host's request (or text) into ours.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <map>
#include <random>
#include <sstream>

#include <vek/ostream>

#include "facets/num_put_test.h"

namespace {

using vek::ios_base;
using vek_test::Format;

// Writes one value under one format through both libraries' output streams and compares the texts.
// Differential::check copies the format into a Case, lets the entries of kRules adjust the host's
// side in table order, asks the host for its text, patches that text (words, digit caps, trailing
// zeros) and compares it with ours. The sweeps draw values and formats from a seeded generator and
// feed them to the test's Differential, which counts cases, failures and rule hits; the tests read
// those counts after the sweeps.
enum Kind {
  kShort,
  kInt,
  kLong,
  kULong,
  kLLong,
  kULLong,
  kUShort,
  kUInt,
  kBool,
  kPtr,
  kFloat,
  kDouble,
  kLDouble
};

// The kind decides which one of the other members holds the value; the rest keep their zero
// defaults. A rule that changes the kind must therefore also fill the member the new kind reads.
struct Value {
  Kind kind;
  long long i = 0;  // the signed kinds and bool
  unsigned long long u = 0;
  // All three floating kinds are held as double and cast when written, so a kLDouble value never
  // carries more precision than a double has.
  double d = 0;
  const void* p = nullptr;
};

bool is_float(const Value& v) {
  return v.kind == kFloat || v.kind == kDouble || v.kind == kLDouble;
}
bool is_integer(const Value& v) { return !is_float(v) && v.kind != kPtr && v.kind != kBool; }
bool is_unsigned(const Value& v) {
  return v.kind == kULong || v.kind == kULLong || v.kind == kUShort || v.kind == kUInt;
}
// Meaningful for integers and bool only: a floating value or a pointer leaves i at 0 and would be
// reported as zero, so callers check the kind first.
bool is_zero(const Value& v) { return is_unsigned(v) ? v.u == 0 : v.i == 0; }

// What the host is asked to write, and how its text then becomes ours.
struct HostRequest {
  Value value;
  ios_base::fmtflags flags;
  int width;
  int precision;
  char fill;
  bool respell_words = false;
  // For both caps 0 means no cap. They are applied to the host's finished text, since no precision
  // setting could ask the host for them.
  int digit_cap = 0;     // significant digits kept; later ones become 0
  int fraction_cap = 0;  // fraction digits kept; later ones become 0
  // Zeros appended behind the finished text, which is right only when that text has no padding.
  long long extra_zeros = 0;
};

// One output: our format and the host's request, which the rules adjust.
struct Case {
  // Ours stays as the caller gave it, except that a rule may drop the width on both sides.
  Format format;
  HostRequest host;
};

// Translates bit by bit, because the two libraries need not give a flag the same numeric value.
// Combinations such as hex with oct survive as combinations, and a flag that is not in the table
// is dropped.
std::ios_base::fmtflags host_flags(ios_base::fmtflags f) {
  static const std::pair<ios_base::fmtflags, std::ios_base::fmtflags> bits[] = {
      {ios_base::left, std::ios_base::left},
      {ios_base::right, std::ios_base::right},
      {ios_base::internal, std::ios_base::internal},
      {ios_base::dec, std::ios_base::dec},
      {ios_base::hex, std::ios_base::hex},
      {ios_base::oct, std::ios_base::oct},
      {ios_base::fixed, std::ios_base::fixed},
      {ios_base::scientific, std::ios_base::scientific},
      {ios_base::boolalpha, std::ios_base::boolalpha},
      {ios_base::showbase, std::ios_base::showbase},
      {ios_base::showpoint, std::ios_base::showpoint},
      {ios_base::showpos, std::ios_base::showpos},
      {ios_base::uppercase, std::ios_base::uppercase},
  };
  std::ios_base::fmtflags h = std::ios_base::fmtflags();
  for (const auto& b : bits)
    if (f & b.first) h |= b.second;
  return h;
}

// clang-format off
// Writes v as its kind through either library's output stream.
template <class Stream> void write_value(Stream& os, const Value& v) {
  // The casts pick the inserter overload, so each kind goes through the path that a client's
  // variable of that type would take.
  switch (v.kind) {
    case kShort: os << static_cast<short>(v.i); break;
    case kInt: os << static_cast<int>(v.i); break;
    case kLong: os << static_cast<long>(v.i); break;
    case kULong: os << static_cast<unsigned long>(v.u); break;
    case kLLong: os << v.i; break;
    case kULLong: os << v.u; break;
    case kUShort: os << static_cast<unsigned short>(v.u); break;
    case kUInt: os << static_cast<unsigned int>(v.u); break;
    case kBool: os << (v.i != 0); break;
    case kPtr: os << v.p; break;
    case kFloat: os << static_cast<float>(v.d); break;
    case kDouble: os << v.d; break;
    case kLDouble: os << static_cast<long double>(v.d); break;
  }
}
// clang-format on

std::string host_text(const HostRequest& r, const std::locale& loc) {
  std::ostringstream os;
  os.imbue(loc);
  os.flags(host_flags(r.flags));
  os.width(r.width);
  os.precision(r.precision);
  os.fill(r.fill);
  write_value(os, r.value);
  return os.str();
}

// Our text, written as a client writes it: through an output stream, whose inserters hand
// the value to the locale's num_put facet.
std::string vek_text(const Value& v, const Format& f, const vek::locale& loc) {
  vek_test::CollectBuf<char> buf;
  vek::basic_ostream<char> os(&buf);
  os.imbue(loc);
  os.flags(f.flags);
  os.width(f.width);
  os.precision(f.precision);
  os.fill(f.fill);
  write_value(os, v);
  // An inserter must use up the width; one that left it set would pad the client's next output
  // too.
  EXPECT_EQ(os.width(), 0);
  EXPECT_TRUE(os.good());
  return vek_test::narrow(buf.text);
}

ios_base::fmtflags notation(ios_base::fmtflags f) { return f & ios_base::floatfield; }

// Signs, points, separators and padding are ignored, so -0.00 passes and -0.05 does not. Exponent
// digits would count as well, hence the use on fixed notation only.
bool digits_all_zero(const std::string& s) {
  for (char c : s)
    if (c >= '1' && c <= '9') return false;
  return true;
}

// The rules. Each sees the request as the rules before it left it.
struct Rule {
  const char* name;
  const char* reason;
  // Returns true when the rule counts as applied. The two cap rules change the request yet return
  // false, because whether they matter is known only once the host's text exists.
  bool (*apply)(Case&, const std::locale&);
};

// The order matters. The first rule clears the two notation bits, so the general-notation rules
// after it also cover requests that had both set. The pointer rule turns its value into an
// unsigned integer, which the integer rules below it then see.
const Rule kRules[] = {
    {"fixed_and_scientific_is_general",
     "both notation bits select general notation, not hexadecimal floating point",
     [](Case& c, const std::locale&) {
       if (!is_float(c.host.value) || notation(c.host.flags) != ios_base::floatfield) return false;
       c.host.flags &= ~ios_base::floatfield;
       return true;
     }},
    {"general_precision_zero_is_six",
     "general notation without showpoint treats precision 0 as the default 6, not as 1",
     [](Case& c, const std::locale&) {
       // With showpoint a precision of 0 is left alone, and the tie rule further down counts it as
       // one digit.
       if (!is_float(c.host.value) || notation(c.host.flags) != 0 ||
           (c.host.flags & ios_base::showpoint) || c.host.precision != 0)
         return false;
       c.host.precision = 6;
       return true;
     }},
    {"special_word_spelling",
     "upper case writes the words Inf and NaN in every notation (the host writes INF and NAN, "
     "or inf and nan in fixed notation)",
     [](Case& c, const std::locale&) {
       if (!is_float(c.host.value) || std::isfinite(c.host.value.d) ||
           !(c.host.flags & ios_base::uppercase))
         return false;
       // The words exist only in the finished text, so the rule just leaves a mark for check to
       // act on.
       c.host.respell_words = true;
       return true;
     }},
    {"scientific_at_most_34_fraction_digits",
     "the digit conversion gives at most 35 significant digits and scientific notation adds "
     "no zeros after them",
     [](Case& c, const std::locale&) {
       if (!is_float(c.host.value) || notation(c.host.flags) != ios_base::scientific ||
           c.host.precision <= 34 || !std::isfinite(c.host.value.d))
         return false;
       // Only the host's precision is lowered. Ours is still asked for, say, 40 and has to stop
       // after 34 fraction digits, which with the leading digit makes 35.
       c.host.precision = 34;
       return true;
     }},
    {"fixed_fraction_past_36th_is_zero",
     "fixed notation converts at most 36 fraction digits and writes 0 for each further one; "
     "compared without width since the host text is extended",
     [](Case& c, const std::locale&) {
       if (!is_float(c.host.value) || notation(c.host.flags) != ios_base::fixed ||
           c.host.precision <= 36 || !std::isfinite(c.host.value.d))
         return false;
       // A precision of 40 becomes 36 for the host plus 4 appended zeros. Both widths go to 0
       // because zeros added behind padded text would land after the fill or make the text too
       // long.
       c.host.extra_zeros = c.host.precision - 36;
       c.host.precision = 36;
       c.host.width = c.format.width = 0;
       return true;
     }},
    {"fixed_digits_past_35th_are_zero",
     "fixed notation takes at most 35 significant digits (70 for long double) from the "
     "conversion and writes 0 in every later digit position",
     [](Case& c, const std::locale&) {
       if (!is_float(c.host.value) || notation(c.host.flags) != ios_base::fixed ||
           !std::isfinite(c.host.value.d))
         return false;
       c.host.digit_cap = c.host.value.kind == kLDouble ? 70 : 35;
       return false;  // counted when the cap changes a digit
     }},
    {"general_fraction_past_36th_is_zero",
     "general notation laid out as fixed converts at most 36 fraction positions, like fixed "
     "notation, and writes 0 in each further one",
     [](Case& c, const std::locale&) {
       // A small value reaches this cap even at precision 35: 0.0001 has its first significant
       // digit in the 4th fraction place, so its 35th falls in the 38th, and places 37 and 38
       // become 0.
       if (is_float(c.host.value) && notation(c.host.flags) == 0) c.host.fraction_cap = 36;
       return false;  // counted when the cap changes a digit
     }},
    {"host_tie_carry_keeps_its_zeros",
     "the host drops the zeros that showpoint keeps when an exact tie rounds up to the next "
     "power of ten in general notation; scientific notation with one digit less is its "
     "correct text",
     [](Case& c, const std::locale& loc) {
       if (!is_float(c.host.value) || notation(c.host.flags) != 0 ||
           !(c.host.flags & ios_base::showpoint) || !std::isfinite(c.host.value.d))
         return false;
       // A trial run on a copy shows how many digits the host writes before the exponent. Text
       // without an exponent leaves the count at 0 and the rule does not apply.
       HostRequest unpadded = c.host;
       unpadded.width = 0;
       const std::string text = host_text(unpadded, loc);
       const size_t e = text.find_first_of("eE");
       int digits = 0;
       for (size_t k = 0; k < e && e != std::string::npos; ++k)
         digits += text[k] >= '0' && text[k] <= '9';
       const int p = c.host.precision;
       // A negative precision means the default of 6, and 0 means one digit, as in printf's
       // general conversion.
       const int wanted = p < 0 ? 6 : p == 0 ? 1 : p;  // the significant digits asked for
       if (e == std::string::npos || digits >= wanted) return false;
       // Setting the one bit is enough, as both notation bits are clear here. For 999999.5 at
       // precision 6, six digits are wanted; if the host shows fewer, scientific notation at
       // precision 5 gives 1.00000e+06.
       c.host.flags |= ios_base::scientific;
       c.host.precision = wanted - 1;
       return true;
     }},
    {"no_minus_when_shown_digits_are_zero",
     "a negative value whose printed digits are all zero (fixed, or a general-notation zero "
     "without showpoint) has no minus sign",
     [](Case& c, const std::locale& loc) {
       const Value& v = c.host.value;
       // signbit also catches negative zero, which a comparison with 0 would miss. A NaN is left
       // out, so its sign stays as the host writes it.
       if (!is_float(v) || !std::isfinite(v.d) || !std::signbit(v.d)) return false;
       const ios_base::fmtflags n = notation(c.host.flags);
       bool zero_digits = false;
       // Rounding decides here, so the host's own text is examined: -0.004 at precision 2 gives
       // -0.00 and loses its sign, while at precision 3 it keeps it.
       if (n == ios_base::fixed) {
         HostRequest unpadded = c.host;
         unpadded.width = 0;
         zero_digits = digits_all_zero(host_text(unpadded, loc));
       } else if (n == 0) {
         // General notation shows the significant digits of a nonzero value however small it is,
         // so only a true zero qualifies.
         zero_digits = v.d == 0 && !(c.host.flags & ios_base::showpoint);
       }
       if (!zero_digits) return false;
       // Negating the value, rather than cutting the minus from the text, lets the host redo the
       // padding, and with showpos it writes a plus instead.
       c.host.value.d = -v.d;
       return true;
     }},
    {"pointer_zero_filled_full_width",
     "a pointer prints in hexadecimal with its prefix, zero-filled to 2 + 2 * sizeof(void*) "
     "characters",
     [](Case& c, const std::locale&) {
       if (c.host.value.kind != kPtr) return false;
       c.host.value.kind = kULLong;
       c.host.value.u = reinterpret_cast<std::uintptr_t>(c.host.value.p);
       // The caller's base and adjustment are replaced, and internal adjustment puts the zeros
       // between the prefix and the digits. With 8-byte pointers 0x1a2b becomes 0x0000000000001a2b
       // in the classic locale.
       c.host.flags = (c.host.flags & ~(ios_base::basefield | ios_base::adjustfield)) |
                      ios_base::hex | ios_base::showbase | ios_base::internal;
       // Our format keeps its own width, so a requested width of 30 must still give these 18
       // characters on a platform with 8-byte pointers.
       c.host.width = static_cast<int>(2 + 2 * sizeof(void*));
       c.host.fill = '0';
       return true;
     }},
    {"short_keeps_its_sign_bits",
     "the stream inserters widen short with its sign, so a negative short shows the 32 bits "
     "of an int in hex and octal",
     [](Case& c, const std::locale&) {
       const Value& v = c.host.value;
       const ios_base::fmtflags base = c.host.flags & ios_base::basefield;
       // The base is compared as a whole: hex and oct set together print decimal, where the sign
       // is written and nothing needs changing.
       if (v.kind != kShort || v.i >= 0 || (base != ios_base::hex && base != ios_base::oct))
         return false;
       // As an int, -1 in hex is ffffffff, where the host's inserter for short would give ffff.
       c.host.value.kind = kInt;
       return true;
     }},
    {"unsigned_zero_shows_plus", "zero prints +0 with showpos whatever its type",
     [](Case& c, const std::locale&) {
       const Value& v = c.host.value;
       if (!is_unsigned(v) || v.u != 0 || !(c.host.flags & ios_base::showpos) ||
           (c.host.flags & (ios_base::hex | ios_base::oct)))
         return false;
       // The host writes a plus for signed types only, so the zero is handed over as a signed one.
       c.host.value.kind = kLLong;
       c.host.value.i = 0;
       return true;
     }},
    {"zero_with_a_hex_or_oct_bit_has_no_plus",
     "a zero gets no plus sign when the hex or the oct bit is set, even if several base "
     "bits make the text decimal",
     [](Case& c, const std::locale&) {
       const Value& v = c.host.value;
       const bool number =
           is_integer(v) || (v.kind == kBool && !(c.host.flags & ios_base::boolalpha));
       if (!number || !is_zero(v) || !(c.host.flags & ios_base::showpos) ||
           !(c.host.flags & (ios_base::hex | ios_base::oct)))
         return false;
       // The host's text changes only where it is decimal: a signed 0 with dec and hex both set
       // and showpos would be +0 there and is expected as 0. In plain hex or octal the host writes
       // no plus anyway, but the rule still counts as applied.
       c.host.flags &= ~ios_base::showpos;
       return true;
     }},
};

// Digits after the cap-th significant one become 0 (separators and the point are skipped).
bool cap_digits(std::string& s, int cap) {
  bool changed = false;
  int significant = 0;
  for (char& ch : s) {
    if (ch < '0' || ch > '9') continue;
    // Zeros before the first nonzero digit are not significant and use up none of the cap.
    if (significant == 0 && ch == '0') continue;
    // Digits are cut off, not rounded: with a cap of 3, 12345.6 would become 12300.0. A digit that
    // is already 0 does not count as a change, so hits record real differences only.
    if (++significant > cap && ch != '0') {
      ch = '0';
      changed = true;
    }
  }
  return changed;
}

// Fraction digits after the cap-th become 0; a text with an exponent has no such digits.
bool cap_fraction(std::string& s, int cap) {
  if (s.find_first_of("eE") != std::string::npos) return false;
  // Either character can be the point: the classic locale uses a dot, the grouped one a comma. The
  // grouped locale separates with an apostrophe, so the first match is never a separator.
  const size_t point = s.find_first_of(".,");
  if (point == std::string::npos) return false;
  bool changed = false;
  int position = 0;
  // Stops at the first character that is not a digit, which keeps trailing fill out of the count.
  for (size_t k = point + 1; k < s.size() && s[k] >= '0' && s[k] <= '9'; ++k)
    if (++position > cap && s[k] != '0') {
      s[k] = '0';
      changed = true;
    }
  return changed;
}

void respell(std::string& s) {
  for (const char* word : {"INF", "inf", "NAN", "nan"}) {
    const size_t at = s.find(word);
    // Three letters replace three, so padding the host has already added stays correct.
    if (at != std::string::npos) s.replace(at, 3, word[0] == 'I' || word[0] == 'i' ? "Inf" : "NaN");
  }
}

class Differential {
 public:
  Differential(const std::locale& host, const vek::locale& ours) : host_(host), ours_(ours) {}

  void check(const Value& v, const Format& f) {
    // Both sides start from the same format; from here on the rules move them apart.
    Case c{f, HostRequest{v, f.flags, f.width, f.precision, f.fill}};
    std::string applied;
    // The host's locale is passed along because two of the rules render trial text with it.
    for (const Rule& r : kRules) {
      if (r.apply(c, host_)) {
        applied += std::string(" ") + r.name;
        ++hits_[r.name];
      }
    }
    std::string expected = host_text(c.host, host_);
    if (c.host.respell_words) respell(expected);
    // The caps count here and not in the loop above, under names that must match the entries in
    // kRules exactly, or expect_every_rule_used would report those rules as unused.
    if (c.host.digit_cap && cap_digits(expected, c.host.digit_cap))
      ++hits_["fixed_digits_past_35th_are_zero"];
    if (c.host.fraction_cap && cap_fraction(expected, c.host.fraction_cap))
      ++hits_["general_fraction_past_36th_is_zero"];
    expected.append(static_cast<size_t>(c.host.extra_zeros), '0');
    // Takes the original value, not the adjusted one: rules change what is expected of ours, never
    // what ours is asked to write, apart from the width.
    const std::string actual = vek_text(v, c.format, ours_);
    ++cases_;
    // Every mismatch is counted, but only the first 20 are described, so that one broken rule does
    // not flood the log. The tests check the full count at the end.
    if (actual != expected && ++failures_ <= 20)
      ADD_FAILURE() << "kind " << v.kind << " value " << describe(v) << " flags " << std::hex
                    << f.flags << std::dec << " width " << f.width << " precision " << f.precision
                    << "\n  ours: " << actual << "\n  host: " << expected
                    << "\n  rules:" << applied;
  }

  int cases() const { return cases_; }
  int failures() const { return failures_; }
  const std::map<std::string, int>& hits() const { return hits_; }

 private:
  static std::string describe(const Value& v) {
    std::ostringstream os;
    // 17 significant digits are enough to tell any two doubles apart.
    os.precision(17);
    if (is_float(v))
      os << v.d;
    else if (is_unsigned(v))
      os << v.u;
    else if (v.kind == kPtr)
      os << v.p;
    else
      os << v.i;
    return os.str();
  }

  std::locale host_;
  vek::locale ours_;
  int cases_ = 0;
  int failures_ = 0;
  std::map<std::string, int> hits_;
};

// The value as its kind holds it.
Value int_value(Kind k, long long i) {
  Value v{k};
  // Narrowed here so that the rules see the number that will be printed. As a 16-bit short,
  // -1234567 wraps to 10617, which is positive and must not trigger the rule for negative shorts.
  v.i = k == kShort  ? static_cast<short>(i)
        : k == kInt  ? static_cast<int>(i)
        : k == kLong ? static_cast<long>(i)
                     : i;
  return v;
}
Value uint_value(Kind k, unsigned long long u) {
  Value v{k};
  // Likewise, a value whose low bits are all 0 becomes a true zero here, and the zero rules have
  // to recognize it.
  v.u = k == kULong    ? static_cast<unsigned long>(u)
        : k == kUShort ? static_cast<unsigned short>(u)
        : k == kUInt   ? static_cast<unsigned int>(u)
                       : u;
  return v;
}
Value float_value(Kind k, double d) {
  Value v{k};
  v.d = d;
  return v;
}

std::vector<Value> integer_values(std::mt19937_64& rng) {
  std::vector<Value> vs;
  for (long long i : {0LL, 1LL, -1LL, 7LL, -42LL, 255LL, 1234567LL, -1234567LL})
    for (Kind k : {kShort, kInt, kLong, kLLong}) vs.push_back(int_value(k, i));
  for (unsigned long long u : {0ULL, 1ULL, 5ULL, 4096ULL, 1234567ULL})
    for (Kind k : {kULong, kULLong, kUShort, kUInt}) vs.push_back(uint_value(k, u));
  vs.push_back(int_value(kShort, SHRT_MIN));
  vs.push_back(int_value(kShort, SHRT_MAX));
  vs.push_back(int_value(kInt, INT_MIN));
  vs.push_back(int_value(kInt, INT_MAX));
  vs.push_back(int_value(kLong, LONG_MIN));
  vs.push_back(int_value(kLong, LONG_MAX));
  vs.push_back(int_value(kLLong, LLONG_MIN));
  vs.push_back(int_value(kLLong, LLONG_MAX));
  vs.push_back(uint_value(kULong, ULONG_MAX));
  vs.push_back(uint_value(kULLong, ULLONG_MAX));
  for (int n = 0; n < 40; ++n) {
    // The random shift spreads the values over all bit lengths; without it nearly all would have
    // close to the full 64 bits.
    const long long r = static_cast<long long>(rng() >> (rng() % 64));
    vs.push_back(int_value(kLLong, n % 2 ? r : -r));
    vs.push_back(int_value(kLong, static_cast<long>(r)));
    vs.push_back(uint_value(kULLong, static_cast<unsigned long long>(r)));
    vs.push_back(uint_value(kULong, static_cast<unsigned long>(r)));
    vs.push_back(int_value(kInt, static_cast<int>(r)));
    vs.push_back(uint_value(kUInt, static_cast<unsigned long long>(r)));
  }
  for (long long b : {0, 1}) vs.push_back(int_value(kBool, b));
  // Covers null, all bits set and values between. The addresses are only printed and never
  // dereferenced.
  for (std::uintptr_t p : {std::uintptr_t(0), std::uintptr_t(1), std::uintptr_t(0x1a2b),
                           std::uintptr_t(UINTPTR_MAX), std::uintptr_t(rng())}) {
    Value v{kPtr};
    v.p = reinterpret_cast<const void*>(p);
    vs.push_back(v);
  }
  return vs;
}

std::vector<Value> float_values(std::mt19937_64& rng) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> ds = {0.0, -0.0, inf, -inf, nan, -nan, 1.0, -1.0, 0.1, 1.0 / 3, DBL_MAX,
                            -DBL_MAX, DBL_MIN, 5e-324, -5e-324, 1e-310, DBL_MIN / 3,
                            // halfway cases, exact in binary
                            0.5, 1.5, 2.5, -2.5, 0.125, 0.375, -0.625, 1.0625, 2.675, 1e23,
                            999999.5, 9.5, 0.03125, 123456.5, 1.25e-5, 8.5e15,
                            // rounding that carries into a new digit
                            9.9999999, 99999.95, 0.00099999999, 9.999999999999999e22, 1234.5,
                            1234567.0, 0.0001, 0.00001, 100.0, 12345.678, 1e-300, -0.0001, -0.004,
                            -0.006};
  // Steps of 7 run from the subnormal 1e-323 up to 1e307, close to both ends of the range of
  // double.
  for (int e = -323; e <= 308; e += 7) ds.push_back(std::pow(10.0, e));
  for (int e = -20; e <= 25; ++e) ds.push_back(-std::pow(10.0, e));
  for (int n = 0; n < 300; ++n) {
    double d;
    do {
      // Random bit patterns spread evenly over the exponents, unlike random numbers from an
      // interval. Infinities and NaNs are drawn again, as the list above already has them.
      const std::uint64_t bits = rng();
      std::memcpy(&d, &bits, sizeof d);
    } while (!std::isfinite(d));
    ds.push_back(d);
  }
  // Short decimal numbers of up to eight digits, such as 1234567 / 100 = 12345.67, with either
  // sign.
  for (int n = 0; n < 100; ++n)
    ds.push_back(static_cast<double>(static_cast<long long>(rng() % 20000001) - 10000000) /
                 std::pow(10.0, static_cast<double>(rng() % 9)));
  std::vector<Value> vs;
  for (size_t n = 0; n < ds.size(); ++n) {
    // Every fifth value goes out as long double in place of double, while the floats below come in
    // addition.
    vs.push_back(float_value(n % 5 == 4 ? kLDouble : kDouble, ds[n]));
    // Rounded to float before it is stored, so a double too small for float reaches the rules as
    // the zero that gets printed.
    if (n % 7 == 3) vs.push_back(float_value(kFloat, static_cast<float>(ds[n])));
  }
  return vs;
}

const ios_base::fmtflags kAdjust[] = {0, ios_base::left, ios_base::right, ios_base::internal};
const ios_base::fmtflags kBase[] = {0,
                                    ios_base::dec,
                                    ios_base::hex,
                                    ios_base::oct,
                                    ios_base::hex | ios_base::oct,
                                    ios_base::dec | ios_base::hex};
const int kWidths[] = {0, 3, 12, 30};

void check_integers(Differential& d, std::mt19937_64& rng) {
  // The full product is affordable here: 6 bases, 4 adjustments, 16 flag sets and 4 widths make
  // 1536 formats for each value.
  for (const Value& v : integer_values(rng))
    for (ios_base::fmtflags base : kBase)
      for (ios_base::fmtflags adjust : kAdjust)
        for (int extras = 0; extras < 16; ++extras) {
          ios_base::fmtflags f = base | adjust;
          if (extras & 1) f |= ios_base::showbase;
          if (extras & 2) f |= ios_base::showpos;
          if (extras & 4) f |= ios_base::uppercase;
          if (extras & 8) f |= ios_base::boolalpha;
          for (int w : kWidths) d.check(v, Format{f, w, 6, '*'});
        }
}

void check_floats(Differential& d, std::mt19937_64& rng, int formats_per_value) {
  // Two of the four entries, no bit and both bits, mean general notation, so it gets about half of
  // the draws.
  const ios_base::fmtflags notations[] = {0, ios_base::fixed, ios_base::scientific,
                                          ios_base::floatfield};
  // The entries from 34 to 36 straddle the digit limits in the rules. The draw below uses the
  // literal 15, which has to follow the length of this list.
  const int precisions[] = {-1, 0, 1, 2, 3, 6, 10, 16, 17, 20, 34, 35, 36, 40, 60};
  for (const Value& v : float_values(rng))
    for (int n = 0; n < formats_per_value; ++n) {
      ios_base::fmtflags f = notations[rng() % 4] | kAdjust[rng() % 4];
      if (rng() % 2) f |= ios_base::showpoint;
      if (rng() % 2) f |= ios_base::showpos;
      if (rng() % 2) f |= ios_base::uppercase;
      int precision = precisions[rng() % 15];
      // General notation above 35 digits is left to the white-box tests: its digits stop at
      // the 35th while the host's go on.
      if (notation(f) != ios_base::fixed && notation(f) != ios_base::scientific && precision > 35)
        precision = 35;
      d.check(v, Format{f, kWidths[rng() % 4], precision, '*'});
    }
}

// A rule that never applies describes nothing: the sweep must reach every one.
void expect_every_rule_used(const Differential& d) {
  for (const Rule& r : kRules) {
    auto it = d.hits().find(r.name);
    EXPECT_TRUE(it != d.hits().end() && it->second > 0) << "rule never applied: " << r.name;
  }
}

TEST(NumPutDifferential, ClassicLocale) {
  // One generator serves both sweeps in turn, so a change to the integer draws also changes the
  // floating values that follow.
  std::mt19937_64 rng(20261222);
  Differential d(std::locale::classic(), vek::locale::classic());
  check_integers(d, rng);
  check_floats(d, rng, 40);
  EXPECT_EQ(d.failures(), 0) << "of " << d.cases() << " cases";
  // The integer sweep alone makes 309 values times 1536 formats, 474,624 cases, so this floor
  // fails if a value list or a loop shrinks to almost nothing.
  EXPECT_GT(d.cases(), 50000);
  expect_every_rule_used(d);
}

// Grouping by 3 with a comma, and a comma as the host's decimal point is avoided so that the
// two texts stay comparable character by character.
class HostGrouping : public std::numpunct<char> {
 protected:
  // The lowest group has three digits and each further one two: 1234567 becomes 12'34'567. These
  // three overrides must agree with the arguments of punct_locale in the test below, or nearly
  // every grouped number would differ.
  std::string do_grouping() const override { return "\3\2"; }
  char do_thousands_sep() const override { return '\''; }
  char do_decimal_point() const override { return ','; }
};

TEST(NumPutDifferential, GroupedLocale) {
  std::mt19937_64 rng(7);
  // The std::locale takes ownership of the new facet and deletes it with the last locale that uses
  // it.
  Differential d(std::locale(std::locale::classic(), new HostGrouping),
                 vek_test::punct_locale<char>("\3\2", '\'', ','));
  check_integers(d, rng);
  // Half as many formats per value as in the classic test, and no check that every rule was
  // reached; that test covers it.
  check_floats(d, rng, 20);
  EXPECT_EQ(d.failures(), 0) << "of " << d.cases() << " cases";
}

}  // namespace
