// The exported instances of the character traits.
#include <vek/__char_traits>

namespace _VEK {

template class __char_traits_base<char, int>;
template class __char_traits_base<unsigned short, unsigned short>;

}  // namespace _VEK
