/*
 * Exercises the static PublisherSubscriber bus with small records and scripted handlers that write
 * to a shared journal, whose order is what the tests compare. Handlers are kept per record type
 * and run in order of registration; a publish works from the list as it stood when it began, so
 * changes made by handlers count from the next publish. Records without fields, records passed by
 * value and records shared by reference each have their own rules. The bus keeps pointers to the
 * probes, so it is reset around the tests that use it and between table cases.
 */
#include "game/core/bus/publisher_subscriber.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"
#include "engine/time/manual_clock.hpp"
#include "engine/time/time.hpp"
#include "game/core/actions/core_actions.hpp"

namespace game {
namespace {

// Kind tells the bus that this record carries no data, so it is published by type alone and its
// handlers take no argument.
struct Ping {
  using Kind = IEmptyAction;
};
struct Other {
  using Kind = IEmptyAction;
};
// Carries data and has no IsReferenceRecord, so handlers work on copies and cannot alter the
// record for each other.
struct Note {
  using Kind = IParameterizedAction;
  std::string Text;
};
struct Shared {
  using Kind = IParameterizedAction;
  // Opts in to one shared object: handlers take it by plain reference, and what one writes the
  // next can read.
  static constexpr bool IsReferenceRecord = true;
  std::vector<std::string> Seen;
};

// Everything a handler did, in order, for every probe.
std::vector<std::string> journal;

// A subscriber whose behaviour on each call is scripted by the test.
struct Probe {
  std::string name;
  std::function<void()> onCall;

  void OnPing() {
    // Noted before onCall runs, so a call that throws or changes the subscriptions is still in the
    // journal.
    journal.push_back(name);
    if (onCall) onCall();
  }
  void OnOther() { journal.push_back(name + ":other"); }
  void OnNote(const Note& note) { journal.push_back(name + ":" + note.Text); }
  void OnNoteByValue(Note note) {
    note.Text += "!";  // changes this handler's copy only
    journal.push_back(name + ":" + note.Text);
  }
  void OnShared(Shared& shared) {
    journal.push_back(name + " saw " + std::to_string(shared.Seen.size()));
    shared.Seen.push_back(name);
  }
  // Builds a new handler on each call; removal still works because handlers compare by target and
  // method.
  Handler Ping() { return {this, &Probe::OnPing}; }
};

void FreePing() { journal.push_back("free"); }

class PublisherSubscriberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The handlers point at the probes of this fixture, so the bus is emptied both before and
    // after a test; left in place they would outlive their targets.
    PublisherSubscriber::Reset();
    journal.clear();
  }
  void TearDown() override { PublisherSubscriber::Reset(); }

  Probe a{"a", {}}, b{"b", {}}, c{"c", {}};
};

TEST(BoundCallbackTest, IdentityIsTargetAndMethod) {
  Probe first{"first", {}}, second{"second", {}};
  EXPECT_EQ(Handler(&first, &Probe::OnPing), Handler(&first, &Probe::OnPing));
  EXPECT_NE(Handler(&first, &Probe::OnPing), Handler(&second, &Probe::OnPing));
  EXPECT_NE(Handler(&first, &Probe::OnPing), Handler(&first, &Probe::OnOther));
  EXPECT_EQ(Handler(&FreePing), Handler(&FreePing));
  EXPECT_NE(Handler(&FreePing), Handler(&first, &Probe::OnPing));
  // A handler built with no target converts to false.
  EXPECT_FALSE(Handler());
}

// Each case registers, removes and publishes, then checks who was called, in order.
struct RegistrationCase {
  const char* name;
  std::function<void(Probe& a, Probe& b, Probe& c)> steps;
  std::vector<std::string> expected;
};

TEST_F(PublisherSubscriberTest, RegistrationAndRemoval) {
  using PS = PublisherSubscriber;
  const std::vector<RegistrationCase> cases = {
      {"publish with no handler", [](Probe&, Probe&, Probe&) { PS::Publish<Ping>(); }, {}},
      {"registration order",
       [](Probe& a, Probe& b, Probe& c) {
         PS::AddSubscriber<Ping>(b.Ping(), true);
         PS::AddSubscriber<Ping>(a.Ping(), true);
         PS::AddSubscriber<Ping>(c.Ping(), true);
         PS::Publish<Ping>();
       },
       {"b", "a", "c"}},
      {"a handler registered twice runs twice",
       [](Probe& a, Probe&, Probe&) {
         PS::AddSubscriber<Ping>(a.Ping(), true);
         PS::AddSubscriber<Ping>(a.Ping(), true);
         PS::Publish<Ping>();
       },
       {"a", "a"}},
      {"removal takes the last occurrence",
       [](Probe& a, Probe& b, Probe&) {
         PS::AddSubscriber<Ping>(a.Ping(), true);
         PS::AddSubscriber<Ping>(b.Ping(), true);
         PS::AddSubscriber<Ping>(a.Ping(), true);
         // The list a, b, a becomes a, b. Taking the first occurrence would leave b, a, so the
         // order in the journal tells the two apart.
         PS::RemoveSubscriber<Ping>(a.Ping());
         PS::Publish<Ping>();
       },
       {"a", "b"}},
      {"removing an absent handler changes nothing",
       [](Probe& a, Probe& b, Probe&) {
         // Removal is tried once before the type has a handler and once when the list holds a
         // different one.
         PS::RemoveSubscriber<Ping>(a.Ping());
         PS::AddSubscriber<Ping>(b.Ping(), true);
         PS::RemoveSubscriber<Ping>(a.Ping());
         PS::Publish<Ping>();
       },
       {"b"}},
      {"types do not mix",
       [](Probe& a, Probe& b, Probe&) {
         PS::AddSubscriber<Ping>(a.Ping(), true);
         PS::AddSubscriber<Other>({&b, &Probe::OnOther}, true);
         PS::Publish<Other>();
       },
       {"b:other"}},
      {"free function",
       [](Probe& a, Probe&, Probe&) {
         PS::AddSubscriber<Ping>(&FreePing, true);
         PS::AddSubscriber<Ping>(a.Ping(), true);
         PS::RemoveSubscriber<Ping>(&FreePing);
         // Adding again after removal puts the function at the end, behind a, and not back in its
         // old place.
         PS::AddSubscriber<Ping>(&FreePing, true);
         PS::Publish<Ping>();
       },
       {"a", "free"}},
      {"a handler that removes itself is still called in that delivery, not the next",
       [](Probe& a, Probe& b, Probe&) {
         // The running publish still walks its snapshot of a and b, so the removal takes effect on
         // the second publish, which calls a alone.
         b.onCall = [&b] { PS::RemoveSubscriber<Ping>(b.Ping()); };
         PS::AddSubscriber<Ping>(a.Ping(), true);
         PS::AddSubscriber<Ping>(b.Ping(), true);
         PS::Publish<Ping>();
         PS::Publish<Ping>();
       },
       {"a", "b", "a"}},
      {"a handler removed by an earlier one is still called in that delivery",
       [](Probe& a, Probe& b, Probe&) {
         // a runs first and removes b, yet the first publish still calls b from its snapshot. On
         // the second one b is already gone and the repeated removal does nothing.
         a.onCall = [&b] { PS::RemoveSubscriber<Ping>(b.Ping()); };
         PS::AddSubscriber<Ping>(a.Ping(), true);
         PS::AddSubscriber<Ping>(b.Ping(), true);
         PS::Publish<Ping>();
         PS::Publish<Ping>();
       },
       {"a", "b", "a"}},
      {"a handler added during delivery runs from the next publish",
       [](Probe& a, Probe& b, Probe&) {
         a.onCall = [&a, &b] {
           PS::AddSubscriber<Ping>(b.Ping(), true);
           a.onCall = nullptr;
         };
         PS::AddSubscriber<Ping>(a.Ping(), true);
         // Calls a alone, since b joins after the snapshot; the next publish calls a and then b.
         PS::Publish<Ping>();
         PS::Publish<Ping>();
       },
       {"a", "a", "b"}},
      {"a nested publish is delivered completely before the outer one goes on",
       [](Probe& a, Probe& b, Probe& c) {
         // Other is delivered to c and b inside a's own call, so both entries land between a and
         // the outer publish's b.
         a.onCall = [] { PS::Publish<Other>(); };
         PS::AddSubscriber<Ping>(a.Ping(), true);
         PS::AddSubscriber<Ping>(b.Ping(), true);
         PS::AddSubscriber<Other>({&c, &Probe::OnOther}, true);
         PS::AddSubscriber<Other>({&b, &Probe::OnOther}, true);
         PS::Publish<Ping>();
       },
       {"a", "c:other", "b:other", "b"}},
      {"a nested publish of the same type sees changes the outer one does not",
       [](Probe& a, Probe& b, Probe& c) {
         a.onCall = [&a, &c] {
           a.onCall = nullptr;
           PS::AddSubscriber<Ping>(c.Ping(), true);
           PS::Publish<Ping>();
         };
         PS::AddSubscriber<Ping>(a.Ping(), true);
         PS::AddSubscriber<Ping>(b.Ping(), true);
         PS::Publish<Ping>();
       },
       {"a", "a", "b", "c", "b"}},
      {"more handlers than the inline snapshot holds",
       [](Probe& a, Probe& b, Probe& c) {
         // Runs in the middle of a delivery to twelve handlers and drops the last a from the list,
         // but the eleven other calls still happen, in order.
         c.onCall = [&a] { PS::RemoveSubscriber<Ping>(a.Ping()); };
         for (int i = 0; i < 5; ++i) PS::AddSubscriber<Ping>(a.Ping(), true);
         PS::AddSubscriber<Ping>(c.Ping(), true);
         for (int i = 0; i < 5; ++i) PS::AddSubscriber<Ping>(a.Ping(), true);
         PS::AddSubscriber<Ping>(b.Ping(), true);
         PS::Publish<Ping>();
       },
       {"a", "a", "a", "a", "a", "c", "a", "a", "a", "a", "a", "b"}},
  };
  for (const RegistrationCase& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // Handlers left by the previous case point at probes that no longer exist, so the bus is
    // emptied before new ones are made.
    PS::Reset();
    journal.clear();
    Probe a{"a", {}}, b{"b", {}}, c{"c", {}};
    testCase.steps(a, b, c);
    EXPECT_EQ(journal, testCase.expected);
  }
}

TEST_F(PublisherSubscriberTest, EmptyListDisappears) {
  // The false flag marks the handler as kept across scene unloads, so it is counted in a second
  // table besides the normal list. The two removals below bring both counts to zero.
  PublisherSubscriber::AddSubscriber<Ping>(a.Ping(), false);
  PublisherSubscriber::AddSubscriber<Ping>(a.Ping(), true);
  EXPECT_EQ(PublisherSubscriber::SubscriberCount<Ping>(), 2u);
  EXPECT_EQ(PublisherSubscriber::KeptSubscriberCount<Ping>(), 1u);
  PublisherSubscriber::RemoveSubscriber<Ping>(a.Ping());
  PublisherSubscriber::RemoveSubscriber<Ping>(a.Ping());
  EXPECT_EQ(PublisherSubscriber::SubscriberCount<Ping>(), 0u);
  EXPECT_EQ(PublisherSubscriber::KeptSubscriberCount<Ping>(), 0u);
  PublisherSubscriber::Publish<Ping>();
  EXPECT_TRUE(journal.empty());
}

TEST_F(PublisherSubscriberTest, ValueRecordsReachEveryHandlerAsTheirOwnCopy) {
  // Registered first, so that its change would reach b if the two shared one record.
  PublisherSubscriber::AddSubscriber<Note>({&a, &Probe::OnNoteByValue}, true);
  PublisherSubscriber::AddSubscriber<Note>({&b, &Probe::OnNote}, true);
  Note note{"hi"};
  PublisherSubscriber::Publish(note);
  EXPECT_EQ(journal, (std::vector<std::string>{"a:hi!", "b:hi"}));
  EXPECT_EQ(note.Text, "hi");
}

TEST_F(PublisherSubscriberTest, ValueIsCopiedWhenThePublishStarts) {
  // The first handler changes the publisher's own record; later handlers still see the value
  // that was published.
  Note source{"before"};
  struct Changer {
    Note* source;
    void On(const Note&) { source->Text = "after"; }
  } changer{&source};
  // Has to run before b, otherwise the change to source would come too late to test the copy.
  PublisherSubscriber::AddSubscriber<Note>({&changer, &Changer::On}, true);
  PublisherSubscriber::AddSubscriber<Note>({&b, &Probe::OnNote}, true);
  PublisherSubscriber::Publish(source);
  EXPECT_EQ(journal, std::vector<std::string>{"b:before"});
  EXPECT_EQ(source.Text, "after");
}

TEST_F(PublisherSubscriberTest, ReferenceRecordsAreSharedByAllHandlers) {
  PublisherSubscriber::AddSubscriber<Shared>({&a, &Probe::OnShared}, true);
  PublisherSubscriber::AddSubscriber<Shared>({&b, &Probe::OnShared}, true);
  Shared shared;
  PublisherSubscriber::Publish(shared);
  EXPECT_EQ(journal, (std::vector<std::string>{"a saw 0", "b saw 1"}));
  EXPECT_EQ(shared.Seen, (std::vector<std::string>{"a", "b"}));
  // This record starts empty, so b again sees 1; had the first one been reused, b would see 3.
  PublisherSubscriber::Publish(Shared{});  // a temporary is shared the same way
  EXPECT_EQ(journal.back(), "b saw 1");
}

TEST_F(PublisherSubscriberTest, ThrowingHandlerEndsTheDeliveryAndReachesThePublisher) {
  b.onCall = [] { throw std::runtime_error("handler failed"); };
  PublisherSubscriber::AddSubscriber<Ping>(a.Ping(), true);
  PublisherSubscriber::AddSubscriber<Ping>(b.Ping(), true);
  PublisherSubscriber::AddSubscriber<Ping>(c.Ping(), true);
  // The exception passes out of Publish, so c is not reached and the caller has to handle it.
  EXPECT_THROW(PublisherSubscriber::Publish<Ping>(), std::runtime_error);
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
  // The bus is unharmed: the next publish reaches everyone again.
  b.onCall = nullptr;
  journal.clear();
  PublisherSubscriber::Publish<Ping>();
  EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PublisherSubscriberTest, SceneUnloadKeepsOnlyKeptHandlers) {
  engine::ManualMonotonicClock clock;
  engine::Time time(clock);
  engine::Scene scene(time);
  // Ties the bus to the scene, so that Unload below triggers the clean-up.
  PublisherSubscriber::Initialize(scene);
  PublisherSubscriber::Initialize(scene);  // a second call registers nothing more
  EXPECT_TRUE(PublisherSubscriber::IsInitialized());

  PublisherSubscriber::AddSubscriber<Ping>(a.Ping(), true);
  PublisherSubscriber::AddSubscriber<Ping>(b.Ping(), false);
  PublisherSubscriber::AddSubscriber<Other>({&c, &Probe::OnOther}, true);
  PublisherSubscriber::AddSubscriber<Note>({&c, &Probe::OnNote}, false);
  // Handlers added with true go and those added with false stay, which leaves b for Ping and c for
  // Note.
  scene.Unload();

  PublisherSubscriber::Publish<Ping>();
  PublisherSubscriber::Publish<Other>();
  PublisherSubscriber::Publish(Note{"n"});
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "c:n"}));

  // The kept table itself is not consumed: a handler added after the unload is scene-bound again.
  PublisherSubscriber::AddSubscriber<Ping>(a.Ping(), true);
  journal.clear();
  // Called directly this time: a goes again, and b stays because its kept entry survived the first
  // unload.
  PublisherSubscriber::OnSceneUnload();
  PublisherSubscriber::Publish<Ping>();
  EXPECT_EQ(journal, std::vector<std::string>{"b"});
}

TEST_F(PublisherSubscriberTest, SceneUnloadWithOnlySceneBoundHandlersEmptiesTheBus) {
  PublisherSubscriber::AddSubscriber<Ping>(a.Ping(), true);
  PublisherSubscriber::AddSubscriber<Note>({&b, &Probe::OnNote}, true);
  PublisherSubscriber::OnSceneUnload();
  EXPECT_EQ(PublisherSubscriber::SubscriberCount<Ping>(), 0u);
  EXPECT_EQ(PublisherSubscriber::SubscriberCount<Note>(), 0u);
}

TEST_F(PublisherSubscriberTest, CatalogueRecordsTravelWithTheirFields) {
  struct Panel {
    std::vector<GameState> states;
    void OnState(const GameStateChangeAction& action) { states.push_back(action.GameState); }
  } panel;
  PublisherSubscriber::AddSubscriber<GameStateChangeAction>({&panel, &Panel::OnState}, true);
  PublisherSubscriber::Publish(GameStateChangeAction{GameState::Game});
  // Removal with an equal handler stops delivery before Menu is published, so the panel has seen
  // Game alone.
  PublisherSubscriber::RemoveSubscriber<GameStateChangeAction>({&panel, &Panel::OnState});
  PublisherSubscriber::Publish(GameStateChangeAction{GameState::Menu});
  EXPECT_EQ(panel.states, std::vector<GameState>{GameState::Game});
}

}  // namespace
}  // namespace game
