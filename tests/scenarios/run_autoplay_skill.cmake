# Plays every packed song with the bot at skill 1 and at skill 0 in one gameplay version and
# checks how it played: at skill 1 every run scores above 190 without a saw hit and ends at the
# end of the road; at skill 0 every run scores less than skill 1 did on the same song.
# Called by CTest with -DSIM= -DWORK= -DVERSION= -DRUNS= (RUNS: the number of packed songs).
cmake_policy(SET CMP0054 NEW)
file(REMOVE_RECURSE "${WORK}")

function(play skill out)
  file(MAKE_DIRECTORY "${WORK}/${skill}")
  execute_process(
    COMMAND "${SIM}" autoplay --runs ${RUNS} --skill ${skill} --gameplay-version ${VERSION}
            --data-dir "${WORK}/${skill}" --report "${WORK}/${skill}.json" --quiet
    RESULT_VARIABLE code)
  if(NOT code STREQUAL "0")
    message(FATAL_ERROR "autoplay at skill ${skill} exited with ${code}, expected 0")
  endif()
  file(READ "${WORK}/${skill}.json" report)
  set(${out} "${report}" PARENT_SCOPE)
endfunction()

play(1 best)
play(0 idle)

math(EXPR last "${RUNS} - 1")
foreach(i RANGE ${last})
  string(JSON song GET "${best}" runs ${i} song_name)
  string(JSON score GET "${best}" runs ${i} score)
  string(JSON saws GET "${best}" runs ${i} saw_hits)
  string(JSON ended GET "${best}" runs ${i} ended_by)
  string(JSON idle_song GET "${idle}" runs ${i} song_name)
  string(JSON idle_score GET "${idle}" runs ${i} score)
  message(STATUS "version ${VERSION}, ${song}: skill 1 scored ${score}, skill 0 ${idle_score}")
  if(NOT score GREATER 190)
    message(FATAL_ERROR "${song}: skill 1 scored ${score}, not above 190")
  endif()
  if(NOT saws EQUAL 0 OR NOT ended STREQUAL "song")
    message(FATAL_ERROR "${song}: skill 1 hit ${saws} saws and ended by ${ended}")
  endif()
  if(NOT idle_song STREQUAL song OR NOT idle_score LESS score)
    message(FATAL_ERROR
      "${idle_song}: skill 0 scored ${idle_score}, not less than skill 1's ${score} on ${song}")
  endif()
endforeach()
