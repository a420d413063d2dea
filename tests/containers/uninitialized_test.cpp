// uninitialized_copy, uninitialized_fill and uninitialized_fill_n: what they construct, and
// that a construction that throws leaves no object behind.
#include "containers/sequence_test_support.h"

#include <vek/memory>

#include <gtest/gtest.h>

#include <list>
#include <new>
#include <string>
#include <vector>

namespace {

using seq_test::census;
using seq_test::CopyFailure;
using seq_test::Counted;

// Raw, suitably aligned room for n objects of T.
template <class T>
class Raw {
 public:
  // Only bytes are allocated and no constructor of T runs. The destructor likewise frees bytes
  // without destroying objects, so a test must end the life of whatever it built here, with
  // DestroyAll, before the Raw goes out of scope.
  explicit Raw(size_t n) : p_(static_cast<T*>(::operator new(n * sizeof(T)))) {}
  ~Raw() { ::operator delete(p_); }
  Raw(const Raw&) = delete;
  Raw& operator=(const Raw&) = delete;
  T* get() const { return p_; }

 private:
  T* p_;
};

template <class T>
void DestroyAll(T* first, T* last) {
  for (; first != last; ++first) first->~T();
}

class Uninitialized : public seq_test::BalancedFixture {};

TEST_F(Uninitialized, CopyConstructsFromAnyInputRange) {
  const std::list<std::string> words = {"alpha", "beta", "gamma", "delta"};
  Raw<std::string> raw(4);
  std::string* end = vek::uninitialized_copy(words.begin(), words.end(), raw.get());
  EXPECT_EQ(end, raw.get() + 4);
  EXPECT_EQ(std::vector<std::string>(raw.get(), end),
            std::vector<std::string>(words.begin(), words.end()));
  DestroyAll(raw.get(), end);

  const int numbers[] = {4, 8, 15, 16, 23, 42};
  Raw<int> ints(6);
  EXPECT_EQ(vek::uninitialized_copy(numbers, numbers + 6, ints.get()), ints.get() + 6);
  EXPECT_EQ(std::vector<int>(ints.get(), ints.get() + 6), std::vector<int>(numbers, numbers + 6));
  // An empty range must hand back the destination itself and construct nothing.
  EXPECT_EQ(vek::uninitialized_copy(numbers, numbers, ints.get()), ints.get());

  // Source and destination elements differ in type, so each value has to be converted. A block
  // copy of the bytes would pack several shorts into one long, and the -2 also shows that the sign
  // survives.
  const std::vector<short> shorts = {1, -2, 3};
  Raw<long> longs(3);
  vek::uninitialized_copy(shorts.begin(), shorts.end(), longs.get());
  EXPECT_EQ(std::vector<long>(longs.get(), longs.get() + 3), (std::vector<long>{1, -2, 3}));
}

TEST_F(Uninitialized, FillConstructsCopiesOfOneValue) {
  Raw<std::string> raw(5);
  vek::uninitialized_fill(raw.get(), raw.get() + 5, std::string("same"));
  EXPECT_EQ(std::vector<std::string>(raw.get(), raw.get() + 5),
            std::vector<std::string>(5, "same"));
  // The same storage is filled again below. Constructing over live strings would lose the memory
  // they own, so they are destroyed first.
  DestroyAll(raw.get(), raw.get() + 5);
  std::string* end = vek::uninitialized_fill_n(raw.get(), 3, std::string("three"));
  EXPECT_EQ(end, raw.get() + 3);
  EXPECT_EQ(std::vector<std::string>(raw.get(), end), std::vector<std::string>(3, "three"));
  DestroyAll(raw.get(), end);
  EXPECT_EQ(vek::uninitialized_fill_n(raw.get(), 0, std::string("none")), raw.get());
}

// Runs f with the first, second, ... copy failing; a failed run must leave no object alive.
template <class F>
void ExpectRollback(size_t count, F f) {
  // With count 4 and n 3, two objects are built and the third copy throws, so those two must be
  // destroyed again. Counted calls CountCopy before it raises the constructed count, so the failed
  // object is never counted as live.
  for (long n = 1; n <= long(count); ++n) {
    SCOPED_TRACE(testing::Message() << "copy " << n << " failing");
    const long live = census.live();
    census.Arm(n);
    EXPECT_THROW(f(), CopyFailure);
    // Disarming stops the counter, so the run after the loop cannot throw.
    census.Disarm();
    EXPECT_EQ(census.live(), live);
  }
  const long live = census.live();
  // The last run succeeds and leaves count live objects in the caller's storage. The caller must
  // destroy them before it uses that storage again.
  f();
  EXPECT_EQ(census.live(), live + long(count)) << "a run without failure makes every object";
}

TEST_F(Uninitialized, AThrowingConstructionDestroysTheObjectsMade) {
  // The copies made while this vector is built happen before Arm, so they do not use up the
  // countdown. The source objects stay alive throughout, which is why ExpectRollback compares with
  // a live count taken beforehand and not with zero.
  const std::vector<Counted> source = {Counted(1), Counted(2), Counted(3), Counted(4)};
  Raw<Counted> raw(4);
  ExpectRollback(4, [&] { vek::uninitialized_copy(source.begin(), source.end(), raw.get()); });
  DestroyAll(raw.get(), raw.get() + 4);
  const Counted value(7);
  ExpectRollback(4, [&] { vek::uninitialized_fill(raw.get(), raw.get() + 4, value); });
  DestroyAll(raw.get(), raw.get() + 4);
  ExpectRollback(3, [&] { vek::uninitialized_fill_n(raw.get(), 3, value); });
  for (int i = 0; i < 3; ++i) EXPECT_EQ(raw.get()[i].value(), 7);
  DestroyAll(raw.get(), raw.get() + 3);
}

}  // namespace
