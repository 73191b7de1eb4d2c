# Folders depend downwards only: a file may include its own folder and any folder
# below it in this order, never one above it. Run as
#   cmake -DSOURCE_DIR=<tree> -P check_includes.cmake
# and it fails naming every include that runs upwards.
#
# Both forms of include are read, and each is followed the way the compiler
# finds it: "..." first beside the including file (so "../app/x.h" and
# "../../app/x.h" are the app folder's), then from the tree's root, where the
# build's include path starts; <...> from the tree's root only (so
# <platform/x.h> is the platform folder's; <QString> or <sys/stat.h> name no
# folder of ours and are left alone).
cmake_minimum_required(VERSION 3.25)
set(layers app archive checkers boards rental platform core)

get_filename_component(root "${SOURCE_DIR}" ABSOLUTE)

# The folder of `layers` that `file` (an absolute, normalised path) lies in, or
# "" when it lies in none.
function(layer_of file out)
  set(${out} "" PARENT_SCOPE)
  file(RELATIVE_PATH inside "${root}" "${file}")
  if(inside MATCHES "^\\.\\./" OR IS_ABSOLUTE "${inside}")
    return()
  endif()
  if(inside MATCHES "^([^/]+)/" AND CMAKE_MATCH_1 IN_LIST layers)
    set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()

set(violations "")
foreach(from IN LISTS layers)
  list(FIND layers ${from} from_rank)
  file(GLOB_RECURSE sources "${root}/${from}/*.cpp" "${root}/${from}/*.h")
  foreach(source IN LISTS sources)
    get_filename_component(beside "${source}" DIRECTORY)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([\"<])([^\">]+)[\">]")
        continue()
      endif()
      set(form "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      get_filename_component(fromRoot "${name}" ABSOLUTE BASE_DIR "${root}")
      set(target "${fromRoot}")
      if(form STREQUAL "\"")
        get_filename_component(fromBeside "${name}" ABSOLUTE BASE_DIR "${beside}")
        # A path that says where it starts ("./", "../") is beside the file
        # even when the file it names is not there.
        if(EXISTS "${fromBeside}" OR name MATCHES "^\\.\\.?/")
          set(target "${fromBeside}")
        endif()
      endif()
      layer_of("${target}" to)
      if(to STREQUAL "")
        continue()
      endif()
      list(FIND layers "${to}" to_rank)
      if(to_rank LESS from_rank)
        file(RELATIVE_PATH shown "${root}" "${source}")
        string(STRIP "${line}" line)
        list(APPEND violations "${shown}: ${line}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(violations)
  list(JOIN violations "\n  " listed)
  message(FATAL_ERROR "Includes that run upwards (order: ${layers}):\n  ${listed}")
endif()
message(STATUS "Every include runs downwards (order: ${layers})")
