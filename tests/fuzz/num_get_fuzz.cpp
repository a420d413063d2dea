// Arbitrary text read as every arithmetic type through an input stream with random format
// flags, in the classic and two named locales, for both character types. The stream never
// sets badbit, stays inside its input, sets eofbit exactly when the read ran into the end, and
// a value read in the classic locale with default flags survives being written and read back.
#include <vek/istream>
#include <vek/locale>
#include <vek/ostream>
#include <vek/sstream>

#include <cmath>
#include <limits>
#include <type_traits>

#include "fuzz_input.h"
#include "fuzz_streams.h"

namespace {

using vek::ios_base;

// Integers and pointers come back exactly. Floating-point text is converted with digits after
// the 17th dropped and one rounded scaling step, so a value written with all its significant
// digits comes back as itself or as a neighbour.
template <class T>
bool SameValue(T a, T b) {
  return a == b;
}
template <class F>
bool NeighbourOrSame(F a, F b) {
  return a == b || std::nextafter(a, b) == b;
}
template <>
bool SameValue<float>(float a, float b) {
  return NeighbourOrSame(a, b);
}
template <>
bool SameValue<double>(double a, double b) {
  return NeighbourOrSame(a, b);
}
template <>
bool SameValue<long double>(long double a, long double b) {
  return NeighbourOrSame(static_cast<double>(a), static_cast<double>(b));
}

template <class T>
bool Finite(T) {
  return true;
}
bool Finite(float v) { return std::isfinite(v); }
bool Finite(double v) { return std::isfinite(v); }
bool Finite(long double v) { return std::isfinite(v); }

// Writes the value with enough digits to tell it apart and reads it back.
template <class C, class T>
void CheckRoundTrip(T v) {
  vek::basic_ostringstream<C> os;
  os.precision(std::numeric_limits<T>::max_digits10 - 1);  // scientific: one more digit
  if (std::is_floating_point<T>::value) os.setf(ios_base::scientific, ios_base::floatfield);
  os << v;
  VEK_FUZZ_CHECK(!os.fail());
  vek::basic_istringstream<C> is(os.str());
  // Pointers are written with a 0x prefix, which only a read that detects the base takes in.
  if (std::is_pointer<T>::value) is.setf(ios_base::fmtflags(0), ios_base::basefield);
  T back = T();
  is >> back;
  if (!Finite(v)) return;
  VEK_FUZZ_CHECK(!is.fail());
  VEK_FUZZ_CHECK(SameValue(v, back));
}

template <class C, class T>
void Read(const vek::basic_string<C>& text, ios_base::fmtflags flags, const vek::locale& loc,
          bool classic_defaults) {
  vek::basic_istringstream<C> is(text);
  is.imbue(loc);
  is.flags(flags);
  T v = T();
  is >> v;
  const ios_base::iostate state = is.rdstate();
  VEK_FUZZ_CHECK((state & ios_base::badbit) == 0);
  is.clear();
  const long at = vek_fuzz::InputPosition(is);
  VEK_FUZZ_CHECK(at >= 0 && static_cast<size_t>(at) <= text.size());
  if (state & ios_base::eofbit) VEK_FUZZ_CHECK(static_cast<size_t>(at) == text.size());
  if (!(state & ios_base::failbit) && classic_defaults) CheckRoundTrip<C, T>(v);
}

template <class C>
void ReadAs(unsigned type, const std::string& bytes, ios_base::fmtflags flags,
            const vek::locale& loc, bool classic_defaults) {
  typedef void (*Reader)(const vek::basic_string<C>&, ios_base::fmtflags, const vek::locale&, bool);
  static const Reader readers[] = {
      &Read<C, bool>,          &Read<C, short>,        &Read<C, unsigned short>,
      &Read<C, int>,           &Read<C, unsigned int>, &Read<C, long>,
      &Read<C, unsigned long>, &Read<C, long long>,    &Read<C, unsigned long long>,
      &Read<C, float>,         &Read<C, double>,       &Read<C, long double>,
      &Read<C, void*>};
  readers[type % (sizeof readers / sizeof readers[0])](vek_fuzz::Widen<C>(bytes), flags, loc,
                                                       classic_defaults);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vek_fuzz::FuzzInput in(data, size);
  const unsigned type = in.Pick(13);
  const unsigned locale_number = in.Pick(3);
  const bool wide = in.Pick(2) == 1;
  // One byte in four keeps the default flags; the others choose any flags.
  const bool default_flags = in.Pick(4) == 0;
  const ios_base::fmtflags flags =
      default_flags ? ios_base::skipws | ios_base::dec : static_cast<ios_base::fmtflags>(in.Word());
  const vek::locale& loc = vek_fuzz::LocaleNumber(locale_number);
  const bool classic_defaults = default_flags && locale_number == 0;
  const std::string bytes = in.Rest();
  if (wide)
    ReadAs<unsigned short>(type, bytes, flags, loc, classic_defaults);
  else
    ReadAs<char>(type, bytes, flags, loc, classic_defaults);
  return 0;
}
