/*
 * Switches a list entry's marker node together with the flag that IsMarked reports; a click on the
 * button given to SetButton ends in SetObjectUnMarked.
 */
#include "game/ui/markable_object.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"

namespace game {

void MarkableObject::RemapReferences(const engine::CloneMap& map) {
  settings.markerObject = map.Remap(settings.markerObject);
}

void MarkableObject::Awake() {
  // An entry already marked when Awake runs, by SetObjectMarked or by being copied from a marked
  // one, keeps its marker showing.
  if (!isInitialized && settings.markerObject) settings.markerObject->SetActive(false);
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
  if (settings.markerObject) settings.markerObject->SetActive(true);
  isInitialized = true;
}

void MarkableObject::SetObjectUnMarked() {
  isInitialized = false;
  if (settings.markerObject) settings.markerObject->SetActive(false);
}

}  // namespace game
