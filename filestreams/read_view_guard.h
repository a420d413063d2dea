// Internal: keeps the process alive when a file mapped for reading shrinks under its views.
//
// Touching a page of a shared file mapping that lies past the file's end raises SIGBUS, and
// another writer may truncate a file at any moment while a reader works through a view of it.
// While a view is registered here, a fault inside it is answered by putting zero-filled
// memory over the rest of the view, so the access completes and the reader meets the end of
// the file at its next refill. Any other SIGBUS goes to the disposition that was in place
// before the handler was installed (on the first registration).
#ifndef VEK_FILESTREAMS_READ_VIEW_GUARD_H
#define VEK_FILESTREAMS_READ_VIEW_GUARD_H

#include <vek/__config>

#include <cstddef>

_VEK_BEGIN_NAMESPACE

// False when the view cannot be guarded (no handler, or too many views at once): the caller
// must then not hand out the view.
bool __register_read_view(void* view, std::size_t len);

// Called before the view is unmapped.
void __unregister_read_view(void* view);

_VEK_END_NAMESPACE

#endif
