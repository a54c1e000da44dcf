# Runs one scenario in a fresh data folder and checks the exit code and, when given, that the
# report carries the expected outcome. Called by CTest with -DSIM= -DSCENARIO= -DWORK= -DEXPECT_EXIT=
# and optionally -DEXPECT_TEXT= (a string the report must contain) and -DEXPECT_ALSO= (another).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/data")
execute_process(
  COMMAND "${SIM}" scenario "${SCENARIO}" --data-dir "${WORK}/data" --report "${WORK}/report.json"
  RESULT_VARIABLE code)
if(NOT code STREQUAL "${EXPECT_EXIT}")
  message(FATAL_ERROR "gildrun-sim exited with ${code}, expected ${EXPECT_EXIT}")
endif()
if(DEFINED EXPECT_TEXT)
  if(NOT EXISTS "${WORK}/report.json")
    message(FATAL_ERROR "no report was written")
  endif()
  file(READ "${WORK}/report.json" report)
  foreach(text IN ITEMS "${EXPECT_TEXT}" "${EXPECT_ALSO}")
    string(FIND "${report}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the report does not contain: ${text}")
    endif()
  endforeach()
endif()
