// The singly linked list's walks and splices.
#include <vek/slist>

// Works on bare node links, so splicing and reversing move nodes without touching or allocating
// elements. Chains end in a null link, and the search for a predecessor doubles as the way to find
// a chain's last node.
_VEK_BEGIN_NAMESPACE

template <class _Dummy>
size_t _Sl_global<_Dummy>::size(_Slist_node_base* __node) {
  size_t __n = 0;
  for (; __node != 0; __node = __node->_M_next) ++__n;
  return __n;
}

template <class _Dummy>
_Slist_node_base* _Sl_global<_Dummy>::__reverse(_Slist_node_base* __node) {
  _Slist_node_base* __reversed = 0;
  while (__node != 0) {
    _Slist_node_base* __next = __node->_M_next;
    __node->_M_next = __reversed;
    __reversed = __node;
    __node = __next;
  }
  return __reversed;
}

// Moves the nodes after __before_first, up to and including __before_last, to follow __pos, which
// must not lie inside that range.
template <class _Dummy>
void _Sl_global<_Dummy>::__splice_after(_Slist_node_base* __pos, _Slist_node_base* __before_first,
                                        _Slist_node_base* __before_last) {
  // In both cases the range is already in place; relinking would form a cycle or drop the range
  // from its list.
  if (__pos == __before_first || __pos == __before_last) return;
  _Slist_node_base* __first = __before_first->_M_next;
  _Slist_node_base* __after = __pos->_M_next;
  __before_first->_M_next = __before_last->_M_next;
  __pos->_M_next = __first;
  __before_last->_M_next = __after;
}

template <class _Dummy>
void _Sl_global<_Dummy>::__splice_after(_Slist_node_base* __pos, _Slist_node_base* __head) {
  // Searching for the null link yields the last node, or __head itself when its list is empty.
  _Slist_node_base* __before_last = __previous(__head, 0);
  if (__before_last == __head) return;
  _Slist_node_base* __after = __pos->_M_next;
  __pos->_M_next = __head->_M_next;
  __head->_M_next = 0;
  __before_last->_M_next = __after;
}

// Returns null when no node from __head onwards links to __node.
template <class _Dummy>
const _Slist_node_base* _Sl_global<_Dummy>::__previous(const _Slist_node_base* __head,
                                                       const _Slist_node_base* __node) {
  while (__head != 0 && __head->_M_next != __node) __head = __head->_M_next;
  return __head;
}

template <class _Dummy>
_Slist_node_base* _Sl_global<_Dummy>::__previous(_Slist_node_base* __head,
                                                 const _Slist_node_base* __node) {
  // The cast to const selects the other overload; without it this function would call itself.
  return const_cast<_Slist_node_base*>(
      __previous(static_cast<const _Slist_node_base*>(__head), __node));
}

template class _Sl_global<bool>;

_VEK_END_NAMESPACE
