# Installs the tree, then builds a corpus program against the installed std mode twice, as a
# user does: with the flags of vek-std.pc, and from a CMake project through vek::std. Both
# must write what the program built on the host's library writes.
set(prefix ${WORK_DIR}/installed)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed")
endif()
file(GLOB pc_files ${prefix}/lib*/pkgconfig/vek-std.pc ${prefix}/lib/*/pkgconfig/vek-std.pc)
list(GET pc_files 0 pc)
get_filename_component(pc_dir ${pc} DIRECTORY)
get_filename_component(libdir ${pc_dir} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
execute_process(COMMAND pkg-config --define-variable=prefix=${prefix} --cflags --libs vek-std
  OUTPUT_VARIABLE pc_flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "pkg-config does not know vek-std")
endif()
separate_arguments(pc_flags UNIX_COMMAND "${pc_flags}")
string(REPLACE "|" ";" flags "${FLAGS}")
string(REPLACE "|" " " FLAGS_TEXT "${FLAGS}")
execute_process(COMMAND ${HOST_PROGRAM} OUTPUT_VARIABLE expected)

execute_process(COMMAND ${CXX} ${flags} -std=gnu++98 ${CORPUS_DIR}/word_count.cpp ${pc_flags}
                        -Wl,-rpath,${libdir} -o ${WORK_DIR}/word_count_pkgconfig
  RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "build with pkg-config flags failed:\n${err}")
endif()
execute_process(COMMAND ${WORK_DIR}/word_count_pkgconfig OUTPUT_VARIABLE got)
if(NOT got STREQUAL expected)
  message(FATAL_ERROR "pkg-config build writes:\n${got}\ninstead of:\n${expected}")
endif()

set(args -S ${CORPUS_DIR}/../consumer -B ${WORK_DIR}/consumer -DCMAKE_PREFIX_PATH=${prefix}
         -DCORPUS_DIR=${CORPUS_DIR} -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${FLAGS_TEXT}")
if(TOOLCHAIN)
  list(APPEND args -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN})
endif()
execute_process(COMMAND ${CMAKE_COMMAND} ${args} RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "configuring the CMake consumer failed:\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/consumer RESULT_VARIABLE status
  OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "building the CMake consumer failed:\n${out}${err}")
endif()
execute_process(COMMAND ${WORK_DIR}/consumer/word_count OUTPUT_VARIABLE got)
if(NOT got STREQUAL expected)
  message(FATAL_ERROR "vek::std build writes:\n${got}\ninstead of:\n${expected}")
endif()
message(STATUS "pkg-config and vek::std builds write the host build's output")
