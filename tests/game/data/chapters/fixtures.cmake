# Fixture chapters for the story tests, compiled from ink at build time into
# ${CMAKE_CURRENT_BINARY_DIR}/data/chapters (PARLOWEN_TEST_BUILD_DATA/chapters).
set(story_fixture_dir ${CMAKE_CURRENT_BINARY_DIR}/data/chapters)
file(MAKE_DIRECTORY ${story_fixture_dir})
set(story_fixture_outputs)
foreach(chapter chapter1 chapter2 modes reload reload_edited reload_cut)
  compile_ink(${story_fixture_dir}/${chapter}.json ${CMAKE_CURRENT_LIST_DIR}/${chapter}.ink)
  list(APPEND story_fixture_outputs ${story_fixture_dir}/${chapter}.json)
endforeach()
add_custom_target(game_test_fixtures DEPENDS ${story_fixture_outputs})
