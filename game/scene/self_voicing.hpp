#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/scene/main_scene.hpp"

namespace game {

class KeyboardPlay;
struct AddLineToLogAction;
struct PlaceMessageAction;
struct PlaceChoiceAction;
struct PlaceBlogTextContentAction;
struct SendEndingTextAction;

// Reads the game aloud while the player's self-voicing option is on, through the platform's
// voice (engine::Platform::Voice) in the selected language: each line as it is shown (a new
// in-person or ending line cuts short what was being said: the player has gone on), the chat's
// messages, the post's paragraphs, the answers offered with their numbers, and the button the
// keyboard's focus moves to. A device without a voice says so once in the log and stays silent.
class SelfVoicing : public engine::ComponentOf<SelfVoicing> {
 public:
  MainScene scene;
  KeyboardPlay* keyboard = nullptr;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool Speaking() const { return on_ && voiced_; }
  void Say(const std::string& text);
  void GoneOn(const std::string& text);
  void SayAnswers(const std::vector<std::string>& answers);
  void OnLogLine(AddLineToLogAction& action);
  void OnMessage(const PlaceMessageAction& action);
  void OnChoices(const PlaceChoiceAction& action);
  void OnPostText(const PlaceBlogTextContentAction& action);
  void OnEndingText(const SendEndingTextAction& action);

  Subscriptions subscriptions_;
  bool on_ = false;      // the option, as last seen
  bool voiced_ = false;  // the voice started when the option came on
  std::vector<std::string> answersSaid_;
  engine::Handle<engine::Node> focusSaid_;
};

}  // namespace game
