#pragma once

#include "engine/scene/component.hpp"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace game {

// Base of list entries that can carry a mark of their own (a chat with unread messages, a
// publication with unseen comments). Derive with engine::ComponentOf<Entry, MarkableObject>.
// A tap on the entry's button (given with SetButton) puts the mark out.
class MarkableObject : public engine::Component {
 public:
  // What the scene authors; a copy (a template's instance) keeps all of it, and a field
  // added here is copied with the rest. What the object builds while it runs stays outside.
  struct Settings {
    engine::Node* markerObject = nullptr;
  };
  Settings settings;

  MarkableObject() = default;
  // The settings and whether it is marked; not the button that puts the mark out.
  MarkableObject(const MarkableObject& other)
      : engine::Component(other), settings(other.settings), isInitialized(other.isInitialized) {}
  void RemapReferences(const engine::CloneMap& map) override;

  void SetObjectMarked();
  void SetObjectUnMarked();
  bool IsMarked() const { return isInitialized; }
  engine::Button* MarkedButton() const { return markedButton; }

 protected:
  void Awake() override;
  void SetButton(engine::Button* button);

 private:
  bool isInitialized = false;
  engine::Button* markedButton = nullptr;
};

}  // namespace game
