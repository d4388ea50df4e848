#include "game/core/default_settings_setter.hpp"

namespace game {
namespace {

struct State {
  bool isInitialized = false;
  DeviceSettings settings;
  std::function<void(const DeviceSettings&)> applier;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

void DefaultSettingsSetter::Initialize() {
  State& s = S();
  if (s.isInitialized) return;
  s.settings = DeviceSettings{};
  if (s.applier) s.applier(s.settings);
  s.isInitialized = true;
}

bool DefaultSettingsSetter::IsInitialized() { return S().isInitialized; }
void DefaultSettingsSetter::SetApplier(std::function<void(const DeviceSettings&)> applier) {
  S().applier = std::move(applier);
}
const DeviceSettings& DefaultSettingsSetter::Settings() { return S().settings; }
void DefaultSettingsSetter::ResetForTests() { S() = State{}; }

}  // namespace game
