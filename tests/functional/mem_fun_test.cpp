// The adapters of pointers to member functions on a small class hierarchy: each gives what a
// direct call gives, virtual members dispatch on the object's own class, members returning
// void adapt too, and the binders fix their argument.
#include <gtest/gtest.h>

#include <vek/functional>

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "functional/function_types.h"

namespace {

// Three small classes give the adapters something to call: const and non-const, virtual and plain,
// int, string, bool and void members, with and without an argument. The fixture holds nine heap
// objects with sides 1 to 9 behind base pointers for the pointer adapters, while the reference
// adapters run over a vector of Triangle values. Tests compare an algorithm run through an adapter
// with direct calls or with a list computed separately. Several members change the side, so
// expected values must be taken before the adapted call. The static_asserts check the deduced
// adapter types at compile time.
class Shape {
 public:
  explicit Shape(int side) : side_(side) {}
  // The fixture deletes derived objects through Shape*, which is undefined without a virtual
  // destructor.
  virtual ~Shape() {}
  virtual int area() const { return side_ * side_; }
  // Non-const on purpose of overload choice: mem_fun on it yields mem_fun_t, while the const area
  // yields const_mem_fun_t.
  virtual std::string name() { return "shape"; }
  // Stores the product and returns the new side, so one call shows both its result and its effect
  // on the object.
  int scale(int k) { return side_ *= k; }
  // Calls area() virtually, so a Triangle is judged by its halved area even when the adapter was
  // made from &Shape::fits.
  bool fits(int limit) const { return area() <= limit; }
  void grow() { ++side_; }
  void shrink_by(int k) { side_ -= k; }
  int side() const { return side_; }

 private:
  int side_;
};

class Triangle : public Shape {
 public:
  explicit Triangle(int side) : Shape(side) {}
  // The qualified call avoids endless recursion. Integer division rounds down: side 1 gives 0,
  // side 5 gives 12.
  int area() const override { return Shape::area() / 2; }
  std::string name() override { return "triangle"; }
};

class Square : public Shape {
 public:
  explicit Square(int side) : Shape(side) {}
  std::string name() override { return "square"; }
};

// A mixed collection, owned by the fixture and seen through base pointers.
class MemFun : public testing::Test {
 protected:
  MemFun() {
    // The three remainders exclude each other, so each side adds one object: Triangle 1, Square 2,
    // Shape 3, Triangle 4 and so on.
    for (int side = 1; side <= 9; ++side) {
      if (side % 3 == 0) owned_.push_back(new Shape(side));
      if (side % 3 == 1) owned_.push_back(new Triangle(side));
      if (side % 3 == 2) owned_.push_back(new Square(side));
    }
  }
  // The fixture owns the raw pointers. GoogleTest builds a new fixture for every TEST_F, so sides
  // changed by one test don't reach the next.
  ~MemFun() override {
    for (Shape* s : owned_) delete s;
  }
  const std::vector<Shape*>& shapes() const { return owned_; }
  // Returns a snapshot by value, which later calls to scale, grow or shrink_by leave untouched.
  std::vector<int> sides() const {
    std::vector<int> v;
    for (Shape* s : owned_) v.push_back(s->side());
    return v;
  }

 private:
  std::vector<Shape*> owned_;
};

TEST_F(MemFun, ThroughPointersLikeDirectCalls) {
  // Sized in advance because transform assigns to existing elements; the direct lists grow by
  // push_back instead.
  std::vector<int> areas(shapes().size()), direct_areas;
  std::transform(shapes().begin(), shapes().end(), areas.begin(), vek::mem_fun(&Shape::area));
  std::vector<std::string> names(shapes().size()), direct_names;
  std::transform(shapes().begin(), shapes().end(), names.begin(), vek::mem_fun(&Shape::name));
  for (Shape* s : shapes()) {
    direct_areas.push_back(s->area());
    direct_names.push_back(s->name());
  }
  EXPECT_EQ(areas, direct_areas);
  EXPECT_EQ(names, direct_names);
  EXPECT_EQ(names[0], "triangle") << "a virtual member dispatches on the object";

  // The areas are 0, 4, 9, 8, 25, 36, 24, 64, 81, so both counts are 4.
  EXPECT_EQ(
      std::count_if(shapes().begin(), shapes().end(), vek::bind2nd(vek::mem_fun(&Shape::fits), 20)),
      std::count_if(shapes().begin(), shapes().end(), [](Shape* s) { return s->fits(20); }));

  std::vector<int> factors = {3, 1, 4, 1, 5, 9, 2, 6, 5};
  // The sides are copied before scale multiplies them in place; read afterwards, they would
  // already include the factors.
  std::vector<int> expected = sides(), scaled(shapes().size());
  for (size_t i = 0; i < expected.size(); ++i) expected[i] *= factors[i];
  std::transform(shapes().begin(), shapes().end(), factors.begin(), scaled.begin(),
                 vek::mem_fun(&Shape::scale));
  EXPECT_EQ(scaled, expected);
  EXPECT_EQ(sides(), expected);
}

TEST_F(MemFun, VoidMembersThroughPointers) {
  std::vector<int> expected = sides();
  for (int& s : expected) s += 1;
  std::for_each(shapes().begin(), shapes().end(), vek::mem_fun(&Shape::grow));
  EXPECT_EQ(sides(), expected);

  // Continues from the grown sides, so 1 to 9 became 2 to 10 and now become -1 to 7.
  for (int& s : expected) s -= 3;
  std::for_each(shapes().begin(), shapes().end(), vek::bind2nd(vek::mem_fun(&Shape::shrink_by), 3));
  EXPECT_EQ(sides(), expected);
}

// Through references the objects are elements of a sequence; the binders hand the element
// itself, modifiable, to a non-const member.
TEST(MemFunRef, OnElementsOfASequence) {
  std::vector<Triangle> triangles;
  for (int side = 2; side < 12; side += 3) triangles.push_back(Triangle(side));
  std::vector<int> areas(triangles.size()), direct_areas;
  std::transform(triangles.begin(), triangles.end(), areas.begin(),
                 vek::mem_fun_ref(&Triangle::area));
  std::vector<std::string> names(triangles.size());
  std::transform(triangles.begin(), triangles.end(), names.begin(),
                 vek::mem_fun_ref(&Triangle::name));
  for (const Triangle& t : triangles) direct_areas.push_back(t.area());
  EXPECT_EQ(areas, direct_areas);
  EXPECT_EQ(std::count(names.begin(), names.end(), "triangle"), 4);

  // A pointer to a Shape member applied to Triangle elements: each binds as its Shape base, and
  // the change must reach the element itself for the later side checks to hold.
  std::for_each(triangles.begin(), triangles.end(), vek::mem_fun_ref(&Shape::grow));
  std::for_each(triangles.begin(), triangles.end(),
                vek::bind2nd(vek::mem_fun_ref(&Shape::shrink_by), 2));
  std::vector<int> doubled(triangles.size());
  // The temporary vector of twos lives until the end of the full expression, so its iterator stays
  // valid throughout transform.
  std::transform(triangles.begin(), triangles.end(), std::vector<int>(triangles.size(), 2).begin(),
                 doubled.begin(), vek::mem_fun_ref(&Shape::scale));
  std::vector<int> got;
  for (const Triangle& t : triangles) got.push_back(t.side());
  EXPECT_EQ(got, (std::vector<int>{2, 8, 14, 20}))
      << "sides 2, 5, 8, 11, grown by 1, shrunk by 2, doubled";
  EXPECT_EQ(doubled, got);

  // Const elements accept const members alone. Sides 2, 8, 14, 20 have halved areas 2, 32, 98,
  // 200, so two fit 50; undivided squares would leave just one.
  const std::vector<Triangle>& view = triangles;
  EXPECT_EQ(
      std::count_if(view.begin(), view.end(), vek::bind2nd(vek::mem_fun_ref(&Shape::fits), 50)), 2);
}

// Each overload picks its adapter, which declares the types of its arguments and result.
static_assert(
    std::is_same<decltype(vek::mem_fun(&Shape::name)), vek::mem_fun_t<std::string, Shape> >::value,
    "");
static_assert(
    std::is_same<decltype(vek::mem_fun(&Shape::area)), vek::const_mem_fun_t<int, Shape> >::value,
    "");
static_assert(
    std::is_same<decltype(vek::mem_fun(&Shape::scale)), vek::mem_fun1_t<int, Shape, int> >::value,
    "");
static_assert(std::is_same<decltype(vek::mem_fun(&Shape::fits)),
                           vek::const_mem_fun1_t<bool, Shape, int> >::value,
              "");
static_assert(
    std::is_same<decltype(vek::mem_fun_ref(&Shape::grow)), vek::mem_fun_ref_t<void, Shape> >::value,
    "");
static_assert(std::is_same<decltype(vek::mem_fun_ref(&Shape::side)),
                           vek::const_mem_fun_ref_t<int, Shape> >::value,
              "");
static_assert(std::is_same<decltype(vek::mem_fun_ref(&Shape::shrink_by)),
                           vek::mem_fun1_ref_t<void, Shape, int> >::value,
              "");
static_assert(std::is_same<decltype(vek::mem_fun_ref(&Shape::fits)),
                           vek::const_mem_fun1_ref_t<bool, Shape, int> >::value,
              "");
// Pointer adapters declare the pointer as their argument type, with const added for const members.
static_assert(vek_test::has_unary_types<vek::mem_fun_t<std::string, Shape>, Shape*, std::string>,
              "");
static_assert(vek_test::has_unary_types<vek::const_mem_fun_t<int, Shape>, const Shape*, int>, "");
static_assert(vek_test::has_binary_types<vek::mem_fun1_t<int, Shape, int>, Shape*, int, int>, "");
static_assert(
    vek_test::has_binary_types<vek::const_mem_fun1_t<bool, Shape, int>, const Shape*, int, bool>,
    "");
// Reference adapters declare plain Shape, without reference or const, for const and non-const
// members alike.
static_assert(vek_test::has_unary_types<vek::mem_fun_ref_t<void, Shape>, Shape, void>, "");
static_assert(vek_test::has_unary_types<vek::const_mem_fun_ref_t<int, Shape>, Shape, int>, "");
static_assert(vek_test::has_binary_types<vek::mem_fun1_ref_t<void, Shape, int>, Shape, int, void>,
              "");
static_assert(
    vek_test::has_binary_types<vek::const_mem_fun1_ref_t<bool, Shape, int>, Shape, int, bool>, "");

TEST(MemFunTypes, ConstAdaptersOnConstObjects) {
  const Square sq(4);
  EXPECT_EQ(vek::mem_fun(&Shape::area)(&sq), 16) << "a const member through a const pointer";
  EXPECT_EQ(vek::mem_fun_ref(&Shape::fits)(sq, 15), false);
}

}  // namespace
