// Wide file input that ends early or waits: a byte sequence that is no character ends the read
// after every character before it (and the position then names the bad sequence), a buffer
// smaller than the longest character still delivers the last bytes of the file, and characters
// put back beyond the get area answer the position of the file's characters they stand for,
// whatever bytes those took (double-byte characters, UTF-8 sequences, CR LF pairs).
#include <vek/fstream>
#include <vek/locale>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_support.h"

namespace {

using vek_test::WriteWholeFile;
using namespace vek_test;  // the mode and direction bits

typedef std::basic_string<unsigned short> Wide;
const unsigned short kWideEof = 0xFFFF;

Wide WideOf(const char* ascii) { return Wide(ascii, ascii + std::char_traits<char>::length(ascii)); }

class WideFilebufInput : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path() { return dir_.Path("data"); }

  vek_test::TempDir dir_;
};

// A wide input stream over the file with a chosen buffer: 0 is the default, -1 setbuf(0, 0).
class WideInput {
 public:
  WideInput(const std::string& path, const char* locale, int buffer, int mode)
      : storage_(buffer > 0 ? buffer : 1) {
    in_.imbue(vek::locale(locale));
    if (buffer > 0) in_.rdbuf()->pubsetbuf(storage_.data(), buffer);
    if (buffer < 0) in_.rdbuf()->pubsetbuf(0, 0);
    in_.open(path.c_str(), kIn | mode);
  }
  vek::wifstream& operator*() { return in_; }
  vek::wifstream* operator->() { return &in_; }

  // Every character up to the end of the input, one get() at a time.
  Wide ReadAll() {
    Wide got;
    for (vek::wistream::int_type c; (c = in_.get()), in_;) got += static_cast<unsigned short>(c);
    return got;
  }

 private:
  std::vector<unsigned short> storage_;
  vek::wifstream in_;
};

// A sequence of each kind of code page that is no character: a lead byte without a trail
// byte, a byte no character has, a byte that starts nothing in UTF-8.
const struct {
  const char* locale;
  const char* bad;
} kBadSequences[] = {
    {"Japanese_Japan.932", "\x82\x20"},
    {"English_United States.720", "\x80"},
    {"German_Germany.65001", "\xFF"},
};
const int kBufferSizes[] = {0, 4, 1, -1, 2, 3, 5, 7};

// The read ends at the bad sequence as at the end of a file: eofbit and failbit, never badbit.
// Cleared, the stream tells the offset of the bad sequence; a read from there meets it again,
// and a seek past it reads on.
TEST_F(WideFilebufInput, ABadSequenceEndsTheReadAfterTheCharactersBeforeIt) {
  for (const auto& row : kBadSequences) {
    const long after = 5 + static_cast<long>(std::char_traits<char>::length(row.bad));
    WriteWholeFile(Path(), std::string("hello") + row.bad + "world");
    for (int mode : {kBinary, 0}) {
      for (int buffer : kBufferSizes) {
        SCOPED_TRACE(testing::Message() << row.locale << " mode " << mode << " buffer " << buffer);
        WideInput in(Path(), row.locale, buffer, mode);
        EXPECT_TRUE(WideOf("hello") == in.ReadAll());
        EXPECT_TRUE(in->eof());
        EXPECT_TRUE(in->fail());
        EXPECT_FALSE(in->bad());
        EXPECT_EQ(kWideEof, in->get());  // the buffer stays at the bad sequence
        in->clear();
        EXPECT_EQ(5, static_cast<long>(in->tellg()));
        EXPECT_EQ(kWideEof, in->get());
        in->clear();
        in->seekg(vek::streampos(after));
        EXPECT_TRUE(WideOf("world") == in.ReadAll());
        in->clear();
        in->seekg(vek::streampos(1));
        EXPECT_TRUE(WideOf("ello") == in.ReadAll());
      }
    }
  }
}

// Bad sequences of several kinds, after multibyte characters, in the middle of a long text so
// that the block that meets them holds thousands of good characters before them.
TEST_F(WideFilebufInput, EveryCharacterBeforeABadSequenceIsDelivered) {
  const struct {
    const char* locale;
    std::string good;  // one character
    unsigned short unit;
    std::string bad;
  } rows[] = {
      {"Japanese_Japan.932", "\x82\xa0", 0x3042, "\x82\x20"},        // no trail byte
      {"Japanese_Japan.932", "\x82\xa0", 0x3042, "\x85\x41"},        // an unassigned pair
      {"Korean_Korea.949", "\xb0\xa1", 0xAC00, "\xc9\x20"},          // no trail byte
      {"German_Germany.65001", "\xc3\xa9", 0x00E9, "\xe3\x81" "A"},  // a cut sequence
      {"German_Germany.65001", "\xc3\xa9", 0x00E9, "\xed\xa0\x80"},  // an encoded surrogate
      {"German_Germany.65001", "\xc3\xa9", 0x00E9, "\x80"},          // a lone continuation
      {"English_United States.720", "q", 'q', "\x80"},              // a byte of no character
  };
  for (const auto& row : rows) {
    for (int buffer : {0, 1, 3, 100}) {
      SCOPED_TRACE(testing::Message() << row.locale << " bad " << row.bad.size() << " bytes, buffer "
                                      << buffer);
      std::string bytes;
      Wide expected;
      for (int i = 0; i < 3000; ++i) {
        bytes += row.good + "x";
        expected += row.unit;
        expected += 'x';
      }
      const long bad_at = static_cast<long>(bytes.size());
      WriteWholeFile(Path(), bytes + row.bad + row.good);
      WideInput in(Path(), row.locale, buffer, kBinary);
      EXPECT_TRUE(expected == in.ReadAll());
      EXPECT_TRUE(in->eof());
      EXPECT_FALSE(in->bad());
      in->clear();
      EXPECT_EQ(bad_at, static_cast<long>(in->tellg()));
    }
  }
}

// The buffer's state at a bad byte read through the buffer itself: sgetc and sbumpc give the
// end of file and keep giving it; sgetn delivers what came before.
TEST_F(WideFilebufInput, TheBufferGivesTheCharactersBeforeABadByteThenTheEnd) {
  WriteWholeFile(Path(), "ab\xFF" "cd");
  vek::wfilebuf buf;
  buf.pubimbue(vek::locale("German_Germany.65001"));
  ASSERT_NE(nullptr, buf.open(Path().c_str(), kIn | kBinary));
  unsigned short got[8];
  EXPECT_EQ(2, buf.sgetn(got, 8));
  EXPECT_EQ('a', got[0]);
  EXPECT_EQ('b', got[1]);
  EXPECT_EQ(kWideEof, buf.sgetc());
  EXPECT_EQ(kWideEof, buf.sbumpc());
  EXPECT_EQ(2, static_cast<long>(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)));
}

// Before the read meets the bad sequence, the position after the characters before it is
// known, whatever the converter says of the bytes that follow.
TEST_F(WideFilebufInput, ThePositionBeforeABadSequenceIsKnownBeforeTheReadMeetsIt) {
  WriteWholeFile(Path(), "\xce\xb1" "b\x80" "cd");
  for (int buffer : {0, 1, 2, 3}) {
    SCOPED_TRACE(buffer);
    WideInput in(Path(), "German_Germany.65001", buffer, kBinary);
    EXPECT_EQ(0x03B1, in->get());
    EXPECT_EQ(2, static_cast<long>(in->tellg()));
    EXPECT_EQ('b', in->get());
    EXPECT_EQ(3, static_cast<long>(in->tellg()));
    EXPECT_EQ(kWideEof, in->get());
  }
}

// A buffer of fewer characters than its external buffer has bytes keeps converted bytes for
// later, LFs among them; the next block read may have no line end at all, or CR LF pairs only.
TEST_F(WideFilebufInput, TextPositionsWithASmallBufferKeepEachKindOfLineEnd) {
  const struct {
    const char* locale;
    std::string bytes;
  } rows[] = {
      {"German_Germany.65001", "^A\n=-xyzuvw\n\r\nab\r\ncdefgh\ni"},
      {"German_Germany.65001", "^A\r\n=-xyzuvw\r\n\nab\ncdefgh\r\ni"},
      {"Japanese_Japan.932", "a\nbcdefg\r\nhi\njk\r\n\r\nlm"},
  };
  for (const auto& row : rows) {
    WriteWholeFile(Path(), row.bytes);
    std::vector<long> offsets;  // of each character text input delivers
    for (size_t i = 0; i < row.bytes.size(); ++i) {
      offsets.push_back(static_cast<long>(i));
      if (row.bytes.compare(i, 2, "\r\n") == 0) ++i;
    }
    offsets.push_back(static_cast<long>(row.bytes.size()));
    for (int buffer : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << row.locale << " buffer " << buffer);
      WideInput in(Path(), row.locale, buffer, 0);
      for (size_t i = 0; i < offsets.size(); ++i) {
        ASSERT_EQ(offsets[i], static_cast<long>(in->tellg())) << i;
        in->get();
      }
      EXPECT_TRUE(in->eof());
    }
  }
}

struct SmallBufferRow {
  const char* locale;
  std::string bytes;
  Wide expected;
};

// With fewer characters of room than the longest character has bytes, the bytes still held
// when the file ends are converted too.
TEST_F(WideFilebufInput, ASmallBufferReadsTheLastBytesOfTheFile) {
  const SmallBufferRow rows[] = {
      {"Japanese_Japan.932", "abc", WideOf("abc")},
      {"Chinese (Simplified)_People's Republic of China.936", "abc", WideOf("abc")},
      {"Korean_Korea.949", "abc", WideOf("abc")},
      {"Chinese (Traditional)_Taiwan.950", "abc", WideOf("abc")},
      {"German_Germany.65001", "abc", WideOf("abc")},
      {"German_Germany.65001", "abcd", WideOf("abcd")},
      {"Japanese_Japan.932", "ab\x82\xa0" "c", {'a', 'b', 0x3042, 'c'}},
      {"Chinese (Simplified)_People's Republic of China.936", "a\xb0\xa1" "bc", {'a', 0x554A, 'b', 'c'}},
      {"Korean_Korea.949", "\xb0\xa1" "ab", {0xAC00, 'a', 'b'}},
      {"Chinese (Traditional)_Taiwan.950", "ab\xa4\x40", {'a', 'b', 0x4E00}},
      {"German_Germany.65001", "a\xe3\x81\x82" "bc", {'a', 0x3042, 'b', 'c'}},
      {"German_Germany.65001", "ab\xc3\xa9", {'a', 'b', 0xE9}},
      {"German_Germany.65001", "a\xf0\x9f\x98\x80" "bc", {'a', 0xD83D, 0xDE00, 'b', 'c'}},
  };
  for (const SmallBufferRow& row : rows) {
    WriteWholeFile(Path(), row.bytes);
    for (int mode : {kBinary, 0}) {
      for (int buffer : {1, -1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << row.locale << " " << row.bytes.size() << " bytes, mode "
                                        << mode << " buffer " << buffer);
        WideInput in(Path(), row.locale, buffer, mode);
        EXPECT_TRUE(row.expected == in.ReadAll());
        EXPECT_TRUE(in->eof());
        EXPECT_FALSE(in->bad());
        in->clear();
        EXPECT_EQ(static_cast<long>(row.bytes.size()), static_cast<long>(in->tellg()));
      }
    }
  }
}

// A character cut short by the end of the file is not delivered, and the position at the end
// is that of its first byte.
TEST_F(WideFilebufInput, ACharacterCutByTheEndOfTheFileEndsTheInputAtItsFirstByte) {
  const struct {
    const char* locale;
    std::string bytes;
  } rows[] = {{"Japanese_Japan.932", "ab\x82"}, {"German_Germany.65001", "ab\xe3\x81"}};
  for (const auto& row : rows) {
    WriteWholeFile(Path(), row.bytes);
    for (int buffer : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << row.locale << " buffer " << buffer);
      WideInput in(Path(), row.locale, buffer, kBinary);
      EXPECT_TRUE(WideOf("ab") == in.ReadAll());
      EXPECT_FALSE(in->bad());
      in->clear();
      EXPECT_EQ(2, static_cast<long>(in->tellg()));
    }
  }
}

struct PutBackRow {
  const char* name;
  const char* locale;  // null: the narrow buffer
  std::string bytes;
  int mode;
};

const PutBackRow kPutBackRows[] = {
    {"932 double-byte", "Japanese_Japan.932", "a\x93\xfa\x96\x7b" "b\x8c\xea\x82\xa0" "cd", kBinary},
    {"UTF-8 sequences", "German_Germany.65001", "a\xc3\xa9\xe2\x82\xac" "b\xe3\x81\x82\xc3\xa9" "cd",
     kBinary},
    {"932 text with CR LF", "Japanese_Japan.932", "a\r\n\x93\xfa\r\n\x96\x7b" "b\r\n\r\ncd", 0},
    {"1253 text with CR LF", "Greek_Greece.1253", "a\r\n\xe1\r\n\r\nb\xe2\r\ncd", 0},
    {"narrow text with CR LF", nullptr, "a\r\nb\r\n\r\nc\rd\r\nef", 0},
};

// The offset of each character the input delivers, from a reading without put-backs.
template <class C>
void ReadPlaces(vek::basic_filebuf<C>& buf, std::vector<long>* offsets, std::vector<int>* chars) {
  for (;;) {
    offsets->push_back(static_cast<long>(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)));
    const typename vek::char_traits<C>::int_type c = buf.sbumpc();
    if (c == vek::char_traits<C>::eof()) return;
    chars->push_back(static_cast<int>(c));
  }
}

// Reads `read` characters, puts the last `back` of them back (beyond the get area, with a small
// buffer), asks the position, and checks that it is the offset of the first of them and that
// seeking there reads that character. The same with a different character put back in place of
// the last one: the position is that of the file's character it stands for.
template <class C>
void CheckPutBackPositions(const std::string& path, const PutBackRow& row, int buffer) {
  typedef vek::char_traits<C> Tr;
  std::vector<C> storage(static_cast<size_t>(buffer));
  const auto open = [&](vek::basic_filebuf<C>& buf) {
    if (row.locale) buf.pubimbue(vek::locale(row.locale));
    buf.pubsetbuf(storage.data(), buffer);
    return buf.open(path.c_str(), kIn | row.mode) == &buf;
  };
  std::vector<long> offsets;
  std::vector<int> chars;
  {
    vek::basic_filebuf<C> buf;
    ASSERT_TRUE(open(buf));
    ReadPlaces(buf, &offsets, &chars);
  }
  for (size_t read = 1; read <= chars.size(); ++read) {
    for (size_t back = 1; back <= read && back <= 6; ++back) {
      for (bool different : {false, true}) {
        SCOPED_TRACE(testing::Message() << "read " << read << " back " << back
                                        << (different ? " different" : ""));
        vek::basic_filebuf<C> buf;
        ASSERT_TRUE(open(buf));
        for (size_t i = 0; i < read; ++i) ASSERT_EQ(chars[i], static_cast<int>(buf.sbumpc()));
        for (size_t i = read; i-- > read - back;) {
          const C c = static_cast<C>(different && i == read - back ? '#' : chars[i]);
          ASSERT_EQ(Tr::to_int_type(c), buf.sputbackc(c));
        }
        const long told = static_cast<long>(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in));
        EXPECT_EQ(offsets[read - back], told);
        EXPECT_EQ(different ? '#' : chars[read - back], static_cast<int>(buf.sbumpc()));
        ASSERT_EQ(told, static_cast<long>(buf.pubseekpos(told, vek::ios_base::in)));
        EXPECT_EQ(chars[read - back], static_cast<int>(buf.sbumpc()));
      }
    }
  }
}

TEST_F(WideFilebufInput, PutBackCharactersCountTheBytesOfTheCharactersTheyStandFor) {
  for (const PutBackRow& row : kPutBackRows) {
    WriteWholeFile(Path(), row.bytes);
    for (int buffer : {1, 2, 3}) {
      SCOPED_TRACE(testing::Message() << row.name << ", buffer " << buffer);
      if (row.locale)
        CheckPutBackPositions<unsigned short>(Path(), row, buffer);
      else
        CheckPutBackPositions<char>(Path(), row, buffer);
    }
  }
}

// Put back past the start of the input: at the start of the file the position is 0; after a
// seek into the file, characters before the seek were never read, so no position is known.
TEST_F(WideFilebufInput, PutBackPastWhereTheInputBegan) {
  WriteWholeFile(Path(), "a\x82\xa0" "bc");
  vek::wfilebuf buf;
  buf.pubimbue(vek::locale("Japanese_Japan.932"));
  unsigned short one[1];
  buf.pubsetbuf(one, 1);
  ASSERT_NE(nullptr, buf.open(Path().c_str(), kIn | kBinary));
  EXPECT_EQ('a', buf.sbumpc());
  EXPECT_EQ('x', buf.sputbackc('x'));
  EXPECT_EQ('y', buf.sputbackc('y'));
  EXPECT_EQ(0, static_cast<long>(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)));
  EXPECT_EQ(3, static_cast<long>(buf.pubseekpos(3, vek::ios_base::in)));
  EXPECT_EQ('b', buf.sbumpc());
  EXPECT_EQ('b', buf.sputbackc('b'));
  EXPECT_EQ(3, static_cast<long>(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)));
  EXPECT_EQ(0x3042, buf.sputbackc(0x3042));
  EXPECT_EQ(-1, static_cast<long>(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)));
  EXPECT_EQ(0x3042, buf.sbumpc());
  EXPECT_EQ('b', buf.sbumpc());
  EXPECT_EQ('c', buf.sbumpc());
}

}  // namespace
