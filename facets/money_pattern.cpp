// The monetary layouts that a named locale's sign place, symbol position and spacing give.
#include "facets/money_pattern.h"

_VEK_BEGIN_NAMESPACE

namespace {

typedef money_base __mb;

money_base::pattern __make(__mb::part __a, __mb::part __b, __mb::part __c, __mb::part __d) {
  money_base::pattern __p = {{char(__a), char(__b), char(__c), char(__d)}};
  return __p;
}

// The sign before or after everything: the symbol and the value in the order and spacing the
// locale asks for, the sign at the given end, and none filling the fourth place when unspaced.
money_base::pattern __sign_outside(bool __sign_first, bool __symbol_first, bool __spaced) {
  __mb::part __first = __symbol_first ? __mb::symbol : __mb::value;
  __mb::part __second = __symbol_first ? __mb::value : __mb::symbol;
  if (__sign_first) {
    if (__spaced) return __make(__mb::sign, __first, __mb::space, __second);
    return __make(__mb::sign, __first, __second, __mb::none);
  }
  if (__spaced) return __make(__first, __mb::space, __second, __mb::sign);
  return __make(__first, __second, __mb::sign, __mb::none);
}

}  // namespace

money_base::pattern __money_pattern(int __sign_place, int __symbol_first, int __spaced) {
  const bool __first = __symbol_first != 0;
  const bool __space = __spaced != 0;
  switch (__sign_place) {
    case 2:
      return __sign_outside(false, __first, __space);
    case 3:  // the sign just before the symbol
      if (__first) return __sign_outside(true, true, __space);
      return __make(__mb::value, __mb::sign, __mb::symbol, __mb::none);
    default:
      if (__sign_place <= 1) return __sign_outside(true, __first, __space);
      // from 4 up: the sign just after the symbol
      if (__first) return __make(__mb::symbol, __mb::sign, __mb::value, __mb::none);
      return __sign_outside(false, false, __space);
  }
}

_VEK_END_NAMESPACE
