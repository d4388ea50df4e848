#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/picture_ref.hpp"
#include "engine/math/color.hpp"
#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"
#include "game/core/actions/all_actions.hpp"
#include "game/core/bus/subscriptions.hpp"
#include "game/core/types/chapter_container_preset.hpp"
#include "game/story/story_variables_tracker.hpp"
#include "ink/story.hpp"

namespace engine {
class LayoutElement;
class Node;
}  // namespace engine

namespace game {

class AutoAdvance;
class ChoiceButton;
class SkipRead;
class InPersonTextField;

// Runs the chapter's ink story: starts it from the top or resumes it from a saved ink state,
// advances one line per continue signal, hands each line to the presentation of the current
// story mode, lays out the in-person choices, takes the player's choice, finishes the chapter and
// hands the ink state to the chapter system whenever the game is saved.
class StoryManager : public engine::ComponentOf<StoryManager> {
 public:
  // What the scene authors; a copy (a template's instance) keeps all of it, and a field
  // added here is copied with the rest. What the driver builds while it runs stays outside.
  struct Settings {
    InPersonTextField* textBox = nullptr;
    // Lines going on by themselves; it takes the taps that pause it.
    AutoAdvance* autoAdvance = nullptr;
    // Skipping read lines; it takes the taps that stop it.
    SkipRead* skipRead = nullptr;
    // Called just before answers are offered (in person, in a chat, in the blog writer), and
    // when one of them is taken, before anything of it happens.
    std::function<void()> onChoiceOffered;
    std::function<void()> onChoiceTaken;
    const engine::Node* choiceButtonTemplate = nullptr;  // holds a ChoiceButton
    engine::Node* contentRoot = nullptr;
    engine::LayoutElement* contentLayoutElement = nullptr;
    std::vector<std::string> onBackgroundsToSnapToBottom;  // background tags
    engine::Node* blocker = nullptr;
    float showInPersonContentTime = 0.2f;
    engine::PictureRef premiumChoiceButtonSprite;
    engine::Color premiumChoiceTextColor = engine::Color::White();
    // The special answers' background colour where there is no picture for them.
    engine::Color premiumChoiceColor = engine::Color::White();
    int initialMinHeight = 850;
  };
  Settings settings;

  StoryManager() = default;
  // The settings, not the story, its variables or the answers on screen.
  StoryManager(const StoryManager& other)
      : engine::ComponentOf<StoryManager>(other), settings(other.settings) {}

  // The next line, as a tap on the scene would give it once the line is shown whole.
  void GoOn() { Advance(); }

  // A story exists and it can continue.
  bool CanContinue() const;

  bool IsMakingChoice() const { return isMakingChoice; }
  bool IsChapterFinished() const { return isChapterFinished; }
  bool IsAllContentShown() const { return isAllContentShown; }
  bool HasStory() const { return story != nullptr; }
  // The story's current line; empty without a story.
  std::string CurrentText() const;
  const std::vector<engine::Handle<ChoiceButton>>& ChoicesList() const { return choicesList; }
  const StoryVariablesTracker& Variables() const { return variables; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();

  void OnSaveStoryState();
  void OnStartStory(const StartStoryAction& data);
  void OnResumeStory(const ResumeStoryAction& data);
  void OnReloadStory(const ReloadStoryAction& data);
  void OnInputWasReleased();
  void OnMakeChoice(const MakeChoiceAction& data);
  void OnDoPublicationChoice(const DoPublicationChoiceAction& data);
  void OnGetLastLine();
  void OnBackToMenu();
  void OnSendPublicationPost(const SendPublicationPostAction& data);

  bool CreateStory(const ChapterContainerPreset& preset);
  void LeaveBrokenChapter(const std::string& problem);
  void ReopenSavedMode();
  void Advance();
  // What the story shows next, decided once for every mode: a line, the choices, the chapter's
  // end, or its last line (shown, then the next refresh finishes the chapter).
  enum class ViewStep { Line, Choices, Finish, LastLine };
  ViewStep NextViewStep() const;
  // Decides the step, then hands it to the presenter of the current story mode.
  void RefreshView();
  void PresentInPerson(ViewStep step);
  void PresentInChat(ViewStep step, const std::string& text);
  void PresentInBlog(ViewStep step, const std::string& text);
  void PresentEnding(ViewStep step, const std::string& text);
  void CreateText(bool useRebuild);
  void CreateChoices();
  void OnClickChoiceButton(const ink::Choice& choice);
  void FinishChapter();
  void CompleteEnding();
  void ClearContentRoot();
  void AllContentWasShown();
  void SetBlockerShown(bool shown);
  // The in-person line and answers on the screen again, in the language selected now.
  void ShowInSelectedLanguage();

  static engine::Routine RevealText(StoryManager* self);
  static engine::Routine RevealChoices(StoryManager* self);
  void RebuildColumn();

  StoryVariablesTracker variables;
  bool isMakingChoice = false;
  int currentStoryIndex = 0;
  std::shared_ptr<const ChapterContainerPreset> currentChapterPreset;
  std::unique_ptr<ink::Story> story;
  std::vector<engine::Handle<ChoiceButton>> choicesList;
  bool isChapterFinished = false;
  bool isAllContentShown = true;
  int shownLanguageRevision = 0;
  Subscriptions subscriptions;
};

}  // namespace game
