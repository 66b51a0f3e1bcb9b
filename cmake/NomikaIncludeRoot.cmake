# nomika_include_root(<target> [DIRS <folder>...] [HEADERS <file>...]
#                     [HEADERS_IN <folder>...])
#
# Gives <target> an include root of its own, build/include/<target>, holding
# links to only the folders and headers it owns (paths from the source root,
# spelled as the #include lines spell them; HEADERS_IN takes the *.h directly
# in a folder). A library exports its root to what links it, so a target sees
# its own headers and those of what it links, and nothing else: the source
# root is on no include path, and the build enforces the layers' direction.
function(nomika_include_root target)
  cmake_parse_arguments(R "" "" "DIRS;HEADERS;HEADERS_IN" ${ARGN})
  set(root ${PROJECT_BINARY_DIR}/include/${target})
  # Remade at every configure, so that a header no longer named is gone.
  file(REMOVE_RECURSE ${root})
  foreach(folder ${R_HEADERS_IN})
    file(GLOB found CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}
         ${PROJECT_SOURCE_DIR}/${folder}/*.h)
    list(APPEND R_HEADERS ${found})
  endforeach()
  foreach(path ${R_DIRS} ${R_HEADERS})
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
      message(FATAL_ERROR "nomika_include_root(${target}): no ${path} in the source tree")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  file(MAKE_DIRECTORY ${root})

  get_target_property(type ${target} TYPE)
  if(type STREQUAL INTERFACE_LIBRARY)
    target_include_directories(${target} INTERFACE ${root})
  elseif(type STREQUAL EXECUTABLE)
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
  set_property(GLOBAL APPEND PROPERTY NOMIKA_INCLUDE_ROOT_TARGETS ${target})
endfunction()
