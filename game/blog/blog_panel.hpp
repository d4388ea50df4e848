#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/routines/routine.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/ui/ui_panel.hpp"

namespace engine {
class Button;
class Image;
class Label;
class Node;
}  // namespace engine

namespace game {

// One post in the blog feed: its name and first line, the countdown and the publish-now
// button while it is queued, and a mark while it has unseen comments. A tap opens the post.
class PublicationButton : public engine::ComponentOf<PublicationButton> {
 public:
  // Authored parts.
  engine::Label* publicationNameText = nullptr;
  engine::Label* lineOfPostText = nullptr;
  engine::Label* publishingRemainTime = nullptr;
  engine::Node* publishingRemainTimerObject = nullptr;
  engine::Button* publishNowButton = nullptr;
  engine::Image* buttonBackground = nullptr;
  engine::Button* button = nullptr;
  engine::Node* markerObject = nullptr;  // the unseen-comments mark

  ~PublicationButton() override;

  void InitializeButton(const std::string& newName, const std::string& publicationFirstLine);
  void HighlightPostButton(int highlightCount, float highlightDelayTime);
  void UpdateTimerData(float remainTime);
  const std::string& PublicationName() const { return publicationName; }

  void SetObjectMarked();
  void SetObjectUnMarked();
  bool IsMarked() const { return isMarked; }

  void OnClick();
  void OnPublishNow();

  // "hh : mm : ss" of the remaining seconds after `prefix` (hours not wrapped at 24).
  static std::string RemainText(const std::string& prefix, float remainTime);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static engine::Routine Highlight(PublicationButton* self, int count, float delay);
  void StopListeningToTimer();
  std::string publicationName;
  int timerListener = 0;
  bool isMarked = false;
};

// The blog feed: the queued post first, then the published posts, oldest first.
class BlogPanel : public engine::ComponentOf<BlogPanel, UIPanel> {
 public:
  // Authored parts.
  engine::Node* postsRoot = nullptr;
  const PublicationButton* publicationButtonTemplate = nullptr;
  engine::Node* backButton = nullptr;
  int highlightCount = 4;
  float highlightDelayTime = 0.1f;

  ~BlogPanel() override;

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void ClosePanel(const std::function<void()>& onComplete) override;
  void UpdateBlogData(float remainTime);
  // A command line the story sends while the feed covers the writer is passed over, so that
  // commands written after the queueing (comments, leaving blog mode) still run.
  void OnPlaceBlogTextContent(const PlaceBlogTextContentAction& data);
  const std::vector<PublicationButton*>& PublicationButtons() const {
    return publicationButtonsList;
  }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void LoadList();
  PublicationButton* CreateButton();
  void StopListening();
  void Unsubscribe();
  std::vector<PublicationButton*> publicationButtonsList;
  int remainListener = 0;
  Subscriptions subscriptions;
};

}  // namespace game
