# The build without Qt (the Windows cross build, where Debian has no Qt).
#
# The Qt targets the folders name become empty stand-ins, so that every folder's
# CMakeLists stays as it is; at the end every target that links one of them,
# directly or through another target, is left out of the build
# (kelvo_leave_out_qt_targets), and no test is registered for it. What remains
# is exactly the Qt-free part: the libraries, their tests, the fuzz replayers and
# kelvo-cli.
#
# Under an emulator (Wine) every start of a program costs about a second, so
# each test executable is registered as one test that runs all its cases,
# instead of one test per case.

set(KELVO_QT_COMPONENTS Core DBus Gui Widgets Network PrintSupport Svg Test TextToSpeech)
foreach(component IN LISTS KELVO_QT_COMPONENTS)
  add_library(Qt6::${component} INTERFACE IMPORTED)
  set_target_properties(Qt6::${component} PROPERTIES KELVO_QT_STAND_IN TRUE)
endforeach()

# Libraries a cross build cannot have (PREFIX name pairs): their find results
# are set to a stand-in target and an empty folder, so that the folders'
# find_library and find_path calls pass, and whatever links the stand-in is
# left out like what needs Qt.
function(kelvo_stand_in_libraries)
  set(pairs ${ARGV})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/unavailable)
  while(pairs)
    list(POP_FRONT pairs prefix name)
    add_library(KelvoUnavailable::${name} INTERFACE IMPORTED GLOBAL)
    set_target_properties(KelvoUnavailable::${name} PROPERTIES KELVO_QT_STAND_IN TRUE)
    set(${prefix}_LIBRARY KelvoUnavailable::${name} CACHE STRING "Not available in this build" FORCE)
    set(${prefix}_INCLUDE_DIR ${CMAKE_BINARY_DIR}/unavailable CACHE PATH "Not available in this build"
        FORCE)
  endwhile()
endfunction()

# Finds, for each PREFIX name header triple, the library and its header folder
# into PREFIX_LIBRARY and PREFIX_INCLUDE_DIR; out gets the PREFIX name pairs of
# those not found. A stand-in set by an earlier run is looked for again, so that
# libraries installed since are taken up.
function(kelvo_find_cross_libraries out)
  set(triples ${ARGN})
  set(missing "")
  while(triples)
    list(POP_FRONT triples prefix name header)
    foreach(var IN ITEMS ${prefix}_LIBRARY ${prefix}_INCLUDE_DIR)
      if("${${var}}" MATCHES "^KelvoUnavailable::|/unavailable$")
        unset(${var} CACHE)
      endif()
    endforeach()
    find_library(${prefix}_LIBRARY ${name})
    find_path(${prefix}_INCLUDE_DIR ${header})
    if(NOT ${prefix}_LIBRARY OR NOT ${prefix}_INCLUDE_DIR)
      list(APPEND missing ${prefix} ${name})
      message(STATUS "${name} for ${CMAKE_SYSTEM_NAME} not found (tools/install-mingw-libraries.sh builds it): "
                     "what needs it is left out")
    endif()
  endwhile()
  set(${out} ${missing} PARENT_SCOPE)
endfunction()

function(qt_add_executable name)
  add_executable(${name} ${ARGN})
endfunction()

# Sets out to TRUE when target links a Qt stand-in, directly or through the
# targets it links (a depth-first walk with a visited list per call).
function(kelvo_links_qt target out)
  set(pending ${target})
  set(seen "")
  while(pending)
    list(POP_FRONT pending t)
    if(t IN_LIST seen OR NOT TARGET ${t})
      continue()
    endif()
    list(APPEND seen ${t})
    get_target_property(stand_in ${t} KELVO_QT_STAND_IN)
    if(stand_in)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    get_target_property(type ${t} TYPE)
    set(links "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(own ${t} LINK_LIBRARIES)
      if(own)
        list(APPEND links ${own})
      endif()
    endif()
    get_target_property(passed ${t} INTERFACE_LINK_LIBRARIES)
    if(passed)
      list(APPEND links ${passed})
    endif()
    foreach(link IN LISTS links)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(NOT link MATCHES "^\\$<")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# add_test, which leaves out a test whose program is a target that needs Qt,
# or that names such a target's file among its words.
function(add_test)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "NAME" "COMMAND")
  foreach(word IN LISTS arg_COMMAND)
    set(target "${word}")
    if(word MATCHES "\\$<TARGET_FILE:([^>]+)>")
      set(target "${CMAKE_MATCH_1}")
    endif()
    if(TARGET "${target}")
      kelvo_links_qt(${target} needs_qt)
      if(needs_qt)
        return()
      endif()
    endif()
  endforeach()
  # Each argument passed on whole, even one that holds a ';' (an ENVIRONMENT list).
  set(call "_add_test(")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 0 ${last})
    string(APPEND call " [==[${ARGV${i}}]==]")
  endforeach()
  cmake_language(EVAL CODE "${call})")
endfunction()

# set_tests_properties, which passes over the tests add_test left out.
function(set_tests_properties)
  foreach(word IN LISTS ARGV)
    if(word STREQUAL "PROPERTIES")
      break()
    endif()
    if(NOT TEST ${word})
      return()
    endif()
  endforeach()
  # Each argument passed on whole, even one that holds a ';' (an ENVIRONMENT list).
  set(call "_set_tests_properties(")
  math(EXPR last "${ARGC} - 1")
  foreach(i RANGE 0 ${last})
    string(APPEND call " [==[${ARGV${i}}]==]")
  endforeach()
  cmake_language(EVAL CODE "${call})")
endfunction()

function(kelvo_register_tests_per_executable)
  # One test per executable: all its cases in one run of the program. The
  # executable's other arguments (PROPERTIES ENVIRONMENT ...) are for the
  # per-case form and are not needed here.
  function(gtest_discover_tests target)
    kelvo_links_qt(${target} needs_qt)
    if(needs_qt)
      return()
    endif()
    add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  endfunction()
endfunction()

function(kelvo_leave_out_qt_targets dir)
  kelvo_collect_targets(${dir} all)
  set(left_out "")
  foreach(t IN LISTS all)
    kelvo_links_qt(${t} needs_qt)
    if(needs_qt)
      set_target_properties(${t} PROPERTIES EXCLUDE_FROM_ALL TRUE)
      list(APPEND left_out ${t})
    endif()
  endforeach()
  list(JOIN left_out ", " names)
  message(STATUS "Without Qt, left out: ${names}")
endfunction()
