# Each program of rejected/ must fail to compile in std mode: what it names would otherwise be
# a different thing from what the program means (the 16-bit wide instances for wchar_t).
string(REPLACE "|" ";" flags "${FLAGS}")
file(GLOB programs ${SOURCE_DIR}/*.cpp)
set(accepted "")
set(broken "")
foreach(p IN LISTS programs)
  execute_process(COMMAND ${CXX} ${flags} -std=c++98 -nostdinc++ -D_VEK_STD_MODE
                          -isystem ${INCLUDE_DIR}/vek-std -isystem ${INCLUDE_DIR} -fsyntax-only ${p}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(status EQUAL 0)
    list(APPEND accepted ${p})
  endif()
  # The control: on the host library the program compiles, so the rejection comes from the
  # library's names, not from the program.
  execute_process(COMMAND ${CXX} ${flags} -std=c++98 -fsyntax-only ${p}
    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
  if(NOT status EQUAL 0)
    list(APPEND broken ${p})
  endif()
endforeach()
if(broken)
  string(REPLACE ";" "\n" broken "${broken}")
  message(FATAL_ERROR "not even valid on the host library:\n${broken}")
endif()
if(accepted)
  string(REPLACE ";" "\n" accepted "${accepted}")
  message(FATAL_ERROR "compiled in std mode:\n${accepted}")
endif()
list(LENGTH programs count)
message(STATUS "${count} programs rejected")
