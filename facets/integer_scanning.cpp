// The digit value table of number input.
#include "facets/integer_scanning.h"

// Maps a character code below 128 to its digit value, so that one lookup and one comparison with
// the base decide whether a character continues a number. The digit takers stop at a value not
// below the base: 'a' (0x61) gives 10, which base 16 takes and base 10 refuses, and 255 ends a
// number in base 8, 10 or 16. Entries are positional, and __digit_value_of checks the range before
// indexing.
_VEK_BEGIN_NAMESPACE

#define _VEK_NO 255
const unsigned char __digit_values[128] = {
    _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x00
    _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x08
    _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x10
    _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x18
    _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x20
    _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x28
    0,       1,       2,       3,       4,       5,       6,       7,        // 0x30 '0'
    8,       9,       _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x38
    _VEK_NO, 10,      11,      12,      13,      14,      15,      _VEK_NO,  // 0x40 'A'
    _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x48
    _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x50
    _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x58
    _VEK_NO, 10,      11,      12,      13,      14,      15,      _VEK_NO,  // 0x60 'a'
    _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x68
    _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x70
    _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO, _VEK_NO,  // 0x78
};
#undef _VEK_NO

_VEK_END_NAMESPACE
