// Must not compile in std mode: the wide file streams are the 16-bit ones.
#include <fstream>
int main() { std::wifstream in("x"); return 0; }
