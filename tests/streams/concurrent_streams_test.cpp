// Streams on separate threads sharing one named locale: formatting and reading give what one
// thread alone gives, and user words of streams stay their own while indices are handed out
// concurrently. The thread-sanitizer tree runs these to check the shared facets and the
// locale's reference count for races.
#include <gtest/gtest.h>

#include <vek/iterator>
#include <vek/locale>
#include <vek/sstream>

#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

using vek::ios_base;

const int kThreads = 4;
const int kRounds = 300;

// Everything one stream writes in one round: numbers of several kinds, an amount and a date.
std::string FormatRound(const vek::locale& loc, int i) {
  typedef vek::ostreambuf_iterator<char> Out;
  vek::ostringstream os;
  os.imbue(loc);
  os << i * 7919 << ' ' << -i * 1000003L << ' ' << i / 7.0 << ' ';
  os.setf(ios_base::showbase | ios_base::boolalpha);
  os << (i % 2 == 0) << ' ';
  vek::use_facet<vek::money_put<char> >(loc).put(Out(os.rdbuf()), false, os, ' ',
                                                 static_cast<long double>(i * 12345L));
  std::tm t = {};
  t.tm_year = 100 + i % 30;
  t.tm_mon = i % 12;
  t.tm_mday = 1 + i % 28;
  t.tm_hour = i % 24;
  os << ' ';
  vek::use_facet<vek::time_put<char> >(loc).put(Out(os.rdbuf()), os, ' ', &t, 'c');
  return os.str().c_str();
}

// Reads back the two integers and the boolean that FormatRound wrote first.
void ReadRound(const vek::locale& loc, const std::string& text, int i) {
  vek::istringstream is(text.c_str());
  is.imbue(loc);
  int a = 0;
  long b = 0;
  double c = 0;
  bool d = false;
  is >> a >> b >> c;
  is.setf(ios_base::boolalpha);
  is >> d;
  EXPECT_FALSE(is.fail()) << text;
  EXPECT_EQ(a, i * 7919);
  EXPECT_EQ(b, -i * 1000003L);
  EXPECT_EQ(d, i % 2 == 0);
}

TEST(ConcurrentStreams, SeparateStreamsSharingOneNamedLocale) {
  const vek::locale shared("German_Germany.1252");
  std::vector<std::string> expected;
  for (int i = 0; i < kRounds; ++i) expected.push_back(FormatRound(shared, i));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int n = 0; n < kRounds; ++n) {
        const int i = (n + t * 37) % kRounds;
        const std::string text = FormatRound(shared, i);
        EXPECT_EQ(text, expected[i]);
        ReadRound(shared, text, i);
      }
    });
  for (std::thread& t : threads) t.join();
}

// Each thread's stream keeps its own words while other threads take indices and grow theirs.
TEST(ConcurrentStreams, UserWordsOfThreadStreamsStayTheirOwn) {
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([t] {
      vek::ostringstream os;
      std::vector<int> indices;
      for (int n = 0; n < 200; ++n) {
        const int index = ios_base::xalloc();
        indices.push_back(index);
        os.iword(index) = t * 100000 + n;
        os.pword(index) = &os;
      }
      for (int n = 0; n < 200; ++n) {
        EXPECT_EQ(os.iword(indices[n]), t * 100000 + n);
        EXPECT_EQ(os.pword(indices[n]), &os);
      }
    });
  for (std::thread& t : threads) t.join();
}

// Threads build named locales, mix their categories and make one of them global while others
// take copies of the global locale through the default constructor.
TEST(ConcurrentStreams, NamedLocalesBuiltWhileTheGlobalOneChanges) {
  const char* names[] = {"German_Germany.1252", "Japanese_Japan.932", "English_United States.1252"};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int n = 0; n < 30; ++n) {
        const vek::locale named(names[(t + n) % 3]);
        const vek::locale mixed(vek::locale(), named, vek::locale::numeric | vek::locale::time);
        if (t == 0) vek::locale::global(n % 2 ? mixed : vek::locale::classic());
        const vek::locale current;
        EXPECT_TRUE(vek::has_facet<vek::numpunct<char> >(current));
        EXPECT_FALSE(vek::use_facet<vek::numpunct<char> >(mixed).truename().empty());
      }
    });
  for (std::thread& t : threads) t.join();
  vek::locale::global(vek::locale::classic());
}

}  // namespace
