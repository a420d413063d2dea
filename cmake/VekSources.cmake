# Every .cpp of the library's source directories belongs to libvek; a new file needs no edit here.
set(VEK_SOURCE_DIRS runtime strings locale facets platform_locale streams filestreams complex)
set(VEK_SOURCES "")
foreach(dir IN LISTS VEK_SOURCE_DIRS)
  file(GLOB dir_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
  list(APPEND VEK_SOURCES ${dir_sources})
endforeach()
list(SORT VEK_SOURCES)
