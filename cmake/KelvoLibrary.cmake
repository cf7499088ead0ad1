# kelvo_add_library(<name> [QT] [INTERFACE] <sources>...)
#
# Adds one of the program's libraries: a static library of the sources (or, with
# INTERFACE, a header-only one) whose users include its headers as
# "<folder>/<file>.h" from src/. A library is Qt-free unless it says QT: only
# then does it run Qt's code generators (moc, uic, rcc), which the Qt-free core
# neither needs nor may depend on. The library's links follow in its own
# target_link_libraries line, the folder's honest list of what it builds on.
# The library is marked KELVO_LIBRARY, so that the library map check can tell
# that every library under src/ is made here.
function(kelvo_add_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "QT;INTERFACE" "" "")
  if(arg_INTERFACE)
    add_library(${name} INTERFACE ${arg_UNPARSED_ARGUMENTS})
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    set_target_properties(${name} PROPERTIES KELVO_LIBRARY TRUE)
    return()
  endif()
  add_library(${name} ${arg_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  set_target_properties(${name} PROPERTIES KELVO_LIBRARY TRUE)
  if(NOT arg_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
endfunction()
