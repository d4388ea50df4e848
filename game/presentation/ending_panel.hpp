#pragma once

#include "game/core/actions/story_actions.hpp"
#include "game/ui/ui_panel.hpp"

namespace engine {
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

  EndingPanel() = default;
  EndingPanel(const EndingPanel& other);
  ~EndingPanel() override;

  void OnSendEndingText(const SendEndingTextAction& line);
  void GetNextText();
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
  bool subscribed = false;
};

}  // namespace game
