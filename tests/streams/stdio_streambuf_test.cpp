// The stdio stream buffers over real FILEs: reads that share the FILE's position with stdio,
// put-back, seeks, the characters left in a file, buffering modes and refused writes.
#include <vek/__stdio_streambuf>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

using vek::ios_base;
using vek::streamoff;
using vek::_Qdx::stdio_istreambuf;
using vek::_Qdx::stdio_ostreambuf;
typedef vek::char_traits<char> Traits;

const int kEof = Traits::eof();

// A temporary file holding `text`, positioned at its start.
FILE* FileWith(const char* text) {
  FILE* f = tmpfile();
  if (f == nullptr) return nullptr;
  fputs(text, f);
  rewind(f);
  return f;
}

long long BytesOnDisk(FILE* f) {
  struct stat st;
  return fstat(fileno(f), &st) == 0 ? static_cast<long long>(st.st_size) : -1;
}

// Reaches the flush request that the output streams make through overflow.
class ProbeOut : public stdio_ostreambuf {
 public:
  explicit ProbeOut(FILE* f) : stdio_ostreambuf(f) {}
  int_type flush_request() { return overflow(kEof); }
};

TEST(StdioInBuffer, ReadsShareThePositionWithStdio) {
  FILE* f = FileWith("abcdef");
  ASSERT_NE(f, nullptr);
  {
    stdio_istreambuf buf(f);
    EXPECT_EQ('a', buf.sgetc());
    EXPECT_EQ('a', buf.sgetc());  // looking does not consume
    EXPECT_EQ('a', getc(f));
    EXPECT_EQ('b', buf.sbumpc());
    EXPECT_EQ('c', getc(f));
    EXPECT_EQ('e', buf.snextc());  // skips d, looks at e
    EXPECT_EQ('e', getc(f));
    EXPECT_EQ('f', buf.sbumpc());
    EXPECT_EQ(kEof, buf.sgetc());
    EXPECT_EQ(kEof, buf.sbumpc());
  }
  fclose(f);
}

TEST(StdioInBuffer, ReadsEveryByteValue) {
  FILE* f = tmpfile();
  ASSERT_NE(f, nullptr);
  for (int c = 0; c < 256; ++c) putc(c, f);
  rewind(f);
  stdio_istreambuf buf(f);
  for (int c = 0; c < 256; ++c) ASSERT_EQ(c, buf.sbumpc());
  EXPECT_EQ(kEof, buf.sbumpc());
  fclose(f);
}

TEST(StdioInBuffer, PutBackGoesToTheFile) {
  FILE* f = FileWith("xyz");
  ASSERT_NE(f, nullptr);
  stdio_istreambuf buf(f);
  EXPECT_EQ(kEof, buf.sungetc());  // nothing read yet: nothing to step back to
  EXPECT_EQ('x', buf.sbumpc());
  EXPECT_EQ('x', buf.sungetc());  // steps back over what the FILE delivered
  EXPECT_EQ('x', getc(f));
  EXPECT_EQ('Q', buf.sputbackc('Q'));  // a different character is pushed back
  EXPECT_EQ('Q', getc(f));
  EXPECT_EQ('y', buf.sbumpc());
  fclose(f);
}

TEST(StdioInBuffer, AvailableCharactersOfARegularFile) {
  FILE* f = FileWith("0123456789");
  ASSERT_NE(f, nullptr);
  stdio_istreambuf buf(f);
  EXPECT_EQ(10, buf.in_avail());
  buf.sbumpc();
  buf.sbumpc();
  buf.sbumpc();
  EXPECT_EQ(7, buf.in_avail());
  while (buf.sbumpc() != kEof) {
  }
  EXPECT_EQ(-1, buf.in_avail());  // the FILE has seen its end
  fclose(f);
}

TEST(StdioInBuffer, NothingKnownToBeAvailableFromAPipe) {
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  ASSERT_EQ(3, write(fds[1], "abc", 3));
  FILE* f = fdopen(fds[0], "r");
  ASSERT_NE(f, nullptr);
  stdio_istreambuf buf(f);
  EXPECT_EQ(0, buf.in_avail());
  EXPECT_EQ('a', buf.sbumpc());
  close(fds[1]);
  fclose(f);
}

TEST(StdioBuffer, SeeksByEveryDirection) {
  FILE* f = FileWith("hello world");
  ASSERT_NE(f, nullptr);
  stdio_istreambuf buf(f);
  struct Case {
    streamoff off;
    ios_base::seekdir dir;
    streamoff expected;
  } cases[] = {
      {6, ios_base::beg, 6},  {2, ios_base::cur, 8},   {-2, ios_base::end, 9},
      {0, ios_base::cur, 9},  {0, ios_base::beg, 0},   {-1, ios_base::beg, -1},
      {0, ios_base::beg | ios_base::cur, -1},          {0, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "off " << c.off << " dir " << c.dir);
    EXPECT_EQ(c.expected, streamoff(buf.pubseekoff(c.off, c.dir)));
  }
  EXPECT_EQ(6, streamoff(buf.pubseekpos(6)));
  EXPECT_EQ('w', buf.sbumpc());
  EXPECT_EQ(-1, streamoff(buf.pubseekpos(-5)));
  EXPECT_EQ('o', getc(f));  // a refused seek leaves the position alone
  fclose(f);
}

TEST(StdioBuffer, SeekOnAPipeFails) {
  int fds[2];
  ASSERT_EQ(0, pipe(fds));
  FILE* f = fdopen(fds[1], "w");
  ASSERT_NE(f, nullptr);
  stdio_ostreambuf buf(f);
  EXPECT_EQ(-1, streamoff(buf.pubseekoff(0, ios_base::cur)));
  EXPECT_EQ(-1, streamoff(buf.pubseekpos(0)));
  close(fds[0]);
  fclose(f);
}

TEST(StdioOutBuffer, WritesInOrderWithStdio) {
  FILE* f = tmpfile();
  ASSERT_NE(f, nullptr);
  {
    stdio_ostreambuf buf(f);
    fputs("<", f);
    EXPECT_EQ('a', buf.sputc('a'));
    putc('b', f);
    EXPECT_EQ(3, buf.sputn("cde", 3));
    EXPECT_EQ(0xFF, buf.sputc('\xff'));  // a byte comes back as a non-negative value
    fputs(">", f);
    EXPECT_EQ(-1, buf.in_avail());
  }
  rewind(f);
  char text[16] = {};
  ASSERT_EQ(8u, fread(text, 1, sizeof text, f));
  EXPECT_EQ(0, memcmp("<abcde\xff>", text, 8));
  fclose(f);
}

TEST(StdioOutBuffer, BufferingFollowsSetbuf) {
  FILE* f = tmpfile();
  ASSERT_NE(f, nullptr);
  ProbeOut buf(f);
  static char area[1024];
  EXPECT_EQ(&buf, buf.pubsetbuf(area, sizeof area));  // fully buffered in our area
  buf.sputn("abc", 3);
  EXPECT_EQ(0, BytesOnDisk(f));
  EXPECT_EQ(0, buf.flush_request());  // the buffer itself holds nothing to flush
  EXPECT_EQ(0, buf.pubsync());
  EXPECT_EQ(3, BytesOnDisk(f));
  EXPECT_EQ(&buf, buf.pubsetbuf(nullptr, 0));  // unbuffered
  buf.sputc('d');
  EXPECT_EQ(4, BytesOnDisk(f));
  fclose(f);
}

TEST(StdioOutBuffer, DestructionFlushesTheFile) {
  FILE* f = tmpfile();
  ASSERT_NE(f, nullptr);
  setvbuf(f, nullptr, _IOFBF, 4096);
  stdio_ostreambuf* buf = new stdio_ostreambuf(f);
  buf->sputn("kept", 4);
  EXPECT_EQ(0, BytesOnDisk(f));
  delete buf;
  EXPECT_EQ(4, BytesOnDisk(f));
  fclose(f);
}

TEST(StdioOutBuffer, FullDeviceRefusesWritesAndSync) {
  FILE* f = fopen("/dev/full", "w");
  if (f == nullptr) GTEST_SKIP() << "no /dev/full";
  {
    stdio_ostreambuf buf(f);
    buf.sputc('a');  // buffered by the FILE
    EXPECT_EQ(-1, buf.pubsync());
    buf.pubsetbuf(nullptr, 0);
    EXPECT_EQ(kEof, buf.sputc('b'));
    EXPECT_EQ(0, buf.sputn("cd", 2));
  }
  fclose(f);
}

}  // namespace
