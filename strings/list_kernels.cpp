// The doubly linked list's splice step.
#include <vek/list>

_VEK_BEGIN_NAMESPACE

template <class _Dummy>
void _List_global<_Dummy>::_Transfer(_List_node_base* __position, _List_node_base* __first,
                                     _List_node_base* __last) {
  // An empty range must stay out of the relinking below, which would otherwise cut
  // position's predecessor loose from the list.
  if (__position == __last || __first == __last) return;
  __last->_M_prev->_M_next = __position;
  __first->_M_prev->_M_next = __last;
  __position->_M_prev->_M_next = __first;
  _List_node_base* __before_position = __position->_M_prev;
  __position->_M_prev = __last->_M_prev;
  __last->_M_prev = __first->_M_prev;
  __first->_M_prev = __before_position;
}

template class _List_global<bool>;

_VEK_END_NAMESPACE
