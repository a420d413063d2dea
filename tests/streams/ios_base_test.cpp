// ios_base and basic_ios: flags, state and exception mask, user storage, callbacks, copyfmt.
#include <vek/ios>
#include <vek/locale>
#include <vek/streambuf>

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

#include "streams/test_buffers.h"

namespace {

using vek::ios_base;
typedef vek::basic_ios<char> Ios;
typedef vek::basic_ios<unsigned short> WIos;

// Reaches the storage counts, which are not part of the public interface.
class ProbeIos : public Ios {
 public:
  explicit ProbeIos(vek::streambuf* sb) : Ios(sb) {}
  size_t iword_count() const { return _M_num_iwords; }
  size_t pword_count() const { return _M_num_pwords; }
  size_t callback_capacity() const { return _M_callback_capacity; }
};

// Records every callback call as "<tag><event>" into the log given with the stream.
struct CallLog {
  // Zero-filled so that add can find the end with strlen and the log stays terminated without
  // storing a zero. Each event takes two characters, so 63 events fit and leave one terminator.
  char text[128] = {};
  void add(char tag, ios_base::event ev) {
    size_t n = std::strlen(text);
    text[n] = tag;
    text[n + 1] = static_cast<char>('0' + ev);
  }
};
// Stays -1 until attach_log first reserves an index, which every stream then shares. Reserving it
// at namespace scope would advance the counter before main and break the xalloc test that expects
// to be given 0.
int g_log_slot = -1;
// Finds the log through the stream's own pword slot, so attach_log must have run on the stream, or
// on the source of a copyfmt, before an event reaches it. The registered index is ignored.
void record_a(ios_base::event ev, ios_base& s, int) {
  static_cast<CallLog*>(s.pword(g_log_slot))->add('A', ev);
}
void record_b(ios_base::event ev, ios_base& s, int) {
  static_cast<CallLog*>(s.pword(g_log_slot))->add('B', ev);
}
void attach_log(ios_base& s, CallLog& log) {
  if (g_log_slot < 0) g_log_slot = ios_base::xalloc();
  s.pword(g_log_slot) = &log;
}

// The values are pinned as plain numbers because later tests compare flags() with raw hex. The
// three field masks are the union of their members, for example basefield 0x38 = 0x8 | 0x10 |
// 0x20.
TEST(IosBase, FlagStateModeAndDirectionValues) {
  struct Value {
    int actual, expected;
  } const values[] = {
      {ios_base::left, 0x1},        {ios_base::right, 0x2},       {ios_base::internal, 0x4},
      {ios_base::dec, 0x8},         {ios_base::hex, 0x10},        {ios_base::oct, 0x20},
      {ios_base::fixed, 0x40},      {ios_base::scientific, 0x80}, {ios_base::boolalpha, 0x100},
      {ios_base::showbase, 0x200},  {ios_base::showpoint, 0x400}, {ios_base::showpos, 0x800},
      {ios_base::skipws, 0x1000},   {ios_base::unitbuf, 0x2000},  {ios_base::uppercase, 0x4000},
      {ios_base::adjustfield, 0x7}, {ios_base::basefield, 0x38},  {ios_base::floatfield, 0xC0},
      {ios_base::goodbit, 0},       {ios_base::badbit, 1},        {ios_base::eofbit, 2},
      {ios_base::failbit, 4},       {ios_base::app, 0x1},         {ios_base::ate, 0x2},
      {ios_base::binary, 0x4},      {ios_base::in, 0x8},          {ios_base::out, 0x10},
      {ios_base::trunc, 0x20},      {ios_base::beg, 0x1},         {ios_base::cur, 0x2},
      {ios_base::end, 0x4},         {ios_base::erase_event, 0},   {ios_base::imbue_event, 1},
      {ios_base::copyfmt_event, 2},
  };
  for (const Value& v : values) EXPECT_EQ(v.actual, v.expected);
}

TEST(BasicIos, FreshStreamDefaults) {
  vek_test::MemoryBuf<char> buf;
  Ios s(&buf);
  // skipws (0x1000) | dec (0x8).
  EXPECT_EQ(s.flags(), 0x1008);
  EXPECT_EQ(s.precision(), 6);
  EXPECT_EQ(s.width(), 0);
  EXPECT_EQ(s.fill(), ' ');
  EXPECT_EQ(s.tie(), nullptr);
  EXPECT_EQ(s.exceptions(), 0);
  EXPECT_EQ(s.rdstate(), 0);
  EXPECT_EQ(s.rdbuf(), &buf);
  // Constructing the stream already imbues its buffer once, which is why the imbue test further
  // down expects a count of 2 after a single call to imbue.
  EXPECT_EQ(buf.imbue_calls, 1);
  EXPECT_NE(s._M_ctype_facet(), nullptr);
  EXPECT_NE(s._M_numpunct_facet(), nullptr);

  vek_test::MemoryBuf<unsigned short> wbuf;
  WIos w(&wbuf);
  EXPECT_EQ(w.fill(), 0x20);
  EXPECT_EQ(w.widen('a'), 'a');
  EXPECT_EQ(w.narrow(0x41, '?'), 'A');
  // 0x1234 has no narrow form, so narrow hands back the fallback given as its second argument.
  EXPECT_EQ(w.narrow(0x1234, '?'), '?');
}

TEST(BasicIos, NullBufferKeepsBadbit) {
  Ios s(nullptr);
  EXPECT_EQ(s.rdstate(), ios_base::badbit);
  s.clear();
  // While there is no buffer, clear adds badbit to whatever state it is given, so such a stream
  // can never become good.
  EXPECT_EQ(s.rdstate(), ios_base::badbit);
  s.clear(ios_base::eofbit);
  EXPECT_EQ(s.rdstate(), ios_base::badbit | ios_base::eofbit);
  vek_test::MemoryBuf<char> buf;
  EXPECT_EQ(s.rdbuf(&buf), nullptr);
  // Attaching a buffer resets the whole state: the eofbit set just above goes along with badbit.
  EXPECT_EQ(s.rdstate(), 0);
  EXPECT_EQ(s.rdbuf(nullptr), &buf);
  EXPECT_EQ(s.rdstate(), ios_base::badbit);
}

TEST(IosBase, SetfUnsetfAndFlags) {
  vek_test::MemoryBuf<char> buf;
  Ios s(&buf);
  // The two-argument setf clears the mask's bits before setting the new ones: 0x1008 & ~0x38 =
  // 0x1000, then | 0x10 gives 0x1010. It returns the flags from before the change.
  EXPECT_EQ(s.setf(ios_base::hex, ios_base::basefield), 0x1008);
  EXPECT_EQ(s.flags(), 0x1010);
  EXPECT_EQ(s.setf(ios_base::left | ios_base::showpos), 0x1010);
  EXPECT_EQ(s.flags(), 0x1811);
  s.unsetf(ios_base::skipws | ios_base::left);
  // 0x1811 & ~(0x1000 | 0x1) = 0x0810, which leaves hex and showpos.
  EXPECT_EQ(s.flags(), 0x0810);
  // Bits outside the mask are not taken from the argument.
  s.setf(ios_base::fixed | ios_base::left, ios_base::floatfield);
  EXPECT_EQ(s.flags(), 0x0850);
  EXPECT_EQ(s.flags(0), 0x0850);
  EXPECT_EQ(s.width(7), 0);
  EXPECT_EQ(s.width(), 7);
  EXPECT_EQ(s.precision(2), 6);
  EXPECT_EQ(s.precision(), 2);
}

TEST(IosBase, StateTests) {
  struct Case {
    int state;
    bool good, eof, fail, bad;
  } const cases[] = {
      {0, true, false, false, false},
      {ios_base::eofbit, false, true, false, false},
      {ios_base::failbit, false, false, true, false},
      {ios_base::badbit, false, false, true, true},
      {ios_base::eofbit | ios_base::failbit, false, true, true, false},
  };
  vek_test::MemoryBuf<char> buf;
  Ios s(&buf);
  for (const Case& c : cases) {
    s.clear(c.state);
    EXPECT_EQ(s.good(), c.good) << c.state;
    EXPECT_EQ(s.eof(), c.eof) << c.state;
    EXPECT_EQ(s.fail(), c.fail) << c.state;
    // operator! and the pointer conversion follow fail(), not good(): a stream with only eofbit
    // still tests as true, while badbit alone already counts as failed.
    EXPECT_EQ(!s, c.fail) << c.state;
    EXPECT_EQ(s.bad(), c.bad) << c.state;
    EXPECT_EQ(static_cast<void*>(s) == nullptr, c.fail) << c.state;
  }
  s.clear();
  s.setstate(ios_base::eofbit);
  s.setstate(ios_base::failbit);
  EXPECT_EQ(s.rdstate(), ios_base::eofbit | ios_base::failbit);
}

TEST(BasicIos, ExceptionMaskThrowsWithStateStored) {
  vek_test::MemoryBuf<char> buf;
  Ios s(&buf);
  s.setstate(ios_base::failbit);
  try {
    // exceptions() checks the new mask against the state already held, so the earlier failbit
    // throws here at once. The mask is stored before the throw, as the check after the handler
    // shows.
    s.exceptions(ios_base::failbit);
    FAIL() << "no exception";
  } catch (const ios_base::failure& e) {
    EXPECT_STREQ(e.what(), "ios failure");
  }
  EXPECT_EQ(s.exceptions(), ios_base::failbit);
  EXPECT_EQ(s.rdstate(), ios_base::failbit);

  s.clear();
  EXPECT_THROW(s.setstate(ios_base::failbit | ios_base::eofbit), ios_base::failure);
  EXPECT_EQ(s.rdstate(), ios_base::failbit | ios_base::eofbit);
  // A state outside the mask does not throw.
  s.clear();
  EXPECT_NO_THROW(s.setstate(ios_base::eofbit));
  s.exceptions(ios_base::badbit);
  // Removing the buffer sets badbit, which the mask now covers. The exchange happens before the
  // throw, so the buffer is gone even though the call did not return.
  EXPECT_THROW(s.rdbuf(nullptr), ios_base::failure);
  EXPECT_EQ(s.rdbuf(), nullptr);
}

TEST(BasicIos, FailureIsANamedExceptionAndCopiesItsMessage) {
  ios_base::failure f(vek::string("first"));
  ios_base::failure copy(f);
  EXPECT_STREQ(copy.what(), "first");
  ios_base::failure other(vek::string("second"));
  other = f;
  EXPECT_STREQ(other.what(), "first");
  const std::exception& base = f;
  EXPECT_STREQ(base.what(), "first");
  EXPECT_NE(dynamic_cast<const vek::__Named_exception*>(&base), nullptr);
}

TEST(IosBase, XallocHandsOutIndicesFromZero) {
  // Expects 0, so this must be the first xalloc call in the process. The counter is static and is
  // never reset here.
  int first = ios_base::xalloc();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(ios_base::xalloc(), first + 1);
  EXPECT_EQ(ios_base::_S_index, first + 2);
}

TEST(IosBase, XallocGivesEveryThreadItsOwnIndices) {
  const int kThreads = 4, kEach = 2000;
  static int seen[kThreads * kEach];
  std::thread threads[kThreads];
  for (int t = 0; t < kThreads; ++t)
    threads[t] = std::thread([t] {
      // Each thread writes only its own block of 2000 elements, starting at t * 2000, so the array
      // needs no lock and is read only after the joins.
      for (int i = 0; i < kEach; ++i) seen[t * kEach + i] = ios_base::xalloc();
    });
  for (std::thread& t : threads) t.join();
  static bool taken[kThreads * kEach];
  for (int index : seen) {
    ASSERT_GE(index, 0);
    // With a counter that starts at 0, 4 * 2000 calls must yield exactly 0 to 7999. Range and
    // uniqueness together prove that no index was lost or given twice. These are ASSERTs because
    // index is used as a subscript next.
    ASSERT_LT(index, kThreads * kEach);
    EXPECT_FALSE(taken[index]) << index;
    taken[index] = true;
  }
}

TEST(IosBase, UserWordGrowth) {
  vek_test::MemoryBuf<char> buf;
  ProbeIos s(&buf);
  struct Step {
    int index;
    // The array grows to the larger of twice its count and index + 1: index 3 with one word gives
    // max(2, 4) = 4, index 5 with four gives max(8, 6) = 8, index 20 with eight gives max(16, 21)
    // = 21, and index 21 then doubles it to 42.
    size_t count_after;
  } const steps[] = {{0, 1}, {3, 4}, {2, 4}, {5, 8}, {20, 21}, {21, 42}};
  for (const Step& step : steps) {
    size_t before = s.iword_count();
    EXPECT_EQ(s.iword(step.index), 0) << step.index;
    EXPECT_EQ(s.iword_count(), step.count_after) << step.index;
    for (size_t i = before; i < step.count_after; ++i) EXPECT_EQ(s.iword(int(i)), 0);
    s.iword(step.index) = 100 + step.index;
    // The pointer array is separate but is asked for the same indices, so it grows through the
    // same steps and also ends at 42.
    EXPECT_EQ(s.pword(step.index), nullptr);
  }
  // Earlier values survive later growth.
  for (const Step& step : steps) EXPECT_EQ(s.iword(step.index), 100 + step.index);
  EXPECT_EQ(s.pword_count(), 42u);
  EXPECT_EQ(s.rdstate(), 0);
}

TEST(IosBase, UnreachableUserIndexGivesSharedDummiesAndBadbit) {
  vek_test::MemoryBuf<char> buf;
  ProbeIos s(&buf), t(&buf);
  s.iword(1) = 5;
  long& dummy = s.iword(-1);
  EXPECT_EQ(s.rdstate(), ios_base::badbit);
  EXPECT_EQ(s.iword_count(), 2u);  // the array is left as it was
  EXPECT_EQ(s.iword(1), 5);
  dummy = 77;
  EXPECT_EQ(&t.iword(-1), &dummy);  // one dummy for all streams, never reset
  EXPECT_EQ(t.iword(-1), 77);
  void*& pdummy = s.pword(-2);
  EXPECT_EQ(&t.pword(-1), &pdummy);

  // The state must be cleared before the mask is set: t still has badbit from the calls above, and
  // exceptions() itself would throw.
  t.clear();
  t.exceptions(ios_base::badbit);
  EXPECT_THROW(t.iword(-1), ios_base::failure);
  EXPECT_EQ(t.rdstate(), ios_base::badbit);
}

TEST(IosBase, CallbackBlockGrowsByDoubling) {
  vek_test::MemoryBuf<char> buf;
  ProbeIos s(&buf);
  // A full block doubles: the third registration finds two slots in use and moves to 4, the fifth
  // to 8 and the ninth to 16.
  const size_t expected[] = {1, 2, 4, 4, 8, 8, 8, 8, 16};
  for (size_t capacity : expected) {
    s.register_callback([](ios_base::event, ios_base&, int) {}, 0);
    EXPECT_EQ(s.callback_capacity(), capacity);
  }
}

TEST(IosBase, CallbacksRunLastRegisteredFirstForEveryEvent) {
  // Declared outside the block because the destructor of s still runs the callbacks, which write
  // to this log.
  CallLog log;
  {
    vek_test::MemoryBuf<char> buf;
    Ios s(&buf), source(&buf);
    attach_log(s, log);
    s.register_callback(record_a, 0);
    s.register_callback(record_b, 0);
    s.imbue(vek::locale::classic());
    EXPECT_STREQ(log.text, "B1A1");
    // source has no callbacks: s keeps its own and calls them for erase, then copyfmt. The
    // pword array is taken from source, so the log pointer must be there too.
    attach_log(source, log);
    // The erase calls run while s still has its own pword array. The copyfmt calls come after the
    // replacement and so read the pointer copied from source.
    s.copyfmt(source);
    EXPECT_STREQ(log.text, "B1A1B0A0B2A2");
  }
  // Destroying s adds a last erase round, B0A0, with its pword array still readable. source has no
  // callbacks and adds nothing.
  EXPECT_STREQ(log.text, "B1A1B0A0B2A2B0A0");
}

TEST(IosBase, CallbacksSeeTheIndexTheyWereRegisteredWith) {
  vek_test::MemoryBuf<char> buf;
  Ios s(&buf);
  // Static because a lambda that captures nothing is needed to convert to a plain function
  // pointer. Four elements hold two imbue calls and two erase calls, the latter made after the
  // checks.
  static int seen[4];  // imbue now, erase at destruction
  static int calls;
  calls = 0;
  s.register_callback([](ios_base::event, ios_base&, int i) { seen[calls++] = i; }, 7);
  s.register_callback([](ios_base::event, ios_base&, int i) { seen[calls++] = i; }, 9);
  s.imbue(vek::locale());
  ASSERT_EQ(calls, 2);
  EXPECT_EQ(seen[0], 9);
  EXPECT_EQ(seen[1], 7);
}

TEST(BasicIos, CopyfmtCopiesFormatButNotStateOrBuffer) {
  vek_test::MemoryBuf<char> buf1, buf2;
  Ios src(&buf1), dst(&buf2);
  // Only the address matters: copyfmt copies the tie and the test compares it. Nothing is written
  // through this pointer, which does not point to a real ostream.
  vek::basic_ostream<char>* fake_tie = reinterpret_cast<vek::basic_ostream<char>*>(&src);
  src.flags(ios_base::hex | ios_base::showbase);
  src.width(12);
  src.precision(3);
  src.fill('*');
  src.tie(fake_tie);
  src.iword(2) = 42;
  int marker;
  src.pword(1) = &marker;
  src.setstate(ios_base::eofbit);
  dst.iword(5) = 9;

  dst.copyfmt(src);
  EXPECT_EQ(dst.flags(), ios_base::hex | ios_base::showbase);
  EXPECT_EQ(dst.width(), 12);
  EXPECT_EQ(dst.precision(), 3);
  EXPECT_EQ(dst.fill(), '*');
  EXPECT_EQ(dst.tie(), fake_tie);
  EXPECT_EQ(dst.iword(2), 42);
  EXPECT_EQ(dst.iword(5), 0);  // the array was replaced by a copy of src's
  EXPECT_EQ(dst.pword(1), &marker);
  EXPECT_EQ(dst.rdstate(), 0);
  EXPECT_EQ(dst.rdbuf(), &buf2);
  // The copy is independent of the source.
  dst.iword(2) = 1;
  EXPECT_EQ(src.iword(2), 42);
}

TEST(BasicIos, CopyfmtKeepsTheArraysTheSourceDoesNotHave) {
  vek_test::MemoryBuf<char> buf;
  ProbeIos src(&buf), dst(&buf);
  dst.iword(3) = 8;
  dst.pword(0) = &buf;
  src.pword(1) = &src;
  dst.copyfmt(src);
  // src never used iword and so has no such array, which leaves the four words of dst in place.
  // Its pword array does exist and replaces the one in dst.
  EXPECT_EQ(dst.iword_count(), 4u);
  EXPECT_EQ(dst.iword(3), 8);
  EXPECT_EQ(dst.pword_count(), 2u);  // replaced by an exact copy of the source's
  EXPECT_EQ(dst.pword(0), nullptr);
  EXPECT_EQ(dst.pword(1), &src);
}

TEST(BasicIos, CopyfmtDoesNotThrowForAStateTheNewMaskCovers) {
  vek_test::MemoryBuf<char> buf;
  Ios src(&buf), dst(&buf);
  src.exceptions(ios_base::failbit);
  dst.setstate(ios_base::failbit);
  // Unlike exceptions(), copyfmt takes over the mask without checking the state already held. The
  // next clear or setstate does check it, as the last line shows.
  EXPECT_NO_THROW(dst.copyfmt(src));
  EXPECT_EQ(dst.exceptions(), ios_base::failbit);
  EXPECT_EQ(dst.rdstate(), ios_base::failbit);
  EXPECT_THROW(dst.clear(ios_base::failbit), ios_base::failure);
}

// A numpunct with grouping, to see the stream's caches follow its locale.
class GroupingPunct : public vek::numpunct<char> {
 protected:
  vek::string do_grouping() const override { return vek::string("\3"); }
};

int g_grouping_slot = -1;
void note_grouping_size(ios_base::event ev, ios_base& s, int) {
  // The added 1 tells the outcomes apart: 0 means the callback never ran, 1 that it saw an empty
  // grouping, and 2 would mean it already saw the new one-character grouping.
  if (ev == ios_base::imbue_event) s.iword(g_grouping_slot) = long(s._M_grouping().size()) + 1;
}

TEST(BasicIos, ImbueCachesFacetsAfterTheCallbacksAndTellsTheBuffer) {
  vek_test::MemoryBuf<char> buf;
  Ios s(&buf);
  g_grouping_slot = ios_base::xalloc();
  s.register_callback(note_grouping_size, 0);
  vek::locale grouped(vek::locale::classic(), new GroupingPunct);
  const vek::locale::facet* old_punct = s._M_numpunct_facet();

  vek::locale previous = s.imbue(grouped);
  EXPECT_TRUE(previous == vek::locale::classic());
  EXPECT_EQ(s.iword(g_grouping_slot), 1);  // the callback saw the old, empty grouping
  EXPECT_EQ(s._M_grouping(), vek::string("\3"));
  EXPECT_NE(s._M_numpunct_facet(), old_punct);
  EXPECT_EQ(s._M_numpunct_facet(), &vek::use_facet<vek::numpunct<char> >(grouped));
  EXPECT_TRUE(s.getloc() == grouped);
  EXPECT_EQ(buf.imbue_calls, 2);
  // Inside the buffer's own imbue, getloc() still gives the old locale; the new one is stored only
  // after that call returns.
  EXPECT_TRUE(buf.locale_seen_by_imbue == vek::locale::classic());  // imbue ran first
  EXPECT_TRUE(buf.getloc() == grouped);

  // copyfmt takes the locale and its caches along.
  vek_test::MemoryBuf<char> other_buf;
  Ios other(&other_buf);
  other.copyfmt(s);
  EXPECT_TRUE(other.getloc() == grouped);
  EXPECT_EQ(other._M_grouping(), vek::string("\3"));
  EXPECT_EQ(other._M_numpunct_facet(), s._M_numpunct_facet());
}

TEST(BasicIos, HandleExceptionRethrowsOnlyWhenTheMaskAsks) {
  vek_test::MemoryBuf<char> buf;
  Ios s(&buf);
  try {
    throw vek_test::BufferError();
  } catch (...) {
    // Must be called from inside a handler, since it may rethrow the exception in flight. With an
    // empty mask it only records the bit and returns.
    s._M_handle_exception(ios_base::badbit);
  }
  EXPECT_EQ(s.rdstate(), ios_base::badbit);

  s.clear();
  s.exceptions(ios_base::badbit);
  bool rethrown_unchanged = false;
  try {
    try {
      throw vek_test::BufferError();
    } catch (...) {
      // Here the mask has badbit, so the bit is stored and the original BufferError goes on to the
      // outer handler, not an ios_base::failure.
      s._M_handle_exception(ios_base::badbit);
    }
  } catch (const vek_test::BufferError&) {
    rethrown_unchanged = true;
  }
  EXPECT_TRUE(rethrown_unchanged);
  EXPECT_EQ(s.rdstate(), ios_base::badbit);

  s.clear();
  try {
    throw vek_test::BufferError();
  } catch (...) {
    s._M_handle_exception(ios_base::failbit);  // failbit is not in the mask
  }
  EXPECT_EQ(s.rdstate(), ios_base::failbit);
}

TEST(BasicIos, WideEndOfFileIsExactly0xFFFF) {
  // The counter is wider than the character type on purpose: an unsigned short would wrap from
  // 0xFFFF to 0 and the loop would never end.
  for (unsigned v = 0; v <= 0xFFFF; ++v)
    ASSERT_EQ(WIos::_S_eof(static_cast<unsigned short>(v)), v == 0xFFFF) << v;
  EXPECT_TRUE(Ios::_S_eof(-1));
  // The narrow end-of-file value is -1, outside the range of a byte, so byte 255 remains an
  // ordinary character. The wide stream gives up the character 0xFFFF for it instead.
  EXPECT_FALSE(Ios::_S_eof(255));
}

}  // namespace
