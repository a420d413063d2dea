// Internal: the debugger output channel of this system.
#ifndef VEK_RUNTIME_DEBUGGER_OUTPUT_H
#define VEK_RUNTIME_DEBUGGER_OUTPUT_H

#include <vek/__config>

_VEK_BEGIN_NAMESPACE

// Sends a NUL-terminated text to the debugger output. No debugger channel exists here, so
// the text goes unchanged to the standard error descriptor, in as few writes as the system
// allows, without stdio buffering or locks (a report may be the last thing before abort).
void __vek_output_debug_string(const char* __text);

_VEK_END_NAMESPACE

#endif
