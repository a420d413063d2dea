// A short tour of vek for a first-time user: what the library offers, one piece at a time.
#include <vek/memory>
#include <vek/string>

#include <cstdio>

namespace {

void show_allocator() {
  vek::allocator<char> chars;
  char* small = chars.allocate(24);  // pooled: at most 128 bytes
  char* large = chars.allocate(4096);  // straight from operator new
  std::printf("allocator<char>: pooled block %p, large block %p\n", static_cast<void*>(small),
              static_cast<void*>(large));
  chars.deallocate(large, 4096);
  chars.deallocate(small, 24);
  std::printf("  the node pool has taken %lu bytes from the system so far\n",
              static_cast<unsigned long>(vek::__node_alloc<true, 0>::_S_heap_size));
}

void show_traits() {
  typedef vek::char_traits<char> traits;
  const char a[] = "\x80", b[] = "a";
  std::printf("char_traits<char>: compare(\"\\x80\", \"a\") = %d (bytes compare unsigned)\n",
              traits::compare(a, b, 1));
  std::printf("  to_int_type('\\xff') = %d, eof() = %d\n", traits::to_int_type('\xff'),
              traits::eof());
}

}  // namespace

int main() {
  std::printf("vek tour\n");
  show_allocator();
  show_traits();
  return 0;
}
