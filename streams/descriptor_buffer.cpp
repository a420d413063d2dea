// Descriptor buffers for the standard streams: file buffers that adopt descriptors 0, 1, 2.
#include "streams/descriptor_buffer.h"

#include <vek/fstream>

_VEK_BEGIN_NAMESPACE

// The buffer's own storage is allocated on its first use.
template <class _CharT>
basic_streambuf<_CharT>* __descriptor_buffer(int __fd, ios_base::openmode __mode) {
  basic_filebuf<_CharT>* __buf = new basic_filebuf<_CharT>();
  if (__buf->open(__fd, __mode) != 0) return __buf;
  delete __buf;
  return 0;
}

template basic_streambuf<char>* __descriptor_buffer<char>(int, ios_base::openmode);
template basic_streambuf<unsigned short>* __descriptor_buffer<unsigned short>(int,
                                                                             ios_base::openmode);
template basic_streambuf<wchar_t>* __descriptor_buffer<wchar_t>(int, ios_base::openmode);

_VEK_END_NAMESPACE
