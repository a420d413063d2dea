// Internal: the layout of a monetary amount from a locale's answers about where its sign goes
// and whether its currency symbol comes first and is set off by a space.
#ifndef VEK_FACETS_MONEY_PATTERN_H
#define VEK_FACETS_MONEY_PATTERN_H

#include <vek/__moneypunct>

_VEK_BEGIN_NAMESPACE

// sign_place: 0 or 1 (and anything below) put the sign before everything, 2 after everything,
// 3 just before the symbol, 4 and up just after it. symbol_first and spaced count as yes when
// non-zero (so -1 is yes). With sign place 3 and the symbol last, and with sign place 4 and up
// and the symbol first, spaced plays no part.
money_base::pattern __money_pattern(int __sign_place, int __symbol_first, int __spaced);

_VEK_END_NAMESPACE

#endif
