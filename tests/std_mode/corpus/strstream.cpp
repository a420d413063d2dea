// Character-array streams: formatting into a fixed buffer, a growing buffer, and reading
// numbers out of a character array.
#include <iostream>
#include <strstream>

int main() {
  char buffer[64];
  std::ostrstream fixed(buffer, sizeof buffer);
  fixed << "id=" << 17 << " ratio=" << 0.75 << std::ends;
  std::cout << "fixed: " << buffer << " (" << fixed.pcount() << " characters)\n";

  std::ostrstream growing;
  for (int i = 0; i < 20; ++i) growing << i << ',';
  growing << std::ends;
  char* text = growing.str();
  std::cout << "growing: " << text << '\n';
  growing.freeze(false);

  const char input[] = "12 7.5 word 99";
  std::istrstream in(input);
  int a = 0, b = 0;
  double x = 0;
  char word[16];
  in >> a >> x >> word >> b;
  std::cout << "read: " << a << ' ' << x << ' ' << word << ' ' << b << " eof " << in.eof() << '\n';

  char small[4];
  std::ostrstream tiny(small, sizeof small);
  tiny << "overflowing";
  std::cout << "tiny fail " << tiny.fail() << " pcount " << tiny.pcount()
            << std::endl;
  std::strstream both;
  both << 123 << ' ' << 456;
  int p = 0, q = 0;
  both >> p >> q;
  std::cout << "strstream: " << p + q << std::endl;
  return 0;
}
