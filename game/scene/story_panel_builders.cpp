// The chapter panels and the HUD with the in-person scene.
#include <string>

#include "engine/assets/resources.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/input_area.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/scene/panel_builders.hpp"
#include "game/scene/reading_marks_builder.hpp"
#include "game/story/continue_mark.hpp"
#include "game/story/in_person_text_field.hpp"
#include "game/story/story_manager.hpp"
#include "game/ui/change_game_state_by_type_button.hpp"
#include "game/ui/chapter_panels.hpp"
#include "game/ui/choice_button.hpp"
#include "game/ui/input_trigger_panel.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/menu_button.hpp"
#include "game/ui/menu_panels.hpp"
#include "game/ui/open_panel_by_type_button.hpp"
#include "game/ui/ui_panel_type_name.hpp"

namespace game {
namespace {

constexpr float W = engine::Canvas::ReferenceWidth;

// Gives a node its anchors, pivot, offset and size in one call. The size is added to the span
// between the anchors: with anchors {0, 1} to {1, 1} and a width of -80, the node is 80 units
// narrower than its parent.
engine::RectTransform& Anchor(engine::Node& node, engine::Vec2 min, engine::Vec2 max,
                              engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size) {
  auto& place = engine::EnsureRectTransform(node);
  place.SetAnchors(min, max);
  place.SetPivot(pivot);
  place.SetAnchoredPosition(position);
  place.SetSizeDelta(size);
  return place;
}

// The card every chapter of the strip is copied from.
engine::Node& BuildChapterCardTemplate(PanelBuildContext& context, float stripHeight) {
  const UiBuilder& ui = context.ui;
  engine::Node& card = context.templates.CreateChild("Chapter Card");
  engine::EnsureRectTransform(card);
  auto& size = card.AddComponent<engine::LayoutElement>();
  // Minimum and preferred width are both W, the width of the strip's viewport, so one card fills
  // the strip at a time.
  size.minWidth = size.preferredWidth = W;
  size.minHeight = size.preferredHeight = stripHeight;
  auto& preview = card.AddComponent<ChapterPreviewPanel>();
  // The frame leaves 20 units above and below: a strip of 1180 gives a frame 1140 high.
  engine::Node& frame = ui.Placed(card, "Card Frame", {90, 20, 900, stripHeight - 40});
  ui.Fill(frame, "panelBackground").SetRaycastEnabled(false);
  engine::Node& picture = ui.Placed(frame, "Preview", {0, 0, 900, 560});
  preview.chapterPreviewBg = &ui.Fill(picture, "teal");
  // The card's fills take no raycasts, so a press on them goes on to what lies beneath.
  preview.chapterPreviewBg->SetRaycastEnabled(false);
  preview.chapterPreviewBg->SetCropToFill(true);  // the chapter's backdrop, not squeezed
  // Filled with the chapter's number when the card is copied.
  engine::Node& badge = ui.Placed(picture, "Number Badge", {24, 24, 220, 64});
  ui.Fill(badge, "night").SetRaycastEnabled(false);
  auto& number = ui.TextOn(ui.Filled(badge, "Number"), "", "small", "cream");
  number.SetVerticalAlignment(engine::VerticalAlignment::Middle);
  number.SetBold(true);
  preview.chapterNameText = &ui.Text(frame, "Name", {40, 600, 820, 90}, "", "title", "panelText");
  preview.chapterNameText->SetBold(true);
  // The height follows the strip: 1180 - 800 = 380, so the text runs from 720 to 1100 and leaves
  // 40 units at the foot of the 1140-high frame.
  preview.chapterDescriptionText =
      &ui.Text(frame, "Description", {50, 720, 800, stripHeight - 800}, "", "body", "panelText");

  // A finished chapter: a mark on the picture's top right.
  engine::Node& done = ui.Placed(picture, "Done Mark", {596, 24, 280, 64});
  // The mark's right edge is 596 + 280 = 876, which is 24 short of the picture's 900, the same
  // inset as the number badge has on the left.
  ui.Fill(done, "teal").SetRaycastEnabled(false);
  auto& doneText = ShowInterfaceText(ui.TextOn(ui.Filled(done, "Done Text"), "", "small", "cream"),
                                     "chapterDone");
  doneText.SetVerticalAlignment(engine::VerticalAlignment::Middle);
  doneText.SetBold(true);
  preview.doneMark = &done;
  // A chapter not yet open: the whole card veiled, a lock and which chapter opens it.
  engine::Node& veil = ui.Filled(frame, "Locked Veil");
  // Made after the picture and the texts, so it lies over them.
  ui.Fill(veil, "dim").SetRaycastEnabled(false);
  // Centred across the 900-wide frame: 386 + 128 / 2 = 450.
  ui.Shaped(ui.Placed(veil, "Lock", {386, 180, 128, 128}), "cream", "lock")
      .SetRaycastEnabled(false);
  preview.lockedText = &ui.Text(veil, "Locked Text", {40, 340, 820, 120}, "", "body", "cream");
  preview.lockedText->SetBold(true);
  preview.lockedText->SetWrapping(true);
  preview.lockedVeil = &veil;
  return card;
}

}  // namespace

UIPanel& BuildChapterSelect(PanelBuildContext& context) {
  const UiBuilder& ui = context.ui;
  engine::Node& node = PanelNode(context);
  ui.Fill(node, "menuBackground");
  auto& panel = node.AddComponent<ChapterSelectPanel>();
  auto& title = ShowInterfaceText(ui.Text(node, "Title", {0, 110, W, 90}, "", "title", "cream"),
                                  "chaptersTitle");
  title.SetBold(true);
  auto& back = ui.BackButton(node, "Chapters Back Button", {24, 105});
  back.GetNode().AddComponent<ChangeGameStateByTypeButton>(GameState::Menu);

  // Shared by the viewport, its content and the cards, which have to agree. The strip ends at 250
  // + 1180 = 1430, just above the dots at 1446 and the buttons at 1500, so a taller strip means
  // moving those too.
  constexpr float stripHeight = 1180.0f;
  engine::Node& viewport = ui.Placed(node, "Chapter Strip", {0, 250, W, stripHeight});
  viewport.AddComponent<engine::RectMask>();
  // The same colour as the panel behind it, so it does not show. Unlike the cards' fills, its
  // raycasts are left as Fill sets them.
  ui.Fill(viewport, "menuBackground");
  auto& scroll = viewport.AddComponent<engine::ScrollView>();
  scroll.horizontal = true;
  scroll.vertical = false;
  engine::Node& content = ui.Placed(viewport, "Chapter Strip Content", {0, 0, W, stripHeight});
  auto& fitter = content.AddComponent<engine::ContentSizeFitter>();
  // The content's width follows the cards put in the row, and going past the viewport's W is what
  // gives the strip something to scroll. The height stays as placed.
  fitter.horizontalFit = engine::FitMode::PreferredSize;
  fitter.verticalFit = engine::FitMode::Unconstrained;
  engine::AddRow(content, engine::CrossAxis::Preferred);
  scroll.content = &engine::EnsureRectTransform(content);
  panel.scrollRect = &scroll;
  panel.storiesPreviewContainer = &content;
  panel.chapterPreviewTemplate = &BuildChapterCardTemplate(context, stripHeight);

  // Start covers x from 160 to 920, while Restart covers 90 to 530 and Resume 550 to 990 at the
  // same height. Start and the other two therefore have to be shown in turn, never together.
  auto& start = ShowInterfaceText(
      ui.Button(node, "Start Chapter Button", {160, 1500, 760, 140}, ""), "chapterStart");
  auto& restart = ShowInterfaceText(ui.Button(node, "Restart Chapter Button", {90, 1500, 440, 140},
                                              "", "secondaryButton", "secondaryText"),
                                    "chapterRestart");
  auto& resume = ShowInterfaceText(
      ui.Button(node, "Resume Chapter Button", {550, 1500, 440, 140}, "", "mustard", "ink"),
      "chapterResume");
  panel.joinChapterButton = &start;
  panel.restartChapterButton = &restart;
  panel.resumeChapterButton = &resume;
  // A dot per card under the strip, the current one lit.
  engine::Node& dots = ui.Placed(node, "Page Dots", {0, 1446, W, 32});
  engine::AddRow(dots, engine::CrossAxis::Preferred, {}, 22, engine::ChildAlignment::MiddleCenter);
  engine::Node& dot = context.templates.CreateChild("Page Dot");
  engine::EnsureRectTransform(dot);
  auto& dotSize = dot.AddComponent<engine::LayoutElement>();
  // With the row's spacing of 22, dots stand 48 units apart: three of them take 3 * 26 + 2 * 22 =
  // 122 units, centred under the strip.
  dotSize.minWidth = dotSize.preferredWidth = dotSize.minHeight = dotSize.preferredHeight = 26;
  ui.Disc(dot, "mutedText").SetRaycastEnabled(false);
  panel.pageDots = &dots;
  panel.pageDotTemplate = &dot;
  // The same theme colour as the dot template is drawn in, so a fresh copy already looks like a
  // dot that is not current.
  panel.dotColour = ui.GetTheme().Colour("mutedText");
  panel.currentDotColour = ui.GetTheme().Colour("cream");

  panel.swipeHint =
      &ShowInterfaceText(ui.Text(node, "Hint", {0, 1700, W, 60}, "", "small", "mutedText"),
                         "chaptersSwipeHint")
           .GetNode();

  // The restart confirmation, over the whole panel.
  engine::Node& question = ui.Filled(node, "Restart Question");
  engine::Node& dim = ui.Filled(question, "Restart Question Dim");
  ui.Fill(dim, "dim");
  // The whole dimmed area is a button, so a tap beside the card closes the question and the
  // panel's buttons underneath stay out of reach. The card is made later as a sibling, which puts
  // it and its own buttons above this one.
  auto& dismiss = dim.AddComponent<engine::Button>();
  // The listener may hold the panel by reference because the button lies under the panel's own
  // node.
  dismiss.onClick.AddListener([&panel] { panel.CloseRestartQuestionPanel("background"); });
  engine::Node& card = ui.Placed(question, "Card", {80, 620, 920, 680});
  ui.Fill(card, "panelBackground");
  ShowInterfaceText(ui.Text(card, "Question", {50, 50, 820, 300}, "", "body", "panelText"),
                    "chapterRestartQuestion");
  auto& yes = ShowInterfaceText(ui.Button(card, "Restart Yes Button", {50, 400, 400, 140}, "",
                                          "secondaryButton", "secondaryText"),
                                "chapterRestartYes");
  yes.onClick.AddListener([&panel] { panel.RestartChapter(); });
  auto& no =
      ShowInterfaceText(ui.Button(card, "Restart No Button", {470, 400, 400, 140}, ""), "cancel");
  no.onClick.AddListener([&panel] { panel.CloseRestartQuestionPanel("no_button"); });
  // The question is built in full and then hidden; the panel gets its root node, so one switch
  // shows or hides the dimming and the card together.
  question.SetActive(false);
  panel.restartChapterQuestionPanel = &question;

  context.built.chapterSelect = &panel;
  context.built.startChapterButton = &start.GetNode();
  context.built.restartChapterButton = &restart.GetNode();
  context.built.resumeChapterButton = &resume.GetNode();
  context.built.restartYesButton = &yes.GetNode();
  return panel;
}

UIPanel& BuildChapterComplete(PanelBuildContext& context) {
  const UiBuilder& ui = context.ui;
  engine::Node& node = PanelNode(context);
  // The dimming is a child of its own, made before the card so that it lies beneath it.
  ui.Fill(ui.Filled(node, "Dim"), "dim");
  engine::Node& card = ui.Placed(node, "Card", {80, 560, 920, 800});
  ui.Fill(card, "panelBackground");
  auto& panel = node.AddComponent<ChapterCompletePanel>();
  auto& title = ShowInterfaceText(
      ui.Text(card, "Title", {40, 70, 840, 100}, "", "title", "panelText"), "chapterComplete");
  title.SetBold(true);
  ShowInterfaceText(ui.Text(card, "Text", {60, 200, 800, 160}, "", "body", "panelText"),
                    "chapterCompleteText");
  // Its caption is chosen when the panel is shown.
  auto& next = ui.Button(card, "Next Chapter Button", {100, 420, 720, 140}, "");
  next.onClick.AddListener([&panel] { panel.OpenNextChapter(); });
  auto& quit = ShowInterfaceText(ui.Button(card, "Quit To Menu Button", {100, 600, 720, 140}, "",
                                           "secondaryButton", "secondaryText"),
                                 "toMainMenu");
  quit.onClick.AddListener([&panel] { panel.QuitToMainMenu(); });
  // Unlike the quit button, this one is given no interface text key. The panel gets the caption's
  // label here so that it can set the words itself.
  panel.openNextChapterText = UiBuilder::CaptionOf(next);
  panel.openNextChapterButton = &next.GetNode();
  context.built.chapterComplete = &panel;
  context.built.nextChapterButton = &next.GetNode();
  context.built.quitToMenuButton = &quit.GetNode();
  return panel;
}

// WireStoryManager later finds parts of this tree by name: "Story Place", "Story Column", "Story
// Room", "Text Box" and "Story Blocker". A node renamed or moved here has to be changed there as
// well.
UIPanel& BuildHud(PanelBuildContext& context) {
  const UiBuilder& ui = context.ui;
  // The in-person column, the text box and the choices, spans the screen within the edge margin.
  const float margin = ui.GetTheme().Size("edgeMargin");
  engine::Node& node = PanelNode(context);
  auto& panel = node.AddComponent<HUDPanel>();
  panel.isAScreen = true;

  // Taps anywhere on the scene continue the story; the column's buttons take their own taps.
  engine::Node& input = ui.Filled(node, "In Person Input");
  // The tap area is made first, so the phone, menu and reading buttons added to the panel later
  // lie above it.
  input.AddComponent<engine::InputArea>();
  input.AddComponent<InputTriggerPanel>();
  context.built.inPersonInput = &input;

  // The column rests on the bottom edge over the room kept below it; the story driver gives
  // that room to narration on the backgrounds that ask for it, which then sits on the edge.
  engine::Node& place = input.CreateChild("Story Place");
  // The anchors run along the parent's bottom edge and the pivot is at the node's foot, so the
  // column grows upwards as the fitter raises its height. The width is the parent's less one
  // margin on each side.
  Anchor(place, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-2 * margin, 0});
  place.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
  engine::AddColumn(place, engine::CrossAxis::Stretch, {}, 0, engine::ChildAlignment::LowerCenter);
  engine::Node& column = place.CreateChild("Story Column");
  engine::EnsureRectTransform(column);
  engine::AddColumn(column, engine::CrossAxis::Stretch, {}, 22,
                    engine::ChildAlignment::LowerCenter);
  engine::Node& room = place.CreateChild("Story Room");
  engine::EnsureRectTransform(room);
  // An empty node whose height comes from this minimum alone, so the gap under the column changes
  // with one number. WireStoryManager hands this element to the driver as contentLayoutElement.
  room.AddComponent<engine::LayoutElement>().minHeight = margin;
  // A backing behind the box and its answers, so no sliver of the scene shows between them.
  ui.Fill(column, "textBox").SetRaycastEnabled(false);

  // The speech box: a name tab above the text, on the speaker's side.
  engine::Node& box = column.CreateChild("Text Box");
  engine::EnsureRectTransform(box);
  auto& field = box.AddComponent<InPersonTextField>();
  auto& boxLayout = engine::AddColumn(box, engine::CrossAxis::Preferred);
  field.vlg = &boxLayout;

  engine::Node& holder = box.CreateChild("Name Holder");
  engine::EnsureRectTransform(holder);
  field.characterNameHolder = &holder;
  field.nameBg = &ui.Fill(holder, "speechBox");
  engine::AddRow(holder, engine::CrossAxis::Preferred, {36, 36, 16, 8});
  engine::Node& name = holder.CreateChild("Name");
  engine::EnsureRectTransform(name);
  field.characterNameText =
      &ui.TextOn(name, "", "speaker", "speechText", engine::TextAlignment::Left);
  field.characterNameText->SetBold(true);
  // A long name widens the tab and does not break into a second line.
  field.characterNameText->SetWrapping(false);
  engine::Node& arrow = holder.CreateChild("Arrow");
  // Kept out of the row, which would otherwise place it beside the name. Anchor makes it a strip 6
  // units high, as wide as the tab, with its top on the tab's lower edge.
  arrow.AddComponent<engine::LayoutElement>().ignoreLayout = true;
  Anchor(arrow, {0, 1}, {1, 1}, {0.5f, 0}, {0, 0}, {0, 6});
  field.nameBubbleArrow = &ui.Fill(arrow, "brick");

  engine::Node& content = box.CreateChild("Content Bg");
  engine::EnsureRectTransform(content);
  field.contentBg = &ui.Fill(content, "speechBox");
  auto& contentSize = content.AddComponent<engine::LayoutElement>();
  // The box's column uses the preferred width of its children and does not stretch them, so the
  // text's background has to state the full width itself. It equals the width of the story place:
  // W less two margins.
  contentSize.minWidth = contentSize.preferredWidth = W - 2 * margin;
  // A floor only: a short line still gets a background 150 high, and longer text makes it taller.
  contentSize.minHeight = 150;
  engine::AddColumn(content, engine::CrossAxis::Stretch, {40, 40, 30, 34});
  engine::Node& text = content.CreateChild("Content");
  engine::EnsureRectTransform(text);
  field.contentText = &ui.TextOn(text, "", "body", "speechText", engine::TextAlignment::Left);
  field.contentText->SetLineSpacing(1.1f);
  // The line is fully shown and a tap goes on: a small mark in the corner.
  engine::Node& mark = content.CreateChild("Continue Mark");
  // Outside the layout, so the mark does not take up a row under the text. It sits 16 units in
  // from the right edge and 8 up from the bottom.
  mark.AddComponent<engine::LayoutElement>().ignoreLayout = true;
  Anchor(mark, {1, 1}, {1, 1}, {1, 1}, {-16, -8}, {44, 44});
  ui.TextOn(mark, "▼", "small", "brick").SetRaycastEnabled(false);
  mark.SetActive(false);
  // The component sits on the box, not on the mark, which starts inactive. WireStoryManager finds
  // it there and gives it the driver.
  box.AddComponent<ContinueMark>().mark = &mark;
  box.SetActive(false);

  // The HUD's own buttons, above the scene: the phone's mirrors the menu's at the top left.
  const engine::Rect menu = MenuButtonRect(ui.GetTheme());
  // Mirrors the menu button across the screen's middle: if that one is 180 wide at x = W - 200,
  // the phone gets x = 20, and both keep 20 units from their edge.
  auto& phone = ShowInterfaceText(
      ui.Button(node, "Phone Button", {W - menu.x - menu.width, menu.y, menu.width, menu.height},
                "", "secondaryButton", "secondaryText"),
      "hudPhone");
  phone.GetNode().AddComponent<OpenPanelByTypeButton>(UIPanelType::McPhonePanel);
  BuildMenuButton(ui, node, "HUD Options Button");
  // Put on the panel's own node, which WireReadingMarks is later given as the parent of the input
  // node.
  BuildReadingMarks(ui, node);

  // Holds taps back while a line or the choices fade in.
  engine::Node& blocker = ui.Filled(node, "Story Blocker");
  // A clear image draws nothing but still catches taps. Being made last, it also covers the HUD's
  // buttons while it is active.
  blocker.AddComponent<engine::Image>().SetColor(engine::Color::Clear());
  blocker.SetActive(false);
  panel.blocker = &blocker;
  return panel;
}

// Runs after BuildHud, which sets the input node looked up here. Without that node the text box,
// blocker and reading marks are left unwired, but the colours, the margin and the choice template
// are still set.
void WireStoryManager(PanelBuildContext& context, StoryManager& driver) {
  const UiBuilder& ui = context.ui;
  const Theme& theme = ui.GetTheme();
  engine::Node* hud = context.built.inPersonInput.Get();
  engine::Node* column = hud ? hud->Find("Story Place/Story Column") : nullptr;
  if (column) {
    driver.settings.contentRoot = column;
    // Once the column is found, the room and the text box are used without a check, so BuildHud
    // has to go on making them together with it.
    driver.settings.contentLayoutElement =
        hud->Find("Story Place/Story Room")->GetComponent<engine::LayoutElement>();
    engine::Node* box = column->Find("Text Box");
    driver.settings.textBox = box->GetComponent<InPersonTextField>();
    if (auto* mark = box->GetComponent<ContinueMark>()) mark->driver = &driver;
  }
  // Despite its name, `hud` is the input node. The blocker and the reading marks belong to its
  // parent, the HUD panel's node.
  if (hud && hud->Parent()) {
    driver.settings.blocker = hud->Parent()->Find("Story Blocker");
    WireReadingMarks(*hud->Parent(), driver);
  }
  driver.settings.premiumChoiceTextColor = theme.Colour("specialChoiceText");
  driver.settings.premiumChoiceColor = theme.Colour("specialChoiceButton");
  // The special answers' picture, when the content has one (icon "specialChoice"); without it
  // they show in the theme's special colours.
  if (const std::string path = theme.Icon("specialChoice"); !path.empty()) {
    // When the picture cannot be loaded, the sprite setting is left as it was, just as with an
    // empty path.
    if (auto picture = engine::Resources::TryLoad<engine::PictureRef>(path))
      driver.settings.premiumChoiceButtonSprite = *picture;
  }
  // Ordinary lines keep the margin below the column.
  driver.settings.initialMinHeight = static_cast<int>(theme.Size("edgeMargin"));

  // The choice button the driver copies for each answer.
  engine::Node& button = context.templates.CreateChild("Choice Button");
  engine::EnsureRectTransform(button);
  auto& background = ui.Fill(button, "choiceButton");
  button.AddComponent<engine::Button>();
  auto& size = button.AddComponent<engine::LayoutElement>();
  // A floor, not a fixed height: an answer that wraps onto more lines makes its button taller,
  // with 26 units of padding above and below the text.
  size.minHeight = 120;
  engine::AddColumn(button, engine::CrossAxis::Stretch, {44, 44, 26, 26}, 0,
                    engine::ChildAlignment::MiddleCenter);
  engine::Node& label = button.CreateChild("Text");
  engine::EnsureRectTransform(label);
  auto& caption = ui.TextOn(label, "", "choice", "choiceText");
  caption.SetBold(true);
  auto& choice = button.AddComponent<ChoiceButton>();
  choice.choiceBg = &background;
  // SelfVoicing reads the answers aloud through this label, and it skips a button that has none.
  choice.choiceText = &caption;
  driver.settings.choiceButtonTemplate = &button;
}

}  // namespace game
