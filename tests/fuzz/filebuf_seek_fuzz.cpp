// Random reads, put-backs, position queries and seeks on a file buffer over arbitrary file
// contents (CR, LF, CR LF and Ctrl-Z mixes, bytes of 0x80 and above), text or binary, narrow
// or wide with the classic conversion, with a chosen buffer size, checked against a model
// that tracks the byte offset of every character: a query with nothing put back is the
// offset of the next character; one with characters put back lies between the start and that
// offset and changes nothing that is read next; seeking to a position a query gave reads the
// character that followed it; binary seeks relative to the current position land where the
// offsets say.
#include <vek/fstream>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "fuzz_input.h"
#include "fuzz_scratch_file.h"

namespace {

using vek::ios_base;

#define SEEK_FUZZ_CHECK(cond, ...)                                                       \
  do {                                                                                   \
    if (!(cond)) {                                                                       \
      __builtin_fprintf(stderr, "%s:%d: check failed: %s: ", __FILE__, __LINE__, #cond); \
      __builtin_fprintf(stderr, __VA_ARGS__);                                            \
      __builtin_fprintf(stderr, "\n");                                                   \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

const char* ScratchFile() {
  static const std::string path = vek_fuzz::ScratchPath("vek_filebuf_seek_fuzz");
  return path.c_str();
}

void WriteFile(const std::string& bytes) { vek_fuzz::WriteScratchFile(ScratchFile(), bytes); }

// A character as input delivers it and the offset of its first byte in the file; the last
// entry stands for the end, at the offset where the data ends.
struct Placed {
  char c;
  long offset;
};

std::vector<Placed> Model(const std::string& bytes, bool text) {
  std::vector<Placed> out;
  size_t i = 0;
  for (; i < bytes.size() && !(text && bytes[i] == '\x1A'); ++i) {
    const bool pair = text && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    out.push_back({pair ? '\n' : bytes[i], static_cast<long>(i)});
    if (pair) ++i;
  }
  out.push_back({'\0', static_cast<long>(i)});
  return out;
}

long Offset(vek::streampos pos) { return static_cast<long>(vek::streamoff(pos)); }

// One run of operations over an open buffer. The model of what is read next: the characters
// put back (last one first), then the file's characters from index `at_`. `read_` lists the
// characters read since the last put-back or seek, each with whether it came from the file,
// so that a character given back with sungetc is known.
template <class C>
class Session {
  typedef vek::char_traits<C> Tr;
  typedef typename Tr::int_type Int;

 public:
  Session(vek::basic_filebuf<C>& buf, const std::vector<Placed>& model, bool binary,
          vek_fuzz::FuzzInput& ops)
      : buf_(buf), model_(model), binary_(binary), ops_(ops) {}

  void Run() {
    for (int step = 0; step < 4000 && !lost_; ++step) {
      step_ = step;
      switch (ops_.Pick(9)) {
        case 0:
        case 1:
          Read();
          break;
        case 2:
          Peek();
          break;
        case 3:
          ReadBlock();
          break;
        case 4:
          Unget();
          break;
        case 5:
          PutBack();
          break;
        case 6:
          Query();
          break;
        case 7:
          SeekToAnEarlierPosition();
          break;
        default:
          SeekRelative();
          break;
      }
      if (ops_.Rest().empty() && step > 0 && at_ + 1 >= model_.size() && pending_.empty()) break;
    }
  }

 private:
  static Int AsInput(char c) {
    return sizeof(C) == 1 ? Tr::to_int_type(static_cast<C>(c))
                          : Tr::to_int_type(static_cast<C>(static_cast<signed char>(c)));
  }
  bool AtEnd() const { return pending_.empty() && at_ + 1 == model_.size(); }

  // Once the put-back characters are used up, the buffer goes back to the characters it held
  // before them, and what sungetc gives back from there is the file's: the model forgets the
  // put-back characters it read.
  void LeavePutBackCharacters() {
    for (size_t i = read_.size(); i-- > 0;)
      if (!read_[i].from_file) {
        read_.erase(read_.begin(), read_.begin() + static_cast<long>(i) + 1);
        return;
      }
  }

  // The next character the model says is read, taking it.
  Int TakeExpected() {
    if (!pending_.empty()) {
      const Int c = pending_.back();
      pending_.pop_back();
      read_.push_back({c, false});
      return c;
    }
    LeavePutBackCharacters();
    const Int c = AsInput(model_[at_++].c);
    read_.push_back({c, true});
    return c;
  }

  void Read() {
    const bool end = AtEnd();
    const Int got = buf_.sbumpc();
    if (end) {
      LeavePutBackCharacters();
      SEEK_FUZZ_CHECK(Tr::eq_int_type(got, Tr::eof()), "step %d: read past the end", step_);
      return;
    }
    const Int want = TakeExpected();
    SEEK_FUZZ_CHECK(got == want, "step %d: read %d, want %d (file index %zu)", step_,
                    static_cast<int>(got), static_cast<int>(want), at_ - 1);
  }

  void Peek() {
    if (pending_.empty()) LeavePutBackCharacters();
    const Int got = buf_.sgetc();
    const Int want =
        AtEnd() ? Tr::eof() : (!pending_.empty() ? pending_.back() : AsInput(model_[at_].c));
    SEEK_FUZZ_CHECK(got == want, "step %d: peeked %d, want %d", step_, static_cast<int>(got),
                    static_cast<int>(want));
  }

  void ReadBlock() {
    C block[300];
    const int want = 1 + static_cast<int>(ops_.Byte());
    const int got = static_cast<int>(buf_.sgetn(block, want));
    for (int i = 0; i < got; ++i) {
      SEEK_FUZZ_CHECK(!AtEnd(), "step %d: block read past the end", step_);
      const Int c = TakeExpected();
      SEEK_FUZZ_CHECK(Tr::to_int_type(block[i]) == c, "step %d: block char %d is %d, want %d",
                      step_, i, static_cast<int>(Tr::to_int_type(block[i])), static_cast<int>(c));
    }
    SEEK_FUZZ_CHECK(got == want || AtEnd(), "step %d: short block %d of %d", step_, got, want);
    if (pending_.empty()) LeavePutBackCharacters();
  }

  // A character given back is the last one read; a refusal moves nothing.
  void Unget() {
    const Int got = buf_.sungetc();
    if (Tr::eq_int_type(got, Tr::eof())) return;
    if (read_.empty()) {  // before what the model follows: only the order stays checkable
      lost_ = true;
      return;
    }
    const Taken last = read_.back();
    read_.pop_back();
    SEEK_FUZZ_CHECK(got == last.c, "step %d: ungot %d, want %d", step_, static_cast<int>(got),
                    static_cast<int>(last.c));
    if (last.from_file)
      --at_;
    else
      pending_.push_back(last.c);
  }

  void PutBack() {
    const C c = static_cast<C>(ops_.Byte() & 0x7F);
    const Int got = buf_.sputbackc(c);
    if (Tr::eq_int_type(got, Tr::eof())) return;
    SEEK_FUZZ_CHECK(got == Tr::to_int_type(c), "step %d: put back %d as %d", step_,
                    static_cast<int>(c), static_cast<int>(got));
    pending_.push_back(Tr::to_int_type(c));
    read_.clear();
  }

  void Query() {
    const long pos = Offset(buf_.pubseekoff(0, ios_base::cur, ios_base::in));
    const long next = model_[at_].offset;
    if (pending_.empty()) {
      SEEK_FUZZ_CHECK(pos == next, "step %d: position %ld, want %ld (file index %zu)", step_, pos,
                      next, at_);
      told_.push_back({pos, at_});
    } else {
      SEEK_FUZZ_CHECK(pos >= 0 && pos <= next, "step %d: position %ld with %zu put back, next %ld",
                      step_, pos, pending_.size(), next);
    }
  }

  void Land(long pos, size_t index) {
    at_ = index;
    pending_.clear();
    read_.clear();
    told_.push_back({pos, index});
  }

  void SeekToAnEarlierPosition() {
    if (told_.empty()) return;
    const Told t = told_[ops_.Byte() % told_.size()];
    const long pos = Offset(buf_.pubseekpos(vek::streampos(t.pos), ios_base::in));
    SEEK_FUZZ_CHECK(pos == t.pos, "step %d: seek to %ld gave %ld", step_, t.pos, pos);
    Land(pos, t.index);
  }

  // Binary buffers move by characters from the current position (which is its offset).
  void SeekRelative() {
    const long delta = static_cast<long>(ops_.Byte()) - 128;
    const long end = model_.back().offset;
    const long target = model_[at_].offset + delta;
    if (!binary_ || !pending_.empty() || target < 0 || target > end) return;
    const long pos = Offset(buf_.pubseekoff(delta, ios_base::cur, ios_base::in));
    SEEK_FUZZ_CHECK(pos == target, "step %d: seek by %ld from %ld gave %ld", step_, delta,
                    model_[at_].offset, pos);
    Land(pos, static_cast<size_t>(target));
  }

  struct Taken {
    Int c;
    bool from_file;
  };
  struct Told {
    long pos;
    size_t index;
  };

  vek::basic_filebuf<C>& buf_;
  const std::vector<Placed>& model_;
  const bool binary_;
  vek_fuzz::FuzzInput& ops_;
  size_t at_ = 0;
  std::vector<Int> pending_;
  std::vector<Taken> read_;
  std::vector<Told> told_;
  int step_ = 0;
  bool lost_ = false;
};

template <class C>
void RunOn(const std::vector<Placed>& model, ios_base::openmode mode, size_t buffer_size,
           vek_fuzz::FuzzInput& ops) {
  vek::basic_filebuf<C> buf;
  std::vector<C> storage(buffer_size + 1);
  if (buffer_size > 0) buf.pubsetbuf(storage.data(), static_cast<int>(buffer_size));
  VEK_FUZZ_CHECK(buf.open(ScratchFile(), mode) == &buf);
  Session<C>(buf, model, (mode & ios_base::binary) != 0, ops).Run();
  VEK_FUZZ_CHECK(buf.close() == &buf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vek_fuzz::FuzzInput in(data, size);
  // A buffer of the default size (0) or of 1 to 63 characters, so that blocks end anywhere.
  const size_t buffer_size = in.Pick(64);
  const bool binary = in.Pick(2) == 1;
  const bool wide = in.Pick(2) == 1;
  const size_t op_bytes = in.Byte();
  std::string ops_text;
  for (size_t i = 0; i < op_bytes; ++i) ops_text += static_cast<char>(in.Byte());
  std::string bytes = in.Rest();
  // The classic wide conversion sign-extends bytes, and 0xFF would become the end-of-file
  // value itself.
  if (wide)
    for (char& b : bytes)
      if (b == '\xFF') b = '\xFE';
  WriteFile(bytes);

  const std::vector<Placed> model = Model(bytes, !binary);
  vek_fuzz::FuzzInput ops(reinterpret_cast<const uint8_t*>(ops_text.data()), ops_text.size());
  const ios_base::openmode mode = binary ? ios_base::in | ios_base::binary : ios_base::in;
  if (wide)
    RunOn<unsigned short>(model, mode, buffer_size, ops);
  else
    RunOn<char>(model, mode, buffer_size, ops);
  std::remove(ScratchFile());
  return 0;
}
