// auto_ptr: one owner at a time. Copies and assignments transfer the object, temporaries
// pass it on through auto_ptr_ref, and every object is deleted exactly once.
#include <gtest/gtest.h>

#include <vek/memory>

#include <type_traits>

namespace {

// Counts live objects, so that a leak or a double deletion shows.
struct Counted {
  // Shared by all objects, derived ones included: the constructor adds one and the destructor
  // takes one away. A leak leaves it above zero and a double deletion takes it below.
  static int live;
  int id;
  explicit Counted(int i) : id(i) { ++live; }
  // Virtual because an auto_ptr<Counted> can take over a DerivedCounted and then deletes it
  // through the base pointer.
  virtual ~Counted() { --live; }
};
int Counted::live = 0;

struct DerivedCounted : Counted {
  explicit DerivedCounted(int i) : Counted(i) {}
};

vek::auto_ptr<Counted> make(int id) { return vek::auto_ptr<Counted>(new Counted(id)); }
// Here the object first belongs to a named local, and the return must pass it on before that local
// is destroyed.
vek::auto_ptr<DerivedCounted> make_derived(int id) {
  vek::auto_ptr<DerivedCounted> p(new DerivedCounted(id));
  return p;
}
// The parameter owns the object, so it is deleted once the call is over; the id is read out before
// that.
int id_of(vek::auto_ptr<Counted> p) { return p->id; }

class AutoPtr : public testing::Test {
 protected:
  // The counter is static and outlives each test, so it starts again from zero and one test's leak
  // does not fail the next.
  void SetUp() override { Counted::live = 0; }
  // Runs after the test body has ended, when its local auto_ptrs have already deleted what they
  // held.
  void TearDown() override { EXPECT_EQ(Counted::live, 0) << "every object deleted once"; }
};

TEST_F(AutoPtr, OwnsAndReleases) {
  vek::auto_ptr<Counted> empty;
  EXPECT_EQ(empty.get(), static_cast<Counted*>(0));
  {
    Counted* raw = new Counted(1);
    vek::auto_ptr<Counted> p(raw);
    EXPECT_EQ(p.get(), raw);
    EXPECT_EQ(&*p, raw);
    EXPECT_EQ(p->id, 1);
    EXPECT_EQ(Counted::live, 1);
  }
  EXPECT_EQ(Counted::live, 0) << "the destructor deletes";

  vek::auto_ptr<Counted> q(new Counted(2));
  Counted* raw = q.release();
  EXPECT_EQ(q.get(), static_cast<Counted*>(0));
  EXPECT_EQ(Counted::live, 1) << "release gives up without deleting";
  delete raw;
}

TEST_F(AutoPtr, ResetDeletesTheOldObjectUnlessItIsTheNewOne) {
  vek::auto_ptr<Counted> p(new Counted(1));
  p.reset(new Counted(2));
  EXPECT_EQ(Counted::live, 1);
  EXPECT_EQ(p->id, 2);
  // Resetting to the pointer already held must do nothing. Deleting first would bring the count to
  // 0 and leave p pointing at a dead object.
  p.reset(p.get());
  EXPECT_EQ(Counted::live, 1);
  EXPECT_EQ(p->id, 2);
  p.reset();
  EXPECT_EQ(Counted::live, 0);
  EXPECT_EQ(p.get(), static_cast<Counted*>(0));
}

// The object `from` held is now held by `to`, and `from` holds nothing.
template <class From, class To>
void expect_transferred(const From& from, const To& to, const typename To::element_type* object) {
  EXPECT_EQ(from.get(), static_cast<typename From::element_type*>(0));
  EXPECT_EQ(to.get(), object);
}

TEST_F(AutoPtr, CopyAndAssignmentTransfer) {
  vek::auto_ptr<Counted> a(new Counted(1));
  Counted* first = a.get();
  vek::auto_ptr<Counted> b(a);
  expect_transferred(a, b, first);

  vek::auto_ptr<Counted> c(new Counted(2));
  // Object 2, which c held, is deleted as object 1 moves in, so the count falls from two to one.
  c = b;
  expect_transferred(b, c, first);
  EXPECT_EQ(Counted::live, 1) << "assignment deletes what the target held";

  // Source and target are now the same auto_ptr; an assignment that deleted or cleared without
  // checking for this would lose the object.
  vek::auto_ptr<Counted>& same = c;
  c = same;
  EXPECT_EQ(c.get(), first) << "self-assignment keeps the object";
  EXPECT_EQ(Counted::live, 1);

  vek::auto_ptr<DerivedCounted> d(new DerivedCounted(3)), f(new DerivedCounted(4));
  DerivedCounted* third = d.get();
  DerivedCounted* fourth = f.get();
  vek::auto_ptr<Counted> e(d);
  expect_transferred(d, e, third);
  c = f;
  expect_transferred(f, c, fourth);
  // e holds object 3 and c holds object 4. Object 1 was deleted when c took over the object of f.
  EXPECT_EQ(Counted::live, 2);
}

// Temporaries cannot bind to the transfer's reference; they go through auto_ptr_ref.
TEST_F(AutoPtr, TemporariesTransferThroughAutoPtrRef) {
  vek::auto_ptr<Counted> a = make(1);
  EXPECT_EQ(a->id, 1);
  a = make(2);
  EXPECT_EQ(a->id, 2);
  EXPECT_EQ(Counted::live, 1);

  vek::auto_ptr<Counted> b(make_derived(3));
  EXPECT_EQ(b->id, 3);
  b = make_derived(4);
  EXPECT_EQ(b->id, 4);
  vek::auto_ptr<Counted> c = make_derived(5);
  EXPECT_EQ(c->id, 5);
  // a, b and c hold objects 2, 4 and 5; the assignments deleted 1 and 3.
  EXPECT_EQ(Counted::live, 3);

  EXPECT_EQ(id_of(make(6)), 6);
  EXPECT_EQ(id_of(b), 4) << "passing by value hands the object to the callee";
  EXPECT_EQ(b.get(), static_cast<Counted*>(0));
  // Object 6 ended with its call, and object 4 was deleted with the parameter that took it from b,
  // which leaves 2 and 5.
  EXPECT_EQ(Counted::live, 2);

  // The temporary from make is gone at the end of this statement, so the object must survive in
  // ref until d takes it over on the next line.
  vek::auto_ptr_ref<Counted> ref = make(7);
  vek::auto_ptr<Counted> d(ref);
  EXPECT_EQ(d->id, 7);
}

// A const auto_ptr keeps its object: nothing may take it away.
static_assert(!std::is_constructible<vek::auto_ptr<Counted>, const vek::auto_ptr<Counted>&>::value,
              "no transfer from a const auto_ptr");
static_assert(!std::is_assignable<vek::auto_ptr<Counted>&, const vek::auto_ptr<Counted>&>::value,
              "no assignment from a const auto_ptr");
// Otherwise passing a plain pointer to a function such as id_of would silently hand over the
// object and have it deleted.
static_assert(!std::is_convertible<Counted*, vek::auto_ptr<Counted> >::value,
              "the pointer constructor is explicit");
static_assert(std::is_same<vek::auto_ptr<Counted>::element_type, Counted>::value, "");
// The operand of noexcept is not evaluated, so declval can stand in for an auto_ptr that is never
// created.
static_assert(noexcept(std::declval<vek::auto_ptr<Counted>&>().reset()), "reset throws nothing");

}  // namespace
