/*
 * Shows and hides a panel by switching its node's active flag, which doubles as the visibility
 * state; closing adds a completion callback and, for the phone panel, a sound cue.
 */
#include "game/ui/ui_panel.hpp"

#include "engine/scene/node.hpp"
#include "game/core/actions/sound_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/ui/animated_object.hpp"

namespace game {

bool UIPanel::IsVisible() const { return GetNode().ActiveSelf(); }

void UIPanel::ShowPanel(const std::any& /*data*/, bool /*panelOpenedOnTop*/) {
  GetNode().SetActive(true);
}

void UIPanel::ClosePanel(const std::function<void()>& onComplete) {
  // Hidden first, so `onComplete` already sees IsVisible() as false; an empty function is skipped.
  HidePanel(false);
  if (onComplete) onComplete();
  if (panelType == UIPanelType::McPhonePanel)
    PublisherSubscriber::Publish<SwitchSoundSourceToGameplayAction>();
}

void UIPanel::HidePanel(bool /*hideFast*/) { GetNode().SetActive(false); }

void UIPanel::RemapReferences(const engine::CloneMap& map) {
  blocker = map.Remap(blocker);
  for (AnimatedObject*& animated : animatedObjectsList) animated = map.Remap(animated);
}

}  // namespace game
