# Plays a scenario that downloads a song with the data folder given as a relative path, as a
# player may type it, and checks that the song landed in that folder. Called by CTest with
# -DSIM= -DSCENARIO= -DWORK= -DSONG= (the downloaded file, relative to the data folder).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
execute_process(
  COMMAND "${SIM}" scenario "${SCENARIO}" --data-dir data --report "${WORK}/report.json"
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE code)
if(NOT code STREQUAL "0")
  message(FATAL_ERROR "gildrun-sim exited with ${code}, expected 0")
endif()
file(READ "${WORK}/report.json" report)
string(FIND "${report}" "\"ok\": true" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the scenario did not pass; see ${WORK}/report.json")
endif()
if(NOT EXISTS "${WORK}/data/${SONG}")
  message(FATAL_ERROR "the download is not in the relative data folder: ${WORK}/data/${SONG}")
endif()
