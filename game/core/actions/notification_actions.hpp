#pragma once

#include <string>

#include "game/core/actions/action_kinds.hpp"
#include "game/core/types/systems_tag.hpp"

namespace game {

// A banner closed; show the next.
struct ShowNextNotificationAction {
  using Kind = IEmptyAction;
};

// Toggle the device notification setting.
struct ChangeSendPushNotificationsStateAction {
  using Kind = IEmptyAction;
};

// Recompute every marker path.
struct CheckIfSystemRequiresAPathAction {
  using Kind = IEmptyAction;
};

struct ShowSystemNotificationAction {
  using Kind = IParameterizedAction;
  std::string SystemType = {};
  std::string SystemNotification = {};
};

// Ask for a device notification `FireTimeDelayInSeconds` from now.
struct AddNotificationAction {
  using Kind = IParameterizedAction;
  std::string SystemTag = {};
  std::string Title = {};
  std::string Text = {};
  float FireTimeDelayInSeconds = 0.0f;
};

struct ShowMarkerPathAction {
  using Kind = IParameterizedAction;
  SystemsTag SystemTag = SystemsTag::Default;
};

struct HideMarkerPathAction {
  using Kind = IParameterizedAction;
  SystemsTag SystemTag = SystemsTag::Default;
};

}  // namespace game
