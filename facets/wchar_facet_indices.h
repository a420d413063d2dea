// Internal: the facet-table indices of the wchar_t facet families. They follow the 38 fixed
// indices of the char and unsigned short families in the same family order, so that the
// classic locale holds every wchar_t facet and a new facet family's first index comes after
// them.
#ifndef VEK_FACETS_WCHAR_FACET_INDICES_H
#define VEK_FACETS_WCHAR_FACET_INDICES_H

#include <vek/__config>

_VEK_BEGIN_NAMESPACE

enum __wchar_facet_index {
  __wchar_collate_index = 39,
  __wchar_ctype_index,
  __wchar_codecvt_index,
  __wchar_moneypunct_intl_index,
  __wchar_moneypunct_local_index,
  __wchar_numpunct_index,
  __wchar_messages_index,
  __wchar_money_get_index,
  __wchar_money_put_index,
  __wchar_num_get_index,
  __wchar_num_put_index,
  __wchar_time_get_index,
  __wchar_time_put_index,
  // The size of the classic facet table and the first index given to a new family.
  __fixed_facet_index_end
};

_VEK_END_NAMESPACE

#endif
