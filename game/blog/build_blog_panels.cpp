/*
 * Builds the node trees of the three blog panels in code: writing a post, the feed of posts, and
 * one post with its comments. Each builder starts from the same app screen, adds its panel
 * component, lays out the visible parts and stores pointers to them in the component's fields, so
 * the panel finds its parts without searching by name. Pieces that repeat, such as paragraphs,
 * feed entries and comments, are built once under an inactive Templates node.
 * RegisterBlogSceneSlots ties each builder to its panel type.
 */
#include "game/blog/build_blog_panels.hpp"

#include <string>

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/blog/blog_panel.hpp"
#include "game/blog/publication_choice_panel.hpp"
#include "game/blog/publication_preview_panel.hpp"
#include "game/blog/publication_write_panel.hpp"
#include "game/blog/tmp_color_manipulation.hpp"
#include "game/core/main_manager.hpp"
#include "game/ui/choice_button.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/panel_back_button.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/ui/ui_panel_type_name.hpp"

namespace game {
namespace {

constexpr float kCardWidth = 1000.0f;
constexpr float kCardTop = 100.0f;
// Header and card top together give titleBarBottom, and the scroll areas start at the header's
// height, so changing either moves all three panels alike.
constexpr float kHeaderHeight = 150.0f;

// The phone-sized app screen every blog panel shows: a dimmed backdrop, a card and a header.
struct AppScreen {
  // References into the scene tree; the struct owns nothing and can be returned by value.
  engine::Node& node;
  engine::Node& card;
  engine::Node& header;
};

AppScreen BuildAppScreen(PanelSlotContext& context, UIPanelType type,
                         const std::string& captionKey) {
  const UiBuilder& ui = context.ui;
  engine::Node& node =
      ui.Filled(context.parent, MainManager::ObjectNameFromClassName(std::string(ToString(type))));
  // The screen is hidden from the start, so nothing shows while the builder is still filling it.
  node.SetActive(false);
  // Opaque: the scene beneath does not show around the app screen.
  ui.Fill(ui.Filled(node, "Backdrop"), "phoneBackground");
  engine::Node& card = ui.Placed(node, "Card", {40, kCardTop, kCardWidth, 1720});
  ui.Fill(card, "panelBackground");
  engine::Node& header = ui.Placed(card, "Header", {0, 0, kCardWidth, kHeaderHeight});
  ui.Fill(header, "teal");
  // The caption runs from 240 to 760 in a header 1000 wide, which leaves 240 free on both sides:
  // it stays centred and clear of the back button at the left.
  auto& title = ShowInterfaceText(
      ui.Text(header, "Caption", {240, 0, 520, kHeaderHeight}, "", "title", "cream"), captionKey);
  title.SetVerticalAlignment(engine::VerticalAlignment::Middle);
  title.SetBold(true);
  return {node, card, header};
}

// `to`: the panel the button shows after closing its own (Default: none, the scene beneath).
engine::Node& BackButton(const UiBuilder& ui, engine::Node& header, const char* name,
                         UIPanelType to = UIPanelType::Default) {
  auto& back = ui.BackButton(header, name, {24, 25});
  back.GetNode().AddComponent<PanelBackButton>(to);
  return back.GetNode();
}

// A scrolling column under the header: returns the content node (a vertical layout that grows
// with its children).
engine::Node& ScrollColumn(const UiBuilder& ui, engine::Node& card, const engine::Rect& rect,
                           engine::ScrollView*& out, const engine::Padding& padding,
                           float spacing) {
  // The viewport keeps the fixed size of `rect` and clips, while the content inside it may become
  // taller; that difference is what can be scrolled. The mask has to sit on the viewport, since on
  // the content it would grow along with it.
  engine::Node& viewport = ui.Placed(card, "Scroll View", rect);
  viewport.AddComponent<engine::RectMask>();
  ui.Fill(viewport, "panelBackground");
  auto& scroll = viewport.AddComponent<engine::ScrollView>();
  engine::Node& content = ui.Placed(viewport, "Content", {0, 0, rect.width, rect.height});
  // Only the height follows the children. The width stays that of `rect`, which gives wrapped
  // texts a fixed line length.
  content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
  engine::AddColumn(content, engine::CrossAxis::Stretch, padding, spacing);
  scroll.content = &engine::EnsureRectTransform(content);
  scroll.horizontal = false;
  scroll.vertical = true;
  scroll.movement = engine::ScrollMovement::Elastic;
  // `out` is a reference to a pointer, so a caller can pass a panel's field directly or a local it
  // has no further use for.
  out = &scroll;
  return content;
}

// For children placed by a layout group on the parent, hence no position or size here. The rect
// transform is ensured because a plain child node is not asked for one.
engine::Node& LayoutChild(engine::Node& parent, std::string name) {
  engine::Node& node = parent.CreateChild(std::move(name));
  engine::EnsureRectTransform(node);
  return node;
}

// The text starts empty and is filled in later by the panel or by ShowInterfaceText. With wrapping
// on, a long text becomes taller instead of running out of its column.
engine::Label& WrappedText(const UiBuilder& ui, engine::Node& parent, std::string name,
                           std::string_view size, std::string_view colour) {
  auto& label = ui.TextOn(LayoutChild(parent, std::move(name)), "", size, colour,
                          engine::TextAlignment::Left);
  label.SetWrapping(true);
  return label;
}

// A row of children centred vertically, `height` tall.
void Row(engine::Node& node, float spacing, float height) {
  engine::AddRow(node, engine::CrossAxis::Preferred, {}, spacing,
                 engine::ChildAlignment::MiddleLeft);
  // Tells the surrounding column how tall the row is, whatever its children ask for.
  node.AddComponent<engine::LayoutElement>().preferredHeight = height;
}

ChoiceButton& PhraseButtonTemplate(const UiBuilder& ui, engine::Node& templates) {
  engine::Node& button = LayoutChild(templates, "Phrase Button");
  auto& background = ui.Fill(button, "choiceButton");
  button.AddComponent<engine::Button>();
  // A floor, not a fixed height. With 24 of padding above and below, a caption 40 tall needs 88
  // and is held at 110, while one 100 tall needs 148 and the button grows to fit it.
  button.AddComponent<engine::LayoutElement>().minHeight = 110;
  engine::AddColumn(button, engine::CrossAxis::Stretch, {40, 40, 24, 24}, 0,
                    engine::ChildAlignment::MiddleCenter);
  auto& caption = ui.TextOn(LayoutChild(button, "Text"), "", "choice", "choiceText");
  caption.SetWrapping(true);
  caption.SetBold(true);
  auto& choice = button.AddComponent<ChoiceButton>();
  choice.choiceBg = &background;
  choice.choiceText = &caption;
  return choice;
}

}  // namespace

UIPanel& BuildPublicationWritePanel(PanelSlotContext& context) {
  const UiBuilder& ui = context.ui;
  const Theme& theme = ui.GetTheme();
  AppScreen screen = BuildAppScreen(context, UIPanelType::PublicationWritePanel, "blogNewPost");
  auto& panel = screen.node.AddComponent<PublicationWritePanel>();
  // In the coordinates of the panel node, not of the card: 100 + 150 = 250.
  panel.titleBarBottom = kCardTop + kHeaderHeight;
  engine::Node& templates = screen.node.CreateChild("Templates");
  // Whatever is built below this node stays hidden, even when it is active itself, while the
  // panel's pointers to it remain usable. The held paragraphs further down rely on the same thing.
  templates.SetActive(false);

  panel.backButton = &BackButton(ui, screen.header, "Write Back Button");
  // Both are tied to the card, which is 1720 tall. The post view runs from 150 to 1520 and leaves
  // the strip below it to the open-choices button at 1550 to 1680. The choice panel starts at 820
  // and, being 900 tall, ends exactly at 1720.
  constexpr float postViewHeight = 1370, choicesTop = 820;
  engine::Node& content =
      ScrollColumn(ui, screen.card, {0, kHeaderHeight, kCardWidth, postViewHeight},
                   panel.postScroll, {60, 60, 50, 200}, 35);
  panel.postViewHeight = postViewHeight;
  // `choicesTop` counts from the top of the card but the view begins below the header, so 820 -
  // 150 = 670 is the height that ends where the phrases begin. A view left at 1370 would have its
  // lower part covered.
  panel.postViewHeightUnderChoices = choicesTop - kHeaderHeight;
  panel.contentHolder = &content;
  auto& title = WrappedText(ui, content, "Post Name", "title", "panelText");
  title.SetBold(true);
  panel.postNameText = &title;
  engine::Node& paragraphs = LayoutChild(content, "Post Content");
  engine::AddColumn(paragraphs, engine::CrossAxis::Stretch, {}, 35);
  panel.postContentRoot = &paragraphs;
  panel.tempContentRoot = &templates.CreateChild("Held Paragraphs");

  engine::Node& paragraph = LayoutChild(templates, "Paragraph");
  auto& fade = paragraph.AddComponent<TMPColorManipulation>();
  fade.text = &ui.TextOn(paragraph, "", "body", "panelText", engine::TextAlignment::Left);
  fade.text->SetWrapping(true);
  // The text's own colour with no opacity, so a fade from here to "panelText" changes only how
  // opaque the letters are, not their hue.
  fade.startColor = theme.Colour("panelText").WithAlpha(0.0f);
  panel.postContentText = &fade;

  auto& open = ShowInterfaceText(
      ui.Button(screen.card, "Open Choices Button", {60, 1550, 880, 130}, ""), "blogPickPhrase");
  // The capture refers to the component itself, not to a local of this function, so it stays valid
  // after the return. Button and panel belong to the same screen.
  open.onClick.AddListener([&panel] { panel.OpenChoicePanel(); });
  open.GetNode().SetActive(false);
  panel.openChoicesButton = &open.GetNode();
  // The arrow covers 1440 to 1520, the bottom 80 of the post view. The column's bottom padding of
  // 200 is larger, so the last paragraph can be scrolled clear of it.
  auto& arrow =
      ui.Text(screen.card, "Scroll Down Arrow", {880, 1440, 80, 80}, "▼", "title", "mutedText");
  arrow.GetNode().SetActive(false);
  panel.scrollDownArrow = &arrow.GetNode();

  // The phrases, over the lower part of the post.
  engine::Node& choices =
      ui.Placed(screen.card, "Publication Choice Panel", {0, choicesTop, kCardWidth, 900});
  ui.Fill(choices, "cream");
  ui.Fill(ui.Placed(choices, "Edge", {0, 0, kCardWidth, 6}), "teal");
  auto& choicePanel = choices.AddComponent<PublicationChoicePanel>();
  choicePanel.choicePanelInformationText =
      &ui.Text(choices, "Question", {60, 40, 880, 80}, choicePanel.DefaultQuestion(), "speaker",
               "brick", engine::TextAlignment::Left);
  choicePanel.choicePanelInformationText->SetBold(true);
  // The list has a fixed area and no scroll view. Five phrases at their minimum height take 5 *
  // 110 + 4 * 24 = 646 of the 700; a sixth would need 780.
  engine::Node& root = ui.Placed(choices, "Blog Choice Root", {60, 150, 880, 700});
  engine::AddColumn(root, engine::CrossAxis::Stretch, {}, 24);
  choicePanel.choiceRoot = &root;
  choicePanel.layoutRoot = &root;
  choicePanel.choiceButtonTemplate = &PhraseButtonTemplate(ui, templates);
  choicePanel.premiumChoiceTextColor = theme.Colour("specialChoiceText");
  choicePanel.premiumChoiceColor = theme.Colour("specialChoiceButton");
  // Closed until the panel opens it; the post view starts at its full height to match.
  choices.SetActive(false);
  panel.postChoicePanel = &choicePanel;
  return panel;
}

UIPanel& BuildBlogPanel(PanelSlotContext& context) {
  const UiBuilder& ui = context.ui;
  AppScreen screen = BuildAppScreen(context, UIPanelType::BlogPanel, "blogTitle");
  auto& panel = screen.node.AddComponent<BlogPanel>();
  panel.titleBarBottom = kCardTop + kHeaderHeight;
  engine::Node& templates = screen.node.CreateChild("Templates");
  templates.SetActive(false);
  panel.backButton = &BackButton(ui, screen.header, "Blog Back Button");
  // The feed panel keeps no pointer to its scroll view; this local only gives ScrollColumn
  // somewhere to write. The view is 1570 tall, all that the card has below the header.
  engine::ScrollView* scroll = nullptr;
  panel.postsRoot = &ScrollColumn(ui, screen.card, {0, kHeaderHeight, kCardWidth, 1570}, scroll,
                                  {40, 40, 40, 60}, 30);

  engine::Node& entry = LayoutChild(templates, "Publication Button");
  // The entry carries its own component with pointers to its parts, so whoever fills in an entry
  // needs only the PublicationButton. The whole entry is a button, and the publish-now button sits
  // inside it as a second one.
  auto& button = entry.AddComponent<PublicationButton>();
  button.buttonBackground = &ui.Fill(entry, "chatTheirs");
  button.button = &entry.AddComponent<engine::Button>();
  engine::AddColumn(entry, engine::CrossAxis::Stretch, {36, 36, 28, 28}, 12);
  button.publicationNameText = &WrappedText(ui, entry, "Name", "speaker", "ink");
  button.publicationNameText->SetBold(true);
  button.lineOfPostText = &WrappedText(ui, entry, "First Line", "chat", "mutedText");
  engine::Node& timer = LayoutChild(entry, "Timer");
  Row(timer, 20, 100);
  button.publishingRemainTimerObject = &timer;
  button.publishingRemainTime = &ui.TextOn(LayoutChild(timer, "Remain Time"), "", "chat", "brick",
                                           engine::TextAlignment::Left);
  button.publishingRemainTime->SetVerticalAlignment(engine::VerticalAlignment::Middle);
  auto& remainSize = button.publishingRemainTime->GetNode().AddComponent<engine::LayoutElement>();
  // The widths have to fit the entry: the feed leaves 1000 - 80 = 920, the entry's padding 848,
  // and the row takes 460 + 20 + 360 = 840. Widening the time or the button means taking the space
  // from the other.
  remainSize.preferredWidth = 460;
  button.publishingRemainTime->SetWrapping(false);
  remainSize.preferredHeight = 100;
  auto& now = ShowInterfaceText(
      ui.Button(timer, "Publish Now Button", {0, 0, 360, 100}, "", "mustard", "ink"),
      "blogPublishNow");
  // A button may come without a caption label, so the smaller font is set only when one is found.
  if (engine::Label* caption = UiBuilder::CaptionOf(now))
    caption->SetFontSize(ui.GetTheme().FontSize("small"));
  auto& nowSize = now.GetNode().AddComponent<engine::LayoutElement>();
  nowSize.preferredWidth = 360;
  nowSize.preferredHeight = 100;
  button.publishNowButton = &now;
  engine::Node& mark = ui.Placed(entry, "Unseen Mark", {860, 24, 36, 36});
  // Without this the column would treat the mark as one more line. Kept out of the layout, it
  // stays at 860 to 896 in an entry 920 wide, 24 from the top and 24 from the right edge.
  mark.AddComponent<engine::LayoutElement>().ignoreLayout = true;
  // Taps on the mark must pass through to the entry's button beneath it.
  ui.Fill(mark, "brick").SetRaycastEnabled(false);
  button.markerObject = &mark;
  panel.publicationButtonTemplate = &button;
  return panel;
}

UIPanel& BuildPublicationPreviewPanel(PanelSlotContext& context) {
  const UiBuilder& ui = context.ui;
  const Theme& theme = ui.GetTheme();
  AppScreen screen = BuildAppScreen(context, UIPanelType::PublicationPreviewPanel, "blogPost");
  auto& panel = screen.node.AddComponent<PublicationPreviewPanel>();
  panel.titleBarBottom = kCardTop + kHeaderHeight;
  engine::Node& templates = screen.node.CreateChild("Templates");
  templates.SetActive(false);
  // A post is opened from the feed, and goes back to it.
  BackButton(ui, screen.header, "Post Back Button", UIPanelType::BlogPanel);
  engine::ScrollView* scroll = nullptr;
  // The children stand in the order they are created: name, text, divider, heading, hint,
  // comments. Moving a block of code here moves it on the screen.
  engine::Node& content = ScrollColumn(ui, screen.card, {0, kHeaderHeight, kCardWidth, 1570},
                                       scroll, {50, 50, 50, 80}, 28);
  panel.contentRoot = &content;
  panel.postScroll = scroll;
  panel.postNameText = &WrappedText(ui, content, "Post Name", "title", "panelText");
  panel.postNameText->SetBold(true);
  panel.postText = &WrappedText(ui, content, "Post Text", "body", "panelText");
  engine::Node& divider = LayoutChild(content, "Comments Divider");
  // The divider has no text to give it a height, so it would collapse without this.
  divider.AddComponent<engine::LayoutElement>().preferredHeight = 6;
  ui.Fill(divider, "mustard");
  auto& heading = WrappedText(ui, content, "Comments Heading", "speaker", "teal");
  ShowInterfaceText(heading, "blogComments");
  heading.SetBold(true);
  auto& hint = ShowInterfaceText(WrappedText(ui, content, "No Comments Hint", "chat", "mutedText"),
                                 "blogNoCommentsYet");
  // The node is kept rather than the label, so that the hint can be switched off as a whole and
  // leave no gap in the column.
  panel.noCommentsHint = &hint.GetNode();
  engine::Node& comments = LayoutChild(content, "Comments");
  engine::AddColumn(comments, engine::CrossAxis::Stretch, {}, 26);
  panel.commentsRoot = &comments;

  engine::Node& comment = LayoutChild(templates, "Comment Panel");
  auto& commentPanel = comment.AddComponent<CommentPanel>();
  commentPanel.percentFromUIWidth = 0.84f;
  engine::AddColumn(comment, engine::CrossAxis::Stretch, {}, 10);
  engine::Node& who = LayoutChild(comment, "Member");
  Row(who, 18, 72);
  engine::Node& avatar = LayoutChild(who, "Avatar");
  auto& avatarSize = avatar.AddComponent<engine::LayoutElement>();
  // A square as tall as the 72 of its row, with the letter laid over it as a child.
  avatarSize.preferredWidth = 72;
  avatarSize.preferredHeight = 72;
  commentPanel.avatarImage = &ui.Fill(avatar, "teal");
  engine::Node& letter = ui.Filled(avatar, "Letter");
  commentPanel.avatarLetter = &ui.TextOn(letter, "", "speaker", "cream");
  commentPanel.avatarLetter->SetVerticalAlignment(engine::VerticalAlignment::Middle);
  commentPanel.avatarLetter->SetBold(true);
  commentPanel.memberNameText =
      &ui.TextOn(LayoutChild(who, "Name"), "", "chat", "brick", engine::TextAlignment::Left);
  commentPanel.memberNameText->SetBold(true);
  commentPanel.memberNameText->SetVerticalAlignment(engine::VerticalAlignment::Middle);
  engine::Node& holder = LayoutChild(comment, "Comment Text Holder");
  ui.Fill(holder, "chatTheirs");
  engine::AddColumn(holder, engine::CrossAxis::Stretch, {28, 28, 20, 20});
  // 840 is 0.84 of the card's width of 1000, the same share as `percentFromUIWidth` above; change
  // the two together.
  holder.AddComponent<engine::LayoutElement>().preferredWidth = 840;
  commentPanel.commentTextHolder = &holder;
  commentPanel.commentText = &WrappedText(ui, holder, "Text", "chat", "chatText");
  engine::Node& replies = LayoutChild(comment, "Replies");
  // Replies go inside the comment they answer, so the left padding of 60 adds up with depth: of
  // the 900 the post column offers, a first-level reply has 840 and a reply to that one 780.
  engine::AddColumn(replies, engine::CrossAxis::Stretch, {60, 0, 6, 0}, 20);
  commentPanel.subCommentRoot = &replies;
  // The list holds colours, not pictures. Its six entries equal in number the values 0 to 5 that
  // BlogSystemHelper::ParseComments draws for each comment, so keep the two in step.
  for (const char* colour : {"teal", "brick", "mustard", "blueCup", "night", "speakerName"})
    commentPanel.iconsList.push_back(theme.Colour(colour));
  panel.commentPanelTemplate = &commentPanel;
  return panel;
}

// The type given here must be the one the builder passes to BuildAppScreen, which names the node
// after it.
void RegisterBlogSceneSlots() {
  SceneSlots::RegisterPanel(UIPanelType::PublicationWritePanel, &BuildPublicationWritePanel);
  SceneSlots::RegisterPanel(UIPanelType::BlogPanel, &BuildBlogPanel);
  SceneSlots::RegisterPanel(UIPanelType::PublicationPreviewPanel, &BuildPublicationPreviewPanel);
}

}  // namespace game
