# Compiles every std-mode header in every language mode with each compiler given, warnings as
# errors, and fails if the compilation reaches a header of the host's C++ library.
string(REPLACE "|" ";" compilers "${COMPILERS}")
string(REPLACE "|" ";" flags "${FLAGS}")
set(modes c++98 gnu++98 c++03 c++11 c++14 c++17 c++20)
set(failures "")
foreach(cxx IN LISTS compilers)
  foreach(mode IN LISTS modes)
    # vek-std as the program gets it (system headers); vek/ on -I, so that a warning in the
    # library's own headers is not hidden.
    execute_process(COMMAND ${cxx} ${flags} -std=${mode} -nostdinc++ -D_VEK_STD_MODE
                            -isystem ${INCLUDE_DIR}/vek-std -I${INCLUDE_DIR}
                            -Wall -Wextra -pedantic -Werror -fsyntax-only -H ${SOURCE}
      RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
      string(REGEX REPLACE "(^|\n)\\.+ [^\n]*" "" messages "${err}")
      list(APPEND failures "${cxx} -std=${mode}: does not compile:\n${messages}")
      continue()
    endif()
    # -H lists every header read, one per line, after dots for the nesting depth.
    string(REGEX MATCHALL "(^|\n)\\.+ [^\n]*" headers "${err}")
    list(LENGTH headers count)
    if(count LESS 50)
      list(APPEND failures "${cxx} -std=${mode}: -H listed only ${count} headers")
    endif()
    foreach(h IN LISTS headers)
      if(h MATCHES "/c\\+\\+/")
        list(APPEND failures "${cxx} -std=${mode}: reaches a host C++ header:${h}")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
