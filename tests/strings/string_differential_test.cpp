// A fixed pseudo-random run of string operations applied to vek::string and to the host's
// std::string (and to vek::wchar_string and std::wstring) must leave both with the same
// contents after every step. Capacities differ by design and are not compared.
#include <vek/string>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// A small deterministic generator, so the run is the same everywhere.
class Lcg {
 public:
  explicit Lcg(unsigned seed) : state_(seed) {}
  unsigned Next(unsigned bound) {
    state_ = state_ * 1103515245u + 12345u;
    return (state_ >> 16) % bound;
  }

 private:
  unsigned state_;
};

// Applies one operation, chosen by op, to a string of either library; positions may lie
// past the end so that both must refuse them. Some operations take their source from the
// string itself.
template <class Str>
void Apply(Str& s, unsigned op, size_t pos, size_t n, typename Str::value_type c,
           const typename Str::value_type* text) {
  const Str piece(text);
  switch (op) {
    case 0:
      s.append(piece);
      break;
    case 1:
      s.append(n, c);
      break;
    case 2:
      s.insert(pos, piece);
      break;
    case 3:
      s.insert(pos, n, c);
      break;
    case 4:
      s.erase(pos, n);
      break;
    case 5:
      s.replace(pos, n, piece);
      break;
    case 6:
      s.replace(pos, n, Str(s), n / 2, n);
      break;
    case 7:
      s.append(Str(s), pos, n);
      break;
    case 8:
      s.push_back(c);
      break;
    case 9:
      if (!s.empty()) s.pop_back();
      break;
    case 10:
      s.resize(n * 3, c);
      break;
    case 11:
      s.assign(Str(s), pos, n);
      break;
    case 12:
      s = s.substr(pos, n);
      break;
    case 13:
      s.insert(pos, s.c_str(), n < s.size() ? n : s.size());
      break;
    case 14:
      s.append(s.c_str() + (pos < s.size() ? pos : s.size()));
      break;
    case 15:
      s.replace(pos, n, s.c_str(), n < s.size() ? n : s.size());
      break;
    case 16:
      s.insert(pos, s, n / 3, n);
      break;
    case 17:
      s.replace(pos, 1, s);
      break;
    case 18:
      s.assign(text);
      break;
    case 19:
      s.reserve(n);
      break;
  }
}

const unsigned kOperations = 20;

// The pair of string types compared, with the texts and characters the run draws from.
struct NarrowStrings {
  typedef vek::string Ours;
  typedef std::string Theirs;
  static const char* Text(unsigned i) {
    static const char* const texts[] = {"", "x", "hello", "0123456789", "abcabcabcabcabc"};
    return texts[i];
  }
  static char Char(unsigned i) { return static_cast<char>('a' + i); }
};
// Code points beyond the byte range and beyond the 16-bit range, each one unit.
struct WcharStrings {
  typedef vek::wchar_string Ours;
  typedef std::wstring Theirs;
  static const wchar_t* Text(unsigned i) {
    static const wchar_t* const texts[] = {L"", L"\u00e4", L"B\u00e4r\U0001F600",
                                           L"0123456789", L"\u0101\u0102\U00010400abcabc"};
    return texts[i];
  }
  static wchar_t Char(unsigned i) { return i % 2 ? static_cast<wchar_t>(0x1F600 + i) : L'a' + i; }
};

template <class Strings> class StringDifferential : public ::testing::Test {};
typedef ::testing::Types<NarrowStrings, WcharStrings> StringPairs;
TYPED_TEST_SUITE(StringDifferential, StringPairs);

template <class Ours, class Theirs>
::testing::AssertionResult SameText(const Ours& ours, const Theirs& theirs) {
  if (Theirs(ours.c_str(), ours.size()) != theirs) return ::testing::AssertionFailure();
  if (ours.c_str()[ours.size()] != 0) return ::testing::AssertionFailure() << "no terminator";
  return ::testing::AssertionSuccess();
}

TYPED_TEST(StringDifferential, RandomOperationsMatchTheHostString) {
  typedef typename TypeParam::Ours Ours;
  typedef typename TypeParam::Theirs Theirs;
  Lcg random(20240601u);
  Ours ours(TypeParam::Text(2));
  Theirs theirs(TypeParam::Text(2));
  int refused = 0;
  for (int step = 0; step < 4000; ++step) {
    const unsigned op = random.Next(kOperations);
    const size_t pos = random.Next(static_cast<unsigned>(theirs.size() + 3));
    const size_t n = random.Next(12);
    const typename Ours::value_type c = TypeParam::Char(random.Next(26));
    const typename Ours::value_type* text = TypeParam::Text(random.Next(5));
    bool ours_threw = false, theirs_threw = false;
    try {
      Apply(ours, op, pos, n, c, text);
    } catch (const vek::out_of_range&) {
      ours_threw = true;
    }
    try {
      Apply(theirs, op, pos, n, c, text);
    } catch (const std::out_of_range&) {
      theirs_threw = true;
    }
    ASSERT_EQ(ours_threw, theirs_threw) << "step " << step << " op " << op;
    refused += ours_threw;
    ASSERT_TRUE(SameText(ours, theirs)) << "step " << step << " op " << op;
    if (theirs.size() > 600) {
      ours.erase(0, 500);
      theirs.erase(0, 500);
    }
  }
  EXPECT_GT(refused, 0);
}

// Searches and comparisons of wchar_t strings agree with the host's, including code points
// above U+FFFF and values that are negative as wchar_t.
TEST(WcharStringSearch, FindAndCompareMatchTheHostString) {
  const wchar_t* const texts[] = {L"B\u00e4r \U0001F600 B\u00e4r", L"\U0001F600", L"r",
                                  L"\u00e4r", L"", L"zz\U0010FFFF"};
  for (const wchar_t* a : texts) {
    const vek::wchar_string ours(a);
    const std::wstring theirs(a);
    for (const wchar_t* b : texts) {
      EXPECT_EQ(ours.find(b), theirs.find(b));
      EXPECT_EQ(ours.rfind(b), theirs.rfind(b));
      EXPECT_EQ(ours.find_first_of(b), theirs.find_first_of(b));
      EXPECT_EQ(ours.find_last_not_of(b), theirs.find_last_not_of(b));
      const int c = ours.compare(b), h = theirs.compare(b);
      EXPECT_EQ(c < 0, h < 0) << c << " " << h;
      EXPECT_EQ(c == 0, h == 0);
    }
  }
}

}  // namespace
