#pragma once

#include <string_view>

#include "engine/scene/component.hpp"
#include "game/core/bus/subscriptions.hpp"

namespace game {

// Holds one player setting (sound on, device notifications on) for the options panel until the
// system that owns it is in the scene: read from the store at creation (default on), toggled by
// the setting's bus record, written to the store at once and when the game goes to the background.
class PlayerSettingHolder : public engine::ComponentOf<PlayerSettingHolder> {
 public:
  enum class Setting { Sound, PushNotifications };

  explicit PlayerSettingHolder(Setting setting) : setting(setting) {}
  PlayerSettingHolder(const PlayerSettingHolder& other) = default;
  ~PlayerSettingHolder() override;

  bool Value() const { return value; }
  void Toggle();
  void Save() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string_view Key() const;
  void Unsubscribe();
  Setting setting;
  bool value = true;
  Subscriptions subscriptions;
};

}  // namespace game
