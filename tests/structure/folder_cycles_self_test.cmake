# Runs the folder check on a small made-up tree: src/clock includes a header of
# src/calendar, and the test adds an include back. The check must pass while the
# includes go one way, fail naming both includes once they go both ways, pass
# when that pair is allowed, and fail when an allowed pair no longer exists.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/calendar/days.h "#pragma once\n")
file(WRITE ${WORK}/src/clock/clock.h "#pragma once\n#include \"calendar/days.h\"\n")
file(WRITE ${WORK}/src/clock/clock_face.h "#pragma once\n#include \"clock.h\"\n")

function(write_map name calendar_includes)
  file(WRITE ${WORK}/src/calendar/days.cpp "#include \"calendar/days.h\"\n${calendar_includes}")
  file(WRITE ${WORK}/${name}.cmake "
set(KELVO_PROJECT_DIR \"${WORK}\")
set(KELVO_TARGETS \"calendar;clock\")
set(KELVO_calendar_SOURCES \"${WORK}/src/calendar/days.cpp;${WORK}/src/calendar/days.h\")
set(KELVO_calendar_INCLUDES \"${WORK}/src\")
set(KELVO_clock_SOURCES \"${WORK}/src/clock/clock.h;${WORK}/src/clock/clock_face.h\")
set(KELVO_clock_INCLUDES \"${WORK}/src\")
")
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/expect_check.cmake)

set(none "-DALLOWED=")
set(clock_allowed "-DALLOWED=src/calendar|src/clock")
write_map(one_way "")
expect(one_way pass "No two folders include each other" ${none})
write_map(both_ways "#include \"clock/clock_face.h\"\n")
expect(both_ways fail
       "src/calendar and src/clock: src/calendar/days.cpp includes clock/clock_face.h, and src/clock/clock.h includes calendar/days.h"
       ${none})
expect(both_ways pass "1 pairs allowed" ${clock_allowed})
write_map(one_way "")  # the maps share days.cpp
expect(one_way fail "src/calendar and src/clock no longer include each other" ${clock_allowed})
message(STATUS "The folder check passes and fails as it should.")
