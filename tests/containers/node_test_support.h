// An element for the node container tests whose copies and comparisons can be told to
// fail, and a driver that runs a vek container beside a host model through random steps,
// some of which meet a failing copy or comparison.
//
// Fragile objects are counted by the sequence tests' census (live objects, the copy that
// throws) and remember their own address; a second fuse makes the n-th comparison throw.
// The containers under test use TaggedAllocator, whose ledger holds every block not yet
// returned.
#ifndef VEK_TESTS_CONTAINERS_NODE_TEST_SUPPORT_H
#define VEK_TESTS_CONTAINERS_NODE_TEST_SUPPORT_H

#include "containers/sequence_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace node_test {

using seq_test::census;
using seq_test::CopyFailure;

struct CompareFailure {};

// Makes the n-th comparison from arming throw CompareFailure.
struct CompareFuse {
  long count = 0;
  long throw_at = 0;
  void Arm(long n) {
    count = 0;
    throw_at = n;
  }
  void Disarm() { throw_at = 0; }
  void Tick() {
    if (throw_at != 0 && ++count == throw_at) throw CompareFailure();
  }
};
inline CompareFuse compare_fuse;

class Fragile {
 public:
  Fragile() : value_(0), self_(this) { ++census.constructed; }
  explicit Fragile(int v) : value_(v), self_(this) { ++census.constructed; }
  Fragile(const Fragile& o) : value_(o.value_), self_(this) {
    o.Check();
    census.CountCopy();
    ++census.constructed;
  }
  Fragile& operator=(const Fragile& o) {
    Check();
    o.Check();
    census.CountCopy();
    value_ = o.value_;
    return *this;
  }
  ~Fragile() {
    Check();
    ++census.destroyed;
    // Through volatile, so the compiler cannot drop stores to an object whose life ends:
    // a later use of it then shows as not intact, and its value as a stray one.
    *static_cast<const Fragile* volatile*>(&self_) = nullptr;
    *static_cast<volatile int*>(&value_) = -999;
  }

  int value() const { return value_; }
  bool intact() const { return self_ == this; }
  friend bool operator==(const Fragile& a, const Fragile& b) {
    a.Check();
    b.Check();
    compare_fuse.Tick();
    return a.value_ == b.value_;
  }
  friend bool operator<(const Fragile& a, const Fragile& b) {
    a.Check();
    b.Check();
    compare_fuse.Tick();
    return a.value_ < b.value_;
  }

 private:
  void Check() const {
    if (!intact()) ++census.not_intact;
  }
  int value_;
  const Fragile* self_;
};

// What a step promises when a copy or comparison inside it throws.
enum Guarantee {
  kNoEffect,      // the container is exactly as before
  kSameElements,  // this container and the other hold the same elements as before, in any order
  kSubsequence,   // what is left is the elements before, some removed, in their order
  kKeepsOld,      // every element before is still there, maybe beside new ones
};

inline const char* GuaranteeName(Guarantee g) {
  switch (g) {
    case kNoEffect:
      return "no effect";
    case kSameElements:
      return "same elements";
    case kSubsequence:
      return "subsequence";
    case kKeepsOld:
      return "keeps the old elements";
  }
  return "?";
}

inline bool IsSubsequence(const std::vector<int>& part, const std::vector<int>& whole) {
  size_t i = 0;
  for (size_t j = 0; j < whole.size() && i < part.size(); ++j)
    if (part[i] == whole[j]) ++i;
  return i == part.size();
}

inline std::vector<int> Sorted(std::vector<int> v) {
  std::sort(v.begin(), v.end());
  return v;
}

inline std::vector<int> Joined(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Runs random steps over a pair of vek containers (`vek`, `other_vek`) and their host
// models. Each step does the vek operation first and the host's after it, so a step the
// vek operation leaves by an exception changes no model; the guarantee then tells what
// the vek containers must hold, and the models are taken over from them. After every step
// the live Fragile objects are exactly the elements of the two containers.
template <class State>
class FuseDriver {
 public:
  typedef std::function<void(State&)> Step;

  explicit FuseDriver(unsigned seed) : rng_(seed) {}

  // A step of weight w is picked w times as often as one of weight 1.
  void Add(const char* name, Guarantee g, Step step, int weight = 1) {
    for (int i = 0; i < weight; ++i) steps_.push_back(Entry{name, g, step});
  }

  void Run(State& s, int n) {
    for (int i = 0; i < n; ++i) {
      const Entry& e = steps_[rng_() % steps_.size()];
      SCOPED_TRACE(testing::Message() << "step " << i << ": " << e.name << " ("
                                      << GuaranteeName(e.guarantee) << ")");
      RunOne(s, e);
      if (testing::Test::HasFailure()) return;
    }
  }

  std::mt19937& rng() { return rng_; }

 private:
  struct Entry {
    const char* name;
    Guarantee guarantee;
    Step step;
  };

  void ArmSomething() {
    const unsigned pick = rng_() % 4;
    if (pick == 1) census.Arm(1 + rng_() % 12);
    if (pick == 2) compare_fuse.Arm(1 + rng_() % 40);
  }

  void RunOne(State& s, const Entry& e) {
    const std::vector<int> before = s.VekValues(), other_before = s.OtherValues();
    ArmSomething();
    bool threw = false;
    try {
      e.step(s);
    } catch (const CopyFailure&) {
      threw = true;
    } catch (const CompareFailure&) {
      threw = true;
    }
    census.Disarm();
    compare_fuse.Disarm();
    const std::vector<int> after = s.VekValues(), other_after = s.OtherValues();
    if (threw) {
      switch (e.guarantee) {
        case kNoEffect:
          EXPECT_EQ(after, before);
          EXPECT_EQ(other_after, other_before);
          break;
        case kSameElements:
          EXPECT_EQ(Sorted(Joined(after, other_after)), Sorted(Joined(before, other_before)));
          break;
        case kSubsequence:
          EXPECT_TRUE(IsSubsequence(after, before));
          EXPECT_EQ(other_after, other_before);
          break;
        case kKeepsOld:
          EXPECT_TRUE(IsSubsequence(Sorted(before), Sorted(after)));
          EXPECT_EQ(other_after, other_before);
          break;
      }
      s.TakeOver();
    } else {
      EXPECT_EQ(after, s.HostValues());
      EXPECT_EQ(other_after, s.HostOtherValues());
    }
    EXPECT_EQ(census.live(), long(after.size() + other_after.size()))
        << "element objects leaked or were destroyed twice";
    EXPECT_EQ(census.not_intact, 0) << "an element was used after its destruction";
    EXPECT_EQ(seq_test::ledger.owner.size(), s.BlocksHeld()) << "blocks leaked";
  }

  std::mt19937 rng_;
  std::vector<Entry> steps_;
};

// Steps every pair of containers and models offers: assignment both ways (and to itself),
// swap as a member and as a function, and the six comparisons.
template <class State>
void AddPairSteps(FuseDriver<State>& d) {
  d.Add("assign the other", kNoEffect, [](State& s) {
    s.vek = s.other;
    s.host = s.other_host;
  });
  d.Add("assign to the other", kNoEffect, [](State& s) {
    s.other = s.vek;
    s.other_host = s.host;
    const auto& self = s.vek;
    s.vek = self;
  });
  d.Add("swap", kNoEffect, [](State& s) {
    if (s.Below(2))
      s.vek.swap(s.other);
    else
      swap(s.vek, s.other);
    s.host.swap(s.other_host);
  });
  d.Add("compare", kNoEffect, [](State& s) {
    seq_test::ExpectSameComparisons(s.vek, s.other, s.host, s.other_host);
  });
}

}  // namespace node_test

namespace seq_test {
template <>
struct Elements<node_test::Fragile> {
  static node_test::Fragile Make(int i) { return node_test::Fragile(i); }
  static int Read(const node_test::Fragile& f) { return f.value(); }
};
}  // namespace seq_test

#endif
