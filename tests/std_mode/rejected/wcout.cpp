// Must not compile in std mode: std::wcout would be the 16-bit stream, and print a wchar_t as a number.
#include <iostream>
int main() { std::wcout << L'x'; return 0; }
