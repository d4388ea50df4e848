/*
 * Fills one row of the log from a story line and repoints its references when the row is cloned.
 */
#include "game/storylog/story_log_line_holder.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/label.hpp"
#include "game/localization/localization_manager.hpp"

namespace game {

void StoryLogLineHolder::LoadMessageForm(const std::optional<StoryLine>& line) {
  lineForm = line;
  if (!line) return;
  if (line->MemberName.empty()) {
    if (nameTextHolder) nameTextHolder->SetActive(false);
  } else if (nameText) {
    nameText->SetText(LocalizationManager::GetTextByCode(line->MemberName));
  }
  if (lineText) {
    const std::string& text = line->MessageText;
    // Drops one blank at most: of two leading blanks, one stays. The empty check comes first
    // because front() on an empty string is undefined.
    lineText->SetText(!text.empty() && text.front() == ' ' ? text.substr(1) : text);
  }
}

void StoryLogLineHolder::RemapReferences(const engine::CloneMap& map) {
  nameText = map.Remap(nameText);
  nameTextHolder = map.Remap(nameTextHolder);
  lineText = map.Remap(lineText);
}

}  // namespace game
