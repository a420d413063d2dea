// The exported instances of the checking allocator.
#include <vek/memory>

_VEK_BEGIN_NAMESPACE

static_assert(sizeof(unsigned int) == 4 && sizeof(unsigned short) == 2,
              "the checking allocator's header is two 32-bit words");

// Each explicit instantiation emits the members whose definitions are visible here, even uncalled
// ones, so other objects can link to them.
template class __debug_alloc<__malloc_alloc<0> >;
template class __debug_alloc<__new_alloc>;
template class __debug_alloc<__node_alloc<true, 0> >;

_VEK_END_NAMESPACE
