// bitset beside the host's: random bits through every operation, the string and stream forms
// reading back what they wrote, and the errors as vek's exception types.
#include <vek/bitset>
#include <vek/sstream>
#include <vek/stdexcept>

#include <gtest/gtest.h>

#include <bitset>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Runs the same operation on a vek::bitset and a std::bitset built from one random string and
// requires equal results. Pair holds the two sets and ExpectSame compares them, so a test has to
// change both halves in step before it compares. The typed tests repeat this for each width in
// Sizes, while the plain tests at the end fix results for particular streams and for width zero.
// Text crosses between the libraries through the small string converters.
template <class S>
std::string Narrow(const S& s) {
  return std::string(s.begin(), s.end());
}
vek::string VekString(const std::string& s) { return vek::string(s.data(), s.size()); }
vek::wstring VekWide(const std::string& s) { return vek::wstring(s.begin(), s.end()); }

// The same bits spelled with other characters.
std::string Respelled(std::string bits, char zero, char one) {
  // Whatever is not '1' takes the zero character, so the input is expected to hold only '0' and
  // '1'.
  for (char& c : bits) c = c == '1' ? one : zero;
  return bits;
}

// Takes one draw from rng per character and uses its low bit. The leftmost character becomes the
// highest bit once a bitset parses the string.
std::string RandomBits(std::mt19937& rng, size_t n) {
  std::string s(n, '0');
  for (char& c : s)
    if (rng() & 1) c = '1';
  return s;
}

// One bitset of each library holding the same bits.
template <size_t N>
struct Pair {
  vek::bitset<N> v;
  std::bitset<N> h;
  explicit Pair(const std::string& bits) : v(VekString(bits)), h(bits) {}
  Pair(const vek::bitset<N>& vv, const std::bitset<N>& hh) : v(vv), h(hh) {}
};

// The text comparison covers bits 0 to N-1. The count and the any, none and all queries can also
// expose stray bits kept above N in the last storage word, which to_string would not show.
template <size_t N>
void ExpectSame(const vek::bitset<N>& v, const std::bitset<N>& h, const char* what) {
  EXPECT_EQ(Narrow(v.to_string()), h.to_string()) << what;
  EXPECT_EQ(v.count(), h.count()) << what;
  EXPECT_EQ(v.any(), h.any()) << what;
  EXPECT_EQ(v.none(), h.none()) << what;
  EXPECT_EQ(v.all(), h.all()) << what;
}

template <class C>
class Bitset : public ::testing::Test {
 public:
  static constexpr size_t N = C::value;
  // The seed depends on N alone, and the framework builds a new fixture for each test, so a
  // failure repeats with the same bits on every run.
  std::mt19937 rng{unsigned(N) * 7919u + 1};
  Pair<N> Random() { return Pair<N>(RandomBits(rng, N)); }
};

template <size_t N>
using Size = std::integral_constant<size_t, N>;
// The widths sit on and around multiples of 32 and 64, where a word-based set changes its number
// of words or has a partly used last word. 1 is the smallest nonempty set, and 100 and 1000 need
// several words.
typedef ::testing::Types<Size<1>, Size<31>, Size<32>, Size<33>, Size<64>, Size<100>, Size<1000>>
    Sizes;
TYPED_TEST_SUITE(Bitset, Sizes);

TYPED_TEST(Bitset, BitwiseOperatorsMatchTheHost) {
  const size_t N = TestFixture::N;
  for (int round = 0; round < 20; ++round) {
    Pair<N> a = this->Random(), b = this->Random();
    ExpectSame(a.v & b.v, a.h & b.h, "&");
    ExpectSame(a.v | b.v, a.h | b.h, "|");
    ExpectSame(a.v ^ b.v, a.h ^ b.h, "^");
    ExpectSame(~a.v, ~a.h, "~");
    // Two random sets of width 1 are equal about half the time, so both answers occur there. For
    // wide sets they practically never are, which is why a.v is also compared with itself at the
    // end of the round.
    EXPECT_EQ(a.v == b.v, a.h == b.h);
    EXPECT_EQ(a.v != b.v, a.h != b.h);
    // The steps build on each other: c becomes a & b, then (a & b) | a, which is a again, then a ^
    // b. The operands a and b stay unchanged for the whole round.
    Pair<N> c = a;
    c.v &= b.v, c.h &= b.h;
    ExpectSame(c.v, c.h, "&=");
    c.v |= a.v, c.h |= a.h;
    ExpectSame(c.v, c.h, "|=");
    c.v ^= b.v, c.h ^= b.h;
    ExpectSame(c.v, c.h, "^=");
    EXPECT_TRUE(a.v == a.v && !(a.v != a.v));
  }
}

TYPED_TEST(Bitset, ShiftsMatchTheHost) {
  const size_t N = TestFixture::N;
  Pair<N> a = this->Random();
  // Shifting by N-1 leaves at most one bit, and by N or more none. The constants around 32 and 64
  // hit whole-word moves and their neighbours, where a careless shift by the full word width would
  // be undefined.
  const size_t fixed[] = {0, 1, N / 2, N - 1, N, N + 1, 31, 32, 33, 63, 64, 65, 1000, 5000};
  for (size_t shift : fixed) {
    ExpectSame(a.v << shift, a.h << shift, "<<");
    ExpectSame(a.v >> shift, a.h >> shift, ">>");
    Pair<N> l = a, r = a;
    l.v <<= shift, l.h <<= shift, r.v >>= shift, r.h >>= shift;
    ExpectSame(l.v, l.h, "<<=");
    ExpectSame(r.v, r.h, ">>=");
  }
  for (int round = 0; round < 50; ++round) {
    // Gives 0 to N+1, so the two shifts just past the end are drawn as well.
    size_t shift = this->rng() % (N + 2);
    ExpectSame(a.v << shift, a.h << shift, "random <<");
    ExpectSame(a.v >> shift, a.h >> shift, "random >>");
  }
}

TYPED_TEST(Bitset, SingleBitsMatchTheHost) {
  const size_t N = TestFixture::N;
  Pair<N> a = this->Random();
  for (int round = 0; round < 200; ++round) {
    size_t pos = this->rng() % N;
    switch (this->rng() % 6) {
      case 0:
        a.v.set(pos), a.h.set(pos);
        break;
      // The two-argument set with false has to act like reset, so the host side uses reset.
      case 1:
        a.v.set(pos, false), a.h.reset(pos);
        break;
      case 2:
        a.v.reset(pos), a.h.reset(pos);
        break;
      case 3:
        a.v.flip(pos), a.h.flip(pos);
        break;
      // Assigns one bit reference to another, which must copy the bit's value and not rebind the
      // reference. For N = 1 both refer to bit 0, a self-assignment.
      case 4:
        a.v[pos] = a.v[N - 1 - pos], a.h[pos] = a.h[N - 1 - pos];
        break;
      case 5:
        a.v[pos].flip(), a.h[pos].flip();
        break;
    }
    ExpectSame(a.v, a.h, "single-bit change");
    EXPECT_EQ(a.v.test(pos), a.h.test(pos));
    EXPECT_EQ(a.v[pos], a.h[pos]);
    // The const reference selects the const operator[], a different overload from the one called
    // on a.v.
    const vek::bitset<N>& cv = a.v;
    EXPECT_EQ(cv[pos], a.h[pos]);
    EXPECT_EQ(~a.v[pos], ~a.h[pos]);
    EXPECT_EQ(bool(a.v[pos]), bool(a.h[pos]));
  }
  a.v[0] = true;
  EXPECT_TRUE(a.v.test(0));
  a.v[0] = false;
  EXPECT_FALSE(a.v.test(0));
}

TYPED_TEST(Bitset, WholeSetOperationsMatchTheHost) {
  const size_t N = TestFixture::N;
  Pair<N> a = this->Random();
  a.v.flip(), a.h.flip();
  ExpectSame(a.v, a.h, "flip");
  a.v.set(), a.h.set();
  ExpectSame(a.v, a.h, "set");
  // Filling whole words without masking the last one would count too much here, for example 64
  // instead of 33 for N = 33.
  EXPECT_EQ(a.v.count(), N);
  ExpectSame(~a.v, ~a.h, "~ of all ones");
  // The top bit has to fall off the end, leaving N-1 ones, even when the storage word has room
  // above it.
  ExpectSame(a.v << 1, a.h << 1, "shift of all ones");
  a.v.reset(), a.h.reset();
  ExpectSame(a.v, a.h, "reset");
  ExpectSame(vek::bitset<N>(), std::bitset<N>(), "default");
  EXPECT_EQ(vek::bitset<N>().size(), N);
}

TYPED_TEST(Bitset, NumbersConvertBothWays) {
  const size_t N = TestFixture::N;
  for (int round = 0; round < 50; ++round) {
    unsigned long long wide = (static_cast<unsigned long long>(this->rng()) << 32) | this->rng();
    // Where unsigned long has 32 bits this keeps the low half of wide. Sets narrower than the
    // value drop its upper bits in both libraries, so the conversions back below cannot overflow.
    unsigned long value = static_cast<unsigned long>(wide);
    vek::bitset<N> v(value);
    std::bitset<N> h(value);
    ExpectSame(v, h, "from unsigned long");
    EXPECT_EQ(v.to_ulong(), h.to_ulong());
    EXPECT_EQ(v.to_ullong(), h.to_ullong());
  }
  // A bit above the width of unsigned long, or of unsigned long long, overflows.
  Pair<N> a = this->Random();
  // Whether the pattern fits depends on N, on the random bits and on the width of unsigned long,
  // so the host's own outcome decides which result is expected.
  bool host_overflows = false;
  try {
    (void)a.h.to_ulong();
  } catch (const std::overflow_error&) {
    host_overflows = true;
  }
  if (host_overflows)
    EXPECT_THROW((void)a.v.to_ulong(), vek::overflow_error);
  else
    EXPECT_EQ(a.v.to_ulong(), a.h.to_ulong());
  // An ordinary if, so the body compiles for every N but runs only where bit 64 exists. Bit 64 is
  // the first one that does not fit a 64-bit unsigned long long.
  if (N > 64) {
    a.v.set(64);
    EXPECT_THROW((void)a.v.to_ullong(), vek::overflow_error);
  }
}

TYPED_TEST(Bitset, StringsReadBackWhatWasWritten) {
  const size_t N = TestFixture::N;
  for (int round = 0; round < 20; ++round) {
    std::string bits = RandomBits(this->rng, N);
    vek::bitset<N> v(VekString(bits));
    EXPECT_EQ(Narrow(v.to_string()), bits);
    EXPECT_EQ(vek::bitset<N>(v.to_string()), v);
    EXPECT_EQ(vek::bitset<N>(bits.c_str()), v);
    // Every spelling of the conversion gives the same characters.
    EXPECT_EQ(v.template to_string<char>(), v.to_string());
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((v.template to_string<char, vek::char_traits<char>, vek::allocator<char>>()),
              v.to_string());
    vek::wstring wide = v.template to_string<unsigned short>();
    EXPECT_EQ(Narrow(wide), bits);
    EXPECT_EQ(vek::bitset<N>(wide), v);
    EXPECT_EQ(Narrow(v.to_string('.', 'X')), Respelled(bits, '.', 'X'));
  }
}

// Random positions and lengths, shorter and longer than the size.
TYPED_TEST(Bitset, StringPositionsAndLengthsMatchTheHost) {
  const size_t N = TestFixture::N;
  for (int round = 0; round < 100; ++round) {
    // Lengths run from 0 to 2N+2. A position equal to the length is allowed and selects nothing,
    // and a count may reach past the end, where it is cut to what remains.
    std::string bits = RandomBits(this->rng, this->rng() % (2 * N + 3));
    size_t pos = this->rng() % (bits.size() + 1);
    size_t n = round % 4 == 0 ? std::string::npos : this->rng() % (bits.size() + 2);
    ExpectSame(vek::bitset<N>(VekString(bits), pos, n), std::bitset<N>(bits, pos, n),
               "from string part");
    ExpectSame(vek::bitset<N>(VekWide(bits), pos, n), std::bitset<N>(bits, pos, n),
               "from wide string part");
  }
}

TYPED_TEST(Bitset, ErrorsThrowTheLibraryTypes) {
  const size_t N = TestFixture::N;
  vek::bitset<N> b;
  EXPECT_THROW(b.set(N), vek::out_of_range);
  EXPECT_THROW(b.reset(N), vek::out_of_range);
  EXPECT_THROW(b.flip(N + 100), vek::out_of_range);
  EXPECT_THROW((void)b.test(N), vek::out_of_range);
  EXPECT_THROW(vek::bitset<N>(vek::string("0101"), 5), vek::out_of_range);
  EXPECT_NO_THROW(vek::bitset<N>(vek::string("0101"), 4));
  // A bad character anywhere in the range counts, also past the size; outside it, not.
  std::string bad(N + 5, '1');
  // For N = 1 the string has six characters with the bad one at index 3. The set needs only the
  // first, yet the whole range is checked. A count of N+2 covers indices 0 to 2 and stops just
  // before it.
  bad[N + 2] = '2';
  EXPECT_THROW(vek::bitset<N>{VekString(bad)}, vek::invalid_argument);
  EXPECT_THROW(vek::bitset<N>{VekWide(bad)}, vek::invalid_argument);
  EXPECT_THROW(vek::bitset<N>(bad.c_str()), vek::invalid_argument);
  EXPECT_NO_THROW(vek::bitset<N>(VekString(bad), 0, N + 2));
  EXPECT_NO_THROW(vek::bitset<N>(bad.c_str(), N + 2));
  EXPECT_THROW(vek::bitset<N>(vek::string("1 1")), vek::invalid_argument);
  // Nothing changed by a failed single-bit operation.
  EXPECT_TRUE(b.none());
}

// The stream forms over both character types, written and read back.
template <class CharT, size_t N>
void ExpectStreamRoundTrip(const vek::bitset<N>& v) {
  vek::basic_ostringstream<CharT> out;
  // The blank ends the first number and is skipped by the second read, as skipws is on by default.
  out << v << ' ' << ~v;
  vek::basic_istringstream<CharT> in(out.str());
  vek::bitset<N> a, b;
  in >> a >> b;
  EXPECT_FALSE(in.fail());
  // Exactly size() characters taken: the end is not reached, and nothing is left.
  EXPECT_FALSE(in.eof());
  EXPECT_EQ(in.rdbuf()->sgetc(), vek::char_traits<CharT>::eof());
  EXPECT_EQ(a, v);
  EXPECT_EQ(b, ~v);
}

TYPED_TEST(Bitset, StreamsReadBackWhatWasWritten) {
  for (int round = 0; round < 10; ++round) {
    Pair<TestFixture::N> a = this->Random();
    ExpectStreamRoundTrip<char>(a.v);
    ExpectStreamRoundTrip<unsigned short>(a.v);
    // A round trip alone would accept a writer and a reader that make the same mistake, so the
    // text is also compared with the host's.
    vek::ostringstream out;
    out << a.v;
    std::ostringstream host;
    host << a.h;
    EXPECT_EQ(Narrow(out.str()), host.str());
  }
}

// What a read of a given text stores, how much it consumes and which state it sets, beside
// the host's read of the same text.

template <size_t N, class CharT>
void ExpectReadLikeTheHost(const std::string& text) {
  std::istringstream host_in(text);
  std::bitset<N> h;
  host_in >> h;
  vek::basic_istringstream<CharT> in(vek::basic_string<CharT>(text.begin(), text.end()));
  // Starts with bits set, so a successful read that failed to clear old bits would show.
  vek::bitset<N> v(5);
  in >> v;
  EXPECT_EQ(in.fail(), host_in.fail()) << text;
  EXPECT_EQ(in.eof(), host_in.eof()) << text;
  EXPECT_EQ(in.bad(), false) << text;
  if (!host_in.fail()) {
    EXPECT_EQ(Narrow(v.to_string()), h.to_string()) << text;
  }
  in.clear();
  // The host needs its state cleared, since getline on a failed stream would extract nothing.
  host_in.clear();
  std::string rest, host_rest;
  for (int c; (c = in.rdbuf()->sbumpc()) != vek::char_traits<CharT>::eof();)
    rest.push_back(char(c));
  // No text contains a null character, so this delimiter takes the whole remainder, including
  // blanks and newlines.
  std::getline(host_in, host_rest, '\0');
  EXPECT_EQ(rest, host_rest) << text;
}

TYPED_TEST(Bitset, ReadsStopWhereTheHostStops) {
  const size_t N = TestFixture::N;
  // The outcome varies with N. From "1012" a set of one bit takes "1" and leaves "012", while a
  // set of 31 takes "101" and stops at the "2".
  const std::string texts[] = {"",
                               "   ",
                               "x101",
                               "  101 ",
                               "1012",
                               "\t\n0",
                               std::string(N, '1'),
                               std::string(N + 3, '1') + " 0",
                               std::string(N - 1, '0') + "x",
                               RandomBits(this->rng, N + 1),
                               RandomBits(this->rng, N / 2 + 1) + "-"};
  for (const std::string& t : texts) {
    ExpectReadLikeTheHost<N, char>(t);
    ExpectReadLikeTheHost<N, unsigned short>(t);
  }
}

TEST(BitsetRead, FailedReadStoresNoBitsAndSkipsNothingWithoutSkipws) {
  vek::istringstream in(" 11");
  vek::bitset<4> b(9);
  in >> vek::noskipws >> b;
  EXPECT_TRUE(in.fail());
  EXPECT_TRUE(b.none());  // the bits of the empty string read
  // A stream in the failed state would refuse the next read. The blank is still unread, so with
  // skipws back on the read passes it and takes "11", which is 3.
  in.clear();
  in >> vek::skipws >> b;
  EXPECT_FALSE(in.fail());
  EXPECT_EQ(b.to_ulong(), 3u);
}

TEST(BitsetRead, WidthIsPaddingForOutputOnly) {
  vek::ostringstream out;
  // Three digits in a width of 8 get five fill characters in front, and the write then sets the
  // width back to 0.
  out.width(8);
  out.fill('*');
  out << vek::bitset<3>(5);
  EXPECT_EQ(Narrow(out.str()), "*****101");
  EXPECT_EQ(out.width(), 0);
}

TEST(BitsetZero, EmptySetHasNoBitsAndReadsNothing) {
  vek::bitset<0> z;
  EXPECT_EQ(z.size(), 0u);
  EXPECT_EQ(z.count(), 0u);
  // With no bits, none and all both hold, the latter because no bit is clear.
  EXPECT_TRUE(z.none() && z.all());
  EXPECT_EQ(z.to_ulong(), 0u);
  EXPECT_EQ(Narrow(z.set().to_string()), "");
  EXPECT_EQ(vek::bitset<0>(vek::string("1111")), z);
  EXPECT_THROW(z.test(0), vek::out_of_range);
  // Taking no characters usually makes a read fail, but a set of width zero wants none, so the
  // stream must stay good.
  vek::istringstream in("1");
  in >> z;
  EXPECT_FALSE(in.fail());
}

}  // namespace
