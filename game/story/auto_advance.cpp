/*
 * Moves an in-person scene on by itself once a finished line has stood long enough. Update adds up
 * frame time in `waited` while the scene is open and the line is waiting, then calls GoOn. A
 * blocked frame, a pause or a new text sets the count back to zero, so a wait is never resumed
 * halfway.
 */
#include "game/story/auto_advance.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/game_state_system.hpp"
#include "game/story/in_person_text_field.hpp"
#include "game/story/story_manager.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/reading_settings.hpp"
#include "game/ui/ui_panel.hpp"
#include "game/ui/ui_panel_system.hpp"

namespace game {

bool InPersonSceneIsOpen(const UIPanelSystem* panels) {
  if (GameStateSystem::CurrentState() != GameState::Game) return false;
  const StoryMode mode = ChapterSystem::CurrentStoryMode();
  if (mode != StoryMode::InPerson && mode != StoryMode::None) return false;
  if (panels) {
    for (const UIPanel* panel : panels->VisiblePanels())
      if (!panel->IsAScreen()) return false;
  }
  return true;
}

// Update relies on this to know that the text box and its contentText exist before it reads them.
bool InPersonLineIsWaiting(const StoryManager& story) {
  const InPersonTextField* box = story.settings.textBox;
  return story.HasStory() && !story.IsMakingChoice() && story.IsAllContentShown() && box &&
         box->IsShowing() && !box->IsTyping() && box->contentText;
}

bool AutoAdvance::IsInForce() const {
  return ReadingSettings::Current().autoAdvance && story && InPersonSceneIsOpen(panels);
}

bool AutoAdvance::TakeTap() {
  // A tap during a pause is not taken either, so ending the pause needs a direct TogglePause.
  if (paused || !IsInForce()) return false;
  TogglePause();
  return true;
}

void AutoAdvance::TogglePause() {
  paused = !paused;
  waited = 0.0f;
  if (mark) ShowInterfaceText(*mark, paused ? "autoMarkPaused" : "autoMark");
}

void AutoAdvance::ShowMark(bool shown) {
  if (mark && mark->GetNode().ActiveSelf() != shown) mark->GetNode().SetActive(shown);
}

void AutoAdvance::Update() {
  const bool inForce = IsInForce();
  // Wider than the condition for advancing: the mark stays while a panel or a choice holds the
  // wait up.
  ShowMark(ReadingSettings::Current().autoAdvance &&
           GameStateSystem::CurrentState() == GameState::Game);
  if (!inForce || paused || !InPersonLineIsWaiting(*story)) {
    waited = 0.0f;
    return;
  }
  const std::string& line = story->settings.textBox->contentText->Text();
  if (line != waitingLine) {
    waitingLine = line;
    waited = 0.0f;
  }
  waited += GetNode().GetScene()->GetTime().DeltaTime();
  // The delay depends on the length of the line as well as on the reader's setting.
  const float delay = ReadingSettings::AutoAdvanceDelay(
      ReadingSettings::Current().autoDelay, story->settings.textBox->contentText->CharacterCount());
  if (waited < delay) return;
  // Both are reset before GoOn, so the next line starts its own wait even if its text is the same.
  waited = 0.0f;
  waitingLine.clear();
  story->GoOn();
}

void AutoAdvance::RemapReferences(const engine::CloneMap& map) {
  story = map.Remap(story);
  panels = map.Remap(panels);
  mark = map.Remap(mark);
}

}  // namespace game
