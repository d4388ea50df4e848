#include "game/messenger/message_list.hpp"

#include "engine/log/log.hpp"
#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "game/messenger/chat_data.hpp"
#include "game/messenger/message_object.hpp"

namespace game {

const MessageObject* MessageList::TemplateFor(const StoryLine& entry) const {
  if (ChatEntries::IsDivider(entry)) return dividerTemplate;
  return ChatEntries::IsFromProtagonist(entry) ? protagonistTemplate : contactTemplate;
}

MessageObject* MessageList::Append(const StoryLine& entry) {
  const MessageObject* source = TemplateFor(entry);
  engine::Scene* scene = messagesRoot ? messagesRoot->GetScene() : nullptr;
  if (!source || !scene) {
    engine::Log::Error("Messenger: a chat view has no message template or no message column");
    return nullptr;
  }
  MessageObject& made = scene->Instantiate(*source, messagesRoot);
  made.GetNode().SetActive(true);
  made.SetMessageData(entry);
  shown.emplace_back(&made);
  return &made;
}

MessageObject* MessageList::Newest() const {
  for (auto it = shown.rbegin(); it != shown.rend(); ++it)
    if (MessageObject* object = it->Get()) return object;
  return nullptr;
}

void MessageList::Clear() {
  for (const auto& object : shown)
    if (MessageObject* alive = object.Get()) alive->GetNode().Destroy();
  shown.clear();
}

void MessageList::RemapReferences(const engine::CloneMap& map) {
  dividerTemplate = map.Remap(dividerTemplate);
  contactTemplate = map.Remap(contactTemplate);
  protagonistTemplate = map.Remap(protagonistTemplate);
  messagesRoot = map.Remap(messagesRoot);
  for (auto& object : shown) object = map.Remap(object);
}

}  // namespace game
