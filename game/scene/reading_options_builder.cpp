/*
 * Builds a page of five settings rows, where a tap on a row's button calls one method of the
 * ReadingOptionsPage component on that page.
 */
#include "game/scene/reading_options_builder.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "game/scene/options_page_builder.hpp"
#include "game/ui/reading_options_page.hpp"

namespace game {

void BuildReadingOptions(const UiBuilder& ui, engine::Node& card, const engine::Rect& buttonRect) {
  const OptionsPage page = BeginOptionsPage(ui, card, "Reading", "optionsReading", buttonRect);
  auto& reading = page.page.AddComponent<ReadingOptionsPage>();
  int index = 0;
  // The method arrives as a member pointer and is captured by value, since the parameter is gone
  // by the time of a tap. index++ numbers the rows 0 to 4 in the order of the calls below, so
  // moving a call moves its row.
  const auto row = [&](const char* captionKey, const char* name,
                       void (ReadingOptionsPage::*next)()) -> engine::Button* {
    engine::Button& button = AddOptionsRow(ui, page.page, index++, captionKey, name);
    button.onClick.AddListener([&reading, next] { (reading.*next)(); });
    return &button;
  };
  reading.textSpeedButton =
      row("readingTextSpeed", "Text Speed Button", &ReadingOptionsPage::NextTextSpeed);
  reading.autoAdvanceButton =
      row("readingAutoAdvance", "Auto Advance Button", &ReadingOptionsPage::ToggleAutoAdvance);
  reading.autoDelayButton =
      row("readingAutoDelay", "Auto Delay Button", &ReadingOptionsPage::NextAutoDelay);
  reading.skipReadButton =
      row("readingSkipRead", "Skip Read Button", &ReadingOptionsPage::ToggleSkipRead);
  reading.rollbackButton =
      row("readingRollback", "Rollback Button", &ReadingOptionsPage::ToggleRollback);
  // Comes after all five button pointers are set.
  reading.Refresh();
  EndOptionsPage(ui, page);
}

}  // namespace game
