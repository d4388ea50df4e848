#pragma once

namespace game {

// Connects the subsystems to core and to each other before the game starts: the save
// participants and the hooks core declares. Every subsystem that plugs in is named here, once.
void InstallGameSystems();
// Calls the scene registration of every subsystem that fills a slot of the main scene (once per
// process).
void RegisterSceneSlots();

}  // namespace game
