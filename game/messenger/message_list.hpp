#pragma once

#include <vector>

#include "engine/scene/clone_map.hpp"
#include "engine/scene/object.hpp"
#include "game/core/types/story_line.hpp"

namespace engine {
class Node;
}

namespace game {

class MessageObject;

// The three bubble templates of a chat view and the objects made from them, oldest first.
struct MessageList {
  const MessageObject* dividerTemplate = nullptr;
  const MessageObject* contactTemplate = nullptr;
  const MessageObject* protagonistTemplate = nullptr;
  engine::Node* messagesRoot = nullptr;
  std::vector<engine::Handle<MessageObject>> shown;

  // The template an entry takes: divider, protagonist's bubble or contact's bubble.
  const MessageObject* TemplateFor(const StoryLine& entry) const;
  // A new object for `entry` under the root, appended to the shown ones; null without a template.
  MessageObject* Append(const StoryLine& entry);
  // The newest shown object, or null.
  MessageObject* Newest() const;
  void Clear();
  void RemapReferences(const engine::CloneMap& map);
};

}  // namespace game
