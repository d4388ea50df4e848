/*
 * Opens the log panel with its content invisible, then lets a routine rebuild the layout, scroll
 * to the newest lines and fade the content in. ShowPanel sets alpha to zero before starting that
 * routine, so the jump to the end happens unseen.
 */
#include "game/storylog/story_log_panel.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/opacity_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/analytics/analytics_system.hpp"

namespace game {

void StoryLogPanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  if (contentCanvasGroup) contentCanvasGroup->SetAlpha(0.0f);
  // A fade still running from an earlier opening would raise the same alpha and make this one too
  // fast.
  StopAllRoutines();
  StartRoutine(ScrollDownAndFadeIn(this));
}

engine::Routine StoryLogPanel::ScrollDownAndFadeIn(StoryLogPanel* self) {
  if (self->contentRectTransform)
    engine::RebuildLayoutImmediate(self->contentRectTransform->GetNode());
  AnalyticsSystem::SendLogOpenedEvent();
  co_await engine::WaitFrame{};
  if (self->logScroll) self->logScroll->SetVerticalNormalizedPosition(0.0f);
  engine::OpacityGroup* group = self->contentCanvasGroup;
  if (!group) co_return;
  while (group->Alpha() < 1.0f) {
    // Alpha rises by 5 per second, so the fade takes about 0.2 seconds; a frame of 0.02 seconds
    // adds 0.1.
    group->SetAlpha(group->Alpha() + 5.0f * self->GetScene()->GetTime().DeltaTime());
    co_await engine::WaitFrame{};
  }
  group->SetAlpha(1.0f);
}

void StoryLogPanel::ClosePanel(const std::function<void()>& /*onComplete*/) {
  UIPanel::ClosePanel([] {});
  AnalyticsSystem::SendLogPanelCloseEvent();
}

void StoryLogPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  logScroll = map.Remap(logScroll);
  contentCanvasGroup = map.Remap(contentCanvasGroup);
  contentRectTransform = map.Remap(contentRectTransform);
}

}  // namespace game
