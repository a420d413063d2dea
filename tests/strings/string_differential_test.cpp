// A fixed pseudo-random run of string operations applied to vek::string and to the host's
// std::string must leave both with the same contents after every step. Capacities differ
// by design and are not compared.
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
void Apply(Str& s, unsigned op, size_t pos, size_t n, char c, const char* text) {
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

TEST(StringDifferential, RandomOperationsMatchTheHostString) {
  const char* const texts[] = {"", "x", "hello", "0123456789", "abcabcabcabcabc"};
  Lcg random(20240601u);
  vek::string ours("seed");
  std::string theirs("seed");
  int refused = 0;
  for (int step = 0; step < 4000; ++step) {
    const unsigned op = random.Next(kOperations);
    const size_t pos = random.Next(static_cast<unsigned>(theirs.size() + 3));
    const size_t n = random.Next(12);
    const char c = static_cast<char>('a' + random.Next(26));
    const char* text = texts[random.Next(5)];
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
    ASSERT_EQ(std::string(ours.c_str(), ours.size()), theirs) << "step " << step << " op " << op;
    ASSERT_EQ(ours.c_str()[ours.size()], '\0');
    if (theirs.size() > 600) {
      ours.erase(0, 500);
      theirs.erase(0, 500);
    }
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
