/*
 * Serves random numbers from one Mersenne Twister kept in the process state. Int and Unit draw
 * through Generator, which seeds itself from the clock if nothing has called Seed yet, so a
 * repeatable run must call Seed before its first draw.
 */
#include "game/core/random_service.hpp"

#include <chrono>
#include <optional>

#include "game/core/process_state.hpp"

namespace game::RandomService {
namespace {

struct Source {
  std::uint32_t seed = 0;
  std::optional<std::mt19937> generator;
};

Source& S() { return ProcessState::Current().Get<Source>(); }

}  // namespace

void Seed(std::uint32_t seed) {
  S().seed = seed;
  S().generator.emplace(seed);
}

std::uint32_t CurrentSeed() {
  // Forces the seeding on first use, so the answer is the seed in use and not the initial 0.
  Generator();
  return S().seed;
}

std::uint32_t SeedFromClock() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint32_t>(ticks ^ (ticks >> 32));
}

std::mt19937& Generator() {
  if (!S().generator) Seed(SeedFromClock());
  return *S().generator;
}

int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(Generator()); }

float Unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator()); }

}  // namespace game::RandomService
