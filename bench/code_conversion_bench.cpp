// Wide file streams through named code pages: vek's wifstream reading and wofstream writing a
// 64 MiB file of text in 1252, 932, 936, 949, 950 and UTF-8, beside glibc's iconv converting
// the same bytes to UTF-16 (and back), and for UTF-8 beside the host's UTF-8/UTF-16 facet in a
// host basic_filebuf<char16_t>, the host's own equivalent of a wide file stream over UTF-8.
// Throughput counts the file's bytes: those read, or those written.
#include <benchmark/benchmark.h>

#include <vek/fstream>
#include <vek/locale>

#include <fcntl.h>
#include <iconv.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <codecvt>
#include <cstring>
#include <fstream>
#include <locale>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr long kTotal = 64L << 20;
constexpr int kBlock = 64 << 10;  // characters per read or write call

struct Page {
  const char* locale;
  const char* iconv_name;
  // Byte ranges of the characters the text is made of, beside ASCII words.
  int lead_low, lead_high, trail_low, trail_high;  // trail 0: single bytes lead_low..lead_high
};

const std::map<int, Page> kPages = {
    {1252, {"German_Germany.1252", "CP1252", 0xC0, 0xFF, 0, 0}},
    {932, {"Japanese_Japan.932", "CP932", 0x88, 0x9F, 0x40, 0xFC}},
    {936, {"Chinese (Simplified)_People's Republic of China.936", "GBK", 0xB0, 0xF7, 0xA1, 0xFE}},
    {949, {"Korean_Korea.949", "CP949", 0xB0, 0xC8, 0xA1, 0xFE}},
    {950, {"Chinese (Traditional)_Taiwan.950", "BIG5", 0xA4, 0xC6, 0xA1, 0xFE}},
    {65001, {"German_Germany.65001", "UTF-8", 0, 0, 0, 0}},
};

// Whether iconv reads the bytes as exactly one character.
bool IsOneCharacter(iconv_t cd, const char* bytes, size_t n) {
  char* in = const_cast<char*>(bytes);
  char out[8];
  char* to = out;
  size_t in_left = n, out_left = sizeof out;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  return iconv(cd, &in, &in_left, &to, &out_left) != static_cast<size_t>(-1) && in_left == 0 &&
         to - out == 2;
}

// The characters of a page's text, each as its bytes.
std::vector<std::string> Characters(const Page& page) {
  std::vector<std::string> chars;
  if (page.lead_low == 0) {  // UTF-8: two-, three- and four-byte characters
    for (const char* c : {"\xC3\xA4", "\xC3\xB6", "\xC3\x9F", "\xE2\x82\xAC", "\xE6\x97\xA5",
                          "\xE8\xAA\x9E", "\xF0\x9F\x98\x80", "\xF0\x9D\x84\x9E"})
      chars.push_back(c);
    return chars;
  }
  iconv_t cd = iconv_open("UTF-16LE", page.iconv_name);
  for (int lead = page.lead_low; lead <= page.lead_high; ++lead) {
    if (page.trail_low == 0) {
      const std::string one(1, static_cast<char>(lead));
      if (IsOneCharacter(cd, one.data(), 1)) chars.push_back(one);
      continue;
    }
    for (int trail = page.trail_low; trail <= page.trail_high; ++trail) {
      const std::string two{static_cast<char>(lead), static_cast<char>(trail)};
      if (IsOneCharacter(cd, two.data(), 2)) chars.push_back(two);
    }
  }
  iconv_close(cd);
  return chars;
}

// Lines of a few ASCII words and runs of the page's characters, to about kTotal bytes.
std::string MakeText(const Page& page) {
  const std::vector<std::string> chars = Characters(page);
  std::string block;
  unsigned next = 0;
  while (block.size() < (1u << 20)) {
    block += "text 42, ";
    for (int i = 0; i < 12; ++i) {
      next = next * 1103515245u + 12345u;
      block += chars[(next >> 8) % chars.size()];
    }
    block += '\n';
  }
  std::string text;
  while (text.size() + block.size() <= static_cast<size_t>(kTotal)) text += block;
  return text;
}

class Files {
 public:
  Files() {
    char pattern[] = "/tmp/vek-code-conversion-bench-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) dir_ = pattern;
  }
  ~Files() {
    for (const auto& made : made_) ::unlink(made.second.c_str());
    ::unlink(Output().c_str());
    ::rmdir(dir_.c_str());
  }
  // The input file of a code page, made once.
  const std::string& Input(int code_page) {
    std::string& path = made_[code_page];
    if (!path.empty()) return path;
    path = dir_ + "/" + std::to_string(code_page);
    const std::string text = MakeText(kPages.at(code_page));
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
      ::perror("write");
    ::close(fd);
    return path;
  }
  std::string Output() const { return dir_ + "/out"; }

 private:
  std::string dir_;
  std::map<int, std::string> made_;
};

Files& TheFiles() {
  static Files files;
  return files;
}

long FileSize(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  const long size = ::lseek(fd, 0, SEEK_END);
  ::close(fd);
  return size;
}

// The whole file as UTF-16, through iconv.
std::vector<unsigned short> WideText(int code_page) {
  const std::string& path = TheFiles().Input(code_page);
  std::string bytes(FileSize(path), '\0');
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (::read(fd, &bytes[0], bytes.size()) != static_cast<ssize_t>(bytes.size())) ::perror("read");
  ::close(fd);
  std::vector<unsigned short> wide(bytes.size());
  iconv_t cd = iconv_open("UTF-16LE", kPages.at(code_page).iconv_name);
  char* in = &bytes[0];
  char* to = reinterpret_cast<char*>(wide.data());
  size_t in_left = bytes.size(), out_left = wide.size() * 2;
  iconv(cd, &in, &in_left, &to, &out_left);
  iconv_close(cd);
  wide.resize((reinterpret_cast<unsigned short*>(to) - wide.data()));
  return wide;
}

// The text the write rows write: that of the file, with each character above U+FFFF replaced by
// U+20AC. A file stream buffer hands its converter a put area that may end between the two
// units of a pair, which neither vek's nor the host's buffer gets past.
std::vector<unsigned short> WritableText(int code_page) {
  std::vector<unsigned short> wide = WideText(code_page);
  std::vector<unsigned short> text;
  text.reserve(wide.size());
  for (size_t i = 0; i < wide.size(); ++i) {
    const bool pair = (wide[i] & 0xFC00) == 0xD800;
    text.push_back(pair ? 0x20AC : wide[i]);
    i += pair;
  }
  return text;
}

// Reads an open wide stream to its end in blocks.
template <class Stream, class Char>
void ReadToEnd(benchmark::State& state, Stream& in, std::vector<Char>& block) {
  long got = 0;
  while (in.read(block.data(), kBlock)) got += in.gcount();
  got += in.gcount();
  if (got == 0 || !in.eof()) state.SkipWithError("the file did not convert");
  benchmark::DoNotOptimize(got);
}

void VekRead(benchmark::State& state, int code_page) {
  const std::string& path = TheFiles().Input(code_page);
  const vek::locale loc(kPages.at(code_page).locale);
  std::vector<unsigned short> block(kBlock);
  for (auto _ : state) {
    vek::wifstream in;
    in.imbue(loc);
    in.open(path.c_str(), 0x08 | 0x04);
    ReadToEnd(state, in, block);
  }
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void IconvRead(benchmark::State& state, int code_page) {
  const std::string& path = TheFiles().Input(code_page);
  std::vector<char> bytes(kBlock);
  std::vector<char> wide(4 * kBlock);
  for (auto _ : state) {
    iconv_t cd = iconv_open("UTF-16LE", kPages.at(code_page).iconv_name);
    const int fd = ::open(path.c_str(), O_RDONLY);
    size_t pending = 0;
    for (ssize_t r; (r = ::read(fd, bytes.data() + pending, kBlock - pending)) > 0;) {
      char* in = bytes.data();
      size_t in_left = pending + r;
      char* to = wide.data();
      size_t out_left = wide.size();
      if (iconv(cd, &in, &in_left, &to, &out_left) == static_cast<size_t>(-1) && errno != EINVAL)
        state.SkipWithError("iconv failed");
      std::memmove(bytes.data(), in, in_left);
      pending = in_left;
      benchmark::DoNotOptimize(wide.data());
    }
    ::close(fd);
    iconv_close(cd);
  }
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}

typedef std::basic_ifstream<char16_t> HostIn;
typedef std::basic_ofstream<char16_t> HostOut;
std::locale HostUtf8() {
  return std::locale(std::locale::classic(), new std::codecvt_utf8_utf16<char16_t>);
}

void HostUtf8Read(benchmark::State& state) {
  const std::string& path = TheFiles().Input(65001);
  std::vector<char16_t> block(kBlock);
  for (auto _ : state) {
    HostIn in;
    in.imbue(HostUtf8());
    in.open(path, std::ios::in | std::ios::binary);
    ReadToEnd(state, in, block);
  }
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void VekWrite(benchmark::State& state, int code_page) {
  const std::vector<unsigned short> wide = WritableText(code_page);
  const vek::locale loc(kPages.at(code_page).locale);
  const std::string path = TheFiles().Output();
  for (auto _ : state) {
    vek::wofstream out;
    out.imbue(loc);
    out.open(path.c_str(), 0x10 | 0x04);
    for (size_t at = 0; at < wide.size(); at += kBlock)
      out.write(wide.data() + at, std::min<size_t>(kBlock, wide.size() - at));
    out.close();
    if (!out) state.SkipWithError("the text did not convert");
  }
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void IconvWrite(benchmark::State& state, int code_page) {
  const std::vector<unsigned short> wide = WritableText(code_page);
  const std::string path = TheFiles().Output();
  std::vector<char> bytes(4 * kBlock);
  for (auto _ : state) {
    iconv_t cd = iconv_open(kPages.at(code_page).iconv_name, "UTF-16LE");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (size_t at = 0; at < wide.size(); at += kBlock) {
      char* in = reinterpret_cast<char*>(const_cast<unsigned short*>(wide.data() + at));
      size_t in_left = 2 * std::min<size_t>(kBlock, wide.size() - at);
      char* to = bytes.data();
      size_t out_left = bytes.size();
      iconv(cd, &in, &in_left, &to, &out_left);
      if (::write(fd, bytes.data(), to - bytes.data()) < 0) state.SkipWithError("write failed");
    }
    ::close(fd);
    iconv_close(cd);
  }
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}

// The limit of every write row: the file's bytes written as they are, in blocks of the given
// size (4 KiB is what a file stream buffer writes at a time).
void PlainWrite(benchmark::State& state, int code_page, int block) {
  const std::string& input = TheFiles().Input(code_page);
  std::string bytes(FileSize(input), '\0');
  const int in = ::open(input.c_str(), O_RDONLY);
  if (::read(in, &bytes[0], bytes.size()) != static_cast<ssize_t>(bytes.size())) ::perror("read");
  ::close(in);
  const std::string path = TheFiles().Output();
  for (auto _ : state) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (size_t at = 0; at < bytes.size(); at += block)
      if (::write(fd, bytes.data() + at, std::min<size_t>(block, bytes.size() - at)) < 0)
        state.SkipWithError("write failed");
    ::close(fd);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void HostUtf8Write(benchmark::State& state) {
  const std::vector<unsigned short> wide = WritableText(65001);
  const std::u16string text(wide.begin(), wide.end());
  const std::string path = TheFiles().Output();
  for (auto _ : state) {
    HostOut out;
    out.imbue(HostUtf8());
    out.open(path, std::ios::out | std::ios::binary);
    for (size_t at = 0; at < text.size(); at += kBlock)
      out.write(text.data() + at, std::min<size_t>(kBlock, text.size() - at));
    out.close();
    if (!out) state.SkipWithError("the text did not convert");
  }
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void Register() {
  for (int code_page : {1252, 932, 936, 949, 950, 65001}) {
    const std::string cp = std::to_string(code_page);
    benchmark::RegisterBenchmark(("read/vek/" + cp).c_str(), VekRead, code_page);
    benchmark::RegisterBenchmark(("read/iconv/" + cp).c_str(), IconvRead, code_page);
  }
  benchmark::RegisterBenchmark("read/host_codecvt_utf8_utf16/65001", HostUtf8Read);
  for (int code_page : {1252, 932, 936, 949, 950, 65001}) {
    const std::string cp = std::to_string(code_page);
    benchmark::RegisterBenchmark(("write/vek/" + cp).c_str(), VekWrite, code_page);
    benchmark::RegisterBenchmark(("write/iconv/" + cp).c_str(), IconvWrite, code_page);
  }
  benchmark::RegisterBenchmark("write/host_codecvt_utf8_utf16/65001", HostUtf8Write);
  benchmark::RegisterBenchmark("write/plain_4KiB_blocks/65001", PlainWrite, 65001, 4 << 10);
  benchmark::RegisterBenchmark("write/plain_64KiB_blocks/65001", PlainWrite, 65001, 64 << 10);
}

}  // namespace

int main(int argc, char** argv) {
  Register();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
