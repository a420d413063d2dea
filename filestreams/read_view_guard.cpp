// The SIGBUS guard of read-only file views: a fixed table of registered views, read by the
// signal handler without locks.
#include "filestreams/read_view_guard.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

_VEK_BEGIN_NAMESPACE

namespace {

const int __slot_count = 256;

// A slot is claimed through `_M_busy`; `_M_base` is published last, so a handler that sees a
// base also sees its length.
struct __view_slot {
  std::atomic<bool> _M_busy;
  std::atomic<std::uintptr_t> _M_base;
  std::atomic<std::size_t> _M_len;
};

__view_slot __slots[__slot_count];
struct sigaction __previous_action;
std::uintptr_t __page_mask;

// The registered view holding `addr`; false when there is none.
bool __view_holding(std::uintptr_t addr, std::uintptr_t* end) {
  for (__view_slot& slot : __slots) {
    const std::uintptr_t base = slot._M_base.load(std::memory_order_acquire);
    if (base == 0 || addr < base) continue;
    const std::uintptr_t last = base + slot._M_len.load(std::memory_order_relaxed);
    if (addr >= last) continue;
    *end = last;
    return true;
  }
  return false;
}

// The rest of the view from the faulting page on becomes zero-filled private memory.
bool __fill_rest_of_view(std::uintptr_t addr) {
  std::uintptr_t end;
  if (!__view_holding(addr, &end)) return false;
  const std::uintptr_t page = addr & __page_mask;
  void* const at = reinterpret_cast<void*>(page);
  return ::mmap(at, end - page, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) == at;
}

// Hands a signal that is not ours to the disposition found at installation. A default or
// ignoring disposition is put back: a fault then happens again under it, and a signal sent
// by a process is raised again (or dropped, when it was ignored).
void __forward(int sig, siginfo_t* info, void* context) {
  const struct sigaction& previous = __previous_action;
  if (previous.sa_flags & SA_SIGINFO) {
    previous.sa_sigaction(sig, info, context);
    return;
  }
  if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(sig);
    return;
  }
  const bool sent = info->si_code <= 0;
  if (sent && previous.sa_handler == SIG_IGN) return;
  ::sigaction(sig, &previous, 0);
  if (sent) ::raise(sig);
}

void __on_bus_error(int sig, siginfo_t* info, void* context) {
  const int saved_errno = errno;
  const bool fault = info->si_code > 0;
  if (!(fault && __fill_rest_of_view(reinterpret_cast<std::uintptr_t>(info->si_addr))))
    __forward(sig, info, context);
  errno = saved_errno;
}

bool __install_handler() {
  const long page = ::sysconf(_SC_PAGESIZE);
  __page_mask = ~static_cast<std::uintptr_t>((page > 0 ? page : 4096) - 1);
  struct sigaction action = {};
  action.sa_sigaction = __on_bus_error;
  action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  return ::sigaction(SIGBUS, &action, &__previous_action) == 0;
}

}  // namespace

bool __register_read_view(void* view, std::size_t len) {
  static const bool installed = __install_handler();
  if (!installed || view == 0) return false;
  for (__view_slot& slot : __slots) {
    bool expected = false;
    if (!slot._M_busy.compare_exchange_strong(expected, true)) continue;
    slot._M_len.store(len, std::memory_order_relaxed);
    slot._M_base.store(reinterpret_cast<std::uintptr_t>(view), std::memory_order_release);
    return true;
  }
  return false;
}

void __unregister_read_view(void* view) {
  const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(view);
  for (__view_slot& slot : __slots) {
    if (slot._M_base.load(std::memory_order_relaxed) != base) continue;
    slot._M_base.store(0, std::memory_order_release);
    slot._M_busy.store(false, std::memory_order_release);
    return;
  }
}

_VEK_END_NAMESPACE
