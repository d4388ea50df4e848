#include "game/scene/reading_marks_builder.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "game/story/auto_advance.hpp"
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
}

void WireReadingMarks(engine::Node& hud, StoryManager& driver) {
  auto* advance = hud.GetComponent<AutoAdvance>();
  if (!advance) return;
  advance->story = &driver;
  driver.autoAdvance = advance;
}

}  // namespace game
