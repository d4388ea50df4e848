/*
 * Builds the messenger's three panels from code and ties each builder to its panel type. A builder
 * makes an inactive node under the slot's parent, adds the panel component, lays out the widgets
 * with the shared helpers and stores pointers to them in the component, which works through these
 * at run time. Bubbles, chat rows and answer buttons are built once, as templates under inactive
 * holders. Positions are in the canvas's reference units, from the top left corner with y growing
 * downwards.
 */
#include "game/messenger/build_messenger_panels.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/core/main_manager.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/messenger/active_chat_panel.hpp"
#include "game/messenger/chat_list_panels.hpp"
#include "game/messenger/message_choice_panel.hpp"
#include "game/messenger/message_object.hpp"
#include "game/messenger/messenger_system.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/menu_button.hpp"
#include "game/ui/panel_back_button.hpp"
#include "game/ui/scene_slots.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/ui/ui_panel_type_name.hpp"

namespace game {
namespace {

constexpr float W = engine::Canvas::ReferenceWidth;
constexpr float H = engine::Canvas::ReferenceHeight;
// Also the top of each panel's scroll view and its titleBarBottom, so these move together. The
// offsets inside the header are separate numbers and have to be adjusted by hand.
constexpr float HeaderHeight = 220.0f;
// Bubbles leave this much of the row to the other side, so they keep to three quarters of it.
constexpr float BubbleGap = 240.0f;
// The margin on the bubble's own side. Together with BubbleGap it leaves a bubble at most W - 268.
constexpr float BubbleEdge = 28.0f;

// The node is returned inactive, so a freshly built panel stays unseen until it is activated.
engine::Node& PanelNodeFor(PanelSlotContext& context, UIPanelType type) {
  engine::Node& node = context.ui.Filled(
      context.parent, MainManager::ObjectNameFromClassName(std::string(ToString(type))));
  node.SetActive(false);
  return node;
}

// One bubble row: the row spans the column, the bubble keeps to its side and grows with its text.
MessageObject& BuildBubble(const UiBuilder& ui, engine::Node& templates, const char* name,
                           bool mine) {
  engine::Node& row = ui.Placed(templates, name, {0, 0, W, 100});
  // Padding runs left, right, top, bottom. The protagonist's row has 240 on the left and 28 on the
  // right, which pushes the bubble to the right; a contact's row has them the other way round.
  engine::AddColumn(row, engine::CrossAxis::Preferred,
                    mine ? engine::Padding{BubbleGap, BubbleEdge, 6, 6}
                         : engine::Padding{BubbleEdge, BubbleGap, 6, 6},
                    0,
                    mine ? engine::ChildAlignment::UpperRight : engine::ChildAlignment::UpperLeft);

  // 400 by 100 is only a starting size, as the column below fits the bubble to its content.
  engine::Node& bubble = ui.Placed(row, "Bubble", {0, 0, 400, 100});
  auto& background = ui.Fill(bubble, mine ? "chatMine" : "chatTheirs");
  // Kept out of pointer hits, so a drag that begins on a bubble is left to the scroll view behind
  // it.
  background.SetRaycastEnabled(false);
  // Right-aligned, so that the time stamp under the text keeps to the bubble's corner.
  engine::AddColumn(bubble, engine::CrossAxis::Preferred, {34, 34, 22, 18}, 2,
                    engine::ChildAlignment::UpperRight);

  engine::Node& textNode = ui.Placed(bubble, "Text", {0, 0, 300, 50});
  auto& text = ui.TextOn(textNode, "", "chat", "chatText", engine::TextAlignment::Left);
  text.SetWrapping(true);

  engine::Node& pictureNode = ui.Placed(bubble, "Picture", {0, 0, 560, 420});
  auto& picture = pictureNode.AddComponent<engine::Image>();
  picture.SetPreserveAspect(true);
  picture.SetRaycastEnabled(false);
  auto& pictureSize = pictureNode.AddComponent<engine::LayoutElement>();
  // Off in the template, so that a plain text message does not show an empty picture area.
  pictureNode.SetActive(false);

  engine::Node& timeNode = ui.Placed(bubble, "Time", {0, 0, 90, 36});
  auto& time = ui.TextOn(timeNode, "", "small", "chatText", engine::TextAlignment::Right);
  time.SetWrapping(false);
  time.SetAlpha(0.6f);

  // The component sits on the row and not on the bubble, so the template handed on includes the
  // padding that decides the side.
  auto& message = row.AddComponent<MessageObject>();
  message.messageContentText = &text;
  message.messageImage = &picture;
  message.messageBg = &background;
  message.messageImageSize = &pictureSize;
  message.messageTimeText = &time;
  return message;
}

// The divider that closes a batch or a stretch of the conversation: a rule with its caption
// ("later") in a gap in the middle.
MessageObject& BuildDivider(const UiBuilder& ui, engine::Node& templates) {
  // Rule is the margin outside the two lines and Gap is half the opening between them. The left
  // line runs from 160 to W/2 - 150, the right one from W/2 + 150 to W - 160, and the caption
  // fills the 300 between.
  constexpr float Rule = 160.0f;
  constexpr float Gap = 150.0f;
  engine::Node& row = ui.Placed(templates, "Chat Line", {0, 0, W, 64});
  auto& size = row.AddComponent<engine::LayoutElement>();
  // The children are placed by hand and the row has no column of its own, so its height must be
  // stated for the message column to reserve it.
  size.preferredHeight = 64;
  ui.Fill(ui.Placed(row, "Line", {Rule, 30, W / 2 - Gap - Rule, 3}), "mutedText")
      .SetRaycastEnabled(false);
  ui.Fill(ui.Placed(row, "Line Right", {W / 2 + Gap, 30, W / 2 - Gap - Rule, 3}), "mutedText")
      .SetRaycastEnabled(false);
  auto& caption = ShowInterfaceText(
      ui.Text(row, "Caption", {W / 2 - Gap, 8, 2 * Gap, 46}, "", "small", "mutedText"),
      "chatLater");
  caption.SetWrapping(false);
  // The message's widget pointers are left at their defaults: the caption is an interface text and
  // not the content of a message.
  return row.AddComponent<MessageObject>();
}

// The inactive holder of a panel's templates, and the three message templates in it.
void BuildMessageTemplates(const UiBuilder& ui, engine::Node& panel, MessageList& list) {
  engine::Node& templates = panel.CreateChild("Templates");
  // The holder is switched off, not each template. The templates stay hidden, while a copy placed
  // under an active parent does not inherit an inactive state of its own.
  templates.SetActive(false);
  list.settings.dividerTemplate = &BuildDivider(ui, templates);
  list.settings.contactTemplate = &BuildBubble(ui, templates, "Contact Message", false);
  list.settings.protagonistTemplate = &BuildBubble(ui, templates, "Protagonist Message", true);
}

// Scroll content that grows downwards from its top edge.
engine::Node& ScrollContent(const UiBuilder& ui, engine::Node& viewport, const char* name,
                            float width, float height) {
  engine::Node& content = ui.Placed(viewport, name, {0, 0, width, height});
  auto& place = engine::EnsureRectTransform(content);
  // Pivot (0, 0) is the top left corner, so a change of height moves the bottom edge only. The two
  // placements after it fix the position and size along x (axis 0) and y (axis 1).
  place.SetPivot({0.0f, 0.0f});
  place.PlaceAlong(0, 0, width);
  place.PlaceAlong(1, 0, height);
  return content;
}

// A vertical scroll view filling `rect` whose content column grows downwards with its entries.
struct Scroll {
  engine::ScrollView* view = nullptr;
  engine::Node* content = nullptr;
  engine::VerticalLayout* column = nullptr;
};

// Three layers work together: the viewport clips and scrolls, the content node inside it moves,
// and the column on the content stacks the entries.
Scroll BuildScroll(const UiBuilder& ui, engine::Node& panel, const char* name,
                   const engine::Rect& rect, std::string_view colour, engine::Padding padding,
                   float spacing) {
  engine::Node& viewport = ui.Placed(panel, std::string(name) + " Viewport", rect);
  viewport.AddComponent<engine::RectMask>();
  ui.Fill(viewport, colour);
  Scroll built;
  built.view = &viewport.AddComponent<engine::ScrollView>();
  built.view->movement = engine::ScrollMovement::Elastic;
  built.content = &ScrollContent(ui, viewport, name, rect.width, rect.height);
  // Makes the content as tall as its column asks for; the viewport's height given above is just
  // where it starts.
  built.content->AddComponent<engine::ContentSizeFitter>().verticalFit =
      engine::FitMode::PreferredSize;
  built.column = &engine::AddColumn(*built.content, engine::CrossAxis::Preferred, padding, spacing);
  // Entries are stretched to the column's full width, which a bubble row needs for its side
  // padding to work.
  built.column->childForceExpandWidth = true;
  built.view->content = &engine::EnsureRectTransform(*built.content);
  return built;
}

engine::ScrollView& BuildMessageScroll(const UiBuilder& ui, engine::Node& panel,
                                       const engine::Rect& rect, MessageList& list,
                                       engine::VerticalLayout** layout) {
  // Neighbouring bubbles end up 30 apart: the spacing of 18 plus the 6 that each row pads above
  // and below its bubble. The column itself leaves 30 above the first row and 40 under the last.
  const Scroll scroll = BuildScroll(ui, panel, "Messages", rect, "cream", {0, 0, 30, 40}, 18);
  list.settings.messagesRoot = scroll.content;
  list.settings.scroll = scroll.view;
  // The layout is optional; the preview panel passes null.
  if (layout) *layout = scroll.column;
  return *scroll.view;
}

engine::Image& RoundIcon(const UiBuilder& ui, engine::Node& parent, const engine::Rect& rect) {
  auto& icon = ui.Icon(parent, "Member Icon", rect, "");
  icon.SetPreserveAspect(true);
  return icon;
}

// The dark title bar: back button, icon, title.
struct Header {
  engine::Node* back = nullptr;
  engine::Image* icon = nullptr;
  engine::Label* title = nullptr;
};

// A titleY of 72 centres the 76 high title in the bar, as (220 - 76) / 2. The active chat passes
// 42, so its title ends at 118 and leaves room for the status line at 126.
Header BuildHeader(const UiBuilder& ui, engine::Node& panel, UIPanelType backTo, float titleY) {
  engine::Node& bar = ui.Placed(panel, "Header", {0, 0, W, HeaderHeight});
  ui.Fill(bar, "night");
  Header header;
  auto& back = ui.BackButton(bar, "Back Button", {24, 70});
  back.GetNode().AddComponent<PanelBackButton>(backTo);
  header.back = &back.GetNode();
  header.icon = &RoundIcon(ui, bar, {244, 50, 120, 120});
  // Starts after the icon, which ends at 364, and stops 30 short of the right edge. It is kept to
  // one line, because the bar's height is fixed.
  header.title = &ui.Text(bar, "Chat Name", {390, titleY, W - 420, 76}, "", "title", "cream",
                          engine::TextAlignment::Left);
  header.title->SetBold(true);
  header.title->SetWrapping(false);
  return header;
}

engine::Button& WideButton(const UiBuilder& ui, engine::Node& parent, const char* name,
                           const engine::Rect& rect, const char* caption, std::string_view colour) {
  return ui.Button(parent, name, rect, caption, colour, "primaryText");
}

// Builds the overlay as a dim layer with a card on top. The card's column stacks the answered
// message and the list of answers, and the fitter sizes the card to both.
MessageChoicePanel& BuildAnswers(const UiBuilder& ui, engine::Node& panel) {
  engine::Node& overlay = ui.Filled(panel, "Message Choice Panel");
  ui.Fill(ui.Filled(overlay, "Dim"), "dim");
  // The card sits on the bottom edge and grows upwards with its answers.
  engine::Node& card = ui.Placed(overlay, "Card", {0, H - 800, W, 800});
  auto& cardPlace = engine::EnsureRectTransform(card);
  // Pivot y 1 is the bottom edge, the reverse of ScrollContent. When the fitter settles on a
  // height of 600, the card spans H - 600 to H.
  cardPlace.SetPivot({0.0f, 1.0f});
  cardPlace.PlaceAlong(0, 0, W);
  cardPlace.PlaceAlong(1, H - 800, 800);
  card.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
  ui.Fill(card, "panelBackground");
  auto& cardLayout = engine::AddColumn(card, engine::CrossAxis::Stretch, {44, 44, 44, 60}, 34);

  engine::Node& top = ui.Placed(card, "Answered Message", {0, 0, W - 88, 250});
  // The icon, name and text inside are placed by hand, so the block needs a stated height: the
  // text starts at 80 and is 170 high, which makes 250. The width of W - 88 is the card less its
  // side padding of 44 and 44.
  top.AddComponent<engine::LayoutElement>().preferredHeight = 250;
  auto& icon = RoundIcon(ui, top, {0, 10, 110, 110});
  auto& name = ui.Text(top, "Sender", {140, 10, W - 228, 60}, "", "speaker", "speakerName",
                       engine::TextAlignment::Left);
  name.SetBold(true);
  auto& previous = ui.Text(top, "Text", {140, 80, W - 228, 170}, "", "body", "panelText",
                           engine::TextAlignment::Left);
  previous.SetItalic(true);

  // Parent of the answer buttons, with 26 between them. Its height of 800 is a starting value.
  engine::Node& choices = ui.Placed(card, "Choices", {0, 0, W - 88, 800});
  engine::AddColumn(choices, engine::CrossAxis::Stretch, {}, 26);

  // Kept under the overlay but outside the card, so the card's column does not lay out the
  // template.
  engine::Node& templates = overlay.CreateChild("Templates");
  templates.SetActive(false);
  engine::Node& buttonNode = ui.Placed(templates, "Answer Button", {0, 0, W - 88, 130});
  ui.Fill(buttonNode, "choiceButton");
  auto& answerButton = buttonNode.AddComponent<engine::Button>();
  // Lets a button grow with an answer that wraps over several lines. The caption's W - 176 is the
  // button's W - 88 less 44 on each side.
  engine::AddColumn(buttonNode, engine::CrossAxis::Preferred, {44, 44, 30, 30});
  auto& caption =
      ui.TextOn(ui.Placed(buttonNode, "Caption", {0, 0, W - 176, 60}), "", "choice", "choiceText");
  caption.SetWrapping(true);

  auto& answers = overlay.AddComponent<MessageChoicePanel>();
  answers.choicesRoot = &choices;
  answers.answerButtonTemplate = &answerButton;
  answers.nameText = &name;
  answers.previousMessageText = &previous;
  answers.mainVerticalLayoutGroup = &cardLayout;
  answers.currentMemberIcon = &icon;
  // ShowMessageChoicePanel switches it on when the reader opens the answers.
  overlay.SetActive(false);
  return answers;
}

}  // namespace

// Splits the panel into header, message scroll and bottom bar, with the answers overlay covering
// them all. The widgets' pointers go into settings, which the panel's handlers use to switch
// between the online and offline looks.
UIPanel& BuildActiveChatPanel(PanelSlotContext& context) {
  const UiBuilder& ui = context.ui;
  const engine::Rect menu = MenuButtonRect(ui.GetTheme());
  engine::Node& node = PanelNodeFor(context, UIPanelType::ActiveChatPanel);
  ui.Fill(node, "cream");
  auto& panel = node.AddComponent<ActiveChatPanel>();
  panel.titleBarBottom = HeaderHeight;
  BuildMessageTemplates(ui, node, panel.messages);

  // The bottom bar is 270 high, enough for the status line at 18 and a button from 100 to 230. The
  // messages get what remains between the bars, H - 490.
  const float bottomY = H - 270;
  panel.settings.chatScroll =
      &BuildMessageScroll(ui, node, {0, HeaderHeight, W, bottomY - HeaderHeight}, panel.messages,
                          &panel.settings.messagesRootVerticalLayout);

  const Header header = BuildHeader(ui, node, UIPanelType::MessengerPanel, 42);
  panel.settings.backButton = header.back;
  panel.settings.currentMemberIcon = header.icon;
  panel.settings.chatNameText = header.title;
  // Header does not carry the bar itself, so it is reached through the back button, which was
  // built directly on it.
  engine::Node& bar = *header.back->Parent();
  engine::Node& online = ui.Placed(bar, "Online Mark", {392, 140, 26, 26});
  ui.Disc(online, "teal");
  // Takes the same spot as the online mark. ShowPanel shows the one and hides the other, and
  // OnStoryModeChange swaps them.
  engine::Node& offline = ui.Placed(bar, "Offline Mark", {392, 140, 26, 26});
  ui.Disc(offline, "mutedText");
  panel.settings.currentMemberOnlineStatus = &online;
  panel.settings.currentMemberOfflineStatus = &offline;
  // Begins right of the marks and ends 30 before the menu button: 434 + (menu.x - 464) = menu.x -
  // 30.
  panel.settings.currentMemberOnlineStatusText =
      &ui.Text(bar, "Status", {434, 126, menu.x - 464, 54}, InterfaceTexts::Get("chatOnline"),
               "small", "lamp", engine::TextAlignment::Left);
  // The chat hides the scene's buttons: the way to the menu is in its header.
  BuildMenuButton(ui, bar, "Chat Menu Button", {menu.x, 55, menu.width, menu.height});
  // BuildHeader sized the title for a bar without a menu button, so it is narrowed here. With
  // menu.x at 900 it becomes 480 wide and ends at 870, in line with the status text.
  engine::EnsureRectTransform(header.title->GetNode()).PlaceAlong(0, 390, menu.x - 420);

  engine::Node& bottom = ui.Placed(node, "Bottom Bar", {0, bottomY, W, H - bottomY});
  ui.Fill(bottom, "night");
  engine::Node& typing = ui.Placed(bottom, "Typing Indicator", {44, 18, W - 88, 60});
  auto& typingText = ui.TextOn(typing, "", "small", "lamp", engine::TextAlignment::Left);
  typingText.SetItalic(true);
  panel.settings.typingAnimation = &typing;
  panel.settings.typingMessageText = &typingText;
  // Shares its place with the typing indicator. ShowPanel hides both, and the note appears when
  // the story leaves messenger mode.
  engine::Node& offlineNote = ui.Placed(bottom, "Offline Note", {44, 18, W - 88, 60});
  ShowInterfaceText(ui.TextOn(offlineNote, "", "small", "mutedText", engine::TextAlignment::Center),
                    "chatPartnerOffline");
  panel.settings.memberIsOfflineTextObject = &offlineNote;

  auto& answers = ShowInterfaceText(
      WideButton(ui, bottom, "Open Answers Button", {90, 100, W - 180, 130}, "", "primaryButton"),
      "chatAnswer");
  // The listener holds the panel by reference. The button stands under the panel's own node, and
  // the component has to stay there as long as the button can be pressed.
  answers.onClick.AddListener([&panel] { panel.ShowMessageChoicePanel(); });
  panel.settings.activeOpenChoicePanelButtonObject = &answers.GetNode();
  panel.settings.openChoicePanelButton = &answers;
  // Occupies the same rectangle as the answers button, so the two must not be shown together: the
  // exit starts hidden, and OnStoryModeChange hides the answers before it shows the exit.
  auto& exit = ShowInterfaceText(
      WideButton(ui, bottom, "Exit Chat Button", {90, 100, W - 180, 130}, "", "secondaryButton"),
      "chatExit");
  exit.onClick.AddListener([&panel] { panel.ExitChat(); });
  panel.settings.exitChatButtonObject = &exit.GetNode();
  exit.GetNode().SetActive(false);

  panel.settings.messageChoicePanel = &BuildAnswers(ui, node);
  return panel;
}

// Builds the list of chats: a scroll column for the rows, a header with a fixed title, and one row
// template.
UIPanel& BuildMessengerPanel(PanelSlotContext& context) {
  const UiBuilder& ui = context.ui;
  engine::Node& node = PanelNodeFor(context, UIPanelType::MessengerPanel);
  ui.Fill(node, "panelBackground");
  auto& panel = node.AddComponent<MessengerPanel>();
  panel.titleBarBottom = HeaderHeight;

  // Nothing but the content node is kept, as the parent for the chat rows. The scroll view reaches
  // the bottom edge, because this panel has no bar there.
  panel.chatsRoot = BuildScroll(ui, node, "Chats", {0, HeaderHeight, W, H - HeaderHeight},
                                "panelBackground", {}, 0)
                        .content;

  const Header header = BuildHeader(ui, node, UIPanelType::McPhonePanel, 72);
  ShowInterfaceText(*header.title, "messengerTitle");
  // The list has no single contact to picture. The title moves left into the icon's place and
  // still ends 30 before the right edge: 250 + (W - 280) = W - 30.
  header.icon->GetNode().SetActive(false);
  auto& titlePlace = engine::EnsureRectTransform(header.title->GetNode());
  titlePlace.PlaceAlong(0, 250, W - 280);

  engine::Node& templates = node.CreateChild("Templates");
  templates.SetActive(false);
  engine::Node& row = ui.Placed(templates, "Chat Entry", {0, 0, W, 200});
  // The parts of a row are placed by hand, so the column takes the height from here. The icon is
  // centred in it (30 + 140 + 30), and the separator lies at 197 to 199, just inside the lower
  // edge.
  row.AddComponent<engine::LayoutElement>().preferredHeight = 200;
  ui.Fill(row, "panelBackground");
  auto& rowButton = row.AddComponent<engine::Button>();
  ui.Fill(ui.Placed(row, "Separator", {210, 197, W - 210, 2}), "mutedText")
      .SetRaycastEnabled(false);
  auto& icon = RoundIcon(ui, row, {40, 30, 140, 140});
  // Ends at W - 120, since 210 + (W - 330) does, which leaves 30 before the unread mark at W - 90.
  auto& name = ui.Text(row, "Participants", {210, 36, W - 330, 64}, "", "speaker", "panelText",
                       engine::TextAlignment::Left);
  name.SetBold(true);
  name.SetWrapping(false);
  // The name and the preview end before the unread mark's column, whatever their length.
  auto& last = ui.Text(row, "Last Message", {210, 108, W - 330, 56}, "", "small", "mutedText",
                       engine::TextAlignment::Left);
  last.SetWrapping(false);
  // Centred in the row's height: 80 above, 40 for the mark and 80 below.
  engine::Node& mark = ui.Placed(row, "Unread Mark", {W - 90, 80, 40, 40});
  ui.Fill(mark, "brick").SetRaycastEnabled(false);

  auto& entry = row.AddComponent<ChatButton>();
  entry.chatNameText = &name;
  entry.lastMessageText = &last;
  entry.currentMemberIcon = &icon;
  entry.button = &rowButton;
  entry.settings.markerObject = &mark;
  panel.chatButtonTemplate = &entry;
  return panel;
}

// A reading view with the same bubbles as the active chat, but without status, answers or bottom
// bar; its messages therefore run down to the screen's edge.
UIPanel& BuildChatPreviewPanel(PanelSlotContext& context) {
  const UiBuilder& ui = context.ui;
  engine::Node& node = PanelNodeFor(context, UIPanelType::ChatPreviewPanel);
  ui.Fill(node, "cream");
  auto& panel = node.AddComponent<ChatPreviewPanel>();
  panel.titleBarBottom = HeaderHeight;
  BuildMessageTemplates(ui, node, panel.messages);
  panel.settings.chatScroll = &BuildMessageScroll(ui, node, {0, HeaderHeight, W, H - HeaderHeight},
                                                  panel.messages, nullptr);
  const Header header = BuildHeader(ui, node, UIPanelType::MessengerPanel, 72);
  panel.settings.currentMemberIcon = header.icon;
  panel.settings.chatNameText = header.title;
  return panel;
}

// Passes the builders on as function pointers, so no panel is built by this call itself.
void RegisterMessengerSceneSlots() {
  MessengerSystem::RegisterSaveParticipant();
  SceneSlots::RegisterPanel(UIPanelType::ActiveChatPanel, &BuildActiveChatPanel);
  SceneSlots::RegisterPanel(UIPanelType::MessengerPanel, &BuildMessengerPanel);
  SceneSlots::RegisterPanel(UIPanelType::ChatPreviewPanel, &BuildChatPreviewPanel);
}

}  // namespace game
