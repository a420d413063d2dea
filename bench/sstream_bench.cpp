// String streams end to end: reading integers and doubles with >>, reading lines with
// getline, and building a text from mixed values, each over about 1 MiB, for vek and the
// host library side by side; std::from_chars is the limit for the number rows.
#include <benchmark/benchmark.h>

#include <vek/sstream>

#include <charconv>
#include <random>
#include <sstream>
#include <string>

namespace {

// A lower bound for the generated texts: the size is tested before each append, so a text ends
// with the first item that reaches it.
constexpr size_t kTextSize = 1 << 20;

std::string IntegerText() {
  // The fixed seed gives every integer row the same text, so the libraries parse identical input.
  std::mt19937 rng(1);
  // Each number, the last included, is followed by exactly one space, which FromChars relies on.
  std::string text;
  while (text.size() < kTextSize) text += std::to_string(static_cast<int>(rng()) / 7) + ' ';
  return text;
}

std::string DoubleText() {
  std::mt19937_64 rng(2);
  std::uniform_real_distribution<double> mantissa(-1000.0, 1000.0);
  std::string text;
  char buf[32];
  while (text.size() < kTextSize) {
    // Nine significant digits, a sign, a point, an exponent and the space fit easily in buf. The
    // returned n leaves out the terminating null, so only the text is appended.
    int n = std::snprintf(buf, sizeof buf, "%.9g ", mantissa(rng) * (1 + rng() % 1000));
    text.append(buf, static_cast<size_t>(n));
  }
  return text;
}

std::string LineText() {
  std::string text;
  // The counter makes the lines grow slowly, as its digits do, so they are not all of one length.
  for (int i = 0; text.size() < kTextSize; ++i)
    text += "line " + std::to_string(i) + " of a text read one line at a time\n";
  return text;
}

template <class Number>
void VekRead(benchmark::State& state, const std::string& text) {
  // The conversion to the library's own string is done once, outside the timed loop.
  vek::string vtext(text.data(), text.size());
  for (auto _ : state) {
    // A new stream for each pass, because the read loop ends only when extraction fails, which
    // leaves the old one at its end with its error state set.
    vek::istringstream in(vtext);
    Number v = 0, sum = 0;
    while (in >> v) sum += v;
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

template <class Number>
void HostRead(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    // The stream takes its own copy of the text, so that copy is timed along with the parsing.
    std::istringstream in(text);
    Number v = 0, sum = 0;
    while (in >> v) sum += v;
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

template <class Number>
void FromChars(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    const char* p = text.data();
    const char* end = p + text.size();
    Number v = 0, sum = 0;
    while (p < end) {
      // from_chars skips no blanks, so the + 1 steps over the single space after each number. For
      // "12 -5 " the first call stops at index 2 and p becomes 3; the second stops at 5 and p
      // becomes 6, which is the end.
      p = std::from_chars(p, end, v).ptr + 1;
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The text is generated as an argument, before the timed loop is entered.
void ReadInt_Vek(benchmark::State& s) { VekRead<int>(s, IntegerText()); }
void ReadInt_Host(benchmark::State& s) { HostRead<int>(s, IntegerText()); }
void ReadInt_FromChars(benchmark::State& s) { FromChars<int>(s, IntegerText()); }
void ReadDouble_Vek(benchmark::State& s) { VekRead<double>(s, DoubleText()); }
void ReadDouble_Host(benchmark::State& s) { HostRead<double>(s, DoubleText()); }
void ReadDouble_FromChars(benchmark::State& s) { FromChars<double>(s, DoubleText()); }

void Getline_Vek(benchmark::State& state) {
  std::string text = LineText();
  vek::string vtext(text.data(), text.size());
  for (auto _ : state) {
    vek::istringstream in(vtext);
    vek::string line;
    // Adding up the lengths uses each line that was read; the newlines are not counted, as getline
    // drops them.
    size_t total = 0;
    while (getline(in, line)) total += line.size();
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void Getline_Host(benchmark::State& state) {
  std::string text = LineText();
  for (auto _ : state) {
    std::istringstream in(text);
    // Declared outside the read loop so that one string serves all the lines of a pass and can
    // reuse its storage.
    std::string line;
    size_t total = 0;
    while (std::getline(in, line)) total += line.size();
    benchmark::DoNotOptimize(total);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// Mixed values, about 1 MiB of text.
template <class Stream, class Text>
void Build(benchmark::State& state, const Text& word) {
  // Collected over all passes, so the total is reported without multiplying by the iteration
  // count.
  int64_t bytes = 0;
  for (auto _ : state) {
    Stream out;
    // For i = 3 this writes "3 0.75 word". The default precision of six digits shortens larger
    // values: 44999 * 0.25 = 11249.75 comes out as 11249.8.
    for (int i = 0; i < 45000; ++i) out << i << ' ' << i * 0.25 << ' ' << word << '\n';
    // Fetching the finished text with str() belongs to the timed work.
    bytes += static_cast<int64_t>(out.str().size());
  }
  state.SetBytesProcessed(bytes);
}

// The word has the string type of the stream's own library, so that its << accepts it.
void Build_Vek(benchmark::State& s) { Build<vek::ostringstream>(s, vek::string("word")); }
void Build_Host(benchmark::State& s) { Build<std::ostringstream>(s, std::string("word")); }

// Integers separated by single characters, about 1 MiB of text.
template <class Stream>
void BuildIntegers(benchmark::State& state) {
  int64_t bytes = 0;
  for (auto _ : state) {
    Stream out;
    // The values 0 to 119999 have 608,890 digits, which with 120,000 spaces makes 728,890
    // characters.
    for (int i = 0; i < 120000; ++i) out << i << ' ';
    bytes += static_cast<int64_t>(out.str().size());
  }
  state.SetBytesProcessed(bytes);
}

BENCHMARK(ReadInt_Vek);
BENCHMARK(ReadInt_Host);
BENCHMARK(ReadInt_FromChars);
BENCHMARK(ReadDouble_Vek);
BENCHMARK(ReadDouble_Host);
BENCHMARK(ReadDouble_FromChars);
BENCHMARK(Getline_Vek);
BENCHMARK(Getline_Host);
BENCHMARK(Build_Vek);
BENCHMARK(Build_Host);
BENCHMARK_TEMPLATE(BuildIntegers, vek::ostringstream);
BENCHMARK_TEMPLATE(BuildIntegers, std::ostringstream);

}  // namespace

BENCHMARK_MAIN();
