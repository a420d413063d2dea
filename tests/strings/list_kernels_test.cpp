// The doubly linked list's splice step, on circular lists of numbered nodes around a header.
#include <vek/list>

#include <gtest/gtest.h>

#include <vector>

namespace {

using vek::_List_global;
using vek::_List_node_base;

struct Node : _List_node_base {
  int value;
};

// A circular list; node(0) is the header, node(v) the node holding v.
class List {
 public:
  explicit List(std::vector<int> values) : nodes_(values.size() + 1) {
    _List_node_base* prev = &nodes_[0];
    for (size_t i = 0; i < values.size(); ++i) {
      nodes_[i + 1].value = values[i];
      prev->_M_next = &nodes_[i + 1];
      nodes_[i + 1]._M_prev = prev;
      prev = &nodes_[i + 1];
    }
    prev->_M_next = &nodes_[0];
    nodes_[0]._M_prev = prev;
  }

  _List_node_base* node(int value) {
    if (value == 0) return &nodes_[0];
    for (Node& n : nodes_)
      if (&n != &nodes_[0] && n.value == value) return &n;
    return nullptr;
  }

  // The values in order; a broken back link shows up as -1.
  std::vector<int> Values() {
    std::vector<int> out;
    for (_List_node_base* n = nodes_[0]._M_next; n != &nodes_[0] && out.size() < 100;
         n = n->_M_next) {
      out.push_back(n->_M_next->_M_prev == n ? static_cast<Node*>(n)->value : -1);
    }
    if (nodes_[0]._M_next->_M_prev != &nodes_[0]) out.push_back(-1);
    return out;
  }

 private:
  std::vector<Node> nodes_;
};

TEST(ListKernel, TransferWithinOneList) {
  struct Case {
    int position, first, last;  // 0 is the header
    std::vector<int> expected;
  };
  const Case cases[] = {
      {1, 3, 5, {3, 4, 1, 2, 5, 6}},  // range before the front
      {0, 1, 3, {3, 4, 5, 6, 1, 2}},  // range to the end
      {6, 2, 3, {1, 3, 4, 5, 2, 6}},  // one node forwards
      {2, 5, 0, {1, 5, 6, 2, 3, 4}},  // the tail backwards
      {3, 2, 3, {1, 2, 3, 4, 5, 6}},  // position is last
      {0, 4, 0, {1, 2, 3, 4, 5, 6}},  // position is last, the header
      {2, 4, 4, {1, 2, 3, 4, 5, 6}},  // empty range
      {5, 4, 4, {1, 2, 3, 4, 5, 6}},  // empty range just before position
  };
  for (const Case& c : cases) {
    List l({1, 2, 3, 4, 5, 6});
    _List_global<bool>::_Transfer(l.node(c.position), l.node(c.first), l.node(c.last));
    EXPECT_EQ(c.expected, l.Values())
        << "position " << c.position << " range " << c.first << ".." << c.last;
  }
}

TEST(ListKernel, TransferBetweenLists) {
  List to({1, 2, 3});
  List from({7, 8, 9});
  _List_global<bool>::_Transfer(to.node(2), from.node(8), from.node(0));
  EXPECT_EQ((std::vector<int>{1, 8, 9, 2, 3}), to.Values());
  EXPECT_EQ((std::vector<int>{7}), from.Values());

  _List_global<bool>::_Transfer(to.node(0), from.node(7), from.node(0));
  EXPECT_EQ((std::vector<int>{1, 8, 9, 2, 3, 7}), to.Values());
  EXPECT_EQ((std::vector<int>{}), from.Values());
}

}  // namespace
