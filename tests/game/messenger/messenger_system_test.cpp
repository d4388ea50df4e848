#include "game/messenger/messenger_system.hpp"

#include <gtest/gtest.h>

#include "engine/log/capture_sink.hpp"
#include "engine/time/manual_clock.hpp"
#include "game/core/actions/messenger_actions.hpp"
#include "game/core/game_services.hpp"
#include "messenger_test_support.hpp"

namespace game {
namespace {

using Lines = std::vector<StoryLine>;
using Strings = std::vector<std::string>;
// A chat's records as (chapter, lines), the entries' times left aside.
using Records = std::vector<std::pair<int, Lines>>;

Records RecordsOf(const ChatHolderData& chat) {
  Records records;
  for (const ChatData& data : chat.ChatDataList) {
    Lines lines;
    for (const ChatMessage& message : data.MessagesData) lines.push_back(message.Line);
    records.emplace_back(data.ChapterIndex, std::move(lines));
  }
  return records;
}

const StoryLine D = ChatEntries::Divider;
const std::string Anna = "mirelaChat.anna";
const std::string Lev = "mirelaChat.lev";

SendStoryLineForm Batch(const std::string& chat, Lines lines) {
  return SendStoryLineForm{chat, std::move(lines)};
}
void Incoming(const std::string& chat, Lines lines) {
  PublisherSubscriber::Publish(ShowMessagesAction{Batch(chat, std::move(lines))});
}
void Old(const std::string& chat, Lines lines) {
  PublisherSubscriber::Publish(AddOldMessagesAction{Batch(chat, std::move(lines))});
}

const StoryLine A1{"anna", " Привет"}, A2{"anna", " Ты где?"}, M1{"mirela", " Дома"},
    A3{"anna", " Жду"};

class MessengerSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ResetMessenger(2);
    MessengerSystem::Initialize();
  }
  void TearDown() override { testing::ResetMessenger(); }
  const ChatHolderData& Chat(const std::string& name) {
    const ChatHolderData* chat = MessengerSystem::ChatHoldersDictionary().Find(name);
    EXPECT_NE(chat, nullptr) << name;
    static const ChatHolderData none;
    return chat ? *chat : none;
  }
};

TEST_F(MessengerSystemTest, IncomingBatchesFillTheChapterRecordAndMakeTheChatUnread) {
  engine::ScopedLogCapture log;
  testing::MessengerRecorder recorder;
  Incoming(Anna, {A1, A2, A3});

  EXPECT_EQ(RecordsOf(Chat(Anna)), (Records{{2, {A1, A2, A3, D}}}));
  EXPECT_TRUE(Chat(Anna).IsDirty);
  EXPECT_EQ(Chat(Anna).GetLastMessageInChat(), A3);
  EXPECT_TRUE(MessengerSystem::IsAnyDirtyChat());
  EXPECT_EQ(log->Count(engine::LogLevel::Information), 4u);
  EXPECT_TRUE(log->Contains("AddMessage: Chat Name: mirelaChat.anna; IsDirty: True"));
  EXPECT_EQ(recorder.events, (Strings{"Button(mirelaChat.anna|anna: Привет)", "Marker(1)",
                                      "Button(mirelaChat.anna|anna: Ты где?)", "Marker(1)",
                                      "Button(mirelaChat.anna|anna: Жду)", "Marker(1)",
                                      "Button(mirelaChat.anna|_:_)", "Marker(1)"}));

  // The same chapter appends to the same record; a later chapter opens a new one.
  Incoming(Anna, {M1});
  EXPECT_EQ(RecordsOf(Chat(Anna)), (Records{{2, {A1, A2, A3, D, M1, D}}}));
  ChapterSystem::SetCurrentChapterIndex(3);
  Incoming(Anna, {A1});
  EXPECT_EQ(RecordsOf(Chat(Anna)), (Records{{2, {A1, A2, A3, D, M1, D}}, {3, {A1, D}}}));
  EXPECT_EQ(MessengerSystem::GetChatMessages(Anna), (Lines{A1, A2, A3, D, M1, D, A1, D}));
  EXPECT_TRUE(MessengerSystem::GetChatMessages("mirelaChat.nobody").empty());
}

TEST_F(MessengerSystemTest, HistoryAndLiveLinesLeaveTheUnreadFlagAsItWas) {
  engine::ScopedLogCapture log;
  testing::MessengerRecorder recorder;
  Old(Lev, {A1, M1});
  EXPECT_EQ(RecordsOf(Chat(Lev)), (Records{{2, {A1, M1, D}}}));
  EXPECT_FALSE(Chat(Lev).IsDirty);
  EXPECT_EQ(recorder.events, (Strings{"Button(mirelaChat.lev)", "Button(mirelaChat.lev)",
                                      "Button(mirelaChat.lev)"}));
  EXPECT_EQ(log->Entries().size(), 0u);

  Incoming(Anna, {A1});
  Old(Anna, {A2});
  MessengerSystem::UpdateChatList(Anna, M1);
  EXPECT_TRUE(Chat(Anna).IsDirty);
  MessengerSystem::UpdateChatList(Lev, A3);
  EXPECT_FALSE(Chat(Lev).IsDirty);
  EXPECT_EQ(MessengerSystem::GetChatMessages(Lev), (Lines{A1, M1, D, A3}));

  MessengerSystem::SetChatNotDirty(Anna);
  EXPECT_FALSE(MessengerSystem::IsAnyDirtyChat());
  MessengerSystem::SetChatNotDirty("mirelaChat.nobody");  // unknown: nothing happens
  EXPECT_EQ(MessengerSystem::ChatHoldersDictionary().Size(), 2u);
}

TEST_F(MessengerSystemTest, EntriesKeepTheClockTimeTheyCameInAndHistoryHasNone) {
  engine::ManualDeviceClock clock(engine::ManualDeviceClock::DefaultStart + 9 * 3600.0);
  GameContext context;
  context.DeviceClock = &clock;
  GameServices::Set(context);
  const double nine = clock.Now();
  Old(Anna, {A1});
  Incoming(Anna, {A2});
  clock.Advance(125.0);
  const ChatMessage kept = MessengerSystem::UpdateChatList(Anna, M1);
  GameServices::Reset();

  using Stamp = std::optional<double>;
  std::vector<Stamp> stamps;
  for (const ChatMessage& message : MessengerSystem::GetChatEntries(Anna))
    stamps.push_back(message.ArrivedAt);
  // History and its divider: none; the incoming line and its divider: when they came; the live
  // line: two minutes later, as the open chat is given it back.
  EXPECT_EQ(stamps, (std::vector<Stamp>{std::nullopt, std::nullopt, nine, nine, nine + 125.0}));
  EXPECT_EQ(kept, (ChatMessage{M1, nine + 125.0}));
  EXPECT_EQ(MessengerSystem::GetChatMessages(Anna), (Lines{A1, D, A2, D, M1}));
}

TEST_F(MessengerSystemTest, ChatsKeepTheOrderTheyWereAddedIn) {
  for (const char* name : {"mirelaChat.c", "mirelaChat.a", "mirelaChat.b"}) Old(name, {A1});
  Incoming("mirelaChat.a", {A2});
  Strings names;
  for (const auto& [name, holder] : MessengerSystem::ChatHoldersDictionary()) names.push_back(name);
  EXPECT_EQ(names, (Strings{"mirelaChat.c", "mirelaChat.a", "mirelaChat.b"}));
}

TEST_F(MessengerSystemTest, SettingTheActiveChatAsksForTheOpenChat) {
  testing::MessengerRecorder recorder;
  MessengerSystem::SetCurrentActiveChat(Anna);
  EXPECT_EQ(MessengerSystem::CurrentActiveChatTag(), Anna);
  EXPECT_EQ(recorder.events, Strings{"ShowPanel(115,mirelaChat.anna,start)"});
}

struct TrimCase {
  int chapter;
  Strings chatsLeft;
  std::vector<size_t> recordsLeft;
};

TEST_F(MessengerSystemTest, ReplayingAChapterDropsItsRecordsAndTheLaterOnes) {
  const std::vector<TrimCase> cases = {
      {2, {"mirelaChat.all", "mirelaChat.first"}, {1, 1}},
      {3, {"mirelaChat.all", "mirelaChat.first", "mirelaChat.second"}, {2, 1, 1}},
      {1, {}, {}},
      {0, {}, {}},
      {9,
       {"mirelaChat.all", "mirelaChat.first", "mirelaChat.second", "mirelaChat.third",
        "mirelaChat.third2"},
       {3, 1, 1, 1, 1}},
  };
  for (const TrimCase& c : cases) {
    SetUp();
    MessengerSystem::SetCurrentActiveChatTag("mirelaChat.all");
    // Chats with records of chapters 1-3, only 2, only 3 (two of them side by side), only 1.
    const std::vector<std::pair<std::string, std::vector<int>>> chats = {
        {"mirelaChat.all", {1, 2, 3}},
        {"mirelaChat.second", {2}},
        {"mirelaChat.third", {3}},
        {"mirelaChat.third2", {3}},
        {"mirelaChat.first", {1}}};
    for (int chapter : {1, 2, 3}) {
      ChapterSystem::SetCurrentChapterIndex(chapter);
      for (const auto& [name, chapters] : chats)
        if (std::find(chapters.begin(), chapters.end(), chapter) != chapters.end()) Old(name, {A1});
    }
    engine::ScopedLogCapture log;
    MessengerSystem::RemoveAllDataAfterChapter(c.chapter);

    Strings names;
    std::vector<size_t> records;
    for (const auto& [name, holder] : MessengerSystem::ChatHoldersDictionary()) {
      names.push_back(name);
      records.push_back(holder.ChatDataList.size());
      for (const ChatData& data : holder.ChatDataList) EXPECT_LT(data.ChapterIndex, c.chapter);
    }
    EXPECT_EQ(names, c.chatsLeft) << c.chapter;
    EXPECT_EQ(records, c.recordsLeft) << c.chapter;
    EXPECT_EQ(MessengerSystem::CurrentActiveChatTag(), "mirelaChat.all");
    if (c.chapter == 0) {
      EXPECT_EQ(log->Entries().size(), 0u);
    } else {
      EXPECT_TRUE(
          log->Contains("ClearChatDataAfterChapter(): chat: mirelaChat.all; chatDataCount: 3"));
      EXPECT_EQ(log->Entries().at(1).Text, "chatDataChapterIndex: 1");
      EXPECT_EQ(log->Entries().size(), 5u + 7u);  // one line per chat and one per record
    }
  }
}

struct PictureCase {
  std::string tag;
  std::string path;  // empty: no picture
};

TEST_F(MessengerSystemTest, IconsAndPicturesAreFoundByTheirExactTag) {
  const std::vector<PictureCase> icons = {
      {"anna", "Art/anna"},        // the first of two entries with the tag
      {"annabel", "Art/annabel"},  // equality, not containment
      {"ann", ""},
      {"Anna", ""},
      {"anna.lev", "Art/group"},
      {"ghost", ""},  // its picture file is missing
  };
  for (const PictureCase& c : icons) {
    const auto icon = MessengerSystem::GetMemberIconByTag(c.tag);
    EXPECT_EQ(icon ? icon->path : "", c.path) << c.tag;
  }
  EXPECT_EQ(MessengerSystem::GetChatImageByTag("cup")->path, "Art/cup");
  EXPECT_EQ(MessengerSystem::GetChatImageByTag("cup")->width, 80);
  EXPECT_EQ(MessengerSystem::GetChatImageByTag("Cup")->path, "Art/anna");
  EXPECT_FALSE(MessengerSystem::GetChatImageByTag("cu").has_value());
}

TEST(MessengerSystemStart, MissingContainersGiveNoPicturesAndAClearMessage) {
  testing::ResetMessenger();
  engine::Resources::SetRoot(std::filesystem::path(PARLOWEN_TEST_DATA) / "messenger/NoResources");
  engine::ScopedLogCapture log;
  MessengerSystem::Initialize();
  MessengerSystem::Initialize();  // once only
  EXPECT_TRUE(log->Contains("ChatImages/ChatIconsContainer"));
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
  EXPECT_FALSE(MessengerSystem::GetMemberIconByTag("anna").has_value());
  EXPECT_EQ(PublisherSubscriber::SubscriberCount<ShowMessagesAction>(), 1u);
  testing::ResetMessenger();
}

}  // namespace
}  // namespace game
