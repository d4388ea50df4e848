/*
 * Tests a parsed save document for contradictions that would stop the story from resuming, and
 * reports the first one found. The story mode, the chapter indexes and the story state are checked
 * in turn, then the timer records that two of the modes depend on. An absent key passes unless
 * another saved value needs it, so an empty object is accepted.
 */
#include "game/core/saved_document_check.hpp"

#include <fmt/format.h>

#include <string>

#include "game/core/save_keys.hpp"
#include "game/core/types/story_mode.hpp"

namespace game {
namespace {

// The pointer refers into the document and is null only for an absent key; a stored JSON null
// gives a non-null pointer.
const nlohmann::json* Find(const nlohmann::json& document, std::string_view key) {
  const auto found = document.find(key);
  return found == document.end() ? nullptr : &*found;
}

bool IsIndex(const nlohmann::json* value) {
  // The null and type tests must precede get, which throws on a text. Both 2.0 and "2" are
  // refused.
  return value && value->is_number_integer() && value->get<std::int64_t>() >= 0;
}

engine::Failure Broken(std::string_view key, const std::string& what) {
  return engine::Fail(fmt::format("\"{}\" {}", key, what));
}

}  // namespace

engine::Status CheckSavedDocument(const nlohmann::json& document) {
  if (!document.is_object()) return engine::Fail("the document is not an object");

  std::optional<StoryMode> mode;
  if (const nlohmann::json* saved = Find(document, SaveKeys::CurrentStoryMode)) {
    // A value that is not an integer leaves the mode empty and so fails the same test as an
    // unknown number.
    if (saved->is_number_integer()) mode = StoryModeFromNumber(saved->get<std::int64_t>());
    if (!mode) return Broken(SaveKeys::CurrentStoryMode, "is not a story mode");
  }

  const nlohmann::json* current = Find(document, SaveKeys::ChapterSaveCurrentChapterIndex);
  const nlohmann::json* lastOpened = Find(document, SaveKeys::ChapterSaveLastOpenedChapterIndex);
  if (current && !IsIndex(current))
    return Broken(SaveKeys::ChapterSaveCurrentChapterIndex, "is not an index");
  if (lastOpened && !IsIndex(lastOpened))
    return Broken(SaveKeys::ChapterSaveLastOpenedChapterIndex, "is not an index");
  // Both values are known to be integers by now. Current 3 with last opened 2 is refused, while
  // equal indexes pass.
  if (current && lastOpened && current->get<std::int64_t>() > lastOpened->get<std::int64_t>())
    return Broken(SaveKeys::ChapterSaveCurrentChapterIndex, "is past the last opened chapter");

  if (const nlohmann::json* state = Find(document, SaveKeys::ChapterSaveCurrentStateInStory)) {
    // The order matters: the object test guards the lookups, and contains guards the const
    // operator[], which must not be used with an absent key.
    if (!state->is_object() || !IsIndex(Find(*state, "CurrentChapterIndex")) ||
        !state->contains("CurrentStateInChapter") || !(*state)["CurrentStateInChapter"].is_string())
      return Broken(SaveKeys::ChapterSaveCurrentStateInStory,
                    "is not a chapter index with a story state");
  }

  // An empty mode equals no enumerator, so a document without a mode skips both timer checks.
  if (mode == StoryMode::GenericTimer &&
      !Find(document, SaveKeys::GenericTimerSaveGenericTimerInQueue))
    return Broken(SaveKeys::CurrentStoryMode, "waits for a generic timer that is not saved");
  if (mode == StoryMode::Traveling && !Find(document, SaveKeys::GpsSaveTravelInQueue))
    return Broken(SaveKeys::CurrentStoryMode, "travels on a journey that is not saved");
  return {};
}

}  // namespace game
