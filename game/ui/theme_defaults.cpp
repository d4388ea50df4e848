/*
 * Supplies the built-in theme as JSON text, which Theme::Defaults parses before the content's
 * record is laid over it. A key removed here and absent from the record makes its lookup fall
 * back: magenta for a colour, 40 for a font size, 0 for a layout size.
 */
#include "game/ui/theme_defaults.hpp"

namespace game {

// The view refers to a string literal, which lives as long as the program, so it may be kept.
// Notes belong outside the literal: inside it they would be part of the JSON, and the parser
// rejects comments by default. Colours with eight digits end in alpha, so the e6 of "textBox" is
// 230 / 255, about 0.9.
std::string_view ThemeDefaultsJson() {
  // Keys beyond the content's record: "menuBackground", "panelBackground", "panelText",
  // "dim", "primaryButton", "primaryText", "secondaryButton", "secondaryText", "mutedText",
  // "speechBox", "speechText", "toggleOn", "toggleOff"; font sizes "button" and "huge".
  return R"({
  "font": "DejaVu Sans",
  "fontSizes": {"huge": 120, "title": 64, "body": 42, "speaker": 40, "choice": 40, "chat": 38, "small": 30,
                "button": 44},
  "sizes": {"edgeMargin": 40, "topButtonWidth": 260, "topButtonHeight": 110},
  "colours": {
    "ink": "#2b2d42", "night": "#1d2340", "cream": "#f3e9d8", "teal": "#2f6f6a", "brick": "#b0624a",
    "mustard": "#d9a441", "blueCup": "#3d6fb6", "lamp": "#ffe3a3",
    "textBox": "#f3e9d8e6", "textBoxText": "#2b2d42", "speakerName": "#b0624a",
    "choiceButton": "#2f6f6a", "choiceText": "#f3e9d8", "specialChoiceButton": "#d9a441",
    "specialChoiceText": "#2b2d42", "chatMine": "#d9a441", "chatTheirs": "#ffffff", "chatText": "#2b2d42",
    "phoneBackground": "#1d2340",
    "menuBackground": "#1d2340", "panelBackground": "#f3e9d8", "panelText": "#2b2d42", "dim": "#0d1020b3",
    "primaryButton": "#2f6f6a", "primaryText": "#f3e9d8", "secondaryButton": "#3a4170",
    "secondaryText": "#f3e9d8", "mutedText": "#8a8fa8", "speechBox": "#ffffff", "speechText": "#2b2d42",
    "toggleOn": "#2f6f6a", "toggleOff": "#8a8fa8"
  },
  "icons": {
    "messenger": "Art/Icons/messenger", "blog": "Art/Icons/blog", "storyLog": "Art/Icons/story_log",
    "back": "Art/Icons/back", "soundOn": "Art/Icons/sound_on", "soundOff": "Art/Icons/sound_off",
    "notifications": "Art/Icons/notifications", "advert": "Art/Icons/advert",
    "disc": "Art/Icons/disc", "lock": "Art/Icons/lock", "keyArt": "Art/KeyArt/key_art",
    "phoneFrame": "Art/Icons/phone_frame"
  }
})";
}

}  // namespace game
