// The file layer's byte traffic: text-mode translation on reading and writing, positioning,
// sizes, read-only views, and files beyond what a 32-bit `long` can address.
#include <vek/fstream>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "file_support.h"

namespace {

using vek::_Filebuf_base;
using vek_test::ReadWholeFile;
using vek_test::WriteWholeFile;

using namespace vek_test;  // the mode and direction bits

// The directory member outlives the locals of a test body, so the files are removed only after the
// buffers declared in the test are gone.
class FileLayerIo : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path(const char* name) { return dir_.Path(name); }

  // Opens a file holding `bytes` for reading in the given mode.
  void OpenWith(_Filebuf_base& f, const std::string& bytes, int mode) {
    // Each call replaces the file "data", so a table-driven test can call this once per row
    // without carrying bytes over from the row before.
    WriteWholeFile(Path("data"), bytes);
    ASSERT_TRUE(f._M_open(Path("data").c_str(), mode));
  }

  vek_test::TempDir dir_;
};

// One read and what it must give. The position counts bytes of the file, not characters delivered:
// "A\r\nB" delivers three characters and leaves the position at 4.
struct Read {
  int request;
  std::string delivered;
  long position_after;
};

// The reads of a row run in order on one open buffer, so each starts where the last one stopped.
struct TextReadRow {
  const char* name;
  std::string file;
  std::vector<Read> reads;
};

TEST_F(FileLayerIo, TextReadsTranslateCrLfAndStopAtCtrlZ) {
  // In "CR LF across blocks" a request of 2 takes A and CR. An LF follows, so the CR is dropped
  // and the LF left for the next read: "A", position 2, then "\nB", position 4. If another byte
  // follows, the CR is kept. Some literals are split after \x1A because a hex escape would also
  // take in a following A, C or D.
  const TextReadRow rows[] = {
      {"pair", "A\r\nB", {{16, "A\nB", 4}}},
      {"lone CR", "A\rB", {{16, "A\rB", 3}}},
      {"CR LF across blocks", "A\r\nB", {{2, "A", 2}, {16, "\nB", 4}}},
      {"CR then other byte across blocks", "A\rB", {{2, "A\r", 2}, {16, "B", 3}}},
      {"CR at the end of the file", "A\r", {{16, "A\r", 2}}},
      // A read that would deliver nothing but the pair's CR delivers its LF instead.
      {"one byte at a time", "A\r\nB", {{1, "A", 1}, {1, "\n", 3}, {1, "B", 4}, {1, "", 4}}},
      {"one byte, lone CR", "\rB", {{1, "\r", 1}, {1, "B", 2}}},
      {"CR before a pair", "\r\r\n", {{16, "\r\n", 3}}},
      {"runs between pairs", "ab\r\ncd\r\n\r\nef\rg", {{32, "ab\ncd\n\nef\rg", 14}}},
      {"CR before Ctrl-Z", "A\r\x1A\n", {{16, "A\r", 2}}},
      {"plain LFs", "\n\n", {{16, "\n\n", 2}}},
      {"Ctrl-Z ends the data",
       "AB\x1A"
       "CD",
       {{16, "AB", 2}, {16, "", 2}}},
      {"Ctrl-Z first",
       "\x1A"
       "A",
       {{16, "", 0}}},
      {"Ctrl-Z after a pair", "A\r\n\x1A\r\n", {{16, "A\n", 3}, {16, "", 3}}},
      {"Ctrl-Z in a later block", "AB\x1A", {{2, "AB", 2}, {16, "", 2}}},
      {"end of file", "", {{16, "", 0}}},
  };
  for (const TextReadRow& row : rows) {
    SCOPED_TRACE(row.name);
    _Filebuf_base f;
    OpenWith(f, row.file, kIn);
    for (const Read& read : row.reads) {
      char buf[32];
      const int got = f._M_read(buf, read.request);
      // This must stop the test on a negative count, which would turn into a huge length in the
      // string built below.
      ASSERT_GE(got, 0);
      EXPECT_EQ(read.delivered, std::string(buf, got));
      // A move by 0 from the current position only reports it. After a Ctrl-Z it must still stand
      // on that byte, which is why a repeated read delivers nothing again.
      EXPECT_EQ(read.position_after, f._M_seek(0, kCur));
    }
    EXPECT_TRUE(f._M_close());
  }
}

// Random texts over the bytes that matter, read in blocks of many sizes: the result is always
// the file up to its first 0x1A with every CR LF pair made an LF, and the position ends on
// the 0x1A. Texts without 0x1A written in text mode read back unchanged.
TEST_F(FileLayerIo, TextTranslationHoldsForAnyBlockSize) {
  // The seed is fixed and the generator's sequence is set by the standard, so a failing round can
  // be repeated.
  std::mt19937 random(20261222);
  // CR and LF fill four of the six places, which makes pairs and runs of CRs frequent. 0x1A is
  // left out, so the only one in a file is the one added below.
  const char alphabet[] = {'a', '\r', '\n', '\r', '\n', 'b'};
  for (int round = 0; round < 80; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i) text += alphabet[random() % sizeof alphabet];
    // Every fourth round puts a second copy of the text behind a 0x1A; none of that copy may be
    // delivered.
    const std::string file = round % 4 == 0 ? text + "\x1A" + text : text;
    std::string expected = file.substr(0, file.find('\x1A'));
    // Taken before the CRs are erased, because it is an offset in the file: for "a\r\n" and a 0x1A
    // it is 3, while the expected text shrinks to two characters.
    const long stop = static_cast<long>(expected.size());
    // The search goes on from the erased place, not from the start. "\r\r\n" becomes "\r\n", and a
    // fresh search would wrongly fold that remaining CR as well.
    for (size_t at = 0; (at = expected.find("\r\n", at)) != std::string::npos;)
      expected.erase(at, 1);
    WriteWholeFile(Path("data"), file);
    for (int block : {1, 2, 3, 5, 64}) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", blocks of " << block);
      _Filebuf_base f;
      ASSERT_TRUE(f._M_open(Path("data").c_str(), kIn));
      std::string all;
      char buf[64];
      for (int got; (got = f._M_read(buf, block)) > 0;) all.append(buf, got);
      EXPECT_EQ(expected, all);
      EXPECT_EQ(stop, f._M_seek(0, kCur));
    }
    _Filebuf_base w;
    ASSERT_TRUE(w._M_open(Path("round").c_str(), kIn | kOut | kTrunc));
    // The write takes a pointer to non-const characters, so it gets a copy and `text` stays as the
    // value to compare with. The text may be empty, and writing nothing must succeed too.
    std::string copy = text;
    ASSERT_TRUE(w._M_write(&copy[0], static_cast<int>(copy.size())));
    ASSERT_EQ(0, w._M_seek(0, kBeg));
    std::string back;
    // Seven bytes are fewer than most texts here, so pairs also fall across block ends. A text
    // "\r\n" is stored as "\r\r\n" and must come back as "\r\n".
    char buf[7];
    for (int got; (got = w._M_read(buf, sizeof buf)) > 0;) back.append(buf, got);
    EXPECT_EQ(text, back) << "round " << round;
  }
}

TEST_F(FileLayerIo, BinaryReadsDeliverEveryByte) {
  // The length is given because the last byte is a NUL, at which a string built from the literal
  // alone would end.
  const std::string bytes("A\r\nB\x1A\rC\0", 8);
  _Filebuf_base f;
  OpenWith(f, bytes, kIn | kBinary);
  char buf[16];
  ASSERT_EQ(8, f._M_read(buf, sizeof buf));
  EXPECT_EQ(bytes, std::string(buf, 8));
  EXPECT_EQ(0, f._M_read(buf, sizeof buf));
}

// On a pipe the byte read after a block-final CR cannot be given back: it is delivered with
// this block instead of being lost.
TEST(FileLayerPipe, TextReadKeepsTheByteAfterAFinalCr) {
  struct Row {
    std::string written;
    int request;
    std::string delivered;
  };
  // In the second row the four bytes read shrink to "\nA\r", three characters, so the B read ahead
  // fits in the fourth place. In the first row no place is free, but the LF needs only that of the
  // CR.
  const Row rows[] = {
      {"A\r\nB", 2, "A\n"},       // the LF of the pair replaces its CR
      {"\r\nA\rB", 4, "\nA\rB"},  // the other byte takes the room freed by the pair
  };
  for (const Row& row : rows) {
    int fds[2];
    ASSERT_EQ(0, ::pipe(fds));
    ASSERT_EQ(static_cast<ssize_t>(row.written.size()),
              ::write(fds[1], row.written.data(), row.written.size()));
    ::close(fds[1]);
    _Filebuf_base f;
    ASSERT_TRUE(f._M_open(fds[0], kIn));
    std::string all;
    char buf[16];
    int got = f._M_read(buf, row.request);
    EXPECT_EQ(row.delivered, std::string(buf, got));
    // The write end is already closed, so the reads finish with 0 once the pipe is drained instead
    // of waiting for more.
    while (got > 0) {
      all.append(buf, got);
      got = f._M_read(buf, sizeof buf);
    }
    std::string expected = row.written;
    // Searching from the start each time is enough here, since no row has a second CR in front of
    // a pair.
    for (size_t at; (at = expected.find("\r\n")) != std::string::npos;) expected.erase(at, 1);
    EXPECT_EQ(expected, all) << "nothing lost";
    f._M_close();
    ::close(fds[0]);
  }
}

struct TextWriteRow {
  const char* name;
  std::string text;
  std::string file;
};

TEST_F(FileLayerIo, TextWritesStoreEachLfAsCrLf) {
  // With 4095 characters before it, an LF finds one byte left of 4096 but needs two, so its CR LF
  // must not be cut or run over the end.
  const std::string x4095(4095, 'x');
  const TextWriteRow rows[] = {
      {"one LF", "A\nB", "A\r\nB"},
      {"no LF, two passes", std::string(5000, 'x'), std::string(5000, 'x')},
      {"LF with one byte of room left", x4095 + "\ny", x4095 + "\r\ny"},
      {"LF right after a full pass", std::string(4096, 'x') + "\n",
       std::string(4096, 'x') + "\r\n"},
      {"only LFs", std::string(3000, '\n'),
       [] {
         // 3000 LFs double to 6000 bytes, the greatest growth a text can have.
         std::string s;
         for (int i = 0; i < 3000; ++i) s += "\r\n";
         return s;
       }()},
      {"CR stays as it is", "\r\n", "\r\r\n"},
      {"nothing", "", ""},
  };
  for (const TextWriteRow& row : rows) {
    SCOPED_TRACE(row.name);
    _Filebuf_base f;
    // All rows write the same file, so the comparison relies on this mode emptying what the
    // previous row left.
    ASSERT_TRUE(f._M_open(Path("text").c_str(), kOut));
    std::string text = row.text;
    EXPECT_TRUE(f._M_write(&text[0], static_cast<int>(text.size())));
    // The position includes the added CRs: three characters "A\nB" leave it at 4.
    EXPECT_EQ(static_cast<long>(row.file.size()), f._M_seek(0, kCur));
    EXPECT_TRUE(f._M_close());
    EXPECT_EQ(row.file, ReadWholeFile(Path("text")));
  }
}

TEST_F(FileLayerIo, BinaryWritesKeepLfAndTextRoundTrips) {
  _Filebuf_base w;
  ASSERT_TRUE(w._M_open(Path("bin").c_str(), kOut | kBinary));
  char text[] = "A\nB\n";
  ASSERT_TRUE(w._M_write(text, 4));
  ASSERT_TRUE(w._M_close());
  EXPECT_EQ("A\nB\n", ReadWholeFile(Path("bin")));

  _Filebuf_base t;
  ASSERT_TRUE(t._M_open(Path("round").c_str(), kIn | kOut | kTrunc));
  // The count of 4 leaves out the array's closing NUL. The file then holds six bytes, and the read
  // below must fold them back to four.
  ASSERT_TRUE(t._M_write(text, 4));
  ASSERT_EQ(0, t._M_seek(0, kBeg));
  char back[16];
  ASSERT_EQ(4, t._M_read(back, sizeof back));
  EXPECT_EQ("A\nB\n", std::string(back, 4));
}

TEST(FileLayerDevice, WritingToAFullDeviceFails) {
  if (!vek_test::Exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Both modes are tried, so the error must be reported with and without translation. The close
  // afterwards must still succeed.
  for (int mode : {kOut, kOut | kBinary}) {
    _Filebuf_base f;
    ASSERT_TRUE(f._M_open("/dev/full", mode)) << "devices open in the truncating modes";
    char text[] = "line\n";
    EXPECT_FALSE(f._M_write(text, 5)) << mode;
    EXPECT_TRUE(f._M_close());
  }
}

struct SeekStep {
  long off;
  int dir;
  long result;
  long position_after;
};

TEST_F(FileLayerIo, SeekMovesOrRefusesWithoutMoving) {
  // The steps build on each other: 3, then 2 further to 5, then one before the end of ten bytes to
  // 9. The refused steps leave it at 9. Directions 0, 3, 8 and kBeg | kEnd are refused because
  // exactly one of the three known bits must be set. Moving past the end, to 100, is allowed.
  const SeekStep steps[] = {
      {3, kBeg, 3, 3},         {2, kCur, 5, 5},   {-1, kEnd, 9, 9},  {-1, kBeg, -1, 9},
      {-11, kEnd, -1, 9},      {0, 0, -1, 9},     {0, 3, -1, 9},     {0, 8, -1, 9},
      {0, kBeg | kEnd, -1, 9}, {-10, kEnd, 0, 0}, {-1, kCur, -1, 0}, {100, kBeg, 100, 100},
      {0, kEnd, 10, 10},
  };
  _Filebuf_base f;
  OpenWith(f, "0123456789", kIn | kBinary);
  for (const SeekStep& step : steps) {
    SCOPED_TRACE(testing::Message() << step.off << " from " << step.dir);
    EXPECT_EQ(step.result, f._M_seek(step.off, step.dir));
    EXPECT_EQ(step.position_after, f._M_seek(0, kCur));
  }
  // A read shows that the reported position is also where the bytes come from, even after the
  // refused moves and the one past the end.
  ASSERT_EQ(4, f._M_seek(4, kBeg));
  char two[2];
  ASSERT_EQ(2, f._M_read(two, 2));
  EXPECT_EQ("45", std::string(two, 2));
}

TEST_F(FileLayerIo, FileSizeFollowsTheFile) {
  _Filebuf_base f;
  OpenWith(f, std::string(1234, 'z'), kIn | kOut | kBinary);
  EXPECT_EQ(1234, f._M_file_size());
  // The ten bytes must go behind the existing ones; written over them, they would leave the size
  // at 1234.
  ASSERT_EQ(1234, f._M_seek(0, kEnd));
  char more[10] = {};
  ASSERT_TRUE(f._M_write(more, 10));
  EXPECT_EQ(1244, f._M_file_size());
  EXPECT_TRUE(f._M_close());
  EXPECT_EQ(0, f._M_file_size());
}

TEST_F(FileLayerIo, OffsetOfCharactersCountsCrLfInTextMode) {
  // In text mode each LF counts twice and any other character once, whatever stands before it:
  // "\r\n" gives 1 + 2 = 3.
  struct Row {
    std::string chars;
    long text;
    long binary;
  } rows[] = {{"A\nB", 4, 3}, {"\n\n", 4, 2}, {"", 0, 0}, {"\r\n", 3, 2}};
  _Filebuf_base text, binary;
  // The file is empty, so the results can depend only on the characters passed in and on the mode.
  OpenWith(text, "", kIn);
  ASSERT_TRUE(binary._M_open(Path("data").c_str(), kIn | kBinary));
  for (Row& row : rows) {
    char* first = &row.chars[0];
    char* last = first + row.chars.size();
    EXPECT_EQ(row.text, text._M_get_offset(first, last)) << row.chars;
    EXPECT_EQ(row.binary, binary._M_get_offset(first, last)) << row.chars;
  }
}

TEST(FileLayerPageSize, ComesFromTheSystem) {
  const unsigned int system = static_cast<unsigned int>(::sysconf(_SC_PAGESIZE));
  EXPECT_EQ(system, _Filebuf_base::_M_page_size);
  // The size is static and shared by all buffers. Once it is cleared, constructing a buffer and
  // asking must bring it back, and the mapping tests below take their page size from the same
  // function.
  _Filebuf_base::_M_page_size = 0;
  _Filebuf_base f;
  EXPECT_EQ(system, _Filebuf_base::__page_size());
}

class FileLayerMap : public FileLayerIo {
 protected:
  void SetUp() override {
    FileLayerIo::SetUp();
    page_ = static_cast<long>(_Filebuf_base::__page_size());
    // Three pages and 100 bytes make the last page a partial one. The pattern repeats every 23
    // bytes, which divides no power of two, so neighbouring pages differ and a view of the wrong
    // page is noticed.
    for (long i = 0; i < 3 * page_ + 100; ++i) contents_ += static_cast<char>('a' + i % 23);
  }
  long size() const { return static_cast<long>(contents_.size()); }
  long page_ = 0;
  std::string contents_;
};

TEST_F(FileLayerMap, AViewShowsTheFileAndMovesThePositionToItsEnd) {
  _Filebuf_base f;
  OpenWith(f, contents_, kIn | kBinary);
  // From the second page on, this is two pages and 100 bytes, so the view ends exactly at the end
  // of the file.
  const long len = size() - page_;
  void* view = f._M_mmap(page_, len);
  ASSERT_NE(nullptr, view);
  EXPECT_NE(nullptr, f._M_view_id);
  EXPECT_EQ(0, std::memcmp(view, contents_.data() + page_, len));
  EXPECT_EQ(size(), f._M_seek(0, kCur));
  f._M_unmap(view, len);
  // The view must be given up before the next one is made; a null id says that none is held.
  EXPECT_EQ(nullptr, f._M_view_id);
  // The next view may start anywhere on a page boundary.
  view = f._M_mmap(0, page_);
  ASSERT_NE(nullptr, view);
  EXPECT_EQ(0, std::memcmp(view, contents_.data(), page_));
  EXPECT_EQ(page_, f._M_seek(0, kCur));
  f._M_unmap(view, page_);
  EXPECT_TRUE(f._M_close());
}

TEST_F(FileLayerMap, ViewsOutsideTheFileOrOffPageAreRefused) {
  _Filebuf_base f;
  OpenWith(f, contents_, kIn | kBinary);
  // In order: an offset inside a page, one byte too many, a start behind the end, no length, a
  // negative offset and a negative length.
  struct Row {
    long offset;
    long len;
  } rows[] = {{1, 100}, {0, size() + 1}, {4 * page_, 10}, {0, 0}, {-page_, 10}, {page_, -1}};
  // A position of 7 is neither the start nor a page boundary, so a refused view that moved it
  // anyway would show.
  ASSERT_EQ(7, f._M_seek(7, kBeg));
  for (const Row& row : rows) {
    EXPECT_EQ(nullptr, f._M_mmap(row.offset, row.len)) << row.offset << "+" << row.len;
    EXPECT_EQ(nullptr, f._M_view_id);
    EXPECT_EQ(7, f._M_seek(0, kCur));
  }
}

TEST_F(FileLayerMap, EmptyOrWriteOnlyFilesHaveNoView) {
  _Filebuf_base empty;
  OpenWith(empty, "", kIn | kBinary);
  EXPECT_EQ(nullptr, empty._M_mmap(0, page_));
  _Filebuf_base write_only;
  WriteWholeFile(Path("w"), contents_);
  // With kApp the contents stay in place, so the refusal comes from the missing read access and
  // not from an empty file.
  ASSERT_TRUE(write_only._M_open(Path("w").c_str(), kOut | kApp | kBinary));
  EXPECT_EQ(nullptr, write_only._M_mmap(0, page_));
  EXPECT_EQ(nullptr, write_only._M_view_id);
}

// A sparse file of 3 GiB: on LP64 every position is reachable; on ILP32 the size reads as the
// largest `long`, and a move to a position beyond it is refused without moving.
TEST_F(FileLayerIo, FilesBeyondTwoGibibytes) {
  // The long long constant is needed because 3 << 30 does not fit a 32-bit int.
  const long long big = 3LL << 30;
  const std::string path = Path("big");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_LARGEFILE, 0644);
  ASSERT_GE(fd, 0);
  // Only the last three bytes are written; the rest is a hole that takes up hardly any disk space.
  // The 64-bit calls work even where off_t has 32 bits.
  const bool sparse = ::ftruncate64(fd, big) == 0 && ::pwrite64(fd, "END", 3, big - 3) == 3;
  ::close(fd);
  if (!sparse) GTEST_SKIP() << "no room for a sparse 3 GiB file";
  _Filebuf_base f;
  ASSERT_TRUE(f._M_open(path.c_str(), kIn | kBinary));
  char buf[3];
  if (sizeof(long) == 8) {
    EXPECT_EQ(big, f._M_file_size());
    EXPECT_EQ(big - 3, f._M_seek(-3, kEnd));
    ASSERT_EQ(3, f._M_read(buf, 3));
    EXPECT_EQ("END", std::string(buf, 3));
  } else {
    EXPECT_EQ(LONG_MAX, f._M_file_size());
    // The target, 3 GiB less 3, is beyond LONG_MAX although the capped size is not. The move must
    // therefore be judged by the real size.
    EXPECT_EQ(-1, f._M_seek(-3, kEnd));
    EXPECT_EQ(0, f._M_seek(0, kCur));
    ASSERT_EQ(LONG_MAX - 1, f._M_seek(LONG_MAX - 1, kBeg));
    EXPECT_EQ(-1, f._M_seek(2, kCur));
    EXPECT_EQ(LONG_MAX - 1, f._M_seek(0, kCur));
    char two[2];
    // The read starts at LONG_MAX - 1 and ends at LONG_MAX + 1, the first position a 32-bit long
    // cannot hold. The -1 below thus means a position that cannot be expressed, not a failed read.
    EXPECT_EQ(2, f._M_read(two, 2)) << "reading past 2 GiB still works";
    EXPECT_EQ(-1, f._M_seek(0, kCur)) << "but the position cannot be told";
  }
  EXPECT_TRUE(f._M_close());
}

}  // namespace
