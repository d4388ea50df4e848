#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/ui/recycled_column.hpp"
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
  // Takes the replies out of the layout at once (they go at the end of the frame).
  void ClearReplies();
  std::vector<CommentPanel*> Replies() const;

  void RemapReferences(const engine::CloneMap& map) override;
};

// One published post with its text and its comments; comments that appear while it is open
// are added at the end. Only the comments near the view have panels (a recycled column under
// `commentsRoot`).
class PublicationPreviewPanel : public engine::ComponentOf<PublicationPreviewPanel, UIPanel>,
                                private engine::RowSource {
 public:
  // Authored parts.
  engine::Label* postNameText = nullptr;
  engine::Label* postText = nullptr;
  engine::Node* commentsRoot = nullptr;
  const CommentPanel* commentPanelTemplate = nullptr;
  engine::Node* contentRoot = nullptr;
  engine::ScrollView* postScroll = nullptr;
  engine::Node* noCommentsHint = nullptr;  // shown while the post has no comment yet

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void ClosePanel(const std::function<void()>& onComplete) override;
  void OnShowAddedPublicationComment(const ShowAddedPublicationCommentAction& data);
  // The comments under the post, and the panels built for those near the view.
  const std::vector<CommentsForm>& Comments() const { return comments; }
  const std::vector<CommentPanel*>& LoadedComments() const { return loadedComments; }
  const std::string& PublicationName() const { return publicationName; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

 private:
  size_t RowCount() const override { return comments.size(); }
  const engine::Node* RowTemplate(size_t index) const override;
  void BindRow(size_t index, engine::Node& row) override;
  void Refresh();
  void Unsubscribe();
  void Leave();
  std::vector<CommentsForm> comments;
  engine::RecycledColumn column;
  std::vector<CommentPanel*> loadedComments;
  std::string publicationName;
  Subscriptions subscriptions;
};

}  // namespace game
