#pragma once

#include <optional>

#include "engine/scene/component.hpp"
#include "game/core/types/story_line.hpp"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace game {

// One line of the story log's column: the speaker's name (templates for narration and choices
// have none) and the text.
class StoryLogLineHolder : public engine::ComponentOf<StoryLogLineHolder> {
 public:
  engine::Label* nameText = nullptr;
  engine::Node* nameTextHolder = nullptr;
  engine::Label* lineText = nullptr;

  const std::optional<StoryLine>& LineForm() const { return lineForm; }
  // Shows `line` (nothing for a missing one): the translated speaker name, or no name for
  // narration; the text less one leading blank.
  void LoadMessageForm(const std::optional<StoryLine>& line);

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  std::optional<StoryLine> lineForm;
};

}  // namespace game
