# The program's one version: the top entry of debian/changelog, read when the
# program is configured. The programs' --version, the About box, the update
# address, the metainfo and the package all take it from here; a new version is
# a new changelog entry. Sets KELVO_VERSION and KELVO_RELEASE_DATE (YYYY-MM-DD,
# the entry's date). Usable from a script (cmake -P) as well.
set(KELVO_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/../debian/changelog)
cmake_path(NORMAL_PATH KELVO_CHANGELOG)

file(STRINGS ${KELVO_CHANGELOG} kelvo_changelog_lines)
set(KELVO_VERSION "")
set(KELVO_RELEASE_DATE "")
foreach(line IN LISTS kelvo_changelog_lines)
  if(NOT KELVO_VERSION)
    if(NOT line MATCHES "^kelvo \\(([^)]*)\\) ")
      message(FATAL_ERROR "${KELVO_CHANGELOG} must begin with \"kelvo (VERSION) ...\"; "
                          "it begins with \"${line}\".")
    endif()
    set(KELVO_VERSION ${CMAKE_MATCH_1})
  elseif(line MATCHES "^ -- .*  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months "${CMAKE_MATCH_2}" month)
    if(month LESS 0)
      message(FATAL_ERROR "${KELVO_CHANGELOG}: no month \"${CMAKE_MATCH_2}\" in \"${line}\".")
    endif()
    math(EXPR month "${month} + 1")
    if(month LESS 10)
      set(month 0${month})
    endif()
    if(day LESS 10)
      set(day 0${day})
    endif()
    set(KELVO_RELEASE_DATE ${year}-${month}-${day})
    break()
  endif()
endforeach()
if(NOT KELVO_RELEASE_DATE)
  message(FATAL_ERROR "${KELVO_CHANGELOG}: the top entry has no trailer line with its date.")
endif()
# The version goes into the update address as it stands, so it keeps to the
# characters a query value carries unescaped.
if(NOT KELVO_VERSION MATCHES "^[0-9][0-9A-Za-z.~]*$")
  message(FATAL_ERROR "The version \"${KELVO_VERSION}\" in ${KELVO_CHANGELOG} must begin with a "
                      "digit and hold only letters, digits, \".\" and \"~\".")
endif()
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KELVO_CHANGELOG})
endif()
unset(kelvo_changelog_lines)
