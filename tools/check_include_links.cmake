# The include-versus-link check: every #include "..." of a project header must be
# covered by the including target's links. A header is covered when it belongs to
# the including target itself or to a target the including one links, directly or
# through the links that target passes on (PUBLIC and INTERFACE links).
#
# Run as: cmake -DMAP=<target map> -P check_include_links.cmake
# The map is written at configure time by cmake/TargetMap.cmake. Fails, naming
# every offending line, when a header belongs to no target or to a target that is
# not linked.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/project_includes.cmake)

foreach(t IN LISTS KELVO_TARGETS)
  foreach(f IN LISTS KELVO_${t}_SOURCES)
    if(f MATCHES "\\.h$")
      list(APPEND "owner_${f}" ${t})
    endif()
  endforeach()
  # The targets whose headers t may include.
  set(reach ${t})
  set(queue ${KELVO_${t}_LINKS})
  while(queue)
    list(POP_FRONT queue next)
    if(next IN_LIST KELVO_TARGETS AND NOT next IN_LIST reach)
      list(APPEND reach ${next})
      list(APPEND queue ${KELVO_${next}_PASSES})
    endif()
  endwhile()
  set("reach_${t}" ${reach})
endforeach()

kelvo_project_includes(includes checked)
set(errors "")
foreach(record IN LISTS includes)
  string(REPLACE "|" ";" fields "${record}")
  list(GET fields 0 t)
  list(GET fields 1 shown)
  list(GET fields 2 name)
  list(GET fields 3 found)
  set(key "owner_${found}")
  set(owners ${${key}})
  if(NOT owners)
    string(APPEND errors "  ${shown} (${t}) includes ${name}, which belongs to no target\n")
    continue()
  endif()
  set(covered FALSE)
  foreach(o IN LISTS owners)
    if(o IN_LIST reach_${t})
      set(covered TRUE)
    endif()
  endforeach()
  if(NOT covered)
    string(REPLACE ";" ", " owners "${owners}")
    string(APPEND errors
           "  ${shown} (${t}) includes ${name} of ${owners}, which ${t} does not link\n")
  endif()
endforeach()

if(errors)
  message(FATAL_ERROR "Includes not covered by links:\n${errors}")
endif()
message(STATUS "Every project include of ${checked} files is covered by its target's links.")
