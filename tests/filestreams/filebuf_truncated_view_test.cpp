// Binary narrow input served from memory views when another writer truncates the file: the
// reader lives, the bytes still in the file read as they were, and the read ends. A SIGBUS
// that is not about a view still reaches the handler the program had installed. (Each test
// runs in its own process, so the first view of a test installs the guard.)
#include <vek/fstream>

#include <gtest/gtest.h>

#include <csetjmp>
#include <csignal>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "file_support.h"

namespace {

using vek_test::WriteWholeFile;
using namespace vek_test;  // the mode and direction bits

const size_t kSize = 3u << 20;

std::string Pattern(size_t n) {
  std::string s(n, '\0');
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('A' + (i * 7 + i / 4093) % 26);
  return s;
}

class TruncatedView : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.ok());
    data_ = Pattern(kSize);
    WriteWholeFile(Path(), data_);
  }
  std::string Path() { return dir_.Path("data"); }
  void Truncate(long size) { ASSERT_EQ(0, ::truncate(Path().c_str(), size)); }

  vek_test::TempDir dir_;
  std::string data_;
};

// How the rest of the file is read after the truncation: blocks shorter than the buffer come
// from the view; a long one copies what is left of the view, then reads the file directly.
enum Reader { kByCharacter, kByBlock, kByLongBlock };

struct TruncationRow {
  const char* name;
  long read_before;  // bytes read before another writer truncates
  long new_size;
  Reader reader;
};

const TruncationRow kRows[] = {
    {"to nothing, by character", 10, 0, kByCharacter},
    {"to nothing, by block", 10, 0, kByBlock},
    {"inside the first view, by character", 5000, 100000, kByCharacter},
    {"inside the first view, by block", 5000, 100123, kByBlock},
    {"inside a later view, by block", (1L << 20) + 77, (1L << 20) + 300000, kByBlock},
    {"at a page, by character", 4096, 8192, kByCharacter},
    {"to nothing, by long block", 10, 0, kByLongBlock},
    {"inside the first view, by long block", 3000, 50000, kByLongBlock},
};

// Reads to the end; what comes back is the file's bytes up to the new size, then at most
// the rest of the view that was mapped (as zeros), never more than the old file held.
std::string ReadRest(vek::ifstream& in, Reader reader) {
  std::string got;
  if (reader == kByCharacter) {
    for (int c; (c = in.get()) != vek::char_traits<char>::eof();) got += static_cast<char>(c);
    return got;
  }
  static char block[70000];
  const vek::streamsize n = reader == kByBlock ? 1000 : sizeof block;
  do {
    in.read(block, n);
    got.append(block, static_cast<size_t>(in.gcount()));
  } while (in);
  return got;
}

TEST_F(TruncatedView, TheReadEndsAndTheProcessLives) {
  for (const TruncationRow& row : kRows) {
    SCOPED_TRACE(row.name);
    WriteWholeFile(Path(), data_);
    vek::ifstream in(Path().c_str(), kIn | kBinary);
    std::string first;
    while (static_cast<long>(first.size()) < row.read_before)
      first += static_cast<char>(in.get());  // through the view, not straight from the file
    EXPECT_TRUE(first == data_.substr(0, first.size()));

    Truncate(row.new_size);
    const std::string rest = ReadRest(in, row.reader);
    EXPECT_TRUE(in.eof());
    const size_t kept =
        static_cast<size_t>(row.new_size > row.read_before ? row.new_size - row.read_before : 0);
    ASSERT_GE(rest.size(), kept);
    EXPECT_LE(first.size() + rest.size(), kSize);
    EXPECT_TRUE(rest.substr(0, kept) == data_.substr(first.size(), kept));
    EXPECT_EQ(std::string::npos, rest.find_first_not_of('\0', kept));

    // The file as it is now reads back whole after a seek to its start.
    in.clear();
    in.seekg(0);
    std::string again(static_cast<size_t>(row.new_size) + 10, '\0');
    in.read(&again[0], static_cast<vek::streamsize>(again.size()));
    EXPECT_EQ(row.new_size, in.gcount());
    EXPECT_TRUE(again.substr(0, row.new_size) == data_.substr(0, row.new_size));
  }
}

// A file that grows again after the truncation is read from where the reader stood.
TEST_F(TruncatedView, ReadingGoesOnWhenTheFileGrowsBack) {
  vek::ifstream in(Path().c_str(), kIn | kBinary);
  for (int i = 0; i < 10; ++i) in.get();
  Truncate(0);
  const std::string rest = ReadRest(in, kByBlock);
  EXPECT_LE(rest.size(), 1u << 20);
  in.clear();
  const long at = static_cast<long>(vek::streamoff(in.tellg()));
  WriteWholeFile(Path(), data_);
  EXPECT_EQ(at, static_cast<long>(vek::streamoff(in.tellg())));
  EXPECT_EQ(data_[at], static_cast<char>(in.get()));
}

sigjmp_buf g_back;
volatile sig_atomic_t g_seen = 0;

void ProgramHandler(int) {
  ++g_seen;
  siglongjmp(g_back, 1);
}

// The program's own SIGBUS handler, installed before the first view, still receives a signal
// sent to the process and a fault in a mapping of its own.
TEST_F(TruncatedView, OtherBusErrorsReachTheProgramsHandler) {
  struct sigaction action = {};
  action.sa_handler = ProgramHandler;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(0, ::sigaction(SIGBUS, &action, nullptr));
  {
    vek::ifstream in(Path().c_str(), kIn | kBinary);
    ASSERT_EQ(data_[0], static_cast<char>(in.get()));  // the first view installs the guard
  }
  if (sigsetjmp(g_back, 1) == 0) ::raise(SIGBUS);
  EXPECT_EQ(1, g_seen);

  const int fd = ::open(Path().c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  void* own = ::mmap(nullptr, 1 << 16, PROT_READ, MAP_SHARED, fd, 0);
  ASSERT_NE(MAP_FAILED, own);
  Truncate(0);
  if (sigsetjmp(g_back, 1) == 0) {
    volatile char c = static_cast<const char*>(own)[100];
    (void)c;
  }
  EXPECT_EQ(2, g_seen);
  ::munmap(own, 1 << 16);
  ::close(fd);
}

}  // namespace
