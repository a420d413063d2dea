// The exported pointer vector.
#include <vek/vector>

namespace _VEK {

template class _Vector_base<void*, allocator<void*> >;
template class vector<void*>;

}  // namespace _VEK
