#pragma once

#include <cstdint>
#include <random>

namespace game {

// The game's one source of randomness: the readers' comment delays and avatars, weighted picks
// and the seed of each chapter's story. Seeded once per run (MainManager::StartGame, from the
// context's seed or the clock, and written to the log), so that a run with the same seed and
// the same taps repeats itself. Unseeded (a logic test), it starts from the clock.
namespace RandomService {

void Seed(std::uint32_t seed);
std::uint32_t CurrentSeed();
// A seed that differs from run to run.
std::uint32_t SeedFromClock();
std::mt19937& Generator();
// A whole number in [low, high].
int Int(int low, int high);
// A number in [0, 1).
float Unit();

}  // namespace RandomService

}  // namespace game
