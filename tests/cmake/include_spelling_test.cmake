# A quoted include that names a file beside the including one is found there
# before any include path, so it could pass by the include roots: only a
# test's own fixtures are named so, bare; everything else is spelled from the
# source root ("layer/file.h"), and no include climbs with "..".
file(GLOB tops RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(sources)
foreach(top ${tops})
  # Not the build folders in the tree, nor hidden ones.
  if(IS_DIRECTORY ${SOURCE_DIR}/${top} AND NOT EXISTS ${SOURCE_DIR}/${top}/CMakeCache.txt
     AND NOT top MATCHES "^\\.")
    file(GLOB_RECURSE found RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${top}/*.h
         ${SOURCE_DIR}/${top}/*.cpp)
    list(APPEND sources ${found})
  endif()
endforeach()
set(faults 0)
foreach(source ${sources})
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  get_filename_component(folder ${SOURCE_DIR}/${source} DIRECTORY)
  foreach(line ${lines})
    string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*" "\\1" header "${line}")
    set(fault "")
    if(header MATCHES "(^|/)\\.\\.?(/|$)" OR IS_ABSOLUTE "${header}")
      set(fault "climbs out of the include roots")
    elseif(EXISTS ${folder}/${header})
      if(NOT source MATCHES "^tests/")
        set(fault "is found beside the file, not through an include root")
      elseif(header MATCHES "/")
        set(fault "is found below the test's folder; name its fixture bare")
      endif()
    endif()
    if(fault)
      message(SEND_ERROR "${source}: \"${header}\" ${fault}")
      math(EXPR faults "${faults} + 1")
    endif()
  endforeach()
endforeach()
list(LENGTH sources count)
message(STATUS "${count} files, ${faults} wrong includes")
