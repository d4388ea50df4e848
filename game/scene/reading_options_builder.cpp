#include "game/scene/reading_options_builder.hpp"

#include <string>

#include "engine/math/rect.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/reading_options_page.hpp"
#include "game/ui/ui_builder.hpp"

namespace game {

void BuildReadingOptions(const UiBuilder& ui, engine::Node& card, const engine::Rect& buttonRect) {
  auto& open = ShowInterfaceText(
      ui.Button(card, "Reading Button", buttonRect, "", "secondaryButton", "secondaryText"),
      "optionsReading");
  // Over the whole card, built after everything on it: it catches every tap meant for the card.
  engine::Node& page = ui.Filled(card, "Reading Options");
  ui.Fill(page, "panelBackground");
  auto& reading = page.AddComponent<ReadingOptionsPage>();
  auto& title = ShowInterfaceText(
      ui.Text(page, "Title", {40, 50, 880, 90}, "", "title", "panelText"), "optionsReading");
  title.SetBold(true);

  float y = 170;
  const auto row = [&](const char* captionKey, const char* name,
                       void (ReadingOptionsPage::*next)()) -> engine::Button* {
    ShowInterfaceText(ui.Text(page, std::string(name) + " Label", {60, y, 480, 120}, "", "body",
                              "panelText", engine::TextAlignment::Left),
                      captionKey)
        .SetVerticalAlignment(engine::VerticalAlignment::Middle);
    auto& button = ui.Button(page, name, {580, y, 320, 120}, "", "toggleOn", "primaryText");
    button.onClick.AddListener([&reading, next] { (reading.*next)(); });
    y += 140;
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
  reading.Refresh();

  auto& close =
      ShowInterfaceText(ui.Button(page, "Reading Close Button", {60, 1110, 840, 130}, ""), "back");
  close.onClick.AddListener([&page] { page.SetActive(false); });
  page.SetActive(false);
  open.onClick.AddListener([&page] { page.SetActive(true); });
}

}  // namespace game
