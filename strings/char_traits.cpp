// The exported instances of the character traits.
#include <vek/__char_traits>

_VEK_BEGIN_NAMESPACE

template class __char_traits_base<char, int>;
template class __char_traits_base<unsigned short, unsigned short>;
template class __char_traits_base<wchar_t, __vek_wint_t>;

_VEK_END_NAMESPACE
