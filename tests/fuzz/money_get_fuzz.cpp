// Arbitrary text through money_get, local and international, in the classic and two named
// locales, for both character types. Both forms of the read agree on where they stop and on
// the state; a successful digit string is an optional minus and digits of the locale, and the
// long double read of the same text gives its value when the digits are ASCII ones.
#include <vek/iterator>
#include <vek/locale>
#include <vek/sstream>

#include <cstdlib>

#include "fuzz_input.h"
#include "fuzz_streams.h"

namespace {

using vek::ios_base;

// Checks that the digit string is an optional minus and characters the locale classifies as
// digits; returns its narrow form, or an empty string when some digit is not an ASCII one.
template <class C>
std::string CheckDigits(const vek::basic_string<C>& s, const vek::ctype<C>& ct) {
  VEK_FUZZ_CHECK(!s.empty() && s != vek::basic_string<C>(1, ct.widen('-')));
  std::string out;
  bool ascii = true;
  for (size_t i = 0; i < s.size(); ++i) {
    const bool minus = i == 0 && s[i] == ct.widen('-');
    VEK_FUZZ_CHECK(minus || ct.is(vek::ctype_base::digit, s[i]));
    ascii = ascii && (minus || (s[i] >= C('0') && s[i] <= C('9')));
    out += static_cast<char>(s[i]);
  }
  return ascii ? out : std::string();
}

template <class C>
void ReadMoney(bool intl, ios_base::fmtflags flags, const vek::locale& loc,
               const std::string& bytes) {
  typedef vek::istreambuf_iterator<C> It;
  const vek::basic_string<C> text = vek_fuzz::Widen<C>(bytes);
  const vek::money_get<C>& facet = vek::use_facet<vek::money_get<C> >(loc);

  vek::basic_istringstream<C> digits_stream(text);
  digits_stream.imbue(loc);
  digits_stream.flags(flags);
  ios_base::iostate digits_err = ios_base::goodbit;
  vek::basic_string<C> digits;
  facet.get(It(digits_stream.rdbuf()), It(), intl, digits_stream, digits_err, digits);
  vek_fuzz::CheckFacetRead(digits_err, digits_stream, text.size());

  vek::basic_istringstream<C> units_stream(text);
  units_stream.imbue(loc);
  units_stream.flags(flags);
  ios_base::iostate units_err = ios_base::goodbit;
  long double units = -12345.0L;
  facet.get(It(units_stream.rdbuf()), It(), intl, units_stream, units_err, units);
  vek_fuzz::CheckFacetRead(units_err, units_stream, text.size());

  VEK_FUZZ_CHECK(digits_err == units_err);
  VEK_FUZZ_CHECK(vek_fuzz::InputPosition(digits_stream) == vek_fuzz::InputPosition(units_stream));
  // Empty input reports only the end; anything else without failbit is a read amount.
  if ((digits_err & ios_base::failbit) == 0 && !text.empty()) {
    const std::string narrow = CheckDigits(digits, vek::use_facet<vek::ctype<C> >(loc));
    if (!narrow.empty() && narrow.size() <= 15)
      VEK_FUZZ_CHECK(units == std::strtold(narrow.c_str(), nullptr));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vek_fuzz::FuzzInput in(data, size);
  const bool intl = in.Pick(2) == 1;
  const vek::locale& loc = vek_fuzz::LocaleNumber(in.Byte());
  const bool wide = in.Pick(2) == 1;
  const ios_base::fmtflags flags = static_cast<ios_base::fmtflags>(in.Word());
  const std::string bytes = in.Rest();
  if (wide)
    ReadMoney<unsigned short>(intl, flags, loc, bytes);
  else
    ReadMoney<char>(intl, flags, loc, bytes);
  return 0;
}
