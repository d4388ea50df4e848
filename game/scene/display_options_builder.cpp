/*
 * Builds a page of three settings rows, each a button whose caption names the present value. A
 * press runs that row's function, which changes the setting in PlayerSettings and returns the text
 * key of the new value, and the button then shows that key. The settings hold all the state; the
 * page keeps no copy.
 */
#include "game/scene/display_options_builder.hpp"

#include <string>

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "game/scene/options_page_builder.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/player_settings.hpp"

namespace game {
namespace {

// Any size other than the two larger ones is shown as normal.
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
  const OptionsPage page = BeginOptionsPage(ui, card, "Display", "optionsDisplay", buttonRect);
  // Grows by one per call of `row`, so the order of the calls below is the order of the rows.
  int index = 0;
  // A press makes the next choice with `next`, which gives the key naming the choice now made.
  const auto row = [&](const char* captionKey, const char* name, std::string shown,
                       std::string (*next)()) {
    engine::Button& button = ShowInterfaceText(
        AddOptionsRow(ui, page.page, index++, captionKey, name), std::move(shown));
    // `next` is copied because the parameter ends with the call, while the listener lives on with
    // the button.
    button.onClick.AddListener([&button, next] { ShowInterfaceText(button, next()); });
  };
  row("optionsTextSize", "Text Size Button", TextSizeKey(PlayerSettings::CurrentTextSize()), [] {
    const auto size = PlayerSettings::NextTextSize(PlayerSettings::CurrentTextSize());
    PlayerSettings::SelectTextSize(size);
    return std::string(TextSizeKey(size));
  });
  row("optionsHighContrast", "High Contrast Button", OnOffKey(PlayerSettings::IsHighContrast()),
      [] {
        PlayerSettings::SetHighContrast(!PlayerSettings::IsHighContrast());
        // Read back after the change, so the caption shows what the settings now hold.
        return std::string(OnOffKey(PlayerSettings::IsHighContrast()));
      });
  row("optionsSelfVoicing", "Self Voicing Button", OnOffKey(PlayerSettings::IsSelfVoicing()), [] {
    PlayerSettings::SetSelfVoicing(!PlayerSettings::IsSelfVoicing());
    return std::string(OnOffKey(PlayerSettings::IsSelfVoicing()));
  });
  EndOptionsPage(ui, page);
  return page.page;
}

}  // namespace game
