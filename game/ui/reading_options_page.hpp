#pragma once

#include "engine/scene/component.hpp"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// The options' page of the reading settings: one button a setting, its caption the value in
// force; a tap takes the next value, which is kept at once.
class ReadingOptionsPage : public engine::ComponentOf<ReadingOptionsPage> {
 public:
  engine::Button* textSpeedButton = nullptr;
  engine::Button* autoAdvanceButton = nullptr;
  engine::Button* autoDelayButton = nullptr;
  engine::Button* skipReadButton = nullptr;
  engine::Button* rollbackButton = nullptr;

  void NextTextSpeed();
  void ToggleAutoAdvance();
  void NextAutoDelay();
  void ToggleSkipRead();
  void ToggleRollback();
  // The captions from the settings.
  void Refresh();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override { Refresh(); }
};

}  // namespace game
