// The exported pointer vector.
#include <vek/vector>

_VEK_BEGIN_NAMESPACE

template class _Vector_base<void*, allocator<void*> >;
template class vector<void*>;

_VEK_END_NAMESPACE
