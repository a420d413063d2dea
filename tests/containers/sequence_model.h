// Drives a vek sequence container and the host's container of the same elements through one
// random sequence of operations, comparing their contents after every step.
//
// The operations are those vector, deque and vector<bool> share; a container adds its own
// (push_front, reserve, flip, ...) through AddOp. A second pair of containers takes part in
// swaps, assignments and comparisons.
#ifndef VEK_TESTS_CONTAINERS_SEQUENCE_MODEL_H
#define VEK_TESTS_CONTAINERS_SEQUENCE_MODEL_H

#include "containers/sequence_test_support.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace seq_test {

// Draws weighted random operations and applies each to a vek container and its host twin, then
// compares the two. A step receives the model itself, so it draws its indices, counts and values
// once and hands the same ones to both sides. Sizes and limits are read from the host, which
// serves as the reference. The draws come from one generator, so a seed and the same list of
// operations replay the same sequence.
template <class VekC, class HostC>
class SequenceModel {
 public:
  typedef typename VekC::value_type T;
  typedef Elements<T> E;
  typedef std::function<void(SequenceModel&)> Step;

  explicit SequenceModel(unsigned seed, size_t size_limit = 600) : rng_(seed), limit_(size_limit) {
    for (size_t i = 0; i < kPool; ++i) pool_[i] = E::Make(1000 + int(i));
    AddCommonOps();
  }

  void AddOp(const char* name, int weight, Step step) { ops_.push_back(Op{name, weight, step}); }

  // Runs n random steps; stops at the first disagreement.
  void Run(int n) {
    int total = 0;
    for (const Op& op : ops_) total += op.weight;
    for (int step = 0; step < n; ++step) {
      // Weighted choice: each operation takes off its weight until the rest falls inside one. With
      // weights 12, 2 and 6, a pick of 13 passes the first, becomes 1, and lands on the second.
      int pick = Below(total);
      const Op* op = &ops_[0];
      for (const Op& o : ops_) {
        if (pick < o.weight) {
          op = &o;
          break;
        }
        pick -= o.weight;
      }
      SCOPED_TRACE(testing::Message()
                   << "step " << step << ": " << op->name << " at size " << host.size());
      op->step(*this);
      ExpectSame();
      // A failed ASSERT leaves only the step or ExpectSame, so the loop has to look for it here.
      // HasFailure covers the whole running test, so a failure from before Run also ends it after
      // one step.
      if (testing::Test::HasFailure()) return;
    }
  }

  // Contents are compared as the numbers Elements reads back, so the two containers may hold
  // different element types.
  void ExpectSame() {
    ASSERT_EQ(vek.size(), host.size());
    ASSERT_EQ(vek.empty(), host.empty());
    ASSERT_EQ(Values(vek), Values(host));
    ASSERT_EQ(Values(other_vek), Values(other_host));
  }

  // Zero gives 0 without a division by zero or a draw. The result is an int, so n has to fit in
  // one.
  int Below(size_t n) { return n == 0 ? 0 : static_cast<int>(rng_() % n); }
  // A position in [0, size()].
  size_t Position() { return Below(host.size() + 1); }
  // A count that keeps the container near its size limit.
  size_t Count(size_t most) { return host.size() >= limit_ ? 0 : Below(most + 1); }
  T Value() { return E::Make(Below(5000)); }
  // n elements of the pool from a random start.
  std::pair<const T*, const T*> PoolRange(size_t n) {
    // n must not exceed kPool. For n = 30 the start lies in 0 to 34, so the range ends at 64 at
    // the latest.
    const size_t first = Below(kPool - n + 1);
    return std::make_pair(pool_ + first, pool_ + first + n);
  }

  VekC vek;
  HostC host;
  VekC other_vek;
  HostC other_host;

 private:
  struct Op {
    // Only the pointer is kept, so the text must outlive the model; string literals do.
    const char* name;
    int weight;
    Step step;
  };

  void AddCommonOps() {
    AddOp("push_back", 12, [](SequenceModel& m) {
      if (m.host.size() >= m.limit_) return;
      const T v = m.Value();
      m.vek.push_back(v);
      m.host.push_back(v);
    });
    // The argument refers into vek itself, so a push that moves the elements to new storage must
    // take the value before the old storage goes.
    AddOp("push_back own element", 2, [](SequenceModel& m) {
      if (m.host.empty() || m.host.size() >= m.limit_) return;
      const size_t i = m.Below(m.host.size());
      m.host.push_back(m.host[i]);
      m.vek.push_back(m.vek[i]);
    });
    AddOp("pop_back", 6, [](SequenceModel& m) {
      if (m.host.empty()) return;
      ASSERT_EQ(E::Read(m.vek.back()), E::Read(m.host.back()));
      m.vek.pop_back();
      m.host.pop_back();
    });
    AddOp("insert one", 6, [](SequenceModel& m) {
      const size_t i = m.Position();
      const T v = m.Value();
      typename VekC::iterator it = m.vek.insert(m.vek.begin() + i, v);
      m.host.insert(m.host.begin() + i, v);
      EXPECT_EQ(size_t(it - m.vek.begin()), i);
    });
    // i and k are independent, so the source may lie on either side of the gap. Inserting element
    // 5 at position 2 shifts the source to 6 during the call. The host gets a copy made
    // beforehand; only vek faces the alias.
    AddOp("insert own element", 3, [](SequenceModel& m) {
      if (m.host.empty()) return;
      const size_t i = m.Position(), k = m.Below(m.host.size());
      const T v = m.host[k];
      typename VekC::iterator it = m.vek.insert(m.vek.begin() + i, m.vek[k]);
      m.host.insert(m.host.begin() + i, v);
      EXPECT_EQ(size_t(it - m.vek.begin()), i);
    });
    // The limit is soft: at size 599 Count may still return 24, which takes the container to 623.
    AddOp("insert copies", 4, [](SequenceModel& m) {
      const size_t i = m.Position(), n = m.Count(24);
      const T v = m.Value();
      m.vek.insert(m.vek.begin() + i, n, v);
      if (n != 0) m.host.insert(m.host.begin() + i, n, v);  // the host deque mishandles n = 0
    });
    AddOp("insert copies of own element", 2, [](SequenceModel& m) {
      if (m.host.empty()) return;
      const size_t i = m.Position(), n = m.Count(24), k = m.Below(m.host.size());
      const T v = m.host[k];
      m.vek.insert(m.vek.begin() + i, n, m.vek[k]);
      if (n != 0) m.host.insert(m.host.begin() + i, n, v);
    });
    AddOp("insert forward range", 4, [](SequenceModel& m) {
      const size_t i = m.Position();
      std::pair<const T*, const T*> r = m.PoolRange(m.Count(30));
      m.vek.insert(m.vek.begin() + i, r.first, r.second);
      if (r.first != r.second) m.host.insert(m.host.begin() + i, r.first, r.second);
    });
    AddOp("insert input range", 3, [](SequenceModel& m) {
      const size_t i = m.Position();
      std::pair<const T*, const T*> r = m.PoolRange(m.Count(30));
      // The pass must be a named object that outlives the call, because its iterators share its
      // frontier. It can be walked only once, so the host reads the same elements through plain
      // pointers.
      InputPass<T> in(r.first, r.second);
      m.vek.insert(m.vek.begin() + i, in.begin(), in.end());
      if (r.first != r.second) m.host.insert(m.host.begin() + i, r.first, r.second);
    });
    AddOp("erase one", 6, [](SequenceModel& m) {
      if (m.host.empty()) return;
      const size_t i = m.Below(m.host.size());
      typename VekC::iterator it = m.vek.erase(m.vek.begin() + i);
      m.host.erase(m.host.begin() + i);
      // The returned iterator stands at the element after the erased one, which now has index i.
      // When the last one was erased, that is end().
      EXPECT_EQ(size_t(it - m.vek.begin()), i);
    });
    AddOp("erase range", 4, [](SequenceModel& m) {
      // With size 10 and i = 7, n is 0 to 3, so the range can be empty or reach end() but not pass
      // it.
      const size_t i = m.Position(), n = m.Below(m.host.size() - i + 1);
      typename VekC::iterator it = m.vek.erase(m.vek.begin() + i, m.vek.begin() + i + n);
      m.host.erase(m.host.begin() + i, m.host.begin() + i + n);
      EXPECT_EQ(size_t(it - m.vek.begin()), i);
    });
    AddOp("resize", 2, [](SequenceModel& m) {
      const size_t n = m.Below(m.limit_);
      m.vek.resize(n);
      m.host.resize(n);
    });
    AddOp("resize with own element", 2, [](SequenceModel& m) {
      if (m.host.empty()) return;
      const size_t n = m.Below(m.limit_), k = m.Below(m.host.size());
      const T v = m.host[k];
      m.vek.resize(n, m.vek[k]);
      m.host.resize(n, v);
    });
    // The standard does not let assign take a reference into its own container, so the host is
    // given a copy while vek must cope with a source it may overwrite.
    AddOp("assign copies of own element", 1, [](SequenceModel& m) {
      if (m.host.empty()) return;
      const size_t n = m.Below(m.limit_), k = m.Below(m.host.size());
      const T v = m.host[k];
      m.vek.assign(n, m.vek[k]);
      m.host.assign(n, v);
    });
    AddOp("assign forward range", 1, [](SequenceModel& m) {
      std::pair<const T*, const T*> r = m.PoolRange(m.Below(kPool));
      m.vek.assign(r.first, r.second);
      m.host.assign(r.first, r.second);
    });
    AddOp("assign input range", 1, [](SequenceModel& m) {
      std::pair<const T*, const T*> r = m.PoolRange(m.Below(kPool));
      InputPass<T> in(r.first, r.second);
      m.vek.assign(in.begin(), in.end());
      m.host.assign(r.first, r.second);
    });
    AddOp("fill the other and compare", 2, [](SequenceModel& m) {
      std::pair<const T*, const T*> r = m.PoolRange(m.Below(8));
      m.other_vek.insert(m.other_vek.end(), r.first, r.second);
      m.other_host.insert(m.other_host.end(), r.first, r.second);
      ExpectSameComparisons(m.vek, m.other_vek, m.host, m.other_host);
    });
    AddOp("assign from the other", 1, [](SequenceModel& m) {
      m.vek = m.other_vek;
      m.host = m.other_host;
      EXPECT_TRUE(m.vek == m.other_vek);
    });
    AddOp("assign to the other", 1, [](SequenceModel& m) {
      m.other_vek = m.vek;
      m.other_host = m.host;
      // Self-assignment goes through a reference because compilers may warn about the direct form.
      // ExpectSame then shows whether the contents survived.
      const VekC& self = m.vek;
      m.vek = self;
    });
    AddOp("swap", 2, [](SequenceModel& m) {
      if (m.Below(2))
        m.vek.swap(m.other_vek);
      else
        swap(m.vek, m.other_vek);
      m.host.swap(m.other_host);
    });
    AddOp("copy and range constructors", 1, [](SequenceModel& m) {
      const VekC copy(m.vek);
      EXPECT_EQ(Values(copy), Values(m.host));
      const VekC range(m.vek.begin(), m.vek.end());
      EXPECT_EQ(Values(range), Values(m.host));
      std::pair<const T*, const T*> r = m.PoolRange(m.Below(kPool));
      InputPass<T> in(r.first, r.second);
      const VekC input(in.begin(), in.end());
      EXPECT_EQ(Values(input), Values(HostC(r.first, r.second)));
    });
    AddOp("element access", 2, [](SequenceModel& m) {
      const VekC& c = m.vek;
      // The stride keeps this to about 16 probes: size 100 gives 7, so 0, 7, up to 98. Below size
      // 16 it is 1 and visits each element.
      for (size_t i = 0; i < m.host.size(); i += 1 + m.host.size() / 16) {
        EXPECT_EQ(E::Read(c[i]), E::Read(m.host[i]));
        EXPECT_EQ(E::Read(m.vek.at(i)), E::Read(m.host.at(i)));
      }
      // size() is the first invalid index, so this also covers at(0) on an empty container.
      EXPECT_THROW(c.at(m.host.size()), vek::out_of_range);
      if (!m.host.empty()) {
        EXPECT_EQ(E::Read(c.front()), E::Read(m.host.front()));
        EXPECT_EQ(E::Read(c.back()), E::Read(m.host.back()));
      }
      std::vector<int> backwards;
      for (typename VekC::const_reverse_iterator it = c.rbegin(); it != c.rend(); ++it)
        backwards.push_back(E::Read(*it));
      std::vector<int> expected = Values(m.host);
      EXPECT_EQ(backwards, std::vector<int>(expected.rbegin(), expected.rend()));
      EXPECT_EQ(c.end() - c.begin(), static_cast<std::ptrdiff_t>(m.host.size()));
    });
    AddOp("clear", 1, [](SequenceModel& m) {
      // Three picks in four do nothing, so that the containers have time to grow between clears.
      if (m.Below(4) != 0) return;
      m.vek.clear();
      m.host.clear();
      EXPECT_TRUE(m.vek.begin() == m.vek.end());
    });
  }

  std::mt19937 rng_;
  size_t limit_;
  enum : size_t { kPool = 64 };
  // These are live objects for as long as the model exists, so with a counted element type the
  // model must be gone before the census is checked for balance.
  T pool_[kPool];
  std::vector<Op> ops_;
};

}  // namespace seq_test

#endif
