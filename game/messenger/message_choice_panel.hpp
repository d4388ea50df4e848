#pragma once

#include <vector>

#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "game/core/types/story_line.hpp"
#include "ink/story.hpp"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class VerticalLayout;
}  // namespace engine

namespace game {

// The answers overlay of the open chat: the message being answered and one button per choice.
// A tap publishes MakeMessageChoiceAction and hides the overlay.
class MessageChoicePanel : public engine::ComponentOf<MessageChoicePanel> {
 public:
  engine::Node* choicesRoot = nullptr;
  const engine::Button* answerButtonTemplate = nullptr;  // a button with a Label child "Caption"
  engine::Label* nameText = nullptr;
  engine::Label* previousMessageText = nullptr;
  engine::VerticalLayout* mainVerticalLayoutGroup = nullptr;
  engine::Image* currentMemberIcon = nullptr;

  void SetChoices(const StoryLine& previousMessage, const std::vector<ink::Choice>& choices);
  const std::vector<engine::Handle<engine::Button>>& ChoiceButtons() const {
    return choiceButtonsList;
  }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  static engine::Routine RebuildAtEndOfFrame(MessageChoicePanel* self);
  std::vector<engine::Handle<engine::Button>> choiceButtonsList;
};

}  // namespace game
