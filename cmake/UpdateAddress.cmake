# Checks the update base address before anything is built: the update check
# appends a fixed path, the encoded product and the version to it, and the
# finished address with its terminator must fit in 200 UTF-16 units.
#
# The base is limited to printable ASCII without spaces (a scheme and a host),
# so its length in bytes is its length in UTF-16 units.

# "/cgi-bin/upgrade?p=windows/" (27) + "Velmora/Kelvo%2DEnglish" (23) + "&v=" (3)
# + the version.
include(${CMAKE_CURRENT_LIST_DIR}/Version.cmake)
string(LENGTH "${KELVO_VERSION}" kelvo_version_length)
math(EXPR KELVO_UPDATE_SUFFIX_LENGTH "53 + ${kelvo_version_length}")
set(KELVO_UPDATE_ADDRESS_CAPACITY 200)

function(kelvo_check_update_base base)
  if(NOT base MATCHES "^[!-~]+$")
    message(FATAL_ERROR "KELVO_UPDATE_BASE must be a scheme and host in printable ASCII "
                        "without spaces, such as https://www.example.com; it is \"${base}\".")
  endif()
  string(LENGTH "${base}" length)
  math(EXPR total "${length} + ${KELVO_UPDATE_SUFFIX_LENGTH} + 1")
  if(total GREATER KELVO_UPDATE_ADDRESS_CAPACITY)
    math(EXPR longest "${KELVO_UPDATE_ADDRESS_CAPACITY} - ${KELVO_UPDATE_SUFFIX_LENGTH} - 1")
    message(FATAL_ERROR "KELVO_UPDATE_BASE is ${length} characters long; the update address "
                        "built from it would need ${total} of the ${KELVO_UPDATE_ADDRESS_CAPACITY} "
                        "units it may take, so the base may have at most ${longest}.")
  endif()
endfunction()

# A text that goes into the program as a C++ string literal: one line, with
# backslashes and quotes escaped. The result is stored in out_var.
function(kelvo_literal_text name value out_var)
  if(value MATCHES "[\n\r]")
    message(FATAL_ERROR "${name} must be a single line.")
  endif()
  string(REPLACE "\\" "\\\\" value "${value}")
  string(REPLACE "\"" "\\\"" value "${value}")
  set(${out_var} "${value}" PARENT_SCOPE)
endfunction()

# Run as a script (cmake -DKELVO_UPDATE_BASE=... -P UpdateAddress.cmake), it
# only checks the given base.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  kelvo_check_update_base("${KELVO_UPDATE_BASE}")
endif()
