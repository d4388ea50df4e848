# Runs one short benchmark of game_bench with a temporary folder of its own and fails if the run
# left anything in it. -DBENCH=<game_bench> -DSCRATCH=<folder>
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TMPDIR=${SCRATCH} ${BENCH}
          --benchmark_filter=BM_ChatIdleFrame/10$ --benchmark_min_time=0.01
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "game_bench failed: ${result}")
endif()
file(GLOB left ${SCRATCH}/*)
file(REMOVE_RECURSE ${SCRATCH})
if(left)
  message(FATAL_ERROR "game_bench left behind: ${left}")
endif()
