// Arbitrary bytes through the named wide code conversion of code pages 932 and 1252, in pieces
// and output room the input chooses. Every result keeps its positions inside the buffers, a
// piece that ends after a lead byte resumes there, and what was read converts back: to the
// same bytes in the single-byte code page, to the same characters in the double-byte one.
#include <vek/locale>

#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_input.h"

namespace {

typedef vek::codecvt<unsigned short, char, int> Codecvt;
typedef vek::codecvt_base Base;

const Codecvt& FacetOf(const char* name) {
  static const vek::locale japanese("Japanese_Japan.932");
  static const vek::locale western("English_United States.1252");
  return vek::use_facet<Codecvt>(name[0] == 'J' ? japanese : western);
}

// Reads all of `bytes` in pieces of at most `piece` bytes into at most `room` characters at a
// time; stops at the first invalid character. Returns the bytes consumed.
size_t ReadInPieces(const Codecvt& cvt, const std::string& bytes, size_t piece, size_t room,
                    std::vector<unsigned short>& wide) {
  int state = 0;
  size_t done = 0;
  while (done < bytes.size()) {
    const char* from = bytes.data() + done;
    const char* from_end = from + std::min(piece, bytes.size() - done);
    const char* from_next = nullptr;
    std::vector<unsigned short> out(room + 1, 0xDEAD);
    unsigned short* to_next = nullptr;
    const int before = state;
    const Base::result r =
        cvt.in(state, from, from_end, from_next, out.data(), out.data() + room, to_next);
    VEK_FUZZ_CHECK(state == before);  // the public call works on a copy of the state
    VEK_FUZZ_CHECK(from_next >= from && from_next <= from_end);
    VEK_FUZZ_CHECK(to_next >= out.data() && to_next <= out.data() + room);
    VEK_FUZZ_CHECK(out[room] == 0xDEAD);
    VEK_FUZZ_CHECK(r == Base::ok || r == Base::partial || r == Base::error);
    if (r == Base::ok) VEK_FUZZ_CHECK(from_next == from_end);
    wide.insert(wide.end(), out.data(), to_next);
    done = static_cast<size_t>(from_next - bytes.data());
    if (r == Base::error) break;
    // A partial result with room left means the piece ended after a lead byte.
    if (r == Base::partial && to_next != out.data() + room) {
      VEK_FUZZ_CHECK(from_next == from_end - 1);
      if (from_end == bytes.data() + bytes.size()) break;  // the input ends there
      if (from_next == from) ++piece;  // a one-byte piece holds only the lead byte
    }
  }
  return done;
}

std::string WriteAll(const Codecvt& cvt, const std::vector<unsigned short>& wide) {
  std::string bytes(wide.size() * 2 + 1, '\0');
  int state = 0;
  const unsigned short* from_next = nullptr;
  char* to_next = nullptr;
  const Base::result r = cvt.out(state, wide.data(), wide.data() + wide.size(), from_next,
                                 &bytes[0], &bytes[0] + bytes.size(), to_next);
  VEK_FUZZ_CHECK(r == Base::ok);
  VEK_FUZZ_CHECK(from_next == wide.data() + wide.size());
  char unshifted[4];
  char* unshift_next = nullptr;
  VEK_FUZZ_CHECK(cvt.unshift(state, unshifted, unshifted + 4, unshift_next) == Base::noconv);
  bytes.resize(static_cast<size_t>(to_next - bytes.data()));
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vek_fuzz::FuzzInput in(data, size);
  const bool double_byte = in.Pick(2) == 0;
  const Codecvt& cvt = FacetOf(double_byte ? "Japanese" : "English");
  const size_t piece = 1 + in.Pick(16);
  const size_t room = 1 + in.Pick(16);
  const std::string bytes = in.Rest();
  VEK_FUZZ_CHECK(cvt.max_length() == (double_byte ? 2 : 1));
  VEK_FUZZ_CHECK(cvt.encoding() == (double_byte ? -1 : 1));
  int state = 0;
  VEK_FUZZ_CHECK(cvt.length(state, bytes.data(), bytes.data() + bytes.size(), 3) ==
                 static_cast<int>(std::min<size_t>(bytes.size(), 3)));

  std::vector<unsigned short> wide;
  const size_t read = ReadInPieces(cvt, bytes, piece, room, wide);
  const std::string written = WriteAll(cvt, wide);
  if (double_byte) {
    std::vector<unsigned short> again;
    VEK_FUZZ_CHECK(ReadInPieces(cvt, written, written.size() + 1, written.size() + 1, again) ==
                   written.size());
    VEK_FUZZ_CHECK(again == wide);
  } else {
    VEK_FUZZ_CHECK(written == bytes.substr(0, read));
  }
  return 0;
}
