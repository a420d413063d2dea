// The file services under the file layer, over POSIX descriptors.
//
// 64-bit file offsets are used in both data models, so that files of 2 GiB and more can be
// opened and positioned on ILP32 too; the file layer decides what to do with positions that
// its `long` results cannot carry.
#define _FILE_OFFSET_BITS 64

#include "filestreams/file_services.h"

#include "filestreams/read_view_guard.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

_VEK_BEGIN_NAMESPACE

namespace {

const long __read_only_attribute = 0x01;

int __fd_of(__file_handle h) { return static_cast<int>(reinterpret_cast<std::intptr_t>(h)); }

__file_handle __handle_of(int fd) {
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(fd));
}

bool __stat_of(__file_handle h, struct stat* st) {
  return h != __invalid_file_handle() && ::fstat(__fd_of(h), st) == 0;
}

// Runs a read or write again while a signal interrupts it; the count moved, 0 on failure.
template <class _Call>
long __transfer(_Call call) {
  ssize_t moved;
  do {
    moved = call();
  } while (moved < 0 && errno == EINTR);
  return moved < 0 ? 0 : static_cast<long>(moved);
}

// What a read-only mapping object records: the file and the extent of its contents when the
// mapping was created (views never reach beyond it).
struct __read_mapping {
  int _M_fd;
  long long _M_size;
};

}  // namespace

__file_handle __open_file(const char* name, int flags, long attributes) {
  if (name == 0) return __invalid_file_handle();
  const mode_t permissions = (attributes & __read_only_attribute) ? 0444 : 0666;
  int fd;
  do {
    fd = ::open(name, flags | O_CLOEXEC | O_NOCTTY, permissions);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return __invalid_file_handle();
  // Only write access refuses a directory by itself; a file stream never reads one either.
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return __invalid_file_handle();
  }
  return __handle_of(fd);
}

__file_handle __descriptor_handle(int fd) {
  if (fd < 0 || ::fcntl(fd, F_GETFD) < 0) return __invalid_file_handle();
  return __handle_of(fd);
}

int __descriptor_status_flags(int fd) { return fd < 0 ? -1 : ::fcntl(fd, F_GETFL); }

bool __close_file(__file_handle h) {
  if (h == __invalid_file_handle()) return false;
  // After EINTR the descriptor is already released on this system; retrying could close a
  // descriptor opened meanwhile by another thread.
  return ::close(__fd_of(h)) == 0 || errno == EINTR;
}

long __read_file(__file_handle h, void* buf, long n) {
  if (h == __invalid_file_handle() || n <= 0) return 0;
  return __transfer([&] { return ::read(__fd_of(h), buf, static_cast<std::size_t>(n)); });
}

long __read_file_at(__file_handle h, void* buf, long n, long long offset) {
  if (h == __invalid_file_handle() || n <= 0 || offset < 0) return 0;
  return __transfer([&] {
    return ::pread(__fd_of(h), buf, static_cast<std::size_t>(n), static_cast<off_t>(offset));
  });
}

long __write_file(__file_handle h, const void* buf, long n) {
  if (h == __invalid_file_handle() || n <= 0) return 0;
  return __transfer([&] { return ::write(__fd_of(h), buf, static_cast<std::size_t>(n)); });
}

long long __set_file_pointer(__file_handle h, long long distance, __file_origin origin) {
  if (h == __invalid_file_handle()) return -1;
  static const int __whence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  const off_t pos = ::lseek(__fd_of(h), static_cast<off_t>(distance), __whence[origin]);
  return pos < 0 ? -1 : static_cast<long long>(pos);
}

long long __file_size(__file_handle h) {
  struct stat st;
  return __stat_of(h, &st) ? static_cast<long long>(st.st_size) : -1;
}

bool __is_regular_file(__file_handle h) {
  struct stat st;
  return __stat_of(h, &st) && S_ISREG(st.st_mode);
}

unsigned int __system_page_size() {
  const long size = ::sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<unsigned int>(size) : 4096u;
}

void* __create_read_mapping(__file_handle h) {
  struct stat st;
  if (!__stat_of(h, &st) || !S_ISREG(st.st_mode) || st.st_size <= 0) return 0;
  const int access = ::fcntl(__fd_of(h), F_GETFL);
  if (access < 0 || (access & O_ACCMODE) == O_WRONLY) return 0;
  __read_mapping* mapping = static_cast<__read_mapping*>(std::malloc(sizeof(__read_mapping)));
  if (mapping == 0) return 0;
  mapping->_M_fd = __fd_of(h);
  mapping->_M_size = static_cast<long long>(st.st_size);
  return mapping;
}

void* __map_read_view(void* mapping, long long offset, std::size_t len) {
  const __read_mapping* m = static_cast<const __read_mapping*>(mapping);
  if (m == 0 || len == 0 || offset < 0 || offset > m->_M_size ||
      static_cast<unsigned long long>(m->_M_size - offset) < len)
    return 0;
  void* view = ::mmap(0, len, PROT_READ, MAP_SHARED, m->_M_fd, static_cast<off_t>(offset));
  if (view == MAP_FAILED) return 0;
  if (__register_read_view(view, len)) return view;
  ::munmap(view, len);
  return 0;
}

void __unmap_view(void* view, std::size_t len) {
  if (view == 0) return;
  __unregister_read_view(view);
  ::munmap(view, len);
}

void __close_mapping(void* mapping) { std::free(mapping); }

_VEK_END_NAMESPACE
