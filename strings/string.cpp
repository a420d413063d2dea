// The exported instances of basic_string for the three character types.
#include <vek/string>

_VEK_BEGIN_NAMESPACE

template class _String_base<char, allocator<char> >;
template class _String_base<unsigned short, allocator<unsigned short> >;
template class basic_string<char>;
template class basic_string<unsigned short>;
template class _String_base<wchar_t, allocator<wchar_t> >;
template class basic_string<wchar_t>;

const char* __get_c_string(const string& __s) { return __s.c_str(); }

_VEK_END_NAMESPACE
