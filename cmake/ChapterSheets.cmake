# chapter_sheet_commands(<out-var> CHAPTER <name> SCRIPT <compiled> SOURCE <ink> SOURCE_MAP <map>
#   OUT <translation-dir> NAMES <names-table> [TITLE <t>] [DESCRIPTION <d>] [CHARACTERS <dir>]
#   [ENGLISH <texts> NAMES_ENGLISH <names-texts>]):
# appends to <out-var> the parlowen-sheets steps that turn one compiled chapter into its coded
# script and sheets, in the order the content build runs them, for add_custom_command.
#
# The steps write into a folder of their own (a copy of the shared names sheet beside them), and
# the chapter's folder and the names sheet in <translation-dir> are replaced only after the last
# step succeeded: a build that fails (an author's mistake under parlowen --watch) leaves the last
# good files for the game to load.
set(CHAPTER_SHEETS_STAGE_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/StageChapterSheets.cmake)
function(chapter_sheet_commands out_var)
  cmake_parse_arguments(ARG "" "CHAPTER;SCRIPT;SOURCE;SOURCE_MAP;OUT;NAMES;TITLE;DESCRIPTION;CHARACTERS;ENGLISH;NAMES_ENGLISH" "" ${ARGN})
  set(sheets $<TARGET_FILE:parlowen-sheets>)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/sheets_in_progress/${ARG_CHAPTER})
  set(stage_step ${CMAKE_COMMAND} -DSTAGE=${stage} -DOUT=${ARG_OUT} -DCHAPTER=${ARG_CHAPTER})
  set(where --file ${ARG_CHAPTER} --out ${stage})
  set(characters)
  if(ARG_CHARACTERS)
    set(characters --characters ${ARG_CHARACTERS})
  endif()
  set(located --source ${ARG_SOURCE} --source-map ${ARG_SOURCE_MAP})
  set(steps ${${out_var}}
    COMMAND ${stage_step} -DSTEP=begin -P ${CHAPTER_SHEETS_STAGE_SCRIPT}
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
  list(APPEND steps COMMAND ${stage_step} -DSTEP=finish -P ${CHAPTER_SHEETS_STAGE_SCRIPT})
  set(${out_var} ${steps} PARENT_SCOPE)
endfunction()
