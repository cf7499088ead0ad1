# The target map and the project includes of a build, for the structure checks
# beside this file.
#
# Including this file loads the target map named by -DMAP=<file> (written at
# configure time by cmake/TargetMap.cmake) and stops the check when none is given.
#
# kelvo_project_includes(<records> <files>) looks at every #include "..." of a
# header (.h) in every source of every target and sets <records> to one record
# per include, "<target>|<file>|<name>|<header>": the including target and file
# (the file relative to the project), the name as written and the header found,
# an absolute path inside the project. An include is looked for in the including
# file's own folder, then in every target's include folders; one that is not
# found in the project (a system or Qt header) makes no record. <files> is set
# to the number of source files read.
cmake_minimum_required(VERSION 3.25)
if(NOT MAP)
  cmake_path(GET CMAKE_SCRIPT_MODE_FILE STEM check)
  message(FATAL_ERROR "${check}: pass -DMAP=<file>")
endif()
include(${MAP})

function(kelvo_project_includes records_var files_var)
  set(roots "")
  foreach(t IN LISTS KELVO_TARGETS)
    list(APPEND roots ${KELVO_${t}_INCLUDES})
  endforeach()
  list(REMOVE_DUPLICATES roots)

  set(records "")
  set(files 0)
  foreach(t IN LISTS KELVO_TARGETS)
    foreach(f IN LISTS KELVO_${t}_SOURCES)
      # A source the build generates is not there before the build makes it,
      # nor in a build that leaves its target unmade.
      if(NOT EXISTS ${f})
        continue()
      endif()
      math(EXPR files "${files} + 1")
      file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
      cmake_path(GET f PARENT_PATH here)
      cmake_path(RELATIVE_PATH f BASE_DIRECTORY ${KELVO_PROJECT_DIR} OUTPUT_VARIABLE shown)
      foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" name "${line}")
        if(NOT name MATCHES "\\.h$")
          continue()  # generated tables (.inc) are not headers of a target
        endif()
        set(found "")
        foreach(root IN ITEMS ${here} ${roots})
          if(EXISTS "${root}/${name}")
            cmake_path(ABSOLUTE_PATH name BASE_DIRECTORY ${root} NORMALIZE OUTPUT_VARIABLE found)
            break()
          endif()
        endforeach()
        if(found AND found MATCHES "^${KELVO_PROJECT_DIR}/")
          list(APPEND records "${t}|${shown}|${name}|${found}")
        endif()
      endforeach()
    endforeach()
  endforeach()
  set(${records_var} "${records}" PARENT_SCOPE)
  set(${files_var} ${files} PARENT_SCOPE)
endfunction()
