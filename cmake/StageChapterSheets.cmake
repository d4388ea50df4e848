# One chapter's sheet steps write into STAGE, never into the translation folder the game loads
# (chapter_sheet_commands, ChapterSheets.cmake).
#   -DSTEP=begin:  STAGE starts empty, with a copy of the shared names sheet of OUT if there is one
#                  (each chapter adds the speakers it brings).
#   -DSTEP=finish: every step succeeded: STAGE/CHAPTER replaces OUT/CHAPTER, and the names sheet
#                  that grew there replaces OUT's.
# -DSTAGE=<folder> -DOUT=<translation folder> -DCHAPTER=<name>
set(names localization_names.txt)
if(STEP STREQUAL "begin")
  file(REMOVE_RECURSE ${STAGE})
  file(MAKE_DIRECTORY ${STAGE})
  if(EXISTS ${OUT}/${names})
    file(COPY_FILE ${OUT}/${names} ${STAGE}/${names})
  endif()
elseif(STEP STREQUAL "finish")
  if(NOT IS_DIRECTORY ${STAGE}/${CHAPTER})
    message(FATAL_ERROR "the sheet steps of ${CHAPTER} wrote no folder ${STAGE}/${CHAPTER}")
  endif()
  file(MAKE_DIRECTORY ${OUT})
  file(REMOVE_RECURSE ${OUT}/${CHAPTER})
  file(RENAME ${STAGE}/${CHAPTER} ${OUT}/${CHAPTER} RESULT moved)
  if(NOT moved EQUAL 0)
    # Another file system: copied instead.
    file(COPY ${STAGE}/${CHAPTER} DESTINATION ${OUT})
  endif()
  if(EXISTS ${STAGE}/${names})
    file(COPY_FILE ${STAGE}/${names} ${OUT}/${names})
  endif()
  file(REMOVE_RECURSE ${STAGE})
else()
  message(FATAL_ERROR "STEP is begin or finish, not \"${STEP}\"")
endif()
