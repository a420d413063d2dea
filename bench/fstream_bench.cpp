// File streams writing and reading a 256 MiB file of 63-character lines, in binary and text
// mode, line by line (also with a position query after each line) and in 64 KiB blocks, and
// reading a file of 256 KiB lines into an array, into a string and as words: vek's streams
// against the host library's and plain read/write on a descriptor as the limit. The host has no
// text mode, so its text rows move the same bytes as its binary rows; vek's text files hold CR LF.
#include <benchmark/benchmark.h>

#include <vek/fstream>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr long kTotal = 256L << 20;
constexpr int kLine = 64;  // 63 characters and a LF
constexpr int kLongLine = 256 << 10;
constexpr int kBlock = 64 << 10;
constexpr int kIn = 0x08, kOut = 0x10, kBinary = 0x04;

enum Library { kVek, kHost, kPlain };
// Blocks go through the stream's read/write, or straight to its buffer's sgetn/sputn. Long
// lines are read with getline into an array, with getline into a string, and with >> as
// words (a line is one word).
enum Shape { kLines, kBlocks, kBufferBlocks, kLongLines, kLongStringLines, kLongWords };

bool IsLong(Shape shape) { return shape >= kLongLines; }

const char kText[kLine + 1] = "the quick brown fox jumps over the lazy dog, 0123456789 abcdefg\n";

class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/vek-fstream-bench-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) dir_ = pattern;
  }
  ~Scratch() {
    for (const char* name : {"/lf", "/crlf", "/long-lf", "/long-crlf", "/out"})
      ::unlink((dir_ + name).c_str());
    ::rmdir(dir_.c_str());
  }
  std::string Path(const char* name) const { return dir_ + name; }

  // The file to read: short or long LF lines, or CR LF lines as vek's text mode stores them.
  // Made once, and on the disk before it is timed, so that writing it back does not weigh on
  // the first row that reads it.
  std::string Input(bool crlf, bool long_lines) {
    static const char* const kNames[2][2] = {{"/lf", "/crlf"}, {"/long-lf", "/long-crlf"}};
    const std::string path = Path(kNames[long_lines][crlf]);
    bool& made = made_[long_lines][crlf];
    if (made) return path;
    std::string line = long_lines ? LongLine() : std::string(kText, kLine);
    if (crlf) line.insert(line.size() - 1, 1, '\r');
    std::string block;
    while (block.empty() || block.size() + line.size() <= static_cast<size_t>(kBlock))
      block += line;
    const long per_block = block.size() / line.size();
    const long lines_in_file = kTotal / (long_lines ? kLongLine : kLine);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (long lines = 0; lines < lines_in_file; lines += per_block)
      if (::write(fd, block.data(), block.size()) < 0) ::perror("write");
    ::fsync(fd);
    ::close(fd);
    made = true;
    return path;
  }

 private:
  // A line of kLongLine - 1 letters and digits and a LF: one word.
  static std::string LongLine() {
    std::string line;
    for (int i = 0; i < kLongLine - 1; ++i) line += kText[i % 10 + 45];
    return line + '\n';
  }

  std::string dir_;
  bool made_[2][2] = {};
};

Scratch& TheScratch() {
  static Scratch scratch;
  return scratch;
}

std::vector<char> BlockOfLines() {
  std::vector<char> block(kBlock);
  for (int at = 0; at < kBlock; at += kLine) std::copy(kText, kText + kLine, &block[at]);
  return block;
}

template <class Stream>
void WriteWith(Stream& out, Shape shape, const std::vector<char>& block) {
  if (shape == kLines) {
    for (long n = 0; n < kTotal / kLine; ++n) out.write(kText, kLine);
  } else if (shape == kBufferBlocks) {
    for (long at = 0; at < kTotal; at += kBlock) out.rdbuf()->sputn(block.data(), kBlock);
  } else {
    for (long at = 0; at < kTotal; at += kBlock) out.write(block.data(), kBlock);
  }
}

void PlainWrite(const char* path, Shape shape, const std::vector<char>& block) {
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const char* data = shape == kLines ? kText : block.data();
  const long n = shape == kLines ? kLine : kBlock;
  for (long at = 0; at < kTotal; at += n) benchmark::DoNotOptimize(::write(fd, data, n));
  ::close(fd);
}

void Write(benchmark::State& state, Library lib, bool text, Shape shape) {
  const std::string path = TheScratch().Path("/out");
  const std::vector<char> block = BlockOfLines();
  for (auto _ : state) {
    if (lib == kVek) {
      vek::ofstream out(path.c_str(), kOut | (text ? 0 : kBinary));
      WriteWith(out, shape, block);
    } else if (lib == kHost) {
      std::ofstream out(path.c_str(), std::ios::out | (text ? std::ios::out : std::ios::binary));
      WriteWith(out, shape, block);
    } else {
      PlainWrite(path.c_str(), shape, block);
    }
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}

template <class Stream>
struct StringOf;
template <>
struct StringOf<vek::ifstream> {
  typedef vek::string type;
};
template <>
struct StringOf<std::ifstream> {
  typedef std::string type;
};

// Long lines in strings: getline (the delimiter counts), or words.
template <class Stream>
long ReadStrings(Stream& in, Shape shape) {
  typename StringOf<Stream>::type text;
  long got = 0;
  if (shape == kLongWords) {
    while (in >> text) got += text.size() + 1;
  } else {
    while (getline(in, text)) got += text.size() + 1;
  }
  return got;
}

template <class Stream>
long ReadWith(Stream& in, Shape shape, std::vector<char>& block) {
  long got = 0;
  if (shape == kLongStringLines || shape == kLongWords) return ReadStrings(in, shape);
  if (shape == kLines || shape == kLongLines) {
    while (in.getline(block.data(), block.size())) got += in.gcount();
  } else if (shape == kBufferBlocks) {
    for (long n; (n = in.rdbuf()->sgetn(block.data(), kBlock)) > 0;) got += n;
  } else {
    while (in.read(block.data(), kBlock)) got += in.gcount();
    got += in.gcount();
  }
  return got;
}

long PlainRead(const char* path, Shape shape, std::vector<char>& block) {
  const int fd = ::open(path, O_RDONLY);
  long got = 0;
  // Line by line, plain reads take what a line-oriented reader would buffer: one page.
  const long n = shape == kLines ? 4096 : kBlock;
  for (long r; (r = ::read(fd, block.data(), n)) > 0;) got += r;
  ::close(fd);
  return got;
}

void Read(benchmark::State& state, Library lib, bool text, Shape shape) {
  const std::string path = TheScratch().Input(lib == kVek && text, IsLong(shape));
  // Room for a whole line and its delimiter, as a line reader needs.
  std::vector<char> block(IsLong(shape) ? kLongLine + 1 : kBlock);
  for (auto _ : state) {
    long got;
    if (lib == kVek) {
      vek::ifstream in(path.c_str(), kIn | (text ? 0 : kBinary));
      got = ReadWith(in, shape, block);
    } else if (lib == kHost) {
      std::ifstream in(path.c_str(), std::ios::in | (text ? std::ios::in : std::ios::binary));
      got = ReadWith(in, shape, block);
    } else {
      got = PlainRead(path.c_str(), shape, block);
    }
    benchmark::DoNotOptimize(got);
    if (got < kTotal - kTotal / kLine) state.SkipWithError("short read");
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}

// Line by line with a position query after every line, as a reader that records where each
// line starts does: vek's text queries count the line ends from the position asked last.
template <class Stream>
long ReadTellingEachLine(Stream& in, std::vector<char>& block) {
  long last = 0;
  while (in.getline(block.data(), kBlock)) last = static_cast<long>(in.tellg());
  return last;
}

void ReadTelling(benchmark::State& state, Library lib, bool text) {
  const std::string path = TheScratch().Input(lib == kVek && text, false);
  std::vector<char> block(kBlock);
  for (auto _ : state) {
    long last;
    if (lib == kVek) {
      vek::ifstream in(path.c_str(), kIn | (text ? 0 : kBinary));
      last = ReadTellingEachLine(in, block);
    } else {
      std::ifstream in(path.c_str(), std::ios::in | (text ? std::ios::in : std::ios::binary));
      last = ReadTellingEachLine(in, block);
    }
    benchmark::DoNotOptimize(last);
    if (last <= 0) state.SkipWithError("no position");
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}

#define VEK_FILE_ROWS(Fn, mode, text, shape)               \
  BENCHMARK_CAPTURE(Fn, mode##_vek, kVek, text, shape)     \
      ->Unit(benchmark::kMillisecond)                      \
      ->Iterations(3);                                     \
  BENCHMARK_CAPTURE(Fn, mode##_host, kHost, text, shape)   \
      ->Unit(benchmark::kMillisecond)                      \
      ->Iterations(3);                                     \
  BENCHMARK_CAPTURE(Fn, mode##_plain, kPlain, text, shape) \
      ->Unit(benchmark::kMillisecond)                      \
      ->Iterations(3)

VEK_FILE_ROWS(Write, binary_lines, false, kLines);
VEK_FILE_ROWS(Write, binary_blocks, false, kBlocks);
VEK_FILE_ROWS(Write, text_lines, true, kLines);
VEK_FILE_ROWS(Write, text_blocks, true, kBlocks);
VEK_FILE_ROWS(Write, binary_sputn, false, kBufferBlocks);
VEK_FILE_ROWS(Write, text_sputn, true, kBufferBlocks);
VEK_FILE_ROWS(Read, binary_lines, false, kLines);
VEK_FILE_ROWS(Read, binary_blocks, false, kBlocks);
VEK_FILE_ROWS(Read, text_lines, true, kLines);
VEK_FILE_ROWS(Read, text_blocks, true, kBlocks);
VEK_FILE_ROWS(Read, binary_sgetn, false, kBufferBlocks);
VEK_FILE_ROWS(Read, text_sgetn, true, kBufferBlocks);
VEK_FILE_ROWS(Read, binary_long_lines, false, kLongLines);
VEK_FILE_ROWS(Read, text_long_lines, true, kLongLines);
VEK_FILE_ROWS(Read, binary_long_string_lines, false, kLongStringLines);
VEK_FILE_ROWS(Read, text_long_string_lines, true, kLongStringLines);
VEK_FILE_ROWS(Read, binary_long_words, false, kLongWords);
VEK_FILE_ROWS(Read, text_long_words, true, kLongWords);
BENCHMARK_CAPTURE(ReadTelling, binary_vek, kVek, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadTelling, binary_host, kHost, false)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(ReadTelling, text_vek, kVek, true)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(ReadTelling, text_host, kHost, true)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
