#include <gtest/gtest.h>

#include "game/scene/game_systems.hpp"
#include "tests/game/localization/shipped_interface_texts.hpp"

namespace {

// The game connects its subsystems to core and to each other when it builds the scene
// (InstallGameSystems); the logic tests here do it once for the whole run. Fixtures that want a
// system unplugged clear its part themselves.
class GameSystemsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    game::InstallGameSystems();
    game::testing::UseShippedInterfaceTexts();
  }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GameSystemsEnvironment);

}  // namespace
