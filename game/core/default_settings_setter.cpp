/*
 * Hands a default-constructed DeviceSettings to the platform on the first Initialize and keeps it
 * for Settings(). An applier replaces the application calls altogether, so it has to be installed
 * before Initialize; one set later is stored but not called.
 */
#include "game/core/default_settings_setter.hpp"

#include "engine/frame/application.hpp"
#include "game/core/process_state.hpp"

namespace game {
namespace {

// The settings the window backend honours every frame (frame rate, vertical sync, screen sleep).
void ApplyToApplication(const DeviceSettings& settings) {
  // -1 is translated to the engine's own constant here; other timeouts pass unchanged.
  engine::Application::SetSleepTimeout(settings.SleepTimeout == -1 ? engine::Application::SleepNever
                                                                   : settings.SleepTimeout);
  engine::Application::SetTargetFrameRate(settings.TargetFrameRate);
  engine::Application::SetVSyncCount(settings.VSyncCount);
}

struct State {
  bool isInitialized = false;
  DeviceSettings settings;
  std::function<void(const DeviceSettings&)> applier;
};

State& S() { return ProcessState::Current().Get<State>(); }

}  // namespace

void DefaultSettingsSetter::Initialize() {
  State& s = S();
  if (s.isInitialized) return;
  s.settings = DeviceSettings{};
  if (s.applier) {
    s.applier(s.settings);
  } else {
    ApplyToApplication(s.settings);
  }
  // Set last: if the applier throws, the next Initialize tries again.
  s.isInitialized = true;
}

bool DefaultSettingsSetter::IsInitialized() { return S().isInitialized; }
void DefaultSettingsSetter::SetApplier(std::function<void(const DeviceSettings&)> applier) {
  S().applier = std::move(applier);
}
const DeviceSettings& DefaultSettingsSetter::Settings() { return S().settings; }
// Drops the applier as well, so a test has to install it again after a reset.
void DefaultSettingsSetter::ResetForTests() { S() = State{}; }

}  // namespace game
