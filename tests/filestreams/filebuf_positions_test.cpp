// Positions of basic_filebuf input, narrow and wide: in text mode a position is the byte
// offset of the next character whatever the file's line ends (CR LF, bare LF, bare CR, mixed)
// and wherever a read block ends, and seeking to it reads that character again; a position
// query keeps characters put back beyond the get area; a buffer that has read to the end
// answers the position of the end.
#include <vek/fstream>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_support.h"

namespace {

using vek_test::WriteWholeFile;
using namespace vek_test;  // the mode and direction bits

typedef std::basic_string<unsigned short> Wide;

// One character of a file as text-mode input delivers it, and where its bytes begin.
struct Placed {
  char c;
  long offset;
};

// An independent model of text-mode input: a CR LF pair is one LF at the CR's offset, every
// other byte is itself, and the byte 0x1A ends the data. The last entry is a null character
// at the offset of the end.
std::vector<Placed> TextModel(const std::string& bytes) {
  std::vector<Placed> out;
  size_t i = 0;
  for (; i < bytes.size() && bytes[i] != '\x1A'; ++i) {
    const bool pair = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    out.push_back({pair ? '\n' : bytes[i], static_cast<long>(i)});
    if (pair) ++i;
  }
  out.push_back({'\0', static_cast<long>(i)});
  return out;
}

// The same for binary input: every byte at its own offset.
std::vector<Placed> BinaryModel(const std::string& bytes) {
  std::vector<Placed> out;
  for (size_t i = 0; i < bytes.size(); ++i) out.push_back({bytes[i], static_cast<long>(i)});
  out.push_back({'\0', static_cast<long>(bytes.size())});
  return out;
}

// What the classic converters give for a byte: itself narrow, sign-extended wide.
template <class C>
typename vek::char_traits<C>::int_type AsInput(char c) {
  typedef vek::char_traits<C> Tr;
  return sizeof(C) == 1 ? Tr::to_int_type(static_cast<C>(c))
                        : Tr::to_int_type(static_cast<C>(static_cast<signed char>(c)));
}

long Offset(vek::streampos pos) { return static_cast<long>(vek::streamoff(pos)); }

// A file buffer with an internal buffer of a chosen size (0: the default).
template <class C>
class SizedBuffer {
 public:
  SizedBuffer(const std::string& path, int mode, int size) : storage_(size + 1) {
    if (size > 0) buf_.pubsetbuf(storage_.data(), size);
    opened_ = buf_.open(path.c_str(), mode) == &buf_;
  }
  bool opened() const { return opened_; }
  vek::basic_filebuf<C>& operator*() { return buf_; }
  vek::basic_filebuf<C>* operator->() { return &buf_; }

 private:
  std::vector<C> storage_;
  vek::basic_filebuf<C> buf_;
  bool opened_;
};

// Reads every character, asking the position before each one and at the end, then seeks to
// each position asked and reads the character there again.
template <class C>
void CheckPositionsAgainstModel(const std::string& path, int mode, int size,
                                const std::vector<Placed>& model) {
  SizedBuffer<C> buf(path, mode, size);
  ASSERT_TRUE(buf.opened());
  std::vector<long> asked;
  for (size_t i = 0; i < model.size(); ++i) {
    asked.push_back(Offset(buf->pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)));
    EXPECT_EQ(model[i].offset, asked.back()) << "before character " << i;
    if (i + 1 < model.size()) {
      EXPECT_EQ(AsInput<C>(model[i].c), buf->sbumpc()) << i;
    }
  }
  EXPECT_EQ(vek::char_traits<C>::eof(), buf->sgetc());
  for (size_t i = model.size() - 1; i-- > 0;) {
    ASSERT_EQ(asked[i], Offset(buf->pubseekpos(asked[i], vek::ios_base::in))) << i;
    EXPECT_EQ(AsInput<C>(model[i].c), buf->sgetc()) << "after seeking to " << asked[i];
  }
}

struct Shape {
  const char* name;
  std::string bytes;
};

// Line ends of every kind, and pairs placed so that read blocks of the sizes below end on
// their CR (the file of the fourth row with a buffer of 10 was one byte off after the two
// leading newlines).
const Shape kShapes[] = {
    {"one bare LF", "_\n"},
    {"bare LF lines", "ab\ncd\n\nefg\n"},
    {"CR LF lines", "ab\r\ncd\r\n\r\nefg\r\n"},
    {"pairs then a pair across a 10-byte block", std::string("\r\n\r\n\xDC"
                                                             "abcd\r\nef\r\n")},
    {"mixed", "a\nb\r\nc\rd\n\re\r\r\n\n"},
    {"CR runs", "\r\r\r\n\r\r\n\r"},
    {"only newlines", "\n\r\n\n\r\n\r\n\n"},
    {"Ctrl-Z ends the text",
     "ab\r\n\x1A"
     "cd\r\n"},
    {"CR before Ctrl-Z", "ab\r\x1A\n"},
    {"high bytes", "\x80\xDC\r\n\xFE\n\xE9\r"},
};

const int kBufferSizes[] = {0, 1, 2, 3, 4, 5, 7, 10};

class FilebufPositions : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  std::string Path() { return dir_.Path("data"); }

  // Every shape with every buffer size, narrow and wide.
  void CheckEveryShape(int mode, std::vector<Placed> (*model_of)(const std::string&)) {
    for (const Shape& shape : kShapes) {
      WriteWholeFile(Path(), shape.bytes);
      const std::vector<Placed> model = model_of(shape.bytes);
      for (int size : kBufferSizes) {
        SCOPED_TRACE(std::string(shape.name) + ", buffer " + std::to_string(size));
        CheckPositionsAgainstModel<char>(Path(), mode, size, model);
        CheckPositionsAgainstModel<unsigned short>(Path(), mode, size, model);
      }
    }
  }

  vek_test::TempDir dir_;
};

TEST_F(FilebufPositions, TextPositionsAreByteOffsetsWhateverTheLineEnds) {
  CheckEveryShape(kIn, TextModel);
}

TEST_F(FilebufPositions, BinaryPositionsCountEveryByte) {
  CheckEveryShape(kIn | kBinary, BinaryModel);
}

// The stream's tellg and seekg over a file of bare LF lines read line by line.
TEST_F(FilebufPositions, TellgAfterEachLineOfABareLfFile) {
  WriteWholeFile(Path(), "first\nsecond\n\nthird line\n");
  const long line_starts[] = {0, 6, 13, 14, 25};
  vek::ifstream in(Path().c_str());
  std::vector<long> told;
  char line[64];
  for (long start : line_starts) {
    told.push_back(Offset(in.tellg()));
    EXPECT_EQ(start, told.back());
    in.getline(line, sizeof line);
  }
  in.clear();
  in.seekg(told[1]);
  in.getline(line, sizeof line);
  EXPECT_STREQ("second", line);
}

// After a different character is put back, or any character at the very start, a position
// query leaves it to be read first. The position reported is that of the character it was
// put back before, less one for each put-back character still unread, never before 0.
struct PutBackRow {
  const char* name;
  int mode;
  int read_first;  // characters read before the put-back
  long told;       // the position reported while the put-back character waits
};

const PutBackRow kPutBackRows[] = {
    {"text, at the start", kIn, 0, 0},
    {"binary view, at the start", kIn | kBinary, 0, 0},
    {"text, after two characters", kIn, 2, 1},
    {"binary view, after two characters", kIn | kBinary, 2, 1},
};

template <class C>
void CheckPutBackSurvivesAQuery(const std::string& path, const PutBackRow& row) {
  typedef vek::char_traits<C> Tr;
  vek::basic_filebuf<C> buf;
  ASSERT_NE(nullptr, buf.open(path.c_str(), row.mode));
  ASSERT_EQ(AsInput<C>('a'), buf.sgetc());
  for (int i = 0; i < row.read_first; ++i) buf.sbumpc();
  const C put = static_cast<C>('Z');
  ASSERT_EQ(Tr::to_int_type(put), buf.sputbackc(put));
  EXPECT_EQ(row.told, Offset(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)));
  EXPECT_EQ(row.told, Offset(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)));
  EXPECT_EQ(Tr::to_int_type(put), buf.sbumpc());
  EXPECT_EQ(row.read_first, Offset(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)));
  EXPECT_EQ(AsInput<C>("abc"[row.read_first]), buf.sbumpc());
}

TEST_F(FilebufPositions, APositionQueryKeepsWhatWasPutBack) {
  WriteWholeFile(Path(), "abc");
  for (const PutBackRow& row : kPutBackRows) {
    SCOPED_TRACE(row.name);
    CheckPutBackSurvivesAQuery<char>(Path(), row);
    CheckPutBackSurvivesAQuery<unsigned short>(Path(), row);
  }
}

// Several characters put back beyond the get area each move the position back by one.
TEST_F(FilebufPositions, EachWaitingPutBackCharacterCountsOnce) {
  WriteWholeFile(Path(), "abcdef");
  vek::filebuf buf;
  ASSERT_NE(nullptr, buf.open(Path().c_str(), kIn | kBinary));
  for (int i = 0; i < 4; ++i) buf.sbumpc();
  for (char c : {'x', 'y', 'z'}) ASSERT_EQ(c, buf.sputbackc(c));
  EXPECT_EQ(1, Offset(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)));
  vek::istream in(&buf);
  EXPECT_EQ(1, Offset(in.tellg()));
  std::string got;
  for (int c; (c = buf.sbumpc()) != vek::char_traits<char>::eof();) got += static_cast<char>(c);
  EXPECT_EQ("zyxef", got);
}

// At the end of the file every buffer answers the position of the end: the file size, or the
// offset of a Ctrl-Z that ends text.
struct EndRow {
  const char* name;
  std::string bytes;
  int mode;
  long end;
};

const EndRow kEndRows[] = {
    {"text", "ab\r\ncd\n", kIn, 7},
    {"binary", "ab\r\ncd\n", kIn | kBinary, 7},
    {"text before Ctrl-Z",
     "ab\x1A"
     "cd",
     kIn, 2},
    {"long text", std::string(10000, 'q') + "\r\n", kIn, 10002},
    {"long binary", std::string(10000, 'q'), kIn | kBinary, 10000},
};

template <class C>
void CheckPositionAtTheEnd(const std::string& path, const EndRow& row) {
  vek::basic_filebuf<C> buf;
  ASSERT_NE(nullptr, buf.open(path.c_str(), row.mode));
  while (buf.sbumpc() != vek::char_traits<C>::eof()) {
  }
  EXPECT_EQ(row.end, Offset(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)));
  EXPECT_EQ(vek::char_traits<C>::eof(), buf.sgetc());
  EXPECT_EQ(row.end, Offset(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)));
}

TEST_F(FilebufPositions, NarrowAndWideAnswerTheEndAfterReadingToIt) {
  for (const EndRow& row : kEndRows) {
    SCOPED_TRACE(row.name);
    WriteWholeFile(Path(), row.bytes);
    CheckPositionAtTheEnd<char>(Path(), row);
    CheckPositionAtTheEnd<unsigned short>(Path(), row);
  }
}

TEST_F(FilebufPositions, WideTellgAtTheEndIsTheSize) {
  WriteWholeFile(Path(), "one\r\ntwo\r\n");
  vek::wifstream in(Path().c_str());
  in.ignore(1000);
  EXPECT_TRUE(in.eof());
  EXPECT_FALSE(in.fail());
  EXPECT_EQ(10, Offset(in.tellg()));
}

}  // namespace

namespace {

// Positions asked one after another in one block count from the last one; a character put
// back in place of another, a LF among them, leaves every answer the offset in the file.
struct StepRow {
  const char* name;
  std::string bytes;
  int replaced;    // the character put back in place of another, after those after it
  char put;
  long before[7];  // the position before each of the first seven characters
};

const StepRow kStepRows[] = {
    {"CR LF lines, a LF replaced", "ab\r\ncd\r\nef", 5, 'X', {0, 1, 2, 4, 5, 6, 8}},
    {"CR LF lines, a letter made a LF", "ab\r\ncd\r\nef", 4, '\n', {0, 1, 2, 4, 5, 6, 8}},
    {"bare LF lines, a letter made a LF", "ab\ncd\nef", 4, '\n', {0, 1, 2, 3, 4, 5, 6}},
};

template <class C>
void CheckStepsWithAReplacement(const std::string& path, const StepRow& row) {
  typedef vek::char_traits<C> Tr;
  vek::basic_filebuf<C> buf;
  ASSERT_NE(nullptr, buf.open(path.c_str(), kIn));
  for (int i = 0; i < 7; ++i) {
    ASSERT_EQ(row.before[i], Offset(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in))) << i;
    buf.sbumpc();
  }
  for (int i = 6; i >= row.replaced; --i) {
    const char file_char = row.bytes[row.before[i]] == '\r' ? '\n' : row.bytes[row.before[i]];
    const typename Tr::int_type c =
        i == row.replaced ? Tr::to_int_type(static_cast<C>(row.put)) : AsInput<C>(file_char);
    ASSERT_FALSE(Tr::eq_int_type(Tr::eof(), buf.sputbackc(Tr::to_char_type(c)))) << i;
    EXPECT_EQ(row.before[i], Offset(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)))
        << i;
  }
  EXPECT_EQ(Tr::to_int_type(static_cast<C>(row.put)), buf.sbumpc());
  for (int i = row.replaced + 1; i < 7; ++i) {
    EXPECT_EQ(row.before[i], Offset(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in)))
        << i;
    buf.sbumpc();
  }
  const long at = row.before[row.replaced];
  ASSERT_EQ(at, Offset(buf.pubseekpos(at, vek::ios_base::in)));
  EXPECT_EQ(AsInput<C>(row.bytes[at] == '\r' ? '\n' : row.bytes[at]), buf.sbumpc());
}

TEST_F(FilebufPositions, QueriesInOneBlockStayRightWhenAPutBackReplacesACharacter) {
  for (const StepRow& row : kStepRows) {
    SCOPED_TRACE(row.name);
    WriteWholeFile(Path(), row.bytes);
    CheckStepsWithAReplacement<char>(Path(), row);
    CheckStepsWithAReplacement<unsigned short>(Path(), row);
  }
}

}  // namespace
