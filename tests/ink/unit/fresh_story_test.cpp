// Stories made with Fresh() share the loaded content but nothing of the state.
#include <gtest/gtest.h>

#include <string>

#include "ink/story.hpp"
#include "tests/ink/unit/story_fixture.hpp"

namespace ink {
namespace {

// Takes the first choice up to the given number of times and stops early when none are left. The
// story must already have been continued to a choice point, since with no current choices nothing
// is played.
std::string Play(Story& story, int choices) {
  std::string transcript;
  for (int i = 0; i < choices && !story.CurrentChoices().empty(); ++i) {
    story.ChooseChoiceIndex(0);
    transcript += story.ContinueMaximally();
  }
  return transcript;
}

TEST(FreshStory, StartsAtTheBeginningWithDefaultsWhateverTheSourcePlayed) {
  Story loaded(test::ReadFixture("saving"));
  loaded.SetSeed(5);
  std::string firstLines = loaded.ContinueMaximally();
  Play(loaded, 4);
  // Makes sure the source has really moved off the default; otherwise the zero expected from the
  // fresh story would show nothing.
  ASSERT_NE(loaded.GetVariable("gold").AsInt(), 0);

  Story fresh = loaded.Fresh();
  EXPECT_EQ(fresh.GetVariable("gold").AsInt(), 0);
  fresh.SetSeed(5);
  EXPECT_EQ(fresh.ContinueMaximally(), firstLines);

  Story reference(test::ReadFixture("saving"));
  reference.SetSeed(5);
  reference.ContinueMaximally();
  // The saved states are compared after this as well, which catches differences that six choices
  // do not bring into the text.
  EXPECT_EQ(Play(fresh, 6), Play(reference, 6));
  EXPECT_EQ(fresh.StateToJson(), reference.StateToJson());
}

TEST(FreshStory, StoriesSharingContentPlayedInTurnDoNotDisturbEachOther) {
  Story a(test::ReadFixture("saving"));
  Story b = a.Fresh();
  a.SetSeed(1);
  b.SetSeed(2);
  Story soloA(test::ReadFixture("saving"));
  Story soloB(test::ReadFixture("saving"));
  soloA.SetSeed(1);
  soloB.SetSeed(2);
  std::string ta = a.ContinueMaximally(), tb = b.ContinueMaximally();
  // The two stories alternate one choice at a time, while their solo partners play the same five
  // choices in one go. State leaking through the shared content would make the transcripts differ.
  for (int i = 0; i < 5; ++i) {
    ta += Play(a, 1);
    tb += Play(b, 1);
  }
  for (Story* solo : {&soloA, &soloB}) {
    std::string t = solo->ContinueMaximally();
    t += Play(*solo, 5);
    EXPECT_EQ(solo == &soloA ? ta : tb, t);
  }
}

}  // namespace
}  // namespace ink
