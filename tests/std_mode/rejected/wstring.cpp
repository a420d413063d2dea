// Must not compile in std mode: std::wstring would be the 16-bit string, not basic_string<wchar_t>.
#include <string>
int main() { std::wstring w; return static_cast<int>(w.size()); }
