// Stream buffers over the process's standard descriptors, for the standard streams that do not
// go through C stdio.
#ifndef _VEK_STREAMS_DESCRIPTOR_BUFFER_H
#define _VEK_STREAMS_DESCRIPTOR_BUFFER_H

#include <vek/streambuf>

_VEK_BEGIN_NAMESPACE

// A new file buffer that adopts the open descriptor `fd` for `mode` (in or out), leaving it
// open when the buffer goes; null when the descriptor cannot be adopted.
template <class _CharT>
basic_streambuf<_CharT>* __descriptor_buffer(int __fd, ios_base::openmode __mode);

_VEK_END_NAMESPACE

#endif
