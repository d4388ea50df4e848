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

# chapter_sheet_commands(<out-var> CHAPTER <name> SCRIPT <compiled> SOURCE <ink> SOURCE_MAP <map>
#   OUT <translation-dir> NAMES <names-table> [TITLE <t>] [DESCRIPTION <d>] [CHARACTERS <dir>]
#   [ENGLISH <texts> NAMES_ENGLISH <names-texts>]):
# appends to <out-var> the parlowen-sheets steps that turn one compiled chapter into its coded
# script and sheets, in the order the content build runs them, for add_custom_command.
function(chapter_sheet_commands out_var)
  cmake_parse_arguments(ARG "" "CHAPTER;SCRIPT;SOURCE;SOURCE_MAP;OUT;NAMES;TITLE;DESCRIPTION;CHARACTERS;ENGLISH;NAMES_ENGLISH" "" ${ARGN})
  set(sheets $<TARGET_FILE:parlowen-sheets>)
  set(where --file ${ARG_CHAPTER} --out ${ARG_OUT})
  set(characters)
  if(ARG_CHARACTERS)
    set(characters --characters ${ARG_CHARACTERS})
  endif()
  set(located --source ${ARG_SOURCE} --source-map ${ARG_SOURCE_MAP})
  set(steps ${${out_var}}
    COMMAND ${sheets} convert --script ${ARG_SCRIPT} ${where} --title "${ARG_TITLE}"
            --description "${ARG_DESCRIPTION}" ${characters} ${located}
    COMMAND ${sheets} resave-names ${where} --names ${ARG_NAMES} --source ${ARG_SOURCE}
    COMMAND ${sheets} save-names ${where} --names ${ARG_NAMES} --source ${ARG_SOURCE}
    COMMAND ${sheets} replace-names ${where}
    COMMAND ${sheets} collect-methods --script ${ARG_SCRIPT} ${where}
    COMMAND ${sheets} variables --script ${ARG_SCRIPT} ${where}
    COMMAND ${sheets} check ${where} ${located})
  # The English column, from the chapter's English texts and the names' (both or neither).
  if(ARG_ENGLISH)
    list(APPEND steps COMMAND ${sheets} english ${where} --english ${ARG_ENGLISH} --names-english ${ARG_NAMES_ENGLISH})
  endif()
  set(${out_var} ${steps} PARENT_SCOPE)
endfunction()
