#pragma once

#include <functional>

#include "game/localization/language_type.hpp"

namespace game {

// The player settings the options panel shows: sound on and device notifications on (the sound
// system and the push notifications answer for them once they exist; until then the main
// scene's settings holders do, game/scene/settings_holders.hpp), and the language.
namespace PlayerSettings {
void SetSoundEnabledQuery(std::function<bool()> query);
void SetPushNotificationsQuery(std::function<bool()> query);
// True when nothing answers (the stored defaults are on).
bool IsSoundEnabled();
bool SendPushNotificationsState();

// The language the player chose at an earlier launch (Russian when none was kept).
void LoadLanguage();
// Every text the player reads switches to `language` at once, and the choice is kept.
void SelectLanguage(LanguageType language);
// The next language of the options' language button (Russian, English, Russian, ...).
LanguageType NextLanguage(LanguageType language);

// How text is shown and heard: kept like the language, applied to the screen at once.
enum class TextSize { Normal = 0, Large = 1, Largest = 2 };
// The labels' scale for each size.
float ScaleOf(TextSize size);
// The text size, high contrast and self-voicing the player chose at an earlier launch.
void LoadReadingComforts();
TextSize CurrentTextSize();
void SelectTextSize(TextSize size);
// Normal, Large, Largest, Normal, ...
TextSize NextTextSize(TextSize size);
bool IsHighContrast();
void SetHighContrast(bool on);
bool IsSelfVoicing();
void SetSelfVoicing(bool on);
}  // namespace PlayerSettings

}  // namespace game
