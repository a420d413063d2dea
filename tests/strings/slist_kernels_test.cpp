// The singly linked list walks and splices, on chains of numbered nodes behind head nodes.
#include <vek/slist>

#include <gtest/gtest.h>

#include <vector>

namespace {

using vek::_Slist_node_base;
using Kernel = vek::_Sl_global<bool>;

struct Node : _Slist_node_base {
  int value;
};

// A list behind a head node; node(0) is the head, node(v) the node holding v.
class Slist {
 public:
  // The vector gets its full size first, so the addresses stored as links stay valid. Element 0 is
  // the head, and its value is not used.
  explicit Slist(std::vector<int> values) : nodes_(values.size() + 1) {
    for (size_t i = 0; i < values.size(); ++i) {
      nodes_[i + 1].value = values[i];
      nodes_[i]._M_next = &nodes_[i + 1];
    }
    // For an empty list the last element is the head itself, which then links to null.
    nodes_.back()._M_next = nullptr;
  }

  _Slist_node_base* head() { return &nodes_[0]; }
  // Searches the storage, not the links, so a node is still found after it was reversed or spliced
  // into another list. Zero is kept for the head.
  _Slist_node_base* node(int value) {
    for (size_t i = 1; i < nodes_.size(); ++i)
      if (nodes_[i].value == value) return &nodes_[i];
    return value == 0 ? head() : nullptr;
  }

  std::vector<int> Values() { return ValuesFrom(head()->_M_next); }
  static std::vector<int> ValuesFrom(_Slist_node_base* n) {
    std::vector<int> out;
    // The limit ends the walk if a wrong splice has closed the chain into a ring.
    for (; n != nullptr && out.size() < 100; n = n->_M_next)
      out.push_back(static_cast<Node*>(n)->value);
    return out;
  }

 private:
  std::vector<Node> nodes_;
};

TEST(SlistKernel, SizeCountsToTheEnd) {
  Slist l({1, 2, 3, 4});
  EXPECT_EQ(0u, Kernel::size(nullptr));
  EXPECT_EQ(4u, Kernel::size(l.node(1)));
  EXPECT_EQ(2u, Kernel::size(l.node(3)));
  // The starting node counts too, so the head adds one to the four values.
  EXPECT_EQ(5u, Kernel::size(l.head()));
}

TEST(SlistKernel, ReverseReturnsTheNewFirstNode) {
  for (const std::vector<int>& values : {std::vector<int>{1}, {1, 2}, {1, 2, 3, 4, 5}}) {
    Slist l(values);
    // The call gets the first value node, not the head. The head still points at node 1, now the
    // last node, so the result is read from the returned node.
    _Slist_node_base* first = Kernel::__reverse(l.node(1));
    EXPECT_EQ(l.node(values.back()), first);
    EXPECT_EQ(std::vector<int>(values.rbegin(), values.rend()), Slist::ValuesFrom(first));
    EXPECT_EQ(nullptr, l.node(1)->_M_next);
  }
}

TEST(SlistKernel, PreviousFindsTheLinkOrNull) {
  Slist l({1, 2, 3});
  Slist other({9});
  // Searching for null finds the last node, as its next link is null.
  EXPECT_EQ(l.node(3), Kernel::__previous(l.head(), nullptr));
  EXPECT_EQ(l.head(), Kernel::__previous(l.head(), l.node(1)));
  EXPECT_EQ(l.node(2), Kernel::__previous(l.head(), l.node(3)));
  EXPECT_EQ(nullptr, Kernel::__previous(l.head(), other.node(9)));
  const _Slist_node_base* const_head = l.head();
  EXPECT_EQ(l.node(1), Kernel::__previous(const_head, l.node(2)));
  // No link leads to the head, so it has no predecessor.
  EXPECT_EQ(nullptr, Kernel::__previous(const_head, l.head()));
}

TEST(SlistKernel, SpliceAfterMovesTheRangeBehindPos) {
  struct Case {
    int pos, before_first, before_last;  // 0 is the head
    std::vector<int> expected;
  };
  // The range leaves out before_first and includes before_last, because a singly linked node can
  // only be unhooked through its predecessor. With 3 and 5, nodes 4 and 5 move. If pos is either
  // bound, the range already stands in place.
  const Case cases[] = {
      {0, 3, 5, {4, 5, 1, 2, 3, 6}},  // (3, 5] to the front
      {6, 1, 3, {1, 4, 5, 6, 2, 3}},  // (1, 3] to the end
      {5, 0, 2, {3, 4, 5, 1, 2, 6}},  // the first two into the middle
      {2, 2, 4, {1, 2, 3, 4, 5, 6}},  // pos is before_first
      {4, 2, 4, {1, 2, 3, 4, 5, 6}},  // pos is before_last
  };
  for (const Case& c : cases) {
    Slist l({1, 2, 3, 4, 5, 6});
    Kernel::__splice_after(l.node(c.pos), l.node(c.before_first), l.node(c.before_last));
    EXPECT_EQ(c.expected, l.Values())
        << c.pos << " (" << c.before_first << ", " << c.before_last << "]";
  }
}

TEST(SlistKernel, SpliceAfterTakesAWholeList) {
  Slist to({1, 2, 3});
  Slist from({7, 8});
  // This form moves everything behind the given head and leaves that list empty. The nodes still
  // belong to from, so it must outlive their use in to.
  Kernel::__splice_after(to.node(1), from.head());
  EXPECT_EQ((std::vector<int>{1, 7, 8, 2, 3}), to.Values());
  EXPECT_EQ(nullptr, from.head()->_M_next);

  Kernel::__splice_after(to.node(3), from.head());  // empty source changes nothing
  EXPECT_EQ((std::vector<int>{1, 7, 8, 2, 3}), to.Values());
  EXPECT_EQ(nullptr, from.head()->_M_next);
}

}  // namespace
