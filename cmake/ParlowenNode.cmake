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

# ink_source_map(<out-json> <in-ink>): a build rule that writes the source map of one ink source
# (the line and column of every text of the compiled story), read by the sheet tools.
set(INK_SOURCE_MAP_SCRIPT ${CMAKE_SOURCE_DIR}/game/localization/tools/ink_source_map.mjs)
function(ink_source_map out_json in_ink)
  add_custom_command(
    OUTPUT ${out_json}
    COMMAND ${NODE_EXECUTABLE} ${INK_SOURCE_MAP_SCRIPT} ${in_ink} ${out_json}
    DEPENDS ${in_ink} ${INK_SOURCE_MAP_SCRIPT}
    COMMENT "Mapping the texts of ${in_ink} to their lines"
    VERBATIM)
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/ChapterSheets.cmake)
