// Unformatted reads compared with the host library's input streams on the same text: random
// sequences of read, readsome, get and getline into arrays and ignore, over random text rich in
// delimiters, with request sizes around the lengths of the buffers' runs. The sources are a
// buffer that hands its text out in runs (or with no get area at all), a string buffer, and a
// file in binary and text mode (vek's text files hold CR LF) with the default, a small and a
// one-character buffer; vek's narrow and wide streams are both held to the host's narrow
// stream over the same bytes.
#include <gtest/gtest.h>
#include <vek/fstream>
#include <vek/istream>
#include <vek/sstream>

#include <algorithm>
#include <fstream>
#include <istream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "filestreams/file_support.h"

namespace {

using vek_test::kBinary;
using vek_test::kIn;

// Hands its text out in runs of a fixed length, or (run 0) with no get area, every character
// through underflow and uflow; over either library's stream buffer.
template <class Base, class C>
class RunSource : public Base {
 public:
  typedef typename Base::int_type int_type;
  typedef typename Base::traits_type traits_type;
  typedef decltype(std::declval<Base&>().in_avail()) size_type;

  RunSource(const std::string& text, size_t run) : run_(run) {
    for (unsigned char c : text) text_.push_back(C(c));
  }

 protected:
  int_type underflow() override {
    if (this->gptr() < this->egptr()) return traits_type::to_int_type(*this->gptr());
    if (next_ >= text_.size()) return traits_type::eof();
    if (run_ == 0) return traits_type::to_int_type(text_[next_]);
    const size_t stop = std::min(next_ + run_, text_.size());
    this->setg(&text_[next_], &text_[next_], text_.data() + stop);
    next_ = stop;
    return traits_type::to_int_type(*this->gptr());
  }
  int_type uflow() override {
    if (run_ != 0) return Base::uflow();
    if (next_ >= text_.size()) return traits_type::eof();
    return traits_type::to_int_type(text_[next_++]);
  }
  // What readsome may take beyond the get area.
  size_type showmanyc() override { return static_cast<size_type>(text_.size() - next_); }

 private:
  size_t run_;
  std::vector<C> text_;
  size_t next_ = 0;
};

enum Kind { kRead, kReadsome, kGet, kGetline, kIgnore, kIgnoreDelim, kKinds };

struct Op {
  Kind kind;
  int n;
  char delim;
};

std::string Describe(const Op& op) {
  static const char* const kNames[] = {"read", "readsome", "get", "getline", "ignore", "ignore"};
  std::string d = std::string(kNames[op.kind]) + "(" + std::to_string(op.n);
  if (op.kind >= kGet && op.kind != kIgnore)
    d += ", " + std::to_string(static_cast<unsigned char>(op.delim));
  return d + ")";
}

// What an operation left behind: the array it was given (as bytes), gcount, the state bits
// (badbit 1, eofbit 2, failbit 4), readsome's result and, for files, tellg.
struct Outcome {
  std::string array;
  long gcount, state, result, position;
  bool operator==(const Outcome& o) const {
    return array == o.array && gcount == o.gcount && state == o.state && result == o.result &&
           position == o.position;
  }
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  std::string shown;
  for (unsigned char c : o.array)
    shown += c >= 32 && c < 127 ? std::string(1, c) : "\\" + std::to_string(c);
  return os << "{\"" << shown << "\" gcount " << o.gcount << " state " << o.state << " result "
            << o.result << " tellg " << o.position << "}";
}

template <class Stream>
long StateBits(const Stream& is) {
  return (is.bad() ? 1 : 0) | (is.eof() ? 2 : 0) | (is.fail() ? 4 : 0);
}

// What is compared besides the characters, gcount and the state.
struct Checks {
  bool position;   // tellg after each operation
  bool read_tail;  // the array past what read delivered, which it must leave alone
};

// Runs one operation; the stream is cleared afterwards so that the next one reads on.
template <class Stream>
Outcome Apply(Stream& is, const Op& op, const Checks& checks) {
  typedef typename Stream::char_type C;
  typedef typename Stream::traits_type T;
  const C delim = C(static_cast<unsigned char>(op.delim));
  const bool stores = op.kind < kIgnore;
  std::vector<C> array(stores ? static_cast<size_t>(op.n) + 1 : 0, C('#'));
  Outcome o = {"", 0, 0, 0, 0};
  switch (op.kind) {
    case kRead:
      is.read(array.data(), op.n);
      break;
    case kReadsome:
      o.result = static_cast<long>(is.readsome(array.data(), op.n));
      break;
    case kGet:
      is.get(array.data(), op.n, delim);
      break;
    case kGetline:
      is.getline(array.data(), op.n, delim);
      break;
    case kIgnore:
      is.ignore(op.n);
      break;
    default:
      is.ignore(op.n, T::to_int_type(delim));
      break;
  }
  for (C c : array) o.array.push_back(static_cast<char>(c));
  o.gcount = static_cast<long>(is.gcount());
  o.state = StateBits(is);
  if (op.kind == kRead && !checks.read_tail) o.array.resize(static_cast<size_t>(o.gcount));
  is.clear();
  if (checks.position) o.position = static_cast<long>(is.tellg());
  return o;
}

// vek's get and ignore stop at a full quota without looking at the next character, where the
// host's look on and set eofbit when the input ends there.
Outcome ExpectedOfVek(Outcome host, const Op& op) {
  const bool full = (op.kind == kGet && host.gcount == op.n - 1) ||
                    ((op.kind == kIgnore || op.kind == kIgnoreDelim) && host.gcount == op.n);
  if (full) host.state &= ~2L;
  return host;
}

// The same operations on a vek stream and a host stream over the same text.
template <class VekStream, class HostStream>
void ExpectSameOutcomes(VekStream& v, HostStream& h, const std::vector<Op>& ops,
                        const Checks& checks = Checks{false, true}) {
  for (size_t i = 0; i < ops.size(); ++i) {
    SCOPED_TRACE("operation " + std::to_string(i) + ": " + Describe(ops[i]));
    const Outcome host = Apply(h, ops[i], checks);
    const Outcome mine = Apply(v, ops[i], checks);
    ASSERT_EQ(ExpectedOfVek(host, ops[i]), mine);
  }
}

// Random text over an alphabet of letters, the delimiters used, a zero byte and (for bytes
// that reach the stream unconverted) 0xFF.
std::string RandomText(std::mt19937& rng, size_t size, bool any_byte) {
  static const char kAlphabet[] = {'a', 'b', 'c', 'd', '\n', ';', '\0', '\xff'};
  std::uniform_int_distribution<int> pick(0, any_byte ? 7 : 6);
  std::string text;
  for (size_t i = 0; i < size; ++i) text += kAlphabet[pick(rng)];
  return text;
}

// A request size: near one of the sizes of interest (the run length, the text size), or any
// size up to a little past the text.
int RandomSize(std::mt19937& rng, const std::vector<int>& interesting, int text_size) {
  std::uniform_int_distribution<int> coin(0, 2);
  if (coin(rng) != 0) {
    const int base =
        interesting[std::uniform_int_distribution<size_t>(0, interesting.size() - 1)(rng)];
    return std::max(0, base + std::uniform_int_distribution<int>(-2, 2)(rng));
  }
  return std::uniform_int_distribution<int>(0, text_size + 8)(rng);
}

// A sequence of operations, ending with a read that takes everything left.
std::vector<Op> RandomOps(std::mt19937& rng, const std::vector<int>& interesting, int text_size,
                          bool with_readsome) {
  static const char kDelims[] = {'\n', ';', 'a', '\0', '\xff'};
  std::uniform_int_distribution<int> kind(0, kKinds - 1);
  std::uniform_int_distribution<int> delim(0, 4);
  std::vector<Op> ops;
  for (int i = 0; i < 12; ++i) {
    Kind k = static_cast<Kind>(kind(rng));
    if (k == kReadsome && !with_readsome) k = kRead;
    int n = RandomSize(rng, interesting, text_size);
    // An array without room for the terminator is refused before anything is read (the
    // host reads on); the read tables hold those cases.
    if ((k == kGet || k == kGetline) && n == 0) n = 1;
    ops.push_back({k, n, kDelims[delim(rng)]});
  }
  ops.push_back({kRead, text_size + 1, 0});
  return ops;
}

template <class C>
class IstreamHostModelTest : public ::testing::Test {};
typedef ::testing::Types<char, unsigned short> CharTypes;
TYPED_TEST_SUITE(IstreamHostModelTest, CharTypes);

TYPED_TEST(IstreamHostModelTest, RunsOfEveryLengthAndNoGetArea) {
  typedef TypeParam C;
  std::mt19937 rng(1234);
  for (size_t run : {0, 1, 2, 3, 5, 8, 64, 1000}) {
    for (int trial = 0; trial < 60; ++trial) {
      SCOPED_TRACE("run " + std::to_string(run) + ", trial " + std::to_string(trial));
      const std::string text =
          RandomText(rng, std::uniform_int_distribution<size_t>(0, 200)(rng), true);
      const int size = static_cast<int>(text.size());
      // What readsome takes depends on how far a stream has looked ahead into the runs; with
      // no get area, or one run for everything, that is the same for both.
      const bool same_avail = run == 0 || run >= text.size();
      const std::vector<Op> ops = RandomOps(rng, {int(run), 2 * int(run), size}, size, same_avail);
      RunSource<vek::basic_streambuf<C>, C> vbuf(text, run);
      RunSource<std::streambuf, char> hbuf(text, run);
      vek::basic_istream<C> v(&vbuf);
      std::istream h(&hbuf);
      ExpectSameOutcomes(v, h, ops);
    }
  }
}

TYPED_TEST(IstreamHostModelTest, StringBuffer) {
  typedef TypeParam C;
  std::mt19937 rng(5678);
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    const std::string text =
        RandomText(rng, std::uniform_int_distribution<size_t>(0, 300)(rng), true);
    const int size = static_cast<int>(text.size());
    vek::basic_string<C> wide;
    for (unsigned char c : text) wide.push_back(C(c));
    vek::basic_istringstream<C> v(wide);
    std::istringstream h(text);
    ExpectSameOutcomes(v, h, RandomOps(rng, {size, size / 2}, size, true));
  }
}

// A file read with the default buffer, a small one (longer requests move straight from the
// file) or a single character, in binary mode (memory views for narrow streams) and text mode.
struct FileShape {
  const char* name;
  int mode;
  int buffer;  // -1: the default; 0: unbuffered
};

const FileShape kFileShapes[] = {
    {"binary", kIn | kBinary, -1},
    {"binary_buffer_16", kIn | kBinary, 16},
    {"binary_unbuffered", kIn | kBinary, 0},
    {"text", kIn, -1},
    {"text_buffer_16", kIn, 16},
    {"text_unbuffered", kIn, 0},
};

// The text as vek's text mode stores it: each LF as CR LF.
std::string WithCrLf(const std::string& text) {
  std::string file;
  for (char c : text) file += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return file;
}

TYPED_TEST(IstreamHostModelTest, Files) {
  typedef TypeParam C;
  vek_test::TempDir dir;
  ASSERT_TRUE(dir.ok());
  const std::string host_path = dir.Path("host"), vek_path = dir.Path("vek");
  std::mt19937 rng(91011);
  C small[16];
  for (const FileShape& shape : kFileShapes) {
    for (int trial = 0; trial < 12; ++trial) {
      SCOPED_TRACE(std::string(shape.name) + ", trial " + std::to_string(trial));
      const bool binary = (shape.mode & kBinary) != 0;
      // The wide classic converter keeps ASCII unchanged.
      const std::string text =
          RandomText(rng, std::uniform_int_distribution<size_t>(0, 12000)(rng), sizeof(C) == 1);
      vek_test::WriteWholeFile(host_path, text);
      vek_test::WriteWholeFile(vek_path, binary ? text : WithCrLf(text));
      const int size = static_cast<int>(text.size());
      vek::basic_ifstream<C> v;
      if (shape.buffer == 0) v.rdbuf()->pubsetbuf(0, 0);
      if (shape.buffer > 0) v.rdbuf()->pubsetbuf(small, shape.buffer);
      v.open(vek_path.c_str(), shape.mode);
      ASSERT_TRUE(v.is_open());
      std::ifstream h(host_path.c_str(), std::ios::binary);
      const std::vector<Op> ops = RandomOps(rng, {4096, 8192, 16, size, size / 2}, size, false);
      // Text positions count the bytes of vek's file, which differ from the host's; wide
      // positions are left to the file buffer's own tests. A text file read straight into the
      // array is translated there, so at the end of the file the array past the count holds
      // bytes of the file.
      const Checks checks = {binary && sizeof(C) == 1, binary};
      ExpectSameOutcomes(v, h, ops, checks);
    }
  }
}

}  // namespace
