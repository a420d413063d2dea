// The layouts of monetary amounts computed from a locale's sign place, symbol position and
// spacing, for every row of the layout table.
#include <gtest/gtest.h>

#include "facets/money_pattern.h"

namespace {

using vek::money_base;
const char N = money_base::none, S = money_base::space, Y = money_base::symbol,
           G = money_base::sign, V = money_base::value;

struct Row {
  int sign_place;
  int symbol_first;
  int spaced;
  char expected[4];
};

TEST(MoneyPattern, EveryRowOfTheLayoutTable) {
  const Row rows[] = {
      // sign before everything (places 0 and 1 alike)
      {0, 1, 1, {G, Y, S, V}},
      {1, 1, 1, {G, Y, S, V}},
      {0, 1, 0, {G, Y, V, N}},
      {1, 1, 0, {G, Y, V, N}},
      {0, 0, 1, {G, V, S, Y}},
      {1, 0, 1, {G, V, S, Y}},
      {0, 0, 0, {G, V, Y, N}},
      {1, 0, 0, {G, V, Y, N}},
      // sign after everything
      {2, 1, 1, {Y, S, V, G}},
      {2, 1, 0, {Y, V, G, N}},
      {2, 0, 1, {V, S, Y, G}},
      {2, 0, 0, {V, Y, G, N}},
      // sign just before the symbol
      {3, 1, 1, {G, Y, S, V}},
      {3, 1, 0, {G, Y, V, N}},
      {3, 0, 1, {V, G, Y, N}},
      {3, 0, 0, {V, G, Y, N}},
      // sign just after the symbol (4 and up alike)
      {4, 1, 1, {Y, G, V, N}},
      {4, 1, 0, {Y, G, V, N}},
      {9, 1, 0, {Y, G, V, N}},
      {4, 0, 1, {V, S, Y, G}},
      {100, 0, 1, {V, S, Y, G}},
      {4, 0, 0, {V, Y, G, N}},
      {5, 0, 0, {V, Y, G, N}},
      // answers of -1 count as yes
      {1, -1, -1, {G, Y, S, V}},
      {2, 0, -1, {V, S, Y, G}},
      {4, -1, 0, {Y, G, V, N}},
  };
  for (const Row& r : rows) {
    money_base::pattern p = vek::__money_pattern(r.sign_place, r.symbol_first, r.spaced);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(p.field[i], r.expected[i])
          << "place " << r.sign_place << " first " << r.symbol_first << " spaced " << r.spaced
          << " field " << i;
  }
}

}  // namespace
