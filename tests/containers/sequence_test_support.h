// Element types, an allocator and iterators shared by the sequence container tests.
//
// Counted and Movable keep a census of their objects and can be told to throw on the n-th
// copy from some moment on; each object remembers its own address, so one that was moved as
// raw bytes, or used after its destruction, shows up as not intact.
#ifndef VEK_TESTS_CONTAINERS_SEQUENCE_TEST_SUPPORT_H
#define VEK_TESTS_CONTAINERS_SEQUENCE_TEST_SUPPORT_H

#include "algorithms/algo_test_support.h"

#include <gtest/gtest.h>

#include <vek/string>

#include <cstddef>
#include <iterator>
#include <map>
#include <new>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

namespace seq_test {

struct CopyFailure {};

struct Census {
  long constructed = 0;
  long destroyed = 0;
  long copies = 0;
  long throw_at = 0;  // the copy, counted from arming, that throws; 0: none
  long not_intact = 0;

  long live() const { return constructed - destroyed; }
  // The n-th copy from now throws CopyFailure.
  void Arm(long n) {
    copies = 0;
    throw_at = n;
  }
  void Disarm() { throw_at = 0; }
  bool Fired() const { return throw_at != 0 && copies >= throw_at; }
  void CountCopy() {
    if (throw_at != 0 && ++copies == throw_at) throw CopyFailure();
  }
};
inline Census census;

// An element that can only be copied.
class Counted {
 public:
  Counted() : value_(0), self_(this) { ++census.constructed; }
  explicit Counted(int v) : value_(v), self_(this) { ++census.constructed; }
  Counted(const Counted& o) : value_(o.value_), self_(this) {
    census.CountCopy();
    ++census.constructed;
    o.Check();
  }
  Counted& operator=(const Counted& o) {
    Check();
    o.Check();
    census.CountCopy();
    value_ = o.value_;
    return *this;
  }
  // The store goes through volatile, so the compiler cannot drop it as a store to an
  // object whose life ends: a later use of the object then shows as not intact.
  ~Counted() {
    Check();
    ++census.destroyed;
    *static_cast<const Counted* volatile*>(&self_) = nullptr;
  }

  int value() const { return value_; }
  bool intact() const { return self_ == this; }
  bool operator==(const Counted& o) const { return value_ == o.value_; }
  bool operator<(const Counted& o) const { return value_ < o.value_; }
  bool operator>(const Counted& o) const { return o < *this; }

 private:
  void Check() const {
    if (!intact()) ++census.not_intact;
  }
  int value_;
  const Counted* self_;
};

// An element whose moves cannot throw; its copies count and may throw like Counted's.
class Movable {
 public:
  Movable() : value_(0), self_(this) { ++census.constructed; }
  explicit Movable(int v) : value_(v), self_(this) { ++census.constructed; }
  Movable(const Movable& o) : value_(o.value_), self_(this) {
    census.CountCopy();
    ++census.constructed;
  }
  Movable(Movable&& o) noexcept : value_(o.value_), self_(this) {
    ++census.constructed;
    o.value_ = -1;
  }
  Movable& operator=(const Movable& o) {
    census.CountCopy();
    value_ = o.value_;
    return *this;
  }
  Movable& operator=(Movable&& o) noexcept {
    value_ = o.value_;
    if (&o != this) o.value_ = -1;
    return *this;
  }
  ~Movable() {
    if (!intact()) ++census.not_intact;
    ++census.destroyed;
    *static_cast<const Movable* volatile*>(&self_) = nullptr;  // kept, as in Counted
  }

  int value() const { return value_; }
  bool intact() const { return self_ == this; }
  bool operator==(const Movable& o) const { return value_ == o.value_; }
  bool operator<(const Movable& o) const { return value_ < o.value_; }

 private:
  int value_;
  const Movable* self_;
};

// Makes an element of T from a number, and reads it back.
template <class T>
struct Elements;
template <>
struct Elements<bool> {
  static bool Make(int i) { return i % 3 == 0; }
  static int Read(bool b) { return b; }
};
template <>
struct Elements<int> {
  static int Make(int i) { return i; }
  static int Read(int v) { return v; }
};
template <>
struct Elements<std::string> {
  static std::string Make(int i) { return "item " + std::to_string(i) + std::string(i % 40, '.'); }
  // A default-constructed (empty) string reads as -1.
  static int Read(const std::string& s) { return s.empty() ? -1 : std::stoi(s.substr(5)); }
};
template <>
struct Elements<vek::string> {
  static vek::string Make(int i) { return Elements<std::string>::Make(i).c_str(); }
  static int Read(const vek::string& s) { return Elements<std::string>::Read(s.c_str()); }
};
template <>
struct Elements<Counted> {
  static Counted Make(int i) { return Counted(i); }
  static int Read(const Counted& c) { return c.value(); }
};
template <>
struct Elements<Movable> {
  static Movable Make(int i) { return Movable(i); }
  static int Read(const Movable& m) { return m.value(); }
};

// The values of a container, as numbers.
template <class C>
std::vector<int> Values(const C& c) {
  std::vector<int> out;
  for (typename C::const_iterator it = c.begin(); it != c.end(); ++it)
    out.push_back(Elements<typename C::value_type>::Read(*it));
  return out;
}

// True when every element of c is an intact object.
template <class C>
bool AllIntact(const C& c) {
  for (typename C::const_iterator it = c.begin(); it != c.end(); ++it)
    if (!it->intact()) return false;
  return true;
}

// The six comparisons of two vek containers agree with those of their host models.
template <class VekC, class HostC>
void ExpectSameComparisons(const VekC& a, const VekC& b, const HostC& host_a,
                           const HostC& host_b) {
  EXPECT_EQ(a == b, host_a == host_b);
  EXPECT_EQ(a != b, host_a != host_b);
  EXPECT_EQ(a < b, host_a < host_b);
  EXPECT_EQ(a > b, host_a > host_b);
  EXPECT_EQ(a <= b, host_a <= host_b);
  EXPECT_EQ(a >= b, host_a >= host_b);
}

// Checked when instantiated for a container: its constant iterator is made from the mutable
// one, never the other way round, and both copy as plain values.
template <class C>
struct IteratorConstness {
  static_assert(std::is_convertible<typename C::iterator, typename C::const_iterator>::value,
                "iterator to const_iterator");
  static_assert(!std::is_convertible<typename C::const_iterator, typename C::iterator>::value,
                "no const_iterator to iterator");
  static_assert(std::is_trivially_copyable<typename C::iterator>::value &&
                    std::is_trivially_copyable<typename C::const_iterator>::value,
                "iterators copy as plain values");
};

// One pass over [first, last) through the algorithm tests' input iterator, so that a
// container takes its input-range path; a read or step through a stale copy is reported.
template <class T>
class InputPass {
 public:
  InputPass(const T* first, const T* last) : first_(first), last_(last), frontier_(first) {}
  InputPass(const InputPass&) = delete;
  InputPass& operator=(const InputPass&) = delete;
  algo_test::InputIter<T> begin() { return algo_test::InputIter<T>(first_, &frontier_); }
  algo_test::InputIter<T> end() { return algo_test::InputIter<T>(last_, &frontier_); }

 private:
  const T* first_;
  const T* last_;
  const T* frontier_;
};

// An allocator with an identity. Every block remembers the tag of the allocator that made
// it, and must be returned to an allocator with the same tag.
struct BlockLedger {
  std::map<const void*, int> owner;
  long mismatched = 0;
};
inline BlockLedger ledger;

template <class T>
struct TaggedAllocator {
  typedef T value_type;
  typedef T* pointer;
  typedef const T* const_pointer;
  typedef T& reference;
  typedef const T& const_reference;
  typedef std::size_t size_type;
  typedef std::ptrdiff_t difference_type;
  template <class U>
  struct rebind {
    typedef TaggedAllocator<U> other;
  };

  int tag;
  explicit TaggedAllocator(int t = 0) : tag(t) {}
  template <class U>
  TaggedAllocator(const TaggedAllocator<U>& o) : tag(o.tag) {}

  T* allocate(size_type n, const void* = nullptr) {
    T* p = static_cast<T*>(::operator new(n * sizeof(T)));
    ledger.owner[p] = tag;
    return p;
  }
  void deallocate(T* p, size_type) {
    auto it = ledger.owner.find(p);
    if (it == ledger.owner.end() || it->second != tag) {
      ++ledger.mismatched;
    } else {
      ledger.owner.erase(it);
    }
    ::operator delete(p);
  }
  size_type max_size() const { return size_type(-1) / sizeof(T); }
  void construct(T* p, const T& v) { ::new (static_cast<void*>(p)) T(v); }
  void destroy(T* p) { p->~T(); }
  bool operator==(const TaggedAllocator& o) const { return tag == o.tag; }
  bool operator!=(const TaggedAllocator& o) const { return tag != o.tag; }
};

// Checks at the end of a test that no element object outlived its container, none was
// handled after its end, and every block went back to the allocator that made it.
class BalancedFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    census = Census();
    ledger.mismatched = 0;
    ledger.owner.clear();
  }
  void TearDown() override {
    EXPECT_EQ(census.live(), 0) << "element objects leaked or destroyed twice";
    EXPECT_EQ(census.not_intact, 0) << "an element was handled after it was moved as bytes";
    EXPECT_EQ(ledger.mismatched, 0) << "a block went back to another allocator";
    EXPECT_TRUE(ledger.owner.empty()) << "a block was never released";
  }
};

}  // namespace seq_test

#endif
