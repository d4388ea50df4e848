#pragma once

#include <optional>
#include <string>

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "game/core/types/story_line.hpp"

namespace engine {
class Image;
class Label;
class LayoutElement;
}  // namespace engine

namespace game {

struct ChatMessage;

// One shown chat entry: a contact's or the protagonist's bubble (text or picture), or a divider.
// Used by the open chat and the chat preview.
class MessageObject : public engine::ComponentOf<MessageObject> {
 public:
  // Authored references (inside the object).
  engine::Label* messageContentText = nullptr;
  engine::Image* messageImage = nullptr;
  engine::Image* messageBg = nullptr;
  // Sizes the picture element keeps to: its width, the height following the picture.
  engine::LayoutElement* messageImageSize = nullptr;
  float pictureWidth = 560.0f;
  // The time the entry came in, "HH:MM" in the bubble's corner; hidden for an entry without one.
  engine::Label* messageTimeText = nullptr;

  const StoryLine& MessageData() const { return messageData; }
  // The sender's displayed name; empty for dividers and pictures.
  const std::string& MemberName() const { return memberName; }

  void SetMessageData(const ChatMessage& entry);
  // Makes text, picture and background transparent, remembering their colours (not for dividers).
  void HideMessage();
  void ShowMessage();

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  engine::Color initMessageBgColor;
  engine::Color messageTextInitColor;
  engine::Color messageTimeInitColor;
  std::string memberName;
  StoryLine messageData;
  bool hidden = false;
};

}  // namespace game
