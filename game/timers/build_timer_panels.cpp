/*
 * Builds the journey timer, the wait timer and the advert card in code, as trees of nodes with
 * their components, and registers the builders as scene slots. Each builder adds the component to
 * a node, then stores pointers to the built labels and buttons in it. Button listeners capture the
 * component by reference, so it must live as long as its buttons. The panels, their finish buttons
 * and the advert card start inactive. Later siblings are meant to lie over earlier ones, so the
 * order of creation matters.
 */
#include "game/timers/build_timer_panels.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/ads/build_advertising_manager.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/notifications/build_push_notifications.hpp"
#include "game/presentation/character_records.hpp"
#include "game/presentation/stage_panels.hpp"
#include "game/timers/advert_card.hpp"
#include "game/timers/generic_timer_panel.hpp"
#include "game/timers/generic_timer_system.hpp"
#include "game/timers/gps_system.hpp"
#include "game/timers/travel_maps_container.hpp"
#include "game/timers/traveling_map.hpp"
#include "game/timers/traveling_timer_panel.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/menu_button.hpp"
#include "game/ui/scene_slots.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_builder.hpp"

namespace game {
namespace {

// Positions and sizes are in canvas reference units, not screen pixels: a card at x 60 with width
// W - 120 keeps 60 free on each side.
constexpr float W = engine::Canvas::ReferenceWidth;
constexpr float H = engine::Canvas::ReferenceHeight;

engine::Node& HiddenPanelNode(engine::Node& parent, const UiBuilder& ui, std::string name) {
  engine::Node& node = ui.Filled(parent, std::move(name));
  node.SetActive(false);
  return node;
}

// Hidden until the wait is over.
template <class Panel>
engine::Node& FinishButton(engine::Node& parent, const UiBuilder& ui, const engine::Rect& rect,
                           std::string captionKey, Panel& panel) {
  engine::Button& button =
      ShowInterfaceText(ui.Button(parent, "Finish Button", rect, ""), std::move(captionKey));
  button.onClick.AddListener([&panel] { panel.Finish(); });
  button.GetNode().SetActive(false);
  return button.GetNode();
}

// A card of the theme's text box colour with rounded feel given by a thin darker frame.
engine::Node& Card(engine::Node& parent, const UiBuilder& ui, std::string name,
                   const engine::Rect& rect) {
  // The frame reaches 4 units beyond the card on each side, so it is 8 larger both ways. It is a
  // sibling of the returned card: hiding the card alone would leave the frame on screen.
  engine::Node& frame =
      ui.Placed(parent, name + " Frame", {rect.x - 4, rect.y - 4, rect.width + 8, rect.height + 8});
  ui.Fill(frame, "ink").SetRaycastEnabled(false);
  engine::Node& card = ui.Placed(parent, std::move(name), rect);
  ui.Fill(card, "cream").SetRaycastEnabled(false);
  return card;
}

// The journey's card covers the top of the map down to here.
constexpr float kMapCardBottom = 440.0f;

// A place's name on the map: a tab just above its point (below it where the card would cover
// the tab), kept on the screen.
void PlaceLabel(const UiBuilder& ui, engine::Node& map, const MapPlaceLabel& place) {
  constexpr float width = 360, height = 64, lift = 48;
  // Centres the tab on the point, then keeps 20 units clear at both edges: a point at x 100 gives
  // -80, raised to 20. std::clamp needs its lower bound no greater than the upper, so W must be at
  // least 400.
  const float x = std::clamp(place.at.x - width / 2, 20.0f, W - 20 - width);
  const float above = place.at.y - lift - height;
  // The tab must clear the card by 10 even when the point lies under the card: a point at y 300
  // gives max(348, 450) = 450.
  const float below = std::max(place.at.y + lift, kMapCardBottom + 10);
  // A point at y 600 puts the tab at 488, above it; one at 460 would give 348, under the card, so
  // the tab goes below, at 508. The outer limit keeps 20 units free at the bottom.
  const float y = std::min(above >= kMapCardBottom ? above : below, H - 20 - height);
  engine::Node& tab = ui.Placed(map, "Place " + place.textKey, {x, y, width, height});
  ui.Fill(tab, "ink").SetRaycastEnabled(false);
  auto& text =
      ShowInterfaceText(ui.TextOn(ui.Filled(tab, "Text"), "", "small", "cream"), place.textKey);
  text.SetVerticalAlignment(engine::VerticalAlignment::Middle);
  text.SetBold(true);
}

std::vector<TravelingMapRecord> AuthoredTravelingMaps() {
  const auto container =
      engine::Resources::TryLoad<nlohmann::json>("Travel Maps/Travel Maps Container");
  // A missing container is logged and yields an empty list, so the panel is still built, with no
  // map templates.
  if (!container) {
    engine::Log::Error(
        "Travel maps: \"Travel Maps/Travel Maps Container\" is missing; journeys show no map");
    return {};
  }
  return ReadTravelingMaps(*container);
}

}  // namespace

TravelingTimerPanel& BuildTravelingTimerPanel(engine::Node& parent, const UiBuilder& ui) {
  return BuildTravelingTimerPanel(parent, ui, AuthoredTravelingMaps());
}

TravelingTimerPanel& BuildTravelingTimerPanel(engine::Node& parent, const UiBuilder& ui,
                                              const std::vector<TravelingMapRecord>& maps) {
  engine::Node& node = HiddenPanelNode(parent, ui, "Traveling Timer Panel");
  ui.Fill(node, "night");
  auto& panel = node.AddComponent<TravelingTimerPanel>();

  // Templates stay inactive; the shown map is a copy under the map root.
  engine::Node& templates = node.CreateChild("Map Templates");
  templates.SetActive(false);
  for (const TravelingMapRecord& record : maps) {
    engine::Node& mapNode = ui.Filled(templates, "Map " + record.travelingTag);
    auto& picture = mapNode.AddComponent<engine::Image>();
    picture.SetRaycastEnabled(false);
    // An empty picture name is not passed to ResolvePicture; it and a name that resolves to
    // nothing both fall back to the plain night colour.
    if (engine::PictureRef shown =
            record.mapPicture.empty() ? engine::PictureRef{} : ResolvePicture(record.mapPicture);
        !shown.Empty()) {
      picture.SetPicture(shown);
    } else {
      picture.SetColor(ui.GetTheme().Colour("night"));
    }
    auto& map = mapNode.AddComponent<TravelingMap>();
    map.travelingTag = record.travelingTag;
    map.list = record.list;
    map.firstLineColor = record.firstLineColor;
    map.secondLineColor = record.secondLineColor;
    map.lineWidth = record.lineWidth;
    map.markerPicture = ui.GetTheme().Icon("disc");
    for (const MapPlaceLabel& place : record.places) PlaceLabel(ui, mapNode, place);
    // The panel keeps pointers to these templates, so the templates node must stay alive as long
    // as the panel uses the list.
    panel.wholeTravelsList.push_back(&map);
  }
  // Made before the menu button and the card, so the shown map lies beneath them.
  panel.travelingMapRoot = &ui.Filled(node, "Traveling Map Root");

  BuildMenuButton(ui, node, "Journey Menu Button");
  // The card is 230 high and ends at 420, its frame at 424, which leaves 16 units before the line
  // below which PlaceLabel keeps its tabs.
  engine::Node& card = Card(node, ui, "Journey Card", {60, 190, W - 120, kMapCardBottom - 210});
  panel.titleText = &ui.Text(card, "Title", {30, 24, W - 180, 80},
                             InterfaceTexts::Get(panel.travelingTitle), "title", "ink");
  panel.remainingTimeText =
      &ui.Text(card, "Remaining Time", {30, 120, W - 180, 80}, "", "body", "teal");
  panel.remainingTimeText->SetVerticalAlignment(engine::VerticalAlignment::Middle);

  // Finish Now and Finish take the same place, so no more than one of them should be active at a
  // time; both start hidden.
  const engine::Rect buttonRect{190, H - 250, W - 380, 140};
  auto& finishNow = ShowInterfaceText(
      ui.Button(node, "Finish Now Button", buttonRect, "", "secondaryButton", "secondaryText"),
      "travelFinishNow");
  finishNow.onClick.AddListener([&panel] { panel.FinishNow(); });
  panel.finishNowButton = &finishNow.GetNode();
  panel.finishNowButton->SetActive(false);
  panel.finishButton = &FinishButton(node, ui, buttonRect, "travelFinish", panel);
  return panel;
}

GenericTimerPanel& BuildGenericTimerPanel(engine::Node& parent, const UiBuilder& ui) {
  engine::Node& node = HiddenPanelNode(parent, ui, "Generic Timer Panel");
  ui.Fill(node, "night");
  auto& panel = node.AddComponent<GenericTimerPanel>();

  BuildMenuButton(ui, node, "Timer Menu Button");
  engine::Node& card = Card(node, ui, "Timer Card", {90, 560, W - 180, 640});
  // The card is W - 180 wide, less 60 of padding on each side.
  const float inner = W - 180 - 120;
  panel.titleText = &ShowInterfaceText(
      ui.Text(card, "Title", {60, 60, inner, 90}, "", "title", "ink"), panel.waitingTitle);
  engine::Node& track = ui.Placed(card, "Progress Track", {60, 220, inner, 56});
  ui.Fill(track, "toggleOff").SetRaycastEnabled(false);
  engine::Node& bar = ui.Filled(track, "Progress Bar");
  auto& fill = ui.Fill(bar, "mustard");
  fill.SetRaycastEnabled(false);
  // A filled image is drawn in part, by its fill amount: from the left, 0 shows none of the bar
  // and 0.5 its left half. The track behind it shows the rest.
  fill.SetType(engine::ImageType::Filled);
  fill.SetFillMethod(engine::FillMethod::Horizontal);
  fill.SetFillOrigin(engine::FillOrigin::Left);
  fill.SetFillAmount(0.0f);
  panel.genericTimerProgressBar = &fill;
  panel.timerStateText = &ui.Text(card, "Timer State", {60, 300, inner, 80}, "", "body", "teal");
  panel.timerStateText->SetVerticalAlignment(engine::VerticalAlignment::Middle);
  panel.rewardNoteText = &ui.Text(card, "Reward Note", {60, 380, inner, 52}, "", "small", "ink");
  panel.rewardNoteText->GetNode().SetActive(false);

  // The skip button and Finish share this place. Skip starts active and Finish hidden, so showing
  // Finish also means hiding skip.
  const engine::Rect buttonRect{120, 440, inner - 120, 130};
  auto& skip = ShowInterfaceText(
      ui.Button(card, "Skip For Rv Button", buttonRect, "", "secondaryButton", "secondaryText"),
      "timerSkip");
  ui.Icon(skip.GetNode(), "Advert Icon", {24, 25, 80, 80}, "advert");
  skip.GetNode().AddComponent<engine::OpacityGroup>();
  skip.onClick.AddListener([&panel] { panel.OpenSkipExplanation(); });
  panel.skipForRvButton = &skip;
  panel.finishButton = &FinishButton(card, ui, buttonRect, "timerFinish", panel);

  // The explanation over everything, hidden until the skip button opens it.
  engine::Node& explanation = ui.Filled(node, "Watch Skip Timer Explanation Panel");
  // Raycasts are not switched off here, unlike on the cards, so the dim layer takes taps meant for
  // the buttons beneath.
  ui.Fill(explanation, "dim");
  // Wider than the timer card on every side, so nothing of it shows around the explanation.
  engine::Node& box = Card(explanation, ui, "Explanation Card", {70, 520, W - 140, 720});
  auto& text =
      ShowInterfaceText(ui.Text(box, "Explanation", {80, 150, inner, 260}, "", "body", "ink"),
                        "timerSkipExplanation");
  text.SetWrapping(true);
  auto& watch =
      ShowInterfaceText(ui.Button(box, "Watch Button", {80, 520, inner, 130}, ""), "timerWatch");
  watch.onClick.AddListener([&panel] { panel.WatchAdvert(); });
  panel.skippedNoteText = &ui.Text(box, "Skipped Note", {80, 420, inner, 90}, "", "small", "brick");
  panel.skippedNoteText->SetWrapping(true);
  panel.skippedNoteText->GetNode().SetActive(false);
  // The box is W - 140 wide, so x leaves 30 units to the right of the 100 wide button. The caption
  // is a sign, not words, and needs no text key.
  auto& close = ui.Button(box, "Close Button", {W - 140 - 130, 30, 100, 100}, "×",
                          "secondaryButton", "secondaryText");
  close.onClick.AddListener([&panel] { panel.CloseSkipExplanation(); });
  // Hidden separately from the panel, so activating the panel's node does not bring up the
  // explanation with it.
  explanation.SetActive(false);
  panel.watchSkipTimerExplanationPanel = &explanation;
  return panel;
}

AdvertCard& BuildAdvertCard(engine::Scene& scene, const UiBuilder& ui) {
  engine::Node& root = scene.CreateNode("Advert Canvas");
  // Over the UI root and whatever it shows, banners included.
  root.AddComponent<engine::Canvas>().sortingOrder = 100;
  engine::EnsureRectTransform(root);
  auto& advert = root.AddComponent<AdvertCard>();

  engine::Node& card = ui.Filled(root, "Advert Card");
  ui.Fill(card, "night");  // takes the taps meant for the screen beneath
  ShowInterfaceText(ui.Text(card, "Title", {60, 150, W - 120, 90}, "", "title", "lamp"),
                    "advertTitle")
      .SetBold(true);
  ui.Icon(card, "Picture", {90, 330, W - 180, 900}, "keyArt").SetPreserveAspect(true);
  ShowInterfaceText(ui.Text(card, "Body", {90, 1280, W - 180, 130}, "", "body", "cream"),
                    "advertBody")
      .SetWrapping(true);
  advert.countdownText =
      &ui.Text(card, "Countdown", {90, 1440, W - 180, 80}, "", "body", "mustard");
  auto& close = ShowInterfaceText(ui.Button(card, "Advert Close Button", {180, 1620, W - 360, 130},
                                            "", "secondaryButton", "secondaryText"),
                                  "advertClose");
  close.onClick.AddListener([&advert] { advert.Close(); });
  close.GetNode().SetActive(false);
  advert.card = &card;
  advert.closeButton = &close.GetNode();
  // Only the card is switched off. The root stays active, because AdvertCard sits there and its
  // Update has to run to notice that an advert has started.
  card.SetActive(false);
  return advert;
}

// Nothing is built here: each panel or manager is made when its slot's function is called, under
// the parent passed in then.
void RegisterTimerSceneSlots() {
  SceneSlots::RegisterPanel(UIPanelType::TravelTimerPanel,
                            [](PanelSlotContext& context) -> UIPanel& {
                              return BuildTravelingTimerPanel(context.parent, context.ui);
                            });
  SceneSlots::RegisterPanel(UIPanelType::GenericTimerPanel,
                            [](PanelSlotContext& context) -> UIPanel& {
                              return BuildGenericTimerPanel(context.parent, context.ui);
                            });
  SceneSlots::RegisterManager("Push Notification System", [](engine::Scene&, engine::Node& parent) {
    BuildPushNotificationSystem(parent);
  });
  SceneSlots::RegisterManager("Advertising Manager Behaviour",
                              [](engine::Scene& scene, engine::Node& parent) {
                                BuildAdvertisingManager(parent);
                                // Kept for the life of the process: the builder keeps the theme.
                                static Theme theme;
                                // Assigned again on each build while the object stays at one
                                // address, so what an earlier builder refers to remains valid.
                                theme = Theme::Load(engine::Resources::Root().string());
                                BuildAdvertCard(scene, UiBuilder(theme));
                              });
}

}  // namespace game
