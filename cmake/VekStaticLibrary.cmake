# vek_add_static_library(<name> <object library> OUTPUT_NAME <base name>)
#
# Builds lib<base name>.a from the objects of <object library>. The archive holds a single
# object, the partial link (-r) of all of them, so a program that uses any part of the library
# gets all of it, as it does from the shared library: the start-up sequence of
# runtime/module_startup.cpp, which no client code names, is always linked and runs in the
# same order, before the program's own static constructors. The objects are position
# independent, so the archive links into PIE programs as well as into -static ones.
# Programs link the archive's dependencies (ICU, threads) as shared or static libraries, as
# they choose.
function(vek_add_static_library name objects)
  cmake_parse_arguments(arg "" "OUTPUT_NAME" "" ${ARGN})
  set(merged ${CMAKE_CURRENT_BINARY_DIR}/${name}.o)
  # The compiler driver links for the tree's data model (-m32 comes with CMAKE_CXX_FLAGS).
  separate_arguments(model_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  add_custom_command(OUTPUT ${merged}
    COMMAND ${CMAKE_CXX_COMPILER} ${model_flags} -r -nostdlib -o ${merged}
            $<TARGET_OBJECTS:${objects}>
    DEPENDS $<TARGET_OBJECTS:${objects}>
    COMMENT "Linking the objects of ${objects} into one relocatable object"
    COMMAND_EXPAND_LISTS VERBATIM)
  set_source_files_properties(${merged} PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
  add_library(${name} STATIC ${merged})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${arg_OUTPUT_NAME} LINKER_LANGUAGE CXX)
  target_include_directories(${name} INTERFACE
    $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:include>)
  get_target_property(deps ${objects} INTERFACE_LINK_LIBRARIES)
  if(deps)
    target_link_libraries(${name} INTERFACE ${deps})
  endif()
endfunction()
