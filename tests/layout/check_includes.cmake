# Folders depend downwards only: a file may include its own folder and any folder
# below it in this order, never one above it. Run as
#   cmake -DSOURCE_DIR=<tree> -P check_includes.cmake
# and it fails naming every include that runs upwards.
set(layers app archive checkers boards rental platform core)

set(violations "")
foreach(from IN LISTS layers)
  list(FIND layers ${from} from_rank)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${from}/*.cpp" "${SOURCE_DIR}/${from}/*.h")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([a-z]+)/" _ "${line}")
      set(to "${CMAKE_MATCH_1}")
      if(to STREQUAL "")
        continue()
      endif()
      list(FIND layers "${to}" to_rank)
      if(to_rank GREATER_EQUAL 0 AND to_rank LESS from_rank)
        file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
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
