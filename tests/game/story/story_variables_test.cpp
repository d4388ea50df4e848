/*
 * Checks how story variables are stored per chapter, carried from one chapter to the next and kept
 * in step with a running ink story. The first tests use the plain value types and the name parser
 * alone. The fixture then joins a tracker to a chapter list: starting or resuming a chapter links
 * a story to an entry, and later ink changes are read back from that entry. Values are stored as
 * text, so a boolean appears as "True" or "False".
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/capture_sink.hpp"
#include "game/core/types/chapter_variables.hpp"
#include "game/story/story_variables_tracker.hpp"
#include "ink/story.hpp"

namespace game {
namespace {

// Binary mode keeps the line ends as they are on disk. A file that can't be opened gives an empty
// string rather than an error, so a wrong path shows up later as a failed parse or expectation.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Chapter(const std::string& name) {
  return ReadFile(std::string(PARLOWEN_TEST_BUILD_DATA) + "/chapters/" + name + ".json");
}

std::string VariablesAsset(const std::string& name) {
  return ReadFile(std::string(PARLOWEN_TEST_DATA) + "/chapters/" + name + "_variables.txt");
}

// Turns the list into a map so that comparisons ignore the order of the variables. If a name
// occurs twice, the later value wins.
std::map<std::string, std::string> Values(const std::vector<StoryVariable>& variables) {
  std::map<std::string, std::string> values;
  for (const StoryVariable& variable : variables)
    values[variable.VariableName()] = variable.VariableValue();
  return values;
}

// The first name given sticks, so the second SetVariableName has no effect. A name that starts
// with an underscore is kept, but its value stays empty whatever it is updated with.
TEST(StoryVariable, NameOnceAndNoValueForUnderscoreNames) {
  StoryVariable variable;
  variable.SetVariableName("i_trust");
  variable.SetVariableName("i_other");
  variable.UpdateValue("3");
  EXPECT_EQ(variable.VariableName(), "i_trust");
  EXPECT_EQ(variable.VariableValue(), "3");
  StoryVariable hidden;
  hidden.SetVariableName("_hidden");
  hidden.UpdateValue("5");
  EXPECT_EQ(hidden.VariableValue(), "");
}

TEST(ChapterVariablesList, UpdateTrimLookupAndSaveRoundTrip) {
  ChapterVariablesList list;
  for (int index = 0; index < 4; ++index) {
    list.UpdateChapterVariablesList(index, "chapter" + std::to_string(index),
                                    {{"i_trust", std::to_string(index)}, {"b_met", "True"}});
  }
  // The chapter name picks the entry, not the index: index 3 is passed, yet entry 1 changes and
  // keeps its own index 1. The whole variable set is replaced, so b_met is gone from it.
  list.UpdateChapterVariablesList(3, "chapter1",
                                  {{"i_trust", "9"}});  // same name: replaced in place
  ASSERT_EQ(list.Entries().size(), 4u);
  EXPECT_EQ(list.Entries()[1].ChapterIndex(), 1);
  EXPECT_EQ(Values(list.Entries()[1].StoryVariablesList()),
            (std::map<std::string, std::string>{{"i_trust", "9"}}));
  EXPECT_EQ(list.GetChapterVariableData(2, "i_trust")->VariableValue(), "2");
  EXPECT_EQ(list.GetChapterVariableData(2, "i_none"), std::nullopt);
  EXPECT_EQ(list.GetChapterVariableData(7, "i_trust"), std::nullopt);

  // Goes through JSON and back, then compares the two JSON forms, so a field that the save carries
  // but loading drops would show as a difference.
  const nlohmann::json saved = list.ToSave();
  ChapterVariablesList loaded;
  loaded.LoadChapterVariables(saved.get<SaveVariablesStruct>().ChapterVariablesList);
  EXPECT_EQ(loaded.ToSave(), list.ToSave());
  EXPECT_EQ(saved["ChapterVariablesList"][2]["variablesStructList"][1]["variableValue"], "True");

  // Replaying chapter 2 after chapter 3: the entries of 2 and 3 go.
  list.RemoveChapterVariables(2);
  ASSERT_EQ(list.Entries().size(), 2u);
  EXPECT_EQ(list.Entries()[1].ChapterName(), "chapter1");
  // Removing from index 0 takes that entry and those after it, which leaves nothing.
  list.RemoveChapterVariables(0);
  EXPECT_TRUE(list.Entries().empty());
}

TEST(StoryVariablesTracker, NamesOfTheVariablesAsset) {
  engine::ScopedLogCapture log;
  // Both kinds of line end are accepted and listColors is left out, while a name with an
  // underscore stays. The logged text still has the original "\r\n" between the first two names.
  EXPECT_EQ(StoryVariablesTracker::TrackedNames("i_trust\r\nb_met\nlistColors\n_hidden\n"),
            (std::vector<std::string>{"i_trust", "b_met", "_hidden"}));
  EXPECT_TRUE(log->Contains("Variables:\ni_trust\r\nb_met\n_hidden"));
  EXPECT_EQ(StoryVariablesTracker::AllNames("i_trust\nlistColors\n"),
            (std::vector<std::string>{"i_trust", "listColors"}));
}

class StoryVariablesChapterTest : public ::testing::Test {
 protected:
  // The chapter list is handed to the tracker, which writes its entry there, so tests read results
  // from chapters as well as from the tracker.
  void Start(ink::Story& story, const std::string& chapter, int index) {
    tracker.StartChapter(story, StoryVariablesTracker::TrackedNames(VariablesAsset(chapter)),
                         chapters, index, chapter);
  }

  ChapterVariablesList chapters;
  StoryVariablesTracker tracker;
};

TEST_F(StoryVariablesChapterTest, FirstChapterStartsFromTheScriptAndFollowsInk) {
  ink::Story story(Chapter("chapter1"));
  Start(story, "chapter1", 0);
  EXPECT_EQ(
      Values(tracker.CurrentStoryVariables()),
      (std::map<std::string, std::string>{{"i_trust", "0"}, {"b_met", "False"}, {"_hidden", ""}}));

  // Capturing begins after the start, so the messages found below come from the variable changes
  // alone.
  engine::ScopedLogCapture log;
  story.SetVariable("b_met", ink::Value(true));
  story.SetVariable("i_trust", ink::Value(4));
  EXPECT_TRUE(log->Contains("UpdateStoryVariables: Name: i_trust; newValue: 4"));
  ASSERT_EQ(chapters.Entries().size(), 1u);
  EXPECT_EQ(
      Values(chapters.Entries()[0].StoryVariablesList()),
      (std::map<std::string, std::string>{{"i_trust", "4"}, {"b_met", "True"}, {"_hidden", ""}}));

  story.SetVariable("b_met", ink::Value(7));  // not a boolean: the stored value stays
  EXPECT_TRUE(log->Contains("Hate ink .cccccc (b_met)"));
  EXPECT_EQ(chapters.GetChapterVariableData(0, "b_met")->VariableValue(), "True");
}

TEST_F(StoryVariablesChapterTest, SecondChapterIsSeededFromTheFirst) {
  // Chapter 2 has index 1, so its starting values come from this entry at index 0.
  chapters.UpdateChapterVariablesList(0, "chapter1", {{"i_trust", "3"}, {"b_met", "True"}});
  ink::Story story(Chapter("chapter2"));
  engine::ScopedLogCapture log;
  Start(story, "chapter2", 1);
  EXPECT_EQ(story.GetVariable("i_trust").AsInt(), 3);
  EXPECT_TRUE(story.GetVariable("b_met").AsBool());
  EXPECT_TRUE(log->Contains("StartStory: VariableToUpdate: Name: i_trust Value: 3"));
  ASSERT_EQ(chapters.Entries().size(), 2u);
  EXPECT_EQ(chapters.Entries()[1].ChapterName(), "chapter2");
  EXPECT_EQ(chapters.Entries()[1].ChapterIndex(), 1);

  // The seeded values decide the lines.
  std::string lines;
  while (story.CanContinue()) lines += story.Continue();
  EXPECT_NE(lines.find("anna: chapter2_1"), std::string::npos);
  EXPECT_NE(lines.find("mirela: chapter2_3"), std::string::npos);
}

// A variable new in the chapter is no mistake; one the chapter before carried and this one does
// not declare is, and the warning names it.
TEST_F(StoryVariablesChapterTest, MissingOrBrokenCarriedValuesKeepTheScriptsValue) {
  // Each value covers one case: "lots" is no number, b_gone is not declared in chapter2, and b_met
  // is declared there but missing here. The story therefore keeps its own 0 and false.
  chapters.UpdateChapterVariablesList(0, "chapter1", {{"i_trust", "lots"}, {"b_gone", "True"}});
  ink::Story story(Chapter("chapter2"));
  engine::ScopedLogCapture log;
  Start(story, "chapter2", 1);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Can't parse variable: i_trust, lots"));
  EXPECT_FALSE(log->Contains("There In No Variable With Name : b_met")) << "b_met is new here";
  EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                            "Variable Error : There In No Variable With Name : b_gone (carried "
                            "from chapter1, not declared in chapter2: its value is dropped)"));
  EXPECT_EQ(story.GetVariable("i_trust").AsInt(), 0);
  EXPECT_FALSE(story.GetVariable("b_met").AsBool());
}

TEST_F(StoryVariablesChapterTest, ResumeTakesTheSavedEntryAndWritesNothingIntoInk) {
  chapters.UpdateChapterVariablesList(0, "chapter1", {{"i_trust", "5"}, {"b_met", "True"}});
  ink::Story story(Chapter("chapter1"));
  tracker.ResumeChapter(story, StoryVariablesTracker::AllNames(VariablesAsset("chapter1")),
                        chapters, 0, "chapter1");
  // The story was just created, so ink still has 0 while the tracker reports the saved 5. The
  // tracker is attached all the same: setting 6 in ink below replaces the 5 in the entry.
  EXPECT_EQ(story.GetVariable("i_trust").AsInt(), 0);
  EXPECT_EQ(Values(tracker.CurrentStoryVariables()),
            (std::map<std::string, std::string>{{"i_trust", "5"}, {"b_met", "True"}}));
  story.SetVariable("i_trust", ink::Value(6));
  EXPECT_EQ(chapters.GetChapterVariableData(0, "i_trust")->VariableValue(), "6");
}

}  // namespace
}  // namespace game
