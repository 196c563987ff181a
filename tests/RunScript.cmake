# Runs one acceptance script headless in a fresh data folder and checks its exit status.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# RENDER=ON draws off-screen, for scripts that look at pixels.
if(RENDER)
  set(render --render)
endif()
execute_process(COMMAND ${EXE} --headless ${render} --seed 1 --language en --data-dir ${WORK}/data --script ${SCRIPT}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL EXPECT)
  message(FATAL_ERROR "${SCRIPT}: exit status ${rc}, expected ${EXPECT}")
endif()
