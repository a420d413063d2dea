// The plain numeric punctuation facets. Their name strings are start-up objects.
#include <vek/locale>

#include "facets/wchar_facet_indices.h"

_VEK_BEGIN_NAMESPACE

template <> locale::id numpunct<char>::id{6};
template <> locale::id numpunct<unsigned short>::id{25};
template <> locale::id numpunct<wchar_t>::id{__wchar_numpunct_index};

template class numpunct<char>;
template class numpunct<unsigned short>;
template class numpunct<wchar_t>;

_VEK_END_NAMESPACE
