// The time facets over the stream buffer iterators. Their ids get their indices at start-up.
#include <vek/locale>

_VEK_BEGIN_NAMESPACE

template <>
locale::id time_get<char>::id{};
template <>
locale::id time_put<char>::id{};
template <>
locale::id time_get<unsigned short>::id{};
template <>
locale::id time_put<unsigned short>::id{};

template class time_get<char>;
template class time_put<char>;
template class time_get<unsigned short>;
template class time_put<unsigned short>;

_VEK_END_NAMESPACE
