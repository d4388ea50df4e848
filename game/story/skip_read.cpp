#include "game/story/skip_read.hpp"

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/button.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/story/auto_advance.hpp"
#include "game/story/in_person_text_field.hpp"
#include "game/story/read_lines.hpp"
#include "game/story/story_manager.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/reading_settings.hpp"
#include "game/ui/ui_panel_system.hpp"

namespace game {

std::string SkipRead::ChapterName() const {
  const ChapterContainerPreset* preset =
      ChapterSystem::ChapterPresetAt(ChapterSystem::CurrentChapterIndex());
  return preset ? preset->ChapterName() : std::string();
}

void SkipRead::SetSkipping(bool on) {
  waited = 0.0f;
  if (skipping == on) return;
  skipping = on;
  if (button) ShowInterfaceText(*button, on ? "skipReadOn" : "skipRead");
}

void SkipRead::ToggleSkipping() { SetSkipping(!skipping); }

bool SkipRead::TakeTap() {
  if (!skipping) return false;
  SetSkipping(false);
  return true;
}

void SkipRead::Update() {
  const bool on = ReadingSettings::Current().skipRead && story;
  const bool open = on && InPersonSceneIsOpen(panels);
  if (button && button->GetNode().ActiveSelf() != open) button->GetNode().SetActive(open);
  if (!open) {
    SetSkipping(false);
    return;
  }
  if (skipping && story->settings.textBox && story->settings.textBox->IsTyping())
    story->settings.textBox->ShowWholeLine();
  if (!InPersonLineIsWaiting(*story)) {
    // Answers end the skipping; a line still fading in is waited for.
    if (story->IsMakingChoice()) SetSkipping(false);
    return;
  }
  // Noted once a line, before the note can make it read.
  const std::string line = story->CurrentText();
  if (line != noted) {
    noted = line;
    notedWasRead = ReadLines::IsRead(ChapterName(), line);
    ReadLines::MarkRead(ChapterName(), line);
    waited = 0.0f;
  }
  if (!skipping) return;
  if (!notedWasRead || story->IsChapterFinished()) {
    SetSkipping(false);
    return;
  }
  waited += GetNode().GetScene()->GetTime().DeltaTime();
  if (waited < SkipDelay) return;
  waited = 0.0f;
  story->GoOn();
}

void SkipRead::RemapReferences(const engine::CloneMap& map) {
  story = map.Remap(story);
  panels = map.Remap(panels);
  button = map.Remap(button);
}

}  // namespace game
