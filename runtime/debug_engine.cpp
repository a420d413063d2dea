// The debug-check engine: formats the diagnostics of client-side checks and ends the process
// on failed assertions.
#include <vek/debug>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "runtime/debugger_output.h"

// Each report goes through _Message, which formats it in a stack buffer and hands it to the
// debugger output channel. Its callers take the layout from _Message_table, where layouts and
// problem texts sit side by side, so the table order must match the index constants. _IndexedError
// returns after reporting; the two assertion routines report first and then abort.
_VEK_BEGIN_NAMESPACE

template <class _Dummy>
const char* __vek_debug_engine<_Dummy>::_Message_table[__vek_message_count] = {
    "\n%s(%d): VEK error: %s\n",
    "%s(%d): VEK assertion failure : %s\n",
    "\n%s(%d): VEK error : %s\n%s(%d): VEK assertion failure:     %s \n",
    "Invalid argument to operation (see operation documentation)",
    "Taking an iterator out of destroyed (or otherwise corrupted) container",
    "Trying to extract an object out from empty container",
    "Past-the-end iterator could not be erased",
    "Index out of bounds",
    "Container doesn't own the iterator",
    "Uninitialized or invalidated (by mutating operation) iterator used",
    "Uninitialized or invalidated (by mutating operation) lefthand iterator in expression",
    "Uninitialized or invalidated (by mutating operation) righthand iterator in expression",
    "Iterators used in expression are from different owners",
    "Iterator could not be dereferenced (past-the-end ?)",
    "Range [first,last) is invalid",
    "Iterator is not in range [first,last)",
    "Range [first,last) is not in range [start,finish)",
    "The advance would produce invalid iterator",
    "Iterator is singular (advanced beyond the bounds ?)",
    "Memory block deallocated twice",
    "Deallocating a block that was never allocated",
    "Deallocating a memory block allocated for another type",
    "Size of block passed to deallocate() doesn't match block size",
    "Pointer underrun - safety margin at front of memory block overwritten",
    "Pointer overrrun - safety margin at back of memory block overwritten",
    "Attempt to dereference null pointer returned by auto_ptr::get()",
    "Unknown problem",
};

template <class _Dummy>
void __vek_debug_engine<_Dummy>::_Message(const char* __format, ...) {
  // The text is built without a heap buffer, since the problem reported may be a damaged heap. At
  // most 4095 characters are kept.
  char __buffer[4096];
  va_list __args;
  va_start(__args, __format);
  std::vsnprintf(__buffer, sizeof __buffer, __format, __args);  // cuts and terminates
  va_end(__args);
  __vek_output_debug_string(__buffer);
}

template <class _Dummy>
void __vek_debug_engine<_Dummy>::_IndexedError(int __index, const char* __file, int __line) {
  // The indexed text is passed as an argument, not as the format, so its characters print as they
  // are.
  _Message(_Message_table[__vek_format_error], __file, __line, _Message_table[__index]);
}

template <class _Dummy>
void __vek_debug_engine<_Dummy>::_Assert(const char* __expr, const char* __file, int __line) {
  _Message(_Message_table[__vek_format_assertion], __file, __line, __expr);
  _Terminate();
}

template <class _Dummy>
void __vek_debug_engine<_Dummy>::_VerboseAssert(const char* __expr, int __index, const char* __file,
                                                int __line) {
  _Message(_Message_table[__vek_format_verbose_assert], __file, __line, _Message_table[__index],
           __file, __line, __expr);
  _Terminate();
}

template <class _Dummy>
void __vek_debug_engine<_Dummy>::_Terminate() {
  // No destructors or atexit handlers run from here on.
  std::abort();
}

// The member definitions are visible only here, so other units link against this instantiation.
template class __vek_debug_engine<bool>;

_VEK_END_NAMESPACE
