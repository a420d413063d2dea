// Internal: the operating-system file services under the file layer.
//
// A file handle is a POSIX descriptor carried in a pointer-sized value; the value -1 means
// "no file". Every service reports failure by its result (-1, 0, false or null), never by an
// exception. Offsets and sizes are 64-bit in both data models, so a failed call is never
// confused with a valid position.
#ifndef VEK_FILESTREAMS_FILE_SERVICES_H
#define VEK_FILESTREAMS_FILE_SERVICES_H

#include <vek/__config>

#include <cstddef>

_VEK_BEGIN_NAMESPACE

typedef void* __file_handle;

inline __file_handle __invalid_file_handle() { return reinterpret_cast<void*>(-1); }

// Positioning origins of __set_file_pointer.
enum __file_origin { __from_begin, __from_current, __from_end };

// Opens `name` with the POSIX open flags `flags` (access, O_CREAT, O_TRUNC, O_APPEND). New
// files get mode 0666 before the umask, 0444 when `attributes` has the read-only bit (0x01).
// A directory is never opened. Returns the invalid handle on failure.
__file_handle __open_file(const char* name, int flags, long attributes);

// The handle of an open descriptor, or the invalid handle when `fd` is not open.
__file_handle __descriptor_handle(int fd);

// The POSIX status flags (access mode, O_APPEND) of an open descriptor, or -1.
int __descriptor_status_flags(int fd);

bool __close_file(__file_handle h);

// Reads at most n bytes; the count read, 0 at end of file or on error.
long __read_file(__file_handle h, void* buf, long n);

// Reads at most n bytes from `offset` without moving the file position; the count read, 0
// at end of file or on error.
long __read_file_at(__file_handle h, void* buf, long n, long long offset);

// Writes at most n bytes; the count written, 0 when nothing could be written.
long __write_file(__file_handle h, const void* buf, long n);

// Moves the file position; the new position, or -1 (the position is then unchanged).
long long __set_file_pointer(__file_handle h, long long distance, __file_origin origin);

// The size of the file, or -1.
long long __file_size(__file_handle h);

// True when the handle refers to a regular file.
bool __is_regular_file(__file_handle h);

// The granularity of memory views: the system's page size, 4096 when it gives none.
unsigned int __system_page_size();

// A read-only mapping object over the whole current contents of the file; null when the
// file is empty, not regular, not readable, or on any other failure.
void* __create_read_mapping(__file_handle h);

// A read-only view of [offset, offset + len) of the mapping; the range must lie within the
// mapped contents and offset must be a multiple of the page size. Null on failure. Should the
// file shrink while the view is mapped, its pages past the new end read as zeros instead of
// raising SIGBUS.
void* __map_read_view(void* mapping, long long offset, std::size_t len);

void __unmap_view(void* view, std::size_t len);
void __close_mapping(void* mapping);

_VEK_END_NAMESPACE

#endif
