// Inputs, element types and comparators shared by the algorithm tests.
#ifndef VEK_TESTS_ALGORITHMS_ALGO_TEST_SUPPORT_H
#define VEK_TESTS_ALGORITHMS_ALGO_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace algo_test {

// The shapes of input every algorithm is run over.
enum class Shape { kRandom, kFewValues, kSorted, kReversed, kAllEqual, kOrganPipe, kSawtooth };

inline const char* ShapeName(Shape s) {
  switch (s) {
    case Shape::kRandom:
      return "random";
    case Shape::kFewValues:
      return "few values";
    case Shape::kSorted:
      return "sorted";
    case Shape::kReversed:
      return "reversed";
    case Shape::kAllEqual:
      return "all equal";
    case Shape::kOrganPipe:
      return "organ pipe";
    case Shape::kSawtooth:
      return "sawtooth";
  }
  return "?";
}

inline const std::vector<Shape>& AllShapes() {
  static const std::vector<Shape> shapes = {Shape::kRandom,   Shape::kFewValues, Shape::kSorted,
                                            Shape::kReversed, Shape::kAllEqual,  Shape::kOrganPipe,
                                            Shape::kSawtooth};
  return shapes;
}

inline const std::vector<int>& AllSizes() {
  static const std::vector<int> sizes = {0, 1, 2, 3, 5, 16, 17, 33, 100, 1000, 5000};
  return sizes;
}

inline std::vector<int> MakeInts(Shape shape, int n, unsigned seed = 1) {
  std::mt19937 rng(seed + n * 131u + static_cast<unsigned>(shape));
  std::vector<int> v(n);
  for (int i = 0; i < n; ++i) {
    switch (shape) {
      case Shape::kRandom:
        v[i] = static_cast<int>(rng() % 1000000) - 500000;
        break;
      case Shape::kFewValues:
        v[i] = static_cast<int>(rng() % 4);
        break;
      case Shape::kSorted:
        v[i] = i / 3;
        break;
      case Shape::kReversed:
        v[i] = n - i;
        break;
      case Shape::kAllEqual:
        v[i] = 7;
        break;
      case Shape::kOrganPipe:
        v[i] = i < n / 2 ? i : n - i;
        break;
      case Shape::kSawtooth:
        v[i] = i % 13;
        break;
    }
  }
  return v;
}

// Every size and shape, with a trace naming the case.
template <class F>
void ForEachInput(F f) {
  for (Shape shape : AllShapes())
    for (int n : AllSizes()) {
      SCOPED_TRACE(testing::Message() << ShapeName(shape) << ", n = " << n);
      f(MakeInts(shape, n), shape);
    }
}

// An element ordered by key only; the tag tells equal elements apart, to check stability.
struct Keyed {
  int key;
  int tag;
  bool operator<(const Keyed& o) const { return key < o.key; }
  bool operator==(const Keyed& o) const { return key == o.key && tag == o.tag; }
};
inline bool KeyLess(const Keyed& a, const Keyed& b) { return a.key < b.key; }

inline std::vector<Keyed> Tagged(const std::vector<int>& keys) {
  std::vector<Keyed> v;
  for (size_t i = 0; i < keys.size(); ++i) v.push_back(Keyed{keys[i], static_cast<int>(i)});
  return v;
}

// A comparison that counts its calls.
struct CountingLess {
  long* calls;
  template <class T>
  bool operator()(const T& a, const T& b) const {
    ++*calls;
    return a < b;
  }
};

// floor(log2(n)) for n >= 1.
inline int Log2(long n) {
  int l = 0;
  while (n > 1) {
    n >>= 1;
    ++l;
  }
  return l;
}

// An element counting its live objects, whose copies and comparisons can be made to throw
// after a countdown; leaks and double destruction show in the live count.
struct Fragile {
  static inline long live = 0;
  static inline long countdown = -1;  // operations left before one throws; -1 when disarmed
  struct Failure {};
  static void Tick() {
    if (countdown >= 0 && countdown-- == 0) throw Failure();
  }

  int v;
  Fragile(int x = 0) : v(x) { ++live; }
  Fragile(const Fragile& o) : v(o.v) {
    Tick();
    ++live;
  }
  Fragile& operator=(const Fragile& o) {
    Tick();
    v = o.v;
    return *this;
  }
  ~Fragile() { --live; }
  bool operator<(const Fragile& o) const {
    Tick();
    return v < o.v;
  }
  bool operator==(const Fragile& o) const {
    Tick();
    return v == o.v;
  }
};

// A minimal input iterator over a vector: one pass, no default construction, no
// comparisons but != and ==; reading past a copy that has advanced is caught.
template <class T>
class InputIter {
 public:
  typedef std::input_iterator_tag iterator_category;
  typedef T value_type;
  typedef std::ptrdiff_t difference_type;
  typedef const T* pointer;
  typedef const T& reference;

  InputIter(const T* p, const T** frontier) : p_(p), frontier_(frontier) {}
  const T& operator*() const {
    EXPECT_EQ(p_, *frontier_) << "read through a stale copy of an input iterator";
    return *p_;
  }
  const T* operator->() const { return &**this; }
  InputIter& operator++() {
    EXPECT_EQ(p_, *frontier_) << "advanced a stale copy of an input iterator";
    *frontier_ = ++p_;
    return *this;
  }
  InputIter operator++(int) {
    InputIter old = *this;
    ++*this;
    return old;
  }
  bool operator==(const InputIter& o) const { return p_ == o.p_; }
  bool operator!=(const InputIter& o) const { return p_ != o.p_; }

 private:
  const T* p_;
  const T** frontier_;
};

// A range of input iterators over v; make one per pass.
template <class T>
struct InputRange {
  const std::vector<T>& v;
  const T* frontier;
  explicit InputRange(const std::vector<T>& values) : v(values), frontier(values.data()) {}
  InputIter<T> begin() { return InputIter<T>(v.data(), &frontier); }
  InputIter<T> end() { return InputIter<T>(v.data() + v.size(), &frontier); }
};

// A minimal output iterator appending to a vector.
template <class T>
class OutputIter {
 public:
  typedef std::output_iterator_tag iterator_category;
  typedef void value_type;
  typedef void difference_type;
  typedef void pointer;
  typedef void reference;

  explicit OutputIter(std::vector<T>* out) : out_(out) {}
  OutputIter& operator*() { return *this; }
  OutputIter& operator=(const T& v) {
    out_->push_back(v);
    return *this;
  }
  OutputIter& operator++() { return *this; }
  OutputIter operator++(int) { return *this; }

 private:
  std::vector<T>* out_;
};

}  // namespace algo_test

#endif
