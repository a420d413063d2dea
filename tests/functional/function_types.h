// The argument and result types a function object declares, for compile-time checks.
#ifndef VEK_TESTS_FUNCTIONAL_FUNCTION_TYPES_H
#define VEK_TESTS_FUNCTIONAL_FUNCTION_TYPES_H

#include <type_traits>

namespace vek_test {

template <class F, class Arg, class Result>
constexpr bool has_unary_types = std::is_same<typename F::argument_type, Arg>::value&&
    std::is_same<typename F::result_type, Result>::value;

template <class F, class Arg1, class Arg2, class Result>
constexpr bool has_binary_types = std::is_same<typename F::first_argument_type, Arg1>::value&&
    std::is_same<typename F::second_argument_type, Arg2>::value&&
        std::is_same<typename F::result_type, Result>::value;

}  // namespace vek_test

#endif
