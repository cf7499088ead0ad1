# The folder check: no folder includes a header from a folder that includes one
# of its own back, so that the folders show the layers they build on. A folder is
# the one a file lies in (src/platform and src/platform/canvas are two).
#
# Run as: cmake -DMAP=<target map> [-DALLOWED=<pairs>] -P check_folder_cycles.cmake
# The map is written at configure time by cmake/TargetMap.cmake. Fails, naming
# one include each way, for every pair of folders that include each other and
# is not allowed; and for an allowed pair that no longer does, so that the list
# only shrinks.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/project_includes.cmake)

# Pairs that may still include each other, "<folder>|<folder>" in name order;
# none since the reader's state hub left settings/ for app/. A self-test passes
# its own list.
if(NOT DEFINED ALLOWED)
  set(ALLOWED "")
endif()

kelvo_project_includes(includes checked)
set(edges "")
foreach(record IN LISTS includes)
  string(REPLACE "|" ";" fields "${record}")
  list(GET fields 1 shown)
  list(GET fields 2 name)
  list(GET fields 3 found)
  cmake_path(GET shown PARENT_PATH from)
  cmake_path(RELATIVE_PATH found BASE_DIRECTORY ${KELVO_PROJECT_DIR} OUTPUT_VARIABLE header)
  cmake_path(GET header PARENT_PATH to)
  if(from STREQUAL to)
    continue()
  endif()
  # The first include seen from one folder into another stands for them all.
  string(MAKE_C_IDENTIFIER "${from}>${to}" edge)
  if(NOT DEFINED "seen_${edge}")
    set("seen_${edge}" "${shown} includes ${name}")
    list(APPEND edges "${from}|${to}")
  endif()
endforeach()

set(errors "")
set(pairs "")
foreach(e IN LISTS edges)
  string(REPLACE "|" ";" ends "${e}")
  list(GET ends 0 from)
  list(GET ends 1 to)
  string(MAKE_C_IDENTIFIER "${to}>${from}" back)
  if(NOT DEFINED "seen_${back}" OR NOT from STRLESS to)
    continue()
  endif()
  list(APPEND pairs "${from}|${to}")
  if("${from}|${to}" IN_LIST ALLOWED)
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${from}>${to}" there)
  string(APPEND errors "  ${from} and ${to}: ${seen_${there}}, and ${seen_${back}}\n")
endforeach()
foreach(a IN LISTS ALLOWED)
  if(NOT a IN_LIST pairs)
    string(REPLACE "|" " and " shown "${a}")
    string(APPEND errors "  ${shown} no longer include each other: take them off the allowed list\n")
  endif()
endforeach()

if(errors)
  message(FATAL_ERROR "Folders that include each other:\n${errors}")
endif()
list(LENGTH ALLOWED allowed)
message(STATUS "No two folders include each other (${checked} files read, ${allowed} pairs allowed).")
