#include "game/notifications/notification_scene_slots.hpp"

#include "engine/assets/resources.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/notifications/marker_system_behaviour.hpp"
#include "game/notifications/notification_object.hpp"
#include "game/notifications/notification_system.hpp"
#include "game/notifications/notification_system_behaviour.hpp"
#include "game/ui/scene_slots.hpp"
#include "game/ui/theme.hpp"
#include "game/ui/ui_builder.hpp"

namespace game {
namespace {

constexpr float kCanvasWidth = engine::Canvas::ReferenceWidth;
// The gap between the HUD's phone and menu buttons and the banners below them; a screen whose
// title bar ends further down moves them lower
// (NotificationSystemBehaviour::Settings::currentScreen).
constexpr float kBelowButtons = 30.0f;
// Room for a banner of a few lines; the speech box stays far below.
constexpr float kAreaHeight = 460.0f;

const UiBuilder& Builder() {
  // Kept for the life of the process: labels keep the font name, the builder its theme.
  static Theme theme;
  static UiBuilder builder(theme);
  theme = Theme::Load(engine::Resources::Root().string());
  return builder;
}

engine::Node& Child(engine::Node& parent, const char* name) {
  engine::Node& node = parent.CreateChild(name);
  engine::EnsureRectTransform(node);
  return node;
}

engine::Label& Line(const UiBuilder& ui, engine::Node& parent, const char* name,
                    std::string_view size, std::string_view colour) {
  engine::Label& label =
      ui.TextOn(Child(parent, name), "", size, colour, engine::TextAlignment::Left);
  label.SetRaycastEnabled(false);
  return label;
}

NotificationObject& BuildBannerTemplate(const UiBuilder& ui, engine::Node& templates) {
  engine::Node& banner = Child(templates, "Notification");
  ui.Fill(banner, "night").SetRaycastEnabled(false);
  banner.AddComponent<engine::RectMask>();  // a one-line body longer than the banner is cut
  engine::AddColumn(banner, engine::CrossAxis::Stretch, {44, 40, 26, 30}, 6);

  // An accent stripe down the left edge, outside the layout.
  engine::Node& stripe = Child(banner, "Accent");
  stripe.AddComponent<engine::LayoutElement>().ignoreLayout = true;
  auto& place = engine::EnsureRectTransform(stripe);
  place.SetAnchors({0, 0}, {0, 1});
  place.SetPivot({0, 0.5f});
  place.SetAnchoredPosition({0, 0});
  place.SetSizeDelta({12, 0});
  ui.Fill(stripe, "mustard").SetRaycastEnabled(false);

  auto& object = banner.AddComponent<NotificationObject>();
  object.settings.systemNameText = &Line(ui, banner, "System Name", "small", "mutedText");
  object.settings.subSystemNameText = &Line(ui, banner, "Sub System Name", "small", "lamp");
  object.settings.subSystemNameText->SetBold(true);
  object.settings.contentText = &Line(ui, banner, "Content", "chat", "cream");
  object.settings.contentText->SetLineSpacing(1.05f);
  object.settings.contentText->GetNode().AddComponent<engine::RectMask>();
  banner.SetActive(false);
  return object;
}

engine::Node* Templates(engine::Scene& scene) {
  if (engine::Node* found = scene.Find("Templates")) return found;
  engine::Node& made = scene.CreateNode("Templates");
  made.SetActive(false);
  return &made;
}

// A round mark on the top right corner of `button` (clear of its caption), or of its icon on an
// app of the phone, whose cell is wider than the icon; hidden until its path lights.
engine::Handle<engine::Node> Mark(const UiBuilder& ui, engine::Node& button, const char* name) {
  engine::Node& mark = Child(button, name);
  mark.AddComponent<engine::LayoutElement>().ignoreLayout = true;
  auto& place = engine::EnsureRectTransform(mark);
  place.SetAnchors({1, 0}, {1, 0});
  place.SetPivot({0.5f, 0.5f});
  engine::Vec2 corner{-4, 4};
  if (const engine::Node* icon = button.Find("Icon")) {
    const engine::Rect cell = engine::NodeRect(button), shown = engine::NodeRect(*icon);
    corner += engine::Vec2{shown.Right() - cell.Right(), shown.Top() - cell.Top()};
  }
  place.SetAnchoredPosition(corner);
  place.SetSizeDelta({48, 48});
  engine::Label& dot = ui.TextOn(mark, "●", "speaker", "mustard");
  dot.SetWrapping(false);
  dot.SetRaycastEnabled(false);
  mark.SetActive(false);
  return &mark;
}

engine::Node* FindButton(engine::Scene& scene, std::string_view name) {
  engine::Node* ui = scene.Find("UI");
  engine::Node* found = ui ? ui->FindRecursive(name) : nullptr;
  if (!found)
    engine::Log::Error("Marker System: the scene has no " + std::string(name) + " for a mark");
  return found;
}

}  // namespace

NotificationSystemBehaviour& BuildNotificationManager(engine::Scene& scene,
                                                      engine::Node& managers) {
  const UiBuilder& ui = Builder();
  engine::Node& holder = managers.CreateChild("Notification Manager Behaviour");
  holder.SetActive(false);
  auto& behaviour = holder.AddComponent<NotificationSystemBehaviour>();

  engine::Node* canvas = scene.Find("UI");
  const Theme& theme = ui.GetTheme();
  const float margin = theme.Size("edgeMargin");
  const float top = margin + theme.Size("topButtonHeight") + kBelowButtons;
  engine::Node& root = canvas ? ui.Placed(*canvas, "Notifications Root",
                                          {margin, top, kCanvasWidth - 2 * margin, kAreaHeight})
                              : Child(holder, "Notifications Root");
  // Banners never take the taps meant for the scene beneath them.
  root.AddComponent<engine::OpacityGroup>().blocksRaycasts = false;
  engine::AddColumn(root, engine::CrossAxis::Stretch, {}, 0, engine::ChildAlignment::UpperCenter);
  behaviour.settings.notificationsRoot = &root;
  behaviour.settings.bannerTop = top;
  behaviour.settings.notificationTemplate = &BuildBannerTemplate(ui, *Templates(scene));
  holder.SetActive(true);
  return behaviour;
}

MarkerSystemBehaviour& BuildMarkerSystem(engine::Scene& scene, engine::Node& managers) {
  const UiBuilder& ui = Builder();
  std::vector<engine::Handle<engine::Node>> chatMarks;
  std::vector<engine::Handle<engine::Node>> blogMarks;
  // Each path has its own mark on the phone button, so one path going out leaves the other lit.
  if (engine::Node* phone = FindButton(scene, "Phone Button")) {
    chatMarks.push_back(Mark(ui, *phone, "Chat Mark"));
    blogMarks.push_back(Mark(ui, *phone, "Blog Mark"));
  }
  if (engine::Node* messenger = FindButton(scene, "Messenger Button"))
    chatMarks.push_back(Mark(ui, *messenger, "Chat Mark"));
  if (engine::Node* blog = FindButton(scene, "Blog Button"))
    blogMarks.push_back(Mark(ui, *blog, "Blog Mark"));

  engine::Node& holder = managers.CreateChild("Marker System Behaviour");
  holder.SetActive(false);
  auto& behaviour = holder.AddComponent<MarkerSystemBehaviour>(
      std::vector<MarkerPath>{MarkerPath(SystemsTag::Chat, std::move(chatMarks)),
                              MarkerPath(SystemsTag::Blog, std::move(blogMarks))});
  holder.SetActive(true);
  return behaviour;
}

void RegisterNotificationSceneSlots() {
  NotificationSystem::RegisterSaveParticipant();
  SceneSlots::RegisterManager(
      "Notification Manager Behaviour",
      [](engine::Scene& scene, engine::Node& parent) { BuildNotificationManager(scene, parent); });
  SceneSlots::RegisterManager(
      "Marker System Behaviour",
      [](engine::Scene& scene, engine::Node& parent) { BuildMarkerSystem(scene, parent); });
}

}  // namespace game
