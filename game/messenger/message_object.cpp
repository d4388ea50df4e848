/*
 * Fills one bubble from a chat entry, and makes it transparent or visible again on request.
 * SetMessageData stores the entry first, then takes one of three paths: a divider stops at once, a
 * picture hides the text and sizes the image, and text gets the sender's name and the line.
 * HideMessage and ShowMessage work as a pair through `hidden` and the stored colours, and both
 * consult the entry last set.
 */
#include "game/messenger/message_object.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_element.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/localization/string_utilities.hpp"
#include "game/messenger/chat_data.hpp"
#include "game/messenger/messenger_system.hpp"
#include "game/ui/menu_panels.hpp"

namespace game {

void MessageObject::SetMessageData(const ChatMessage& message) {
  const StoryLine& entry = message.Line;
  messageData = entry;
  // A recycled bubble may have shown another sender's line; a divider or a picture names nobody.
  memberName.clear();
  if (ChatEntries::IsDivider(entry)) return;
  if (messageTimeText) {
    messageTimeText->GetNode().SetActive(message.ArrivedAt.has_value());
    messageTimeText->SetText(message.ArrivedAt ? PhoneClock::ClockText(*message.ArrivedAt) : "");
  }
  // Both are reset because a recycled bubble may have shown a picture before.
  if (messageContentText) messageContentText->GetNode().SetActive(true);
  if (messageImage) messageImage->GetNode().SetActive(false);
  if (entry.MessageText.find(ChatEntries::PicturePrefix) != std::string::npos) {
    if (messageContentText) messageContentText->GetNode().SetActive(false);
    if (messageImage) {
      messageImage->GetNode().SetActive(true);
      const auto picture = MessengerSystem::GetChatImageByTag(
          text::RemoveAll(entry.MessageText, ChatEntries::PicturePrefix));
      messageImage->SetPicture(picture.value_or(engine::PictureRef{}));
      if (messageImageSize) {
        // Guards the division by the picture's width. At a pictureWidth of 560, a 400 by 800
        // picture gets a height of 560 * 800 / 400 = 1120; with no usable picture the height is
        // 560 * 0.75 = 420.
        const bool sized = picture && picture->width > 0;
        messageImageSize->preferredWidth = pictureWidth;
        messageImageSize->preferredHeight = sized ? pictureWidth *
                                                        static_cast<float>(picture->height) /
                                                        static_cast<float>(picture->width)
                                                  : pictureWidth * 0.75f;
      }
    }
    return;
  }
  memberName = LocalizationManager::GetTextByCode(entry.MemberName);
  std::string shown = entry.MessageText;
  // Only one leading space goes, so two leave one.
  if (!shown.empty() && shown.front() == ' ') shown.erase(0, 1);
  if (messageContentText) messageContentText->SetText(std::move(shown));
}

void MessageObject::HideMessage() {
  // A second call while hidden would record the transparent colours as the ones to restore, hence
  // the early return.
  if (ChatEntries::IsDivider(messageData) || hidden) return;
  hidden = true;
  if (messageContentText) {
    messageTextInitColor = messageContentText->GetColor();
    messageContentText->SetAlpha(0.0f);
  }
  if (messageBg) {
    initMessageBgColor = messageBg->GetColor();
    messageBg->SetAlpha(0.0f);
  }
  if (messageImage) messageImage->SetAlpha(0.0f);
  if (messageTimeText) {
    messageTimeInitColor = messageTimeText->GetColor();
    messageTimeText->SetAlpha(0.0f);
  }
}

void MessageObject::ShowMessage() {
  if (ChatEntries::IsDivider(messageData) || !hidden) return;
  hidden = false;
  if (messageContentText) messageContentText->SetColor(messageTextInitColor);
  if (messageBg) messageBg->SetColor(initMessageBgColor);
  // No colour is stored for the picture; it returns to white.
  if (messageImage) messageImage->SetColor(engine::Color::White());
  if (messageTimeText) messageTimeText->SetColor(messageTimeInitColor);
}

void MessageObject::RemapReferences(const engine::CloneMap& map) {
  messageContentText = map.Remap(messageContentText);
  messageImage = map.Remap(messageImage);
  messageBg = map.Remap(messageBg);
  messageImageSize = map.Remap(messageImageSize);
  messageTimeText = map.Remap(messageTimeText);
}

}  // namespace game
