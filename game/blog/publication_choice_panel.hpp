#pragma once

#include <string>
#include <vector>

#include "engine/assets/picture_ref.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "ink/story.hpp"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace game {

class ChoiceButton;

// The phrases the player can put into the post next, over the writer; a pick goes back to the
// story. Its label asks the question of the moment, saved so that a resumed game shows it.
class PublicationChoicePanel : public engine::ComponentOf<PublicationChoicePanel> {
 public:
  // Authored parts.
  engine::Node* choiceRoot = nullptr;
  engine::Node* layoutRoot = nullptr;
  const ChoiceButton* choiceButtonTemplate = nullptr;
  engine::Label* choicePanelInformationText = nullptr;
  // The interface text key of the question shown until a choice names another.
  std::string defaultChoicePanelInformationText = "blogWhatNext";
  engine::PictureRef premiumChoice;
  engine::Color premiumChoiceTextColor = engine::Color::White();
  engine::Color premiumChoiceColor =
      engine::Color::White();  // the button's colour without a picture

  void SetChoices(const std::vector<ink::Choice>& choices);
  void MakeChoice(const ink::Choice& choice);
  // Back to the default question, saved (a clear of the post).
  void OnClearBlog();
  void ResetPanelQuestion();
  // The question in the selected language.
  std::string DefaultQuestion() const;
  void LoadLastQuestion();
  void Show(bool visible);
  const std::vector<ChoiceButton*>& LoadedChoices() const { return loadedChoices; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  void SetQuestion(const std::string& text, bool save);
  void DestroyChoices();
  static engine::Routine RebuildAtEndOfFrame(PublicationChoicePanel* self);

  std::vector<ChoiceButton*> loadedChoices;
};

}  // namespace game
