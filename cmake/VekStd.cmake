# The std flavour: the same sources built with everything in std::__vek (libvek-std.so, its
# own soname), the standard-name headers of include/vek-std, vek-std.pc and the vek::std
# target of the CMake package; not in the fuzzing tree. A program builds against it with
# -nostdinc++ and reaches no header of the host's C++ library.
option(VEK_BUILD_STD "Build and install the std flavour (libvek-std.so and include/vek-std)" ON)
if(NOT VEK_BUILD_STD OR VEK_FUZZ)
  return()
endif()

add_library(vek_std_objects OBJECT ${VEK_SOURCES})
target_include_directories(vek_std_objects PUBLIC
  $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
  PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(vek_std_objects PRIVATE _VEK_BUILDING_LIBRARY _VEK_STD_MODE)
target_compile_options(vek_std_objects PRIVATE
  -include ${PROJECT_SOURCE_DIR}/cmake/vek_std_host_headers.h)
target_link_libraries(vek_std_objects PUBLIC ICU::i18n ICU::uc ICU::data Threads::Threads)

# What a std-mode client compiles with: the standard names first, then the library's own
# headers, both as system headers (as the host's C++ headers are), and none of the host's.
set(VEK_STD_CLIENT_OPTIONS -nostdinc++ -D_VEK_STD_MODE)
function(vek_std_client_interface target)
  target_include_directories(${target} SYSTEM BEFORE INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include/vek-std>
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/vek-std>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_compile_options(${target} INTERFACE ${VEK_STD_CLIENT_OPTIONS})
endfunction()

add_library(vek-std SHARED $<TARGET_OBJECTS:vek_std_objects>)
add_library(vek::std ALIAS vek-std)
vek_std_client_interface(vek-std)
target_link_libraries(vek-std PRIVATE ICU::i18n ICU::uc ICU::data Threads::Threads)
target_link_options(vek-std PRIVATE -Wl,--no-undefined)
set_target_properties(vek-std PROPERTIES VERSION ${PROJECT_VERSION}
  SOVERSION ${PROJECT_VERSION_MAJOR} EXPORT_NAME std)

# libvek-std.a, from the same objects, as the default flavour has libvek.a.
vek_add_static_library(vek-std-static vek_std_objects OUTPUT_NAME vek-std)
add_library(vek::std_static ALIAS vek-std-static)
vek_std_client_interface(vek-std-static)
set_target_properties(vek-std-static PROPERTIES EXPORT_NAME std_static)

install(DIRECTORY include/vek-std DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
vek_install_flavour(vek-std vek-std-static PKG_CONFIG vek-std
  DESCRIPTION "vek as the program's C++ standard library (std mode): standard headers, libvek-std"
  CFLAGS -nostdinc++ -D_VEK_STD_MODE "-isystem \${includedir}/vek-std" "-isystem \${includedir}")

# A program of the std-mode corpus built twice: std_mode_<name> in std mode, warnings as
# errors, and std_mode_<name>_host on the host's library, the reference (whose deprecated
# headers, <strstream> and <ext/hash_map>, warn there). Both in C++98, as the programs are.
function(vek_std_corpus_program name src)
  if(TARGET std_mode_${name})
    return()
  endif()
  add_executable(std_mode_${name} ${src})
  set_target_properties(std_mode_${name} PROPERTIES CXX_STANDARD 98 CXX_EXTENSIONS OFF)
  target_link_libraries(std_mode_${name} PRIVATE vek-std)
  target_compile_options(std_mode_${name} PRIVATE -Wall -Wextra -pedantic -Werror)
  add_executable(std_mode_${name}_host ${src})
  set_target_properties(std_mode_${name}_host PROPERTIES CXX_STANDARD 98 CXX_EXTENSIONS OFF)
  target_compile_options(std_mode_${name}_host PRIVATE -w)
endfunction()

# The std-mode tests build programs of their own (GoogleTest cannot link in std mode); the
# tree that builds only the concurrency tests leaves them out.
if(VEK_BUILD_TESTS AND NOT VEK_TEST_NAME_FILTER)
  enable_testing()
  add_subdirectory(tests/std_mode)
endif()
if(VEK_BUILD_BENCH)
  add_subdirectory(bench/std_mode)
endif()
