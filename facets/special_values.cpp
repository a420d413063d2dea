// The bit patterns of the floating types' infinities and NaNs.
#include <vek/__special_values>

_VEK_BEGIN_NAMESPACE

template <>
const _F_rep _LimG<bool>::_F_inf = {{0x7F800000u}};
template <>
const _F_rep _LimG<bool>::_F_qNaN = {{0x7FA00000u}};
template <>
const _F_rep _LimG<bool>::_F_sNaN = {{0x7FC00000u}};
template <>
const _D_rep _LimG<bool>::_D_inf = {{0x00000000u, 0x7FF00000u}};
template <>
const _D_rep _LimG<bool>::_D_qNaN = {{0x00000000u, 0x7FF40000u}};
template <>
const _D_rep _LimG<bool>::_D_sNaN = {{0x00000000u, 0x7FF80000u}};
template <>
const _L_rep _LimG<bool>::_L_inf = {{0x00000000u, 0x7FF00000u, 0u, 0u}};
template <>
const _L_rep _LimG<bool>::_L_qNaN = {{0x00000000u, 0xFFF80000u, 0u, 0u}};
template <>
const _L_rep _LimG<bool>::_L_sNaN = {{0x00000000u, 0xFFF80000u, 0u, 0u}};

// Must follow the specializations above, since a member cannot be specialized after its
// instantiation.
template class _LimG<bool>;

_VEK_END_NAMESPACE
