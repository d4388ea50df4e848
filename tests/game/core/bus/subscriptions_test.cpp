/*
 * Checks how long handlers registered through a Subscriptions member stay on the static
 * PublisherSubscriber bus. A Listener registers two of its methods and writes what they hear to
 * the fixture's vector, while the bus's counts show what is still registered. The bus is shared by
 * the whole process, so the fixture resets it around each test.
 */
#include "game/core/bus/subscriptions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

struct Ping {
  using Kind = IEmptyAction;
};
struct Note {
  using Kind = IParameterizedAction;
  std::string Text;
};

// A listener that subscribes itself, as the scene's components do.
struct Listener {
  std::vector<std::string>* heard = nullptr;
  Subscriptions subscriptions;

  void Subscribe() {
    // The last argument ties a handler to the scene: ping (true) goes when the scene unloads, note
    // (false) stays until Clear or the owner's end.
    subscriptions.Add<Ping>({this, &Listener::OnPing}, true);
    subscriptions.Add<Note>({this, &Listener::OnNote}, false);
  }
  void OnPing() { heard->push_back("ping"); }
  void OnNote(const Note& note) { heard->push_back(note.Text); }
};

class SubscriptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { PublisherSubscriber::Reset(); }
  void TearDown() override { PublisherSubscriber::Reset(); }

  std::vector<std::string> heard;
};

TEST_F(SubscriptionsTest, HandlersAreRemovedWhenTheOwnerGoesOrClears) {
  {
    Listener listener{&heard, {}};
    listener.Subscribe();
    EXPECT_FALSE(listener.subscriptions.Empty());
    PublisherSubscriber::Publish<Ping>();
    PublisherSubscriber::Publish(Note{"n"});
    EXPECT_EQ(heard, (std::vector<std::string>{"ping", "n"}));

    listener.subscriptions.Clear();
    EXPECT_TRUE(listener.subscriptions.Empty());
    EXPECT_EQ(PublisherSubscriber::SubscriberCount<Ping>(), 0u);
    EXPECT_EQ(PublisherSubscriber::KeptSubscriberCount<Note>(), 0u);

    // Registers again after Clear, so that the closing brace tests removal by destruction rather
    // than by Clear.
    listener.Subscribe();
  }
  EXPECT_EQ(PublisherSubscriber::SubscriberCount<Ping>(), 0u);
  EXPECT_EQ(PublisherSubscriber::SubscriberCount<Note>(), 0u);
  EXPECT_EQ(PublisherSubscriber::KeptSubscriberCount<Note>(), 0u);
}

TEST_F(SubscriptionsTest, ACopyStartsEmptyAndLeavesTheOriginalSubscribed) {
  Listener original{&heard, {}};
  original.Subscribe();
  {
    Listener copy = original;
    EXPECT_TRUE(copy.subscriptions.Empty());
    Listener assigned{&heard, {}};
    assigned.Subscribe();
    assigned = original;  // keeps its own handlers, which are bound to it
    EXPECT_FALSE(assigned.subscriptions.Empty());
  }
  // Exactly one ping shows that the original still listens and that the two listeners destroyed
  // above left no handler behind.
  PublisherSubscriber::Publish<Ping>();
  EXPECT_EQ(heard, std::vector<std::string>{"ping"});
}

TEST_F(SubscriptionsTest, AHandlerTheSceneUnloadDroppedIsNotFoundAgain) {
  Listener listener{&heard, {}};
  listener.Subscribe();
  PublisherSubscriber::OnSceneUnload();  // drops the scene-bound ping handler
  PublisherSubscriber::AddSubscriber<Ping>(
      +[] {}, true);  // someone else's, left alone
  // The listener's own ping handler is already gone, so Clear must remove the note handler and
  // pass over the foreign ping handler.
  listener.subscriptions.Clear();
  EXPECT_EQ(PublisherSubscriber::SubscriberCount<Ping>(), 1u);
  EXPECT_EQ(PublisherSubscriber::SubscriberCount<Note>(), 0u);
}

}  // namespace
}  // namespace game
