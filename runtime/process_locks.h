// Internal: the library's process-wide locks, gathered for the fork handlers, which take
// them all before a fork and release them after it in both processes.
#ifndef VEK_RUNTIME_PROCESS_LOCKS_H
#define VEK_RUNTIME_PROCESS_LOCKS_H

#include <vek/__threads>

_VEK_BEGIN_NAMESPACE

extern _MURX_mutex_base __global_locale_lock;  // the global locale implementation
extern _MURX_mutex_base __facet_id_lock;       // locale::id::_S_max
extern _MURX_mutex_base __catalog_lock;        // the six tables of the category catalog
namespace __nls {
extern _MURX_mutex_base __code_page_tables_lock;  // the making of code page tables
}
extern _MURX_mutex_base __node_alloc_lock;  // the shared node pool; innermost

// Registers the fork handlers; module start-up calls it once.
void __install_fork_handlers();

_VEK_END_NAMESPACE

#endif
