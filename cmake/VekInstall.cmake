# Install layout and the files that let programs find the installed library.
#
# Headers go to <prefix>/include, the same for both data models. Libraries, their CMake
# package files and their pkg-config files go to <prefix>/lib/<multiarch triplet>
# (lib/x86_64-linux-gnu, lib/i386-linux-gnu), as Debian lays out multiarch libraries, so the
# ILP32 and the LP64 library install side by side under one prefix: CMake searches
# lib/<triplet>/cmake of the consumer's data model first (and the version file refuses a
# library of the other pointer size), and each model's vek.pc names its own directory.
#
# Each flavour of the library is installed by one call of
#   vek_install_flavour(<shared target> <static target> PKG_CONFIG <name>
#                       DESCRIPTION <text> [CFLAGS <flag>...])
# which puts both libraries into the vek:: CMake package (vekTargets) and writes <name>.pc,
# whose Cflags are the CFLAGS given (with \${includedir} for the installed include
# directory) or else -I${includedir}. The default flavour is installed at the end of this
# file; a further flavour adds its static library and one call beside its targets:
#   vek_add_static_library(vek-std-static vek_std_objects OUTPUT_NAME vek-std)
#   vek_install_flavour(vek-std vek-std-static PKG_CONFIG vek-std DESCRIPTION "..."
#     CFLAGS -nostdinc++ -D_VEK_STD_MODE "-isystem \${includedir}/vek-std" "-isystem \${includedir}")
# (its own headers directory is installed with install(DIRECTORY)). scripts/package.sh puts
# every installed lib*.so.<N> in a run-time package of its own (libvek-std.so.0 in
# libvek-std0) and everything else in libvek-dev.
if(CMAKE_LIBRARY_ARCHITECTURE)
  # A tree configured before this layout has GNUInstallDirs' plain "lib" in its cache.
  if(DEFINED CACHE{_GNUInstallDirs_LAST_CMAKE_INSTALL_PREFIX} AND CMAKE_INSTALL_LIBDIR STREQUAL "lib")
    unset(CMAKE_INSTALL_LIBDIR CACHE)
  endif()
  set(CMAKE_INSTALL_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}
      CACHE PATH "Object code libraries (lib/<multiarch triplet>)")
endif()
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VEK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/vek)

install(DIRECTORY include/vek DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(EXPORT vekTargets NAMESPACE vek:: DESTINATION ${VEK_INSTALL_CMAKEDIR})

configure_package_config_file(cmake/vekConfig.cmake.in
  ${PROJECT_BINARY_DIR}/vekConfig.cmake
  INSTALL_DESTINATION ${VEK_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/vekConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/vekConfig.cmake ${PROJECT_BINARY_DIR}/vekConfigVersion.cmake
  DESTINATION ${VEK_INSTALL_CMAKEDIR})

# What a program linked against the static library needs besides it: ICU and the threads
# library as the compiler finds them for the program's data model. They are named here
# rather than through ICU's own pkg-config files, which pkg-config would take from the search
# path of whichever model comes first.
set(VEK_PKG_CONFIG_PRIVATE_LIBS "-licui18n -licuuc -licudata -lpthread -lm")

function(vek_install_flavour shared static)
  cmake_parse_arguments(arg "" "PKG_CONFIG;DESCRIPTION" "CFLAGS" ${ARGN})
  install(TARGETS ${shared} ${static} EXPORT vekTargets
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  get_target_property(library ${shared} OUTPUT_NAME)
  if(NOT library)
    set(library ${shared})
  endif()
  if(NOT arg_CFLAGS)
    set(arg_CFLAGS "-I\${includedir}")
  endif()
  list(JOIN arg_CFLAGS " " cflags)
  # The .pc file is written when installing, for the prefix installed to (cmake --install
  # --prefix may differ from the configured one), by cmake/VekWritePkgConfig.cmake.
  install(CODE "
    set(VEK_PC_NAME [==[${arg_PKG_CONFIG}]==])
    set(VEK_PC_DESCRIPTION [==[${arg_DESCRIPTION}]==])
    set(VEK_PC_VERSION [==[${PROJECT_VERSION}]==])
    set(VEK_PC_LIBRARY [==[${library}]==])
    set(VEK_PC_CFLAGS [==[${cflags}]==])
    set(VEK_PC_PRIVATE_LIBS [==[${VEK_PKG_CONFIG_PRIVATE_LIBS}]==])
    set(VEK_PC_LIBDIR [==[${CMAKE_INSTALL_LIBDIR}]==])
    set(VEK_PC_INCLUDEDIR [==[${CMAKE_INSTALL_INCLUDEDIR}]==])
    set(VEK_PC_TEMPLATE [==[${PROJECT_SOURCE_DIR}/cmake/vek.pc.in]==])
    set(VEK_PC_STAGING [==[${PROJECT_BINARY_DIR}/pkgconfig]==])
    include([==[${PROJECT_SOURCE_DIR}/cmake/VekWritePkgConfig.cmake]==])")
endfunction()

vek_install_flavour(vek vek_static PKG_CONFIG vek
  DESCRIPTION "Compiled C++ runtime library: streams, locales, strings, allocators")
