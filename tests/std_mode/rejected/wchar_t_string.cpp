// Must not compile in std mode: basic_string<wchar_t> has no character traits yet.
#include <string>
int main() { std::basic_string<wchar_t> w(L"x"); return static_cast<int>(w.size()); }
