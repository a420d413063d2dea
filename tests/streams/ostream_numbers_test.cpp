// The arithmetic inserters: how each type reaches the number facet, the width reset, and
// badbit when the buffer refuses or throws part-way through a number.
#include <vek/iomanip>
#include <vek/locale>
#include <vek/ostream>

#include <gtest/gtest.h>

#include <climits>

#include "streams/test_buffers.h"

namespace {

using vek::ios_base;
using vek_test::BufferError;
using vek_test::MemoryBuf;
// Sends numbers through operator<< into a MemoryBuf and compares the text that arrived and, in
// most cases, the exact stream state. The type checks share format(), which makes a fresh stream
// for each value and also requires a clean state and a width of 0. The later cases build their own
// buffer because they need a locale, a second character type, a limit on accepted characters or a
// buffer that throws.
typedef vek::basic_ostream<char> OStream;
typedef vek::basic_ostream<unsigned short> WOStream;

// All ones in 32 bits, as hex digits: what a negative short or int shows in hex.
vek::string all_ones_32() { return vek::string(8, 'f'); }

// The lambda keeps the operand's own type up to the call of operator<<, so the overload under test
// is the one chosen.
template <class Insert>
vek::string format(ios_base::fmtflags flags, Insert insert) {
  MemoryBuf<char> buf(16);
  OStream os(&buf);
  // Replaces the whole flag set, so a case that passes only boolalpha has no base flag either.
  os.flags(flags);
  insert(os);
  EXPECT_EQ(os.rdstate(), 0);
  EXPECT_EQ(os.width(), 0);
  return buf.written();
}

TEST(OstreamNumbers, EachTypeReachesTheFacetAsItsWiderType) {
  const ios_base::fmtflags dec = ios_base::dec, hex = ios_base::hex;
  EXPECT_EQ(format(dec, [](OStream& os) { os << 42; }), "42");
  EXPECT_EQ(format(dec, [](OStream& os) { os << short(-7); }), "-7");
  EXPECT_EQ(format(hex, [](OStream& os) { os << short(-1); }), all_ones_32());
  EXPECT_EQ(format(hex, [](OStream& os) { os << -1; }), all_ones_32());
  // An unsigned value has no sign to extend, so it keeps its four digits when widened.
  EXPECT_EQ(format(hex, [](OStream& os) { os << static_cast<unsigned short>(0xFFFF); }), "ffff");
  EXPECT_EQ(format(dec, [](OStream& os) { os << UINT_MAX; }), "4294967295");
  // This value has no positive counterpart in its own type. The text has 20 characters, more than
  // the 16 given to the buffer in format().
  EXPECT_EQ(format(dec, [](OStream& os) { os << LLONG_MIN; }), "-9223372036854775808");
  EXPECT_EQ(format(dec, [](OStream& os) { os << ULLONG_MAX; }), "18446744073709551615");
  EXPECT_EQ(format(dec, [](OStream& os) { os << 0.5f; }), "0.5");
  // The default precision is 6 significant digits. The value needs seven before the point, so the
  // general format switches to an exponent.
  EXPECT_EQ(format(dec, [](OStream& os) { os << 1234567.0; }), "1.23457e+06");
  EXPECT_EQ(format(dec, [](OStream& os) { os << 100.0L; }), "100");
  EXPECT_EQ(format(dec, [](OStream& os) { os << true << false; }), "10");
  EXPECT_EQ(format(ios_base::boolalpha, [](OStream& os) { os << true; }), "true");
  EXPECT_EQ(format(ios_base::showpos, [](OStream& os) { os << 0u; }), "+0");
  // Pointers are zero-filled to full size: with 8-byte pointers that is 16 digits, 12 zeros and
  // then 1a2b.
  EXPECT_EQ(format(dec, [](OStream& os) { os << reinterpret_cast<const void*>(0x1a2b); }),
            "0x" + vek::string(2 * sizeof(void*) - 4, '0') + "1a2b");
}

TEST(OstreamNumbers, WidthFillAndResetAfterEveryNumber) {
  MemoryBuf<char> buf(16);
  OStream os(&buf);
  // The pieces are "****42", "7***" and "5". Fill and adjustment stay in force, but each number
  // uses up the width, so 5 gets no padding.
  os << vek::setfill('*') << vek::setw(6) << 42 << vek::setw(4) << vek::left << 7 << 5;
  EXPECT_EQ(buf.written(), vek::string("****427***5"));
  EXPECT_EQ(os.width(), 0);
  // Internal adjustment puts the three fill characters between the sign and the digits.
  os << vek::internal << vek::setw(6) << -42;
  EXPECT_EQ(buf.written(), vek::string("****427***5-***42"));
}

TEST(OstreamNumbers, WideStreamWidensTheDigits) {
  MemoryBuf<unsigned short> buf(16);
  WOStream os(&buf);
  // Although unsigned short is this stream's character type, 65 is inserted as a number and gives
  // "65".
  os << -123 << static_cast<unsigned short>(65) << 2.5;
  EXPECT_EQ(buf.written(), vek::string("-123652.5"));
  EXPECT_EQ(os.rdstate(), 0);
}

TEST(OstreamNumbers, GroupingFollowsTheImbuedLocale) {
  class Grouped : public vek::numpunct<char> {
   protected:
    // One group size of value 3, not the digit '3'. The last size repeats, so 1234567 splits into
    // 1, 234 and 567.
    vek::string do_grouping() const override { return vek::string("\3"); }
  };
  MemoryBuf<char> buf(16);
  OStream os(&buf);
  os.imbue(vek::locale(vek::locale::classic(), new Grouped));
  os << 1234567;
  EXPECT_EQ(buf.written(), vek::string("1,234,567"));
}

TEST(OstreamNumbers, RefusedPartWaySetsBadbit) {
  // Area 0 hands over each character singly, area 4 goes through a put area. The limit of 2 must
  // give the same result for both.
  for (size_t area : {size_t(0), size_t(4)}) {
    MemoryBuf<char> buf(area, 2);
    OStream os(&buf);
    os << 12345;
    EXPECT_EQ(os.rdstate(), ios_base::badbit);
    EXPECT_EQ(buf.written(), vek::string("12"));
    // Only the stream recovers; the buffer is still full, so the floating-point path fails at its
    // first character.
    os.clear();
    os << 1.5;
    EXPECT_EQ(os.rdstate(), ios_base::badbit);
  }
}

TEST(OstreamNumbers, AFailedStreamGetsBadbitAndKeepsItsWidth) {
  MemoryBuf<char> buf(16);
  OStream os(&buf);
  // Eofbit alone makes the stream not good. The sentry refuses, so the step that would use up the
  // width does not run.
  os.setstate(ios_base::eofbit);
  os.width(5);
  os << 42;
  EXPECT_EQ(os.rdstate(), ios_base::eofbit | ios_base::badbit);
  EXPECT_EQ(os.width(), 5);
  EXPECT_EQ(buf.written(), vek::string());
}

TEST(OstreamNumbers, ExceptionFromTheBufferBecomesBadbit) {
  for (bool masked : {false, true}) {
    MemoryBuf<char> buf(0, 1);
    buf.throw_when_full = true;
    OStream os(&buf);
    os.setf(ios_base::unitbuf);
    // The mask decides whether the buffer's own exception leaves operator<<. Badbit is recorded
    // either way.
    if (masked) os.exceptions(ios_base::badbit);
    bool escaped = false;
    try {
      os << 987;
    } catch (const BufferError&) {
      escaped = true;
    }
    EXPECT_EQ(escaped, masked);
    EXPECT_EQ(os.rdstate(), ios_base::badbit);
    EXPECT_EQ(buf.sync_calls, 1);  // the unitbuf flush ran on the way out
  }
}

TEST(OstreamNumbers, ExceptionMaskOnTheFinalState) {
  // This buffer refuses without throwing, so the exception comes from setting badbit and is an
  // ios_base::failure.
  MemoryBuf<char> buf(0, 0);
  OStream os(&buf);
  os.exceptions(ios_base::badbit);
  try {
    os << 5;
    FAIL() << "no exception";
  } catch (const ios_base::failure& e) {
    EXPECT_STREQ(e.what(), "ios failure");
  }
  EXPECT_EQ(os.rdstate(), ios_base::badbit);
}

}  // namespace
