// basic_istream and basic_iostream for both character types.
#include <vek/istream>

_VEK_BEGIN_NAMESPACE

template class basic_istream<char>;
template class basic_istream<unsigned short>;
template class basic_iostream<char>;
template class basic_iostream<unsigned short>;
template class basic_istream<wchar_t>;
template class basic_iostream<wchar_t>;

_VEK_END_NAMESPACE
