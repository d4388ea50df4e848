/*
 * Plays a chapter: it holds the ink story, steps it forward and sends each line or set of choices
 * to the place the current story mode asks for. Start, resume and reload build the story and end
 * in RefreshView, as do taps through Advance and choices through OnClickChoiceButton. Showing a
 * line parses it, which may run a command that changes the mode, advances again or drops the
 * story, so code after a parse must check the story afresh. isMakingChoice keeps offered buttons
 * from being rebuilt, and isChapterFinished separates showing the last line from finishing the
 * chapter.
 */
#include "game/story/story_manager.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/layout_element.hpp"
#include "game/analytics/analytics_system.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/random_service.hpp"
#include "game/core/save_system.hpp"
#include "game/core/types/open_chat_data.hpp"
#include "game/core/types/show_cutscene_panel_data.hpp"
#include "game/core/types/show_publication_write_data.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/story/auto_advance.hpp"
#include "game/story/in_person_text_field.hpp"
#include "game/story/skip_read.hpp"
#include "game/story/story_commands.hpp"
#include "game/story/story_lines_parser.hpp"
#include "game/story/story_place.hpp"
#include "game/ui/choice_button.hpp"
#include "game/ui/reading_settings.hpp"

namespace game {
namespace {

void ShowPanel(UIPanelType type, std::any data = {}) {
  ShowPanelAction show;
  show.PanelType = type;
  show.Data = std::move(data);
  PublisherSubscriber::Publish(show);
}

}  // namespace

void StoryManager::Awake() {
  ChapterSystem::SetStoryManager(this);
  Subscribe();
  shownLanguageRevision = LocalizationManager::LanguageRevision();
}

// Polls a revision number instead of listening for a language event, so several changes between
// two frames cause one refresh.
void StoryManager::Update() {
  if (shownLanguageRevision == LocalizationManager::LanguageRevision()) return;
  shownLanguageRevision = LocalizationManager::LanguageRevision();
  ShowInSelectedLanguage();
}

void StoryManager::ShowInSelectedLanguage() {
  if (!story || ChapterSystem::CurrentStoryMode() != StoryMode::InPerson) return;
  // A command line would run again if read twice, and a block's line belongs to its block.
  const std::string text = story->CurrentText();
  if (text.find('$') == std::string::npos && !StoryLinesParser::IsAnyBlockOpen() &&
      settings.textBox && settings.textBox->IsShowing())
    if (const std::optional<StoryLine> line = StoryLinesParser::ParseToStoryLine(text))
      settings.textBox->ShowInSelectedLanguage(*line);
  const std::vector<ink::Choice> choices = story->CurrentChoices();
  // Buttons and choices are paired by index. Unequal counts mean that no buttons are up, or that
  // one was not created, and the pairs would not match.
  if (choices.size() != choicesList.size()) return;
  for (size_t i = 0; i < choices.size(); ++i)
    if (ChoiceButton* button = choicesList[i].Get(); button && button->choiceText)
      button->choiceText->SetText(StoryLinesParser::ParseChoice(choices[i].Text).ChoiceText);
}

void StoryManager::OnDestroy() {
  Unsubscribe();
  // Another manager may have registered itself since Awake; its registration must survive this
  // one's destruction.
  if (ChapterSystem::GetStoryManager() == this) ChapterSystem::SetStoryManager(nullptr);
}

void StoryManager::Subscribe() {
  if (!subscriptions.Empty()) return;
  subscriptions.Add<SaveGameDataAction>({this, &StoryManager::OnSaveStoryState}, true);
  subscriptions.Add<BecomeOfflineAction>({this, &StoryManager::OnSaveStoryState}, true);
  subscriptions.Add<HandOverStateAction>({this, &StoryManager::OnSaveStoryState}, true);
  subscriptions.Add<StartStoryAction>({this, &StoryManager::OnStartStory}, true);
  subscriptions.Add<ResumeStoryAction>({this, &StoryManager::OnResumeStory}, true);
  subscriptions.Add<ReloadStoryAction>({this, &StoryManager::OnReloadStory}, true);
  subscriptions.Add<InputWasReleasedAction>({this, &StoryManager::OnInputWasReleased}, true);
  subscriptions.Add<MakeChoiceAction>({this, &StoryManager::OnMakeChoice}, true);
  subscriptions.Add<DoPublicationChoiceAction>({this, &StoryManager::OnDoPublicationChoice}, true);
  subscriptions.Add<GetLastLineAction>({this, &StoryManager::OnGetLastLine}, true);
  subscriptions.Add<BackToMenuAction>({this, &StoryManager::OnBackToMenu}, true);
  subscriptions.Add<SendPublicationPostAction>({this, &StoryManager::OnSendPublicationPost}, true);
}

void StoryManager::Unsubscribe() { subscriptions.Clear(); }

bool StoryManager::CanContinue() const { return story && story->CanContinue(); }

std::string StoryManager::CurrentText() const {
  return story ? story->CurrentText() : std::string();
}

// Writes the ink state just while a chapter is being played. Once the story is dropped or the game
// state has moved on, this handler leaves the stored position alone.
void StoryManager::OnSaveStoryState() {
  if (GameStateSystem::CurrentState() != GameState::Game || !story) return;
  ChapterSystem::SaveCurrentStoryState(currentStoryIndex, story->StateToJson());
}

// On false the chapter has already been left through LeaveBrokenChapter, so callers just return.
// The old story is dropped first and is gone even when the new one fails.
bool StoryManager::CreateStory(const ChapterContainerPreset& preset) {
  story.reset();
  const std::string& script = preset.Paths().ChapterTextAsset.empty()
                                  ? preset.AssetName()
                                  : preset.Paths().ChapterTextAsset;
  if (preset.ChapterTextAsset().empty()) {
    LeaveBrokenChapter("the chapter script " + script + " is missing or empty");
    return false;
  }
  if (preset.LocalizationTextAsset().empty()) {
    const std::string& sheet = preset.Paths().LocalizationTextAsset;
    LeaveBrokenChapter("the translation sheet " + (sheet.empty() ? "of " + script : sheet) +
                       " is missing or empty");
    return false;
  }
  try {
    story = std::make_unique<ink::Story>(preset.ChapterTextAsset());
    story->SetSeed(RandomService::Int(0, 99));
    return true;
  } catch (const std::exception& error) {
    LeaveBrokenChapter("the chapter script " + script + " cannot be played: " + error.what());
    return false;
  }
}

// A chapter that cannot be played on (its script or sheet missing or damaged, an error of the
// story itself) would leave a frozen scene: one line says what broke, and the player is back
// at the chapter selection. Nothing is saved on the way, so the last good save stays.
void StoryManager::LeaveBrokenChapter(const std::string& problem) {
  engine::Log::Error(engine::LogCategory::Story,
                     "InkError: " + problem + "; the game goes back to the chapter selection");
  // Dropped before the state change, so a save handler that runs during it finds no story to
  // write.
  story.reset();
  isMakingChoice = false;
  ClearContentRoot();
  GameStateSystem::SetCurrentState(GameState::PreGame);
}

// Starts a chapter from its top. The translation sheet and the variables must be in place before
// RefreshView, which parses text and can run the first commands.
void StoryManager::OnStartStory(const StartStoryAction& data) {
  currentStoryIndex = data.CurrentStoryIndex;
  currentChapterPreset = std::make_shared<const ChapterContainerPreset>(data.SelectedChapter);
  ClearContentRoot();
  isChapterFinished = false;
  // A block still open belongs to a story that was left (or broken off) mid-block; it would
  // swallow the new chapter's first lines.
  if (StoryLinesParser::IsAnyBlockOpen()) {
    engine::Log::Warning(
        "StartStory: a messages or comments block of the previous story was still open; it is "
        "dropped");
    StoryLinesParser::ResetBlocks();
  }
  const ChapterContainerPreset& preset = *currentChapterPreset;
  const std::vector<std::string> names =
      StoryVariablesTracker::TrackedNames(preset.ChapterVariables());
  if (!CreateStory(preset)) return;
  engine::Log::Information("currentMode:" + (story->HasVariable("currentMode")
                                                 ? story->GetVariable("currentMode").ToString()
                                                 : ""));
  LocalizationManager::PrepareTranslationFile(preset.LocalizationTextAsset());
  variables.StartChapter(*story, names, ChapterSystem::ChapterVariablesEntries(), currentStoryIndex,
                         preset.ChapterName());
  // A new story has no current text yet. In the in-person scene CreateText treats that empty line
  // like a command and advances, which brings up the first real line.
  RefreshView();
}

// Rebuilds the scene from saved data in order: sheet, story log, background, characters, then the
// story position, and after that the panel of the saved mode.
void StoryManager::OnResumeStory(const ResumeStoryAction& data) {
  isMakingChoice = false;
  isChapterFinished = false;
  auto chapter = std::make_shared<const ChapterContainerPreset>(data.SelectedChapter);
  const ChapterContainerPreset& preset = *chapter;
  LocalizationManager::PrepareTranslationFile(preset.LocalizationTextAsset());
  StoryCommands::LoadStoryLog();
  currentStoryIndex = data.CurrentStoryIndex;
  currentChapterPreset = chapter;
  PublisherSubscriber::Publish(SetBackgroundAction{ChapterSystem::CurrentBackgroundTag()});
  for (const SavedSlotState& slot : ChapterSystem::CurrentSlotsState()) {
    PublisherSubscriber::Publish(SetCharacterAction{
        slot.CharacterTag, slot.PointTag, slot.CharacterFacingTag, slot.CharacterOutFitTag,
        slot.CharacterSilhouetteTag, slot.CharacterEmotionTag});
  }
  ClearContentRoot();
  if (!CreateStory(preset)) return;
  bool restored = true;
  try {
    // May throw on a state that does not fit the script. The story could be partly loaded by then,
    // so the fallback below builds a new one.
    story->LoadStateJson(ChapterSystem::CurrentChapterState().CurrentStateInChapter);
  } catch (const std::exception& error) {
    restored = false;
    engine::Log::Error(
        engine::LogCategory::Story,
        std::string("InkError: the saved position could not be restored, the chapter starts again "
                    "from its beginning: ") +
            error.what());
  }
  if (restored) {
    variables.ResumeChapter(*story, StoryVariablesTracker::AllNames(preset.ChapterVariables()),
                            ChapterSystem::ChapterVariablesEntries(), currentStoryIndex,
                            preset.ChapterName());
  } else {
    // A damaged position: the chapter runs again from the top with the carried variables.
    if (!CreateStory(preset)) return;
    // The saved mode belongs to the lost position. Set to None, it makes ReopenSavedMode open no
    // panel, and the chapter starts in the scene.
    ChapterSystem::SetCurrentStoryMode(StoryMode::None);
    variables.StartChapter(*story, StoryVariablesTracker::TrackedNames(preset.ChapterVariables()),
                           ChapterSystem::ChapterVariablesEntries(), currentStoryIndex,
                           preset.ChapterName());
  }
  // Comes before RefreshView, which publishes the current line for the panel that this opens.
  ReopenSavedMode();
  RefreshView();
  PublisherSubscriber::Publish<CheckBlogQueuesAction>();
  if (StoryCommands::IsPublicationInQueue()) ShowPanel(UIPanelType::BlogPanel);
  // Complements ReopenSavedMode: its Traveling case opens this panel when IsTravelTimer is false,
  // this line when it is true, whatever the mode.
  if (StoryCommands::IsTravelTimer()) ShowPanel(UIPanelType::TravelTimerPanel);
}

// A script that does not load leaves the chapter running as it was; one that loads takes over at
// the knot the old one stood in (or the nearest one before it that is still there) with every
// variable the two share, and shows its next line.
void StoryManager::OnReloadStory(const ReloadStoryAction& data) {
  if (!story || !currentChapterPreset ||
      data.SelectedChapter.ChapterName() != currentChapterPreset->ChapterName()) {
    return;
  }
  const ChapterContainerPreset& preset = data.SelectedChapter;
  // The new story is prepared on the side; `story` is not replaced until the script has loaded and
  // the position is set.
  std::unique_ptr<ink::Story> rebuilt;
  try {
    rebuilt = std::make_unique<ink::Story>(preset.ChapterTextAsset());
  } catch (const std::exception& error) {
    engine::Log::Error(engine::LogCategory::Story, "Reload: the rebuilt script of " +
                                                       preset.ChapterName() +
                                                       " cannot be played (" + error.what() +
                                                       "); the chapter goes on as it was");
    return;
  }
  // The knots of both scripts are compared, so this has to run before currentChapterPreset is
  // replaced.
  const std::string knot = KnotToResumeAt(KnotOfState(story->StateToJson()),
                                          KnotsOfScript(currentChapterPreset->ChapterTextAsset()),
                                          KnotsOfScript(preset.ChapterTextAsset()));
  try {
    for (const std::string& name : story->GlobalVariableNames()) {
      // A variable absent from the rebuilt script is dropped, and a newly added one keeps the
      // initial value the script gives it.
      if (rebuilt->HasVariable(name)) rebuilt->SetVariable(name, story->GetVariable(name));
    }
    rebuilt->SetSeed(RandomService::Int(0, 99));
    if (!knot.empty()) rebuilt->ChoosePathString(knot);
  } catch (const std::exception& error) {
    engine::Log::Error(engine::LogCategory::Story,
                       "Reload: " + preset.ChapterName() + " cannot go on at " +
                           (knot.empty() ? "its beginning" : knot) + " (" + error.what() +
                           "); the chapter goes on as it was");
    return;
  }
  // From here the old story is gone, and the preset, sheet and variables have to follow it before
  // RefreshView parses anything.
  story = std::move(rebuilt);
  currentChapterPreset = std::make_shared<const ChapterContainerPreset>(preset);
  LocalizationManager::PrepareTranslationFile(preset.LocalizationTextAsset());
  variables.ResumeChapter(*story, StoryVariablesTracker::AllNames(preset.ChapterVariables()),
                          ChapterSystem::ChapterVariablesEntries(), currentStoryIndex,
                          preset.ChapterName());
  // ClearContentRoot removes the buttons below; a flag left set would make PresentInPerson return
  // without offering the choices at the new position.
  isMakingChoice = false;
  isChapterFinished = false;
  ClearContentRoot();
  engine::Log::Information(engine::LogCategory::Story,
                           "Reload: " + preset.ChapterName() + " goes on at " +
                               (knot.empty() ? std::string("its beginning") : "knot " + knot));
  RefreshView();
}

void StoryManager::ReopenSavedMode() {
  switch (ChapterSystem::CurrentStoryMode()) {
    case StoryMode::Messenger:
      ShowPanel(UIPanelType::ActiveChatPanel,
                OpenChatData{StoryCommands::CurrentActiveChatTag().value_or(""), true});
      break;
    case StoryMode::Blog:
      // A queued publication is left to the end of OnResumeStory, which opens BlogPanel for it
      // instead.
      if (!StoryCommands::IsPublicationInQueue()) {
        ShowPanel(UIPanelType::PublicationWritePanel,
                  ShowPublicationWriteData{StoryCommands::CurrentPublicationName(), true});
      }
      break;
    case StoryMode::Traveling:
      if (!StoryCommands::IsTravelTimer()) {
        ShowPanel(UIPanelType::TravelTimerPanel);
        PublisherSubscriber::Publish<CheckTravelTimerAction>();
      }
      break;
    case StoryMode::Ending:
      ShowPanel(UIPanelType::EndingPanel);
      break;
    case StoryMode::Cutscene:
      ShowPanel(UIPanelType::CutscenePanel,
                ShowCutscenePanelData{StoryCommands::CurrentCutsceneTag(), ""});
      break;
    case StoryMode::GenericTimer:
      if (StoryCommands::IsGenericTimer()) {
        ShowPanel(UIPanelType::GenericTimerPanel);
        PublisherSubscriber::Publish<CheckGenericTimerAction>();
      }
      break;
    case StoryMode::None:
    case StoryMode::InPerson:
      break;
  }
}

// A tap has one effect. Auto-advance and skip-read are asked first and may take it, then the
// typing line, and only an unclaimed tap moves the story.
void StoryManager::OnInputWasReleased() {
  if (settings.autoAdvance && settings.autoAdvance->TakeTap()) return;
  if (settings.skipRead && settings.skipRead->TakeTap()) return;
  // A tap while the line types out shows the rest of it; the next one goes on.
  if (settings.textBox && settings.textBox->IsTyping()) {
    settings.textBox->ShowWholeLine();
    return;
  }
  Advance();
}

// Also called when the story cannot continue. In the in-person scene RefreshView then either
// leaves offered choices standing or, once the last line was shown, finishes the chapter.
void StoryManager::Advance() {
  if (!story) return;
  if (story->CanContinue()) {
    try {
      story->Continue();
    } catch (const std::exception& error) {
      LeaveBrokenChapter(std::string("the story stopped with an error: ") + error.what());
      return;
    }
  }
  RefreshView();
}

// Looks past the current text at what comes after it. At the end it answers LastLine until
// RefreshView sets isChapterFinished, then Finish. The caller must have checked `story`.
StoryManager::ViewStep StoryManager::NextViewStep() const {
  if (story->CanContinue()) return ViewStep::Line;
  if (!story->CurrentChoices().empty()) return ViewStep::Choices;
  return isChapterFinished ? ViewStep::Finish : ViewStep::LastLine;
}

void StoryManager::RefreshView() {
  if (!story) {
    engine::Log::Error("InkError: story file.");
    return;
  }
  const std::string text = story->CurrentText();
  const StoryMode mode = ChapterSystem::CurrentStoryMode();
  switch (mode) {
    case StoryMode::Traveling:
    case StoryMode::GenericTimer:
      // In the timer modes the text is handed over as the timer's last line and not parsed here,
      // so a command in it does not run at this point.
      engine::Log::Information("Last line : " + text);
      if (mode == StoryMode::Traveling)
        StoryCommands::SetTravelLastLine(text);
      else
        StoryCommands::SetGenericTimerLastLine(text);
      return;
    case StoryMode::Cutscene:
      return;
    case StoryMode::Ending:
      PresentEnding(NextViewStep(), text);
      return;
    case StoryMode::None:
    case StoryMode::InPerson:
    case StoryMode::Messenger:
    case StoryMode::Blog:
      break;
  }
  const ViewStep step = NextViewStep();
  if (step == ViewStep::Finish) {
    FinishChapter();
    return;
  }
  // The last line is shown like any other; the next refresh finishes the chapter.
  if (step == ViewStep::LastLine) isChapterFinished = true;
  if (mode == StoryMode::Messenger)
    PresentInChat(step, text);
  else if (mode == StoryMode::Blog)
    PresentInBlog(step, text);
  else
    PresentInPerson(step);
}

void StoryManager::PresentInPerson(ViewStep step) {
  if (step == ViewStep::Choices) {
    // A tap while choices are up leads back here. Without this exit it would rebuild the buttons
    // and parse the line again, repeating its command.
    if (isMakingChoice) return;
    if (settings.onChoiceOffered) settings.onChoiceOffered();
    // Set before CreateChoices, because a command in the line may cause a nested RefreshView,
    // which must stop at the check above.
    isMakingChoice = true;
    ClearContentRoot();
    CreateChoices();
    return;
  }
  if (step == ViewStep::Line) isMakingChoice = false;
  ClearContentRoot();
  CreateText(true);
}

// Parses the line before publishing, so a command in it has already run when the chat receives the
// choices or the message. Nothing here advances the story.
void StoryManager::PresentInChat(ViewStep step, const std::string& text) {
  if (step == ViewStep::Choices) {
    if (settings.onChoiceOffered) settings.onChoiceOffered();
    // Copied first: parsing runs the line's command, which may end the story.
    std::vector<ink::Choice> choices = story->CurrentChoices();
    std::optional<StoryLine> message = StoryLinesParser::ParseToStoryLine(text);
    if (message) StoryCommands::AddLineToLog(*message);
    PublisherSubscriber::Publish(PlaceChoiceAction{std::move(message), std::move(choices)});
    return;
  }
  std::optional<StoryLine> message = StoryLinesParser::ParseToStoryLine(text);
  // The story log reads the chats too.
  if (message) StoryCommands::AddLineToLog(*message);
  PublisherSubscriber::Publish(PlaceMessageAction{std::move(message)});
}

// Uses CheckStoryLine instead of ParseToStoryLine: a ":" in a blog line is part of the text and no
// speaker is split off. Commands and block lines arrive as an empty string.
void StoryManager::PresentInBlog(ViewStep step, const std::string& text) {
  if (step == ViewStep::Choices) {
    if (settings.onChoiceOffered) settings.onChoiceOffered();
    std::vector<ink::Choice> choices = story->CurrentChoices();
    StoryLine message{"", StoryLinesParser::CheckStoryLine(text).value_or("")};
    PublisherSubscriber::Publish(PlaceChoiceAction{message, std::move(choices)});
    return;
  }
  PublisherSubscriber::Publish(
      PlaceBlogTextContentAction{StoryLinesParser::CheckStoryLine(text).value_or("")});
}

// Lines are sent on one at a time while more follow; the final one goes to CompleteEnding, which
// sends it after closing the chapter.
void StoryManager::PresentEnding(ViewStep step, const std::string& text) {
  if (step == ViewStep::Line) {
    PublisherSubscriber::Publish(
        SendEndingTextAction{StoryLinesParser::CheckStoryLine(text).value_or("")});
  } else if (step == ViewStep::Choices) {
    engine::Log::Error("There could not be any choice in Ending Mode!");
  } else {
    CompleteEnding();
  }
}

// Shows the current line in the text box or runs it as a command. CreateChoices passes false
// because RevealChoices lays out and reveals the text together with the buttons.
void StoryManager::CreateText(bool useRebuild) {
  isAllContentShown = false;
  const std::string text = story->CurrentText();
  std::optional<StoryLine> line = StoryLinesParser::ParseToStoryLine(text);
  if (line) {
    PublisherSubscriber::Publish(TargetCharacterAction{line->MemberName, text});
    StoryCommands::AddLineToLog(*line);
    if (settings.textBox) {
      settings.textBox->GetNode().SetActive(false);
      settings.textBox->SetDataToTextContainer(*line);
      settings.textBox->GetNode().SetActive(true);
    }
    if (settings.contentLayoutElement) {
      // Narration over one of the listed backgrounds gets a minimum height of 0; a spoken line, or
      // a background not listed, restores initialMinHeight.
      const auto& snap = settings.onBackgroundsToSnapToBottom;
      const bool toBottom =
          line->MemberName.empty() &&
          std::find(snap.begin(), snap.end(), ChapterSystem::CurrentBackgroundTag()) != snap.end();
      settings.contentLayoutElement->minHeight =
          toBottom ? 0.0f : static_cast<float>(settings.initialMinHeight);
    }
    if (useRebuild) StartRoutine(RevealText(this));
    return;
  }
  // A command, a block line or an empty line: go on at once, unless the presentation that took
  // over (chat, timers, cutscene) sends the continue signal itself. The story may be gone when a
  // command ended the chapter meanwhile.
  const StoryMode mode = ChapterSystem::CurrentStoryMode();
  const bool waitsForPanel = mode == StoryMode::Messenger || mode == StoryMode::Traveling ||
                             mode == StoryMode::GenericTimer || mode == StoryMode::Cutscene;
  // Consecutive command lines play through in one go: Advance leads back into CreateText until a
  // line has text or a panel takes over. Before choices or at the end CanContinue is false and
  // nothing more happens here.
  if (!waitsForPanel && story && story->CanContinue()) Advance();
}

void StoryManager::CreateChoices() {
  CreateText(false);
  // A command in that line may have ended the chapter and dropped the story.
  if (!story) return;
  const std::vector<ink::Choice> choices = story->CurrentChoices();
  // The command switched to the chat, so the chat gets the choices. No message goes along because
  // CreateText has already consumed the line.
  if (ChapterSystem::CurrentStoryMode() == StoryMode::Messenger) {
    PublisherSubscriber::Publish(PlaceChoiceAction{std::nullopt, choices});
    return;
  }
  engine::Scene* scene = GetNode().GetScene();
  if (!settings.choiceButtonTemplate || !settings.contentRoot || !scene) {
    engine::Log::Error("StoryManager: no choice button template or content column");
    return;
  }
  for (const ink::Choice& choice : choices) {
    engine::Node& copy = scene->Instantiate(*settings.choiceButtonTemplate, settings.contentRoot);
    copy.SetActive(false);
    ChoiceButton* button = copy.GetComponent<ChoiceButton>();
    if (!button) {
      engine::Log::Error("StoryManager: the choice button template has no ChoiceButton");
      copy.Destroy();
      continue;
    }
    const ChoiceForm form = StoryLinesParser::ParseChoice(choice.Text);
    if (IsSpecialChoice(form.ChoiceType))
      button->SetButtonColor(settings.premiumChoiceButtonSprite, settings.premiumChoiceTextColor);
    // The callback holds its own copy of the choice, as `choices` is gone by the time a click can
    // come.
    button->LoadChoice(form, [this, choice] { OnClickChoiceButton(choice); });
    // Without a picture the special answer would be a plain white button, like the text box.
    if (IsSpecialChoice(form.ChoiceType) && settings.premiumChoiceButtonSprite.Empty() &&
        button->choiceBg)
      button->choiceBg->SetColor(settings.premiumChoiceColor);
    button->SaveColor();
    copy.SetActive(true);
    choicesList.emplace_back(button);
  }
  StartRoutine(RevealChoices(this));
}

void StoryManager::OnMakeChoice(const MakeChoiceAction& data) {
  OnClickChoiceButton(data.SelectedChoice);
}
void StoryManager::OnDoPublicationChoice(const DoPublicationChoiceAction& data) {
  OnClickChoiceButton(data.SelectedChoice);
}

// Shared by the scene buttons and the two choice events. `choice` may belong to the clicked
// button's callback, and RefreshView can destroy the buttons, so it is read only before that.
void StoryManager::OnClickChoiceButton(const ink::Choice& choice) {
  if (!story) return;
  if (settings.onChoiceTaken) settings.onChoiceTaken();
  if (const StoryMode mode = ChapterSystem::CurrentStoryMode();
      mode == StoryMode::InPerson || mode == StoryMode::Messenger) {
    StoryCommands::AddChoiceToLog(StoryLinesParser::ParseChoice(choice.Text));
  }
  isMakingChoice = false;
  AnalyticsSystem::SendChoiceMadeEvent(choice.Text + ":" +
                                       LocalizationManager::GetTextByCode(choice.Text));
  try {
    story->ChooseChoiceIndex(choice.Index);
    // Requested once ink has accepted the index; an exception from ChooseChoiceIndex skips it.
    SaveSystem::RequestCheckpoint();
    if (story->CanContinue()) story->Continue();
  } catch (const std::exception& error) {
    LeaveBrokenChapter(std::string("the story stopped with an error: ") + error.what());
    return;
  }
  RefreshView();
}

// Goes through the normal steps: in the scene, chat or blog, a request after the last line was
// shown finishes the chapter.
void StoryManager::OnGetLastLine() { RefreshView(); }

// Otherwise a return to the same choices would meet the early exit in PresentInPerson and show no
// buttons.
void StoryManager::OnBackToMenu() { isMakingChoice = false; }

// Sends one pair per eligible variable. A list holding a and b gives "a"; an empty list, another
// kind of value or a name the story lacks gives an empty string.
void StoryManager::OnSendPublicationPost(const SendPublicationPostAction& data) {
  std::vector<std::pair<std::string, std::string>> parameters;
  if (currentChapterPreset) {
    for (const std::string& name :
         StoryVariablesTracker::AllNames(currentChapterPreset->ChapterVariables())) {
      if (name.empty() || name.find('_') != std::string::npos) continue;
      std::string value;
      if (story && story->HasVariable(name)) {
        const ink::Value held = story->GetVariable(name);
        if (held.Kind() == ink::ValueKind::List && !held.AsList().Empty())
          value = held.AsList().Items.front().ItemName;
      }
      parameters.emplace_back(name, std::move(value));
    }
  }
  AnalyticsSystem::SendPublishPublicationButtonPressEvent(data.PublicationTag, parameters,
                                                          data.PublicationType);
}

// The order matters: analytics goes out while the story exists, and the story, the mode and the
// next chapter are settled before the save, so that it holds the finished state and
// OnSaveStoryState writes no old position.
void StoryManager::FinishChapter() {
  ClearContentRoot();
  AnalyticsSystem::SendVariablesStateEvent("chapter_complete");
  story.reset();
  StoryCommands::ClearStoryLog();
  StoryCommands::OnBlogChapterComplete();
  GameStateSystem::SetCurrentState(GameState::ChapterComplete);
  ChapterSystem::OpenNextChapter();
  ChapterSystem::SetCurrentStoryMode(StoryMode::None);
  isChapterFinished = false;
  SaveSystem::SaveGameState();
  ShowPanel(UIPanelType::ChapterCompletePanel);
}

// Closes the story much as FinishChapter does, but calls EndingComplete instead of opening the
// next chapter, and sends the last line on as ending text.
void StoryManager::CompleteEnding() {
  AnalyticsSystem::SendVariablesStateEvent("ending");
  StoryCommands::ClearStoryLog();
  StoryCommands::OnBlogChapterComplete();
  ChapterSystem::SetCurrentStoryMode(StoryMode::None);
  GameStateSystem::SetCurrentState(GameState::ChapterComplete);
  ChapterSystem::EndingComplete();
  // Translated into a copy now, because the story is dropped before the text is published.
  const std::string kept = StoryLinesParser::CheckStoryLine(story->CurrentText()).value_or("");
  story.reset();
  SaveSystem::SaveGameState();
  PublisherSubscriber::Publish(SendEndingTextAction{kept});
}

// The text box is reused and just hidden; choice buttons are made anew for each set and are
// destroyed. A handle may already be empty if its button went away earlier.
void StoryManager::ClearContentRoot() {
  if (settings.textBox) settings.textBox->GetNode().SetActive(false);
  for (const engine::Handle<ChoiceButton>& button : choicesList) {
    if (button) button->GetNode().Destroy();
  }
  choicesList.clear();
}

// Both reveal routines must end here, or the blocker they raised would stay up.
void StoryManager::AllContentWasShown() {
  isAllContentShown = true;
  SetBlockerShown(false);
}

void StoryManager::SetBlockerShown(bool shown) {
  if (settings.blocker) settings.blocker->SetActive(shown);
}

void StoryManager::RebuildColumn() {
  if (!settings.contentRoot) return;
  settings.contentRoot->SetActive(false);
  engine::RebuildLayoutImmediate(*settings.contentRoot);
  settings.contentRoot->SetActive(true);
}

// The line is set first, laid out at the end of that frame and revealed a frame later, so the
// reveal starts on a finished layout. Its speed comes from the reading settings.
engine::Routine StoryManager::RevealText(StoryManager* self) {
  self->SetBlockerShown(true);
  co_await engine::WaitEndOfFrame{};
  self->RebuildColumn();
  co_await engine::WaitFrame{};
  if (self->settings.textBox) {
    self->settings.textBox->ShowContent(
        self->settings.showInPersonContentTime, [self] { self->AllContentWasShown(); },
        ReadingSettings::CharactersPerSecond(ReadingSettings::Current().textSpeed));
  } else {
    self->AllContentWasShown();
  }
}

// Shows the text, then the buttons one per frame. With three buttons the first two start on
// successive frames without a callback, and the third calls AllContentWasShown.
engine::Routine StoryManager::RevealChoices(StoryManager* self) {
  self->SetBlockerShown(true);
  co_await engine::WaitEndOfFrame{};
  self->RebuildColumn();
  if (self->settings.textBox)
    self->settings.textBox->ShowContent(self->settings.showInPersonContentTime, {});
  co_await engine::WaitFrame{};
  // A copy, because a choice taken between frames clears choicesList. Handles of destroyed buttons
  // turn empty and are skipped.
  const std::vector<engine::Handle<ChoiceButton>> buttons = self->choicesList;
  for (size_t i = 0; i + 1 < buttons.size(); ++i) {
    if (buttons[i]) buttons[i]->ShowChoice(self->settings.showInPersonContentTime, {});
    co_await engine::WaitFrame{};
  }
  if (!buttons.empty() && buttons.back()) {
    buttons.back()->ShowChoice(self->settings.showInPersonContentTime,
                               [self] { self->AllContentWasShown(); });
  } else {
    self->AllContentWasShown();
  }
}

}  // namespace game
