/*
 * Shows one post with its comments and follows new comments while it stays open. ShowPanel copies
 * the post's comments out of BlogSystem; from then on the panel works on its own copy, which grows
 * through the bus subscription. Refresh, run every frame from LateUpdate, lets the recycled column
 * bind rows through RowTemplate and BindRow, and each row fills its replies recursively. A
 * non-empty subscription list also serves as the sign that the panel is open, which lets Leave do
 * its work once per opening.
 */
#include "game/blog/publication_preview_panel.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/analytics/analytics_system.hpp"
#include "game/blog/blog_panel_data.hpp"
#include "game/blog/blog_system.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/localization/interface_texts.hpp"

namespace game {
namespace {

// The width of the whole interface: the canvas the node is drawn on.
float UiWidth(const engine::Node& node) {
  // Climbs to the topmost ancestor, so the result does not depend on how deeply the node is
  // nested.
  const engine::Node* root = &node;
  while (root->Parent()) root = root->Parent();
  return engine::NodeRect(*root).width;
}

engine::LayoutElement& SizeOf(engine::Node& node) {
  return node.GetOrAddComponent<engine::LayoutElement>();
}

std::string Trimmed(const std::string& text) {
  // Only leading spaces are cut; a text of nothing but spaces becomes empty.
  const size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first);
}

// The first letter of a reader's name, without the leading "@".
std::string Initial(const std::string& member) {
  std::string name = member;
  if (!name.empty() && name.front() == '@') name.erase(0, 1);
  if (name.empty()) return "";
  size_t length = 1;
  // UTF-8 continuation bytes have the form 10xxxxxx, so the loop takes in the rest of a multi-byte
  // letter. For "@аня" the first letter is the bytes D0 B0 and length ends at 2; cutting after one
  // byte would leave invalid text.
  while (length < name.size() && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
    ++length;
  std::string initial = name.substr(0, length);
  // Only ASCII letters are raised to capitals: "@anna" gives "A", while a multi-byte letter stays
  // as written.
  if (length == 1 && initial[0] >= 'a' && initial[0] <= 'z')
    initial[0] = static_cast<char>(initial[0] - 'a' + 'A');
  return initial;
}

}  // namespace

void AdaptiveWidthPanel::AdaptWidth() {
  // On an interface 1000 wide, the default fraction of 0.86 gives a preferred width of 860.
  SizeOf(GetNode()).preferredWidth = percentFromUIWidth * UiWidth(GetNode());
}

void CommentPanel::SetSingleCommentData(const CommentsForm& singleComments,
                                        const CommentPanel& commentTemplate) {
  AdaptWidth();
  if (memberNameText)
    memberNameText->SetText(singleComments.MemberName.empty() ? InterfaceTexts::Get("blogGuest")
                                                              : singleComments.MemberName);
  if (avatarImage && !iconsList.empty()) {
    // Clamped before the cast, so a negative index becomes 0 and not a huge unsigned number. The
    // remainder then fits shorter lists: with four colours, index 5 picks entry 1.
    const size_t index =
        static_cast<size_t>(std::clamp(singleComments.IconIndex, 0, 5)) % iconsList.size();
    avatarImage->SetColor(iconsList[index]);
  }
  if (avatarLetter) avatarLetter->SetText(Initial(singleComments.MemberName));
  if (commentText) commentText->SetText(Trimmed(singleComments.CommentText));
  engine::Scene* scene = GetScene();
  if (!scene || !subCommentRoot) return;
  for (const CommentsForm& reply : singleComments.ChildComments) {
    CommentPanel& panel = scene->Instantiate(commentTemplate, subCommentRoot);
    panel.GetNode().SetActive(true);
    // Narrowed before its own replies are filled, so each level is 0.93 of the one above.
    if (panel.commentTextHolder && commentTextHolder) {
      // With a holder 600 wide, a reply gets 558 and a reply to that reply about 519.
      const float parentWidth = SizeOf(*commentTextHolder).preferredWidth;
      SizeOf(*panel.commentTextHolder).preferredWidth = 0.93f * parentWidth;
    }
    panel.SetSingleCommentData(reply, commentTemplate);
  }
}

void CommentPanel::ClearReplies() {
  if (!subCommentRoot) return;
  // Counting upwards works because Destroy takes effect only at the end of the frame, so the child
  // count does not shrink during the loop.
  for (size_t i = 0; i < subCommentRoot->ChildCount(); ++i) {
    engine::Node& reply = subCommentRoot->Child(i);
    reply.SetActive(false);
    reply.Destroy();
  }
}

std::vector<CommentPanel*> CommentPanel::Replies() const {
  std::vector<CommentPanel*> replies;
  if (!subCommentRoot) return replies;
  for (size_t i = 0; i < subCommentRoot->ChildCount(); ++i)
    if (auto* reply = subCommentRoot->Child(i).GetComponent<CommentPanel>();
        reply && !subCommentRoot->Child(i).IsDestroyPending())
      replies.push_back(reply);
  return replies;
}

void CommentPanel::RemapReferences(const engine::CloneMap& map) {
  memberNameText = map.Remap(memberNameText);
  commentText = map.Remap(commentText);
  commentTextHolder = map.Remap(commentTextHolder);
  subCommentRoot = map.Remap(subCommentRoot);
  avatarImage = map.Remap(avatarImage);
  avatarLetter = map.Remap(avatarLetter);
}

void PublicationPreviewPanel::Unsubscribe() { subscriptions.Clear(); }

void PublicationPreviewPanel::ShowPanel(const std::any& data, bool /*panelOpenedOnTop*/) {
  UIPanel::ShowPanel(data, false);
  // Showing the panel again while it is open must not subscribe twice, or each new comment would
  // be added twice.
  if (subscriptions.Empty()) {
    subscriptions.Add<ShowAddedPublicationCommentAction>(
        {this, &PublicationPreviewPanel::OnShowAddedPublicationComment}, true);
  }
  // Data of another type gives a null pointer and thus an empty name. If no publication matches
  // the name, the default record is shown: no title, text or comments.
  const auto* request = std::any_cast<OpenPostPreviewPanelData>(&data);
  const std::string postName = request ? request->PostName : std::string();
  PublicationData post;
  for (const PublicationData& publication : BlogSystem::PublicationsList()) {
    if (publication.PublicationName == postName) {
      post = publication;
      break;
    }
  }
  publicationName = post.PublicationName;
  if (postNameText) postNameText->SetText(post.PublicationName);
  std::string text;
  for (const std::string& line : post.PublicationContentText)
    text += (text.empty() ? "" : "\n\n") + line;  // a blank line between paragraphs
  if (postText) postText->SetText(text);
  // A post is read from its title down, whatever the view showed before.
  if (postScroll) postScroll->SetVerticalNormalizedPosition(1.0f);
  comments = post.PostedCommentsList;
  // Rows built for the previous post are dropped before the new comments are bound.
  column.Reset();
  Refresh();
  if (contentRoot) engine::RebuildLayoutImmediate(*contentRoot);
  // Repeated because the rebuilt layout can change the content's height, on which the normalized
  // position depends.
  if (postScroll) postScroll->SetVerticalNormalizedPosition(1.0f);
  AnalyticsSystem::SendOpenPublicationPreviewPanelEvent(postName);
}

const engine::Node* PublicationPreviewPanel::RowTemplate(size_t /*index*/) const {
  return commentPanelTemplate ? &commentPanelTemplate->GetNode() : nullptr;
}

void PublicationPreviewPanel::BindRow(size_t index, engine::Node& row) {
  if (CommentPanel* panel = row.GetComponent<CommentPanel>()) {
    // A recycled row may still carry the replies of the comment it showed before.
    panel->ClearReplies();
    panel->SetSingleCommentData(comments[index], *commentPanelTemplate);
  }
}

void PublicationPreviewPanel::Refresh() {
  column.root = commentsRoot;
  column.scroll = postScroll;
  column.Refresh(*this);
  // Rebuilt on each refresh, since scrolling changes which rows exist; callers should not hold on
  // to these pointers across frames.
  loadedComments.clear();
  for (engine::Node* row : column.BuiltRows())
    if (CommentPanel* panel = row->GetComponent<CommentPanel>()) loadedComments.push_back(panel);
  // The state is compared first so that the hint is not switched again every frame.
  if (noCommentsHint && noCommentsHint->ActiveSelf() != comments.empty())
    noCommentsHint->SetActive(comments.empty());
}

void PublicationPreviewPanel::LateUpdate() { Refresh(); }

void PublicationPreviewPanel::OnShowAddedPublicationComment(
    const ShowAddedPublicationCommentAction& data) {
  if (data.Comment.PublicationName != publicationName) return;
  // Appended before the column is told, because RowCount reads this list: with three comments
  // present, the new one has index 3 and the count is already 4.
  comments.push_back(data.Comment);
  column.Inserted(comments.size() - 1);
  Refresh();
  if (contentRoot) engine::RebuildLayoutImmediate(*contentRoot);
}

void PublicationPreviewPanel::Leave() {
  // Closing and disabling both lead here; whichever comes second finds no subscriptions and does
  // nothing, so the dirty flag and the marker are handled once.
  if (subscriptions.Empty()) return;
  Unsubscribe();
  BlogSystem::ChangePublicationDirtyState(publicationName, false);
  PublisherSubscriber::Publish(HideMarkerPathAction{SystemsTag::Blog});
}

void PublicationPreviewPanel::ClosePanel(const std::function<void()>& onComplete) {
  Leave();
  UIPanel::ClosePanel(onComplete);
}

void PublicationPreviewPanel::OnDisable() { Leave(); }
void PublicationPreviewPanel::OnDestroy() { Unsubscribe(); }

void PublicationPreviewPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  postNameText = map.Remap(postNameText);
  postText = map.Remap(postText);
  commentsRoot = map.Remap(commentsRoot);
  contentRoot = map.Remap(contentRoot);
  postScroll = map.Remap(postScroll);
  noCommentsHint = map.Remap(noCommentsHint);
  // A clone starts without a post; its comments arrive with its own ShowPanel.
  comments.clear();
  loadedComments.clear();
}

}  // namespace game
