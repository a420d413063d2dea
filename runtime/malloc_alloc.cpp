// The malloc-based allocator and its out-of-memory loop.
#include <vek/memory>

_VEK_BEGIN_NAMESPACE

__malloc_alloc<0>::__oom_handler_type __malloc_alloc<0>::__oom_handler = 0;

namespace {
// The platform's bad_alloc, carrying the message this library reports for exhausted memory.
class __vek_bad_alloc : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "bad allocation"; }
};
}  // namespace

void* __malloc_alloc<0>::_S_oom_malloc(size_t __n) {
  for (;;) {
    __oom_handler_type __handler = __oom_handler;
    if (__handler == 0) throw __vek_bad_alloc();
    __handler();
    if (void* __r = std::malloc(__n)) return __r;
  }
}

_VEK_END_NAMESPACE
