// Writing %c and reading %x dates: the classic time facets against the C library's strftime
// and strptime in the "C" locale, over one million dates.
#include <benchmark/benchmark.h>

#include <vek/ios>
#include <vek/iterator>
#include <vek/locale>
#include <vek/streambuf>

#include <clocale>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const int kDates = 1000000;

// One date per day from 1 January 2000 on, cycling over 30 years.
std::vector<std::tm> MakeDates() {
  std::vector<std::tm> dates;
  std::time_t when = 946728000;  // 2000-01-01 12:00 UTC
  for (int i = 0; i < 30 * 365; ++i, when += 86400) dates.push_back(*std::gmtime(&when));
  return dates;
}

// A put area that starts over for every date, and a get area over one text.
class ScratchBuf : public vek::basic_streambuf<char> {
 public:
  void restart_output() { setp(_M_area, _M_area + sizeof _M_area); }
  void input(const char* first, const char* last) {
    setg(const_cast<char*>(first), const_cast<char*>(first), const_cast<char*>(last));
  }
  const char* text() const { return _M_area; }

 private:
  char _M_area[128];
};

void vek_put_date_time(benchmark::State& state) {
  const std::vector<std::tm> dates = MakeDates();
  const vek::time_put<char>& put = vek::use_facet<vek::time_put<char> >(vek::locale::classic());
  ScratchBuf buf;
  vek::basic_ios<char> stream(&buf);
  size_t i = 0;
  for (auto _ : state) {
    buf.restart_output();
    put.put(vek::ostreambuf_iterator<char>(&buf), stream, ' ', &dates[i], 'c');
    benchmark::DoNotOptimize(buf.text());
    if (++i == dates.size()) i = 0;
  }
}

void c_strftime_date_time(benchmark::State& state) {
  std::setlocale(LC_ALL, "C");
  const std::vector<std::tm> dates = MakeDates();
  char text[128];
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(std::strftime(text, sizeof text, "%c", &dates[i]));
    if (++i == dates.size()) i = 0;
  }
}

// The dates as %x writes them in the classic locale, one after another.
std::vector<std::vector<char> > ShortDates() {
  std::vector<std::vector<char> > texts;
  for (const std::tm& t : MakeDates()) {
    char text[32];
    int n = std::snprintf(text, sizeof text, "%.2d/%.2d/%d", t.tm_mon + 1, t.tm_mday,
                          (t.tm_year + 1900) % 100);
    texts.push_back(std::vector<char>(text, text + n + 1));
  }
  return texts;
}

void vek_get_date(benchmark::State& state) {
  const std::vector<std::vector<char> > texts = ShortDates();
  const vek::time_get<char>& get = vek::use_facet<vek::time_get<char> >(vek::locale::classic());
  ScratchBuf buf;
  vek::basic_ios<char> stream(&buf);
  size_t i = 0;
  for (auto _ : state) {
    const std::vector<char>& text = texts[i];
    buf.input(text.data(), text.data() + text.size() - 1);
    std::tm t = {};
    int err = 0;
    get.get_date(vek::istreambuf_iterator<char>(&buf), vek::istreambuf_iterator<char>(), stream,
                 err, &t);
    benchmark::DoNotOptimize(t.tm_mday);
    if (++i == texts.size()) i = 0;
  }
}

void c_strptime_date(benchmark::State& state) {
  std::setlocale(LC_ALL, "C");
  const std::vector<std::vector<char> > texts = ShortDates();
  size_t i = 0;
  for (auto _ : state) {
    std::tm t = {};
    benchmark::DoNotOptimize(strptime(texts[i].data(), "%m/%d/%y", &t));
    benchmark::DoNotOptimize(t.tm_mday);
    if (++i == texts.size()) i = 0;
  }
}

BENCHMARK(vek_put_date_time)->Iterations(kDates);
BENCHMARK(c_strftime_date_time)->Iterations(kDates);
BENCHMARK(vek_get_date)->Iterations(kDates);
BENCHMARK(c_strptime_date)->Iterations(kDates);

}  // namespace

BENCHMARK_MAIN();
