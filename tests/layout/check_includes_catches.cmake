# The folder rule's own check: it must name every include that runs upwards,
# whatever its form (a path from the root, a path from the including file, angle
# brackets), and none that stays in its folder or runs downwards. Run as
#   cmake -DCHECK=<check_includes.cmake> -DWORK=<scratch folder> -P check_includes_catches.cmake
# It builds a small tree of sources in WORK, one include each, and runs CHECK on it.
cmake_minimum_required(VERSION 3.25)

# file|its one include line|up (must be named) or down (must not be)
set(cases
  "core/rooted.cpp|#include \"platform/seam.h\"|up"
  "core/relative.h|#include \"../app/window.h\"|up"
  "boards/canoe/deep.cpp|#include \"../../app/window.h\"|up"
  "rental/dotted.cpp|#include \"./../boards/canoe/deep.h\"|up"
  "core/angle.h|#include <platform/seam.h>|up"
  "rental/spaced.cpp|  #  include<archive/list.h>|up"
  "app/window.h|#include \"../core/relative.h\"|down"
  "app/angle.cpp|#include <core/angle.h>|down"
  "archive/list.h|#include \"core/angle.h\"|down"
  "rental/sideways.cpp|#include \"../rental/spaced.cpp\"|down"
  "boards/canoe/deep.h|#include \"../../core/angle.h\"|down"
  "boards/canoe/beside.cpp|#include \"deep.h\"|down"
  "platform/seam.h|#include <QString>|down"
  "platform/system.cpp|#include <sys/stat.h>|down"
)

set(tree "${WORK}/tree")
file(REMOVE_RECURSE "${tree}")
set(expectFailure FALSE)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  file(WRITE "${tree}/${file}" "${line}\n")
  list(GET parts 2 direction)
  if(direction STREQUAL "up")
    set(expectFailure TRUE)
  endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -P "${CHECK}"
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)

set(wrong "")
if(expectFailure AND result EQUAL 0)
  list(APPEND wrong "the check passed a tree with upward includes")
endif()
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 line)
  list(GET parts 2 direction)
  string(STRIP "${line}" line)
  string(FIND "${output}" "${file}: ${line}" found)
  if(direction STREQUAL "up" AND found LESS 0)
    list(APPEND wrong "not named: ${file}: ${line}")
  elseif(direction STREQUAL "down" AND found GREATER_EQUAL 0)
    list(APPEND wrong "named though it runs downwards: ${file}: ${line}")
  endif()
endforeach()

if(wrong)
  list(JOIN wrong "\n  " listed)
  message(FATAL_ERROR "${listed}\nThe check said:\n${output}")
endif()
message(STATUS "Every upward include named, no other")
