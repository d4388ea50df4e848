#pragma once

#include "engine/scene/component.hpp"

namespace engine {
class Node;
}

namespace game {

class StoryManager;

// The small mark in the speech box's corner that says a tap goes on: shown once the line is
// fully shown and no answers wait.
class ContinueMark : public engine::ComponentOf<ContinueMark> {
 public:
  const StoryManager* driver = nullptr;
  engine::Node* mark = nullptr;

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void LateUpdate() override;
};

}  // namespace game
