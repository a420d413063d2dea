// File streams writing and reading a 256 MiB file of 63-character lines, in binary and text
// mode, line by line (also with a position query after each line) and in 64 KiB blocks: vek's
// streams against the host library's and plain read/write on a descriptor as the limit. The host
// has no text mode, so its text rows move the same bytes as its binary rows; vek's text files hold
// CR LF.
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
constexpr int kBlock = 64 << 10;
constexpr int kIn = 0x08, kOut = 0x10, kBinary = 0x04;

enum Library { kVek, kHost, kPlain };
// Blocks go through the stream's read/write, or straight to its buffer's sgetn/sputn.
enum Shape { kLines, kBlocks, kBufferBlocks };

const char kText[kLine + 1] = "the quick brown fox jumps over the lazy dog, 0123456789 abcdefg\n";

class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/vek-fstream-bench-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) dir_ = pattern;
  }
  ~Scratch() {
    for (const char* name : {"/lf", "/crlf", "/out"}) ::unlink((dir_ + name).c_str());
    ::rmdir(dir_.c_str());
  }
  std::string Path(const char* name) const { return dir_ + name; }

  // The file to read: LF lines, or CR LF lines as vek's text mode stores them. Made once.
  std::string Input(bool crlf) {
    const std::string path = Path(crlf ? "/crlf" : "/lf");
    bool& made = crlf ? made_crlf_ : made_lf_;
    if (made) return path;
    std::string line(kText, kLine);
    if (crlf) line.insert(kLine - 1, 1, '\r');
    std::string block;
    while (block.size() + line.size() <= static_cast<size_t>(kBlock)) block += line;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (long lines = 0; lines < kTotal / kLine; lines += block.size() / line.size())
      if (::write(fd, block.data(), block.size()) < 0) ::perror("write");
    ::close(fd);
    made = true;
    return path;
  }

 private:
  std::string dir_;
  bool made_lf_ = false, made_crlf_ = false;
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
long ReadWith(Stream& in, Shape shape, std::vector<char>& block) {
  long got = 0;
  if (shape == kLines) {
    while (in.getline(block.data(), kBlock)) got += in.gcount();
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
  const std::string path = TheScratch().Input(lib == kVek && text);
  std::vector<char> block(kBlock);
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
// line starts does: vek's text queries find the line ends in the file.
template <class Stream>
long ReadTellingEachLine(Stream& in, std::vector<char>& block) {
  long last = 0;
  while (in.getline(block.data(), kBlock)) last = static_cast<long>(in.tellg());
  return last;
}

void ReadTelling(benchmark::State& state, Library lib, bool text) {
  const std::string path = TheScratch().Input(lib == kVek && text);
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
