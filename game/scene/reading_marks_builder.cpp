/*
 * Builds the HUD's auto-advance mark and skip button, joins them to the story driver, and builds
 * the component that goes back to earlier choices. BuildReadingMarks has to run before
 * WireReadingMarks, which looks the two components up on the same HUD node and passes over one it
 * does not find. The three buttons start hidden, and each is handed to its component by pointer.
 */
#include "game/scene/reading_marks_builder.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "game/scene/story_rollback.hpp"
#include "game/story/auto_advance.hpp"
#include "game/story/skip_read.hpp"
#include "game/story/story_manager.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/ui_builder.hpp"

namespace game {

void BuildReadingMarks(const UiBuilder& ui, engine::Node& hud) {
  auto& advance = hud.AddComponent<AutoAdvance>();
  auto& mark = ShowInterfaceText(
      ui.Button(hud, "Auto Mark", {320, 40, 230, 110}, "", "mustard", "ink"), "autoMark");
  mark.onClick.AddListener([&advance] { advance.TogglePause(); });
  mark.GetNode().SetActive(false);
  advance.mark = &mark;

  auto& skip = hud.AddComponent<SkipRead>();
  auto& skipButton = ShowInterfaceText(
      ui.Button(hud, "Skip Button", {320, 170, 230, 100}, "", "night", "cream"), "skipRead");
  skipButton.onClick.AddListener([&skip] { skip.ToggleSkipping(); });
  skipButton.GetNode().SetActive(false);
  skip.button = &skipButton;
}

void WireReadingMarks(engine::Node& hud, StoryManager& driver) {
  if (auto* advance = hud.GetComponent<AutoAdvance>()) {
    advance->story = &driver;
    driver.settings.autoAdvance = advance;
  }
  if (auto* skip = hud.GetComponent<SkipRead>()) {
    skip->story = &driver;
    driver.settings.skipRead = skip;
  }
}

StoryRollback& BuildStoryRollback(const UiBuilder& ui, engine::Node& managers, engine::Node& uiRoot,
                                  const UIPanelSystem& panels, StoryManager& driver) {
  // The button's listener and both driver callbacks capture this component by reference, so it has
  // to stay alive for as long as they can be called.
  auto& rollback = managers.CreateChild("Story Rollback").AddComponent<StoryRollback>();
  rollback.panels = &panels;
  // Left edge 570 is 20 units past the auto mark's right edge, 320 + 230 = 550, and both tops are
  // at 40.
  auto& back = ShowInterfaceText(
      ui.Button(uiRoot, "Rollback Back Button", {570, 40, 190, 110}, "", "night", "cream"), "back");
  back.onClick.AddListener([&rollback] { rollback.GoBack(); });
  back.GetNode().SetActive(false);
  rollback.backButton = &back.GetNode();
  driver.settings.onChoiceOffered = [&rollback] { rollback.OnChoiceOffered(); };
  driver.settings.onChoiceTaken = [&rollback] { rollback.OnChoiceTaken(); };
  return rollback;
}

}  // namespace game
