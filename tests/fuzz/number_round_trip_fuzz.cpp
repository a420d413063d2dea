// Numbers and money amounts written with random format flags in a random locale (installed,
// or classic with random numeric or monetary punctuation), narrow and wide, read back in the
// same locale with the same flags: no failbit, and the same value. Integers come back exactly
// (hex and octal text of a negative value as its unsigned pattern); doubles come back as what
// their text says at the written precision; padding only adds fill characters around the text.
#include <vek/istream>
#include <vek/locale>
#include <vek/ostream>
#include <vek/sstream>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "../facets/num_put_test.h"
#include "fuzz_input.h"

namespace {

using vek::ios_base;
using vek::money_base;

template <class C>
using text = vek::basic_string<C>;

template <class C>
text<C> Chars(const std::string& s) {
  text<C> out;
  for (char c : s) out.push_back(static_cast<C>(static_cast<unsigned char>(c)));
  return out;
}

// --- locales --------------------------------------------------------------------------------

const vek::locale& InstalledLocale(unsigned n) {
  static const vek::locale locales[] = {vek::locale::classic(),
                                        vek::locale("English_United States.1252"),
                                        vek::locale("German_Germany.1252"),
                                        vek::locale("French_France.1252"),
                                        vek::locale("Japanese_Japan.932"),
                                        vek::locale("Hindi_India.1252")};
  return locales[n % (sizeof locales / sizeof locales[0])];
}

// Separators and points that are no digit, sign, base letter or exponent letter; wide
// punctuation may lie outside the narrow range.
template <class C>
C PunctChar(unsigned n);
template <>
char PunctChar<char>(unsigned n) {
  static const char chars[] = {',', '.', '\'', ' ', '_', ';', '\xa0'};
  return chars[n % sizeof chars];
}
template <>
unsigned short PunctChar<unsigned short>(unsigned n) {
  static const unsigned short chars[] = {',', '.', '\'', ' ', '_', ';', 0xA0, 0x2019, 0x66B};
  return chars[n % (sizeof chars / sizeof chars[0])];
}

// A grouping string of up to four sizes, each anything from -2 to 5 or CHAR_MAX.
vek::basic_string<char> RandomGrouping(vek_fuzz::FuzzInput& in) {
  static const signed char sizes[] = {1, 2, 3, 4, 5, 0, -1, -2, 127, 3, 3, 2};
  vek::basic_string<char> g;
  for (unsigned n = in.Pick(5); n > 0; --n)
    g.push_back(static_cast<char>(sizes[in.Pick(sizeof sizes)]));
  return g;
}

// Two different punctuation characters.
template <class C>
void RandomSepAndPoint(vek_fuzz::FuzzInput& in, C& sep, C& point) {
  sep = PunctChar<C>(in.Byte());
  point = PunctChar<C>(in.Byte());
  if (point == sep) point = sep == C('.') ? C(',') : C('.');
}

template <class C>
vek::locale NumberLocale(vek_fuzz::FuzzInput& in) {
  if (in.Pick(3) == 0) return InstalledLocale(in.Byte());
  const vek::basic_string<char> grouping = RandomGrouping(in);
  C sep, point;
  RandomSepAndPoint(in, sep, point);
  return vek::locale(vek::locale::classic(), new vek_test::TestPunct<C>(grouping, sep, point));
}

// --- padding --------------------------------------------------------------------------------

// The padded text is the bare one with width - size fill characters at one place: after it
// (left), before it, or inside it after a sign or a two-character base prefix (internal).
template <class C>
void CheckPadding(const text<C>& padded, const text<C>& bare, ios_base::fmtflags flags, int width,
                  C fill) {
  if (static_cast<int>(bare.size()) >= width) {
    VEK_FUZZ_CHECK(padded == bare);
    return;
  }
  const size_t pad = static_cast<size_t>(width) - bare.size();
  VEK_FUZZ_CHECK(padded.size() == static_cast<size_t>(width));
  const ios_base::fmtflags adjust = flags & ios_base::adjustfield;
  bool found = false;
  for (size_t at = 0; at <= 2 && at <= bare.size() && !found; ++at) {
    text<C> expected = bare;
    expected.insert(at, pad, fill);
    found = expected == padded && (adjust == ios_base::internal || at == 0);
  }
  if (adjust == ios_base::left) found = padded == bare + text<C>(pad, fill);
  VEK_FUZZ_CHECK(found);
}

template <class C, class T>
text<C> Written(const vek::locale& loc, ios_base::fmtflags flags, int precision, int width, C fill,
                T v) {
  vek::basic_ostringstream<C> os;
  os.imbue(loc);
  os.flags(flags);
  os.precision(precision);
  os.width(width);
  os.fill(fill);
  os << v;
  VEK_FUZZ_CHECK(!os.fail());
  VEK_FUZZ_CHECK(os.width() == 0);
  return os.str();
}

// Reads a T from the text in the locale with the flags; checks that the whole text was taken
// without failbit.
template <class C, class T>
T ReadBack(const vek::locale& loc, ios_base::fmtflags flags, const text<C>& s) {
  vek::basic_istringstream<C> is(s);
  is.imbue(loc);
  is.flags(flags);
  T back = T();
  is >> back;
  if (is.fail())
    __builtin_fprintf(stderr, "refused: %s\n", std::string(s.begin(), s.end()).c_str());
  VEK_FUZZ_CHECK(!is.fail());
  VEK_FUZZ_CHECK(is.eof());
  return back;
}

// The flags of one write: any base, sign, case, point, notation and adjustment bits.
ios_base::fmtflags RandomFlags(vek_fuzz::FuzzInput& in) {
  const ios_base::fmtflags chosen = ios_base::basefield | ios_base::showbase | ios_base::showpos |
                                    ios_base::uppercase | ios_base::showpoint |
                                    ios_base::floatfield | ios_base::adjustfield;
  return (static_cast<ios_base::fmtflags>(in.Word()) & chosen) | ios_base::skipws;
}

template <class C>
C RandomFill(vek_fuzz::FuzzInput& in) {
  static const char fills[] = {' ', '*', '#', '0', '_'};
  return C(fills[in.Pick(sizeof fills)]);
}

// --- integers -------------------------------------------------------------------------------

// The unsigned type whose digits hex and octal text of a negative T shows: 32 bits for short
// and int, the type's own width otherwise.
template <class T>
struct PatternOf {
  typedef typename std::make_unsigned<T>::type type;
};
template <>
struct PatternOf<short> {
  typedef unsigned int type;
};

template <class T>
T RandomInteger(vek_fuzz::FuzzInput& in) {
  unsigned long long bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | in.Byte();
  // Short values as often as long ones.
  const int keep = 8 * static_cast<int>(1 + in.Pick(sizeof(T)));
  if (keep < 64) bits &= (1ull << keep) - 1;
  T v = static_cast<T>(bits);
  if (std::is_signed<T>::value && in.Pick(2)) v = static_cast<T>(0 - bits);
  return v;
}

template <class C, class T>
void IntegerRoundTrip(vek_fuzz::FuzzInput& in, const vek::locale& loc) {
  const ios_base::fmtflags flags = RandomFlags(in);
  const int width = static_cast<int>(in.Pick(40));
  const C fill = RandomFill<C>(in);
  const T v = RandomInteger<T>(in);
  const text<C> bare = Written<C>(loc, flags, 6, 0, fill, v);
  CheckPadding(Written<C>(loc, flags, 6, width, fill, v), bare, flags, width, fill);
  const ios_base::fmtflags base = flags & ios_base::basefield;
  if (v < T(0) && (base == ios_base::hex || base == ios_base::oct)) {
    typedef typename PatternOf<T>::type Pattern;
    const Pattern pattern =
        static_cast<Pattern>(static_cast<typename std::make_signed<Pattern>::type>(v));
    VEK_FUZZ_CHECK((ReadBack<C, Pattern>(loc, flags, bare)) == pattern);
  } else {
    VEK_FUZZ_CHECK((ReadBack<C, T>(loc, flags, bare)) == v);
  }
}

// --- doubles --------------------------------------------------------------------------------

// What the text says: its digits with the separators dropped and the point made '.', converted
// by the host's correctly rounded conversion.
template <class C>
double TextValue(const text<C>& s, const vek::locale& loc) {
  const vek::numpunct<C>& np = vek::use_facet<vek::numpunct<C> >(loc);
  std::string plain;
  for (C c : s) {
    if (c == np.thousands_sep() && !np.grouping().empty()) continue;
    plain.push_back(c == np.decimal_point() ? '.' : static_cast<char>(c));
  }
  return std::strtod(plain.c_str(), nullptr);
}

bool Near(double a, double b) {
  if (a == b) return true;
  const double one = std::nextafter(a, b);
  return one == b || std::nextafter(one, b) == b;
}

template <class C>
void DoubleRoundTrip(vek_fuzz::FuzzInput& in, const vek::locale& loc) {
  const ios_base::fmtflags flags = RandomFlags(in);
  const int precision = static_cast<int>(in.Pick(22));
  const int width = static_cast<int>(in.Pick(40));
  const C fill = RandomFill<C>(in);
  unsigned long long bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | in.Byte();
  double v;
  std::memcpy(&v, &bits, sizeof v);
  if (!std::isfinite(v) || (v != 0 && std::fabs(v) < 1e-290)) v = static_cast<double>(bits >> 20);
  const text<C> bare = Written<C>(loc, flags, precision, 0, fill, v);
  CheckPadding(Written<C>(loc, flags, precision, width, fill, v), bare, flags, width, fill);
  const double back = ReadBack<C, double>(loc, flags, bare);
  VEK_FUZZ_CHECK(Near(back, TextValue(bare, loc)));
}

// --- money ----------------------------------------------------------------------------------

struct MoneyChoice {
  std::string symbol, pos, neg;
  int frac;
  money_base::pattern pattern;
};

// A pattern that holds symbol, sign and value once each and none or space once, none never
// first and space neither first nor last.
money_base::pattern RandomPattern(vek_fuzz::FuzzInput& in) {
  static const char orders[][3] = {{2, 3, 4}, {2, 4, 3}, {3, 2, 4},
                                   {3, 4, 2}, {4, 2, 3}, {4, 3, 2}};
  const char* order = orders[in.Pick(6)];
  const char filler = in.Pick(2) ? money_base::space : money_base::none;
  const unsigned at = filler == money_base::space ? 1 + in.Pick(2) : 1 + in.Pick(3);
  money_base::pattern p;
  for (unsigned i = 0, k = 0; i < 4; ++i) p.field[i] = i == at ? filler : order[k++];
  return p;
}

template <class C, bool Intl>
class FuzzMoneypunct : public vek::moneypunct<C, Intl> {
 public:
  FuzzMoneypunct(const MoneyChoice& m, const vek::basic_string<char>& grouping, C sep, C point)
      : vek::moneypunct<C, Intl>(0), m_(m), grouping_(grouping), sep_(sep), point_(point) {}

 protected:
  C do_decimal_point() const override { return point_; }
  C do_thousands_sep() const override { return sep_; }
  vek::basic_string<char> do_grouping() const override { return grouping_; }
  text<C> do_curr_symbol() const override { return Chars<C>(m_.symbol); }
  text<C> do_positive_sign() const override { return Chars<C>(m_.pos); }
  text<C> do_negative_sign() const override { return Chars<C>(m_.neg); }
  int do_frac_digits() const override { return m_.frac; }
  money_base::pattern do_pos_format() const override { return m_.pattern; }
  money_base::pattern do_neg_format() const override { return m_.pattern; }

 private:
  MoneyChoice m_;
  vek::basic_string<char> grouping_;
  C sep_, point_;
};

template <class C>
vek::locale MoneyLocale(vek_fuzz::FuzzInput& in) {
  if (in.Pick(3) == 0) return InstalledLocale(in.Byte());
  static const char* const symbols[] = {"$", "EUR", "\x80", "Fr."};
  static const char* const positives[] = {"", "", "+"};
  static const char* const negatives[] = {"-", "()", "~"};
  MoneyChoice m;
  m.symbol = symbols[in.Pick(4)];
  m.pos = positives[in.Pick(3)];
  m.neg = negatives[in.Pick(3)];
  m.frac = static_cast<int>(in.Pick(5));
  m.pattern = RandomPattern(in);
  const vek::basic_string<char> grouping = RandomGrouping(in);
  C sep, point;
  RandomSepAndPoint(in, sep, point);
  // A space would run into a space field.
  if (sep == C(' ')) sep = point == C('\'') ? C('_') : C('\'');
  if (point == C(' ')) point = sep == C('.') ? C(',') : C('.');
  vek::locale local(vek::locale::classic(), new FuzzMoneypunct<C, false>(m, grouping, sep, point));
  return vek::locale(local, new FuzzMoneypunct<C, true>(m, grouping, sep, point));
}

// The value of a digit string: its sign and its digits without leading zeros.
template <class C>
std::string AmountOf(const text<C>& digits) {
  std::string s(digits.begin(), digits.end());
  const bool negative = !s.empty() && s[0] == '-';
  const size_t first = s.find_first_not_of("-0");
  const std::string magnitude = first == std::string::npos ? "0" : s.substr(first);
  return (negative && magnitude != "0" ? "-" : "") + magnitude;
}

template <class C, class Punct>
bool SignsReadBack(const Punct& mp, bool negative) {
  // The pattern the reader uses must be the writer's, and a negative amount needs a sign.
  const money_base::pattern pos = mp.pos_format(), neg = mp.neg_format();
  if (!negative && std::memcmp(pos.field, neg.field, 4) != 0) return false;
  if (negative) return !mp.negative_sign().empty();
  return mp.positive_sign().empty() || mp.negative_sign().empty() ||
         mp.positive_sign()[0] != mp.negative_sign()[0];
}

template <class C>
bool AmountReadsBack(const vek::locale& loc, bool intl, bool negative) {
  if (intl) return SignsReadBack<C>(vek::use_facet<vek::moneypunct<C, true> >(loc), negative);
  return SignsReadBack<C>(vek::use_facet<vek::moneypunct<C, false> >(loc), negative);
}

template <class C>
void MoneyRoundTrip(vek_fuzz::FuzzInput& in, const vek::locale& loc) {
  typedef vek::ostreambuf_iterator<C> Out;
  typedef vek::istreambuf_iterator<C> In;
  const bool intl = in.Pick(2) == 1;
  const bool units = in.Pick(2) == 1;
  const ios_base::fmtflags flags = in.Pick(2) ? ios_base::showbase : ios_base::fmtflags(0);
  std::string digits = in.Pick(3) == 0 ? "-" : "";
  for (unsigned n = 1 + in.Pick(units ? 15 : 24); n > 0; --n) digits.push_back('0' + in.Pick(10));
  const bool negative = AmountOf(Chars<C>(digits))[0] == '-';
  if (!AmountReadsBack<C>(loc, intl, negative)) return;

  vek::basic_ostringstream<C> os;
  os.imbue(loc);
  os.flags(flags);
  const vek::money_put<C>& put = vek::use_facet<vek::money_put<C> >(loc);
  const long double amount = std::strtold(digits.c_str(), nullptr);
  if (units)
    put.put(Out(os), intl, os, C(' '), amount);
  else
    put.put(Out(os), intl, os, C(' '), Chars<C>(digits));

  const text<C> written = os.str();
  vek::basic_istringstream<C> is(written);
  is.imbue(loc);
  is.flags(flags);
  const vek::money_get<C>& get = vek::use_facet<vek::money_get<C> >(loc);
  ios_base::iostate err = ios_base::goodbit;
  if (units) {
    long double back = -7;
    get.get(In(is), In(), intl, is, err, back);
    if (err & ios_base::failbit)
      __builtin_fprintf(stderr, "refused: %s\n",
                        std::string(written.begin(), written.end()).c_str());
    VEK_FUZZ_CHECK((err & ios_base::failbit) == 0);
    VEK_FUZZ_CHECK(back == amount);
  } else {
    text<C> back;
    get.get(In(is), In(), intl, is, err, back);
    if (err & ios_base::failbit)
      __builtin_fprintf(stderr, "refused: %s\n",
                        std::string(written.begin(), written.end()).c_str());
    VEK_FUZZ_CHECK((err & ios_base::failbit) == 0);
    VEK_FUZZ_CHECK(AmountOf(back) == AmountOf(Chars<C>(digits)));
  }
  VEK_FUZZ_CHECK(err == ios_base::eofbit);
}

// --- the run --------------------------------------------------------------------------------

template <class C>
void RoundTrip(vek_fuzz::FuzzInput& in) {
  const unsigned kind = in.Pick(11);
  if (kind == 10) {
    MoneyRoundTrip<C>(in, MoneyLocale<C>(in));
    return;
  }
  const vek::locale loc = NumberLocale<C>(in);
  switch (kind) {
    case 0:
      IntegerRoundTrip<C, short>(in, loc);
      break;
    case 1:
      IntegerRoundTrip<C, unsigned short>(in, loc);
      break;
    case 2:
      IntegerRoundTrip<C, int>(in, loc);
      break;
    case 3:
      IntegerRoundTrip<C, unsigned int>(in, loc);
      break;
    case 4:
      IntegerRoundTrip<C, long>(in, loc);
      break;
    case 5:
      IntegerRoundTrip<C, unsigned long>(in, loc);
      break;
    case 6:
      IntegerRoundTrip<C, long long>(in, loc);
      break;
    case 7:
      IntegerRoundTrip<C, unsigned long long>(in, loc);
      break;
    default:
      DoubleRoundTrip<C>(in, loc);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vek_fuzz::FuzzInput in(data, size);
  if (in.Pick(2))
    RoundTrip<unsigned short>(in);
  else
    RoundTrip<char>(in);
  return 0;
}
