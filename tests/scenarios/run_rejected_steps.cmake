# Plays each case of a table of steps that cannot run as written: each becomes a scenario of its
# own, which gildrun-sim must refuse with exit code 2 and an error naming the problem. Called by
# CTest with -DSIM= -DTABLE= (the cases file) -DWORK=.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(READ "${TABLE}" table)
string(JSON count LENGTH "${table}" cases)
math(EXPR last "${count} - 1")
set(failures "")
foreach(i RANGE ${last})
  string(JSON step GET "${table}" cases ${i} step)
  string(JSON expected GET "${table}" cases ${i} error)
  string(JSON ads ERROR_VARIABLE no_ads GET "${table}" cases ${i} ads)
  set(scenario "{\"name\": \"case_${i}\", \"steps\": [${step}]}")
  if(NOT no_ads)
    string(JSON scenario SET "${scenario}" ads "${ads}")
  endif()
  file(WRITE "${WORK}/case_${i}.json" "${scenario}")
  execute_process(
    COMMAND "${SIM}" scenario "${WORK}/case_${i}.json" --data-dir "${WORK}/data"
    RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
  string(FIND "${errors}" "${expected}" at)
  if(NOT code STREQUAL "2" OR at EQUAL -1)
    string(APPEND failures "\ncase ${i} ${step}: exit ${code}, expected 2 and \"${expected}\"; said: ${errors}")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "steps that should have been refused:${failures}")
endif()
