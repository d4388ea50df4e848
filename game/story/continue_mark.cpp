#include "game/story/continue_mark.hpp"

#include "engine/scene/node.hpp"
#include "game/story/story_manager.hpp"

namespace game {

void ContinueMark::LateUpdate() {
  if (!mark) return;
  const bool shown = driver && driver->IsAllContentShown() && !driver->IsMakingChoice() &&
                     driver->ChoicesList().empty();
  if (mark->ActiveSelf() != shown) mark->SetActive(shown);
}

void ContinueMark::RemapReferences(const engine::CloneMap& map) { mark = map.Remap(mark); }

}  // namespace game
