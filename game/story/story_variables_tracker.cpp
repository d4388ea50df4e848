/*
 * Mirrors a chapter's ink variables as text and hands them to the chapter list whenever they
 * change. Starting a chapter reads the script's values, lays those of the chapter before over
 * them, publishes the result and writes the typed values into the story; resuming takes the saved
 * entry and leaves the story as it is. Both then observe the story, so later changes come back
 * through UpdateStoryVariables. The tracker keeps a pointer to the caller's list and the observers
 * keep one to the tracker, so each must outlive its use.
 */
#include "game/story/story_variables_tracker.hpp"

#include <algorithm>
#include <charconv>

#include "engine/log/log.hpp"
#include "game/localization/string_utilities.hpp"
#include "ink/story.hpp"

namespace game {
namespace {

// The names of the asset's lines with one empty piece dropped, each trimmed.
std::vector<std::string> CleanNames(std::vector<std::string> pieces) {
  // The first empty piece goes and later ones stay as empty names, which Observe passes over. The
  // break is needed because erase invalidates the iterator. Trimming comes afterwards, so a piece
  // of blanks does not count as empty here.
  for (auto it = pieces.begin(); it != pieces.end(); ++it) {
    if (it->empty()) {
      pieces.erase(it);
      break;
    }
  }
  for (std::string& piece : pieces) piece = text::Trim(piece);
  return pieces;
}

bool IsBooleanName(std::string_view name) {
  return text::Contains(name, "b_") || text::Contains(name, "B_");
}
bool IsIntegerName(std::string_view name) {
  return text::Contains(name, "i_") || text::Contains(name, "I_");
}

}  // namespace

std::vector<std::string> StoryVariablesTracker::TrackedNames(std::string_view variablesAsset) {
  std::vector<std::string> kept;
  std::string logText = "Variables:";
  for (std::string& piece : text::Split(variablesAsset, "\n")) {
    // An empty line has no underscore and falls out here, which leaves CleanNames only the
    // trimming to do.
    if (!text::Contains(piece, "_")) continue;
    logText += "\n" + piece;
    kept.push_back(std::move(piece));
  }
  engine::Log::Information(logText);
  return CleanNames(std::move(kept));
}

std::vector<std::string> StoryVariablesTracker::AllNames(std::string_view variablesAsset) {
  return CleanNames(text::Split(variablesAsset, "\n"));
}

std::string StoryVariablesTracker::ValueText(const ink::Value& value) {
  // The same spelling UpdateStoryVariables stores, so a boolean's text does not depend on which
  // path wrote it.
  if (value.Kind() == ink::ValueKind::Bool) return value.AsBool() ? "True" : "False";
  return value.ToString();
}

std::optional<bool> StoryVariablesTracker::ParseBoolean(std::string_view text) {
  std::string lowered = text::Trim(text);
  for (char& c : lowered) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lowered == "true") return true;
  if (lowered == "false") return false;
  return std::nullopt;
}

std::optional<int> StoryVariablesTracker::ParseInteger(std::string_view text) {
  std::string trimmed = text::Trim(text);
  // from_chars accepts a minus sign but no plus, so "+5" must lose its sign to be read as 5.
  if (!trimmed.empty() && trimmed[0] == '+') trimmed.erase(0, 1);
  int value = 0;
  auto [end, error] = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  // The whole text must be a number: "12a" stops before the end and gives nothing, as does a value
  // too large for int.
  if (error != std::errc() || end != trimmed.data() + trimmed.size() || trimmed.empty())
    return std::nullopt;
  return value;
}

void StoryVariablesTracker::StartChapter(ink::Story& story, const std::vector<std::string>& names,
                                         ChapterVariablesList& chapterList, int index,
                                         std::string name) {
  chapters = &chapterList;
  chapterIndex = index;
  chapterName = std::move(name);

  currentStoryVariables.clear();
  // Observers go before any value is written, so the carried values set below are not reported
  // back as changes, and a repeated start does not register them twice.
  story.RemoveAllVariableObservers();
  for (const std::string& variableName : names) {
    StoryVariable variable;
    variable.SetVariableName(variableName);
    currentStoryVariables.push_back(std::move(variable));
  }

  // Chapter 2 takes its values from entry 1. For chapter 0, or when that entry is missing, the
  // pointer stays null and the script's values stand.
  const ChapterVariables* previous = nullptr;
  if (chapterIndex > 0 && static_cast<size_t>(chapterIndex - 1) < chapters->Entries().size()) {
    previous = &chapters->Entries()[static_cast<size_t>(chapterIndex - 1)];
  }
  for (StoryVariable& variable : currentStoryVariables) {
    const std::string& variableName = variable.VariableName();
    if (story.HasVariable(variableName)) {
      variable.UpdateValue(ValueText(story.GetVariable(variableName)));
    } else {
      // The name stays in the list and may still take a carried value below; it is passed over
      // when values go into the story.
      engine::Log::Error("Story variable is not declared in the script: " + variableName);
    }
    if (chapterIndex == 0) continue;
    const StoryVariable* carried = previous ? previous->FindVariable(variableName) : nullptr;
    if (carried) {
      engine::Log::Information("StartStory: VariableToUpdate: Name: " + variableName +
                               " Value: " + carried->VariableValue());
      variable.UpdateValue(carried->VariableValue());
    }
    // A variable new in this chapter keeps the script's value: nothing was lost.
  }
  // What was lost: a variable the chapter before carried that this chapter does not declare.
  if (previous) {
    for (const StoryVariable& carried : previous->StoryVariablesList()) {
      const bool declared = std::any_of(
          currentStoryVariables.begin(), currentStoryVariables.end(),
          [&](const StoryVariable& v) { return v.VariableName() == carried.VariableName(); });
      if (!declared) {
        engine::Log::Warning("Variable Error : There In No Variable With Name : " +
                             carried.VariableName() + " (carried from " + previous->ChapterName() +
                             ", not declared in " + chapterName + ": its value is dropped)");
      }
    }
  }
  // The pointer to the previous entry leads into the list that is updated here, so its last use
  // has to come before this call.
  Publish();

  for (const StoryVariable& variable : currentStoryVariables) {
    const std::string& variableName = variable.VariableName();
    const std::string& value = variable.VariableValue();
    if (!story.HasVariable(variableName)) continue;
    // The list holds text while the story needs typed values, so the marker in the name picks the
    // parser. When parsing fails, the story keeps the script's value.
    if (text::Contains(variableName, "i_")) {
      if (auto parsed = ParseInteger(value)) {
        story.SetVariable(variableName, ink::Value(*parsed));
      } else {
        engine::Log::Error("Can't parse variable: " + variableName + ", " + value);
      }
    } else if (text::Contains(variableName, "b_")) {
      if (auto parsed = ParseBoolean(value)) {
        story.SetVariable(variableName, ink::Value(*parsed));
      } else {
        engine::Log::Error("Can't parse variable: " + variableName + ", " + value);
      }
    }
  }

  // Registered after the carried values are in place but before the write below, so that one can
  // reach the list through UpdateStoryVariables.
  Observe(story, names);

  // Indexes count from zero, so this is the fourth chapter. There b_vip becomes true whatever was
  // carried over, provided it is both tracked and declared in the script.
  if (chapterIndex == 3) {
    for (const StoryVariable& variable : currentStoryVariables) {
      if (variable.VariableName() == "b_vip" && story.HasVariable("b_vip")) {
        story.SetVariable("b_vip", ink::Value(true));
        break;
      }
    }
  }
}

// Writes nothing into the story, so its saved ink state must be loaded before this call; the
// fallback below reads the values from it.
void StoryVariablesTracker::ResumeChapter(ink::Story& story, const std::vector<std::string>& names,
                                          ChapterVariablesList& chapterList, int index,
                                          std::string name) {
  chapters = &chapterList;
  chapterIndex = index;
  chapterName = std::move(name);
  story.RemoveAllVariableObservers();
  if (chapterIndex >= 0 && static_cast<size_t>(chapterIndex) < chapters->Entries().size()) {
    // The saved entry is taken whole, without a check against the names passed in; those still
    // decide what gets observed.
    currentStoryVariables =
        chapters->Entries()[static_cast<size_t>(chapterIndex)].StoryVariablesList();
  } else {
    // A save without this chapter's entry: start from ink's restored values.
    engine::Log::Warning("Variable Error : no saved variables for chapter " +
                         std::to_string(chapterIndex));
    currentStoryVariables.clear();
    for (const std::string& variableName : names) {
      if (!text::Contains(variableName, "_") || !story.HasVariable(variableName)) continue;
      StoryVariable variable;
      variable.SetVariableName(variableName);
      variable.UpdateValue(ValueText(story.GetVariable(variableName)));
      currentStoryVariables.push_back(std::move(variable));
    }
  }
  Publish();
  Observe(story, names);
}

void StoryVariablesTracker::Observe(ink::Story& story, const std::vector<std::string>& names) {
  for (const std::string& variableName : names) {
    if (variableName.empty() || !story.HasVariable(variableName)) continue;
    // The callback captures this tracker by pointer, so the tracker must stay at its address while
    // the story can still call it.
    story.ObserveVariable(variableName,
                          [this](const std::string& changed, const ink::Value& value) {
                            UpdateStoryVariables(changed, value);
                          });
  }
}

void StoryVariablesTracker::UpdateStoryVariables(const std::string& name, const ink::Value& value) {
  if (!text::Contains(name, "_")) return;
  // Stays null when an observed name is not in the list; the change is then logged but no entry is
  // added for it.
  StoryVariable* variable = nullptr;
  for (StoryVariable& candidate : currentStoryVariables) {
    if (candidate.VariableName() == name) {
      variable = &candidate;
      break;
    }
  }
  const std::string valueText = value.ToString();
  if (IsBooleanName(name)) {
    // Parsing brings the text to one form before it is stored: "true" becomes "True", and "007" in
    // the integer branch becomes "7". A text that does not parse leaves the stored value as it
    // was.
    if (auto parsed = ParseBoolean(valueText)) {
      if (variable) variable->UpdateValue(*parsed ? "True" : "False");
    } else {
      engine::Log::Information("Hate ink .cccccc (" + name + ")");
    }
  } else if (IsIntegerName(name)) {
    if (auto parsed = ParseInteger(valueText)) {
      if (variable) variable->UpdateValue(std::to_string(*parsed));
    } else {
      engine::Log::Information("Hate ink .cccccc (" + name + ")");
    }
  }
  engine::Log::Information("UpdateStoryVariables: Name: " + name + "; newValue: " + valueText);
  Publish();
}

void StoryVariablesTracker::Publish() {
  // Does nothing until a chapter has been started or resumed. Each call passes the full list of
  // variables, not just the changed one.
  if (chapters)
    chapters->UpdateChapterVariablesList(chapterIndex, chapterName, currentStoryVariables);
}

}  // namespace game
