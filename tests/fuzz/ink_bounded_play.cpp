/*
 * Plays a compiled story for a limited number of lines and turns, with control bytes choosing what
 * to do at each set of choices. After each line it checks that the story agrees with itself, and
 * now and then it swaps the story for a copy loaded from its saved state. A broken promise ends
 * the process through Fault, while a StoryError during play simply ends the run.
 */
#include "tests/fuzz/ink_bounded_play.hpp"

#include <memory>
#include <string>
#include <vector>

#include "tests/fuzz/fault.hpp"

namespace fuzz {
namespace {

// Lines are counted over the whole play and not per turn, so a story that loops without choices
// still ends.
constexpr int kMaxLines = 300;
constexpr int kMaxTurns = 40;

void ObserveGlobals(ink::Story& story, size_t& observed) {
  for (const std::string& name : story.GlobalVariableNames()) {
    story.ObserveVariable(name, [&observed](const std::string&, const ink::Value& value) {
      // Adding up the sizes makes the observer turn each reported value into text.
      observed += value.ToString().size();
    });
  }
}

void ReadGlobals(const ink::Story& story) {
  for (const std::string& name : story.GlobalVariableNames()) {
    if (!story.HasVariable(name)) Fault("a global listed by GlobalVariableNames is unknown", name);
    (void)story.GetVariable(name).ToString();
  }
}

bool SameChoices(const std::vector<ink::Choice>& a, const std::vector<ink::Choice>& b) {
  // Checked first so that the loop can index both lists; order matters as well as content.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].Text != b[i].Text || a[i].Tags != b[i].Tags || a[i].Index != b[i].Index) return false;
  }
  return true;
}

// The state of `story` loaded into a fresh copy; the copy must offer the same choices.
std::unique_ptr<ink::Story> Reloaded(std::string_view storyJson, const ink::Story& story) {
  const std::string saved = story.StateToJson();
  auto fresh = std::make_unique<ink::Story>(storyJson);
  // Caught here because PlayBounded would take the same exception for an ordinary error of the
  // story and end quietly.
  try {
    fresh->LoadStateJson(saved);
  } catch (const ink::StoryError& error) {
    Fault(std::string("a state saved by the runtime does not load back: ") + error.what(), saved);
  }
  if (!SameChoices(story.CurrentChoices(), fresh->CurrentChoices())) {
    Fault("the reloaded state offers other choices", saved);
  }
  if (fresh->CanContinue() != story.CanContinue())
    Fault("the reloaded state differs in CanContinue", saved);
  return fresh;
}

}  // namespace

// Bit 0x80 asks for a reload, the low six bits pick, and 0x40 selects which bad index to try. With
// two choices, 0xC5 reloads, then 5 % 3 = 2 equals the count, so index -1 is tried.
void PlayBounded(std::string_view storyJson, ink::Story& first, ControlBytes& control) {
  std::unique_ptr<ink::Story> owned;
  ink::Story* story = &first;
  size_t observed = 0;
  ObserveGlobals(*story, observed);
  int lines = 0;
  try {
    for (int turn = 0; turn < kMaxTurns; ++turn) {
      while (story->CanContinue() && lines < kMaxLines) {
        const std::string line = story->Continue();
        if (line != story->CurrentText())
          Fault("Continue returned another text than CurrentText", line);
        (void)story->CurrentTags();
        ReadGlobals(*story);
        ++lines;
      }
      (void)story->Warnings();
      if (story->CanContinue()) return;  // the line budget is spent
      const std::vector<ink::Choice>& choices = story->CurrentChoices();
      if (choices.empty()) return;
      const uint8_t byte = control.Next();
      if (byte & 0x80) {
        // The old story is still alive while its state is copied; the assignment then frees it if
        // it was itself a copy. Observers are not carried over by this function, so they are added
        // again.
        owned = Reloaded(storyJson, *story);
        story = owned.get();
        ObserveGlobals(*story, observed);
      }
      // Asked anew, since the list fetched above belongs to the story before the reload.
      const size_t count = story->CurrentChoices().size();
      const size_t pick = (byte & 0x3F) % (count + 1);
      if (pick == count) {
        const int outside = (byte & 0x40) ? -1 : static_cast<int>(count);
        try {
          story->ChooseChoiceIndex(outside);
          // Fault aborts and does not throw, so the handler below cannot swallow it.
          Fault("a choice index past the last choice was accepted");
        } catch (const ink::StoryError&) {
        }
        // A refused index must leave the choices usable, so the play goes on with the first.
        story->ChooseChoiceIndex(0);
      } else {
        story->ChooseChoiceIndex(static_cast<int>(pick));
      }
    }
  } catch (const ink::StoryError&) {
    // A runtime error of the story itself: reported to the host as it should be.
  }
}

}  // namespace fuzz
