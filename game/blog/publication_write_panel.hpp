#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/routines/routine.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/actions/messenger_actions.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/ui/ui_panel.hpp"
#include "ink/story.hpp"

namespace engine {
class Label;
class Node;
class ScrollView;
}  // namespace engine

namespace game {

class PublicationChoicePanel;
class TMPColorManipulation;

// Where the protagonist writes a post by picking phrases. The story emits the post line by
// line and stops at a choice point; the panel keeps the paragraphs that did not change,
// removes the ones that are gone and reveals each new one with a scroll to it and a fade-in.
// At every choice point the paragraphs become the lines of the post being written.
class PublicationWritePanel : public engine::ComponentOf<PublicationWritePanel, UIPanel> {
 public:
  // Authored parts.
  engine::Label* postNameText = nullptr;
  engine::ScrollView* postScroll = nullptr;
  engine::Node* contentHolder = nullptr;
  engine::Node* postContentRoot = nullptr;
  engine::Node* tempContentRoot = nullptr;
  const TMPColorManipulation* postContentText = nullptr;  // paragraph template
  engine::Node* openChoicesButton = nullptr;
  PublicationChoicePanel* postChoicePanel = nullptr;
  engine::Node* backButton = nullptr;
  engine::Node* scrollDownArrow = nullptr;
  // The post's view ends where the phrases begin while they are open, so its last line stays in
  // sight above them: the view's height then, and otherwise.
  float postViewHeightUnderChoices = 0.0f;
  float postViewHeight = 0.0f;

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void ClosePanel(const std::function<void()>& onComplete) override;
  void OpenChoicePanel();

  void OnClearBlog();
  void OnPlaceBlogTextContent(const PlaceBlogTextContentAction& data);
  void OnPlaceChoice(const PlaceChoiceAction& data);
  void OnStoryModeChange(const StoryModeChangeAction& data);

  const std::vector<std::string>& TempContent() const { return tempContent; }
  const std::vector<TMPColorManipulation*>& LoadedPostContent() const {
    return loadedPostContentList;
  }
  bool IsCheckEnabled() const { return isCheckEnabled; }
  // True while paragraphs are being revealed.
  bool IsRevealing() const { return revealing; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  static engine::Routine TakeLineAfterFrame(PublicationWritePanel* self, std::string line);
  static engine::Routine Complete(PublicationWritePanel* self);
  static engine::Routine Reveal(PublicationWritePanel* self);
  static engine::Routine SmoothScroll(PublicationWritePanel* self, float target, float duration);
  static engine::Routine SnapToBottom(PublicationWritePanel* self);

  void Subscribe();
  void Unsubscribe();
  void Hide();
  void RequestNextLine();
  bool IsContained(const std::string& line) const;
  void SetTitleFromCurrentPublication();
  TMPColorManipulation* CreateBlock(const std::string& text, bool animate);
  void DestroyBlocks();
  void RebuildLayout();

  std::string postName;
  bool isCheckEnabled = false;
  bool isPublicationInLoadState = false;
  std::vector<std::string> tempContent;
  std::vector<ink::Choice> tempChoices;
  std::vector<TMPColorManipulation*> loadedPostContentList;
  bool canAnimateText = false;
  bool couldAnimateContent = false;
  Subscriptions subscriptions;
  bool revealing = false;
};

}  // namespace game
