// The host-facing behaviour of ink::Story: variables, observers, external functions, flows.
#include <gtest/gtest.h>

#include <vector>

#include "ink/story.hpp"
#include "tests/ink/unit/story_fixture.hpp"

namespace ink {
namespace {

// Drives Story the way a host does and checks what each call returns, changes or refuses with
// StoryError. Each test loads its own Story, most from a fixture and one from inline JSON, so no
// state passes between tests. Most of them continue to a known point first, since choices, visit
// counts and observer calls depend on how far the story has run.
TEST(StoryApi, VariablesAreReadWrittenAndListedInDeclarationOrder) {
  Story story(test::ReadFixture("host"));
  EXPECT_EQ(story.GlobalVariableNames(), (std::vector<std::string>{"hp", "name"}));
  EXPECT_TRUE(story.HasVariable("hp"));
  EXPECT_FALSE(story.HasVariable("mp"));
  EXPECT_EQ(story.GetVariable("hp").AsInt(), 10);
  EXPECT_EQ(story.GetVariable("name").AsString(), "Ann");
  story.SetVariable("name", Value("Bo"));
  EXPECT_EQ(story.GetVariable("name").ToString(), "Bo");
  EXPECT_THROW(story.GetVariable("mp"), StoryError);
  EXPECT_THROW(story.SetVariable("mp", Value(1)), StoryError);
}

TEST(StoryApi, ObserverSeesTheFinalValueOncePerContinueAndHostChangesAtOnce) {
  Story story(test::ReadFixture("host"));
  std::vector<std::string> seen;
  story.ObserveVariable("hp", [&](const std::string& name, const Value& v) {
    seen.push_back(name + "=" + v.ToString());
  });
  story.Continue();  // the changes after the first line belong to the next one
  EXPECT_TRUE(seen.empty());
  story.Continue();
  EXPECT_EQ(seen, (std::vector<std::string>{"hp=8"}));
  story.SetVariable("hp", Value(3));
  EXPECT_EQ(seen.back(), "hp=3");
  story.RemoveAllVariableObservers();
  story.SetVariable("hp", Value(4));
  // The two entries are hp=8 from the story and hp=3 from the host; setting 4 after the removal
  // adds none.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_THROW(story.ObserveVariable("nothing", [](const std::string&, const Value&) {}),
               StoryError);
}

TEST(StoryApi, ExternalFunctionIsCalledWhenBoundAndFallsBackToInkOtherwise) {
  Story fallback(test::ReadFixture("host"));
  // The two endings tell who answered: "a!" comes from the story's own fallback, "a?" from the
  // bound function below.
  EXPECT_EQ(fallback.Continue(), "Start a!\n");

  Story bound(test::ReadFixture("host"));
  std::vector<Value> arguments;
  bound.BindExternalFunction("shout", [&](const std::vector<Value>& args) {
    arguments = args;
    return Value(args[0].AsString() + "?");
  });
  EXPECT_EQ(bound.Continue(), "Start a?\n");
  ASSERT_EQ(arguments.size(), 1u);
  EXPECT_EQ(arguments[0].Kind(), ValueKind::String);
  // A name can be bound once; a second binding throws instead of replacing the first.
  EXPECT_THROW(
      bound.BindExternalFunction("shout", [](const std::vector<Value>&) { return Value(); }),
      StoryError);
}

TEST(StoryApi, LookaheadRunsSafeExternalsEarlyAndUnsafeOnesOnlyOnce) {
  for (bool safe : {true, false}) {
    Story story(test::ReadFixture("lookahead"));
    int calls = 0;
    story.BindExternalFunction(
        "f", [&](const std::vector<Value>&) { return Value(++calls); }, safe);
    EXPECT_EQ(story.Continue(), "Line one\n");
    EXPECT_EQ(calls, safe ? 1 : 0);  // a safe one already ran while looking past the line end
    // The safe function's early call is thrown away with the lookahead and made again for the real
    // line, so the text shows 2. The unsafe one stops the lookahead, runs first here and shows 1.
    EXPECT_EQ(story.Continue(), safe ? "Line two 2\n" : "Line two 1\n");
    EXPECT_EQ(calls, safe ? 2 : 1);
  }
}

TEST(StoryApi, FlowsKeepTheirOwnPlaceAndChoices) {
  Story story(test::ReadFixture("host"));
  EXPECT_EQ(story.ContinueMaximally(), "Start a!\nMain line\n");
  ASSERT_EQ(story.CurrentChoices().size(), 1u);
  story.SwitchFlow("other");
  story.ChoosePathString("side");
  EXPECT_EQ(story.ContinueMaximally(), "Side one\n");
  EXPECT_EQ(story.CurrentChoices().at(0).Text, "Side pick");
  story.SwitchToDefaultFlow();
  EXPECT_EQ(story.CurrentText(), "Main line\n");
  EXPECT_EQ(story.CurrentChoices().at(0).Text, "Go");

  Story reloaded(test::ReadFixture("host"));
  reloaded.LoadStateJson(story.StateToJson());
  // The state was saved with the default flow current, yet the other flow's pending choice must
  // come back with it.
  reloaded.SwitchFlow("other");
  reloaded.ChooseChoiceIndex(0);
  EXPECT_EQ(reloaded.ContinueMaximally(), "Side pick\nSide after\n");
  // The flow being removed is the current one, so the story has to land back in the default flow,
  // where "Go" still waits.
  reloaded.RemoveFlow("other");
  EXPECT_EQ(reloaded.CurrentChoices().at(0).Text, "Go");
  EXPECT_THROW(reloaded.RemoveFlow("DEFAULT_FLOW"), StoryError);
}

TEST(StoryApi, ChoicesAreNumberedAndOutOfRangeIsAnError) {
  Story story(test::ReadFixture("host"));
  story.ContinueMaximally();
  const auto& choices = story.CurrentChoices();
  ASSERT_EQ(choices.size(), 1u);
  EXPECT_EQ(choices[0].Index, 0);
  EXPECT_THROW(story.ChooseChoiceIndex(1), StoryError);
  EXPECT_THROW(story.ChooseChoiceIndex(-1), StoryError);
  story.ChooseChoiceIndex(0);
  EXPECT_EQ(story.ContinueMaximally(), "Go");
  EXPECT_FALSE(story.CanContinue());
  EXPECT_TRUE(story.CurrentChoices().empty());
}

// A host that explores a story tells an end from a stop that is not one.
TEST(StoryApi, ReachedEndTellsEndFromDoneAndRunningOut) {
  struct Case {
    int choice;
    bool reachedEnd;
    bool error;
  };
  // Neither choice 0 nor choice 2 reaches the end; only the error separates a deliberate stop from
  // running out of content.
  for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
    Story story(test::ReadFixture("endings"));
    story.Continue();
    EXPECT_FALSE(story.ReachedEnd());
    story.ChooseChoiceIndex(c.choice);
    bool threw = false;
    try {
      while (story.CanContinue()) story.Continue();
    } catch (const StoryError&) {
      threw = true;
    }
    EXPECT_EQ(story.ReachedEnd(), c.reachedEnd) << "choice " << c.choice;
    EXPECT_EQ(threw, c.error) << "choice " << c.choice;
  }
}

TEST(StoryApi, VisitCountAtPathStringCountsWhatTheStoryCounts) {
  Story story(test::ReadFixture("endings"));
  story.Continue();
  story.ChooseChoiceIndex(0);
  while (story.CanContinue()) story.Continue();
  EXPECT_EQ(story.VisitCountAtPathString("0.c-0"), 1) << "a once-only choice counts its visits";
  EXPECT_EQ(story.VisitCountAtPathString("0.c-1"), 0);
  // Zero means either not visited or not counted, so a host can't tell the two apart; only an
  // unknown path throws.
  EXPECT_EQ(story.VisitCountAtPathString("stop"), 0) << "this knot's visits are not counted";
  EXPECT_THROW(story.VisitCountAtPathString("nowhere"), StoryError);
}

// A container is found by its own path only, as ink writes it: its name where it has one, else its
// index in decimal.
TEST(StoryApi, AContainerIsFoundByItsOwnPathOnly) {
  // Index 2 of the first container is named g-0, while the first child of knot has no name.
  Story story(R"({"inkVersion":21,"root":[["^Hi.","\n",["done",{"#n":"g-0","#f":1}],null],"done",)"
              R"({"knot":[["done",{"#f":1}],{"#f":1}]}],"listDefs":{}})");
  struct Case {
    const char* path;
    bool found;
  };
  // So "0.g-0" is found but "0.2" is not, and "knot.0" is found but "knot.00" is not. Empty parts,
  // a step below a real container and a change of case fail too.
  const Case cases[] = {
      {"0", true},       {"0.g-0", true},    {"knot", true},     {"knot.0", true},
      {"0.2", false},    {"00", false},      {"knot.00", false}, {"0.", false},
      {"0..g-0", false}, {"0.g-0.x", false}, {"Knot", false},
  };
  for (const Case& c : cases) {
    bool found = true;
    try {
      // The count itself is ignored; finding the container means not throwing.
      story.VisitCountAtPathString(c.path);
    } catch (const StoryError&) {
      found = false;
    }
    EXPECT_EQ(found, c.found) << c.path;
  }
}

}  // namespace
}  // namespace ink
