// Arbitrary file contents read through basic_filebuf in text mode, with a chosen buffer size
// and a chosen mix of reads: the narrow buffer delivers exactly the bytes before the first
// Ctrl-Z with every CR LF turned into LF, whatever the buffer and block boundaries; put-back
// gives back what was read; binary mode delivers the file as it is; wide buffers over the
// classic and two named code conversions read no more characters than there are bytes.
#include <vek/fstream>
#include <vek/locale>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz_input.h"
#include "fuzz_scratch_file.h"

namespace {

using vek::ios_base;

// A file of this process, written for each input and removed after it.
const char* ScratchFile() {
  static const std::string path = vek_fuzz::ScratchPath("vek_filebuf_fuzz");
  return path.c_str();
}

void WriteFile(const std::string& bytes) { vek_fuzz::WriteScratchFile(ScratchFile(), bytes); }

// What a text-mode read delivers: the bytes before the first Ctrl-Z, CR LF becoming LF.
std::string TextModeView(const std::string& bytes) {
  const std::string data = bytes.substr(0, bytes.find('\x1A'));
  std::string out;
  for (size_t i = 0; i < data.size(); ++i)
    if (!(data[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) out += data[i];
  return out;
}

// Reads the whole buffer with the operations the input chooses, checking each against the
// expected characters.
void ReadChecked(vek::filebuf& buf, const std::string& expected, vek_fuzz::FuzzInput& ops) {
  typedef vek::char_traits<char> Tr;
  size_t at = 0;
  for (int step = 0; step < 100000; ++step) {
    switch (ops.Pick(4)) {
      case 0: {
        const int c = buf.sbumpc();
        if (at == expected.size()) {
          VEK_FUZZ_CHECK(c == Tr::eof());
          return;
        }
        VEK_FUZZ_CHECK(c == Tr::to_int_type(expected[at]));
        ++at;
        break;
      }
      case 1: {
        const int c = buf.sgetc();
        if (at == expected.size())
          VEK_FUZZ_CHECK(c == Tr::eof());
        else
          VEK_FUZZ_CHECK(c == Tr::to_int_type(expected[at]));
        break;
      }
      case 2: {
        char chunk[300];
        const size_t want = 1 + ops.Byte();
        const size_t got = static_cast<size_t>(buf.sgetn(chunk, static_cast<int>(want)));
        VEK_FUZZ_CHECK(got == std::min(want, expected.size() - at));
        VEK_FUZZ_CHECK(std::string(chunk, got) == expected.substr(at, got));
        at += got;
        if (got == 0) return;
        break;
      }
      default: {
        const int c = buf.sungetc();
        if (c == Tr::eof()) break;  // no room to put back here: nothing moved
        VEK_FUZZ_CHECK(at > 0);
        --at;
        VEK_FUZZ_CHECK(c == Tr::to_int_type(expected[at]));
        break;
      }
    }
  }
}

void ReadNarrow(ios_base::openmode mode, const std::string& expected, size_t buffer_size,
                vek_fuzz::FuzzInput& ops) {
  vek::filebuf buf;
  std::vector<char> storage(buffer_size + 1);
  if (buffer_size > 0) buf.pubsetbuf(storage.data(), static_cast<int>(buffer_size));
  VEK_FUZZ_CHECK(buf.open(ScratchFile(), mode) == &buf);
  ReadChecked(buf, expected, ops);
  VEK_FUZZ_CHECK(buf.close() == &buf);
}

void ReadWide(const vek::locale& loc, size_t bytes_in_view) {
  vek::wfilebuf buf;
  buf.pubimbue(loc);
  VEK_FUZZ_CHECK(buf.open(ScratchFile(), ios_base::in) == &buf);
  size_t count = 0;
  while (buf.sbumpc() != vek::char_traits<unsigned short>::eof()) {
    ++count;
    VEK_FUZZ_CHECK(count <= bytes_in_view);
  }
  buf.close();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vek_fuzz::FuzzInput in(data, size);
  // A buffer of the default size (0) or of 1 to 63 characters, so that blocks end anywhere.
  const size_t buffer_size = in.Pick(64);
  const unsigned wide_locale = in.Pick(4);
  const size_t op_bytes = in.Pick(32);
  std::string ops_text;
  for (size_t i = 0; i < op_bytes; ++i) ops_text += static_cast<char>(in.Byte());
  const std::string bytes = in.Rest();
  WriteFile(bytes);

  const std::string view = TextModeView(bytes);
  vek_fuzz::FuzzInput text_ops(reinterpret_cast<const uint8_t*>(ops_text.data()), ops_text.size());
  ReadNarrow(ios_base::in, view, buffer_size, text_ops);
  vek_fuzz::FuzzInput binary_ops(reinterpret_cast<const uint8_t*>(ops_text.data()),
                                 ops_text.size());
  ReadNarrow(ios_base::in | ios_base::binary, bytes, buffer_size, binary_ops);
  if (wide_locale < 3) {
    static const vek::locale locales[] = {vek::locale::classic(),
                                          vek::locale("English_United States.1252"),
                                          vek::locale("Japanese_Japan.932")};
    ReadWide(locales[wide_locale], view.size());
  }
  std::remove(ScratchFile());
  return 0;
}
