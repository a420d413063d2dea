// The plain numeric punctuation facets. Their name strings are start-up objects.
#include <vek/locale>

_VEK_BEGIN_NAMESPACE

template <> locale::id numpunct<char>::id{6};
template <> locale::id numpunct<unsigned short>::id{25};

template class numpunct<char>;
template class numpunct<unsigned short>;

_VEK_END_NAMESPACE
