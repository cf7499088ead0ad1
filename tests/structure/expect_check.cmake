# expect(<case> <pass|fail> <pattern> [extra -D arguments]): runs the check
# script ${CHECK} on the map ${WORK}/<case>.cmake (or on ${EXPECT_MAP} when that
# is set) and fails the self-test unless the check passes or fails as told and
# its output matches the pattern.
function(expect name result pattern)
  set(map ${WORK}/${name}.cmake)
  if(DEFINED EXPECT_MAP)
    set(map ${EXPECT_MAP})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -DMAP=${map} ${ARGN} -P ${CHECK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(result STREQUAL "pass" AND NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: expected the check to pass, it said:\n${out}")
  endif()
  if(result STREQUAL "fail" AND rc EQUAL 0)
    message(FATAL_ERROR "${name}: expected the check to fail, it said:\n${out}")
  endif()
  if(NOT out MATCHES "${pattern}")
    message(FATAL_ERROR "${name}: expected output matching '${pattern}', got:\n${out}")
  endif()
endfunction()
