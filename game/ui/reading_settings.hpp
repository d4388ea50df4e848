#pragma once

#include <cstddef>

namespace game {

// How the player reads: the speed in-person and ending text types out at, lines going on by
// themselves, skipping lines already read, and the Back button that goes back to the last
// choice. Kept with the player's settings; every default leaves the story as it always was
// (a line shown at once, nothing going on by itself, nothing skipped, no Back button).
namespace ReadingSettings {

enum class TextSpeed { Instant, Fast, Normal, Slow };
enum class AutoDelay { Short, Normal, Long };

struct Values {
  TextSpeed textSpeed = TextSpeed::Instant;
  bool autoAdvance = false;
  AutoDelay autoDelay = AutoDelay::Normal;
  bool skipRead = false;
  bool rollback = false;
};

// The settings kept at an earlier launch; a stored number out of range keeps its default.
void Load();
const Values& Current();

// Each takes effect at once and is kept.
void SetTextSpeed(TextSpeed speed);
void SetAutoAdvance(bool on);
void SetAutoDelay(AutoDelay delay);
void SetSkipRead(bool on);
void SetRollback(bool on);

// The next value of the options' button (each wraps around to its first).
TextSpeed Next(TextSpeed speed);
AutoDelay Next(AutoDelay delay);

// Characters a second; 0 shows the whole line at once.
float CharactersPerSecond(TextSpeed speed);
// Seconds a line of `characters` stays before it goes on by itself: a pause to take it in,
// then time to read each character.
float AutoAdvanceDelay(AutoDelay delay, std::size_t characters);

}  // namespace ReadingSettings

}  // namespace game
