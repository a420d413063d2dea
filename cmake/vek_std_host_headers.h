// Included first into every source of libvek-std.so. The library's sources use a few headers
// of the host's C++ library (atomics, number conversion, the C library in std); in the std
// flavour the library's own declarations then share namespace std with the host's, so the
// host's headers are all read first, before any of the library's names exist in std: their
// templates bind their names to the host's declarations, not to the library's.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <csignal>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <initializer_list>
#include <iterator>
#include <new>
#include <typeinfo>
