#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "game/core/actions/blog_actions.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/core/types/comments_form.hpp"
#include "game/ui/ui_panel.hpp"

namespace engine {
class Image;
class Label;
class Node;
class ScrollView;
}  // namespace engine

namespace game {

// A panel whose width is a fixed fraction of the whole interface's width.
class AdaptiveWidthPanel : public engine::ComponentOf<AdaptiveWidthPanel> {
 public:
  float percentFromUIWidth = 0.86f;
  void AdaptWidth();
};

// One comment with its replies nested below it.
class CommentPanel : public engine::ComponentOf<CommentPanel, AdaptiveWidthPanel> {
 public:
  // Authored parts.
  engine::Label* memberNameText = nullptr;
  engine::Label* commentText = nullptr;
  engine::Node* commentTextHolder = nullptr;
  engine::Node* subCommentRoot = nullptr;
  engine::Image* avatarImage = nullptr;
  engine::Label* avatarLetter = nullptr;
  // The avatars that IconIndex picks (0..5): drawn as coloured badges with the reader's initial.
  std::vector<engine::Color> iconsList;

  void SetSingleCommentData(const CommentsForm& singleComments,
                            const CommentPanel& commentTemplate);
  std::vector<CommentPanel*> Replies() const;

  void RemapReferences(const engine::CloneMap& map) override;
};

// One published post with its text and its comments; comments that appear while it is open
// are added at the end.
class PublicationPreviewPanel : public engine::ComponentOf<PublicationPreviewPanel, UIPanel> {
 public:
  // Authored parts.
  engine::Label* postNameText = nullptr;
  engine::Label* postText = nullptr;
  engine::Node* commentsRoot = nullptr;
  const CommentPanel* commentPanelTemplate = nullptr;
  engine::Node* contentRoot = nullptr;
  engine::ScrollView* postScroll = nullptr;

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void ClosePanel(const std::function<void()>& onComplete) override;
  void OnShowAddedPublicationComment(const ShowAddedPublicationCommentAction& data);
  const std::vector<CommentPanel*>& LoadedComments() const { return loadedComments; }
  const std::string& PublicationName() const { return publicationName; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void AddComment(const CommentsForm& comment);
  void Unsubscribe();
  void Leave();
  std::vector<CommentPanel*> loadedComments;
  std::string publicationName;
  Subscriptions subscriptions;
};

}  // namespace game
