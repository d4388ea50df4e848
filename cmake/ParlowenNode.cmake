# The pinned ink compiler and reference runtime live in node_modules (scripts/setup runs npm ci).
find_program(NODE_EXECUTABLE node REQUIRED)
set(INKJS_COMPILER ${CMAKE_SOURCE_DIR}/node_modules/inkjs/bin/inkjs-compiler.js)
if(NOT EXISTS ${INKJS_COMPILER})
  message(FATAL_ERROR "The ink compiler is missing: run scripts/setup first.")
endif()

# compile_ink(<out-json> <in-ink>): a build rule that compiles one ink source to JSON.
function(compile_ink out_json in_ink)
  add_custom_command(
    OUTPUT ${out_json}
    COMMAND ${NODE_EXECUTABLE} ${INKJS_COMPILER} ${in_ink} -o ${out_json}
    DEPENDS ${in_ink} ${INKJS_COMPILER}
    COMMENT "Compiling ink ${in_ink}"
    VERBATIM)
endfunction()
