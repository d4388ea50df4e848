/*
 * Keeps the entries of a chat view and lets a recycled column build rows for them. A change goes
 * into `entries` first, then the column is told through Inserted, Removed or Reset, and Refresh
 * brings the rows and `shown` up to date. The column calls back through RowTemplate and BindRow,
 * which read `entries` by index, so the two have to agree before a Refresh.
 */
#include "game/messenger/message_list.hpp"

#include <string>
#include <unordered_map>

#include "engine/log/log.hpp"
#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/messenger/chat_data.hpp"
#include "game/messenger/message_object.hpp"

namespace game {

const MessageObject* MessageList::TemplateFor(const StoryLine& entry) const {
  if (ChatEntries::IsDivider(entry)) return settings.dividerTemplate;
  return ChatEntries::IsFromProtagonist(entry) ? settings.protagonistTemplate
                                               : settings.contactTemplate;
}

bool MessageList::CanShow() const {
  if (settings.dividerTemplate && settings.contactTemplate && settings.protagonistTemplate &&
      settings.messagesRoot && settings.messagesRoot->GetScene())
    return true;
  engine::Log::Error("Messenger: a chat view has no message template or no message column");
  return false;
}

MessageObject* MessageList::Append(const ChatMessage& entry) {
  if (!CanShow()) return nullptr;
  entries.push_back(entry);
  column.Inserted(entries.size() - 1);
  Refresh();
  return Newest();
}

void MessageList::Assign(std::vector<ChatMessage> messages) {
  // Clearing comes first, so a view that cannot show anything ends up empty instead of keeping the
  // old chat.
  Clear();
  if (messages.empty() || !CanShow()) return;
  entries = std::move(messages);
  column.Reset();
  Refresh();
}

// Works in two passes: the first notes the last index of each sender and text, the second keeps an
// entry only at that index. For A, B, A the map ends as A=2, B=1 and the result is B, A. Arrival
// times play no part in the comparison.
void MessageList::AssignMovingRepeatsToTheEnd(const std::vector<ChatMessage>& messages) {
  std::unordered_map<std::string, size_t> latest;
  const auto key = [](const ChatMessage& message) {
    return message.Line.MemberName + '\n' + message.Line.MessageText;
  };
  for (size_t i = 0; i < messages.size(); ++i)
    if (!ChatEntries::IsDivider(messages[i].Line)) latest[key(messages[i])] = i;
  std::vector<ChatMessage> kept;
  for (size_t i = 0; i < messages.size(); ++i)
    if (ChatEntries::IsDivider(messages[i].Line) || latest[key(messages[i])] == i)
      kept.push_back(messages[i]);
  Assign(std::move(kept));
}

void MessageList::Remove(size_t index) {
  if (index >= entries.size()) return;
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
  column.Removed(index);
  Refresh();
}

MessageObject* MessageList::Newest() const {
  if (entries.empty()) return nullptr;
  engine::Node* row = column.RowAt(entries.size() - 1);
  return row ? row->GetComponent<MessageObject>() : nullptr;
}

void MessageList::Refresh() {
  column.root = settings.messagesRoot;
  column.scroll = settings.scroll;
  column.Refresh(*this);
  shown.clear();
  for (engine::Node* row : column.BuiltRows())
    if (MessageObject* object = row->GetComponent<MessageObject>()) shown.emplace_back(object);
}

const engine::Node* MessageList::RowTemplate(size_t index) const {
  const MessageObject* source = TemplateFor(entries[index].Line);
  return source ? &source->GetNode() : nullptr;
}

void MessageList::BindRow(size_t index, engine::Node& row) {
  if (MessageObject* object = row.GetComponent<MessageObject>()) {
    // Has to precede SetMessageData: ShowMessage looks at the data the bubble still holds and
    // would skip the restore if a divider were already set.
    object->ShowMessage();  // a reused bubble may have been waiting to fade in
    object->SetMessageData(entries[index]);
  }
}

void MessageList::Clear() {
  entries.clear();
  column.Clear();
  shown.clear();
}

void MessageList::RemapReferences(const engine::CloneMap& map) {
  settings.dividerTemplate = map.Remap(settings.dividerTemplate);
  settings.contactTemplate = map.Remap(settings.contactTemplate);
  settings.protagonistTemplate = map.Remap(settings.protagonistTemplate);
  settings.messagesRoot = map.Remap(settings.messagesRoot);
  settings.scroll = map.Remap(settings.scroll);
  // The handles are dropped, not remapped; the next Refresh fills the list from the rows the
  // column has built.
  shown.clear();
}

}  // namespace game
