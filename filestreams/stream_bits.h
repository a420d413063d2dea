// Internal: the ios_base open-mode and seek-direction bits used by the file layer.
#ifndef VEK_FILESTREAMS_STREAM_BITS_H
#define VEK_FILESTREAMS_STREAM_BITS_H

namespace _VEK {
namespace __stream_bits {

enum : int { app = 0x01, ate = 0x02, binary = 0x04, in = 0x08, out = 0x10, trunc = 0x20 };
enum : int { beg = 0x01, cur = 0x02, end = 0x04 };

}  // namespace __stream_bits
}  // namespace _VEK

#endif
