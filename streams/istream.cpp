// basic_istream and basic_iostream for both character types.
#include <vek/istream>

namespace _VEK {

template class basic_istream<char>;
template class basic_istream<unsigned short>;
template class basic_iostream<char>;
template class basic_iostream<unsigned short>;

}  // namespace _VEK
