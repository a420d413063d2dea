// basic_filebuf on real files: the open-mode table through the streams, appending after a
// seek, text translation, staged text writes, memory views of large binary files, positions,
// the switch between reading and writing, put-back, setbuf and close.
#include <vek/fstream>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "file_support.h"

namespace {

using vek_test::Exists;
using vek_test::ReadWholeFile;
using vek_test::WriteWholeFile;
using namespace vek_test;  // the mode and direction bits

// Runs the file buffer, and the streams over it, against real files in a temporary directory,
// comparing what is read, the bytes on disk, the positions and the buffer areas with expected
// values. Several tests repeat in text and binary mode, because text passes through a translating
// buffer while large binary input is served from memory views, and callers should see the same
// rules in both. A probe subclass exposes the area pointers where the buffering itself is checked.
// Order matters: a buffer that is reading or writing needs a seek before it changes direction, and
// buffered output may reach the disk only at a flush, seek or close.
typedef vek::char_traits<char> Traits;
const int kEof = Traits::eof();

// Reaches the protected view of the areas.
class ProbeFilebuf : public vek::filebuf {
 public:
  char* Eback() const { return eback(); }
  char* Gptr() const { return gptr(); }
  char* Egptr() const { return egptr(); }
  // Zero means the next character goes through overflow, whether the put area is full or there is
  // none at all.
  long PutRoom() const { return epptr() - pptr(); }
};

class FilebufTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  // Calls without a name all mean the same file, so a test can write it, open it and read it back
  // through this default.
  std::string Path(const char* name = "data") { return dir_.Path(name); }

  vek_test::TempDir dir_;
};

// Reads in blocks until the stream fails. The count is appended before the state is tested,
// because the last short read sets eof and fail but has still delivered characters: 2500 bytes
// arrive as 1000, 1000 and 500. The stream comes back failed, so a caller must clear it before
// seeking.
std::string ReadAll(vek::istream& in) {
  std::string got;
  char block[1000];
  for (;;) {
    in.read(block, sizeof block);
    got.append(block, in.gcount());
    if (!in) return got;
  }
}

// Bytes that differ from their neighbours at every page and view boundary.
std::string Pattern(size_t n) {
  std::string s(n, '\0');
  // The first term alone repeats every 256 bytes and would make all 4096-byte pages equal. The
  // second shifts it: byte 0 is 0 but byte 4096 is 1, so data taken from the wrong page shows up.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 7 + i / 4093) & 0xFF);
  return s;
}

// The test writes nothing through the stream, so contents_after shows what opening alone did to
// the file.
struct ModeRow {
  const char* name;
  int mode;
  bool file_exists;
  bool opens;
  const char* contents_after;  // "<absent>" when no file may exist
};

TEST_F(FilebufTest, OpenModeTableThroughTheStream) {
  const ModeRow rows[] = {
      {"in, existing", kIn, true, true, "old"},
      {"in, missing", kIn, false, false, "<absent>"},
      {"out, missing", kOut, false, true, ""},
      {"out, existing", kOut, true, true, ""},
      {"out|trunc, existing", kOut | kTrunc, true, true, ""},
      {"out|app, existing", kOut | kApp, true, true, "old"},
      {"out|app, missing", kOut | kApp, false, true, ""},
      {"in|out, existing", kIn | kOut, true, true, "old"},
      {"in|out, missing", kIn | kOut, false, false, "<absent>"},
      {"in|out|trunc, missing", kIn | kOut | kTrunc, false, true, ""},
      {"in|out|trunc, existing", kIn | kOut | kTrunc, true, true, ""},
      {"out|ate|binary, existing", kOut | kAte | kBinary, true, true, ""},
      {"app alone", kApp, false, false, "<absent>"},
      {"trunc alone", kTrunc, false, false, "<absent>"},
      {"in|trunc", kIn | kTrunc, false, false, "<absent>"},
      {"in|app", kIn | kApp, true, false, "old"},
  };
  // Each row starts by removing the file an earlier one may have left, then writes "old" if the
  // row wants it there.
  for (const ModeRow& row : rows) {
    SCOPED_TRACE(row.name);
    ::unlink(Path().c_str());
    if (row.file_exists) WriteWholeFile(Path(), "old");
    vek::fstream f(Path().c_str(), row.mode);
    EXPECT_EQ(row.opens, f.is_open());
    EXPECT_EQ(row.opens, !f.fail());
    // Closing a stream that never opened sets fail, so the state has to be checked before this.
    f.close();
    EXPECT_EQ(row.contents_after, ReadWholeFile(Path()));
  }
}

TEST_F(FilebufTest, StreamsForceTheirDirectionIntoTheMode) {
  WriteWholeFile(Path(), "abc");
  vek::ifstream in(Path().c_str(), kBinary);  // `in` is added
  ASSERT_TRUE(in.is_open());
  EXPECT_EQ('a', in.get());
  vek::ofstream out(Path("new").c_str(), kBinary);  // `out` is added
  ASSERT_TRUE(out.is_open());
  out << "xyz";
  out.close();
  EXPECT_TRUE(out.good());
  EXPECT_EQ("xyz", ReadWholeFile(Path("new")));
  EXPECT_EQ(static_cast<vek::filebuf*>(in.rdbuf()), in.rdbuf());
  EXPECT_NE(nullptr, in.rdbuf());
}

TEST_F(FilebufTest, AppendModeWritesAtTheEndEvenAfterASeek) {
  WriteWholeFile(Path(), "abc");
  vek::ofstream out(Path().c_str(), kOut | kApp | kBinary);
  out << "X";
  // The seek succeeds and moves the position to 0, but the Y that follows still goes after the X;
  // the same holds for the later seek to 1.
  out.seekp(0);
  EXPECT_TRUE(out.good());
  out << "Y";
  out.flush();
  out.seekp(1, vek::ios_base::beg);
  out << "Z";
  out.close();
  EXPECT_EQ("abcXYZ", ReadWholeFile(Path()));
}

TEST_F(FilebufTest, AteStartsAtTheEndAndKeepsTheContents) {
  WriteWholeFile(Path(), "abc");
  vek::fstream f(Path().c_str(), kIn | kOut | kAte | kBinary);
  ASSERT_TRUE(f.is_open());
  EXPECT_EQ(3, static_cast<long>(f.tellp()));
  // Reading at the end sets eof and fail, which is why the state is cleared before the next seek.
  EXPECT_EQ(vek::char_traits<char>::eof(), f.get());
  f.clear();
  // The buffer was last used for reading, so this seek is also what allows the write after it.
  f.seekp(0, vek::ios_base::end);
  f << "d";
  f.seekg(1);
  EXPECT_EQ('b', f.get());
  f.close();
  EXPECT_EQ("abcd", ReadWholeFile(Path()));
}

// The file column holds raw bytes, which a binary read must return unchanged, and text is what
// text mode must deliver. A literal is split after \x1A where hexadecimal digits follow, as C and
// D would otherwise become part of the escape.
struct TextReadRow {
  const char* name;
  std::string file;
  std::string text;
};

TEST_F(FilebufTest, TextModeReadsTranslateCrLfAndStopAtCtrlZ) {
  const TextReadRow rows[] = {
      {"pairs", "A\r\nB\r\n", "A\nB\n"},
      {"lone CR", "A\rB", "A\rB"},
      {"lone LF", "A\nB", "A\nB"},
      {"Ctrl-Z ends the data",
       "AB\x1A"
       "CD\r\n",
       "AB"},
      {"pair across the 4096-byte block", std::string(4095, 'x') + "\r\nyz",
       std::string(4095, 'x') + "\nyz"},
  };
  // In the last row 4095 characters and the CR fill the first block exactly, so its LF comes with
  // the next block and the pair must still become one newline.
  for (const TextReadRow& row : rows) {
    SCOPED_TRACE(row.name);
    WriteWholeFile(Path(), row.file);
    vek::ifstream text(Path().c_str());
    EXPECT_EQ(row.text, ReadAll(text));
    EXPECT_TRUE(text.eof());
    vek::ifstream binary(Path().c_str(), kBinary);
    EXPECT_EQ(row.file, ReadAll(binary));
  }
}

TEST_F(FilebufTest, TextWritesOf5000CharactersGoThroughInTwoPasses) {
  const std::string plain(5000, 'q');
  std::string lines;
  // Every 61st character is a newline, 81 in all, so the 5000 characters take 5081 bytes on disk
  // and the added CRs shift the output against the buffer's boundaries.
  for (int i = 0; i < 5000; ++i) lines += (i % 61 == 60) ? '\n' : static_cast<char>('a' + i % 26);
  std::string lines_on_disk;
  for (char c : lines) lines_on_disk += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const struct {
    const std::string* text;
    std::string on_disk;
  } rows[] = {{&plain, plain}, {&lines, lines_on_disk}};
  for (const auto& row : rows) {
    {
      // The inner scope ends the stream's life, which writes out what is still buffered before the
      // file is compared.
      vek::ofstream out(Path().c_str());
      out.write(row.text->data(), static_cast<vek::streamsize>(row.text->size()));
      EXPECT_TRUE(out.good());
    }
    EXPECT_EQ(row.on_disk, ReadWholeFile(Path()));
    vek::ifstream in(Path().c_str());
    EXPECT_EQ(*row.text, ReadAll(in));
  }
}

// A 3 MiB file is served from views of at most 1 MiB that start on page boundaries, and the
// positions reported match what was read.
TEST_F(FilebufTest, LargeBinaryFileIsReadThroughPageAlignedViews) {
  const size_t kSize = 3u << 20;
  const std::string data = Pattern(kSize);
  WriteWholeFile(Path(), data);
  ProbeFilebuf buf;
  ASSERT_NE(nullptr, buf.open(Path().c_str(), kIn | kBinary));
  vek::istream in(&buf);
  const long page = static_cast<long>(vek::_Filebuf_base::__page_size());

  char ten[10];
  in.read(ten, 10);
  EXPECT_EQ(data.substr(0, 10), std::string(ten, 10));
  char* const view = buf.Eback();
  EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(view) % page);
  EXPECT_EQ(1L << 20, buf.Egptr() - buf.Eback());
  EXPECT_EQ(10, static_cast<long>(in.tellg()));
  EXPECT_EQ(view, buf.Eback());  // the query kept the view
  EXPECT_EQ(view + 10, buf.Gptr());

  std::string rest(kSize - 10, '\0');
  size_t got = 0;
  // A new view is noticed by the read pointer's offset falling. Each chunk of at most 300000 is
  // smaller than a view, so a read crosses at most one boundary and none is missed: going from
  // 900010 to 1200010 lowers the offset from 900010 to 151434. Views starting at 0, 1 and 2 MiB
  // make three.
  long views = 1;
  long offset_in_view = buf.Gptr() - buf.Eback();
  while (got < rest.size()) {
    const size_t chunk = std::min<size_t>(300000, rest.size() - got);
    in.read(&rest[got], static_cast<vek::streamsize>(chunk));
    ASSERT_EQ(static_cast<vek::streamsize>(chunk), in.gcount());
    got += chunk;
    if (buf.Gptr() - buf.Eback() < offset_in_view) ++views;
    offset_in_view = buf.Gptr() - buf.Eback();
    EXPECT_LE(buf.Egptr() - buf.Eback(), 1L << 20);
    EXPECT_EQ(static_cast<long>(10 + got), static_cast<long>(in.tellg()));
  }
  // Compared as a plain condition so that a failure does not print megabytes of data.
  EXPECT_TRUE(rest == data.substr(10));
  EXPECT_EQ(3, views);
  EXPECT_EQ(kEof, in.get());

  // A position in the middle of a page: the view starts at the page, gptr at the position.
  in.clear();
  // This is 1572987. With 4096-byte pages the view starts at 1572864, and after one character is
  // read the pointer stands 124 into it.
  const long middle = (3L << 19) + 123;
  in.seekg(middle);
  EXPECT_EQ(data[middle], static_cast<char>(in.get()));
  EXPECT_EQ(0, (buf.Eback() - static_cast<char*>(nullptr)) % page);
  EXPECT_EQ(middle % page + 1, buf.Gptr() - buf.Eback());
  EXPECT_EQ(middle + 1, static_cast<long>(in.tellg()));
  // The read above left the position at middle + 1, so going back 1001 lands on middle - 1000.
  in.seekg(-1001, vek::ios_base::cur);
  EXPECT_EQ(data[middle - 1000], static_cast<char>(in.get()));
  in.seekg(-5, vek::ios_base::end);
  EXPECT_EQ(data[kSize - 5], static_cast<char>(in.get()));
}

TEST_F(FilebufTest, TextModeFileIsReadThroughTheExternalBuffer) {
  std::string file, text;
  for (int i = 0; i < 20000; ++i) {
    // Every 50th character is a newline, so a line is 49 letters plus CR LF, 51 bytes on disk. The
    // 20000 characters make 400 lines, and the position after line n is 51 * n even when a block
    // ends inside a line.
    file += i % 50 == 49 ? "\r\n" : "t";
    text += i % 50 == 49 ? "\n" : "t";
  }
  WriteWholeFile(Path(), file);
  ProbeFilebuf buf;
  ASSERT_NE(nullptr, buf.open(Path().c_str(), kIn));
  vek::istream in(&buf);
  vek::string line;
  long lines = 0;
  while (vek::getline(in, line)) {
    ++lines;
    // The bound separates this path from the binary one, whose views run up to 1 MiB.
    EXPECT_LE(buf.Egptr() - buf.Eback(), 4096);
    EXPECT_EQ(lines * 51, static_cast<long>(in.tellg()));
  }
  EXPECT_EQ(400, lines);
}

TEST_F(FilebufTest, NonZeroOffsetsNeedBinaryMode) {
  WriteWholeFile(Path(), "0123456789");
  vek::filebuf text;
  ASSERT_NE(nullptr, text.open(Path().c_str(), kIn));
  EXPECT_EQ(-1, static_cast<long>(text.pubseekoff(5, kBeg)));
  EXPECT_EQ(-1, static_cast<long>(text.pubseekoff(-1, kEnd)));
  // An offset of zero from either end needs no counting of translated characters, so text mode
  // accepts it; an absolute position, as below, is accepted too.
  EXPECT_EQ(10, static_cast<long>(text.pubseekoff(0, kEnd)));
  EXPECT_EQ(0, static_cast<long>(text.pubseekoff(0, kBeg)));
  EXPECT_EQ(4, static_cast<long>(text.pubseekpos(4)));
  EXPECT_EQ('4', text.sgetc());

  vek::ifstream in(Path().c_str());
  // The stream also stays good after the refusal, or the get below would return end-of-file
  // instead of a character.
  in.seekg(3, vek::ios_base::beg);
  EXPECT_EQ('0', in.get());  // the refused seek did not move

  vek::filebuf binary;
  ASSERT_NE(nullptr, binary.open(Path().c_str(), kIn | kBinary));
  EXPECT_EQ(5, static_cast<long>(binary.pubseekoff(5, kBeg)));
  EXPECT_EQ('5', binary.sbumpc());
  // Reading '5' left the position at 6, and 2 more makes 8.
  EXPECT_EQ(8, static_cast<long>(binary.pubseekoff(2, kCur)));
  EXPECT_EQ('8', binary.sgetc());
  EXPECT_EQ(-1, static_cast<long>(binary.pubseekoff(-1, kBeg)));
  EXPECT_EQ(-1, static_cast<long>(binary.pubseekoff(-11, kEnd)));
  EXPECT_EQ(-1, static_cast<long>(binary.pubseekoff(0, 0x03)));
}

TEST_F(FilebufTest, ReadingAndWritingAlternateOnlyThroughASeek) {
  for (int binary : {0, kBinary}) {
    SCOPED_TRACE(binary);
    WriteWholeFile(Path(), "hello");
    vek::filebuf buf;
    ASSERT_NE(nullptr, buf.open(Path().c_str(), kIn | kOut | binary));
    // If the empty write chose writing, the first read below would be refused.
    EXPECT_EQ(0, buf.sputn("", 0));  // empty transfers choose no direction
    char none[1];
    EXPECT_EQ(0, buf.sgetn(none, -1));
    EXPECT_EQ('h', buf.sbumpc());
    EXPECT_EQ(kEof, buf.sputc('X'));                           // refused while reading
    EXPECT_EQ(1, static_cast<long>(buf.pubseekoff(0, kCur)));  // a query keeps the mode
    EXPECT_EQ(kEof, buf.sputc('X'));
    // The position does not change, but seeking to it ends reading, which the query for the same
    // number did not do.
    EXPECT_EQ(1, static_cast<long>(buf.pubseekpos(1)));
    EXPECT_EQ('X', buf.sputc('X'));
    EXPECT_EQ(kEof, buf.sgetc());                              // refused while writing
    EXPECT_EQ(2, static_cast<long>(buf.pubseekoff(0, kCur)));  // flushes, leaves writing
    // The X took the place of the 'e' at offset 1, so reading goes on with the first 'l'.
    EXPECT_EQ('l', buf.sbumpc());
    ASSERT_NE(nullptr, buf.close());
    EXPECT_EQ("hXllo", ReadWholeFile(Path()));
  }
}

TEST_F(FilebufTest, EightCharactersGoBackBeyondTheGetAreaNotNine) {
  WriteWholeFile(Path(), "abc");
  for (int binary : {0, kBinary}) {
    SCOPED_TRACE(binary);
    vek::filebuf buf;
    ASSERT_NE(nullptr, buf.open(Path().c_str(), kIn | binary));
    // Peeking fills the get area without moving, so there is no room before the read pointer and
    // all eight characters have to be kept outside it.
    ASSERT_EQ('a', buf.sgetc());  // a freshly filled get area
    for (int i = 0; i < 8; ++i) EXPECT_EQ('1' + i, buf.sputbackc(static_cast<char>('1' + i)));
    // The refusal must not disturb the eight already waiting; they come out last in, first out,
    // before the file's own characters.
    EXPECT_EQ(kEof, buf.sputbackc('9'));
    std::string got;
    for (int c; (c = buf.sbumpc()) != kEof;) got += static_cast<char>(c);
    EXPECT_EQ("87654321abc", got);
  }
}

TEST_F(FilebufTest, PutBackInsideTheGetArea) {
  WriteWholeFile(Path(), "abc");
  for (int binary : {0, kBinary}) {
    SCOPED_TRACE(binary);
    vek::filebuf buf;
    ASSERT_NE(nullptr, buf.open(Path().c_str(), kIn | binary));
    EXPECT_EQ('a', buf.sbumpc());
    EXPECT_EQ('b', buf.sbumpc());
    EXPECT_EQ('b', buf.sungetc());
    // A different character: stored in the external buffer, or beyond a read-only view.
    EXPECT_EQ('Z', buf.sputbackc('Z'));
    std::string got;
    for (int c; (c = buf.sbumpc()) != kEof;) got += static_cast<char>(c);
    EXPECT_EQ("Zbc", got);
    EXPECT_EQ("abc", ReadWholeFile(Path()));
  }
  vek::filebuf writer;
  // Opening for output alone empties the file, so this comes after the last comparison with "abc".
  ASSERT_NE(nullptr, writer.open(Path().c_str(), kOut));
  EXPECT_EQ(kEof, writer.sputbackc('x'));  // not reading
}

TEST_F(FilebufTest, SetbufZeroMakesEveryCharacterGoThroughOverflow) {
  ProbeFilebuf buf;
  ASSERT_NE(nullptr, buf.open(Path().c_str(), kOut | kBinary));
  EXPECT_EQ(&buf, buf.pubsetbuf(nullptr, 0));
  std::string written;
  for (char c : std::string("hello")) {
    EXPECT_EQ(c, buf.sputc(c));
    written += c;
    EXPECT_EQ(0, buf.PutRoom());                // the next one goes through overflow too
    EXPECT_EQ(written, ReadWholeFile(Path()));  // nothing waits in a buffer
  }

  // Once buffered output started, setbuf changes nothing.
  ProbeFilebuf later;
  ASSERT_NE(nullptr, later.open(Path("later").c_str(), kOut | kBinary));
  later.sputc('a');  // the first character goes through overflow, which writes it
  later.pubsetbuf(nullptr, 0);
  later.sputc('b');
  // One place of the 4096-character buffer is held back for the character that goes through
  // overflow, leaving 4095, and the 'b' has taken one.
  EXPECT_EQ(4094, later.PutRoom());
  EXPECT_EQ("a", ReadWholeFile(Path("later")));
  later.close();
  EXPECT_EQ("ab", ReadWholeFile(Path("later")));
}

TEST_F(FilebufTest, SetbufWithTheCallersArrayAndUnbufferedInput) {
  char array[16];
  ProbeFilebuf buf;
  // The array is declared before the buffer, so it outlives it; the buffer still uses it when it
  // is closed.
  buf.pubsetbuf(array, sizeof array);
  ASSERT_NE(nullptr, buf.open(Path().c_str(), kOut | kBinary));
  const std::string text(10, 'w');
  for (int i = 0; i < 4; ++i) EXPECT_EQ(10, buf.sputn(text.data(), 10));
  // 15 characters fit; the sixteenth goes through overflow, which writes all of them.
  EXPECT_EQ(std::string(32, 'w'), ReadWholeFile(Path()));
  // Of the 40 characters 32 are on disk, so 8 are waiting, and 15 - 8 leaves room for 7.
  EXPECT_EQ(7, buf.PutRoom());
  // The 8 waiting characters have to be written before the long run, or the file would come out in
  // the wrong order.
  EXPECT_EQ(16, buf.sputn(std::string(16, 'v').data(), 16));  // a whole buffer: written at once
  EXPECT_EQ(std::string(40, 'w') + std::string(16, 'v'), ReadWholeFile(Path()));
  buf.close();

  WriteWholeFile(Path(), "a\r\nb");
  vek::filebuf one;
  // Giving up the buffer before opening must not break translation: the CR and its LF still have
  // to be joined.
  one.pubsetbuf(nullptr, 0);
  ASSERT_NE(nullptr, one.open(Path().c_str(), kIn));
  std::string got;
  for (int c; (c = one.sbumpc()) != kEof;) got += static_cast<char>(c);
  EXPECT_EQ("a\nb", got);
}

TEST_F(FilebufTest, CloseTwiceFailsTheSecondTime) {
  vek::filebuf buf;
  ASSERT_NE(nullptr, buf.open(Path().c_str(), kOut));
  buf.sputn("data\n", 5);
  EXPECT_EQ(&buf, buf.close());
  EXPECT_FALSE(buf.is_open());
  EXPECT_EQ(nullptr, buf.close());
  EXPECT_EQ("data\r\n", ReadWholeFile(Path()));

  vek::ofstream out(Path().c_str());
  out.close();
  EXPECT_TRUE(out.good());
  out.close();
  // The stream turns the buffer's null result from a second close into fail.
  EXPECT_TRUE(out.fail());

  // A closed buffer opens again and reuses its buffers.
  ASSERT_NE(nullptr, buf.open(Path().c_str(), kIn));
  // The output stream above emptied the file when it opened it, so the first read finds the end.
  EXPECT_EQ(kEof, buf.sgetc());
}

TEST_F(FilebufTest, ClosingAnAdoptedDescriptorLeavesItOpen) {
  WriteWholeFile(Path(), "abcdef");
  const int fd = ::open(Path().c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  {
    vek::filebuf buf;
    ASSERT_NE(nullptr, buf.open(fd));
    EXPECT_EQ('a', buf.sbumpc());
    // Needed before the write, as the buffer is reading; it also brings the descriptor back to
    // offset 1 from wherever reading ahead had taken it.
    EXPECT_EQ(1, static_cast<long>(buf.pubseekpos(1)));
    EXPECT_EQ('X', buf.sputc('X'));
    // Closing has to write the buffered X out even though it does not close the descriptor.
    EXPECT_EQ(&buf, buf.close());
  }
  char c;
  EXPECT_EQ(1, ::read(fd, &c, 1));  // still open, positioned after what was written
  EXPECT_EQ('c', c);
  ::close(fd);
  EXPECT_EQ("aXcdef", ReadWholeFile(Path()));
}

TEST_F(FilebufTest, AvailableCharactersCountTheBytesLeftInTheFile) {
  WriteWholeFile(Path(), "0123456789");
  vek::filebuf buf;
  EXPECT_EQ(-1, buf.in_avail());  // not open
  ASSERT_NE(nullptr, buf.open(Path().c_str(), kIn | kOut | kBinary));
  // Nothing has been read yet, so the count comes from the file itself.
  EXPECT_EQ(10, buf.in_avail());
  EXPECT_EQ('0', buf.sbumpc());
  EXPECT_EQ(9, buf.in_avail());  // from the get area
  buf.pubseekpos(1);
  buf.sputc('x');
  EXPECT_EQ(-1, buf.in_avail());  // writing
}

TEST_F(FilebufTest, SeekingAfterWritingFlushesFirst) {
  vek::fstream f(Path().c_str(), kIn | kOut | kTrunc | kBinary);
  f << "abcdef";
  // The position counts all six characters, including those not yet written to the file.
  EXPECT_EQ(6, static_cast<long>(f.tellp()));
  f.seekg(2);
  EXPECT_EQ('c', f.get());
  f.seekp(0, vek::ios_base::end);
  f << "gh";
  f.seekg(0);
  EXPECT_EQ("abcdefgh", ReadAll(f));
}

// Runs of a buffer or more move between the file and the caller's array directly; what comes
// before and after, and the positions, are as with buffered transfers.
TEST_F(FilebufTest, LongRunsReadAndWriteWithTheRightContentsAndPositions) {
  for (int binary : {0, kBinary}) {
    SCOPED_TRACE(binary);
    std::string data = Pattern(3 << 20);
    if (!binary) {  // text that reads back as written: no CR and no Ctrl-Z of its own
      std::replace(data.begin(), data.end(), '\r', 'R');
      std::replace(data.begin(), data.end(), '\x1A', 'Z');
    }
    {
      vek::filebuf out;
      ASSERT_NE(nullptr, out.open(Path().c_str(), kOut | binary));
      // The short run goes first so that the long one starts with characters waiting; another
      // short one then separates it from the next long run.
      EXPECT_EQ(5, out.sputn(data.data(), 5));
      EXPECT_EQ(200000, out.sputn(data.data() + 5, 200000));
      EXPECT_EQ(7, out.sputn(data.data() + 200005, 7));
      const vek::streamsize rest = static_cast<vek::streamsize>(data.size() - 200012);
      EXPECT_EQ(rest, out.sputn(data.data() + 200012, rest));
      ASSERT_NE(nullptr, out.close());
    }
    // In text mode each LF takes two bytes on disk, so the file is longer than the data by the
    // number of LFs.
    const long lfs = static_cast<long>(std::count(data.begin(), data.end(), '\n'));
    EXPECT_EQ(static_cast<long>(data.size()) + (binary ? 0 : lfs),
              static_cast<long>(ReadWholeFile(Path()).size()));

    vek::filebuf in;
    ASSERT_NE(nullptr, in.open(Path().c_str(), kIn | binary));
    std::string got(data.size(), '\0');
    size_t at = 0;
    // Short and long runs alternate so that direct transfers begin and end beside buffered ones.
    // Together they take 1152676 characters, which leaves well over a megabyte for the last read.
    for (int n : {3, 100000, 1, 4096, 1 << 20}) {
      ASSERT_EQ(n, in.sgetn(&got[at], n));
      at += n;
      // Positions count bytes in the file, so in text mode each newline already read adds one to
      // the characters delivered.
      const long lfs_before = static_cast<long>(std::count(data.begin(), data.begin() + at, '\n'));
      EXPECT_EQ(static_cast<long>(at) + (binary ? 0 : lfs_before),
                static_cast<long>(in.pubseekoff(0, kCur)));
    }
    // Peeking leaves characters in the get area, so the final long read must take those first and
    // then go on in the file.
    EXPECT_EQ(data[at], static_cast<char>(in.sgetc()));
    EXPECT_EQ(static_cast<vek::streamsize>(data.size() - at),
              in.sgetn(&got[at], static_cast<vek::streamsize>(data.size() - at)));
    EXPECT_EQ(kEof, in.sgetc());
    EXPECT_TRUE(got == data);
  }
}

}  // namespace
