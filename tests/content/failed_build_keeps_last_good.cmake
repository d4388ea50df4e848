# A chapter built, then built again with a mistake that stops its sheet steps: the build fails and
# the chapter's files and the names sheet are those of the good build; a good build replaces them.
# -DPROJECT=<the staged_build project> -DWORK=<scratch folder> -DGENERATOR=<cmake generator>
# -DCMAKE_DIR=<cmake/ of the tree> -DSHEETS=<parlowen-sheets> -DCHAPTER=<name> -DSCRIPT=<json>
# -DSOURCE=<ink> -DSOURCE_MAP=<json> -DGOOD_NAMES=<names table> -DBAD_NAMES=<a names table refused>
file(REMOVE_RECURSE ${WORK})
set(names ${WORK}/names.txt)
set(build ${WORK}/build)
set(chapter_folder ${build}/Translation/${CHAPTER})

function(use_names table)
  file(READ ${table} text)
  file(WRITE ${names} "${text}")
endfunction()

function(build expected)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(expected STREQUAL "succeeds" AND NOT result EQUAL 0)
    message(FATAL_ERROR "the build failed:\n${out}${err}")
  elseif(expected STREQUAL "fails" AND result EQUAL 0)
    message(FATAL_ERROR "the build succeeded with ${BAD_NAMES}")
  endif()
endfunction()

function(read_built var)
  set(text)
  foreach(file ${chapter_folder}/${CHAPTER}_code.json ${chapter_folder}/${CHAPTER}_localization.txt
          ${build}/Translation/localization_names.txt)
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "${file} is missing")
    endif()
    file(READ ${file} content)
    string(APPEND text "${content}")
  endforeach()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

use_names(${GOOD_NAMES})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${PROJECT} -B ${build} -G ${GENERATOR} -DPARLOWEN_CMAKE_DIR=${CMAKE_DIR}
          -DSHEETS=${SHEETS} -DCHAPTER=${CHAPTER} -DSCRIPT=${SCRIPT} -DSOURCE=${SOURCE}
          -DSOURCE_MAP=${SOURCE_MAP} -DNAMES=${names}
  RESULT_VARIABLE configured OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT configured EQUAL 0)
  message(FATAL_ERROR "the project does not configure:\n${err}")
endif()
build(succeeds)
read_built(good)

use_names(${BAD_NAMES})
build(fails)
read_built(after_failure)
if(NOT after_failure STREQUAL good)
  message(FATAL_ERROR "the failed build changed the last good files")
endif()

use_names(${GOOD_NAMES})
file(APPEND ${names} "\n")
build(succeeds)
read_built(rebuilt)
file(REMOVE_RECURSE ${WORK})
message("the failed build left the last good files; the next good build replaced them")
