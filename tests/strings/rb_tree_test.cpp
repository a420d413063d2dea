// The red-black tree kernel, driven by a minimal multiset that links nodes in as leaves and
// checks every red-black invariant and the header's links after each change.
#include <vek/map>
#include <vek/set>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using vek::_Rb_global;
using vek::_Rb_tree_node_base;
using Base = _Rb_tree_node_base*;
using Kernel = _Rb_global<bool>;
const bool kRed = vek::_S_rb_tree_red;
const bool kBlack = vek::_S_rb_tree_black;

struct Node : _Rb_tree_node_base {
  int key;
};

// Valid only for nodes made by Insert. The header is a bare base node without a key, so walks must
// compare against it before calling this.
int KeyOf(Base n) { return static_cast<Node*>(n)->key; }

// The header stands for the end position and holds the root in its parent link, the smallest node
// in its left link and the largest in its right link. The kernel works on raw links, while nodes_
// owns the memory until the tree is destroyed.
class Tree {
 public:
  Tree() {
    // The root and the header are each other's parent, so links alone can't tell them apart; a red
    // header beside a black root can.
    header_._M_color = kRed;
    header_._M_parent = nullptr;
    // With both extremes on the header, a forward walk of an empty tree ends before its first
    // step.
    header_._M_left = header_._M_right = &header_;
  }

  Base header() { return &header_; }
  Base& root() { return header_._M_parent; }

  // Links a new node in as a leaf (equal keys go right) and rebalances.
  Base Insert(int key) {
    // Each node has its own allocation, so the links stay valid when the vector grows.
    nodes_.push_back(std::make_unique<Node>());
    Node* z = nodes_.back().get();
    z->key = key;
    z->_M_left = z->_M_right = nullptr;
    Base parent = &header_;
    for (Base x = root(); x != nullptr; x = key < KeyOf(x) ? x->_M_left : x->_M_right) parent = x;
    z->_M_parent = parent;
    if (parent == &header_) {
      // The first node is root, smallest and largest at once.
      root() = header_._M_left = header_._M_right = z;
    } else if (key < KeyOf(parent)) {
      parent->_M_left = z;
      // A new smallest node can only be the left child of the old smallest, so one comparison
      // keeps the link right; the right side mirrors this.
      if (parent == header_._M_left) header_._M_left = z;
    } else {
      parent->_M_right = z;
      if (parent == header_._M_right) header_._M_right = z;
    }
    // The leaf must be fully linked before this call. root() refers to the header's parent link,
    // so a rotation at the top updates the header directly.
    Kernel::_Rebalance(z, root());
    return z;
  }

  void Erase(Base z) {
    // The returned node must be z itself, not another node that took over its place. Root and
    // extremes are passed as the header's own links so that the kernel can update them. The node's
    // memory stays in nodes_, so erasing only unlinks it.
    EXPECT_EQ(z, Kernel::_Rebalance_for_erase(z, root(), header_._M_left, header_._M_right));
  }

  // Returns null for a missing key; among equal keys it returns the one met first on the way down.
  Base Find(int key) {
    Base x = root();
    while (x != nullptr && KeyOf(x) != key) x = key < KeyOf(x) ? x->_M_left : x->_M_right;
    return x;
  }

  std::vector<int> Forward() {
    std::vector<int> keys;
    for (Base x = header_._M_left; x != &header_; x = Kernel::_M_increment(x))
      keys.push_back(KeyOf(x));
    return keys;
  }

  std::vector<int> Backward() {
    std::vector<int> keys;
    // A step back from the header gives the largest node, or the header again if the tree is
    // empty.
    for (Base x = Kernel::_M_decrement(&header_); x != &header_; x = Kernel::_M_decrement(x)) {
      keys.push_back(KeyOf(x));
      // Stops at the smallest node, so the walk doesn't depend on what a step back from there
      // returns.
      if (x == header_._M_left) break;
    }
    return keys;
  }

  // Every invariant: header links, parent links, order, no red child of a red node, one
  // black height for every path.
  testing::AssertionResult Valid() {
    if (header_._M_color != kRed) return testing::AssertionFailure() << "header not red";
    if (root() == nullptr) {
      if (header_._M_left != &header_ || header_._M_right != &header_)
        return testing::AssertionFailure() << "empty tree's extremes not the header";
      return testing::AssertionSuccess();
    }
    if (root()->_M_color != kBlack) return testing::AssertionFailure() << "root not black";
    if (root()->_M_parent != &header_)
      return testing::AssertionFailure() << "root's parent not the header";
    if (header_._M_left != Base(_Rb_tree_node_base::_S_minimum(root())))
      return testing::AssertionFailure() << "leftmost wrong";
    if (header_._M_right != Base(_Rb_tree_node_base::_S_maximum(root())))
      return testing::AssertionFailure() << "rightmost wrong";
    // Holds the last fault found, since the recursion carries on after a fault and later ones
    // overwrite it.
    std::string fault;
    BlackHeight(root(), &fault);
    if (!fault.empty()) return testing::AssertionFailure() << fault;
    return testing::AssertionSuccess();
  }

 private:
  // Counts black nodes down to a null link, which itself counts as 1, so a black leaf has height
  // 2. In the one-to-seven tree below, node 1 and the red node 4 both give 2, and the black root 2
  // gives 3.
  int BlackHeight(Base x, std::string* fault) {
    if (x == nullptr) return 1;
    for (Base c : {x->_M_left, x->_M_right}) {
      if (c == nullptr) continue;
      if (c->_M_parent != x) *fault = "broken parent link at " + std::to_string(KeyOf(x));
      if (x->_M_color == kRed && c->_M_color == kRed)
        *fault = "red child of red node " + std::to_string(KeyOf(x));
    }
    // Equal keys are allowed on both sides: insertion puts them right, but a rotation can leave
    // one as a left child.
    if (x->_M_left && KeyOf(x->_M_left) > KeyOf(x)) *fault = "order broken";
    if (x->_M_right && KeyOf(x->_M_right) < KeyOf(x)) *fault = "order broken";
    const int left = BlackHeight(x->_M_left, fault);
    const int right = BlackHeight(x->_M_right, fault);
    if (left != right) *fault = "black heights differ below " + std::to_string(KeyOf(x));
    return left + (x->_M_color == kBlack ? 1 : 0);
  }

  _Rb_tree_node_base header_;
  std::vector<std::unique_ptr<Node>> nodes_;
};

// Inserting 3, 5 and 7 each triggers a left rotation, lifting 2, 4 and 6 above their former
// parents; 4 and 6 need only recolouring. Checking after each key shows which insertion broke the
// tree.
TEST(RbTreeKernel, AscendingInsertionOfOneToSevenGivesTheKnownShape) {
  Tree t;
  for (int k = 1; k <= 7; ++k) {
    t.Insert(k);
    ASSERT_TRUE(t.Valid()) << "after inserting " << k;
  }
  struct Expected {
    int key;
    bool color;
    int left, right;  // 0 for no child
  };
  const Expected shape[] = {{2, kBlack, 1, 4}, {1, kBlack, 0, 0}, {4, kRed, 3, 6},
                            {3, kBlack, 0, 0}, {6, kBlack, 5, 7}, {5, kRed, 0, 0},
                            {7, kRed, 0, 0}};
  EXPECT_EQ(2, KeyOf(t.root()));
  for (const Expected& e : shape) {
    Base n = t.Find(e.key);
    ASSERT_NE(nullptr, n);
    EXPECT_EQ(e.color, n->_M_color) << e.key;
    EXPECT_EQ(e.left, n->_M_left ? KeyOf(n->_M_left) : 0) << e.key;
    EXPECT_EQ(e.right, n->_M_right ? KeyOf(n->_M_right) : 0) << e.key;
  }
}

TEST(RbTreeKernel, ErasingEveryNodeKeepsTheExtremesAndEndsEmpty) {
  // The first order removes the smallest node each time and the second the largest, so an extreme
  // link must move at every step. The others mix inner nodes with leaves.
  const std::vector<std::vector<int>> orders = {
      {1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1}, {2, 4, 6, 1, 3, 5, 7}, {4, 1, 7, 2, 6, 3, 5}};
  for (const std::vector<int>& order : orders) {
    Tree t;
    for (int k = 1; k <= 7; ++k) t.Insert(k);
    std::vector<int> left = t.Forward();
    for (int k : order) {
      t.Erase(t.Find(k));
      left.erase(std::find(left.begin(), left.end(), k));
      ASSERT_TRUE(t.Valid()) << "after erasing " << k;
      ASSERT_EQ(left, t.Forward());
    }
    EXPECT_EQ(nullptr, t.root());
  }
}

TEST(RbTreeKernel, RandomInsertAndEraseKeepTheInvariants) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 rng(seed);
    Tree t;
    std::vector<int> model;  // sorted keys of the tree
    for (int step = 0; step < 400; ++step) {
      // Three of five draws insert, so the tree tends to grow while still seeing many erasures. An
      // empty model forces an insertion, as there would be nothing to pick.
      const bool insert = model.empty() || rng() % 5 < 3;
      if (insert) {
        // Only 100 different keys over 400 steps, so duplicates are common.
        const int key = static_cast<int>(rng() % 100);
        t.Insert(key);
        model.insert(std::upper_bound(model.begin(), model.end(), key), key);
      } else {
        const int key = model[rng() % model.size()];
        t.Erase(t.Find(key));
        // Find may have erased a different one of several equal nodes, but the model holds only
        // keys, so removing the first equal one matches.
        model.erase(std::lower_bound(model.begin(), model.end(), key));
      }
      ASSERT_TRUE(t.Valid()) << "seed " << seed << " step " << step;
    }
    // The walks run once per seed, while the links and colours are checked after each step.
    ASSERT_EQ(model, t.Forward()) << "seed " << seed;
    ASSERT_EQ(std::vector<int>(model.rbegin(), model.rend()), t.Backward()) << "seed " << seed;
  }
}

TEST(RbTreeKernel, StepsAroundTheHeader) {
  Tree t;
  // With one node, all three header links point at it and its parent link points back at the
  // header.
  Base only = t.Insert(5);
  EXPECT_EQ(t.header(), Kernel::_M_increment(only));
  EXPECT_EQ(only, Kernel::_M_increment(t.header()));
  EXPECT_EQ(only, Kernel::_M_decrement(t.header()));

  for (int k : {1, 9, 3, 7}) t.Insert(k);
  Base rightmost = t.Find(9);
  EXPECT_EQ(t.header(), Kernel::_M_increment(rightmost));
  EXPECT_EQ(rightmost, Kernel::_M_decrement(t.header()));
  EXPECT_EQ((std::vector<int>{1, 3, 5, 7, 9}), t.Forward());
  EXPECT_EQ((std::vector<int>{9, 7, 5, 3, 1}), t.Backward());
}

TEST(RbTreeKernel, DecrementingTheHeaderOfAnEmptyTreeStaysOnTheHeader) {
  Tree t;
  // The header's parent link is null here, so the step can't go through a root. Backward() relies
  // on this result to return an empty list.
  EXPECT_EQ(t.header(), Kernel::_M_decrement(t.header()));
}

// Rotations around x, whose subtrees are a (left) and y (right, with children b and c),
// placed at the root or under a parent on either side.
class RbTreeRotation : public testing::TestWithParam<int> {
 protected:
  enum { kAtRoot, kLeftOfParent, kRightOfParent };
  void SetUp() override {
    // Clears links left unset by Link, such as the parent of the top node and the children of a, b
    // and c.
    for (_Rb_tree_node_base* n : {&p, &x, &y, &a, &b, &c})
      *n = _Rb_tree_node_base{kBlack, nullptr, nullptr, nullptr};
    Link(&x, &a, &y);
    Link(&y, &b, &c);
    root = &x;
    if (GetParam() == kAtRoot) return;
    root = &p;
    if (GetParam() == kLeftOfParent)
      Link(&p, &x, nullptr);
    else
      Link(&p, nullptr, &x);
  }
  static void Link(Base n, Base l, Base r) {
    n->_M_left = l;
    n->_M_right = r;
    for (Base child : {l, r})
      if (child) child->_M_parent = n;
  }
  static void ExpectLinks(Base n, Base parent, Base left, Base right) {
    EXPECT_EQ(parent, n->_M_parent);
    EXPECT_EQ(left, n->_M_left);
    EXPECT_EQ(right, n->_M_right);
  }
  // Reads the slot that holds the rotated subtree: the root pointer itself, or the side of p where
  // x was placed.
  Base Top() {
    return GetParam() == kAtRoot ? root : GetParam() == kLeftOfParent ? p._M_left : p._M_right;
  }

  _Rb_tree_node_base p, x, y, a, b, c;
  Base root;
};

TEST_P(RbTreeRotation, LeftThenRightRestoresTheShape) {
  Base above = GetParam() == kAtRoot ? nullptr : &p;
  // Lifts y above x and hands b from y to x, so the order a, x, b, y, c stays the same.
  Kernel::_Rotate_left(&x, root);
  EXPECT_EQ(&y, Top());
  // The root pointer moves only if the rotated node was the root; otherwise p stays root and only
  // its child link changes.
  EXPECT_EQ(GetParam() == kAtRoot ? &y : &p, root);
  ExpectLinks(&y, above, &x, &c);
  ExpectLinks(&x, &y, &a, &b);
  EXPECT_EQ(&x, b._M_parent);

  Kernel::_Rotate_right(&y, root);
  EXPECT_EQ(&x, Top());
  EXPECT_EQ(GetParam() == kAtRoot ? &x : &p, root);
  ExpectLinks(&x, above, &a, &y);
  ExpectLinks(&y, &x, &b, &c);
  EXPECT_EQ(&y, b._M_parent);
}

// The numbers are the values of the placement enum: 0 at the root, 1 left of the parent, 2 right
// of it.
INSTANTIATE_TEST_SUITE_P(Placements, RbTreeRotation, testing::Values(0, 1, 2));

}  // namespace
