// strstreambuf: dynamic growth and its allocation functions, freezing, caller-supplied and
// constant arrays, reading back what was written, putback and seeking.
#include <vek/strstream>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {

using vek::ios_base;
using vek::strstreambuf;
typedef vek::char_traits<char> Tr;

const int kEof = Tr::eof();
// What a refused seek returns, converted to long.
const long kFail = -1;

// Exposes the areas, as distances from a given start (-1 for a null pointer).
class Probe : public strstreambuf {
 public:
  using strstreambuf::eback;
  using strstreambuf::egptr;
  using strstreambuf::epptr;
  using strstreambuf::gptr;
  using strstreambuf::overflow;
  using strstreambuf::pbackfail;
  using strstreambuf::pbase;
  using strstreambuf::pptr;
  using strstreambuf::strstreambuf;
  using strstreambuf::underflow;

  // Measured from pbase(), so it equals the array's size only while the put area starts at the
  // array's start.
  long capacity() const { return epptr() - pbase(); }
  std::string written() const { return std::string(pbase(), pptr()); }
  // ASSERT_EQ needs a function returning void, and a failure leaves only this helper, not the
  // calling test. The expected value goes through to_int_type because sputc reports characters in
  // that form.
  void put(const std::string& s) {
    for (char c : s) ASSERT_EQ(sputc(c), Tr::to_int_type(c));
  }
};

// Null is tested before subtracting, so a null base works as long as the pointer is null too.
// Offsets within an array are never negative, which keeps -1 distinct.
long at(const char* p, const char* base) { return p == nullptr ? -1 : p - base; }

// What a buffer's areas look like, relative to its array.
struct Areas {
  // The initializer lists in the tables and in areas_of depend on this order: get area first, then
  // put area.
  long eback, gptr, egptr, pbase, pptr, epptr;
  bool operator==(const Areas& o) const {
    return eback == o.eback && gptr == o.gptr && egptr == o.egptr && pbase == o.pbase &&
           pptr == o.pptr && epptr == o.epptr;
  }
};
// GoogleTest uses this operator to print the offsets when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Areas& a) {
  return os << "{" << a.eback << "," << a.gptr << "," << a.egptr << " | " << a.pbase << ","
            << a.pptr << "," << a.epptr << "}";
}
Areas areas_of(const Probe& b, const char* base) {
  return Areas{at(b.eback(), base), at(b.gptr(), base), at(b.egptr(), base),
               at(b.pbase(), base), at(b.pptr(), base), at(b.epptr(), base)};
}

// ---- dynamic arrays ----

TEST(StrstreambufDynamic, InitialSizeIsAtLeastSixteen) {
  // Requests below 16, including zero and negative ones, are raised to 16. Larger ones are taken
  // exactly, without rounding: 17 stays 17.
  const struct {
    int requested;
    long size;
  } cases[] = {{-5, 16}, {0, 16}, {5, 16}, {16, 16}, {17, 17}, {100, 100}};
  for (const auto& c : cases) {
    Probe b(c.requested);
    SCOPED_TRACE(c.requested);
    // The array's address is not known beforehand, so eback() serves as the base. A new buffer has
    // an empty get area at the start and its whole array as put area.
    EXPECT_EQ(areas_of(b, b.eback()), (Areas{0, 0, 0, 0, 0, c.size}));
    EXPECT_EQ(b.pcount(), 0);
  }
  Probe plain;
  EXPECT_EQ(plain.capacity(), 16);
}

TEST(StrstreambufDynamic, DoublesWhenFullAndKeepsTextAndReadPosition) {
  const struct {
    int writes;
    long size;
  } cases[] = {{3, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 64}, {100, 128}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.writes);
    Probe b;
    std::string text;
    for (int i = 0; i < c.writes; ++i) text.push_back(static_cast<char>('a' + i % 26));
    // The text is written in two parts so that one character has been read before any growth,
    // which must then carry the read position over.
    b.put(text.substr(0, 3));
    EXPECT_EQ(b.sbumpc(), 'a');  // the get area reaches the written text
    b.put(text.substr(3));
    EXPECT_EQ(b.capacity(), c.size);
    EXPECT_EQ(b.pcount(), c.writes);
    EXPECT_EQ(b.written(), text);
    EXPECT_EQ(b.eback(), b.pbase());
    // The single character read before growth is still counted as read, now relative to the new
    // array.
    EXPECT_EQ(b.gptr() - b.eback(), 1);
    std::string rest;
    for (int ch; (ch = b.sbumpc()) != kEof;) rest.push_back(static_cast<char>(ch));
    EXPECT_EQ(rest, text.substr(1));
  }
}

TEST(StrstreambufDynamic, OverflowOfEndOfFileWritesNothing) {
  Probe b;
  // With end of file there is no character to store. The result 0 differs from kEof and so reports
  // success.
  EXPECT_EQ(b.overflow(kEof), 0);
  EXPECT_EQ(b.pcount(), 0);
}

// An allocation pair over malloc/free that records every call and can be told to refuse or
// to throw from a given call on.
struct Recorder {
  // The members are static because the buffer is given plain functions, which carry no object to
  // record into.
  static std::vector<size_t> allocs;
  static std::vector<void*> frees;
  // Blocks handed out and not yet released.
  static std::vector<void*> live;
  static int refuse_from;  // the first call (0-based) to return null, -1 for none
  static int throw_at;     // the call to throw bad_alloc, -1 for none

  static void reset() {
    allocs.clear();
    frees.clear();
    live.clear();
    refuse_from = throw_at = -1;
  }
  static void* alloc(size_t n) {
    // The index is taken before the size is recorded, so the first call is 0.
    int call = static_cast<int>(allocs.size());
    // Recorded ahead of the throw and the refusal, so failed requests appear in the list as well.
    allocs.push_back(n);
    // Only the call with this very index throws and the next one can succeed, whereas a refusal
    // lasts for each call from refuse_from on.
    if (call == throw_at) throw std::bad_alloc();
    if (refuse_from >= 0 && call >= refuse_from) return nullptr;
    void* p = std::malloc(n);
    live.push_back(p);
    return p;
  }
  static void release(void* p) {
    frees.push_back(p);
    // A block is freed only if it is found among the live ones. A second release, or a foreign
    // pointer, thus becomes a test failure instead of a corrupted heap.
    for (size_t i = 0; i < live.size(); ++i)
      if (live[i] == p) {
        live.erase(live.begin() + static_cast<long>(i));
        std::free(p);
        return;
      }
    ADD_FAILURE() << "released a block that is not live";
  }
};
std::vector<size_t> Recorder::allocs;
std::vector<void*> Recorder::frees;
std::vector<void*> Recorder::live;
int Recorder::refuse_from = -1;
int Recorder::throw_at = -1;

class StrstreambufAllocator : public ::testing::Test {
 protected:
  // The records are static and would otherwise carry over from the previous test.
  void SetUp() override { Recorder::reset(); }
  // Runs after the test body has ended and its buffers are destroyed, so a block still live here
  // was released by nobody.
  void TearDown() override { EXPECT_TRUE(Recorder::live.empty()) << "blocks leaked"; }
};

TEST_F(StrstreambufAllocator, GrowthGoesThroughTheCallersFunctions) {
  // Holds the addresses of the first and the last array, for comparison with the order of
  // releases.
  std::vector<void*> arrays;
  {
    Probe b(&Recorder::alloc, &Recorder::release);
    arrays.push_back(b.eback());
    EXPECT_EQ(b.capacity(), 16);
    b.put(std::string(40, 'x'));
    EXPECT_EQ(b.written(), std::string(40, 'x'));
    // 40 characters do not fit in 16 or 32, so there are two growth steps: 16 to 32, then 32 to
    // 64.
    EXPECT_EQ(Recorder::allocs, (std::vector<size_t>{16, 32, 64}));
    // Each old array is released once its text has moved.
    ASSERT_EQ(Recorder::frees.size(), 2u);
    EXPECT_EQ(Recorder::frees[0], arrays[0]);
    EXPECT_NE(Recorder::frees[1], static_cast<void*>(b.eback()));
    arrays.push_back(b.eback());
  }
  ASSERT_EQ(Recorder::frees.size(), 3u);
  // The destructor releases the current array, and does so through the caller's function.
  EXPECT_EQ(Recorder::frees[2], arrays[1]);
}

TEST_F(StrstreambufAllocator, NullFunctionsMeanTheDefaultArrayOperators) {
  Probe b(nullptr, nullptr);
  EXPECT_EQ(b.capacity(), 16);
  b.put(std::string(17, 'y'));
  EXPECT_EQ(b.capacity(), 32);
}

TEST_F(StrstreambufAllocator, RefusedAllocationReportsEndOfFileAndKeepsTheText) {
  // Call 0, made by the constructor, succeeds. Call 1, the first growth, returns null.
  Recorder::refuse_from = 1;
  Probe b(&Recorder::alloc, &Recorder::release);
  b.put(std::string(16, 'z'));
  // The array is exactly full, so this character forces the refused growth.
  EXPECT_EQ(b.sputc('!'), kEof);
  EXPECT_EQ(b.capacity(), 16);
  EXPECT_EQ(b.written(), std::string(16, 'z'));
}

TEST_F(StrstreambufAllocator, ThrowingAllocationLeavesTheBufferUnchanged) {
  Recorder::throw_at = 1;
  Probe b(&Recorder::alloc, &Recorder::release);
  b.put("0123456789abcdef");
  // Moves the read position off the start, so that the comparison below would notice if it were
  // reset.
  b.sbumpc();
  Areas before = areas_of(b, b.eback());
  char* array = b.eback();
  // The exception passes through sputc to the caller, and the buffer must still hold its old array
  // with its pointers unmoved.
  EXPECT_THROW(b.sputc('!'), std::bad_alloc);
  EXPECT_EQ(b.eback(), array);
  EXPECT_EQ(areas_of(b, array), before);
  EXPECT_EQ(b.sputc('!'), '!');  // the next allocation succeeds
  EXPECT_EQ(b.written(), "0123456789abcdef!");
}

TEST_F(StrstreambufAllocator, FirstAllocationRefusedLeavesNoAreasThenGrowsFromOne) {
  Recorder::refuse_from = 0;
  Probe b(&Recorder::alloc, &Recorder::release);
  EXPECT_EQ(b.eback(), nullptr);
  EXPECT_EQ(b.pptr(), nullptr);
  EXPECT_EQ(b.pcount(), 0);
  EXPECT_EQ(b.sputc('a'), kEof);
  EXPECT_EQ(b.sgetc(), kEof);
  // Lifts the refusal, so the buffer can recover from having no array at all.
  Recorder::refuse_from = -1;
  b.put("abc");
  // The constructor's 16 and the 1 asked for by sputc('a') are refused. Then "abc" gets 1 for 'a',
  // 2 for 'b' and 4 for 'c': with no array, growth starts at 1 and doubles.
  EXPECT_EQ(Recorder::allocs, (std::vector<size_t>{16, 1, 1, 2, 4}));
  EXPECT_EQ(b.capacity(), 4);
  EXPECT_EQ(b.pcount(), 3);
  // The grown array is the buffer's sequence: readable, returned by str(), released at end.
  EXPECT_EQ(b.sbumpc(), 'a');
  EXPECT_EQ(std::string(b.str(), 3), "abc");
  // str() froze the array. Without this the destructor would leave it alone and TearDown would
  // report a leak.
  b.freeze(false);
}

// ---- freezing ----

TEST(StrstreambufFreeze, StrFreezesTheDynamicArrayUntilUnfrozen) {
  Probe b;
  b.put(std::string(16, 'f'));
  char* array = b.str();
  EXPECT_EQ(array, b.eback());
  EXPECT_EQ(b.sputc('g'), kEof);  // frozen: no growth
  EXPECT_EQ(b.capacity(), 16);
  b.freeze(false);
  EXPECT_EQ(b.sputc('g'), 'g');
  EXPECT_EQ(b.capacity(), 32);
  b.freeze(true);
  EXPECT_EQ(b.sputc('h'), 'h');  // room left: frozen only stops growth
  // 16 'f', one 'g' and one 'h' make 18, so 14 more fill the 32 exactly and the next character is
  // refused.
  b.put(std::string(14, 'h'));
  EXPECT_EQ(b.sputc('i'), kEof);
  b.freeze(false);  // the destructor releases it again
}

TEST(StrstreambufFreeze, FrozenArrayBelongsToTheCaller) {
  char* array;
  {
    Probe b;
    b.put("kept");
    array = b.str();
  }
  // The length is given because no NUL was written after "kept".
  EXPECT_EQ(std::string(array, 4), "kept");
  delete[] array;
}

TEST_F(StrstreambufAllocator, FrozenArrayIsReleasedByTheCallersFunction) {
  char* array;
  {
    Probe b(&Recorder::alloc, &Recorder::release);
    b.put("x");
    array = b.str();
  }
  EXPECT_TRUE(Recorder::frees.empty());
  // The frozen array is now the test's to release. Going through the Recorder also takes it off
  // the live list that TearDown checks.
  Recorder::release(array);
}

TEST(StrstreambufFreeze, CallersArrayIgnoresFreezingAndIsNeverReleased) {
  char array[4] = {};
  {
    // The third argument is where writing starts. Without it the buffer would have no put area.
    Probe b(array, 4, array);
    b.freeze(true);
    EXPECT_EQ(b.str(), array);
    b.freeze(false);
    b.put("abcd");
    EXPECT_EQ(b.sputc('e'), kEof);  // a lent array never grows
  }
  EXPECT_EQ(std::string(array, 4), "abcd");  // still ours, untouched by the destructor
}

// ---- caller-supplied and constant arrays ----

TEST(StrstreambufArray, SetupByLengthAndPutPointer) {
  // The cases only compare pointers and neither read nor write, so one array serves them all.
  static char text[32] = "hello";  // NUL at 5, zeros after
  const struct {
    int n;
    // A put pointer also ends the get area, and n then counts from it: n = 3 with put at 2 gives a
    // get area of 0 to 2 and a put area of 2 to 5.
    int put;  // offset of the put pointer, -1 for none
    Areas expect;
  } cases[] = {
      {0, -1, {0, 0, 5, -1, -1, -1}},         // the C string
      {8, -1, {0, 0, 8, -1, -1, -1}},         // past the NUL
      {-1, -1, {0, 0, INT_MAX, -1, -1, -1}},  // unbounded
      {-7, -1, {0, 0, INT_MAX, -1, -1, -1}},
      {4, 0, {0, 0, 0, 0, 0, 4}},   // write from the start
      {3, 2, {0, 0, 2, 2, 2, 5}},   // read 2, then write 3
      {0, 5, {0, 0, 5, 5, 5, 10}},  // put area as long as the C string
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.n << " " << c.put);
    Probe b(text, c.n, c.put < 0 ? nullptr : text + c.put);
    EXPECT_EQ(areas_of(b, text), c.expect);
  }
}

TEST(StrstreambufArray, CharacterTypeVariantsShareTheSetup) {
  static unsigned char u[8] = "abc";
  static signed char s[8] = "abc";
  // With n = 0 the length is that of the whole C string, 3, counted from the put pointer at 1, so
  // the put area ends at 4.
  Probe bu(u, 0, u + 1);
  Probe bs(s, 6);
  Probe cu(static_cast<const unsigned char*>(u), 0);
  Probe cs(static_cast<const signed char*>(s), -1);
  // The areas are char pointers, so the arrays must be viewed as char for the distances to be
  // taken.
  const char* pu = reinterpret_cast<const char*>(u);
  const char* ps = reinterpret_cast<const char*>(s);
  EXPECT_EQ(areas_of(bu, pu), (Areas{0, 0, 1, 1, 1, 4}));
  EXPECT_EQ(areas_of(bs, ps), (Areas{0, 0, 6, -1, -1, -1}));
  EXPECT_EQ(areas_of(cu, pu), (Areas{0, 0, 3, -1, -1, -1}));
  EXPECT_EQ(areas_of(cs, ps), (Areas{0, 0, INT_MAX, -1, -1, -1}));
}

TEST(StrstreambufArray, ConstantArrayByLength) {
  static const char text[] = "abc\0def";
  const struct {
    // A positive n is used as it is, whether it stops before the NUL (2) or runs past it (7). Zero
    // uses the C string's length, and a negative n means INT_MAX.
    int n;
    long length;
  } cases[] = {{0, 3}, {7, 7}, {-1, INT_MAX}, {2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    Probe b(text, c.n);
    EXPECT_EQ(areas_of(b, text), (Areas{0, 0, c.length, -1, -1, -1}));
    // A constant array gets no put area, so the first write is already refused.
    EXPECT_EQ(b.sputc('x'), kEof);
    EXPECT_EQ(b.pcount(), 0);
  }
}

// On the stack, so that on a 32-bit address space the unbounded end lies past the top of
// memory: positions still count from the array's start.
TEST(StrstreambufArray, UnboundedArrayReadsPastTheNul) {
  const char text[] = "ab\0cd";
  Probe b(text, -1);
  char got[5];
  EXPECT_EQ(b.sgetn(got, 5), 5);
  EXPECT_EQ(std::memcmp(got, "ab\0cd", 5), 0);
  // The 5 characters read come off the nominal length of INT_MAX.
  EXPECT_EQ(b.in_avail(), INT_MAX - 5);
  // This really moves the read position to the unbounded end, far outside the array. The next seek
  // must bring it back before anything is read.
  EXPECT_EQ(long(b.pubseekoff(0, ios_base::end, ios_base::in)), INT_MAX);
  EXPECT_EQ(long(b.pubseekoff(3, ios_base::beg, ios_base::in)), 0);
  EXPECT_EQ(b.sgetc(), 'c');
  EXPECT_EQ(long(b.pubseekoff(0, ios_base::cur, ios_base::in)), 3);

  char array[4] = {};
  // The put area is unbounded too, so the buffer will not stop a write at the array's end. The
  // test writes 3 of the 4 characters and keeps the last zero as terminator.
  Probe w(array, -1, array);
  EXPECT_EQ(w.sputn("xyz", 3), 3);
  EXPECT_EQ(w.sbumpc(), 'x');
  EXPECT_EQ(long(w.pubseekoff(0, ios_base::cur, ios_base::out)), 3);
  EXPECT_EQ(long(w.pubseekoff(1, ios_base::beg, ios_base::out)), 0);
  EXPECT_EQ(w.sputc('Y'), 'Y');
  EXPECT_STREQ(array, "xYz");
}

TEST(StrstreambufArray, NullArrayGivesNoAreas) {
  // The cast picks the constructor, since a bare nullptr would not say which pointer type is
  // meant.
  Probe a(static_cast<char*>(nullptr), 10, nullptr);
  Probe c(static_cast<const char*>(nullptr), 10);
  for (Probe* b : {&a, &c}) {
    EXPECT_EQ(areas_of(*b, nullptr), (Areas{-1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(b->sgetc(), kEof);
    EXPECT_EQ(b->sputc('x'), kEof);
    EXPECT_EQ(b->pcount(), 0);
    EXPECT_EQ(b->str(), nullptr);
  }
}

TEST(StrstreambufArray, FullArrayReportsEndOfFile) {
  char array[3];
  Probe b(array, 3, array);
  // sputn stores what fits and returns that count, 3 of the 6 here.
  EXPECT_EQ(b.sputn("abcdef", 6), 3);
  EXPECT_EQ(b.pcount(), 3);
  EXPECT_EQ(b.overflow('d'), kEof);
}

// ---- reading what was written ----

TEST(StrstreambufRead, UnderflowExtendsTheGetAreaToThePutPointer) {
  char array[10];
  Probe b(array, 10, array);
  // Nothing has been written yet, so the get area, which ends at the put pointer, is empty.
  EXPECT_EQ(b.sgetc(), kEof);
  b.put("abc");
  // underflow returns the next character without consuming it, so the loop below still starts with
  // 'a'.
  EXPECT_EQ(b.underflow(), 'a');
  EXPECT_EQ(b.egptr(), array + 3);
  std::string got;
  for (int ch; (ch = b.sbumpc()) != kEof;) got.push_back(static_cast<char>(ch));
  EXPECT_EQ(got, "abc");
  // Reading had reached the end of the get area. The new character becomes visible because the
  // next read extends that area to the put pointer again.
  b.put("d");
  EXPECT_EQ(b.sbumpc(), 'd');
}

TEST(StrstreambufRead, CharactersAreZeroExtended) {
  static const char text[] = "\xff";
  Probe b(text, 0);
  // Where char is signed, this character has the value -1 and would look like end of file. Zero
  // extension gives 255, so the two remain distinct.
  EXPECT_EQ(b.underflow(), 0xff);
  EXPECT_EQ(b.sbumpc(), 0xff);
  EXPECT_EQ(b.underflow(), kEof);
}

// ---- putback ----

TEST(StrstreambufPutback, RulesByArrayKind) {
  const struct {
    bool constant;
    int put;  // the character given to pbackfail, after one character was read
    // For end of file the result is 0, because kEof itself would mean failure.
    int result;
    char first;  // the array's first character afterwards
    long gptr;
  } cases[] = {
      {true, 'a', 'a', 'a', 0},   // the same character: backs up
      {true, 'z', kEof, 'a', 1},  // constant: may not overwrite
      {true, kEof, 0, 'a', 0},    // end of file: backs up, reports success
      {false, 'a', 'a', 'a', 0}, {false, 'z', 'z', 'z', 0}, {false, kEof, 0, 'a', 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.constant << " " << c.put);
    // Both buffers use this array, and it is made anew for each case because a variable buffer may
    // overwrite its first character.
    char array[] = "abc";
    Probe variable(array, 3);
    Probe constant(static_cast<const char*>(array), 3);
    Probe& b = c.constant ? constant : variable;
    EXPECT_EQ(b.sbumpc(), 'a');
    // Called directly, because the public functions need not come here when the character matches.
    EXPECT_EQ(b.pbackfail(c.put), c.result);
    EXPECT_EQ(array[0], c.first);
    EXPECT_EQ(b.gptr() - array, c.gptr);
  }
}

TEST(StrstreambufPutback, NothingBeforeTheStart) {
  // Nothing has been read, so there is no position to back up to, and the differing 'x' must not
  // be stored either.
  char array[] = "abc";
  Probe b(array, 3);
  EXPECT_EQ(b.pbackfail('x'), kEof);
  EXPECT_EQ(b.pbackfail(kEof), kEof);
  EXPECT_EQ(b.sungetc(), kEof);
  EXPECT_EQ(b.sputbackc('x'), kEof);
  EXPECT_EQ(array[0], 'a');
  Probe none(static_cast<char*>(nullptr), 0);
  EXPECT_EQ(none.sungetc(), kEof);
}

TEST(StrstreambufPutback, PublicPathsReachThePutbackRules) {
  static const char text[] = "xy";
  Probe b(text, 0);
  b.sbumpc();
  b.sbumpc();
  // After two reads the last character is 'y'. Putting back 'q' would have to overwrite the
  // constant array, so it is refused and the position stays at 2.
  EXPECT_EQ(b.sputbackc('q'), kEof);
  EXPECT_EQ(b.sputbackc('y'), 'y');
  // The position goes from 1 to 0, and the result is the character now current.
  EXPECT_EQ(b.sungetc(), 'x');
  EXPECT_EQ(b.sungetc(), kEof);
}

// ---- seeking ----

// The array: 4 characters of get area, then a put area of 10 holding 3 written characters.
class StrstreambufSeek : public ::testing::Test {
 protected:
  // The put pointer at 4 and n = 10 make a sequence of 14 characters, 0 to 14, inside the
  // 16-character array.
  StrstreambufSeek() : b(array, 10, array + 4) {
    std::memcpy(array, "0123", 4);
    b.put("456");
    // Leaves the read position at 1, so a cur seek gives a different result from a beg seek.
    b.sbumpc();
  }
  // Must be declared before b: members are initialized in this order, and zeroing the array later
  // would come after b was set up on it.
  char array[16] = {};
  Probe b;
};

TEST_F(StrstreambufSeek, ReturnsTheBaseOfTheDirectionAndMovesTheAreas) {
  const ios_base::openmode in = ios_base::in, out = ios_base::out, io = in | out;
  const ios_base::seekdir beg = ios_base::beg, cur = ios_base::cur, end = ios_base::end;
  const struct {
    long off;
    ios_base::seekdir dir;
    ios_base::openmode mode;
    // The position the offset is counted from, not the one reached: 0 for beg, the current
    // position for cur, 14 for end. For example, offset -4 from end returns 14 and puts the read
    // position at 10.
    long result;
    // A read target beyond egptr extends the get area, to the put pointer if the target lies
    // within the written text (5 gives 7), otherwise to the end of the sequence (9 gives 14).
    Areas after;
  } cases[] = {
      // before: get {0,1,4}, put {4,7,14}
      {5, beg, in, 0, {0, 5, 7, 4, 7, 14}},     // past egptr, within the written text
      {2, beg, in, 0, {0, 2, 4, 4, 7, 14}},     // within the get area
      {9, beg, in, 0, {0, 9, 14, 4, 7, 14}},    // past the written text
      {14, beg, in, 0, {0, 14, 14, 4, 7, 14}},  // the very end
      {0, cur, in, 1, {0, 1, 4, 4, 7, 14}},     // reports the position
      {2, cur, in, 1, {0, 3, 4, 4, 7, 14}},
      {-4, end, in, 14, {0, 10, 14, 4, 7, 14}},
      {2, beg, out, 0, {0, 1, 4, 0, 2, 14}},  // before pbase: the put area starts lower
      {5, beg, out, 0, {0, 1, 4, 4, 5, 14}},
      {1, cur, out, 7, {0, 1, 4, 4, 8, 14}},  // cur counts from pptr
      {-14, end, out, 14, {0, 1, 4, 0, 0, 14}},
      {6, beg, io, 0, {0, 6, 6, 4, 6, 14}},  // both move
      {0, end, io, 14, {0, 14, 14, 4, 14, 14}},
      // failures leave everything in place
      {0, cur, io, kFail, {0, 1, 4, 4, 7, 14}},  // two positions: no common current one
      {-1, beg, in, kFail, {0, 1, 4, 4, 7, 14}},
      {15, beg, in, kFail, {0, 1, 4, 4, 7, 14}},
      {1, end, out, kFail, {0, 1, 4, 4, 7, 14}},
      {-2, cur, in, kFail, {0, 1, 4, 4, 7, 14}},
      {0, beg, 0, kFail, {0, 1, 4, 4, 7, 14}},
      {0, beg, ios_base::app, kFail, {0, 1, 4, 4, 7, 14}},
      {0, 0, in, kFail, {0, 1, 4, 4, 7, 14}},
      {0, beg | end, in, kFail, {0, 1, 4, 4, 7, 14}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.off << " dir " << c.dir << " mode " << c.mode);
    // Each case needs its own buffer in the starting state, since a successful seek moves the
    // areas.
    Probe fresh(array, 10, array + 4);
    fresh.put("456");
    fresh.sbumpc();
    EXPECT_EQ(long(fresh.pubseekoff(c.off, c.dir, c.mode)), c.result);
    EXPECT_EQ(areas_of(fresh, array), c.after);
  }
}

TEST_F(StrstreambufSeek, ResultCarriesNoConversionState) {
  EXPECT_EQ(b.pubseekoff(3, ios_base::beg, ios_base::in).state(), 0);
}

TEST_F(StrstreambufSeek, SeekposIsSeekoffFromTheBeginning) {
  // Position 6 lies past the original get area, which ended at 4, but within the 7 characters
  // present.
  EXPECT_EQ(long(b.pubseekpos(vek::streampos(6), ios_base::in)), 0);
  EXPECT_EQ(b.sgetc(), '6');
  EXPECT_EQ(long(b.pubseekpos(vek::streampos(2))), 0);
  EXPECT_EQ(b.sgetc(), '2');
  EXPECT_EQ(b.pbase(), array);  // both moved: the put area now starts at the array
  // The count is taken from pbase(), now 0, to the put pointer at 2, so seeking back lowers it.
  EXPECT_EQ(b.pcount(), 2);
  // The sequence ends at 14, so 15 is out of range.
  EXPECT_EQ(long(b.pubseekpos(vek::streampos(15))), kFail);
  EXPECT_EQ(long(b.pubseekpos(vek::streampos(-1))), kFail);
}

TEST(StrstreambufSeekLimits, ConstantArrayHasNoPutPosition) {
  static const char text[] = "0123456789";
  Probe b(text, 0);
  EXPECT_EQ(long(b.pubseekoff(5, ios_base::beg, ios_base::in)), 0);
  EXPECT_EQ(b.sgetc(), '5');
  EXPECT_EQ(long(b.pubseekoff(0, ios_base::cur, ios_base::in)), 5);
  EXPECT_EQ(long(b.pubseekoff(0, ios_base::beg, ios_base::out)), kFail);
  // Asking for both areas fails when either is missing, although the read position alone could
  // move.
  EXPECT_EQ(long(b.pubseekoff(0, ios_base::end, ios_base::in | ios_base::out)), kFail);
  EXPECT_EQ(long(b.pubseekoff(0, ios_base::cur, ios_base::in | ios_base::out)), kFail);
  // The position just after the last character is a valid target. Only reading there yields end of
  // file, and one further is refused.
  EXPECT_EQ(long(b.pubseekoff(10, ios_base::beg, ios_base::in)), 0);
  EXPECT_EQ(b.sgetc(), kEof);
  EXPECT_EQ(long(b.pubseekoff(11, ios_base::beg, ios_base::in)), kFail);
}

TEST(StrstreambufSeekLimits, NoGetAreaMeansNoPosition) {
  Probe none(static_cast<char*>(nullptr), 4);
  EXPECT_EQ(long(none.pubseekoff(0, ios_base::beg, ios_base::in)), kFail);
  EXPECT_EQ(long(none.pubseekoff(0, ios_base::beg, ios_base::out)), kFail);
}

TEST(StrstreambufSeekLimits, HugeOffsetsFailWithoutOverflow) {
  static const char text[] = "ab";
  Probe b(text, -1);  // the sequence is INT_MAX long
  b.sbumpc();
  // The position is 1, so adding LONG_MAX to it would overflow a long. The range must be checked
  // without forming that sum.
  EXPECT_EQ(long(b.pubseekoff(LONG_MAX, ios_base::cur, ios_base::in)), kFail);
  EXPECT_EQ(long(b.pubseekoff(LONG_MIN, ios_base::end, ios_base::in)), kFail);
  // Neither failed seek moved the read position.
  EXPECT_EQ(b.gptr(), text + 1);
  EXPECT_EQ(long(b.pubseekoff(0, ios_base::end, ios_base::in)), INT_MAX);
}

TEST(StrstreambufSeekLimits, DynamicBufferSeeksOverItsWholeArray) {
  Probe b;
  b.put("hello");
  // The end is that of the 16-character array, not of the 5 characters written.
  EXPECT_EQ(long(b.pubseekoff(0, ios_base::end, ios_base::in)), 16);
  EXPECT_EQ(long(b.pubseekoff(1, ios_base::beg, ios_base::in | ios_base::out)), 0);
  // Both positions are at 1, so 'E' replaces the 'e' of "hello" and the pending read sees it.
  b.put("E");
  EXPECT_EQ(b.sgetc(), 'E');
  // The put pointer is now at 2. Characters beyond it, written before the seek, no longer count.
  EXPECT_EQ(b.pcount(), 2);
}

}  // namespace
