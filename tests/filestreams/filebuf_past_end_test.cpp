// Reading on after the end of a file keeps answering end-of-file and leaves the buffer
// usable: in text and binary mode, narrow and wide, with the default buffer and with a small
// one whose blocks end at a Ctrl-Z; put-back after the end never shows a character that was not
// read.
#include <gtest/gtest.h>

#include <vek/fstream>
#include <vek/locale>

#include <string>

#include "filestreams/file_support.h"

namespace {

using vek::ios_base;

template <class Buf>
std::string ReadToEndAndBeyond(Buf& buf) {
  typedef typename Buf::traits_type Tr;
  std::string got;
  for (typename Buf::int_type c = buf.sbumpc(); !Tr::eq_int_type(c, Tr::eof()); c = buf.sbumpc())
    got += static_cast<char>(c);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(Tr::eq_int_type(buf.sbumpc(), Tr::eof()));
    EXPECT_TRUE(Tr::eq_int_type(buf.sgetc(), Tr::eof()));
  }
  return got;
}

TEST(FilebufPastEnd, EveryModeKeepsAnsweringTheEnd) {
  vek_test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.Path("data");
  vek_test::WriteWholeFile(path, "abc\r\ndef\r\n\x1Atail");
  struct Case {
    ios_base::openmode mode;
    int buffer;  // 0: the default buffer
    const char* expected;
  } cases[] = {{ios_base::in, 0, "abc\ndef\n"},
               {ios_base::in, 5, "abc\ndef\n"},
               {ios_base::in, 1, "abc\ndef\n"},
               {ios_base::in | ios_base::binary, 0, "abc\r\ndef\r\n\x1Atail"},
               {ios_base::in | ios_base::binary, 3, "abc\r\ndef\r\n\x1Atail"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buffer);
    char storage[8];
    vek::filebuf buf;
    if (c.buffer > 0) buf.pubsetbuf(storage, c.buffer);
    ASSERT_EQ(buf.open(path.c_str(), c.mode), &buf);
    const std::string expected = c.expected;
    EXPECT_EQ(ReadToEndAndBeyond(buf), expected);
    // Put-back after the end gives the last character or refuses; in binary mode the file's
    // memory view is still there and gives it.
    const int last = vek::char_traits<char>::to_int_type(expected.back());
    const int put_back = buf.sungetc();
    if (c.mode & ios_base::binary) {
      EXPECT_EQ(put_back, last);
    }
    if (put_back != vek::char_traits<char>::eof()) {
      EXPECT_EQ(put_back, last);
      EXPECT_EQ(buf.sbumpc(), last);
    }
    // Still usable: back to the start and read again.
    EXPECT_EQ(buf.pubseekpos(0, ios_base::in), vek::streampos(0));
    EXPECT_EQ(buf.sbumpc(), 'a');
    EXPECT_EQ(buf.close(), &buf);
  }
}

TEST(FilebufPastEnd, WideBufferOverANamedCodePage) {
  vek_test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string path = dir.Path("wide");
  vek_test::WriteWholeFile(path, "ab\r\n\x82\xa0");
  vek::wfilebuf buf;
  buf.pubimbue(vek::locale("Japanese_Japan.932"));
  ASSERT_EQ(buf.open(path.c_str(), ios_base::in), &buf);
  const std::string got = ReadToEndAndBeyond(buf);
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got.substr(0, 3), "ab\n");
  EXPECT_EQ(static_cast<unsigned char>(got[3]), 0x42u);  // U+3042, narrowed by the cast
}

}  // namespace
