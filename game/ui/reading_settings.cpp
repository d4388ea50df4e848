/*
 * Keeps the reading settings in the process state, with a copy in the save store. Load fills the
 * values from the store; from then on Current reads memory alone, and each setter writes both
 * places. The rest is plain arithmetic: stepping to the next choice, and turning a choice into a
 * typing speed or a waiting time.
 */
#include "game/ui/reading_settings.hpp"

#include "engine/save/save_store.hpp"
#include "game/core/game_services.hpp"
#include "game/core/process_state.hpp"
#include "game/core/save_keys.hpp"

namespace game::ReadingSettings {
namespace {

Values& V() { return ProcessState::Current().Get<Values>(); }

// Needs enumerators numbered from 0 without gaps, with `last` the highest. For text speed `last`
// is Slow, 3, so a stored 4 gives the fallback. The store keeps the numbers, so reordering an enum
// changes what earlier saves mean.
template <class Enum>
Enum LoadEnum(std::string_view key, Enum fallback, Enum last) {
  const int saved = GameServices::Store().Load<int>(key, static_cast<int>(fallback));
  return saved >= 0 && saved <= static_cast<int>(last) ? static_cast<Enum>(saved) : fallback;
}

// Enum{} is the enumerator numbered 0, so Slow steps to Instant and Long to Short. A value added
// at the end of an enum must become the new `last` in the callers.
template <class Enum>
Enum NextOf(Enum value, Enum last) {
  return value == last ? Enum{} : static_cast<Enum>(static_cast<int>(value) + 1);
}

}  // namespace

void Load() {
  engine::SaveStore& store = GameServices::Store();
  // The fallbacks come from the member initialisers of Values, so a default is changed in that one
  // place.
  const Values defaults;
  Values& values = V();
  values.textSpeed = LoadEnum(SaveKeys::ReadingSaveTextSpeed, defaults.textSpeed, TextSpeed::Slow);
  values.autoAdvance = store.Load<bool>(SaveKeys::ReadingSaveAutoAdvance, defaults.autoAdvance);
  values.autoDelay =
      LoadEnum(SaveKeys::ReadingSaveAutoAdvanceDelay, defaults.autoDelay, AutoDelay::Long);
  values.skipRead = store.Load<bool>(SaveKeys::ReadingSaveSkipReadText, defaults.skipRead);
  values.rollback = store.Load<bool>(SaveKeys::ReadingSaveBackButton, defaults.rollback);
}

const Values& Current() { return V(); }

void SetTextSpeed(TextSpeed speed) {
  V().textSpeed = speed;
  GameServices::Store().Save(SaveKeys::ReadingSaveTextSpeed, static_cast<int>(speed));
}
void SetAutoAdvance(bool on) {
  V().autoAdvance = on;
  GameServices::Store().Save(SaveKeys::ReadingSaveAutoAdvance, on);
}
void SetAutoDelay(AutoDelay delay) {
  V().autoDelay = delay;
  GameServices::Store().Save(SaveKeys::ReadingSaveAutoAdvanceDelay, static_cast<int>(delay));
}
void SetSkipRead(bool on) {
  V().skipRead = on;
  GameServices::Store().Save(SaveKeys::ReadingSaveSkipReadText, on);
}
void SetRollback(bool on) {
  V().rollback = on;
  GameServices::Store().Save(SaveKeys::ReadingSaveBackButton, on);
}

TextSpeed Next(TextSpeed speed) { return NextOf(speed, TextSpeed::Slow); }
AutoDelay Next(AutoDelay delay) { return NextOf(delay, AutoDelay::Long); }

float CharactersPerSecond(TextSpeed speed) {
  switch (speed) {
    case TextSpeed::Fast:
      return 90.0f;
    case TextSpeed::Normal:
      return 45.0f;
    case TextSpeed::Slow:
      return 20.0f;
    case TextSpeed::Instant:
      break;
  }
  return 0.0f;
}

float AutoAdvanceDelay(AutoDelay delay, std::size_t characters) {
  struct Pace {
    float pause;
    float perCharacter;
  };
  const Pace pace = delay == AutoDelay::Short  ? Pace{0.8f, 0.03f}
                    : delay == AutoDelay::Long ? Pace{2.0f, 0.08f}
                                               : Pace{1.2f, 0.05f};
  // For 40 characters at the Normal delay this is 1.2 + 0.05 * 40 = 3.2 seconds; Short gives 2.0
  // and Long 5.2.
  return pace.pause + pace.perCharacter * static_cast<float>(characters);
}

}  // namespace game::ReadingSettings
