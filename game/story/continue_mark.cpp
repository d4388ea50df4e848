#include "game/story/continue_mark.hpp"

#include "engine/scene/node.hpp"
#include "game/story/in_person_text_field.hpp"
#include "game/story/story_manager.hpp"

namespace game {

void ContinueMark::LateUpdate() {
  if (!mark) return;
  // A tap while the line types out shows the rest of it: the mark waits for the whole line.
  const bool typing = driver && driver->settings.textBox && driver->settings.textBox->IsTyping();
  const bool shown = driver && driver->IsAllContentShown() && !driver->IsMakingChoice() &&
                     driver->ChoicesList().empty() && !typing;
  if (mark->ActiveSelf() != shown) mark->SetActive(shown);
}

void ContinueMark::RemapReferences(const engine::CloneMap& map) { mark = map.Remap(mark); }

}  // namespace game
