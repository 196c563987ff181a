# Loads one scene headless under valgrind in a fresh data folder; any memory error fails.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${VALGRIND} --error-exitcode=9 --quiet ${EXE} --headless --seed 1 --language en
                        --data-dir ${WORK}/data --scene ${SCENE} --frames 2
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${SCENE}: exit status ${rc} under valgrind (9: memory errors, listed above)")
endif()
