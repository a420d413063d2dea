# The C++98 program over every public header, compiled in every language mode with g++ and
# clang++ for this tree's data model, with -Werror, and run by ctest. Each compiler and mode is
# a target of its own, so the matrix compiles in parallel. Trees with sanitizers skip it: their
# library needs the sanitizer run-time of the compiler that built it.
if(VEK_SANITIZE OR VEK_FUZZ)
  return()
endif()

set(VEK_LANGUAGE_MODES c++98 gnu++98 c++03 c++11 c++14 c++17 c++20)
set(langmodes_source ${CMAKE_CURRENT_SOURCE_DIR}/langmodes/cxx98_program.cpp)
set(langmodes_model "")
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(langmodes_model -m32)
endif()

# vek_add_language_mode_program(<name> <compiler> <mode> [flags...])
function(vek_add_language_mode_program name compiler mode)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/langmodes/${name})
  add_custom_command(OUTPUT ${out}
    COMMAND ${compiler} ${langmodes_model} -std=${mode} ${ARGN} -Wall -Wextra -pedantic -Werror
            -I${PROJECT_SOURCE_DIR}/include -MD -MF ${out}.d ${langmodes_source} -o ${out}
            -L$<TARGET_FILE_DIR:vek> -lvek -Wl,-rpath,$<TARGET_FILE_DIR:vek>
    DEPENDS ${langmodes_source} vek
    DEPFILE ${out}.d
    COMMENT "Building the C++98 program: ${name}")
  add_custom_target(langmodes_${name} ALL DEPENDS ${out})
  add_test(NAME LanguageModes.${name} COMMAND ${out})
endfunction()

find_program(VEK_GXX NAMES g++-12 g++)
find_program(VEK_CLANGXX NAMES clang++-14 clang++)
foreach(compiler GXX CLANGXX)
  if(NOT VEK_${compiler})
    message(WARNING "no ${compiler} found: the language-mode programs for it are not built")
    continue()
  endif()
  string(TOLOWER ${compiler} cname)
  foreach(mode IN LISTS VEK_LANGUAGE_MODES)
    string(REPLACE "+" "x" name "${cname}_${mode}")
    vek_add_language_mode_program(${name} ${VEK_${compiler}} ${mode})
  endforeach()
endforeach()

# The iterator tags of a build whose namespace is std are vek's own: the same program over them.
if(VEK_GXX)
  vek_add_language_mode_program(gxx_cxx98_own_iterator_tags ${VEK_GXX} c++98
                                -D_VEK_OWN_ITERATOR_TAGS)
endif()
