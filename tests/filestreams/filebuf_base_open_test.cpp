// The file layer's open and close: the open-mode table by name, adopted descriptors, and the
// failures on missing files, directories and bad descriptors.
#include <vek/fstream>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "file_support.h"

namespace {

using vek::_Filebuf_base;
using vek_test::Exists;
using vek_test::ReadWholeFile;
using vek_test::WriteWholeFile;

using namespace vek_test;  // the mode and direction bits

// Drives the file layer directly, with no stream buffer on top, and checks results on disk or with
// plain POSIX calls. A table of open modes, crossed with the ate and binary bits, runs once
// against an existing file and once against a missing one. The other tests cover permissions,
// appending, reopening, refusals and descriptors opened elsewhere and handed in. Tests that touch
// the disk get a temporary directory from the fixture. The layer keeps its handle as a
// pointer-sized value, so this helper turns it back into the int that POSIX calls take.
int FdOf(const _Filebuf_base& f) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(f.__get_fd()));
}

// The empties column counts only in rows that open an existing file; a refused open must leave the
// contents alone whatever the row says.
struct ModeRow {
  int mode;
  bool opens_existing;
  bool creates_missing;
  bool empties;
};

// Every combination of in, out, trunc and app; ate and binary are added on top of each.
const ModeRow kModeTable[] = {
    {kIn, true, false, false},
    {kOut, true, true, true},
    {kOut | kTrunc, true, true, true},
    {kOut | kApp, true, true, false},
    {kIn | kOut, true, false, false},
    {kIn | kOut | kTrunc, true, true, true},
    {0, false, false, false},
    {kApp, false, false, false},
    {kTrunc, false, false, false},
    {kTrunc | kApp, false, false, false},
    {kIn | kApp, false, false, false},
    {kIn | kTrunc, false, false, false},
    {kIn | kTrunc | kApp, false, false, false},
    {kOut | kTrunc | kApp, false, false, false},
    {kIn | kOut | kApp, false, false, false},
    {kIn | kOut | kTrunc | kApp, false, false, false},
};
// Sixteen rows with four extras give 64 modes; neither extra bit may turn a refused mode into an
// accepted one or the reverse.
const int kModeExtras[] = {0, kAte, kBinary, kAte | kBinary};

class FileLayerOpen : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path(const char* name) { return dir_.Path(name); }
  vek_test::TempDir dir_;
};

// On an existing file: the outcome, the stored mode, the start position, which of reading and
// writing the handle allows, and what is left in the file.
TEST_F(FileLayerOpen, ModeTableOnAnExistingFile) {
  const std::string path = Path("existing");
  for (const ModeRow& row : kModeTable) {
    for (int extra : kModeExtras) {
      const int mode = row.mode | extra;
      SCOPED_TRACE(testing::Message() << "mode 0x" << std::hex << mode);
      // Written afresh for each mode, because the previous one may have emptied the file or added
      // to it.
      WriteWholeFile(path, "hello");
      _Filebuf_base f;
      ASSERT_EQ(row.opens_existing, f._M_open(path.c_str(), mode));
      if (!row.opens_existing) {
        EXPECT_FALSE(f.__is_open());
        EXPECT_EQ(0, f.__o_mode());
        // Modes such as out|trunc|app must be refused before anything is truncated.
        EXPECT_EQ("hello", ReadWholeFile(path));
        continue;
      }
      EXPECT_TRUE(f.__is_open());
      EXPECT_TRUE(f.__should_close());
      EXPECT_TRUE(f.__regular_file());
      EXPECT_EQ(mode, f.__o_mode());
      const std::string start = row.empties ? "" : "hello";
      // With in|ate the position starts at 5 and nothing is left to read; with out|ate the file
      // was emptied first, so the end is 0.
      const long start_pos = (mode & kAte) ? static_cast<long>(start.size()) : 0;
      EXPECT_EQ(start_pos, f._M_seek(0, kCur));
      char buf[16];
      const int expect_read = (mode & kIn) ? static_cast<int>(start.size() - start_pos) : 0;
      EXPECT_EQ(expect_read, f._M_read(buf, sizeof buf));
      char more[] = "XY";
      EXPECT_EQ((mode & kOut) != 0, f._M_write(more, 2));
      EXPECT_TRUE(f._M_close());
      // The write lands at the end in each writable row: the 16-byte read has already consumed the
      // rest of the file, the open emptied it, or the mode appends. So in|out leaves "helloXY" and
      // out leaves "XY".
      EXPECT_EQ((mode & kOut) ? start + "XY" : start, ReadWholeFile(path));
    }
  }
}

TEST_F(FileLayerOpen, ModeTableOnAMissingFile) {
  for (const ModeRow& row : kModeTable) {
    for (int extra : kModeExtras) {
      const int mode = row.mode | extra;
      SCOPED_TRACE(testing::Message() << "mode 0x" << std::hex << mode);
      const std::string path = Path("missing");
      _Filebuf_base f;
      EXPECT_EQ(row.creates_missing, f._M_open(path.c_str(), mode));
      EXPECT_EQ(row.creates_missing ? "" : "<absent>", ReadWholeFile(path));
      // The result is ignored because closing fails in the rows that opened nothing. The unlink
      // then makes the file missing again for the next mode.
      f._M_close();
      ::unlink(path.c_str());
    }
  }
}

TEST_F(FileLayerOpen, NewFilesGetMode0666BeforeTheUmaskOrReadOnly) {
  // The umask belongs to the whole process, so it is fixed for the two opens and put back
  // afterwards. With 022, 0666 becomes 0644, while 0444 has no write bits to lose.
  const mode_t old_mask = ::umask(022);
  _Filebuf_base normal, read_only;
  ASSERT_TRUE(normal._M_open(Path("normal").c_str(), kOut));
  // Opening for output still succeeds, since the permissions of a newly created file bind later
  // opens, not the one that creates it.
  ASSERT_TRUE(read_only._M_open(Path("read-only").c_str(), kOut, 0x01));
  ::umask(old_mask);
  struct stat st;
  ASSERT_EQ(0, ::stat(Path("normal").c_str(), &st));
  EXPECT_EQ(0644u, st.st_mode & 0777);
  ASSERT_EQ(0, ::stat(Path("read-only").c_str(), &st));
  EXPECT_EQ(0444u, st.st_mode & 0777);
}

TEST_F(FileLayerOpen, AppendModeWritesEveryBlockAtTheEnd) {
  const std::string path = Path("log");
  WriteWholeFile(path, "ab");
  _Filebuf_base by_name;
  ASSERT_TRUE(by_name._M_open(path.c_str(), kOut | kApp | kBinary));
  char cd[] = "cd";
  // The seek succeeds, yet the write must still land after "ab"; at offset 0 it would leave "cd".
  ASSERT_EQ(0, by_name._M_seek(0, kBeg));
  ASSERT_TRUE(by_name._M_write(cd, 2));
  ASSERT_TRUE(by_name._M_close());
  EXPECT_EQ("abcd", ReadWholeFile(path));

  // A descriptor without O_APPEND adopted in app mode also appends.
  const int fd = ::open(path.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0);
  _Filebuf_base adopted;
  // The new descriptor stands at offset 0, so without the move to the end "ef" would overwrite
  // "ab" and give "efcd".
  ASSERT_TRUE(adopted._M_open(fd, kOut | kApp | kBinary));
  char ef[] = "ef";
  ASSERT_TRUE(adopted._M_write(ef, 2));
  ASSERT_TRUE(adopted._M_close());
  ::close(fd);
  EXPECT_EQ("abcdef", ReadWholeFile(path));
}

TEST_F(FileLayerOpen, OpenTwiceFailsAndCloseTwiceReportsFailure) {
  const std::string path = Path("twice");
  _Filebuf_base f;
  ASSERT_TRUE(f._M_open(path.c_str(), kOut));
  // Kept to show that the refused opens below neither replace nor close the handle in use.
  void* const handle = f.__get_fd();
  EXPECT_FALSE(f._M_open(path.c_str(), kOut));
  EXPECT_FALSE(f._M_open(0, kIn));
  EXPECT_EQ(handle, f.__get_fd());
  EXPECT_TRUE(f._M_close());
  EXPECT_FALSE(f.__is_open());
  EXPECT_FALSE(f.__should_close());
  EXPECT_EQ(0, f.__o_mode());
  EXPECT_EQ(-1, ::fcntl(FdOf(f), F_GETFD)) << "the descriptor is closed";
  EXPECT_FALSE(f._M_close());
  // Closed, the layer can open again.
  EXPECT_TRUE(f._M_open(path.c_str(), kIn));
  EXPECT_TRUE(f._M_close());
}

TEST_F(FileLayerOpen, ADirectoryOrANullNameIsNeverOpened) {
  const std::string path = Path("sub");
  ASSERT_EQ(0, ::mkdir(path.c_str(), 0755));
  // Rows that refuse any file are skipped, as their failure would say nothing about directories.
  for (const ModeRow& row : kModeTable) {
    if (!row.opens_existing) continue;
    _Filebuf_base f;
    EXPECT_FALSE(f._M_open(path.c_str(), row.mode)) << row.mode;
    EXPECT_FALSE(f.__is_open());
  }
  _Filebuf_base f;
  EXPECT_FALSE(f._M_open(static_cast<const char*>(nullptr), kIn));
}

TEST(FileLayerClosed, EveryOperationFailsWithoutAFile) {
  _Filebuf_base f;
  // The mark for no file is all ones rather than null, because descriptor 0 is a valid one.
  EXPECT_EQ(reinterpret_cast<void*>(-1), f.__get_fd());
  EXPECT_EQ(nullptr, f._M_view_id);
  EXPECT_FALSE(f.__is_open());
  EXPECT_FALSE(f.__should_close());
  EXPECT_EQ(0, f.__o_mode());
  char buf[4] = "abc";
  EXPECT_EQ(0, f._M_read(buf, 3));
  EXPECT_FALSE(f._M_write(buf, 3));
  EXPECT_EQ(-1, f._M_seek(0, kCur));
  // A size of 0 is also the answer for a pipe, so it does not by itself mean an empty file.
  EXPECT_EQ(0, f._M_file_size());
  EXPECT_EQ(nullptr, f._M_mmap(0, 4096));
  EXPECT_FALSE(f._M_close());
}

// The flags go to the system's open and the mode to the layer; a nonzero mode is stored as given,
// without binary added.
struct AdoptRow {
  int flags;
  int mode;
  int expected_mode;
};

TEST_F(FileLayerOpen, AdoptedDescriptorsTakeTheirModeAndStayOpen) {
  const std::string path = Path("adopted");
  // Mode 0 reads the descriptor's flags; descriptors have no text mode, so it is binary.
  const AdoptRow rows[] = {
      {O_RDONLY, 0, kIn | kBinary},
      {O_RDWR, 0, kIn | kOut | kBinary},
      {O_WRONLY, 0, kIn | kOut | kBinary},
      {O_WRONLY | O_APPEND, 0, kIn | kOut | kApp | kBinary},
      {O_RDONLY, kIn, kIn},
      {O_RDWR, kOut | kTrunc, kOut | kTrunc},
  };
  for (const AdoptRow& row : rows) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << row.flags << " mode " << row.mode);
    WriteWholeFile(path, "data");
    const int fd = ::open(path.c_str(), row.flags);
    ASSERT_GE(fd, 0);
    _Filebuf_base f;
    ASSERT_TRUE(f._M_open(fd, row.mode));
    EXPECT_EQ(row.expected_mode, f.__o_mode());
    EXPECT_TRUE(f.__is_open());
    EXPECT_FALSE(f.__should_close());
    EXPECT_TRUE(f.__regular_file());
    EXPECT_EQ(fd, FdOf(f));
    EXPECT_TRUE(f._M_close());
    EXPECT_NE(-1, ::fcntl(fd, F_GETFD)) << "the descriptor belongs to its owner";
    EXPECT_EQ(0, ::lseek(fd, 0, SEEK_SET));
    ::close(fd);
    // The last row asks for trunc and must still find "data", since the file was opened before the
    // layer saw it.
    EXPECT_EQ("data", ReadWholeFile(path)) << "adopting never truncates";
  }
}

TEST(FileLayerAdopt, BadDescriptorsAreRefusedAndPipesAreNotRegular) {
  int pipe_fds[2];
  ASSERT_EQ(0, ::pipe(pipe_fds));
  _Filebuf_base f;
  EXPECT_FALSE(f._M_open(-1, kIn));
  // Duplicating and closing yields a number that was valid a moment ago and that nothing has taken
  // since.
  const int closed = ::dup(pipe_fds[0]);
  ::close(closed);
  EXPECT_FALSE(f._M_open(closed, kIn));
  EXPECT_FALSE(f.__is_open());
  // The refused opens left the object unopened, so it can take the pipe's read end.
  ASSERT_TRUE(f._M_open(pipe_fds[0], 0));
  EXPECT_EQ(kIn | kBinary, f.__o_mode());
  EXPECT_FALSE(f.__regular_file());
  EXPECT_EQ(-1, f._M_seek(0, kCur));
  EXPECT_EQ(0, f._M_file_size());
  EXPECT_EQ(nullptr, f._M_mmap(0, 4096));
  EXPECT_TRUE(f._M_close());
  ::close(pipe_fds[0]);
  ::close(pipe_fds[1]);
}

TEST_F(FileLayerOpen, AssignmentCopiesEveryMember) {
  _Filebuf_base f;
  // After the assignment both objects hold one descriptor and both say they should close it, so
  // just one of them may do so; here it is f.
  ASSERT_TRUE(f._M_open(Path("copied").c_str(), kIn | kOut | kTrunc | kBinary));
  _Filebuf_base g;
  g = f;
  EXPECT_EQ(f.__get_fd(), g.__get_fd());
  EXPECT_EQ(f._M_view_id, g._M_view_id);
  EXPECT_EQ(f.__o_mode(), g.__o_mode());
  EXPECT_TRUE(g.__is_open());
  EXPECT_TRUE(g.__should_close());
  EXPECT_TRUE(g.__regular_file());
  EXPECT_TRUE(f._M_close());
}

}  // namespace
