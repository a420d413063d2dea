# Builds every corpus program in std mode with the other compiler (clang++ beside g++), in
# C++98 and C++20, and requires the output of the program's host-library build.
string(REPLACE "|" ";" flags "${FLAGS}")
string(REPLACE "|" ";" programs "${PROGRAMS}")
file(REMOVE_RECURSE ${WORK_DIR})
set(failures "")
foreach(entry IN LISTS programs)
  string(REPLACE "=" ";" entry "${entry}")
  list(GET entry 0 source)
  list(GET entry 1 host)
  get_filename_component(name ${source} NAME_WE)
  set(dir ${WORK_DIR}/${name})
  file(MAKE_DIRECTORY ${dir}/host)
  execute_process(COMMAND ${host} WORKING_DIRECTORY ${dir}/host OUTPUT_VARIABLE expected)
  foreach(mode c++98 c++20)
    file(MAKE_DIRECTORY ${dir}/${mode})
    execute_process(COMMAND ${CXX} ${flags} -std=${mode} -nostdinc++ -D_VEK_STD_MODE
                            -isystem ${INCLUDE_DIR}/vek-std -isystem ${INCLUDE_DIR}
                            -Wall -Wextra -pedantic -Werror ${source} -L${LIBRARY_DIR} -lvek-std
                            -Wl,-rpath,${LIBRARY_DIR} -o ${dir}/${mode}/program
      RESULT_VARIABLE status ERROR_VARIABLE err)
    if(NOT status EQUAL 0)
      list(APPEND failures "${name} -std=${mode} does not build:\n${err}")
      continue()
    endif()
    execute_process(COMMAND ${dir}/${mode}/program WORKING_DIRECTORY ${dir}/${mode}
      OUTPUT_VARIABLE got RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT got STREQUAL expected)
      list(APPEND failures "${name} -std=${mode}: status ${status}, output differs from the host build's")
    endif()
  endforeach()
endforeach()
if(failures)
  string(REPLACE ";" "\n" failures "${failures}")
  message(FATAL_ERROR "${failures}")
endif()
message(STATUS "every program writes the host build's output")
