// The C-level locale layer's hot steps: narrow comparison, multibyte conversion of a Shift-JIS
// text and wide classification, each single- and multi-threaded, with the host library's
// facets of its classic locale as a baseline where it has a counterpart.
#include "platform_locale/c_locale.h"

#include <benchmark/benchmark.h>

#include <locale>
#include <string>
#include <vector>

using namespace _VEK;

namespace {

// The static is set up on the first call, and C++11 lets one thread do that while others wait, so
// the four-thread runs share one handle. Opening it is not part of the timed loop.
_Locale_collate* english_collate() {
  static _Locale_collate* handle = _Locale_open_collate("English_United States.1252");
  return handle;
}

_Locale_ctype* japanese_ctype() {
  static _Locale_ctype* handle = _Locale_open_ctype("Japanese_Japan.932");
  return handle;
}

// Both texts are 25 characters long and agree in the first 20, "The quick brown fox ", so the
// order is settled only at 'j' against 'l'.
const char first[] = "The quick brown fox jumps";
const char second[] = "The quick brown fox leaps";

void vek_compare_narrow(benchmark::State& state) {
  _Locale_collate* handle = english_collate();
  // sizeof counts the terminating null, 26 here, so one is taken off to pass 25 characters.
  for (auto _ : state)
    benchmark::DoNotOptimize(
        _Locale_compare_narrow(handle, first, sizeof first - 1, second, sizeof second - 1));
}
BENCHMARK(vek_compare_narrow)->Threads(1)->Threads(4);

void host_compare_narrow(benchmark::State& state) {
  const std::collate<char>& collate = std::use_facet<std::collate<char>>(std::locale::classic());
  for (auto _ : state)
    benchmark::DoNotOptimize(
        collate.compare(first, first + sizeof first - 1, second, second + sizeof second - 1));
}
BENCHMARK(host_compare_narrow)->Threads(1)->Threads(4);

// 64 KiB of Shift-JIS: hiragana pairs, ASCII and half-width katakana.
std::string shift_jis_text() {
  // One round adds 15 bytes: two hiragana (4), " abc " (5), two half-width katakana (2) and two
  // kanji (4).
  std::string text;
  while (text.size() < 64 * 1024) text += "\x82\xA0\x82\xA2 abc \xB1\xB2\x93\xFA\x96\x7B";
  // The loop stops after 4370 rounds at 65550 bytes. The cut to 65535 is exactly 4369 rounds of
  // 15, so no double-byte character is split at the end. Changing the pattern or the size can
  // break that.
  text.resize(64 * 1024 - 1);
  return text;
}

void vek_mb_to_wide_shift_jis(benchmark::State& state) {
  _Locale_ctype* handle = japanese_ctype();
  const std::string text = shift_jis_text();
  // A unit per byte is always enough, since each step that writes a unit consumes at least one
  // byte.
  std::vector<unsigned short> wide(text.size());
  for (auto _ : state) {
    const char* from = text.data();
    const char* end = from + text.size();
    unsigned short* to = wide.data();
    // Every pass starts at the front of the text, so the conversion state must start from zero
    // again too.
    int shift = 0;
    while (from != end) {
      int n = _Locale_mb_to_wide(handle, to, from, end - from, &shift);
      // A result of zero would leave from where it is and the loop would never end, so it stops
      // the pass just as a negative one does.
      if (n <= 0) break;
      from += n;
      ++to;
    }
    benchmark::DoNotOptimize(to);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(vek_mb_to_wide_shift_jis)->Threads(1)->Threads(4);

void vek_wide_class(benchmark::State& state) {
  _Locale_ctype* handle = japanese_ctype();
  // The 16-bit counter wraps from 65535 to 0, so the loop cycles through all values. It is local,
  // so each thread has its own.
  unsigned short c = 0;
  for (auto _ : state) benchmark::DoNotOptimize(_Locale_wide_class(handle, c++));
}
BENCHMARK(vek_wide_class)->Threads(1)->Threads(4);

void host_wide_class(benchmark::State& state) {
  const std::ctype<wchar_t>& ctype = std::use_facet<std::ctype<wchar_t>>(std::locale::classic());
  wchar_t c = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ctype.is(std::ctype_base::alpha, c));
    // The mask gives the same cycle where wchar_t is wider than 16 bits: 0xFFFF + 1 is 0x10000,
    // which becomes 0.
    c = (c + 1) & 0xFFFF;
  }
}
BENCHMARK(host_wide_class)->Threads(1)->Threads(4);

}  // namespace

BENCHMARK_MAIN();
