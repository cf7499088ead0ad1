# The library map check: the README's table of libraries names every library
# and program the build makes from src/ and resources/, each with exactly the
# project targets it links, lowest first.
#
# Run as: cmake -DMAP=<target map> -DREADME=<file> -P check_library_map.cmake
# The map is written at configure time by cmake/TargetMap.cmake. The table is the
# part of the README between the lines "<!-- library map -->" and
# "<!-- end of library map -->"; each row reads
#
#   | `name` [(Qt)] [[h]] | public links (private links) | what it holds |
#
# where (Qt) marks a target that links Qt itself, [h] a header-only library, and
# the private links (those not passed on to its users; all of a program's) stand
# in one pair of brackets. Every link must have a row above its user, and every
# library under src/ must be made by kelvo_add_library() (cmake/KelvoLibrary.cmake).
# Fails, naming each difference.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/project_includes.cmake)
if(NOT README)
  message(FATAL_ERROR "check_library_map: pass -DREADME=<file>")
endif()

file(STRINGS ${README} lines)
set(inside FALSE)
set(rows "")
foreach(line IN LISTS lines)
  if(line MATCHES "^<!-- library map -->")
    set(inside TRUE)
  elseif(line MATCHES "^<!-- end of library map -->")
    set(inside FALSE)
  elseif(inside AND line MATCHES "^\\| *`")
    list(APPEND rows "${line}")
  endif()
endforeach()

set(errors "")
set(listed "")
foreach(row IN LISTS rows)
  # | `name` marks | links | description |
  if(NOT row MATCHES "^\\| *`([^`]+)`([^|]*)\\|([^|]*)\\|")
    string(APPEND errors "  a row that does not read | `name` | links | ... |: ${row}\n")
    continue()
  endif()
  set(name "${CMAKE_MATCH_1}")
  set(marks "${CMAKE_MATCH_2}")
  set(links "${CMAKE_MATCH_3}")
  if(NOT name IN_LIST KELVO_TARGETS)
    string(APPEND errors "  ${name} is in the map but the build has no such target\n")
    list(APPEND listed ${name})
    continue()
  endif()

  set(private "")
  if(links MATCHES "\\(([^)]*)\\)")
    set(private "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "\\([^)]*\\)" "" links "${links}")
  endif()
  separate_arguments(links UNIX_COMMAND "${links}")
  separate_arguments(private UNIX_COMMAND "${private}")

  # What the build says: project targets only, Qt and system libraries aside.
  set(passes "")
  set(all "")
  set(uses_qt FALSE)
  foreach(l IN LISTS KELVO_${name}_LINKS)
    if(l MATCHES "^Qt6::")
      set(uses_qt TRUE)
    endif()
    if(l IN_LIST KELVO_TARGETS)
      list(APPEND all ${l})
      if(l IN_LIST KELVO_${name}_PASSES)
        list(APPEND passes ${l})
      endif()
    endif()
  endforeach()
  set(hidden ${all})
  if(passes)
    list(REMOVE_ITEM hidden ${passes})
  endif()

  foreach(kind public private)
    if(kind STREQUAL "public")
      set(written ${links})
      set(built ${passes})
    else()
      set(written ${private})
      set(built ${hidden})
    endif()
    foreach(l IN LISTS built)
      if(NOT l IN_LIST written)
        string(APPEND errors "  ${name}: the build links ${l} (${kind}), the map does not say so\n")
      endif()
    endforeach()
    foreach(l IN LISTS written)
      if(NOT l IN_LIST built)
        string(APPEND errors "  ${name}: the map names ${l} as a ${kind} link, the build does not\n")
      elseif(NOT l IN_LIST listed)
        string(APPEND errors "  ${name} links ${l}, which is not listed above it\n")
      endif()
    endforeach()
  endforeach()

  string(FIND "${marks}" "(Qt)" qt_mark)
  if(uses_qt AND qt_mark LESS 0)
    string(APPEND errors "  ${name} links Qt, the map does not mark it (Qt)\n")
  elseif(NOT uses_qt AND qt_mark GREATER_EQUAL 0)
    string(APPEND errors "  ${name} is marked (Qt) but links no Qt\n")
  endif()
  string(FIND "${marks}" "[h]" h_mark)
  if(KELVO_${name}_TYPE STREQUAL "INTERFACE_LIBRARY" AND h_mark LESS 0)
    string(APPEND errors "  ${name} is header-only, the map does not mark it [h]\n")
  elseif(NOT KELVO_${name}_TYPE STREQUAL "INTERFACE_LIBRARY" AND h_mark GREATER_EQUAL 0)
    string(APPEND errors "  ${name} is marked [h] but is not header-only\n")
  endif()
  list(APPEND listed ${name})
endforeach()

set(expected 0)
foreach(t IN LISTS KELVO_TARGETS)
  if(KELVO_${t}_DIR MATCHES "^(src|resources)(/|$)")
    math(EXPR expected "${expected} + 1")
    if(NOT t IN_LIST listed)
      string(APPEND errors "  ${t} (${KELVO_${t}_DIR}) is missing from the map\n")
    endif()
    if(KELVO_${t}_DIR MATCHES "^src(/|$)" AND KELVO_${t}_TYPE MATCHES "LIBRARY"
       AND NOT KELVO_${t}_HELPER)
      string(APPEND errors "  ${t} (${KELVO_${t}_DIR}) is not made by kelvo_add_library()\n")
    endif()
  endif()
endforeach()

if(errors)
  message(FATAL_ERROR "The README's library map differs from the build:\n${errors}")
endif()
message(STATUS "The library map names all ${expected} targets and their links.")
