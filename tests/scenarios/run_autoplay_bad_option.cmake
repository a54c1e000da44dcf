# An unusable autoplay option: gildrun-sim must exit with 2 and say why on the error stream.
# Called by CTest with -DSIM= -DARGS= (the options, separated by spaces) -DEXPECT_TEXT=.
separate_arguments(args UNIX_COMMAND "${ARGS}")
execute_process(COMMAND "${SIM}" autoplay ${args}
  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT code STREQUAL "2")
  message(FATAL_ERROR "gildrun-sim autoplay ${ARGS} exited with ${code}, expected 2")
endif()
string(FIND "${errors}" "${EXPECT_TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the error stream does not say: ${EXPECT_TEXT}\n${errors}")
endif()
