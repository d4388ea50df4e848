// The messenger's saved keys and replay trimming through the real save and chapter systems.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log/capture_sink.hpp"
#include "game/core/save_keys.hpp"
#include "messenger_test_support.hpp"
#include "tests/game/core/core_test_world.hpp"

namespace game {
namespace {

using testing::CoreTestWorld;
using testing::FreshDataDirectory;

// Checks what the messenger keeps between launches and what a replayed chapter takes away. A
// `Launch` brings up the static systems over a data directory, `Incoming` and `Old` publish chat
// batches to them, and the tests then read the messenger's dictionary back. Since that state is
// static, one launch has to be gone before the next begins, and only the directory carries data
// across. The test of saved times needs no launch: it hands JSON straight to `ReadChatHoldersMap`.
const StoryLine A1{"anna", " Привет"}, M1{"mirela", " Дома"}, L1{"lev", " Встречаемся?"};

// A launch of the core systems with the messenger taking part, up to the first chapter opening.
struct Launch {
  // The order matters: the messenger is cleared and registered before the load, so its keys are
  // read along with the rest. A test therefore finds the saved chats in place as soon as the
  // constructor returns.
  explicit Launch(const std::filesystem::path& directory) : world(directory) {
    MessengerSystem::ResetForTests();
    MessengerSystem::RegisterSaveParticipant();
    MainManager::Initialize();
    engine::Resources::SetRoot(testing::MessengerResources());
    SaveSystem::OnChapterOpenLoad();
    GameStateSystem::SetCurrentState(GameState::Game);
  }
  // Runs before `world` is destroyed and empties the static messenger, so chats seen by a later
  // launch can only have come from the save.
  ~Launch() { MessengerSystem::ResetForTests(); }
  CoreTestWorld world;
};

// A batch sent this way leaves its chat unread, while one sent through `Old` does not set the
// flag.
void Incoming(const std::string& chat, std::vector<StoryLine> lines) {
  PublisherSubscriber::Publish(ShowMessagesAction{{chat, std::move(lines)}});
}
void Old(const std::string& chat, std::vector<StoryLine> lines) {
  PublisherSubscriber::Publish(AddOldMessagesAction{{chat, std::move(lines)}});
}

TEST(MessengerSave, ChatsUnreadFlagsRecordsAndTheActiveChatSurviveTheNextLaunch) {
  const auto directory = FreshDataDirectory("messenger-save");
  ChatHoldersMap saved;
  {
    Launch launch(directory);
    EXPECT_TRUE(MessengerSystem::IsInitialized());
    ChapterSystem::SetCurrentChapterIndex(1);
    Old("mirelaChat.lev", {L1});
    Incoming("mirelaChat.anna", {A1});
    // The chapter moves on between two additions to the same chat, so the save has to carry
    // records of more than one chapter.
    ChapterSystem::SetCurrentChapterIndex(2);
    MessengerSystem::UpdateChatList("mirelaChat.anna", M1);
    Old("mirelaChat.anna.lev", {L1, A1});
    MessengerSystem::SetCurrentActiveChatTag("mirelaChat.anna");
    // A copy, because the block's end resets the messenger before the comparison is made.
    saved = MessengerSystem::ChatHoldersDictionary();
    SaveSystem::SaveGameState();
    const auto& keys = SaveSystem::LastSavedKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "MSCL"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "CACN"), keys.end());
  }
  Launch next(directory);
  EXPECT_EQ(MessengerSystem::ChatHoldersDictionary(), saved);  // order, records, entries and flags
  EXPECT_EQ(MessengerSystem::CurrentActiveChatTag(), "mirelaChat.anna");
  EXPECT_TRUE(MessengerSystem::ChatHoldersDictionary().Find("mirelaChat.anna")->IsDirty);
  EXPECT_FALSE(MessengerSystem::ChatHoldersDictionary().Find("mirelaChat.lev")->IsDirty);
  // The loaded messenger works on: it is subscribed once and goes on adding to the loaded chats.
  Incoming("mirelaChat.lev", {L1});
  // A one-line batch leaves two entries, the line and a divider: 2 loaded + 2 new = 4. A second
  // subscription would add the new batch twice and give 6.
  EXPECT_EQ(MessengerSystem::GetChatMessages("mirelaChat.lev").size(), 4u);
}

TEST(MessengerSave, ADamagedChatIsLeftOutAndTheOthersLoad) {
  const auto directory = FreshDataDirectory("messenger-damaged");
  struct Case {
    const char* label;
    nlohmann::json chats;
    std::vector<std::string> loaded;
  };
  const nlohmann::json good = {
      {"ChatDataList",
       {{{"ChapterIndex", 0},
         {"MessagesData", {{{"MemberName", "anna"}, {"MessageText", " x"}}}}}}},
      {"IsDirty", true}};
  // The map case lists z before y but expects y first: a JSON object keeps its keys sorted, so the
  // written order is lost. In the array cases the order of the list is kept.
  const std::vector<Case> cases = {
      {"one damaged record",
       {{{"ChatName", "mirelaChat.a"}, {"ChatHolderData", good}},
        {{"ChatName", "mirelaChat.b"}, {"ChatHolderData", {{"ChatDataList", "broken"}}}},
        {{"ChatName", "mirelaChat.c"}, {"ChatHolderData", good}}},
       {"mirelaChat.a", "mirelaChat.c"}},
      {"an entry without a name",
       {{{"ChatHolderData", good}}, {{"ChatName", "mirelaChat.a"}, {"ChatHolderData", good}}},
       {"mirelaChat.a"}},
      {"a map of chats",
       {{"mirelaChat.z", good}, {"mirelaChat.y", good}},
       {"mirelaChat.y", "mirelaChat.z"}},
      {"not chats at all", "garbage", {}},
  };
  for (const Case& c : cases) {
    {
      // The inner block closes this store before the launch opens the same directory.
      engine::SaveStore store(directory);
      store.SaveJson(SaveKeys::MessengerSaveChatsList, c.chats);
      // A number where a chat name belongs, so in each case the active chat must come back as
      // none.
      store.SaveJson(SaveKeys::MessengerSaveCurrentActiveChatName, 42);
    }
    // Capturing starts before the launch because the load, and so its errors, happens in the
    // constructor.
    engine::ScopedLogCapture log;
    Launch launch(directory);
    std::vector<std::string> names;
    for (const auto& [name, holder] : MessengerSystem::ChatHoldersDictionary())
      names.push_back(name);
    EXPECT_EQ(names, c.loaded) << c.label;
    EXPECT_EQ(MessengerSystem::CurrentActiveChatTag(), std::nullopt) << c.label;
    EXPECT_GE(log->Count(engine::LogLevel::Error), 1u) << c.label;
  }
}

TEST(MessengerSave, AnEntrysSavedTimeIsReadWhenPlausibleAndOtherwiseOnlyItsStampIsLost) {
  struct Case {
    const char* label;
    // The outer optional separates a missing field from a JSON null: `nullptr` gives a filled
    // optional holding null, which is written to the entry.
    std::optional<nlohmann::json> saved;  // none: the field is absent
    std::optional<double> read;
  };
  // The lower bound is inclusive: 0 is read as a time, while -60 is dropped.
  const std::vector<Case> cases = {
      {"absent (a save from before times were kept)", std::nullopt, std::nullopt},
      {"a clock reading", 63902822400.5, 63902822400.5},
      {"the clock's first second", 0, 0.0},
      {"null", nullptr, std::nullopt},
      {"a text", "14:05", std::nullopt},
      {"a flag", true, std::nullopt},
      {"before the clock's start", -60, std::nullopt},
      {"far past any clock", 1e300, std::nullopt},
  };
  for (const Case& c : cases) {
    nlohmann::json entry = {{"MemberName", "anna"}, {"MessageText", " x"}};
    if (c.saved) entry["ArrivedAt"] = *c.saved;
    const nlohmann::json chats = {
        {{"ChatName", "mirelaChat.anna"},
         {"ChatHolderData",
          {{"ChatDataList", {{{"ChapterIndex", 0}, {"MessagesData", {entry}}}}},
           {"IsDirty", false}}}}};
    const ChatHoldersMap map = ReadChatHoldersMap(chats);
    const ChatHolderData* chat = map.Find("mirelaChat.anna");
    // Stops the test here, as the lines below dereference the pointer.
    ASSERT_NE(chat, nullptr) << c.label;
    ASSERT_EQ(chat->ChatDataList.at(0).MessagesData.size(), 1u) << c.label;
    const ChatMessage& message = chat->ChatDataList[0].MessagesData[0];
    EXPECT_EQ(message.Line, (StoryLine{"anna", " x"})) << c.label;
    EXPECT_EQ(message.ArrivedAt, c.read) << c.label;
    // What is written reads back the same.
    EXPECT_EQ(ReadChatHoldersMap(nlohmann::json(map)), map) << c.label;
  }
}

TEST(MessengerSave, SelectingAnOpenedChapterAgainTrimsTheChats) {
  Launch launch(FreshDataDirectory("messenger-replay"));
  // The first chat gets a record in each of the chapters 0, 1 and 2, the second only in chapter 2.
  for (int chapter : {0, 1, 2}) {
    ChapterSystem::SetCurrentChapterIndex(chapter);
    Old("mirelaChat.anna", {A1});
    if (chapter == 2) Old("mirelaChat.lev", {L1});
  }
  ChapterSystem::SetLastOpenedChapterIndex(2);
  // Selecting chapter 1 drops the records of chapters 1 and 2. The first chat keeps its chapter 0
  // record, and the second, left with none, disappears from the dictionary.
  ChapterSystem::OnChapterSelect(1);
  ASSERT_EQ(MessengerSystem::ChatHoldersDictionary().Size(), 1u);
  EXPECT_EQ(MessengerSystem::ChatHoldersDictionary().Find("mirelaChat.anna")->ChatDataList.size(),
            1u);
  // Chapter 0 again: no chat is left.
  ChapterSystem::OnChapterSelect(0);
  EXPECT_TRUE(MessengerSystem::ChatHoldersDictionary().Empty());
}

}  // namespace
}  // namespace game
