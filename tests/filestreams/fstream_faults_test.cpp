// File streams when things go wrong: a full device, a file size limit reached part-way, files
// that cannot be opened, directories and closed descriptors.
#include <vek/fstream>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "file_support.h"

namespace {

using vek_test::Exists;
using vek_test::ReadWholeFile;
using vek_test::WriteWholeFile;
using namespace vek_test;  // the mode and direction bits

class FstreamFaults : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path(const char* name = "data") { return dir_.Path(name); }

  vek_test::TempDir dir_;
};

// The first character of an output run is written at once, so the failure shows on the first
// write; the buffer then refuses output until a seek.
TEST_F(FstreamFaults, WritingToAFullDeviceSetsBadbit) {
  vek::ofstream out("/dev/full", kOut | kBinary);
  ASSERT_TRUE(out.is_open());
  out.write("some text", 9);
  EXPECT_TRUE(out.bad());
  out.clear();
  out.put('x');
  EXPECT_TRUE(out.bad());
  out.clear();
  out.seekp(0);
  out << vek::flush;
  EXPECT_TRUE(out.good());
  out << "text";
  EXPECT_TRUE(out.fail());
  out.clear();
  out.close();
  EXPECT_TRUE(out.good());
}

// The disk fills up part-way: everything written before stays in the file, byte for byte.
TEST_F(FstreamFaults, ReachingTheFileSizeLimitKeepsWhatWasWritten) {
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit old;
  ASSERT_EQ(0, ::getrlimit(RLIMIT_FSIZE, &old));
  rlimit limit = old;
  limit.rlim_cur = 10000;
  ASSERT_EQ(0, ::setrlimit(RLIMIT_FSIZE, &limit));

  std::string data;
  for (int i = 0; i < 20000; ++i) data += static_cast<char>('a' + i % 23);
  bool first_flush_ok, bad_after;
  {
    vek::ofstream out(Path().c_str(), kOut | kBinary);
    out.write(data.data(), 6000);
    out.flush();
    first_flush_ok = out.good();
    out.write(data.data() + 6000, 14000);
    out.flush();
    bad_after = out.bad();
  }
  ::setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_TRUE(first_flush_ok);
  EXPECT_TRUE(bad_after);
  EXPECT_EQ(data.substr(0, 10000), ReadWholeFile(Path()));
}

TEST_F(FstreamFaults, FilesThatCannotBeOpenedSetFailbit) {
  vek::ifstream missing(Path("missing").c_str());
  EXPECT_TRUE(missing.fail());
  EXPECT_FALSE(missing.is_open());
  EXPECT_EQ(vek::char_traits<char>::eof(), missing.rdbuf()->sgetc());

  vek::ofstream no_dir(Path("no/such/dir").c_str());
  EXPECT_TRUE(no_dir.fail());

  vek::fstream bad_mode(Path("x").c_str(), kIn | kTrunc);
  EXPECT_TRUE(bad_mode.fail());
  EXPECT_FALSE(Exists(Path("x")));

  WriteWholeFile(Path(), "abc");
  vek::ifstream twice(Path().c_str());
  ASSERT_TRUE(twice.good());
  twice.open(Path().c_str());  // already open
  EXPECT_TRUE(twice.fail());
  twice.clear();
  EXPECT_EQ('a', twice.get());  // the first file is still the one read

  vek::ifstream later;
  EXPECT_FALSE(later.is_open());
  later.open(Path("missing").c_str());
  EXPECT_TRUE(later.fail());
}

TEST_F(FstreamFaults, ADirectoryIsNotReadable) {
  vek::ifstream by_name(dir_.Path("").c_str());
  EXPECT_TRUE(by_name.fail());

  const int fd = ::open(dir_.Path("").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  vek::ifstream by_fd(fd);
  char c;
  EXPECT_FALSE(by_fd.get(c));
  EXPECT_TRUE(by_fd.eof());
  EXPECT_FALSE(by_fd.bad());
  by_fd.close();
  ::close(fd);
}

TEST_F(FstreamFaults, AClosedDescriptorFailsCleanly) {
  WriteWholeFile(Path(), "abc");
  const int fd = ::open(Path().c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ::close(fd);
  vek::ifstream never(fd);
  EXPECT_TRUE(never.fail());
  EXPECT_FALSE(never.is_open());

  // The descriptor goes away under an open buffer: reads and writes end, nothing breaks.
  const int fd2 = ::open(Path().c_str(), O_RDWR);
  ASSERT_GE(fd2, 0);
  vek::fstream adopted(fd2, kIn | kOut);
  ASSERT_TRUE(adopted.is_open());
  ::close(fd2);
  EXPECT_EQ(vek::char_traits<char>::eof(), adopted.get());
  EXPECT_TRUE(adopted.eof());
  adopted.clear();
  adopted.put('x');
  EXPECT_TRUE(adopted.bad());
  EXPECT_EQ("abc", ReadWholeFile(Path()));
}

}  // namespace
