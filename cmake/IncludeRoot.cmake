# Each library is included by its path from the project root ("engine/grade_scale.h",
# "ui/flat/tflatedit.h"), and a target sees the headers of the libraries it links and no others:
# every library gets an include root of its own in the build tree that holds links to its own
# folders and files only. A header of a library not linked is then a compile error, not a link
# error found later.
#
#   gpa_include_root(TARGET PATH...)   PATH: a folder or file of TARGET, from the project root
function(gpa_include_root target)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${target})
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS ${PROJECT_SOURCE_DIR}/${path})
      message(FATAL_ERROR "${target}: no ${path} to include")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
