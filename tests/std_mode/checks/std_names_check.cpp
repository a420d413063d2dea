// Std mode: the standard names are the library's, the language-support names are the
// run-time's, and what a program adds to std is what the library uses.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <locale>
#include <map>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "std_check.h"

namespace {

// Checks which namespace a standard name really lives in, which exception types library failures
// arrive as, and whether algorithms pick up a swap that the program adds to std. The namespace
// checks read mangled names through typeid, and the exception checks provoke a failure and note
// which handler ran. The swap checks use this small value type with a counting swap, so the shared
// counter has to be cleared before each measured call. The remaining cases compare ordinary
// library results with known values.
struct Tally {
  int value;
  explicit Tally(int v = 0) : value(v) {}
};
int tally_swaps = 0;

struct NoSuchFacet : std::locale::facet {
  // A static id member is what lets use_facet look this type up. No locale here has the facet
  // installed, so the lookup has to fail.
  static std::locale::id id;
};
std::locale::id NoSuchFacet::id;

bool mangled_name_has(const std::type_info& t, const char* part) {
  return std::strstr(t.name(), part) != 0;
}

}  // namespace

namespace std {
// The specialisation must be declared before anything instantiates swap for Tally, so it stands
// ahead of the test cases.
template <>
void swap<Tally>(Tally& a, Tally& b) {
  ++tally_swaps;
  int t = a.value;
  a.value = b.value;
  b.value = t;
}
}  // namespace std

STD_CASE(library_names_live_in_the_inline_namespace) {
  STD_CHECK(mangled_name_has(typeid(std::string), "__vek"));
  STD_CHECK(mangled_name_has(typeid(std::vector<int>), "__vek"));
  STD_CHECK(mangled_name_has(typeid(std::ostringstream), "__vek"));
  // The category is a typedef, so typeid reports the iterator tag class behind it.
  STD_CHECK(mangled_name_has(typeid(std::iterator_traits<int*>::iterator_category), "__vek"));
}

STD_CASE(language_support_names_are_the_run_times) {
  // In the Itanium mangling St stands for std:: and 9 is the length of the name. A class in a
  // nested inline namespace would mangle differently, so an exact match shows that it sits
  // directly in std.
  STD_CHECK(std::strcmp(typeid(std::exception).name(), "St9exception") == 0);
  STD_CHECK(std::strcmp(typeid(std::bad_alloc).name(), "St9bad_alloc") == 0);
  STD_CHECK(std::strcmp(typeid(std::bad_cast).name(), "St8bad_cast") == 0);
  STD_CHECK(std::strcmp(typeid(std::type_info).name(), "St9type_info") == 0);
  STD_CHECK(std::strcmp(std::bad_alloc().what(), "std::bad_alloc") == 0);
}

STD_CASE(library_exceptions_derive_from_the_run_times_exception) {
  std::vector<int> v(2);
  const char* caught = "none";
  try {
    v.at(2);
  } catch (std::out_of_range&) {
    caught = "out_of_range";
  }
  STD_CHECK(std::strcmp(caught, "out_of_range") == 0);
  bool as_exception = false;
  try {
    // A start equal to the length, 3, would give an empty string; 4 is the first position that
    // throws.
    std::string("abc").substr(4);
  } catch (std::exception& e) {
    as_exception = std::strlen(e.what()) > 0;
  }
  STD_CHECK(as_exception);
}

STD_CASE(a_missing_facet_throws_the_run_times_bad_cast) {
  // The library's own class derives from the run-time's, to carry its message.
  const char* message = 0;
  try {
    std::use_facet<NoSuchFacet>(std::locale::classic());
  } catch (std::bad_cast& e) {
    message = e.what();
  }
  STD_CHECK(message != 0 && std::strcmp(message, "bad cast") == 0);
}

STD_CASE(algorithms_call_a_swap_specialised_in_std) {
  std::vector<Tally> v;
  for (int i = 0; i < 6; ++i) v.push_back(Tally(i));
  tally_swaps = 0;
  std::reverse(v.begin(), v.end());
  // Reversing six elements exchanges three pairs, 0-5, 1-4 and 2-3, with one swap for each.
  STD_CHECK_EQ(3, tally_swaps);
  STD_CHECK_EQ(5, v[0].value);
  tally_swaps = 0;
  std::iter_swap(v.begin(), v.begin() + 1);
  STD_CHECK_EQ(1, tally_swaps);
}

STD_CASE(c_library_names_and_overloads) {
  STD_CHECK_EQ(sizeof(std::size_t), sizeof(::size_t));
  STD_CHECK_EQ(7L, std::abs(-7L));
  STD_CHECK_EQ(2.0f, std::sqrt(4.0f));
  STD_CHECK(std::sqrt(2) > 1.41 && std::sqrt(2) < 1.42);
  STD_CHECK(std::isnan(std::sqrt(-1.0)));
  STD_CHECK(!std::isnan(1.0f));
  STD_CHECK(std::isinf(HUGE_VAL));
  STD_CHECK_EQ(0, std::strcmp(std::strchr("key=value", '='), "=value"));
  STD_CHECK_EQ(8.0, std::pow(2.0, 3));
  std::div_t d = std::div(17, 5);
  STD_CHECK_EQ(2, d.rem);
}

STD_CASE(placement_new_and_nothrow_new) {
  char storage[sizeof(std::string)];
  std::string* s = new (storage) std::string("placed");
  STD_CHECK(*s == "placed");
  // The object was built in a local buffer, so it is ended by an explicit destructor call; delete
  // would try to free stack memory.
  s->~basic_string();
  int* p = new (std::nothrow) int(5);
  STD_CHECK(p != 0 && *p == 5);
  delete p;
}

STD_CASE(user_maps_of_library_types) {
  std::map<std::string, std::vector<std::string> > index;
  index["b"].push_back("beta");
  index["a"].push_back("alpha");
  STD_CHECK(index.begin()->first == "a");
  std::ostringstream os;
  os << index.size() << ':' << index["b"][0];
  STD_CHECK(os.str() == "2:beta");
}
