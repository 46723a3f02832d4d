# SPDX-License-Identifier: GPL-3.0-or-later
# One row of the layer walls (tests/build/CMakeLists.txt): preprocesses SOURCE, which
# includes HEADER, with a layer's INCLUDES and DEFINES (each separated by "|") and checks
# the OUTCOME: "found" (HEADER and all it includes), or "missing" (the compiler cannot
# find HEADER). The folders the compiler searches by itself (IMPLICIT) are left out, as
# the build leaves them out.
string(REPLACE "|" ";" includes "${INCLUDES}")
string(REPLACE "|" ";" implicit "${IMPLICIT}")
list(REMOVE_DUPLICATES includes)
if(implicit)
  list(REMOVE_ITEM includes ${implicit})
endif()
string(REPLACE "|" ";" defines "${DEFINES}")
list(TRANSFORM includes PREPEND "-I")
list(TRANSFORM defines PREPEND "-D")
execute_process(
  COMMAND ${COMPILER} ${STANDARD} -fPIC -E -o /dev/null ${defines} ${includes}
          "-DHEADER=\"${HEADER}\"" ${SOURCE}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
# GCC: "wizard/uBrivelo.h: No such file or directory"; clang: "'wizard/uBrivelo.h' file not found"
string(FIND "${output}" "${HEADER}: No such file" gcc_missing)
string(FIND "${output}" "'${HEADER}' file not found" clang_missing)
if(OUTCOME STREQUAL "found" AND status EQUAL 0)
  message(STATUS "${HEADER} is within reach, as it should be")
elseif(OUTCOME STREQUAL "missing" AND NOT status EQUAL 0 AND (gcc_missing GREATER -1 OR clang_missing GREATER -1))
  message(STATUS "${HEADER} is out of reach, as it should be")
elseif(OUTCOME STREQUAL "missing" AND status EQUAL 0)
  message(FATAL_ERROR "${HEADER} is within reach of a layer that must not reach it")
else()
  message(FATAL_ERROR "${HEADER} should be ${OUTCOME}; the compiler said:\n${output}")
endif()
