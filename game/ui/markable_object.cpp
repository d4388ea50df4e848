#include "game/ui/markable_object.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"

namespace game {

MarkableObject::MarkableObject(const MarkableObject& other)
    : engine::Component(other),
      markerObject(other.markerObject),
      isInitialized(other.isInitialized) {}

void MarkableObject::RemapReferences(const engine::CloneMap& map) {
  markerObject = map.Remap(markerObject);
}

void MarkableObject::Awake() {
  if (!isInitialized && markerObject) markerObject->SetActive(false);
}

void MarkableObject::SetButton(engine::Button* button) {
  markedButton = button;
  if (!button) return;
  // The entry may go before its button does.
  engine::Handle<MarkableObject> self(this);
  button->onClick.AddListener([self] {
    if (MarkableObject* entry = self.Get()) entry->SetObjectUnMarked();
  });
}

void MarkableObject::SetObjectMarked() {
  if (markerObject) markerObject->SetActive(true);
  isInitialized = true;
}

void MarkableObject::SetObjectUnMarked() {
  isInitialized = false;
  if (markerObject) markerObject->SetActive(false);
}

}  // namespace game
