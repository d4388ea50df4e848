/*
 * Builds a page of settings in three steps: BeginOptionsPage makes the opening button and the
 * page, AddOptionsRow adds rows by index, and EndOptionsPage adds the way back and hides the page.
 * Opening and closing only switch the page's node on and off.
 */
#include "game/scene/options_page_builder.hpp"

#include "engine/math/rect.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/ui_builder.hpp"

namespace game {

OptionsPage BeginOptionsPage(const UiBuilder& ui, engine::Node& card, const std::string& name,
                             const char* titleKey, const engine::Rect& buttonRect) {
  auto& open = ShowInterfaceText(
      ui.Button(card, name + " Button", buttonRect, "", "secondaryButton", "secondaryText"),
      titleKey);
  engine::Node& page = ui.Filled(card, name + " Options");
  ui.Fill(page, "panelBackground");
  auto& title = ShowInterfaceText(
      ui.Text(page, "Title", {40, 50, 880, 90}, "", "title", "panelText"), titleKey);
  title.SetBold(true);
  return {open, page, name};
}

engine::Button& AddOptionsRow(const UiBuilder& ui, engine::Node& page, int index,
                              const char* captionKey, const std::string& buttonName) {
  // Rows are 120 high and 140 apart: index 0 starts at 170, index 2 at 450. Index 5 ends at 990,
  // but index 6 would end at 1130, over the back button at 1110.
  const float y = 170.0f + 140.0f * static_cast<float>(index);
  ShowInterfaceText(ui.Text(page, buttonName + " Label", {60, y, 480, 120}, "", "body", "panelText",
                            engine::TextAlignment::Left),
                    captionKey)
      .SetVerticalAlignment(engine::VerticalAlignment::Middle);
  return ui.Button(page, buttonName, {580, y, 320, 120}, "", "toggleOn", "primaryText");
}

void EndOptionsPage(const UiBuilder& ui, const OptionsPage& page) {
  auto& close = ShowInterfaceText(
      ui.Button(page.page, page.name + " Close Button", {60, 1110, 840, 130}, ""), "back");
  // The handlers capture the node, not `page`, because the caller's OptionsPage may be gone by the
  // time a button is tapped.
  engine::Node& node = page.page;
  close.onClick.AddListener([&node] { node.SetActive(false); });
  node.SetActive(false);
  page.open.onClick.AddListener([&node] { node.SetActive(true); });
}

}  // namespace game
