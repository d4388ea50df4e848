/*
 * Builds part of the interface in code: the cutscene, ending and story log panels, plus the nodes
 * for the log holder and the sound system. Each panel node is created inactive, filled with
 * children through UiBuilder, and has its component's pointers and button callbacks wired to those
 * children. The cutscenes and ending pictures come from JSON resources that may be missing.
 * BuildLogHolder takes the panel made by BuildStoryLogPanel, so the log panel has to be built
 * first for the lines to land in it.
 */
#include "game/presentation/stage_panels.hpp"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/presentation/character_records.hpp"
#include "game/presentation/cutscene_panel.hpp"
#include "game/presentation/cutscene_preset.hpp"
#include "game/presentation/ending_panel.hpp"
#include "game/sound/sound_system_behaviour.hpp"
#include "game/storylog/log_holder.hpp"
#include "game/storylog/story_log_line_holder.hpp"
#include "game/storylog/story_log_panel.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/panel_back_button.hpp"
#include "game/ui/ui_builder.hpp"

namespace game {
namespace {

constexpr float W = engine::Canvas::ReferenceWidth;
constexpr float H = engine::Canvas::ReferenceHeight;
constexpr float kLogMargin = 48.0f;

// The node is inactive before any component is added, so the start-up code of those components
// waits until the panel is first shown.
engine::Node& HiddenPanelNode(engine::Node& parent, const UiBuilder& ui, std::string name) {
  engine::Node& node = ui.Filled(parent, std::move(name));
  node.SetActive(false);
  return node;
}

// The pictures of "Endings/Endings Container" by ending id, and the first of them.
struct EndingPictures {
  std::map<std::string, engine::PictureRef> byId;
  // The values are interface text keys, not the titles themselves; an ending without a title has
  // no entry.
  std::map<std::string, std::string> titleKeys;
  engine::PictureRef first;
};

// A missing record or a list of the wrong shape gives an empty result, while unusable entries are
// skipped one by one, so one bad ending does not lose the others.
EndingPictures LoadEndingPictures() {
  EndingPictures loaded;
  const auto json = engine::Resources::Load<nlohmann::json>("Endings/Endings Container");
  if (!json) return loaded;
  const auto list = json->find("endingsList");
  if (list == json->end() || !list->is_array()) return loaded;
  for (const auto& ending : *list) {
    if (!ending.is_object()) continue;
    const auto id = ending.find("endingId");
    const auto picture = ending.find("picture");
    // Without a picture the whole entry is skipped, its title included.
    if (picture == ending.end() || !picture->is_string()) continue;
    engine::PictureRef resolved = ResolvePicture(picture->get<std::string>());
    // An entry without an id can still supply the first picture, which BuildEndingPanel shows
    // until a request names an ending.
    if (loaded.first.Empty()) loaded.first = resolved;
    if (id != ending.end() && id->is_string()) {
      // emplace keeps what is already there, so of two entries with the same id the first picture
      // wins.
      loaded.byId.emplace(id->get<std::string>(), resolved);
      if (const auto title = ending.find("title"); title != ending.end() && title->is_string())
        loaded.titleKeys.emplace(id->get<std::string>(), title->get<std::string>());
    }
  }
  return loaded;
}

engine::Label& WrappedText(const UiBuilder& ui, engine::Node& parent, std::string name,
                           std::string_view size, std::string_view colour) {
  engine::Node& node = parent.CreateChild(std::move(name));
  engine::EnsureRectTransform(node);
  auto& label = ui.TextOn(node, "", size, colour, engine::TextAlignment::Left);
  label.SetWrapping(true);
  return label;
}

// A line template of the log: a column with an optional name above the text.
engine::Node& LineTemplate(const UiBuilder& ui, engine::Node& parent, std::string name,
                           bool withName, std::string_view textColour, bool italic, bool bold) {
  engine::Node& line = parent.CreateChild(std::move(name));
  engine::EnsureRectTransform(line);
  engine::AddColumn(line, engine::CrossAxis::Stretch, {}, 6.0f);
  auto& holder = line.AddComponent<StoryLogLineHolder>();
  if (withName) {
    holder.nameText = &WrappedText(ui, line, "Name", "speaker", "speakerName");
    holder.nameText->SetBold(true);
    // The name label's own node serves as the name holder, so the name can be hidden apart from
    // the text below it.
    holder.nameTextHolder = &holder.nameText->GetNode();
  }
  holder.lineText = &WrappedText(ui, line, "Text", "body", textColour);
  holder.lineText->SetItalic(italic);
  holder.lineText->SetBold(bold);
  return line;
}

}  // namespace

CutscenePanel& BuildCutscenePanel(engine::Node& parent, const UiBuilder& ui) {
  engine::Node& node = HiddenPanelNode(parent, ui, "Cutscene Panel");
  ui.Fill(node, "night");
  auto& panel = node.AddComponent<CutscenePanel>();
  // This is null when the record is missing; ShowPanel then logs the tag as not found and the
  // continue button still comes.
  panel.cutscenesContainer = CutscenesContainer::Load("Cutscenes/Cutscenes Container");
  panel.cutsceneRoot = &ui.Filled(node, "Cutscene Root");
  auto& next =
      ShowInterfaceText(ui.Button(node, "Cutscene Continue Button", {290, H - 230, 500, 130}, ""),
                        "cutsceneContinue");
  // The callback keeps a reference to the panel, so the panel must live as long as the button,
  // which is a child of the panel's node.
  next.onClick.AddListener([&panel] { panel.ContinueStory(); });
  panel.continueButton = &next.GetNode();
  // ShowContinueAfterPause turns the button on, and ShowPanel hides it again for the next
  // cutscene.
  panel.continueButton->SetActive(false);
  // Over the pictures: the cutscene's caption on a band at the top, and at the bottom a bar that
  // fills while the continue button is on its way.
  engine::Node& band = ui.Placed(node, "Cutscene Caption", {0, 120, W, 130});
  ui.Fill(band, "dim").SetRaycastEnabled(false);
  panel.captionText = &ui.TextOn(ui.Filled(band, "Caption Text"), "", "title", "cream");
  panel.captionText->SetVerticalAlignment(engine::VerticalAlignment::Middle);
  panel.captionText->SetBold(true);
  band.SetActive(false);
  // The bar lies within the button's place: x 340 to 740 inside 290 to 790, and y H - 180 to H -
  // 168 inside H - 230 to H - 100. They take turns there, since the bar is hidden just before the
  // button appears.
  engine::Node& bar = ui.Placed(node, "Cutscene Pause Bar", {340, H - 180, 400, 12});
  ui.Fill(bar, "dim").SetRaycastEnabled(false);
  engine::Node& fill = ui.Filled(bar, "Fill");
  ui.Fill(fill, "cream").SetRaycastEnabled(false);
  // FillPauseBar moves this rect's anchors, so the fill's width is a share of the track and not a
  // fixed size.
  panel.pauseBarFill = &engine::EnsureRectTransform(fill);
  bar.SetActive(false);
  panel.pauseBar = &bar;
  return panel;
}

EndingPanel& BuildEndingPanel(engine::Node& parent, const UiBuilder& ui) {
  engine::Node& node = HiddenPanelNode(parent, ui, "Ending Panel");
  ui.Fill(node, "night");
  engine::Node& pictureNode = ui.Filled(node, "Ending Picture");
  auto& picture = pictureNode.AddComponent<engine::Image>();
  picture.SetRaycastEnabled(false);
  EndingPictures endings = LoadEndingPictures();
  // With no picture to start from, the image is made transparent so that the fill behind it shows.
  if (!endings.first.Empty())
    picture.SetPicture(endings.first);
  else
    picture.SetColor(engine::Color::Clear());

  auto& panel = node.AddComponent<EndingPanel>();
  panel.endingPicture = &picture;
  panel.pictures = std::move(endings.byId);
  panel.titleKeys = std::move(endings.titleKeys);
  // The ending's title on a band across the top.
  engine::Node& band = ui.Placed(node, "Ending Title", {0, 60, W, 140});
  ui.Fill(band, "dim").SetRaycastEnabled(false);
  panel.titleText = &ui.TextOn(ui.Filled(band, "Title Text"), "", "title", "cream");
  panel.titleText->SetVerticalAlignment(engine::VerticalAlignment::Middle);
  panel.titleText->SetBold(true);
  // The band stays hidden until ShowPanel finds a title for the requested ending.
  band.SetActive(false);
  // The card ends at y 1600 (1190 + 410), which leaves 60 units above the buttons at 1660.
  engine::Node& card = ui.Placed(node, "Content", {60, 1190, W - 120, 410});
  ui.Fill(card, "textBox").SetRaycastEnabled(false);
  engine::AddColumn(card, engine::CrossAxis::Stretch, {40, 40, 40, 40}, 0,
                    engine::ChildAlignment::MiddleCenter);
  panel.contentRoot = &card;
  panel.contentText = &WrappedText(ui, card, "Text", "body", "textBoxText");
  panel.contentText->SetAlignment(engine::TextAlignment::Center);

  // The three buttons share the row at y 1660. Next covers x 290 to 790 and overlaps both replay
  // (80 to 520) and menu (560 to 1000), so it must not be shown together with them.
  auto& next = ShowInterfaceText(ui.Button(node, "Ending Next Button", {290, 1660, 500, 130}, ""),
                                 "endingNext");
  next.onClick.AddListener([&panel] { panel.GetNextText(); });
  auto& restart = ShowInterfaceText(ui.Button(node, "Ending Replay Button", {80, 1660, 440, 130},
                                              "", "secondaryButton", "secondaryText"),
                                    "endingRestart");
  restart.onClick.AddListener([&panel] { panel.RestartChapter(); });
  auto& menu = ShowInterfaceText(ui.Button(node, "Ending Menu Button", {560, 1660, 440, 130}, ""),
                                 "endingToMenu");
  menu.onClick.AddListener([&panel] { panel.QuitToMenu(); });
  panel.getNextTextButton = &next.GetNode();
  panel.restartChapterButton = &restart.GetNode();
  panel.quitToMenuButton = &menu.GetNode();
  // The panel starts with the next button alone; OnSendEndingText switches to the other two once
  // the chapter is complete.
  panel.restartChapterButton->SetActive(false);
  panel.quitToMenuButton->SetActive(false);
  // Built hidden: it must hear the ending's lines before it is first shown.
  panel.Subscribe();
  return panel;
}

StoryLogPanel& BuildStoryLogPanel(engine::Node& parent, const UiBuilder& ui) {
  engine::Node& node = HiddenPanelNode(parent, ui, "Story Log Panel");
  ui.Fill(node, "panelBackground");
  auto& panel = node.AddComponent<StoryLogPanel>();

  ShowInterfaceText(ui.Text(node, "Title", {250, 60, W - 500, 110}, "", "title", "panelText"),
                    "storyLogTitle")
      .SetVerticalAlignment(engine::VerticalAlignment::Middle);
  auto& back = ui.BackButton(node, "Story Log Back Button", {24, 65});
  back.GetNode().AddComponent<PanelBackButton>(UIPanelType::McPhonePanel);

  // The viewport takes everything below the title: it starts at 200 and is H - 200 high, so it
  // ends at the bottom edge.
  engine::Node& viewport = ui.Placed(node, "Log Scroll", {0, 200, W, H - 200});
  viewport.AddComponent<engine::RectMask>();
  ui.Fill(viewport, "panelBackground");
  auto& scroll = viewport.AddComponent<engine::ScrollView>();
  engine::Node& content = viewport.CreateChild("Content");
  auto& contentRect = engine::EnsureRectTransform(content);
  // Both anchors and the pivot sit at y 0, so the content is as wide as the viewport and grows
  // away from that one edge as lines are added.
  contentRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  contentRect.SetPivot({0.5f, 0.0f});
  contentRect.SetSizeDelta({0.0f, 0.0f});
  engine::AddColumn(content, engine::CrossAxis::Stretch, {kLogMargin, kLogMargin, 24.0f, 80.0f},
                    34.0f);
  // The height follows the column's preferred height, so the zero size set above is only a start
  // and the scroll range keeps up with the lines.
  content.AddComponent<engine::ContentSizeFitter>().verticalFit = engine::FitMode::PreferredSize;
  scroll.content = &contentRect;
  scroll.movement = engine::ScrollMovement::Elastic;
  panel.logScroll = &scroll;
  panel.contentCanvasGroup = &content.AddComponent<engine::OpacityGroup>();
  panel.contentRectTransform = &contentRect;

  // Only this parent is switched off: the templates stay hidden under it while their own active
  // flags remain on for the copies.
  engine::Node& templates = node.CreateChild("Line Templates");
  templates.SetActive(false);
  // BuildLogHolder finds these three nodes by path, so the names here and there must stay the
  // same.
  LineTemplate(ui, templates, "Speaker Line", true, "panelText", false, false);
  LineTemplate(ui, templates, "Narrator Line", false, "panelText", true, false);
  LineTemplate(ui, templates, "Choice Line", false, "teal", false, true);
  return panel;
}

LogHolder& BuildLogHolder(engine::Node& parent, StoryLogPanel* panel) {
  engine::Node& node = parent.CreateChild("Story Log Holder");
  // The node stays inactive until the settings are filled, so the holder's start-up code finds
  // them ready when the node is activated at the end.
  node.SetActive(false);
  auto& holder = node.AddComponent<LogHolder>();
  if (panel && panel->contentRectTransform) {
    // The lines go under the panel's scroll content, so the holder sits on its own node but writes
    // into the panel's tree.
    holder.settings.storyLinesRoot = &panel->contentRectTransform->GetNode();
    holder.settings.logScroll = panel->logScroll;
    holder.settings.speakerLineTemplate = panel->GetNode().Find("Line Templates/Speaker Line");
    holder.settings.narratorLineTemplate = panel->GetNode().Find("Line Templates/Narrator Line");
    holder.settings.choiceLineTemplate = panel->GetNode().Find("Line Templates/Choice Line");
  } else {
    // Without a panel the lines still get a root, a hidden one; the scroll view and the templates
    // are not set in this case.
    engine::Node& column = node.CreateChild("Story Lines");
    column.SetActive(false);
    holder.settings.storyLinesRoot = &column;
  }
  node.SetActive(true);
  return holder;
}

SoundSystemBehaviour& BuildSoundSystem(engine::Node& parent) {
  engine::Node& node = parent.CreateChild("Sound System Behaviour");
  // As in BuildLogHolder, the settings must be in place before the node is activated.
  node.SetActive(false);
  auto& sound = node.AddComponent<SoundSystemBehaviour>();
  sound.settings.soundsList = SoundsListSO::Load();
  // The delay comes from the loaded list, so it has to be copied after Load.
  sound.settings.audioSwapDelay = sound.settings.soundsList.audioSwapDelay;
  node.SetActive(true);
  return sound;
}

}  // namespace game
