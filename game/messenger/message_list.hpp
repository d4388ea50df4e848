#pragma once

#include <vector>

#include "engine/scene/clone_map.hpp"
#include "engine/scene/object.hpp"
#include "engine/ui/recycled_column.hpp"
#include "game/core/types/story_line.hpp"
#include "game/messenger/chat_data.hpp"

namespace engine {
class Node;
class ScrollView;
}  // namespace engine

namespace game {

class MessageObject;

// The entries of a chat view, oldest first, and the bubbles built for those near the viewport
// (a recycled column under `settings.messagesRoot`: a chat of thousands of lines builds a screenful
// or three). `shown` holds the built bubbles in entry order; `Refresh` keeps them in step with the
// scroll position and is called once a frame by the panel.
class MessageList : private engine::RowSource {
 public:
  // What the scene authors; a copy (a template's instance) keeps all of it, and a field
  // added here is copied with the rest. What the list builds while it runs stays outside.
  struct Settings {
    const MessageObject* dividerTemplate = nullptr;
    const MessageObject* contactTemplate = nullptr;
    const MessageObject* protagonistTemplate = nullptr;
    engine::Node* messagesRoot = nullptr;
    engine::ScrollView* scroll = nullptr;  // null: every entry gets its bubble
  };
  Settings settings;
  std::vector<engine::Handle<MessageObject>> shown;

  MessageList() = default;
  // A copy takes the templates and the places, not the entries or the bubbles.
  MessageList(const MessageList& other) : settings(other.settings) {}
  MessageList& operator=(const MessageList&) = delete;

  const std::vector<ChatMessage>& Entries() const { return entries; }
  // The template an entry takes: divider, protagonist's bubble or contact's bubble.
  const MessageObject* TemplateFor(const StoryLine& entry) const;
  // Appends `entry`; its bubble, when built, is returned (null without a template).
  MessageObject* Append(const ChatMessage& entry);
  // Takes these entries at once, in place of any before.
  void Assign(std::vector<ChatMessage> messages);
  // The same, where a repeated entry (same sender and text; not a divider) keeps only its
  // latest place.
  void AssignMovingRepeatsToTheEnd(const std::vector<ChatMessage>& messages);
  void Remove(size_t index);
  // The bubble of the newest entry when it is built, or null.
  MessageObject* Newest() const;
  // The newest entry, or null when there is none.
  const StoryLine* NewestEntry() const { return entries.empty() ? nullptr : &entries.back().Line; }
  // The next refresh builds the newest entries and scrolls to them.
  void ShowEnd() { column.ShowEnd(); }
  void Refresh();
  void Clear();
  void RemapReferences(const engine::CloneMap& map);

 private:
  size_t RowCount() const override { return entries.size(); }
  const engine::Node* RowTemplate(size_t index) const override;
  void BindRow(size_t index, engine::Node& row) override;
  bool CanShow() const;

  std::vector<ChatMessage> entries;
  engine::RecycledColumn column;
};

}  // namespace game
