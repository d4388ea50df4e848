/*
 * Builds the UI panels in code: nodes at fixed coordinates, texts tied to interface keys, and
 * buttons that call a method of their panel or carry a component that acts on a tap.
 * BuildPanelInSlot is the way in: it stores the wanted type in the shared context, then lets a
 * registered factory or the given fallback make the panel. The fallbacks take their node from
 * PanelNode, which names it after that type and hides it, so that a half-built panel does not
 * start running. What other code needs later is stored in the panel's own fields or in
 * `context.built`.
 */
#include "game/scene/panel_builders.hpp"

#include <cctype>
#include <string>

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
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
#include "game/blog/blog_button.hpp"
#include "game/messenger/chat_list_panels.hpp"
#include "game/scene/display_options_builder.hpp"
#include "game/scene/reading_options_builder.hpp"
#include "game/ui/back_key.hpp"
#include "game/ui/change_game_state_by_type_button.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/menu_panels.hpp"
#include "game/ui/open_panel_by_type_button.hpp"
#include "game/ui/panel_back_button.hpp"
#include "game/ui/scene_slots.hpp"
#include "game/ui/ui_panel_type_name.hpp"

namespace game {
namespace {

// Rects are given as x, y, width and height in the canvas's reference units, with y growing
// downwards. A rect with x 0 and width W spans the screen.
constexpr float W = engine::Canvas::ReferenceWidth;

// `screen` is true for the panels that fill the screen with their own background (story, main
// menu, loading) and false for the cards and the phone, which lie over something else.
template <class T>
T& AddPanel(engine::Node& node, bool screen) {
  T& panel = node.AddComponent<T>();
  panel.isAScreen = screen;
  return panel;
}

// A dimmed full-screen backdrop (it also keeps taps from reaching the screen beneath) and a
// card in the panel colour.
engine::Node& Card(PanelBuildContext& context, engine::Node& panel, const engine::Rect& rect) {
  // The dim has to be created before the card: later siblings draw on top, so the other way round
  // it would cover the card and take its taps.
  context.ui.Fill(context.ui.Filled(panel, "Dim"), "dim");
  engine::Node& card = context.ui.Placed(panel, "Card", rect);
  context.ui.Fill(card, "panelBackground");
  return card;
}

// Returns the same button so that calls can be chained. The handlers passed in capture their panel
// or BackKey by reference, which works because the button sits beneath the node that carries that
// component.
template <class Handler>
engine::Button& Bind(engine::Button& button, Handler handler) {
  button.onClick.AddListener(std::move(handler));
  return button;
}

// The town at dusk across the top of the splash and the main menu (nothing when it is missing).
void KeyArt(const UiBuilder& ui, engine::Node& node) {
  engine::Image& art = ui.Icon(node, "Key Art", {0, 0, W, 1000}, "keyArt");
  art.SetCropToFill(true);
}

}  // namespace

std::string PanelNodeName(UIPanelType type) {
  // Words of the type's name: "HUDScreen" gives "HUD Screen", "McPhonePanel" "Mc Phone Panel".
  const std::string_view name = ToString(type);
  std::string spaced;
  for (size_t i = 0; i < name.size(); ++i) {
    // Past the end counts as "not a capital". The cast is needed because std::isupper is undefined
    // for negative char values.
    const auto upper = [&](size_t at) {
      return at < name.size() && std::isupper(static_cast<unsigned char>(name[at]));
    };
    // A capital starts a word after a small letter, or when it follows a capital and a small
    // letter comes next. In "HUDScreen" the D is followed by a capital and stays, while the S
    // comes before "c" and gets the space. The test of i + 1 against the size keeps capitals at
    // the end together: without it "MainHUD" would become "Main HU D".
    if (i > 0 && upper(i) && (!upper(i - 1) || (i + 1 < name.size() && !upper(i + 1))))
      spaced += ' ';
    spaced += name[i];
  }
  return spaced;
}

// Relies on `context.type`, which BuildPanelInSlot sets just before it calls a fallback. Called
// without that step, the node would get the name of whichever panel was built before.
engine::Node& PanelNode(PanelBuildContext& context) {
  engine::Node& node = context.ui.Filled(context.root, PanelNodeName(context.type));
  // Hidden while it is built: the panels' creation steps run at their first show.
  node.SetActive(false);
  return node;
}

// Whichever way the panel is made, its type is set and its node hidden here, so a builder need not
// set panelType itself. A factory gets the scene, the root and the UI builder but not `built`, so
// it does not fill handles such as resumeButton as the fallback would.
UIPanel& BuildPanelInSlot(PanelBuildContext& context, UIPanelType type,
                          UIPanel& (*fallback)(PanelBuildContext&)) {
  context.type = type;
  UIPanel* panel = nullptr;
  if (const PanelFactory* factory = SceneSlots::PanelFactoryFor(type)) {
    PanelSlotContext slot{context.scene, context.root, context.ui};
    panel = &(*factory)(slot);
  } else {
    panel = &fallback(context);
  }
  panel->panelType = type;
  // PanelNode has already hidden a fallback's node; this also covers a factory that leaves its
  // node active.
  panel->GetNode().SetActive(false);
  return *panel;
}

UIPanel& BuildStoryScreen(PanelBuildContext& context) {
  const UiBuilder& ui = context.ui;
  engine::Node& node = PanelNode(context);
  ui.Fill(node, "menuBackground");
  KeyArt(ui, node);
  // The title is a name and is given as it stands, while the subtitle below goes through an
  // interface key.
  auto& title = ui.Text(node, "Title", {0, 1040, W, 170}, "Parlowen", "huge", "cream");
  title.SetBold(true);
  ShowInterfaceText(ui.Text(node, "Subtitle", {0, 1220, W, 60}, "", "body", "lamp"),
                    "gameSubtitle");
  return AddPanel<StoryScreen>(node, true);
}

UIPanel& BuildHelloThere(PanelBuildContext& context) {
  const UiBuilder& ui = context.ui;
  engine::Node& node = PanelNode(context);
  engine::Node& card = Card(context, node, {80, 460, 920, 1000});
  auto& title = ShowInterfaceText(
      ui.Text(card, "Title", {40, 60, 840, 90}, "", "title", "panelText"), "greetingTitle");
  title.SetBold(true);
  ShowInterfaceText(ui.Text(card, "Text", {60, 190, 800, 520}, "", "body", "panelText"),
                    "greetingText");
  // Added before the button because the button's handler needs the panel to refer to.
  auto& panel = AddPanel<HelloTherePanel>(node, false);
  auto& next = ShowInterfaceText(ui.Button(card, "Hello Next Button", {140, 800, 640, 130}, ""),
                                 "greetingButton");
  Bind(next, [&panel] { panel.GoNext(); });
  context.built.helloNextButton = &next.GetNode();
  return panel;
}

UIPanel& BuildMainMenu(PanelBuildContext& context) {
  const UiBuilder& ui = context.ui;
  engine::Node& node = PanelNode(context);
  ui.Fill(node, "menuBackground");
  KeyArt(ui, node);
  auto& title = ui.Text(node, "Title", {0, 880, W, 170}, "Parlowen", "huge", "cream");
  title.SetBold(true);
  ShowInterfaceText(ui.Text(node, "Subtitle", {0, 1050, W, 60}, "", "body", "lamp"),
                    "gameSubtitle");
  auto& panel = AddPanel<MainMenuPanel>(node, true);

  // A column, so that the others close up when there is no save to resume; it ends above the
  // bottom of the cards opened over the menu (options, credits), so none of it peeks out beneath.
  constexpr float kButtonHeight = 120;
  constexpr float kButtonGap = 20;
  // Four buttons and three gaps make 4 * 120 + 3 * 20 = 540, so the column runs from 1170 to 1710.
  // The options card ends at 170 + 1590 = 1760 and the credits card at 200 + 1520 = 1720, so both
  // cover it. A fifth button would bring the end to 1850 and show beneath them.
  engine::Node& column =
      ui.Placed(node, "Menu Buttons", {160, 1170, 760, 4 * kButtonHeight + 3 * kButtonGap});
  auto& stack = engine::AddColumn(column, engine::CrossAxis::Stretch, {}, kButtonGap);
  // The column stretches the buttons across its width but leaves their height alone, so they keep
  // the 120 from their own rect.
  stack.controlChildHeight = false;
  const engine::Rect button{0, 0, 760, kButtonHeight};
  // The two ways into the story in the primary colour, the rest in the secondary one.
  auto& resume = ShowInterfaceText(ui.Button(column, "Resume Button", button, ""), "menuContinue");
  // Unlike the other three buttons, this one gets no action here. The panel receives both the
  // button and its node, and hiding the node is what lets the column close up.
  panel.resumeButtonObject = &resume.GetNode();
  panel.resumeButton = &resume;
  context.built.resumeButton = &resume.GetNode();
  auto& chapters =
      ShowInterfaceText(ui.Button(column, "Chapters Button", button, ""), "menuChapters");
  chapters.GetNode().AddComponent<ChangeGameStateByTypeButton>(GameState::PreGame);
  context.built.chaptersButton = &chapters.GetNode();
  auto& options = ShowInterfaceText(
      ui.Button(column, "Options Button", button, "", "secondaryButton", "secondaryText"),
      "menuOptions");
  options.GetNode().AddComponent<OpenPanelByTypeButton>(UIPanelType::MenuOptionsPanel);
  auto& credits = ShowInterfaceText(
      ui.Button(column, "Credits Button", button, "", "secondaryButton", "secondaryText"),
      "menuCredits");
  credits.GetNode().AddComponent<OpenPanelByTypeButton>(UIPanelType::CreditsPanel);
  return panel;
}

UIPanel& BuildOptions(PanelBuildContext& context) {
  const UiBuilder& ui = context.ui;
  engine::Node& node = PanelNode(context);
  engine::Node& card = Card(context, node, {60, 170, 960, 1590});
  auto& panel = AddPanel<OptionsPanel>(node, false);
  auto& title = ShowInterfaceText(
      ui.Text(card, "Title", {40, 50, 880, 90}, "", "title", "panelText"), "optionsTitle");
  title.SetBold(true);

  // Makes two buttons on the same rect, one for each state of a setting. Both call the same
  // `change` method, so whichever is showing flips the setting. The two nodes go back through
  // onObject and offObject so that the panel can show one and hide the other; until it does, both
  // are active and the Off button, made later, lies on top.
  const auto togglePair = [&](float y, const char* captionKey, const char* onName,
                              const char* offName, engine::Node*& onObject,
                              engine::Node*& offObject, void (OptionsPanel::*change)()) {
    ShowInterfaceText(ui.Text(card, std::string(onName) + " Label", {60, y, 480, 120}, "", "body",
                              "panelText", engine::TextAlignment::Left),
                      captionKey)
        .SetVerticalAlignment(engine::VerticalAlignment::Middle);
    auto& on = ShowInterfaceText(
        ui.Button(card, onName, {580, y, 320, 120}, "", "toggleOn", "primaryText"), "optionsOn");
    auto& off = ShowInterfaceText(
        ui.Button(card, offName, {580, y, 320, 120}, "", "toggleOff", "primaryText"), "optionsOff");
    // `change` is captured by value because it is a parameter of togglePair and gone by the time
    // of the tap; the panel itself lives on with its node.
    Bind(on, [&panel, change] { (panel.*change)(); });
    Bind(off, [&panel, change] { (panel.*change)(); });
    onObject = &on.GetNode();
    offObject = &off.GetNode();
  };
  ShowInterfaceText(ui.Text(card, "Language Label", {60, 170, 480, 120}, "", "body", "panelText",
                            engine::TextAlignment::Left),
                    "optionsLanguage")
      .SetVerticalAlignment(engine::VerticalAlignment::Middle);
  Bind(ShowInterfaceText(
           ui.Button(card, "Language Button", {580, 170, 320, 120}, "", "toggleOn", "primaryText"),
           "languageName"),
       [&panel] { panel.ChangeLanguage(); });
  // The rows keep a step of 140: language at 170, sound at 310, notifications at 450, and the two
  // buttons that open further pages share the row at 590.
  togglePair(310, "optionsSound", "Sound On", "Sound Off", panel.soundEnableToggle,
             panel.soundDisableToggle, &OptionsPanel::ChangeSoundEnableState);
  togglePair(450, "optionsNotifications", "Notifications On", "Notifications Off",
             panel.pushNotificationsEnableToggle, panel.pushNotificationsDisableToggle,
             &OptionsPanel::ChangePushNotificationsState);

  ShowInterfaceText(ui.Text(card, "Social Label", {60, 730, 840, 60}, "", "body", "panelText",
                            engine::TextAlignment::Left),
                    "optionsFollowUs");
  Bind(ui.Button(card, "Facebook Button", {60, 810, 410, 110}, "Facebook", "ink", "cream"),
       [&panel] { panel.OpenFbLink(); });
  Bind(ui.Button(card, "Twitter Button", {490, 810, 410, 110}, "Twitter", "ink", "cream"),
       [&panel] { panel.OpenTwitterLink(); });
  Bind(ShowInterfaceText(ui.Button(card, "VK Button", {60, 940, 410, 110}, "", "ink", "cream"),
                         "socialVk"),
       [&panel] { panel.OpenVkLink(); });
  Bind(ui.Button(card, "Telegram Button", {490, 940, 410, 110}, "Telegram", "ink", "cream"),
       [&panel] { panel.OpenTelegramLink(); });

  auto& exit = ShowInterfaceText(ui.Button(card, "Exit To Menu Button", {60, 1090, 840, 130}, "",
                                           "secondaryButton", "secondaryText"),
                                 "toMainMenu");
  Bind(exit, [&panel] { panel.BackToMenu(); });
  panel.exitToMainMenuButton = &exit.GetNode();

  auto& close =
      ShowInterfaceText(ui.Button(card, "Options Close Button", {60, 1240, 840, 130}, ""), "close");
  close.GetNode().AddComponent<PanelBackButton>(UIPanelType::Default);

  // This line and the player id below start empty; the panel reaches them through these pointers
  // to fill them in.
  panel.versionText = &ui.Text(card, "Version Text", {60, 1400, 400, 50}, "", "small", "mutedText",
                               engine::TextAlignment::Left);
  panel.playerIdText = &ui.Text(card, "Player Id Text", {60, 1460, 840, 50}, "", "small",
                                "mutedText", engine::TextAlignment::Left);
  // The two calls each add a button and a page to the card, so the page made first would lie
  // beneath the button made second unless it were raised afterwards. Other controls of the card
  // belong above this line, or they would lie over the reading page.
  engine::Node& display = BuildDisplayOptions(ui, card, {490, 590, 410, 120});
  BuildReadingOptions(ui, card, {60, 590, 410, 120});
  // Each page lies over the whole card, over the other page's button too.
  display.SetAsLastSibling();

  // A social page with no address yet: a placeholder over the options, closed by a tap on it.
  engine::Node& placeholder = ui.Filled(node, "Social Placeholder");
  ui.Fill(placeholder, "dim");
  // The whole backdrop is a button, so a tap beside the small card closes the placeholder too. As
  // a later child than the options card, it also covers that card's buttons while it is open.
  Bind(placeholder.AddComponent<engine::Button>(), [&panel] { panel.CloseSocialPlaceholder(); });
  engine::Node& page = ui.Placed(placeholder, "Card", {120, 700, 840, 520});
  ui.Fill(page, "panelBackground");
  auto& soon = ShowInterfaceText(ui.Text(page, "Text", {50, 60, 740, 240}, "", "body", "panelText"),
                                 "comingSoon");
  soon.SetWrapping(true);
  ShowInterfaceText(ui.Button(page, "Social Placeholder Close Button", {50, 340, 740, 130}, ""),
                    "close")
      .onClick.AddListener([&panel] { panel.CloseSocialPlaceholder(); });
  placeholder.SetActive(false);
  panel.socialPlaceholder = &placeholder;
  return panel;
}

UIPanel& BuildCredits(PanelBuildContext& context) {
  const UiBuilder& ui = context.ui;
  engine::Node& node = PanelNode(context);
  engine::Node& card = Card(context, node, {60, 200, 960, 1520});
  auto& panel = AddPanel<CreditsPanel>(node, false);
  auto& title = ShowInterfaceText(
      ui.Text(card, "Title", {40, 40, 880, 90}, "", "title", "panelText"), "creditsTitle");
  title.SetBold(true);

  // The viewport is the fixed window that clips, and the content beneath it is what the scroll
  // view moves. The mask, the fitter and the column work together: without the mask the text would
  // run over the title and the close button.
  engine::Node& viewport = ui.Placed(card, "Credits View", {40, 160, 880, 1120});
  viewport.AddComponent<engine::RectMask>();
  ui.Fill(viewport, "panelBackground");
  auto& scroll = viewport.AddComponent<engine::ScrollView>();
  engine::Node& content = ui.Placed(viewport, "Credits Content", {0, 0, 880, 1120});
  // The content's height of 1120 is only a start: the fitter replaces it with the height the text
  // needs. If it stayed at 1120, the same as the viewport, there would be nothing to scroll.
  auto& fitter = content.AddComponent<engine::ContentSizeFitter>();
  fitter.verticalFit = engine::FitMode::PreferredSize;
  // Stretches the text to the full width of 880, from which its wrapped height follows, and passes
  // that height on to the fitter.
  engine::AddColumn(content, engine::CrossAxis::Stretch);
  auto& text = ShowInterfaceText(
      ui.TextOn(ui.Filled(content, "Credits Text"), "", "body", "panelText"), "credits");
  text.SetWrapping(true);
  scroll.content = &engine::EnsureRectTransform(content);
  scroll.horizontal = false;
  scroll.vertical = true;
  panel.scrollRect = &scroll;

  auto& close =
      ShowInterfaceText(ui.Button(card, "Credits Close Button", {60, 1330, 840, 130}, ""), "close");
  close.GetNode().AddComponent<PanelBackButton>(UIPanelType::Default);
  return panel;
}

// The builder gives this screen no button, so the player has nothing on it to leave it by.
UIPanel& BuildLoadingScreen(PanelBuildContext& context) {
  engine::Node& node = PanelNode(context);
  context.ui.Fill(node, "menuBackground");
  ShowInterfaceText(context.ui.Text(node, "Loading", {0, 900, W, 80}, "", "title", "cream"),
                    "loading");
  return AddPanel<LoadingScreen>(node, true);
}

UIPanel& BuildPhone(PanelBuildContext& context) {
  const UiBuilder& ui = context.ui;
  engine::Node& node = PanelNode(context);
  context.ui.Fill(context.ui.Filled(node, "Dim"), "dim");
  // A phone in the hand: a rounded body inside a thin lighter rim.
  ui.Shaped(ui.Placed(node, "Phone Rim", {140, 190, 800, 1540}), "mutedText", "phoneFrame")
      .SetRaycastEnabled(false);
  // The body lies 10 inside the rim on every side: 150 to 930 within 140 to 940 across, and 200 to
  // 1720 within 190 to 1730 down. It has to come after the rim, which it would otherwise lie
  // beneath.
  engine::Node& phone = ui.Placed(node, "Phone", {150, 200, 780, 1520});
  ui.Shaped(phone, "phoneBackground", "phoneFrame");
  // The status bar: the time of the device and the camera.
  auto& clock = ui.Text(phone, "Phone Clock", {70, 40, 200, 50}, "", "small", "cream",
                        engine::TextAlignment::Left);
  clock.SetBold(true);
  phone.AddComponent<PhoneClock>().clockText = &clock;
  ui.Disc(ui.Placed(phone, "Camera", {372, 44, 36, 36}), "ink");
  auto& title = ShowInterfaceText(ui.Text(phone, "Title", {0, 130, 780, 80}, "", "title", "cream"),
                                  "phoneTitle");
  title.SetBold(true);
  auto& panel = AddPanel<McPhonePanel>(node, false);
  // Measured from the title's node instead of written as a number, so banners follow when the
  // title is moved. BuildMainScene takes the largest such value among the visible panels.
  panel.titleBarBottom = engine::NodeRect(title.GetNode()).Bottom();

  // The apps in a row: an icon with its name under it, and under that why a shut app is shut.
  const auto app = [&](const char* name, float x, const char* captionKey, const char* icon,
                       const char* shutKey, engine::Node** shutNote) -> engine::Button& {
    auto& button = ShowInterfaceText(
        ui.Button(phone, name, {x, 290, 240, 260}, "", "phoneBackground", "cream"), captionKey);
    // The cell takes the tap but shows only the icon and its name.
    button.GetNode().GetComponent<engine::Image>()->SetColor(engine::Color::Clear());
    // One group for the cell, so that the icon and the name can be faded together.
    button.GetNode().AddComponent<engine::OpacityGroup>();
    ui.Icon(button.GetNode(), "Icon", {45, 10, 150, 150}, icon);
    if (engine::Label* label = UiBuilder::CaptionOf(button)) {
      label->SetFontSize(ui.GetTheme().FontSize("small"));
      label->SetWrapping(false);  // an app's name on one line, never broken mid-word
      // Moves the caption along the vertical axis to 175 with a height of 60. The icon ends at 10
      // + 150 = 160, so the name sits just beneath it and still inside the cell's 260.
      engine::EnsureRectTransform(label->GetNode()).PlaceAlong(1, 175, 60);
    }
    // A null `shutNote` marks an app that gets no such note, like the log; `shutKey` is not read
    // then and may be null as well.
    if (shutNote) {
      auto& note = ShowInterfaceText(ui.Text(phone, std::string(name) + " Shut Note",
                                             {x, 560, 240, 120}, "", "small", "mutedText"),
                                     shutKey);
      note.SetWrapping(true);
      // Hidden until the panel shows it through the stored pointer. The note is a child of the
      // phone, not of the cell, so fading the cell does not fade the explanation.
      note.GetNode().SetActive(false);
      *shutNote = &note.GetNode();
    }
    return button;
  };
  // The three cells are 240 wide and stand at 30, 270 and 510, so they fill 30 to 750 of the
  // phone's 780 with a margin of 30 at both ends.
  auto& messenger = app("Messenger Button", 30, "phoneMessenger", "messenger", "phoneMessengerShut",
                        &panel.messengerShutNote);
  messenger.GetNode()
      .AddComponent<MessengerButton>();  // back to the open chat while the story is in it
  auto& blog = app("Blog Button", 270, "phoneBlog", "blog", "phoneBlogShut", &panel.blogShutNote);
  blog.GetNode().AddComponent<BlogButton>();  // back to the writer while a post is being written
  auto& log = app("Log Button", 510, "phoneStoryLog", "storyLog", nullptr, nullptr);
  Bind(log, [&panel] { panel.OpenLogPanel(); });
  // Together with the shut notes set above, these pointers give the panel what it needs to shut
  // the messenger and the blog; the log button is not handed over.
  panel.openMessengerButton = &messenger;
  panel.openBlogButton = &blog;

  auto& close = ShowInterfaceText(ui.Button(phone, "Phone Back Button", {60, 1320, 660, 130}, "",
                                            "secondaryButton", "secondaryText"),
                                  "close");
  close.GetNode().AddComponent<PanelBackButton>(UIPanelType::Default);
  return panel;
}

// Not a panel of the panel system: it sits directly on the root and does not go through PanelNode,
// so `context.type` plays no part. BuildMainScene calls it after the panels, which puts the
// question on top of whichever one is open.
BackKey& BuildBackKey(PanelBuildContext& context, UIPanelSystem& panels) {
  const UiBuilder& ui = context.ui;
  // The key is heard while the question is hidden: the handler's node stays active (it draws
  // nothing and catches no tap).
  engine::Node& holder = ui.Filled(context.root, "Back Key");
  auto& back = holder.AddComponent<BackKey>();
  engine::Node& question = ui.Filled(holder, "Quit Question");
  engine::Node& card = Card(context, question, {100, 700, 880, 520});
  ShowInterfaceText(ui.Text(card, "Text", {40, 60, 800, 200}, "", "title", "panelText"),
                    "quitQuestion");
  back.panelSystem = &panels;
  back.quitQuestion = &question;
  Bind(ShowInterfaceText(ui.Button(card, "Quit Yes Button", {40, 330, 390, 130}, "",
                                   "secondaryButton", "secondaryText"),
                         "quitYes"),
       [&back] { back.ConfirmQuit(); });
  Bind(ShowInterfaceText(ui.Button(card, "Quit No Button", {450, 330, 390, 130}, ""), "cancel"),
       [&back] { back.CancelQuit(); });
  question.SetActive(false);
  return back;
}

// Called once for each type that needs it. The panels come out alike except for the node's name,
// taken from `context.type`, and the panelType that BuildPanelInSlot sets afterwards.
UIPanel& BuildPlaceholder(PanelBuildContext& context) {
  const UiBuilder& ui = context.ui;
  engine::Node& node = PanelNode(context);
  engine::Node& card = Card(context, node, {100, 700, 880, 520});
  ShowInterfaceText(ui.Text(card, "Text", {40, 60, 800, 200}, "", "body", "panelText"),
                    "comingSoon");
  auto& close =
      ShowInterfaceText(ui.Button(card, "Close Button", {120, 330, 640, 130}, ""), "close");
  close.GetNode().AddComponent<PanelBackButton>(UIPanelType::Default);
  // The panel can be added last here, since no handler captures it: the close button works through
  // its own component.
  return AddPanel<PlaceholderPanel>(node, false);
}

}  // namespace game
