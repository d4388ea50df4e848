#include "game/scene/display_options_builder.hpp"

#include <string>

#include "engine/math/rect.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/player_settings.hpp"
#include "game/ui/ui_builder.hpp"

namespace game {
namespace {

const char* TextSizeKey(PlayerSettings::TextSize size) {
  switch (size) {
    case PlayerSettings::TextSize::Large:
      return "textSizeLarge";
    case PlayerSettings::TextSize::Largest:
      return "textSizeLargest";
    default:
      return "textSizeNormal";
  }
}

const char* OnOffKey(bool on) { return on ? "optionsOn" : "optionsOff"; }

}  // namespace

engine::Node& BuildDisplayOptions(const UiBuilder& ui, engine::Node& card,
                                  const engine::Rect& buttonRect) {
  auto& open = ShowInterfaceText(
      ui.Button(card, "Display Button", buttonRect, "", "secondaryButton", "secondaryText"),
      "optionsDisplay");
  // Over the whole card, built after everything on it: it catches every tap meant for the card.
  engine::Node& page = ui.Filled(card, "Display Options");
  ui.Fill(page, "panelBackground");
  auto& title = ShowInterfaceText(
      ui.Text(page, "Title", {40, 50, 880, 90}, "", "title", "panelText"), "optionsDisplay");
  title.SetBold(true);

  float y = 170;
  // A caption, and the button whose caption names the present choice; a press makes the next
  // choice with `next`, which gives the key naming the choice now made.
  const auto row = [&](const char* captionKey, const char* name, std::string shown,
                       std::string (*next)()) {
    ShowInterfaceText(ui.Text(page, std::string(name) + " Label", {60, y, 480, 120}, "", "body",
                              "panelText", engine::TextAlignment::Left),
                      captionKey)
        .SetVerticalAlignment(engine::VerticalAlignment::Middle);
    engine::Button& button = ShowInterfaceText(
        ui.Button(page, name, {580, y, 320, 120}, "", "toggleOn", "primaryText"), std::move(shown));
    button.onClick.AddListener([&button, next] { ShowInterfaceText(button, next()); });
    y += 140;
  };
  row("optionsTextSize", "Text Size Button", TextSizeKey(PlayerSettings::CurrentTextSize()), [] {
    const auto size = PlayerSettings::NextTextSize(PlayerSettings::CurrentTextSize());
    PlayerSettings::SelectTextSize(size);
    return std::string(TextSizeKey(size));
  });
  row("optionsHighContrast", "High Contrast Button", OnOffKey(PlayerSettings::IsHighContrast()),
      [] {
        PlayerSettings::SetHighContrast(!PlayerSettings::IsHighContrast());
        return std::string(OnOffKey(PlayerSettings::IsHighContrast()));
      });
  row("optionsSelfVoicing", "Self Voicing Button", OnOffKey(PlayerSettings::IsSelfVoicing()), [] {
    PlayerSettings::SetSelfVoicing(!PlayerSettings::IsSelfVoicing());
    return std::string(OnOffKey(PlayerSettings::IsSelfVoicing()));
  });

  auto& close =
      ShowInterfaceText(ui.Button(page, "Display Close Button", {60, 1110, 840, 130}, ""), "back");
  close.onClick.AddListener([&page] { page.SetActive(false); });
  page.SetActive(false);
  open.onClick.AddListener([&page] { page.SetActive(true); });
  return page;
}

}  // namespace game
