// The red-black tree kernel: rotations, rebalancing after insertion and erasure, and the
// in-order steps of tree iterators.
#include <vek/__tree>

_VEK_BEGIN_NAMESPACE

namespace {

typedef _Rb_tree_node_base* _Base_ptr;

// Each fix-up case has a mirror image with left and right exchanged; the cases are written
// once for a side, `__left` naming which child is "near".
inline _Base_ptr& __child(_Base_ptr __x, bool __left) {
  return __left ? __x->_M_left : __x->_M_right;
}

inline bool __is_red(_Base_ptr __x) { return __x != 0 && __x->_M_color == _S_rb_tree_red; }

// Puts __new where __old hangs: the root pointer, or the matching child of __old's parent.
inline void __replace_in_parent(_Base_ptr __old, _Base_ptr __new, _Base_ptr& __root) {
  if (__old == __root)
    __root = __new;
  else if (__old == __old->_M_parent->_M_left)
    __old->_M_parent->_M_left = __new;
  else
    __old->_M_parent->_M_right = __new;
}

// Rotation towards the near side: x's far child y rises to x's place, x becomes y's near
// child, and y's near subtree becomes x's far subtree.
void __rotate(_Base_ptr __x, _Base_ptr& __root, bool __left) {
  _Base_ptr __y = __child(__x, !__left);
  __child(__x, !__left) = __child(__y, __left);
  if (__child(__y, __left) != 0) __child(__y, __left)->_M_parent = __x;
  __y->_M_parent = __x->_M_parent;
  __replace_in_parent(__x, __y, __root);
  __child(__y, __left) = __x;
  __x->_M_parent = __y;
}

// One step of the insertion fix-up for a red x under a red parent that is the grandparent's
// child on side __left. Returns the node to continue with.
_Base_ptr __insert_step(_Base_ptr __x, _Base_ptr& __root, bool __left) {
  _Base_ptr __grandparent = __x->_M_parent->_M_parent;
  _Base_ptr __uncle = __child(__grandparent, !__left);
  if (__is_red(__uncle)) {
    __x->_M_parent->_M_color = _S_rb_tree_black;
    __uncle->_M_color = _S_rb_tree_black;
    __grandparent->_M_color = _S_rb_tree_red;
    return __grandparent;
  }
  if (__x == __child(__x->_M_parent, !__left)) {
    __x = __x->_M_parent;
    __rotate(__x, __root, __left);
  }
  __x->_M_parent->_M_color = _S_rb_tree_black;
  __x->_M_parent->_M_parent->_M_color = _S_rb_tree_red;
  __rotate(__x->_M_parent->_M_parent, __root, !__left);
  return __x;
}

// One step of the erase fix-up for a doubly black x (possibly null) that is xp's child on
// side __left. Returns true when the tree is balanced again; otherwise x and xp move up.
bool __erase_step(_Base_ptr& __x, _Base_ptr& __xp, _Base_ptr& __root, bool __left) {
  _Base_ptr __w = __child(__xp, !__left);
  if (__is_red(__w)) {
    __w->_M_color = _S_rb_tree_black;
    __xp->_M_color = _S_rb_tree_red;
    __rotate(__xp, __root, __left);
    __w = __child(__xp, !__left);
  }
  if (!__is_red(__w->_M_left) && !__is_red(__w->_M_right)) {
    __w->_M_color = _S_rb_tree_red;
    __x = __xp;
    __xp = __xp->_M_parent;
    return false;
  }
  if (!__is_red(__child(__w, !__left))) {
    if (__child(__w, __left) != 0) __child(__w, __left)->_M_color = _S_rb_tree_black;
    __w->_M_color = _S_rb_tree_red;
    __rotate(__w, __root, !__left);
    __w = __child(__xp, !__left);
  }
  __w->_M_color = __xp->_M_color;
  __xp->_M_color = _S_rb_tree_black;
  if (__child(__w, !__left) != 0) __child(__w, !__left)->_M_color = _S_rb_tree_black;
  __rotate(__xp, __root, __left);
  return true;
}

// z has two children: its in-order successor y (with right child x) takes z's place and
// colour, and z takes y's old colour. Returns the parent x is now linked under.
_Base_ptr __move_successor_into_place(_Base_ptr __z, _Base_ptr __y, _Base_ptr __x,
                                      _Base_ptr& __root) {
  _Base_ptr __x_parent = __y;
  __z->_M_left->_M_parent = __y;
  __y->_M_left = __z->_M_left;
  if (__y != __z->_M_right) {
    __x_parent = __y->_M_parent;
    if (__x != 0) __x->_M_parent = __x_parent;
    __x_parent->_M_left = __x;
    __y->_M_right = __z->_M_right;
    __z->_M_right->_M_parent = __y;
  }
  __replace_in_parent(__z, __y, __root);
  __y->_M_parent = __z->_M_parent;
  _Rb_tree_Color_type __c = __y->_M_color;
  __y->_M_color = __z->_M_color;
  __z->_M_color = __c;
  return __x_parent;
}

// z has at most one child x, which takes z's place; the header's extremes follow.
void __splice_out(_Base_ptr __z, _Base_ptr __x, _Base_ptr& __root, _Base_ptr& __leftmost,
                  _Base_ptr& __rightmost) {
  if (__x != 0) __x->_M_parent = __z->_M_parent;
  __replace_in_parent(__z, __x, __root);
  if (__leftmost == __z)
    __leftmost = __z->_M_right == 0 ? __z->_M_parent : _Rb_tree_node_base::_S_minimum(__x);
  if (__rightmost == __z)
    __rightmost = __z->_M_left == 0 ? __z->_M_parent : _Rb_tree_node_base::_S_maximum(__x);
}

}  // namespace

template <class _Dummy>
void _Rb_global<_Dummy>::_Rotate_left(_Base_ptr __x, _Base_ptr& __root) {
  __rotate(__x, __root, true);
}

template <class _Dummy>
void _Rb_global<_Dummy>::_Rotate_right(_Base_ptr __x, _Base_ptr& __root) {
  __rotate(__x, __root, false);
}

template <class _Dummy>
void _Rb_global<_Dummy>::_Rebalance(_Base_ptr __x, _Base_ptr& __root) {
  __x->_M_color = _S_rb_tree_red;
  while (__x != __root && __x->_M_parent->_M_color == _S_rb_tree_red) {
    const bool __parent_is_left = __x->_M_parent == __x->_M_parent->_M_parent->_M_left;
    __x = __insert_step(__x, __root, __parent_is_left);
  }
  __root->_M_color = _S_rb_tree_black;
}

template <class _Dummy>
_Rb_tree_node_base* _Rb_global<_Dummy>::_Rebalance_for_erase(_Base_ptr __z, _Base_ptr& __root,
                                                             _Base_ptr& __leftmost,
                                                             _Base_ptr& __rightmost) {
  _Base_ptr __x;
  _Base_ptr __x_parent;
  if (__z->_M_left == 0 || __z->_M_right == 0) {
    __x = __z->_M_left != 0 ? __z->_M_left : __z->_M_right;
    __x_parent = __z->_M_parent;
    __splice_out(__z, __x, __root, __leftmost, __rightmost);
  } else {
    _Base_ptr __y = _Rb_tree_node_base::_S_minimum(__z->_M_right);
    __x = __y->_M_right;
    __x_parent = __move_successor_into_place(__z, __y, __x, __root);
  }
  if (__z->_M_color == _S_rb_tree_red) return __z;
  while (__x != __root && !__is_red(__x)) {
    if (__erase_step(__x, __x_parent, __root, __x == __x_parent->_M_left)) break;
  }
  if (__x != 0) __x->_M_color = _S_rb_tree_black;
  return __z;
}

template <class _Dummy>
_Rb_tree_node_base* _Rb_global<_Dummy>::_M_increment(_Base_ptr __x) {
  if (__x->_M_right != 0) return _Rb_tree_node_base::_S_minimum(__x->_M_right);
  _Base_ptr __y = __x->_M_parent;
  while (__x == __y->_M_right) {
    __x = __y;
    __y = __y->_M_parent;
  }
  // Stepping from the rightmost node climbs to the header; when the root is the only node,
  // the header is the root's right-hand parent and must be the answer, not the root again.
  return __x->_M_right == __y ? __x : __y;
}

template <class _Dummy>
_Rb_tree_node_base* _Rb_global<_Dummy>::_M_decrement(_Base_ptr __x) {
  // The header is the one red node whose parent's parent is itself (or, in an empty tree,
  // whose parent is null); stepping back from it reaches the rightmost node.
  if (__x->_M_color == _S_rb_tree_red && (__x->_M_parent == 0 || __x->_M_parent->_M_parent == __x))
    return __x->_M_right;
  if (__x->_M_left != 0) return _Rb_tree_node_base::_S_maximum(__x->_M_left);
  _Base_ptr __y = __x->_M_parent;
  while (__x == __y->_M_left) {
    __x = __y;
    __y = __y->_M_parent;
  }
  return __y;
}

template class _Rb_global<bool>;

_VEK_END_NAMESPACE
