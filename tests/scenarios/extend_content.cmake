# cmake -DCONTENT=<content> -DEXTRA=<folder laid out like content/> -DOUT=<folder> -P extend_content.cmake
#
# Makes OUT a copy of CONTENT (its chapters, English texts, names and records) with the chapters of
# EXTRA played after its last one, as an author adds a chapter: EXTRA's files are laid over the
# copy, its chapters join the campaign order, and the endings of the chapter that was last move on
# to the new last chapter (an ending opens no next chapter, so the chapter before keeps only its
# plain end).
file(REMOVE_RECURSE ${OUT})
file(COPY ${CONTENT}/chapters ${CONTENT}/english ${CONTENT}/names.txt ${CONTENT}/Resources DESTINATION ${OUT})
file(COPY ${EXTRA}/ DESTINATION ${OUT} PATTERN chapters.cmake EXCLUDE)

include(${CONTENT}/chapters/chapters.cmake)
include(${EXTRA}/chapters/chapters.cmake)
list(GET PARLOWEN_CHAPTERS -1 last)
# Each ending line becomes a comment, so that every other line keeps its number.
file(READ ${CONTENT}/chapters/${last}.ink script)
string(REGEX REPLACE "\n([ \t]*)\\$SetEnding\\(([^)\n]*)\\)\\$" "\n\\1// the ending \\2 moved to the next chapter"
       script "${script}")
file(WRITE ${OUT}/chapters/${last}.ink "${script}")

file(READ ${CONTENT}/chapters/chapters.cmake order)
list(JOIN PARLOWEN_CHAPTERS " " before)
list(JOIN PARLOWEN_EXTRA_CHAPTERS " " added)
string(REPLACE "set(PARLOWEN_CHAPTERS ${before})" "set(PARLOWEN_CHAPTERS ${before} ${added})" order "${order}")
file(READ ${EXTRA}/chapters/chapters.cmake extra)
file(WRITE ${OUT}/chapters/chapters.cmake "${order}\n${extra}")
