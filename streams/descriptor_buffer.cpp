// Descriptor buffers for the standard streams.
#include "streams/descriptor_buffer.h"

namespace _VEK {

// No file buffer class is part of the library yet: no descriptor can be adopted.
template <class _CharT>
basic_streambuf<_CharT>* __descriptor_buffer(int, ios_base::openmode) {
  return 0;
}

template basic_streambuf<char>* __descriptor_buffer<char>(int, ios_base::openmode);
template basic_streambuf<unsigned short>* __descriptor_buffer<unsigned short>(int,
                                                                             ios_base::openmode);

}  // namespace _VEK
