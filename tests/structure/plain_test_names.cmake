# Every CTest name is plain: letters, digits and . / _ - only, and short, so that
# no name holds the printed bytes of a parameterised case (each such case needs
# a name generator, and its discovery NO_PRETTY_VALUES).
#   cmake -DBUILD=<binary dir> -P plain_test_names.cmake
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N --test-dir ${BUILD}
                OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "ctest -N failed in ${BUILD}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(names 0)
set(bad "")
foreach(line IN LISTS lines)
  if(line MATCHES "^ *Test +#[0-9]+: (.*)$")
    math(EXPR names "${names} + 1")
    set(name "${CMAKE_MATCH_1}")
    string(LENGTH "${name}" length)
    if(NOT name MATCHES "^[A-Za-z0-9_./-]+$" OR length GREATER 200)
      string(SUBSTRING "${name}" 0 120 shown)
      string(APPEND bad "\n  ${shown}")
    endif()
  endif()
endforeach()
if(names EQUAL 0)
  message(FATAL_ERROR "no tests listed in ${BUILD}")
endif()
if(NOT bad STREQUAL "")
  message(FATAL_ERROR "test names that are not plain:${bad}")
endif()
