// Internal: the format flag bits read by the number text routines.
#ifndef VEK_FACETS_FORMAT_FLAGS_H
#define VEK_FACETS_FORMAT_FLAGS_H

namespace _VEK {

// Gives each single format flag its own bit, so that a set of them fits in one int, and joins the
// mutually exclusive ones into masks for alignment, base and float notation.
struct __fmt {
  typedef int fmtflags;
  static const fmtflags left = 0x0001;
  static const fmtflags right = 0x0002;
  static const fmtflags internal = 0x0004;
  static const fmtflags dec = 0x0008;
  static const fmtflags hex = 0x0010;
  static const fmtflags oct = 0x0020;
  static const fmtflags fixed = 0x0040;
  static const fmtflags scientific = 0x0080;
  static const fmtflags boolalpha = 0x0100;
  static const fmtflags showbase = 0x0200;
  static const fmtflags showpoint = 0x0400;
  static const fmtflags showpos = 0x0800;
  static const fmtflags uppercase = 0x4000;
  static const fmtflags adjustfield = 0x0007;
  static const fmtflags basefield = 0x0038;
  // Joins 0x0040 and 0x0080; a masked value of 0 means neither notation was chosen.
  static const fmtflags floatfield = 0x00C0;
};

}  // namespace _VEK

#endif
