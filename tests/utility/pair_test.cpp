// pair beside the host's pair: construction, assignment and the six comparisons; make_pair's
// types; rel_ops completing the comparisons of a type that has only == and <.
#include <gtest/gtest.h>

#include <vek/utility>

#include <algorithm>
#include <new>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Defines only the two operators pair and rel_ops may rely on.
struct Key {
  int v;
  explicit Key(int x = 0) : v(x) {}
};
bool operator==(const Key& a, const Key& b) { return a.v == b.v; }
bool operator<(const Key& a, const Key& b) { return a.v < b.v; }

struct Comparison {
  const char* name;
  bool (*vek_op)(const vek::pair<Key, Key>&, const vek::pair<Key, Key>&);
  bool (*host_op)(const std::pair<int, int>&, const std::pair<int, int>&);
};
template <class P>
bool eq(const P& a, const P& b) {
  return a == b;
}
template <class P>
bool ne(const P& a, const P& b) {
  return a != b;
}
template <class P>
bool lt(const P& a, const P& b) {
  return a < b;
}
template <class P>
bool gt(const P& a, const P& b) {
  return a > b;
}
template <class P>
bool le(const P& a, const P& b) {
  return a <= b;
}
template <class P>
bool ge(const P& a, const P& b) {
  return a >= b;
}

typedef vek::pair<Key, Key> VP;
typedef std::pair<int, int> HP;
const Comparison kComparisons[] = {
    {"==", eq<VP>, eq<HP>}, {"!=", ne<VP>, ne<HP>}, {"<", lt<VP>, lt<HP>},
    {">", gt<VP>, gt<HP>},  {"<=", le<VP>, le<HP>}, {">=", ge<VP>, ge<HP>},
};

// Small members, so that equal firsts, equal seconds and equal pairs all come up often.
TEST(Pair, ComparisonsMatchTheHostsPair) {
  std::mt19937 rng(17);
  for (int i = 0; i < 2000; ++i) {
    int a = static_cast<int>(rng() % 3), b = static_cast<int>(rng() % 3);
    int c = static_cast<int>(rng() % 3), d = static_cast<int>(rng() % 3);
    VP x{Key(a), Key(b)}, y{Key(c), Key(d)};
    HP hx(a, b), hy(c, d);
    for (const Comparison& op : kComparisons)
      EXPECT_EQ(op.vek_op(x, y), op.host_op(hx, hy))
          << '(' << a << ',' << b << ") " << op.name << " (" << c << ',' << d << ')';
  }
}

TEST(Pair, ConstructionAndAssignment) {
  // The default constructor value-initialises even over storage that held something.
  alignas(vek::pair<int, double>) unsigned char raw[sizeof(vek::pair<int, double>)];
  for (unsigned char& b : raw) b = 0xCD;
  vek::pair<int, double>* p = new (raw) vek::pair<int, double>();
  EXPECT_EQ(p->first, 0);
  EXPECT_EQ(p->second, 0.0);
  p->~pair();

  vek::pair<int, float> narrow(7, 2.5f);
  vek::pair<long, double> wide(narrow);
  EXPECT_EQ(wide.first, 7L);
  EXPECT_EQ(wide.second, 2.5);
  wide = vek::pair<short, float>(-3, 0.25f);
  EXPECT_EQ(wide.first, -3L);
  EXPECT_EQ(wide.second, 0.25);

  vek::pair<std::string, int> s("one", 1), t("two", 2);
  s = t;
  EXPECT_EQ(s.first, "two");
  EXPECT_EQ(s.second, 2);
  t.first[0] = 'T';
  EXPECT_EQ(s.first, "two") << "assignment copies";

  vek::pair<const int, std::string> entry(4, "four");
  vek::pair<int, std::string> copy(entry);
  EXPECT_EQ(copy.first, 4);
  EXPECT_EQ(copy.second, "four");
}

// Found by argument-dependent lookup, also where the host's generic swap is visible.
TEST(Pair, SwapExchangesBothMembers) {
  vek::pair<std::string, int> a("left", 1), b("right", 2);
  using std::swap;
  swap(a, b);
  EXPECT_EQ(a.first, "right");
  EXPECT_EQ(a.second, 2);
  EXPECT_EQ(b.first, "left");
  EXPECT_EQ(b.second, 1);
  std::vector<vek::pair<int, std::string> > v;
  for (int i = 0; i < 5; ++i) v.push_back(vek::make_pair(i, std::string(1, char('a' + i))));
  std::iter_swap(v.begin(), v.end() - 1);
  EXPECT_EQ(v.front().first, 4);
  EXPECT_EQ(v.front().second, "e");
  EXPECT_EQ(v.back().first, 0);
  EXPECT_EQ(v.back().second, "a");
}

TEST(Pair, Types) {
  static_assert(std::is_same<vek::pair<int, char>::first_type, int>::value, "");
  static_assert(std::is_same<vek::pair<int, char>::second_type, char>::value, "");
  static_assert(std::is_trivially_copyable<vek::pair<int, void*> >::value,
                "a pair of plain members copies as plain bytes");
  // make_pair takes its arguments by value: arrays decay to pointers.
  static_assert(
      std::is_same<decltype(vek::make_pair("abc", 1)), vek::pair<const char*, int> >::value, "");
  const short cs = 3;
  static_assert(std::is_same<decltype(vek::make_pair(cs, 2.0)), vek::pair<short, double> >::value,
                "");
  vek::pair<const char*, int> m = vek::make_pair("abc", 5);
  EXPECT_EQ(std::string(m.first), "abc");
  EXPECT_EQ(m.second, 5);
}

// Under the using-directive the four derived comparisons agree with the integers' own.
TEST(RelOps, DeriveTheOtherComparisons) {
  using namespace vek::rel_ops;
  for (int a = -2; a <= 2; ++a)
    for (int b = -2; b <= 2; ++b) {
      Key x(a), y(b);
      EXPECT_EQ(x != y, a != b) << a << ' ' << b;
      EXPECT_EQ(x > y, a > b) << a << ' ' << b;
      EXPECT_EQ(x <= y, a <= b) << a << ' ' << b;
      EXPECT_EQ(x >= y, a >= b) << a << ' ' << b;
    }
}

}  // namespace
