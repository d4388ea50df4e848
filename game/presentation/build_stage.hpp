#pragma once

namespace engine {
class Node;
}

namespace game {

class BackgroundManagerBehaviour;
class CharacterManagerBehaviour;

// The sorting layers of the stage, back to front: backgrounds, then the character layers
// "1", "2", "3" (the speaker stands on "3").
void SetStageSortingLayers();

// The character stage under `parent`: a node "Character Manager Behaviour" with the manager,
// one anchor per authored slot ("Character System/Character Stage"), the characters container
// of the start-up ("Character System/Characters Container"). Sets the stage's sorting layers.
CharacterManagerBehaviour& BuildCharacterStage(engine::Node& parent);

// The background manager under `parent` ("Background Manager Behaviour") with the container
// "Backgrounds/Backgrounds Container".
BackgroundManagerBehaviour& BuildBackgroundManager(engine::Node& parent);

}  // namespace game
