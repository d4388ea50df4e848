#pragma once

#include <vector>

#include "engine/scene/object.hpp"
#include "game/core/types/systems_tag.hpp"

namespace engine {
class Node;
}

namespace game {

class MarkedObject;

// One chain of marks that leads to one kind of unread content (the phone button, then the
// messenger's or the blog's button, ...).
class MarkerPath {
 public:
  MarkerPath() = default;
  MarkerPath(SystemsTag tag, std::vector<engine::Handle<engine::Node>> marks)
      : systemTag(tag), pathToMarker(std::move(marks)) {}

  SystemsTag SystemTag() const { return systemTag; }
  const std::vector<engine::Handle<engine::Node>>& PathToMarker() const { return pathToMarker; }

  void ShowMarkerPath() const { SetVisible(true); }
  void HideMarkerPath() const { SetVisible(false); }
  // Lights the path for content that appeared; the object itself is not kept.
  void AddMarkedObject(const MarkedObject* marked) const;

 private:
  void SetVisible(bool visible) const;

  SystemsTag systemTag = SystemsTag::Default;
  std::vector<engine::Handle<engine::Node>> pathToMarker;
};

}  // namespace game
