#include "game/notifications/notification_object.hpp"

#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/text/utf8.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/localization/string_utilities.hpp"

namespace game {

void NotificationObject::RemapReferences(const engine::CloneMap& map) {
  settings.systemNameText = map.Remap(settings.systemNameText);
  settings.subSystemNameText = map.Remap(settings.subSystemNameText);
  settings.contentText = map.Remap(settings.contentText);
}

void NotificationObject::SetNotificationData(const NotificationForm& notificationData,
                                             float showTime) {
  if (settings.systemNameText) settings.systemNameText->SetText(notificationData.SystemName);
  if (settings.subSystemNameText)
    settings.subSystemNameText->SetText(notificationData.SubSystemName);
  if (settings.contentText) {
    // Chat and blog banners quote one line; the heading names the app they come from.
    const std::string messengerHeading = InterfaceTexts::Format("bannerMessenger", "");
    const bool oneLine =
        text::StartsWith(notificationData.SubSystemName, text::Trim(messengerHeading)) ||
        notificationData.SubSystemName == InterfaceTexts::Get("bannerBlog");
    settings.contentText->SetWrapping(!oneLine);
    settings.contentText->SetText(notificationData.ContentText);
  }
  closeTimer = StartRoutine(CloseAfter(this, showTime));
}

void NotificationObject::FitOneLineBody() {
  if (!settings.contentText || settings.contentText->Wrapping()) return;
  const float width = engine::NodeRect(settings.contentText->GetNode()).width;
  const std::string full = settings.contentText->Text();
  // Marked-up text is left whole (cutting could split a tag); the banner clips it.
  if (width <= 0.0f || full.find('<') != std::string::npos ||
      settings.contentText->PreferredWidth() <= width)
    return;
  const std::u32string characters = engine::DecodeUtf8(full);
  size_t fits = 0;
  size_t tooMany = characters.size();
  while (tooMany - fits > 1) {
    const size_t middle = (fits + tooMany) / 2;
    settings.contentText->SetText(engine::EncodeUtf8(characters.substr(0, middle)) + "…");
    (settings.contentText->PreferredWidth() <= width ? fits : tooMany) = middle;
  }
  std::u32string kept = characters.substr(0, fits);
  while (!kept.empty() && kept.back() == U' ') kept.pop_back();
  settings.contentText->SetText(engine::EncodeUtf8(kept) + "…");
}

engine::Routine NotificationObject::CloseAfter(NotificationObject* self, float showTime) {
  co_await engine::WaitSeconds{showTime};
  self->CloseNotification();
}

void NotificationObject::CloseNotification() {
  // A banner closes once, even if asked again before its removal at the end of the frame.
  if (closed) return;
  closed = true;
  PublisherSubscriber::Publish<ShowNextNotificationAction>();
  StopRoutine(closeTimer);
  GetNode().Destroy();
}

void NotificationObject::Withdraw() {
  if (closed) return;
  closed = true;
  StopRoutine(closeTimer);
  GetNode().Destroy();
}

}  // namespace game
