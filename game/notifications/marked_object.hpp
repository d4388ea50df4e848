#pragma once

#include "engine/scene/component.hpp"
#include "game/core/types/systems_tag.hpp"

namespace game {

// Put on an object whose first appearance on screen counts as seeing the content it shows:
// the marker path of its tag goes out (and lights again if other content is still unread),
// and the component removes itself.
class MarkedObject : public engine::ComponentOf<MarkedObject> {
 public:
  MarkedObject() = default;
  explicit MarkedObject(SystemsTag tag) : systemTag(tag) {}

  void InitializeMarker(SystemsTag parentSystemTag) { systemTag = parentSystemTag; }
  SystemsTag SystemTag() const { return systemTag; }
  bool ObjectWasSeen() const { return objectWasSeen; }

 protected:
  void OnEnable() override;

 private:
  bool objectWasSeen = false;
  SystemsTag systemTag = SystemsTag::Default;
};

}  // namespace game
