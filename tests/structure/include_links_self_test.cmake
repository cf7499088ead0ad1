# Runs the include-versus-link check on a small made-up tree: library "clock"
# includes a header of library "calendar", and a header that no target lists.
# The check must pass once every include is covered and fail, naming the line,
# for each wrong one.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/calendar/days.h "#pragma once\n")
file(WRITE ${WORK}/src/calendar/days.cpp "#include \"calendar/days.h\"\n")
file(WRITE ${WORK}/src/clock/clock.h "#pragma once\n#include <cstdint>\n")
file(WRITE ${WORK}/src/clock/stray.h "#pragma once\n")

function(write_map name clock_links clock_includes)
  file(WRITE ${WORK}/clock.cpp
       "#include \"clock/clock.h\"\n${clock_includes}int Now() { return 0; }\n")
  file(WRITE ${WORK}/${name}.cmake "
set(KELVO_PROJECT_DIR \"${WORK}\")
set(KELVO_TARGETS \"calendar;clock;passes_calendar\")
set(KELVO_calendar_SOURCES \"${WORK}/src/calendar/days.cpp;${WORK}/src/calendar/days.h\")
set(KELVO_calendar_LINKS \"\")
set(KELVO_calendar_PASSES \"\")
set(KELVO_calendar_INCLUDES \"${WORK}/src\")
set(KELVO_passes_calendar_SOURCES \"\")
set(KELVO_passes_calendar_LINKS \"calendar\")
set(KELVO_passes_calendar_PASSES \"calendar\")
set(KELVO_passes_calendar_INCLUDES \"\")
set(KELVO_clock_SOURCES \"${WORK}/clock.cpp;${WORK}/src/clock/clock.h\")
set(KELVO_clock_LINKS \"${clock_links}\")
set(KELVO_clock_PASSES \"\")
set(KELVO_clock_INCLUDES \"${WORK}/src\")
")
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/expect_check.cmake)

set(uses_days "#include \"calendar/days.h\"\n")
write_map(no_include "" "")
expect(no_include pass "is covered")
write_map(direct_link "calendar" "${uses_days}")
expect(direct_link pass "is covered")
write_map(passed_on_link "passes_calendar" "${uses_days}")
expect(passed_on_link pass "is covered")
write_map(missing_link "" "${uses_days}")
expect(missing_link fail "clock.cpp \\(clock\\) includes calendar/days.h of calendar, which clock does not link")
write_map(unowned_header "calendar" "#include \"clock/stray.h\"\n")
expect(unowned_header fail "includes clock/stray.h, which belongs to no target")
message(STATUS "The include-versus-link check passes and fails as it should.")
