// Number input through the facet over a memory buffer: vek's num_get against the host
// library's num_get, with from_chars as the limit.
#include <benchmark/benchmark.h>

#include <vek/ios>
#include <vek/locale>
#include <vek/streambuf>

#include <charconv>
#include <cstring>
#include <locale>
#include <sstream>
#include <streambuf>

namespace {

// Ten digits and a sign, and still within a 32-bit long.
const char kInt[] = "-1234567890";
// Seventeen significant digits are enough to identify any IEEE double, so the conversion cannot
// get by with a short mantissa.
const char kDouble[] = "3.1415926535897931e-17";

// A get area over a fixed text, rewound before every read.
class VekTextBuf : public vek::basic_streambuf<char> {
 public:
  // Only the pointer is kept, so the text must outlive the buffer. No get area is set here: rewind
  // has to run before the first read.
  explicit VekTextBuf(const char* text) : text_(text), size_(std::strlen(text)) {}
  void rewind() {
    // setg takes non-const pointers, hence the cast. The texts are const arrays, so nothing may
    // write through the get area.
    char* b = const_cast<char*>(text_);
    setg(b, b, b + size_);
  }

 private:
  const char* text_;
  size_t size_;
};

class StdTextBuf : public std::streambuf {
 public:
  explicit StdTextBuf(const char* text) : text_(text), size_(std::strlen(text)) {}
  void rewind() {
    char* b = const_cast<char*>(text_);
    // The inherited underflow reports end of file once the area is used up, so "-1234567890" ends
    // after its 11 characters. Without the rewind, the next pass would find nothing left to read.
    setg(b, b, b + size_);
  }

 private:
  const char* text_;
  size_t size_;
};

template <class T>
void vek_get(benchmark::State& state, const char* text) {
  VekTextBuf buf(text);
  vek::basic_ios<char> ios(&buf);
  // The facet is looked up once, ahead of the loop, which leaves only the parsing in the measured
  // time.
  const vek::num_get<char>& facet = vek::use_facet<vek::num_get<char> >(ios.getloc());
  for (auto _ : state) {
    buf.rewind();
    vek::ios_base::iostate err = 0;
    T v = 0;
    // The default-constructed iterator is the end of input, and ios supplies the format flags and
    // the locale.
    facet.get(vek::istreambuf_iterator<char>(&buf), vek::istreambuf_iterator<char>(), ios, err, v);
    benchmark::DoNotOptimize(v);
  }
}

template <class T>
void std_get(benchmark::State& state, const char* text) {
  StdTextBuf buf(text);
  // The stream only provides the ios_base argument and the locale. Nothing is extracted with >>,
  // so no sentry is timed.
  std::istream is(&buf);
  const std::num_get<char>& facet = std::use_facet<std::num_get<char> >(is.getloc());
  for (auto _ : state) {
    buf.rewind();
    std::ios_base::iostate err = std::ios_base::goodbit;
    T v = 0;
    facet.get(std::istreambuf_iterator<char>(&buf), std::istreambuf_iterator<char>(), is, err, v);
    benchmark::DoNotOptimize(v);
  }
}

template <class T>
void from_chars_limit(benchmark::State& state, const char* text) {
  const size_t size = std::strlen(text);
  for (auto _ : state) {
    const char* first = text;
    benchmark::DoNotOptimize(first);  // keeps the conversion from being folded away
    T v = 0;
    // from_chars reads the minus sign itself and consults neither locale nor stream, which makes
    // it a lower bound for the facets.
    std::from_chars(first, first + size, v);
    benchmark::DoNotOptimize(v);
  }
}

// These wrappers fix the type and the text, because BENCHMARK registers a function that takes only
// the state.
void vek_long(benchmark::State& s) { vek_get<long>(s, kInt); }
void std_long(benchmark::State& s) { std_get<long>(s, kInt); }
void from_chars_long(benchmark::State& s) { from_chars_limit<long>(s, kInt); }
void vek_double(benchmark::State& s) { vek_get<double>(s, kDouble); }
void std_double(benchmark::State& s) { std_get<double>(s, kDouble); }
void from_chars_double(benchmark::State& s) { from_chars_limit<double>(s, kDouble); }

}  // namespace

BENCHMARK(vek_long);
BENCHMARK(std_long);
BENCHMARK(from_chars_long);
BENCHMARK(vek_double);
BENCHMARK(std_double);
BENCHMARK(from_chars_double);

BENCHMARK_MAIN();
