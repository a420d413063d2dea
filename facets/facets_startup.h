// Internal: the facets' objects built by module start-up.
#ifndef VEK_FACETS_FACETS_STARTUP_H
#define VEK_FACETS_FACETS_STARTUP_H

#include <vek/__messages>
#include <vek/string>

_VEK_BEGIN_NAMESPACE

// The empty string that the classic moneypunct facets copy for their string queries.
template <class _CharT>
const basic_string<_CharT>& __classic_money_string();
template <>
const basic_string<char>& __classic_money_string<char>();
template <>
const basic_string<unsigned short>& __classic_money_string<unsigned short>();

// The catalog operations shared by both classic messages facets.
_Messages* __classic_messages();

_VEK_END_NAMESPACE

#endif
