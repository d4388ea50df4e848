#pragma once

#include <map>
#include <string>

#include "engine/assets/picture_ref.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/ui/typed_text.hpp"
#include "game/ui/ui_panel.hpp"

namespace engine {
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

// Tells a chapter's ending one line at a time; once the story has ended (game state
// ChapterComplete) it offers to replay the chapter or to leave for the menu.
class EndingPanel : public engine::ComponentOf<EndingPanel, UIPanel> {
 public:
  engine::Label* contentText = nullptr;
  engine::Node* getNextTextButton = nullptr;
  engine::Node* restartChapterButton = nullptr;
  engine::Node* quitToMenuButton = nullptr;
  engine::Node* contentRoot = nullptr;
  // The picture behind the text and the picture of each ending id; a request with an id that has
  // none keeps the picture shown.
  engine::Image* endingPicture = nullptr;
  std::map<std::string, engine::PictureRef> pictures;
  // The ending's title over the picture: the interface text key of each ending id that has one;
  // its band is hidden for an ending without.
  engine::Label* titleText = nullptr;
  std::map<std::string, std::string> titleKeys;

  EndingPanel() = default;
  EndingPanel(const EndingPanel& other) = default;

  // The payload, if any, is a ShowEndingPanelData.
  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void OnSendEndingText(const SendEndingTextAction& line);
  // The next line, or the rest of this one while it types out.
  void GetNextText();
  bool IsTyping() const { return typing.IsTyping(); }
  void RestartChapter();
  void QuitToMenu();

  // Subscribes to the ending lines; done at creation, and here for a panel built hidden.
  void Subscribe();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override { Subscribe(); }
  void OnDestroy() override { Unsubscribe(); }

 private:
  void Unsubscribe();
  static engine::Routine TypeOut(EndingPanel* self);
  Subscriptions subscriptions;
  TypedText typing;
  engine::RoutineHandle typeOut;
};

}  // namespace game
