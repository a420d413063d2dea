# Runs at install time (from the install rules of vek_install_flavour): writes the pkg-config
# file of one flavour for the prefix being installed to and installs it.
#
# Programs built with `pkg-config --libs` against a prefix the loader does not search get that
# prefix's library directory as their run path, so they run without LD_LIBRARY_PATH and
# without changing the system's loader configuration (no ldconfig, no root): this serves
# per-user prefixes, /opt, and several versions or both data models side by side. Under
# /usr the library is in the loader's own multiarch directory (the Debian packages put it
# there and run ldconfig), and no run path is written.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr" OR CMAKE_INSTALL_PREFIX STREQUAL "/")
  set(VEK_PC_RPATH "")
else()
  set(VEK_PC_RPATH " -Wl,-rpath,\${libdir}")
endif()
set(VEK_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
configure_file("${VEK_PC_TEMPLATE}" "${VEK_PC_STAGING}/${VEK_PC_NAME}.pc" @ONLY)
file(INSTALL "${VEK_PC_STAGING}/${VEK_PC_NAME}.pc"
     DESTINATION "${CMAKE_INSTALL_PREFIX}/${VEK_PC_LIBDIR}/pkgconfig")
