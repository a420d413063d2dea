// The file layer's byte traffic in blocks of 4096, as a file buffer drives it: text mode (CR LF
// translation) and binary mode against plain read/write on the same descriptor as the limit.
// 16 MiB of 63-character lines in a private directory under /tmp.
#include <benchmark/benchmark.h>

#include <vek/fstream>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int kBlock = 4096;
constexpr long kTotal = 16L << 20;
constexpr int kIn = 0x08, kOut = 0x10, kBinary = 0x04;

// Lines of 63 characters and a LF; with `crlf` each LF is preceded by a CR, as text mode
// stores it.
std::string Lines(bool crlf) {
  std::string data;
  data.reserve(kTotal + kTotal / 32);
  while (static_cast<long>(data.size()) < kTotal) {
    data.append("the quick brown fox jumps over the lazy dog, 0123456789 abcdefg");
    if (crlf) data += '\r';
    data += '\n';
  }
  return data;
}

class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/vek-bench-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) dir_ = pattern;
    path_ = dir_ + "/data";
  }
  ~Scratch() {
    ::unlink(path_.c_str());
    ::rmdir(dir_.c_str());
  }
  const char* path() const { return path_.c_str(); }
  void Fill(const std::string& bytes) const {
    const int fd = ::open(path(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0 && ::write(fd, bytes.data(), bytes.size()) < 0) ::perror("write");
    ::close(fd);
  }

 private:
  std::string dir_, path_;
};

int FdOf(const vek::_Filebuf_base& f) {
  return static_cast<int>(reinterpret_cast<std::intptr_t>(f.__get_fd()));
}

// Writes the lines with the layer (text or binary mode) or with write(2).
void Write(benchmark::State& state, int mode, bool plain) {
  Scratch scratch;
  std::string data = Lines(false);
  for (auto _ : state) {
    vek::_Filebuf_base f;
    f._M_open(scratch.path(), kOut | mode);
    for (long at = 0; at < kTotal; at += kBlock) {
      if (plain) {
        benchmark::DoNotOptimize(::write(FdOf(f), &data[at], kBlock));
      } else {
        benchmark::DoNotOptimize(f._M_write(&data[at], kBlock));
      }
    }
    f._M_close();
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}

// Reads the file (CR LF lines for text mode) with the layer or with read(2).
void Read(benchmark::State& state, int mode, bool plain) {
  Scratch scratch;
  scratch.Fill(Lines(mode != kBinary));
  std::vector<char> block(kBlock);
  for (auto _ : state) {
    vek::_Filebuf_base f;
    f._M_open(scratch.path(), kIn | mode);
    long got = 0;
    for (long n;
         (n = plain ? ::read(FdOf(f), block.data(), kBlock) : f._M_read(block.data(), kBlock)) > 0;)
      got += n;
    benchmark::DoNotOptimize(got);
    f._M_close();
  }
  state.SetBytesProcessed(state.iterations() * kTotal);
}

BENCHMARK_CAPTURE(Write, text_vek, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, binary_vek, kBinary, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Write, plain_write, kBinary, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, text_vek, 0, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, binary_vek, kBinary, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Read, plain_read, kBinary, true)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
