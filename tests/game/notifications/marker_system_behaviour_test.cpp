// Marker paths: lit by incoming content, put out when it is read and lit again while other
// unread content is left, recomputed on request; the marks of list entries and seen objects.
#include "game/notifications/marker_system_behaviour.hpp"

#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "game/blog/blog_system.hpp"
#include "game/messenger/messenger_system.hpp"
#include "game/notifications/marked_object.hpp"
#include "game/ui/markable_object.hpp"
#include "tests/game/core/core_test_world.hpp"

namespace game {
namespace {

// Two paths over four marks, and switches for the unread state the system asks about.
class MarkerWorld : public testing::CoreTestWorld {
 public:
  MarkerWorld() : CoreTestWorld(testing::FreshDataDirectory("markers")) {
    MessengerSystem::ResetForTests();
    BlogSystem::ResetForTests();
    engine::Node& marks = Scene().CreateNode("Marks");
    for (const char* name : {"Phone Chat", "Messenger", "Phone Blog", "Blog"})
      marks.CreateChild(name);
    const auto at = [&](const char* name) {
      return engine::Handle<engine::Node>(marks.Find(name));
    };
    engine::Node& holder = Scene().CreateNode("Marker System");
    holder.SetActive(false);
    markers = &holder.AddComponent<MarkerSystemBehaviour>(
        std::vector<MarkerPath>{MarkerPath(SystemsTag::Chat, {at("Phone Chat"), at("Messenger")}),
                                MarkerPath(SystemsTag::Blog, {at("Phone Blog"), at("Blog")})});
    holder.SetActive(true);
    this->marks = &marks;
  }
  ~MarkerWorld() {
    MessengerSystem::ResetForTests();
    BlogSystem::ResetForTests();
  }

  static void SetUnreadChat(bool unread) {
    ChatHoldersMap chats;
    chats.GetOrAdd("mirelaChat.anna").IsDirty = unread;
    MessengerSystem::SetChatHoldersDictionary(chats);
  }
  static void SetUnseenComments(bool unseen) {
    BlogSystem::ResetForTests();  // the list is only set while empty
    PublicationData post;
    post.PublicationName = "Пост";
    post.IsDirty = unseen;
    BlogSystem::SetPublicationsList({post});
  }
  // The lit marks, in order, joined by commas.
  std::string Lit() const {
    std::string lit;
    for (size_t i = 0; i < marks->ChildCount(); ++i)
      if (marks->Child(i).ActiveSelf()) lit += (lit.empty() ? "" : ",") + marks->Child(i).Name();
    return lit;
  }

  engine::Node* marks = nullptr;
  MarkerSystemBehaviour* markers = nullptr;
};

struct Step {
  const char* what;
  bool unreadChat;
  bool unseenComments;
  std::function<void()> publish;
  const char* lit;
};

void Show(SystemsTag tag) { PublisherSubscriber::Publish(ShowMarkerPathAction{tag}); }
void Hide(SystemsTag tag) { PublisherSubscriber::Publish(HideMarkerPathAction{tag}); }
void Check() { PublisherSubscriber::Publish<CheckIfSystemRequiresAPathAction>(); }

TEST(MarkerPathTest, PathsFollowTheRecordsAndTheUnreadState) {
  MarkerWorld world;
  EXPECT_EQ(world.Lit(), "");  // every path starts dark
  const std::vector<Step> steps = {
      {"a message lights the chat path", true, false, [] { Show(SystemsTag::Chat); },
       "Phone Chat,Messenger"},
      {"a comment lights the blog path", true, true, [] { Show(SystemsTag::Blog); },
       "Phone Chat,Messenger,Phone Blog,Blog"},
      {"the last unread chat read", false, true, [] { Hide(SystemsTag::Chat); }, "Phone Blog,Blog"},
      {"a chat read with another still unread", true, true,
       [] {
         Show(SystemsTag::Chat);
         Hide(SystemsTag::Chat);
       },
       "Phone Chat,Messenger,Phone Blog,Blog"},
      {"the blog opened with comments still unseen", true, true, [] { Hide(SystemsTag::Blog); },
       "Phone Chat,Messenger,Phone Blog,Blog"},
      {"the blog opened, all seen", true, false, [] { Hide(SystemsTag::Blog); },
       "Phone Chat,Messenger"},
      {"a tag no path carries works on the first path", false, false,
       [] { Hide(SystemsTag::Messenger); }, ""},
      {"the same, lighting", false, false, [] { Show(SystemsTag::Default); },
       "Phone Chat,Messenger"},
      {"recompute with nothing unread puts every mark out", false, false,
       [] {
         Show(SystemsTag::Blog);
         Check();
       },
       ""},
      {"recompute lights what is unread", false, true, &Check, "Phone Blog,Blog"},
      {"recompute with both", true, true, &Check, "Phone Chat,Messenger,Phone Blog,Blog"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    MarkerWorld::SetUnreadChat(step.unreadChat);
    MarkerWorld::SetUnseenComments(step.unseenComments);
    step.publish();
    EXPECT_EQ(world.Lit(), step.lit);
  }
}

TEST(MarkerPathTest, AnObjectSeenForTheFirstTimePutsItsPathOutOnce) {
  MarkerWorld world;
  Show(SystemsTag::Blog);
  engine::Node& post = world.Scene().CreateNode("Post");
  post.SetActive(false);
  post.AddComponent<MarkedObject>().InitializeMarker(SystemsTag::Blog);
  EXPECT_EQ(world.Lit(), "Phone Blog,Blog");
  post.SetActive(true);
  EXPECT_EQ(world.Lit(), "");
  world.Driver().Step();
  EXPECT_EQ(post.GetComponent<MarkedObject>(), nullptr);  // the object stays, the component goes
  Show(SystemsTag::Blog);
  post.SetActive(false);
  post.SetActive(true);
  EXPECT_EQ(world.Lit(), "Phone Blog,Blog");
}

// A list entry with a mark of its own, as the chat and publication entries derive it.
class Entry : public engine::ComponentOf<Entry, MarkableObject> {
 public:
  void Bind(engine::Button& button) { SetButton(&button); }
};

TEST(MarkerPathTest, AnEntryShowsItsMarkUntilItsButtonIsTapped) {
  MarkerWorld world;
  engine::Node& row = world.Scene().CreateNode("Row");
  row.SetActive(false);
  engine::Node& mark = row.CreateChild("Mark");
  auto& button = row.AddComponent<engine::Button>();
  auto& entry = row.AddComponent<Entry>();
  entry.settings.markerObject = &mark;
  entry.Bind(button);
  row.SetActive(true);
  EXPECT_FALSE(mark.ActiveSelf());  // unmarked at creation: the mark is hidden

  entry.SetObjectMarked();
  EXPECT_TRUE(mark.ActiveSelf());
  EXPECT_TRUE(entry.IsMarked());
  button.Click();
  EXPECT_FALSE(mark.ActiveSelf());
  EXPECT_FALSE(entry.IsMarked());
}

}  // namespace
}  // namespace game
