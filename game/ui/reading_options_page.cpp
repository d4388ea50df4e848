/*
 * Shows each reading setting as the caption of its button and moves it on when tapped. A handler
 * reads the value in force, hands the next or opposite one to ReadingSettings, then calls Refresh,
 * which rewrites the captions from the settings. The page keeps no copy of the values, so
 * ReadingSettings stays the single source.
 */
#include "game/ui/reading_options_page.hpp"

#include "engine/ui/button.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/reading_settings.hpp"

namespace game {
namespace {

// Instant leaves the switch for the final return, which also gives a number outside the enum a
// usable key. With no default label, compiler switch warnings can point out a new speed that has
// no case.
const char* TextSpeedKey(ReadingSettings::TextSpeed speed) {
  switch (speed) {
    case ReadingSettings::TextSpeed::Fast:
      return "textSpeedFast";
    case ReadingSettings::TextSpeed::Normal:
      return "textSpeedNormal";
    case ReadingSettings::TextSpeed::Slow:
      return "textSpeedSlow";
    case ReadingSettings::TextSpeed::Instant:
      break;
  }
  return "textSpeedInstant";
}

const char* AutoDelayKey(ReadingSettings::AutoDelay delay) {
  switch (delay) {
    case ReadingSettings::AutoDelay::Short:
      return "autoDelayShort";
    case ReadingSettings::AutoDelay::Long:
      return "autoDelayLong";
    case ReadingSettings::AutoDelay::Normal:
      break;
  }
  return "autoDelayNormal";
}

void Caption(engine::Button* button, const char* key) {
  // A page may lack some of its buttons; a null one is skipped and the rest still get their
  // captions.
  if (button) ShowInterfaceText(*button, key);
}
const char* OnOff(bool on) { return on ? "optionsOn" : "optionsOff"; }

}  // namespace

void ReadingOptionsPage::NextTextSpeed() {
  ReadingSettings::SetTextSpeed(ReadingSettings::Next(ReadingSettings::Current().textSpeed));
  Refresh();
}
void ReadingOptionsPage::ToggleAutoAdvance() {
  ReadingSettings::SetAutoAdvance(!ReadingSettings::Current().autoAdvance);
  Refresh();
}
void ReadingOptionsPage::NextAutoDelay() {
  ReadingSettings::SetAutoDelay(ReadingSettings::Next(ReadingSettings::Current().autoDelay));
  Refresh();
}
void ReadingOptionsPage::ToggleSkipRead() {
  ReadingSettings::SetSkipRead(!ReadingSettings::Current().skipRead);
  Refresh();
}
void ReadingOptionsPage::ToggleRollback() {
  ReadingSettings::SetRollback(!ReadingSettings::Current().rollback);
  Refresh();
}

void ReadingOptionsPage::Refresh() {
  // A reference to the live values, so a Refresh right after a setter already sees the new one.
  const ReadingSettings::Values& values = ReadingSettings::Current();
  Caption(textSpeedButton, TextSpeedKey(values.textSpeed));
  Caption(autoAdvanceButton, OnOff(values.autoAdvance));
  Caption(autoDelayButton, AutoDelayKey(values.autoDelay));
  Caption(skipReadButton, OnOff(values.skipRead));
  Caption(rollbackButton, OnOff(values.rollback));
}

// A cloned page must point at its own buttons, or its Refresh would write on those of the page it
// was copied from. A new button field needs a line here.
void ReadingOptionsPage::RemapReferences(const engine::CloneMap& map) {
  textSpeedButton = map.Remap(textSpeedButton);
  autoAdvanceButton = map.Remap(autoAdvanceButton);
  autoDelayButton = map.Remap(autoDelayButton);
  skipReadButton = map.Remap(skipReadButton);
  rollbackButton = map.Remap(rollbackButton);
}

}  // namespace game
