#include "game/ui/input_trigger_panel.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/input_area.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"

namespace game {
namespace {

// A chapter starts in None and its first lines are shown in person before any command sets
// the mode, so the scene listens then too; every other mode has its own panel that continues.
bool Listening() {
  const StoryMode mode = ChapterSystem::CurrentStoryMode();
  return mode == StoryMode::InPerson || mode == StoryMode::None;
}

}  // namespace

void InputTriggerPanel::Awake() {
  if (auto* area = GetComponent<engine::InputArea>()) {
    area->onPointerDown.AddListener([this](const engine::PointerEventData&) { OnInputStarts(); });
    area->onPointerUp.AddListener([this](const engine::PointerEventData&) { OnInputEnds(); });
  }
}

void InputTriggerPanel::OnInputStarts() {
  if (!Listening()) return;
  canDetectClick = true;
  StartRoutine(ClickWindow(this, clickDelay));
  PublisherSubscriber::Publish<InputWasDetectedAction>();
}

void InputTriggerPanel::OnInputEnds() {
  if (!Listening()) return;
  PublisherSubscriber::Publish<InputWasReleasedAction>();
  if (canDetectClick) {
    canDetectClick = false;
    PublisherSubscriber::Publish<ClickWasDetectedAction>();
  }
}

void InputTriggerPanel::OnClick() {
  if (!Listening()) return;
  PublisherSubscriber::Publish<InputWasReleasedAction>();
}

engine::Routine InputTriggerPanel::ClickWindow(InputTriggerPanel* self, float delay) {
  co_await engine::WaitSeconds{delay};
  self->canDetectClick = false;
}

}  // namespace game
