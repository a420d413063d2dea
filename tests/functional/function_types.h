// Checks of the argument and result types a function object declares.
#ifndef VEK_TESTS_FUNCTIONAL_FUNCTION_TYPES_H
#define VEK_TESTS_FUNCTIONAL_FUNCTION_TYPES_H

#include <type_traits>

namespace vek_test {

template <class F, class Arg, class Result>
void expect_unary_types() {
  static_assert(std::is_same<typename F::argument_type, Arg>::value, "argument_type");
  static_assert(std::is_same<typename F::result_type, Result>::value, "result_type");
}

template <class F, class Arg1, class Arg2, class Result>
void expect_binary_types() {
  static_assert(std::is_same<typename F::first_argument_type, Arg1>::value, "first_argument_type");
  static_assert(std::is_same<typename F::second_argument_type, Arg2>::value,
                "second_argument_type");
  static_assert(std::is_same<typename F::result_type, Result>::value, "result_type");
}

}  // namespace vek_test

#endif
