#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/resources.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/messenger_actions.hpp"
#include "game/core/actions/notification_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/types/open_chat_data.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/messenger/messenger_system.hpp"

namespace game::testing {

inline std::filesystem::path MessengerResources() {
  return std::filesystem::path(PARLOWEN_TEST_DATA) / "messenger/Resources";
}

// Names the chats use, translated as the game translates them.
inline void LoadMessengerSheets() {
  LocalizationManager::SetResourceTextLoader(
      [](const std::string& path) -> std::optional<std::string> {
        if (path != "Translation/localization_names") return std::nullopt;
        return std::string(
            "mirela\tМирела\nanna\tАнна\nlev\tЛев\nmirelaChat\tМирела\nDuze\tDuze\n");
      });
  LocalizationManager::PrepareTranslationFile(
      "Line Code\tRU\tENG\n"
      "ch_yes\tДа, конечно\ttranslation\n"
      "ch_no\tНет, не сегодня\ttranslation\n");
}

// The messenger, the bus and the chapter bookkeeping as at process start, with the test
// containers and chapter `chapter` current.
inline void ResetMessenger(int chapter = 0) {
  PublisherSubscriber::Reset();
  ChapterSystem::ResetForTests();
  ChapterSystem::SetRemoveMessengerDataAfterChapter({});
  MessengerSystem::ResetForTests();
  engine::Resources::SetRoot(MessengerResources());
  ChapterSystem::SetCurrentChapterIndex(chapter);
}

// What the messenger publishes, as short texts.
class MessengerRecorder {
 public:
  MessengerRecorder() {
    PublisherSubscriber::AddSubscriber<UpdateChatButtonAction>(
        {this, &MessengerRecorder::OnChatButton}, true);
    PublisherSubscriber::AddSubscriber<ShowMarkerPathAction>({this, &MessengerRecorder::OnMarker},
                                                             true);
    PublisherSubscriber::AddSubscriber<ShowPanelAction>({this, &MessengerRecorder::OnShowPanel},
                                                        true);
  }
  ~MessengerRecorder() {
    PublisherSubscriber::RemoveSubscriber<UpdateChatButtonAction>(
        {this, &MessengerRecorder::OnChatButton});
    PublisherSubscriber::RemoveSubscriber<ShowMarkerPathAction>(
        {this, &MessengerRecorder::OnMarker});
    PublisherSubscriber::RemoveSubscriber<ShowPanelAction>({this, &MessengerRecorder::OnShowPanel});
  }
  MessengerRecorder(const MessengerRecorder&) = delete;
  MessengerRecorder& operator=(const MessengerRecorder&) = delete;

  std::vector<std::string> events;

 private:
  void OnChatButton(UpdateChatButtonAction& a) {
    events.push_back(
        "Button(" + a.ChatName +
        (a.LastMessage ? "|" + a.LastMessage->MemberName + ":" + a.LastMessage->MessageText : "") +
        ")");
  }
  void OnMarker(const ShowMarkerPathAction& a) {
    events.push_back("Marker(" + std::to_string(static_cast<int>(a.SystemTag)) + ")");
  }
  void OnShowPanel(const ShowPanelAction& a) {
    std::string text = "ShowPanel(" + std::to_string(static_cast<int>(a.PanelType));
    if (const auto* chat = std::any_cast<OpenChatData>(&a.Data))
      text += "," + chat->ChatName + (chat->StartConversation ? ",start" : "");
    events.push_back(text + ")");
  }
};

}  // namespace game::testing
