# A header-only library of Debian's in a cross build: a folder of the build tree that holds that
# library alone, as a link to Debian's headers, goes on the target's include path. /usr/include
# itself is no place for a cross compiler to look: the build machine's system headers are there.
#   jask_debian_headers(TARGET SCOPE FOLDER)  e.g. jask_debian_headers(jask_igraphics PRIVATE stb)
function(jask_debian_headers target scope folder)
  find_path(JASK_DEBIAN_${folder} ${folder} PATHS /usr/include NO_DEFAULT_PATH
            NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(include ${CMAKE_BINARY_DIR}/debian-headers/${folder})
  file(MAKE_DIRECTORY ${include})
  file(CREATE_LINK ${JASK_DEBIAN_${folder}}/${folder} ${include}/${folder} SYMBOLIC)
  target_include_directories(${target} SYSTEM ${scope} ${include})
endfunction()
