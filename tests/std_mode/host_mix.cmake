# A std-mode program linked with a library built on the host's libstdc++: through an
# interface without std types it works; through one with std::string the link fails with an
# undefined symbol, never a silent mix of two string layouts.
string(REPLACE "|" ";" flags "${FLAGS}")
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(std_mode -nostdinc++ -D_VEK_STD_MODE -isystem ${INCLUDE_DIR}/vek-std -isystem ${INCLUDE_DIR}
             -L${LIBRARY_DIR} -lvek-std -Wl,-rpath,${LIBRARY_DIR})
execute_process(COMMAND ${CXX} ${flags} -std=c++98 -shared -fPIC ${SOURCE_DIR}/host_library.cpp
                        -o ${WORK_DIR}/libhost_library.so RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "host library does not build:\n${err}")
endif()
set(host_lib -L${WORK_DIR} -lhost_library -Wl,-rpath,${WORK_DIR})

execute_process(COMMAND ${CXX} ${flags} -std=c++98 ${SOURCE_DIR}/plain_interface.cpp ${std_mode}
                        ${host_lib} -o ${WORK_DIR}/plain RESULT_VARIABLE status ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "plain interface does not link:\n${err}")
endif()
execute_process(COMMAND ${WORK_DIR}/plain RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL "3 std::exception\n")
  message(FATAL_ERROR "plain interface program: status ${status}, output '${out}'")
endif()

execute_process(COMMAND ${CXX} ${flags} -std=c++98 ${SOURCE_DIR}/std_interface.cpp ${std_mode}
                        ${host_lib} -o ${WORK_DIR}/mixed RESULT_VARIABLE status ERROR_VARIABLE err)
if(status EQUAL 0)
  message(FATAL_ERROR "a std::string interface of the host library linked in std mode")
endif()
if(NOT err MATCHES "undefined reference to `host_greeting\\(std::__vek::basic_string")
  message(FATAL_ERROR "the link failed, but not on host_greeting's std::__vek::string:\n${err}")
endif()
message(STATUS "plain interface works; std::string interface fails to link on host_greeting")
