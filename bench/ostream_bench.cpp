// Number insertion into an in-memory buffer: vek::ostream against the host std::ostream over
// an equivalent buffer, and std::to_chars as the limit of what formatting can cost.
#include <benchmark/benchmark.h>

#include <vek/ostream>

#include <charconv>
#include <cstdint>
#include <ostream>
#include <streambuf>

namespace {

// Both buffers give a 4 KiB put area and start over when it is full, so neither pays for
// anything but formatting and the stream machinery.
class VekSink : public vek::streambuf {
 public:
  // The base class is constructed first, so the area set here stands. All 4096 bytes can be filled
  // before overflow is called.
  VekSink() { setp(area_, area_ + sizeof area_); }

 protected:
  // The 4097th character arrives here as c. The area starts over, dropping its contents, and c
  // goes in at index 0; sputc cannot call back into overflow because there is room again. An eof
  // argument carries no character to store. The result 0 differs from eof, so the caller sees
  // success.
  int_type overflow(int_type c) override {
    setp(area_, area_ + sizeof area_);
    if (c != traits_type::eof()) sputc(traits_type::to_char_type(c));
    return 0;
  }

 private:
  char area_[4096];
};

class StdSink : public std::streambuf {
 public:
  StdSink() { setp(area_, area_ + sizeof area_); }

 protected:
  // Kept in step with VekSink, so that both streams pay for a reset equally often.
  int_type overflow(int_type c) override {
    setp(area_, area_ + sizeof area_);
    if (c != traits_type::eof()) sputc(traits_type::to_char_type(c));
    return 0;
  }

 private:
  char area_[4096];
};

// A fixed spread of magnitudes, so branch prediction does not learn one length.
const long kInts[8] = {0, 7, -42, 1234, -98765, 2147483647, -1000000, 31337};
// At the default precision of six, 1.5 prints as 1.5 but 1234567.891 as 1.23457e+06, so the
// default notation meets both forms.
const double kDoubles[8] = {
    0.0, 1.5, -3.14159265358979, 1234567.891, 6.02214076e23, -1.602176634e-19, 100.0, 0.1};

// kInteger and kInt print the same table, as long and as int; every entry fits an int, the largest
// being 2147483647. The other three print doubles.
enum Notation { kInteger, kInt, kDefault, kFixed, kScientific };

template <class Stream>
void set_notation(Stream& os, Notation n) {
  // The mask clears both notation bits before one is set. For the remaining notations the stream
  // keeps its default.
  if (n == kFixed) os.setf(Stream::fixed, Stream::floatfield);
  if (n == kScientific) os.setf(Stream::scientific, Stream::floatfield);
}

template <class Stream, class Sink>
void run_stream(benchmark::State& state, Notation n) {
  Sink sink;
  Stream os(&sink);
  set_notation(os, n);
  size_t i = 0;
  for (auto _ : state) {
    // i & 7 walks the eight entries in a circle: after index 7, i = 8 gives 0 again. A table of
    // another size would need another mask.
    if (n == kInteger)
      os << kInts[i & 7];
    else if (n == kInt)
      os << static_cast<int>(kInts[i & 7]);
    else
      os << kDoubles[i & 7];
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void to_chars_limit(benchmark::State& state, Notation n) {
  // The longest output is 6.02214076e23 in fixed notation: 24 digits, a point and 6 decimals, 31
  // characters.
  char buf[64];
  size_t i = 0;
  for (auto _ : state) {
    std::to_chars_result r;
    // The precision of 6 in the double branches is the stream default, so the same digits are
    // produced: 1.5 gives 1.500000 fixed and 1.500000e+00 scientific.
    if (n == kInteger || n == kInt)
      r = std::to_chars(buf, buf + sizeof buf, kInts[i & 7]);
    else if (n == kFixed)
      r = std::to_chars(buf, buf + sizeof buf, kDoubles[i & 7], std::chars_format::fixed, 6);
    else if (n == kScientific)
      r = std::to_chars(buf, buf + sizeof buf, kDoubles[i & 7], std::chars_format::scientific, 6);
    else
      r = std::to_chars(buf, buf + sizeof buf, kDoubles[i & 7], std::chars_format::general, 6);
    benchmark::DoNotOptimize(r.ptr);
    // r.ptr only marks the end of the output. The clobber makes the characters stored in buf count
    // as used as well.
    benchmark::ClobberMemory();
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}

void vek_stream(benchmark::State& state, Notation n) {
  run_stream<vek::ostream, VekSink>(state, n);
}
void std_stream(benchmark::State& state, Notation n) {
  run_stream<std::ostream, StdSink>(state, n);
}

// Each capture binds one notation and adds its label to the name, giving vek_stream/integer here.
BENCHMARK_CAPTURE(vek_stream, integer, kInteger);
BENCHMARK_CAPTURE(std_stream, integer, kInteger);
BENCHMARK_CAPTURE(to_chars_limit, integer, kInteger);
BENCHMARK_CAPTURE(vek_stream, int, kInt);
BENCHMARK_CAPTURE(std_stream, int, kInt);
BENCHMARK_CAPTURE(vek_stream, double_default, kDefault);
BENCHMARK_CAPTURE(std_stream, double_default, kDefault);
BENCHMARK_CAPTURE(to_chars_limit, double_default, kDefault);
BENCHMARK_CAPTURE(vek_stream, double_fixed, kFixed);
BENCHMARK_CAPTURE(std_stream, double_fixed, kFixed);
BENCHMARK_CAPTURE(to_chars_limit, double_fixed, kFixed);
BENCHMARK_CAPTURE(vek_stream, double_scientific, kScientific);
BENCHMARK_CAPTURE(std_stream, double_scientific, kScientific);
BENCHMARK_CAPTURE(to_chars_limit, double_scientific, kScientific);

}  // namespace

BENCHMARK_MAIN();
