// A property of file input over every code page a locale can name, wide and narrow, binary and
// text mode: random text (with line ends, a bad sequence now and then, a character cut by the
// end of the file) read through random buffer sizes by random steps (single characters, runs,
// put-backs of what was read, position queries, seeks to positions asked before). What is
// delivered is exactly the file's characters up to its first bad sequence, and every position
// asked is the offset of the next character, to which a seek leads back.
//
// ICU's converters, opened here by the code pages' own names, decode the file for the model.
// The random text is made of byte sequences that ICU takes as one character of the page, so it
// holds only characters the page can encode (none of the units that a code page leaves out and
// that its writer cannot yet convert; this test only reads). The ANSI code pages follow
// Windows' published tables, which give characters to some bytes ICU leaves undefined: for
// them the text keeps to the sequences on which ICU and those tables agree, characters and
// bad sequences alike. The PC code pages' bytes 0x1A, 0x1C and 0x7F, which ICU maps as IBM
// does and the library as Windows does, are left out.
#include <vek/fstream>
#include <vek/locale>

#include <gtest/gtest.h>

#include <unicode/ucnv.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "file_support.h"

namespace {

using vek_test::WriteWholeFile;
using namespace vek_test;  // the mode and direction bits

struct Page {
  unsigned number;
  const char* icu_name;
};

// 20127 and 28591 have tables but no locale names them.
const Page kPages[] = {
    {437, "ibm-437"},       {720, "ibm-720"},       {737, "ibm-737"},       {775, "ibm-775"},
    {850, "ibm-850"},       {852, "ibm-852"},       {855, "ibm-855"},       {857, "ibm-857"},
    {858, "ibm-858"},       {860, "ibm-860"},       {861, "ibm-861"},       {862, "ibm-862"},
    {863, "ibm-863"},       {864, "ibm-864"},       {865, "ibm-865"},       {866, "ibm-866"},
    {869, "ibm-869"},       {874, "windows-874"},   {932, "windows-932"},   {936, "windows-936"},
    {949, "windows-949"},   {950, "windows-950"},   {1250, "windows-1250"}, {1251, "windows-1251"},
    {1252, "windows-1252"}, {1253, "windows-1253"}, {1254, "windows-1254"}, {1255, "windows-1255"},
    {1256, "windows-1256"}, {1257, "windows-1257"}, {1258, "windows-1258"}, {65001, "UTF-8"},
};

class Decoder {
 public:
  explicit Decoder(const char* name) {
    UErrorCode status = U_ZERO_ERROR;
    cnv_ = ucnv_open(name, &status);
    EXPECT_TRUE(U_SUCCESS(status)) << name;
    ucnv_setToUCallBack(cnv_, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  }
  ~Decoder() { ucnv_close(cnv_); }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  // The units of [bytes, bytes + n) up to the first sequence that is no character; *bad_at
  // receives where that sequence begins (n when there is none), *cut whether it is a character
  // cut short by the end. offsets[i] is the index of the bytes of unit i.
  std::vector<unsigned short> Decode(const char* bytes, size_t n, std::vector<int>* offsets,
                                     size_t* bad_at, bool* cut) const {
    ucnv_reset(cnv_);
    std::vector<UChar> units(n + 1);
    offsets->assign(n + 1, 0);
    UChar* to = units.data();
    const char* from = bytes;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_toUnicode(cnv_, &to, units.data() + units.size(), &from, bytes + n, offsets->data(), true,
                   &status);
    units.resize(static_cast<size_t>(to - units.data()));
    offsets->resize(units.size());
    *bad_at = n;
    *cut = status == U_TRUNCATED_CHAR_FOUND;
    if (U_FAILURE(status)) {
      char invalid[32];
      int8_t length = sizeof invalid;
      UErrorCode ignored = U_ZERO_ERROR;
      ucnv_getInvalidChars(cnv_, invalid, &length, &ignored);
      *bad_at = static_cast<size_t>(from - bytes) - static_cast<size_t>(length);
    }
    return std::vector<unsigned short>(units.begin(), units.end());
  }

  // Whether the bytes are exactly one character of one unit (or a pair) and nothing else.
  bool IsOneCharacter(const std::string& bytes) const {
    std::vector<int> offsets;
    size_t bad_at;
    bool cut;
    const std::vector<unsigned short> units =
        Decode(bytes.data(), bytes.size(), &offsets, &bad_at, &cut);
    return bad_at == bytes.size() &&
           (units.size() == 1 || (units.size() == 2 && (units[0] & 0xFC00) == 0xD800));
  }
  bool IsBad(const std::string& bytes) const {
    std::vector<int> offsets;
    size_t bad_at;
    bool cut;
    Decode(bytes.data(), bytes.size(), &offsets, &bad_at, &cut);
    return bad_at == 0 && !cut;
  }
  bool IsCut(const std::string& bytes) const {
    std::vector<int> offsets;
    size_t bad_at;
    bool cut;
    Decode(bytes.data(), bytes.size(), &offsets, &bad_at, &cut);
    return bad_at == 0 && cut;
  }

 private:
  UConverter* cnv_;
};

std::string Utf8Of(unsigned cp) {
  std::string out;
  if (cp < 0x80) return std::string(1, static_cast<char>(cp));
  if (cp < 0x800) {
    out += static_cast<char>(0xC0 | cp >> 6);
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | cp >> 12);
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | cp >> 18);
    out += static_cast<char>(0x80 | (cp >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (cp >> 6 & 0x3F));
  }
  return out + static_cast<char>(0x80 | (cp & 0x3F));
}

// Windows' published table of an ANSI code page (platform_locale/windows-bestfit), bytes to
// units; not present for the other code pages.
struct WindowsTable {
  bool present = false;
  std::map<int, unsigned> singles;
  std::vector<bool> lead = std::vector<bool>(256, false);
  std::map<int, unsigned> pairs;  // by lead << 8 | trail

  // Whether ICU's reading of one character agrees with the table's.
  bool Agrees(const std::string& bytes, const std::vector<unsigned short>& units) const {
    if (!present) return true;
    const int b0 = static_cast<unsigned char>(bytes[0]);
    if (units.size() != 1 || bytes.size() > 2) return false;
    const auto& table = bytes.size() == 1 ? singles : pairs;
    const auto it = table.find(bytes.size() == 1 ? b0 : b0 << 8 | static_cast<unsigned char>(bytes[1]));
    return it != table.end() && it->second == units[0] && (bytes.size() == 2 || !lead[b0]);
  }
  // Whether the table, too, has no character for the bytes (a lead byte and a trail byte it
  // does not list, or a single byte it does not list).
  bool AgreesBad(const std::string& bytes) const {
    if (!present) return true;
    const int b0 = static_cast<unsigned char>(bytes[0]);
    if (bytes.size() == 1) return !lead[b0] && singles.count(b0) == 0;
    return lead[b0] && pairs.count(b0 << 8 | static_cast<unsigned char>(bytes[1])) == 0;
  }
};

WindowsTable ReadWindowsTable(unsigned page) {
  WindowsTable table;
  std::ifstream in(std::string(VEK_SOURCE_DIR) + "/platform_locale/windows-bestfit/bestfit" +
                   std::to_string(page) + ".txt");
  if (!in) return table;
  table.present = true;
  enum { kNone, kSingles, kRanges, kPairs } section = kNone;
  int lead = 0;
  for (std::string line; std::getline(in, line);) {
    const size_t semicolon = line.find(';');
    const std::string comment = semicolon == std::string::npos ? "" : line.substr(semicolon);
    std::istringstream words(line.substr(0, semicolon));
    std::string first, second;
    words >> first >> second;
    if (first == "MBTABLE") {
      section = kSingles;
    } else if (first == "DBCSRANGE") {
      section = kRanges;
    } else if (first == "DBCSTABLE") {
      section = kPairs;
      lead = std::stoi(comment.substr(comment.find("0x")), nullptr, 16);
    } else if (first == "WCTABLE" || first == "ENDCODEPAGE") {
      break;
    } else if (first.compare(0, 2, "0x") == 0 && !second.empty()) {
      const int a = std::stoi(first, nullptr, 16);
      const unsigned b = static_cast<unsigned>(std::stoul(second, nullptr, 16));
      if (section == kSingles) table.singles[a] = b;
      if (section == kRanges)
        for (unsigned l = static_cast<unsigned>(a); l <= b; ++l) table.lead[l] = true;
      if (section == kPairs) table.pairs[lead << 8 | a] = b;
    } else if (!first.empty()) {
      section = kNone;
    }
  }
  return table;
}

// The byte sequences a page's random text is made of.
struct Repertoire {
  std::vector<std::string> chars;  // each one character, no control other than TAB
  std::vector<std::string> bad;    // each begins a sequence that is no character
  std::vector<std::string> cut;    // each the beginning of a character, no character alone
};

bool IsLeftOutControl(unsigned char b) {
  return (b < 0x20 && b != '\t') || b == 0x7F;
}

Repertoire RepertoireOf(const Page& page, const Decoder& icu) {
  Repertoire r;
  const WindowsTable windows = ReadWindowsTable(page.number);
  const auto one_character = [&](const std::string& bytes) {
    if (!icu.IsOneCharacter(bytes)) return false;
    std::vector<int> offsets;
    size_t bad_at;
    bool cut;
    return windows.Agrees(bytes, icu.Decode(bytes.data(), bytes.size(), &offsets, &bad_at, &cut));
  };
  const auto bad = [&](const std::string& bytes) {
    return icu.IsBad(bytes) && windows.AgreesBad(bytes);
  };
  if (page.number == 65001) {
    for (unsigned cp : {0x41u, 0x7Au, 0xE9u, 0x3B1u, 0x7FFu, 0x800u, 0x3042u, 0xFFFDu, 0x10000u,
                        0x1F600u, 0x10FFFFu})
      r.chars.push_back(Utf8Of(cp));
    r.bad = {"\xFF", "\x80", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE3\x81" "A"};
    r.cut = {"\xC3", "\xE3\x81", "\xF0\x9F\x98"};
    return r;  // more characters come from random code points, see RandomText
  }
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    if (IsLeftOutControl(static_cast<unsigned char>(b))) continue;
    if (one_character(one)) {
      r.chars.push_back(one);
    } else if (bad(one)) {
      r.bad.push_back(one);
    } else if (icu.IsCut(one) && (!windows.present || windows.lead[b])) {
      r.cut.push_back(one);
      for (int t = 0; t < 256; ++t) {
        const std::string two = one + static_cast<char>(t);
        if (one_character(two))
          r.chars.push_back(two);
        else if (bad(two) && t >= 0x20)
          r.bad.push_back(two);
      }
    }
  }
  return r;
}

std::string RandomUtf8(std::mt19937& random) {
  switch (random() % 4) {
    case 0:
      return Utf8Of(0x20 + random() % 0x5F);
    case 1:
      return Utf8Of(0x80 + random() % 0x780);
    case 2: {
      // Not U+FFFE and U+FFFF: the wide end of file is 0xFFFF.
      unsigned cp = 0x800 + random() % 0xF7FE;
      if (cp >= 0xD800 && cp < 0xE000) cp -= 0x800;
      return Utf8Of(cp);
    }
    default:
      return Utf8Of(0x10000 + random() % 0x100000);
  }
}

// Random text of about `length` characters: characters of the page, line ends (LF, CR LF, a
// lone CR), at most one bad sequence and perhaps a character cut by the end of the file.
std::string RandomText(std::mt19937& random, const Page& page, const Repertoire& r,
                       size_t length) {
  std::string text;
  const bool with_bad = !r.bad.empty() && random() % 2 == 0;
  const size_t bad_at = random() % (length + 1);
  for (size_t i = 0; i < length; ++i) {
    if (with_bad && i == bad_at) text += r.bad[random() % r.bad.size()];
    const unsigned kind = random() % 100;
    if (kind < 5)
      text += "\r\n";
    else if (kind < 8)
      text += "\n";
    else if (kind < 9)
      text += "\r";
    else if (page.number == 65001 && kind < 60)
      text += RandomUtf8(random);
    else
      text += r.chars[random() % r.chars.size()];
  }
  if (!r.cut.empty() && random() % 6 == 0) text += r.cut[random() % r.cut.size()];
  return text;
}

// What input delivers from a file: units, the file offset of each (-1 for the second unit of a
// pair, which has none), where delivery ends, and whether it ends at a bad sequence (which
// leaves the buffer refusing put-backs), rather than at the end of the data or a cut character.
struct Model {
  std::vector<int> units;
  std::vector<long> offsets;
  long end;
  bool ends_bad;
};

// Text mode delivers a CR LF pair as its LF and ends at the byte 0x1A; `at` receives the file
// offset of each byte delivered.
std::string TextDelivered(const std::string& file, std::vector<long>* at) {
  std::string out;
  for (size_t i = 0; i < file.size() && file[i] != '\x1A'; ++i) {
    at->push_back(static_cast<long>(i));
    const bool pair = file[i] == '\r' && i + 1 < file.size() && file[i + 1] == '\n';
    out += pair ? '\n' : file[i];
    if (pair) ++i;
  }
  at->push_back(static_cast<long>(std::min(file.size(), file.find('\x1A'))));
  return out;
}

Model ModelOf(const std::string& file, bool text, const Decoder* icu) {
  std::vector<long> at;
  std::string delivered;
  if (text) {
    delivered = TextDelivered(file, &at);
  } else {
    delivered = file;
    for (size_t i = 0; i <= file.size(); ++i) at.push_back(static_cast<long>(i));
  }
  Model m;
  if (icu == nullptr) {  // narrow: the bytes are the characters
    for (size_t i = 0; i < delivered.size(); ++i) {
      m.units.push_back(static_cast<unsigned char>(delivered[i]));
      m.offsets.push_back(at[i]);
    }
    m.end = at.back();
    m.ends_bad = false;
    return m;
  }
  std::vector<int> offsets;
  size_t bad_at;
  bool cut;
  const std::vector<unsigned short> units =
      icu->Decode(delivered.data(), delivered.size(), &offsets, &bad_at, &cut);
  for (size_t i = 0; i < units.size(); ++i) {
    m.units.push_back(units[i]);
    const bool second_of_pair = i > 0 && (units[i - 1] & 0xFC00) == 0xD800;
    m.offsets.push_back(second_of_pair ? -1 : at[static_cast<size_t>(offsets[i])]);
  }
  m.end = at[bad_at];
  m.ends_bad = bad_at != delivered.size() && !cut;
  return m;
}

// A character as the model holds it: bytes 0 to 255, units 0 to 0xFFFF.
int Unit(char c) { return static_cast<unsigned char>(c); }
int Unit(unsigned short c) { return c; }

long Offset(vek::streampos pos) { return static_cast<long>(vek::streamoff(pos)); }

// One reading of the file by random steps, checked against the model.
template <class C>
void ReadByRandomSteps(const std::string& path, const vek::locale& loc, int mode, int buffer,
                       const Model& model, std::mt19937& random) {
  typedef vek::char_traits<C> Tr;
  std::vector<C> storage(static_cast<size_t>(buffer > 0 ? buffer : 1));
  vek::basic_filebuf<C> buf;
  buf.pubimbue(loc);
  if (buffer > 0) buf.pubsetbuf(storage.data(), buffer);
  if (buffer < 0) buf.pubsetbuf(0, 0);
  ASSERT_NE(nullptr, buf.open(path.c_str(), kIn | mode));

  const size_t size = model.units.size();
  size_t next = 0;         // the model's next unit
  size_t furthest = 0;     // the furthest unit read since the last seek
  size_t began = 0;        // where the input began: the last seek
  bool ended_bad = false;  // a read met the bad sequence
  std::vector<std::pair<long, size_t> > asked;
  const auto expected_offset = [&](size_t i) { return i < size ? model.offsets[i] : model.end; };
  std::vector<C> run(400);
  for (int step = 0; step < 500; ++step) {
    SCOPED_TRACE(testing::Message() << "step " << step << " at unit " << next);
    const unsigned kind = random() % 100;
    if (kind < 30) {
      const typename Tr::int_type c = buf.sbumpc();
      if (next < size) {
        ASSERT_EQ(model.units[next], Unit(Tr::to_char_type(c)));
        ++next;
      } else {
        ASSERT_TRUE(Tr::eq_int_type(c, Tr::eof()));
        ended_bad = model.ends_bad;
      }
    } else if (kind < 50) {
      const size_t want = 1 + random() % run.size();
      const size_t got = static_cast<size_t>(buf.sgetn(run.data(), static_cast<int>(want)));
      ASSERT_EQ(std::min(want, size - next), got);
      for (size_t i = 0; i < got; ++i) ASSERT_EQ(model.units[next + i], Unit(run[i])) << i;
      next += got;
      if (got < want) ended_bad = model.ends_bad;
    } else if (kind < 68) {
      // Put back what was read, never more than six behind the furthest character read (the
      // put-back positions hold eight, six below a pair held there) and never before the seek.
      const size_t lowest = std::max(began, furthest > 6 ? furthest - 6 : 0);
      const size_t back = std::min<size_t>(1 + random() % 4, next - std::min(next, lowest));
      if (ended_bad) {
        // The buffer refuses input, put-backs too, until a seek.
        if (next > 0) {
          ASSERT_TRUE(Tr::eq_int_type(buf.sputbackc(C(model.units[next - 1])), Tr::eof()));
        }
        continue;
      }
      for (size_t i = 0; i < back; ++i) {
        const C c = static_cast<C>(model.units[next - 1]);
        ASSERT_EQ(Tr::to_int_type(c), buf.sputbackc(c));
        --next;
      }
    } else if (kind < 92) {
      const long told = Offset(buf.pubseekoff(0, vek::ios_base::cur, vek::ios_base::in));
      ASSERT_EQ(expected_offset(next), told);
      if (told >= 0) asked.push_back(std::make_pair(told, next));
    } else if (!asked.empty()) {
      const std::pair<long, size_t> to = asked[random() % asked.size()];
      ASSERT_EQ(to.first, Offset(buf.pubseekpos(vek::streampos(to.first), vek::ios_base::in)));
      next = began = furthest = to.second;
      ended_bad = false;
    }
    furthest = std::max(furthest, next);
  }
  for (const std::pair<long, size_t>& to : asked) {
    ASSERT_EQ(to.first, Offset(buf.pubseekpos(vek::streampos(to.first), vek::ios_base::in)));
    const typename Tr::int_type c = buf.sgetc();
    if (to.second < size)
      ASSERT_EQ(model.units[to.second], Unit(Tr::to_char_type(c))) << to.first;
    else
      ASSERT_TRUE(Tr::eq_int_type(c, Tr::eof())) << to.first;
  }
}

const int kBufferSizes[] = {0, 0, -1, 1, 2, 3, 4, 5, 7, 8, 13, 64, 1000};

class CodePageInput : public ::testing::TestWithParam<Page> {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }
  vek_test::TempDir dir_;
};

TEST_P(CodePageInput, DeliversTheFilesCharactersAndPositionsLeadBack) {
  const Page& page = GetParam();
  const Decoder icu(page.icu_name);
  const Repertoire repertoire = RepertoireOf(page, icu);
  ASSERT_FALSE(repertoire.chars.empty());
  const vek::locale loc(("English_United States." + std::to_string(page.number)).c_str());
  const std::string path = dir_.Path("text");
  std::mt19937 random(page.number);
  for (int run = 0; run < 12; ++run) {
    const size_t length = run % 4 == 3 ? 3000 + random() % 3000 : random() % 600;
    const std::string bytes = RandomText(random, page, repertoire, length);
    WriteWholeFile(path, bytes);
    const int mode = random() % 2 ? kBinary : 0;
    const int buffer = kBufferSizes[random() % (sizeof kBufferSizes / sizeof *kBufferSizes)];
    const bool wide = run % 4 != 1;
    SCOPED_TRACE(testing::Message() << "run " << run << (wide ? " wide" : " narrow")
                                    << (mode ? " binary" : " text") << " buffer " << buffer
                                    << ", " << bytes.size() << " bytes");
    if (wide)
      ReadByRandomSteps<unsigned short>(path, loc, mode, buffer,
                                        ModelOf(bytes, mode == 0, &icu), random);
    else
      ReadByRandomSteps<char>(path, loc, mode, buffer, ModelOf(bytes, mode == 0, nullptr), random);
    if (HasFatalFailure()) return;
  }
}

std::string PageName(const testing::TestParamInfo<Page>& info) {
  return std::to_string(info.param.number);
}

INSTANTIATE_TEST_SUITE_P(EveryCodePage, CodePageInput, ::testing::ValuesIn(kPages), PageName);

}  // namespace
