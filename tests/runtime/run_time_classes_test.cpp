// The run-time's exception, bad_alloc, bad_cast, bad_exception, type_info and bad_typeid
// named through vek: they are the run-time's own classes, and a handler written with the
// vek names catches what the library throws.
#include <vek/exception>
#include <vek/new>
#include <vek/typeinfo>

#include <vek/locale>
#include <vek/memory>
#include <vek/sstream>
#include <vek/stdexcept>
#include <vek/string>
#include <vek/vector>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <exception>
#include <functional>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "faults/replaced_new.h"

// The nothrow form too, so that its blocks go back to the allocator they came from.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  return std::malloc(size != 0 ? size : 1);
}

namespace {

static_assert(std::is_same<vek::exception, std::exception>::value, "");
static_assert(std::is_same<vek::bad_exception, std::bad_exception>::value, "");
static_assert(std::is_same<vek::bad_alloc, std::bad_alloc>::value, "");
static_assert(std::is_same<vek::nothrow_t, std::nothrow_t>::value, "");
static_assert(std::is_same<vek::new_handler, std::new_handler>::value, "");
static_assert(std::is_same<vek::terminate_handler, std::terminate_handler>::value, "");
static_assert(std::is_same<vek::type_info, std::type_info>::value, "");
static_assert(std::is_same<vek::bad_cast, std::bad_cast>::value, "");
static_assert(std::is_same<vek::bad_typeid, std::bad_typeid>::value, "");

struct Facetless : vek::locale::facet {
  static vek::locale::id id;
};
vek::locale::id Facetless::id;

struct Polymorphic {
  virtual ~Polymorphic() {}
};

// Each way the library reports a failure, with the class the failure must be caught as.
struct Failure {
  const char* name;
  std::function<void()> raise;
  std::function<bool()> caught_by_its_class;
};

template <class E>
std::function<bool()> CaughtAs(std::function<void()> raise) {
  return [raise] {
    try {
      raise();
    } catch (const E&) {
      return true;
    } catch (...) {
    }
    return false;
  };
}

std::vector<Failure> Failures() {
  std::vector<Failure> f;
  auto add = [&](const char* name, std::function<void()> raise, std::function<bool()> by_class) {
    f.push_back({name, raise, by_class});
  };
  std::function<void()> at = [] { vek::string("ab").at(5); };
  add("string::at", at, CaughtAs<vek::out_of_range>(at));
  std::function<void()> use = [] { vek::use_facet<Facetless>(vek::locale::classic()); };
  add("use_facet", use, CaughtAs<vek::bad_cast>(use));
  std::function<void()> name = [] { vek::locale l("no_such_locale.4242"); };
  add("locale name", name, CaughtAs<vek::runtime_error>(name));
  std::function<void()> alloc = [] {
    vek::allocator<double> a;
    vek_fault::g_new.Arm(1);  // the heap is exhausted for the next block
    double* volatile p = a.allocate(1000);
    vek_fault::g_new.Disarm();
    a.deallocate(p, 1000);
  };
  add("allocator", alloc, CaughtAs<vek::bad_alloc>(alloc));
  std::function<void()> reserve = [] {
    vek::vector<int> v;
    v.reserve(v.max_size() + 1);
  };
  add("vector::reserve", reserve, CaughtAs<vek::exception>(reserve));
  std::function<void()> stream = [] {
    vek::istringstream in("x");
    in.exceptions(vek::ios_base::failbit);
    int n;
    in >> n;
  };
  add("stream state", stream, CaughtAs<vek::ios_base::failure>(stream));
  std::function<void()> typeid_null = [] {
    Polymorphic* p = nullptr;
    (void)typeid(*p);
  };
  add("typeid of null", typeid_null, CaughtAs<vek::bad_typeid>(typeid_null));
  return f;
}

TEST(RunTimeClasses, AHandlerForVekExceptionCatchesEveryLibraryFailure) {
  for (const Failure& f : Failures()) {
    SCOPED_TRACE(f.name);
    EXPECT_TRUE(f.caught_by_its_class());
    bool caught = false;
    try {
      f.raise();
    } catch (const vek::exception& e) {
      caught = true;
      EXPECT_NE(e.what(), nullptr);
    }
    EXPECT_TRUE(caught);
  }
}

// What is thrown as the run-time's class elsewhere is caught under the vek name, and the
// other way round.
TEST(RunTimeClasses, TheNamesMeetTheRunTimesOwnThrows) {
  EXPECT_TRUE(CaughtAs<vek::bad_exception>([] { throw std::bad_exception(); })());
  EXPECT_TRUE(CaughtAs<std::bad_alloc>([] { throw vek::bad_alloc(); })());
  EXPECT_TRUE(CaughtAs<std::exception>([] { throw vek::bad_cast(); })());
  EXPECT_TRUE(CaughtAs<vek::exception>([] { throw std::bad_typeid(); })());
}

TEST(RunTimeClasses, TypeInfoAndNothrowAreTheRunTimes) {
  const vek::type_info& t = typeid(vek::string);
  EXPECT_TRUE(t == typeid(vek::basic_string<char>));
  EXPECT_FALSE(t == typeid(vek::wstring));
  EXPECT_FALSE(typeid(vek::out_of_range).before(typeid(vek::out_of_range)));
  int* p = new (vek::nothrow) int(7);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(*p, 7);
  delete p;
  vek::new_handler previous = vek::set_new_handler(nullptr);
  EXPECT_EQ(vek::set_new_handler(previous), nullptr);
  vek::terminate_handler handler = vek::set_terminate(std::terminate);
  EXPECT_EQ(vek::set_terminate(handler), std::terminate);
}

}  // namespace
