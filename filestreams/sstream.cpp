// String buffers and string streams for both character types.
#include <vek/sstream>

// Instantiates the string buffer and the three string stream templates for char, unsigned short
// and wchar_t, so that their code is emitted here.
_VEK_BEGIN_NAMESPACE

template class basic_stringbuf<char>;
template class basic_stringbuf<unsigned short>;
template class basic_istringstream<char>;
template class basic_istringstream<unsigned short>;
template class basic_ostringstream<char>;
template class basic_ostringstream<unsigned short>;
template class basic_stringstream<char>;
template class basic_stringstream<unsigned short>;
// Valid beside the unsigned short lines only while wchar_t is a distinct type.
template class basic_stringbuf<wchar_t>;
template class basic_istringstream<wchar_t>;
template class basic_ostringstream<wchar_t>;
template class basic_stringstream<wchar_t>;

_VEK_END_NAMESPACE
