// String streams: their modes, seeking and telling, and formatted input and output end to
// end through the number facets.
#include <gtest/gtest.h>
#include <vek/sstream>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include "streams/input_buffers.h"

namespace {

using vek::ios_base;

const int kEof = ios_base::eofbit;
const int kFail = ios_base::failbit;

// Each typed test runs for char and for unsigned short. Ordinary literals only fit char, so text
// goes in through widen_text and is compared after narrow.
template <class C>
class SstreamTest : public ::testing::Test {};
typedef ::testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(SstreamTest, CharTypes);

// A stream may only do what its buffer's mode allows, and a refused operation must leave the text
// alone.
TYPED_TEST(SstreamTest, EachStreamOwnsItsBufferWithItsMode) {
  typedef TypeParam C;
  vek::basic_istringstream<C> in(vek_test::widen_text<C>("in"));
  EXPECT_EQ(static_cast<vek::basic_istream<C>&>(in).rdbuf(), in.rdbuf());
  EXPECT_TRUE(in.good());
  EXPECT_EQ(in.rdbuf()->sputc(C('x')), vek::char_traits<C>::eof());  // input only

  vek::basic_ostringstream<C> out(ios_base::app);  // out is added
  out.put(C('a'));
  EXPECT_EQ(vek_test::narrow(out.str()), "a");
  EXPECT_EQ(out.rdbuf()->sgetc(), vek::char_traits<C>::eof());

  vek::basic_stringstream<C> write_only(ios_base::out);  // the mode is taken as given
  write_only.write(vek_test::widen_text<C>("ab").data(), 2);
  C c;
  write_only.get(c);
  // The text "ab" is in the buffer, but without in mode there is nothing to read, so get() ends as
  // it would on an empty stream.
  EXPECT_EQ(write_only.rdstate(), kEof | kFail);
  EXPECT_EQ(vek_test::narrow(write_only.str()), "ab");
}

// str() swaps the text under the stream and restarts both positions at the beginning.
TYPED_TEST(SstreamTest, StrReplacesWhatIsReadAndWritten) {
  typedef TypeParam C;
  vek::basic_istringstream<C> in(vek_test::widen_text<C>("first"));
  vek::basic_string<C> w;
  in >> w;
  // "first" is ended by the end of the text and not by a space, which sets eofbit alone. The
  // clear() is needed because a stream that is not good extracts nothing.
  EXPECT_EQ(in.rdstate(), kEof);
  in.clear();
  in.str(vek_test::widen_text<C>("second third"));
  in >> w;
  EXPECT_EQ(vek_test::narrow(w), "second");
  EXPECT_EQ(vek_test::narrow(in.str()), "second third");

  vek::basic_ostringstream<C> out;
  out.write(vek_test::widen_text<C>("abc").data(), 3);
  out.str(vek_test::widen_text<C>("xyz"));
  out.put(C('X'));
  // Without app the next character goes over the first one of the new text: 'X' on "xyz" gives
  // "Xyz".
  EXPECT_EQ(vek_test::narrow(out.str()), "Xyz");
}

// A stream that has never been written to has no put position yet, so tellp() gives -1 and not 0.
// After ten characters it gives 10.
TYPED_TEST(SstreamTest, TellpBeforeAndAfterWriting) {
  typedef TypeParam C;
  vek::basic_ostringstream<C> out;
  EXPECT_EQ(vek::streamoff(out.tellp()), -1);
  for (int i = 0; i < 10; ++i) out.put(C('a' + i));
  EXPECT_EQ(vek::streamoff(out.tellp()), 10);
  EXPECT_EQ(vek_test::narrow(out.str()), "abcdefghij");
}

TYPED_TEST(SstreamTest, SeekgAndTellgOnAnInputStream) {
  typedef TypeParam C;
  typedef vek::char_traits<C> T;
  vek::basic_istringstream<C> in(vek_test::widen_text<C>("abcdef"));
  EXPECT_EQ(vek::streamoff(in.tellg()), 0);
  in.seekg(3);
  EXPECT_EQ(vek::streamoff(in.tellg()), 3);
  EXPECT_EQ(in.get(), T::to_int_type(C('d')));
  in.seekg(-1, ios_base::end);
  EXPECT_EQ(in.get(), T::to_int_type(C('f')));
  in.seekg(10);  // out of range: no move, no state
  EXPECT_TRUE(in.good());
  // The position is still 6, just after the 'f' read at offset 5. The next get() therefore finds
  // the end and sets both bits.
  EXPECT_EQ(vek::streamoff(in.tellg()), 6);
  in.get();
  EXPECT_EQ(in.rdstate(), kEof | kFail);
  // clear(state) replaces the whole state, so this leaves eofbit set and takes failbit away.
  in.clear(ios_base::eofbit);
  in.seekg(0);  // only eofbit: the sentry fails, nothing moves
  EXPECT_EQ(in.rdstate(), kEof | kFail);
  // tellg() reports -1 while failbit is set, wherever the buffer stands. After clear() the stream
  // can seek and read again.
  EXPECT_EQ(vek::streamoff(in.tellg()), -1);
  in.clear();
  in.seekg(1);
  EXPECT_EQ(in.get(), T::to_int_type(C('b')));
  // A seek is not an unformatted read here: gcount() still tells of the get() that returned 'b'.
  in.seekg(0, ios_base::beg);  // the count stays
  EXPECT_EQ(in.gcount(), 1);
}

// One string serves both directions, with separate read and write positions. Writing must make the
// new characters readable without moving the read position.
TYPED_TEST(SstreamTest, ReadAndWriteOneStringStream) {
  typedef TypeParam C;
  vek::basic_stringstream<C> ss;
  EXPECT_EQ(vek::streamoff(ss.tellg()), -1);
  ss.write(vek_test::widen_text<C>("hello world").data(), 11);
  EXPECT_EQ(vek::streamoff(ss.tellp()), 11);
  EXPECT_EQ(vek::streamoff(ss.tellg()), 0);
  vek::basic_string<C> w;
  ss >> w;
  EXPECT_EQ(vek_test::narrow(w), "hello");
  // Only the write position moves back. Reading still stands at 5, after "hello", so it needs a
  // seekg() of its own to see the new word.
  ss.seekp(0);
  ss.write(vek_test::widen_text<C>("HELLO").data(), 5);
  ss.seekg(0);
  ss >> w;
  EXPECT_EQ(vek_test::narrow(w), "HELLO");
  // The text is "HELLO world" with reading at 5. Putting '!' at offset 11 extends what can be
  // read, so the next word is "world!" and it runs into the end.
  ss.seekp(0, ios_base::end);
  ss.put(C('!'));
  ss >> w;
  EXPECT_EQ(vek_test::narrow(w), "world!");
  EXPECT_EQ(ss.rdstate(), kEof);
}

TYPED_TEST(SstreamTest, StringsAndCharactersRoundTrip) {
  typedef TypeParam C;
  vek::basic_stringstream<C> ss;
  vek::basic_string<C> a = vek_test::widen_text<C>("alpha"), b = vek_test::widen_text<C>("beta");
  ss << a << ' ' << b.c_str() << '\n' << 'x' << "y";
  vek::basic_string<C> ra, rb;
  C line[8];
  ss >> ra >> rb;
  EXPECT_EQ(ra, a);
  EXPECT_EQ(rb, b);
  // The extraction of rb stops before the newline and leaves it there. Without ignore(), getline()
  // would return an empty line.
  ss.ignore();
  ss.getline(line, 8);
  // No newline follows "xy", so getline() stops at the end of the text. It did store characters,
  // hence eofbit without failbit.
  EXPECT_EQ(vek_test::narrow(vek::basic_string<C>(line)), "xy");
  EXPECT_EQ(ss.rdstate(), kEof);
}

// Extracting a character skips white space before it but takes just one, so z gets 'c' and 'd'
// stays unread.
TEST(SstreamNarrow, CharactersRoundTrip) {
  vek::stringstream ss;
  ss << 'a' << ' ' << 'b' << "cd";
  char x, y, z;
  ss >> x >> y >> z;
  EXPECT_EQ(x, 'a');
  EXPECT_EQ(y, 'b');
  EXPECT_EQ(z, 'c');
}

// Writes v, reads it back into a fresh value of the same type.
template <class C, class V>
V RoundTrip(V v, int& state) {
  // The state goes back to the caller through the reference. The number is the last thing in the
  // text, so a good round trip ends with eofbit alone.
  vek::basic_stringstream<C> ss;
  ss << v;
  V back = V();
  ss >> back;
  state = ss.rdstate();
  return back;
}

// Checks the edges of V first and then random values. V(-1) is the greatest value again when V is
// unsigned.
template <class C, class V>
void ExpectIntegerRoundTrips(std::mt19937_64& rng) {
  const V limits[] = {std::numeric_limits<V>::min(), std::numeric_limits<V>::max(), V(0), V(1),
                      V(-1)};
  for (V v : limits) {
    int state;
    EXPECT_EQ(RoundTrip<C>(v, state), v);
    EXPECT_EQ(state, kEof);
  }
  for (int i = 0; i < 200; ++i) {
    // The random shift spreads the values over all magnitudes: shifted by 60, for example, only 0
    // to 15 remain. Unshifted values would nearly all have the greatest number of digits. The cast
    // then keeps the low bits that fit V.
    V v = static_cast<V>(rng() >> (rng() % 64));
    int state;
    ASSERT_EQ(RoundTrip<C>(v, state), v);
  }
}

// The seed is fixed, so a failing value comes up again on the next run. The calls share one
// generator, and reordering them changes the values each type gets.
TYPED_TEST(SstreamTest, IntegersRoundTripAtEveryWidth) {
  typedef TypeParam C;
  std::mt19937_64 rng(20261222);
  ExpectIntegerRoundTrips<C, short>(rng);
  ExpectIntegerRoundTrips<C, int>(rng);
  ExpectIntegerRoundTrips<C, unsigned int>(rng);
  ExpectIntegerRoundTrips<C, long>(rng);
  ExpectIntegerRoundTrips<C, unsigned long>(rng);
  ExpectIntegerRoundTrips<C, long long>(rng);
  ExpectIntegerRoundTrips<C, unsigned long long>(rng);
}

// Kept apart from the typed test because unsigned short is the character type of the other
// instantiation.
TEST(SstreamNarrow, UnsignedShortRoundTrips) {
  std::mt19937_64 rng(7);
  ExpectIntegerRoundTrips<char, unsigned short>(rng);
}

// The base is a flag of the stream, shared by input and output. Writing leaves it at octal, so hex
// has to be set again before h is read.
TYPED_TEST(SstreamTest, IntegersInOtherBases) {
  typedef TypeParam C;
  vek::basic_stringstream<C> ss;
  ss << vek::hex << 0x1A2B << ' ' << vek::oct << 0755;
  int h = 0, o = 0;
  ss >> vek::hex >> h >> vek::oct >> o;
  EXPECT_EQ(h, 0x1A2B);
  EXPECT_EQ(o, 0755);
}

// The conversion is the library's own and not always correctly rounded (it works through
// 64-bit products), so a text of 17 digits reads back to the value or to a neighbour.
TYPED_TEST(SstreamTest, DoublesWrittenWith17DigitsReadBackWithinOneStep) {
  typedef TypeParam C;
  std::mt19937_64 rng(1222);
  for (int i = 0; i < 2000; ++i) {
    // Random bits, not random numbers, so that every exponent and both signs can occur.
    uint64_t bits = rng();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (v != v || v - v != 0) continue;  // NaN and infinities are not numbers to read
    vek::basic_stringstream<C> ss;
    ss << vek::scientific;
    ss.precision(17);
    ss << v;
    double back = 0;
    ss >> back;
    int64_t back_bits;
    std::memcpy(&back_bits, &back, sizeof back);
    // Neighbouring doubles of the same sign have bit patterns that differ by one, so the
    // difference of the patterns counts the steps between them.
    int64_t distance = back_bits - static_cast<int64_t>(bits);
    ASSERT_LE(distance < 0 ? -distance : distance, 1) << vek_test::narrow(ss.str());
    ASSERT_EQ(ss.rdstate(), kEof);
  }
}

// These values must come back exactly, among them the smallest normal and the smallest denormal
// double and the greatest finite one.
TYPED_TEST(SstreamTest, FloatsAndSpecialDoubles) {
  typedef TypeParam C;
  const double values[] = {0.0, 3.25, -0.5, 1e300, -1e-300, DBL_MIN, 4.9e-324, DBL_MAX, 0.1};
  for (double v : values) {
    vek::basic_stringstream<C> ss;
    ss.precision(17);
    ss << v;
    double back = 1;
    ss >> back;
    EXPECT_EQ(back, v) << vek_test::narrow(ss.str());
    // 0.0 and -0.0 compare equal, so the sign needs its own check.
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
  vek::basic_stringstream<C> fs;
  fs << 1.5f << ' ' << 0.1;
  float f = 0;
  long double ld = 0;
  fs >> f >> ld;
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(ld, static_cast<long double>(0.1));  // long double is double here
}

TYPED_TEST(SstreamTest, BoolsAndPointersRoundTrip) {
  typedef TypeParam C;
  vek::basic_stringstream<C> ss;
  int target = 0;
  void* p = &target;
  // The flags outlast the output. Without noboolalpha at the end, the first extraction would look
  // for a word where the text has 1.
  ss << true << ' ' << false << ' ' << vek::boolalpha << true << ' ' << false << ' '
     << static_cast<const void*>(p) << vek::noboolalpha;
  // Each variable starts with the opposite of what it should receive, so an extraction that stores
  // nothing is noticed.
  bool a = false, b = true, c = false, d = true;
  void* q = 0;
  // A pointer's text has a 0x prefix, which only hexadecimal input reads.
  ss >> a >> b >> vek::boolalpha >> c >> d >> vek::hex >> q;
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  EXPECT_TRUE(c);
  EXPECT_FALSE(d);
  EXPECT_EQ(q, p);
  EXPECT_EQ(ss.rdstate(), kEof);
}

struct NarrowCase {
  const char* input;
  short expected;  // the value stored, or the initial 7 when nothing is stored
  int state;
};

// Values from 32768 to 65535 are taken modulo 65536: 40000 - 65536 = -25536. 70000 and -32769 lie
// outside both ranges and leave v at 7. "32767 " ends at the space, before the end of the text, so
// no bit is set.
TYPED_TEST(SstreamTest, ShortAcceptsItsUnsignedRangeWrapped) {
  typedef TypeParam C;
  const NarrowCase cases[] = {
      {"40000", -25536, kEof}, {"65535", -1, kEof},        {"-32768", -32768, kEof},
      {"32767 ", 32767, 0},    {"70000", 7, kEof | kFail}, {"-32769", 7, kEof | kFail},
      {"abc", 7, kFail},       {"", 7, kEof | kFail},
  };
  for (const NarrowCase& c : cases) {
    SCOPED_TRACE(c.input);
    vek::basic_istringstream<C> in(vek_test::widen_text<C>(c.input));
    short v = 7;
    in >> v;
    EXPECT_EQ(v, c.expected);
    EXPECT_EQ(in.rdstate(), c.state);
  }
}

// int takes the range of int whatever the width of long: a value beyond it sets failbit and
// stores the nearer limit.
TYPED_TEST(SstreamTest, IntRangeIsTheSameWhateverTheWidthOfLong) {
  typedef TypeParam C;
  vek::basic_istringstream<C> in(vek_test::widen_text<C>("-2147483648 2147483647 4294967295"));
  // 4294967295 cast to int would be -1, so INT_MAX in c shows that the range was checked before
  // narrowing.
  int a = 0, b = 0, c = 5;
  in >> a >> b >> c;
  EXPECT_EQ(a, INT_MIN);
  EXPECT_EQ(b, INT_MAX);
  EXPECT_EQ(c, INT_MAX);
  EXPECT_EQ(in.rdstate(), kEof | kFail);
  // The low 32 bits of 4294967296 are all zero, so mere truncation would store 0 and look like a
  // success.
  vek::basic_istringstream<C> big(vek_test::widen_text<C>("4294967296"));
  int d = 5;
  big >> d;
  EXPECT_EQ(d, INT_MAX);
  EXPECT_EQ(big.rdstate(), kEof | kFail);
}

// The sentry fails on any state but good, even though "12" is still unread. It adds failbit, and v
// keeps its 3.
TYPED_TEST(SstreamTest, ArithmeticExtractorOnFailedStreamReadsNothing) {
  typedef TypeParam C;
  vek::basic_istringstream<C> in(vek_test::widen_text<C>("12"));
  in.setstate(ios_base::eofbit);
  long v = 3;
  in >> v;
  EXPECT_EQ(v, 3);
  EXPECT_EQ(in.rdstate(), kEof | kFail);
  EXPECT_EQ(vek_test::narrow(in.str()), "12");
}

TYPED_TEST(SstreamTest, NumbersSeparatedByWhiteSpaceAndAFailureInTheMiddle) {
  typedef TypeParam C;
  vek::basic_istringstream<C> in(vek_test::widen_text<C>(" 12\t-7\n x 9"));
  long a = 0, b = 0, c = 42;
  in >> a >> b >> c;
  EXPECT_EQ(a, 12);
  EXPECT_EQ(b, -7);
  EXPECT_EQ(c, 42);
  // The 'x' stays unread and so the end is not reached: failbit without eofbit. The space before
  // it is already skipped, so a single ignore() removes the 'x' and the 9 can be read.
  EXPECT_EQ(in.rdstate(), kFail);
  in.clear();
  in.ignore();
  in >> c;
  EXPECT_EQ(c, 9);
}

}  // namespace
