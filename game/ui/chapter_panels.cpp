/*
 * Fills the chapter selection strip, works out which buttons suit the card in the middle, and
 * offers the way on when a chapter ends. The cards are made once, on the first show, from the
 * presets of ChapterSystem; later shows refresh their marks and rest the strip on the chapter to
 * play. The end of a drag starts a routine that waits for the strip to slow, settles on the
 * nearest card and sets the buttons again. Both paths store the card in `currentChapterIndex`,
 * which start and restart read when they enter a chapter.
 */
#include "game/ui/chapter_panels.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/resources.hpp"
#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/analytics/analytics_system.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/save_system.hpp"
#include "game/core/story_links.hpp"
#include "game/localization/interface_texts.hpp"
#include "game/localization/localization_manager.hpp"
#include "game/ui/interface_text_label.hpp"

namespace game {

// Card.

void ChapterPreviewPanel::SetChapterData(const ChapterContainerPreset& preset) {
  // The card keeps its own preset so that ShowCardTexts can look the texts up again after a
  // language change.
  chapterPreset = preset;
  if (chapterNameText)
    chapterNameText->SetText(
        LocalizationManager::GetChapterInfoByCode(preset.ChapterName()).value_or(""));
  if (chapterDescriptionText)
    chapterDescriptionText->SetText(
        LocalizationManager::GetChapterInfoByCode(preset.ChapterDescription()).value_or(""));
  if (chapterPreviewBg && !preset.ChapterPreviewBg().empty()) {
    // A chapter without its picture keeps the card's plain colour.
    if (auto picture = engine::Resources::TryLoad<engine::PictureRef>(preset.ChapterPreviewBg())) {
      chapterPreviewBg->SetPicture(*picture);
      chapterPreviewBg->SetColor(engine::Color::White());
    }
  }
}

// The marks are set both ways on each call, so a card that was locked at the last show loses its
// veil once its chapter opens. The text is renewed only for a locked card, as it sits on the veil.
void ChapterPreviewPanel::ShowProgress(Progress progress, int index) {
  shownProgress = progress;
  if (doneMark) doneMark->SetActive(progress == Progress::Done);
  if (lockedVeil) lockedVeil->SetActive(progress == Progress::Locked);
  // Chapter `index` (counted from 1) is the one before: its end opens this card.
  if (lockedText && progress == Progress::Locked)
    lockedText->SetText(InterfaceTexts::Format("chapterLocked", std::to_string(index)));
}

// A card made from the template by CreateCards must point at its own labels and marks, not at the
// template's.
void ChapterPreviewPanel::RemapReferences(const engine::CloneMap& map) {
  doneMark = map.Remap(doneMark);
  lockedVeil = map.Remap(lockedVeil);
  lockedText = map.Remap(lockedText);
  chapterNameText = map.Remap(chapterNameText);
  chapterDescriptionText = map.Remap(chapterDescriptionText);
  chapterPreviewBg = map.Remap(chapterPreviewBg);
}

// Selection.

void ChapterSelectPanel::Awake() {
  if (joinChapterButton) joinChapterButton->onClick.AddListener([this] { StartStory(); });
  if (restartChapterButton)
    restartChapterButton->onClick.AddListener([this] { OpenRestartQuestionPanel(); });
  if (resumeChapterButton) resumeChapterButton->onClick.AddListener([this] { ResumeStory(); });
}

void ChapterSelectPanel::CreateCards() {
  // The presets are read at launch, after the scene is made: the cards wait for the first show.
  if (cardsCreated) return;
  // Set before the checks below, so a panel without a template or strip logs its error once and
  // does not try again at the next show.
  cardsCreated = true;
  const std::vector<ChapterContainerPreset>& presets = ChapterSystem::ChapterPresetsList();
  std::vector<std::string> sheets;
  for (const ChapterContainerPreset& preset : presets) sheets.push_back(preset.ChapterInfo());
  // The sheets of all chapters go in before a card is made, because SetChapterData looks its texts
  // up at once.
  LocalizationManager::PrepareChapterInfoTranslationFile(sheets);
  engine::Scene* scene = GetNode().GetScene();
  if (!scene || !storiesPreviewContainer || !chapterPreviewTemplate) {
    engine::Log::Error("ChapterSelectPanel: no card template or strip");
    return;
  }
  for (size_t i = 0; i < presets.size(); ++i) {
    engine::Node& card = scene->Instantiate(*chapterPreviewTemplate, storiesPreviewContainer);
    card.SetName("Chapter Card " + std::to_string(i));
    if (auto* preview = card.GetComponent<ChapterPreviewPanel>())
      preview->SetChapterData(presets[i]);
    instantiatedChaptersList.push_back(&card);
    // The result is stored even when the dot's node has no Image: the null keeps dot i matched to
    // card i, and LightPageDot skips it.
    if (pageDots && pageDotTemplate)
      dots.push_back(scene->Instantiate(*pageDotTemplate, pageDots).GetComponent<engine::Image>());
  }
  ShowCardTexts();
}

void ChapterSelectPanel::ShowCardTexts() {
  cardsLanguageRevision = LocalizationManager::LanguageRevision();
  for (size_t i = 0; i < instantiatedChaptersList.size(); ++i) {
    engine::Node& card = *instantiatedChaptersList[i];
    auto* preview = card.GetComponent<ChapterPreviewPanel>();
    if (preview && preview->chapterNameText)
      preview->chapterNameText->SetText(
          LocalizationManager::GetChapterInfoByCode(preview->ChapterPreset().ChapterName())
              .value_or(""));
    if (preview && preview->chapterDescriptionText)
      preview->chapterDescriptionText->SetText(
          LocalizationManager::GetChapterInfoByCode(preview->ChapterPreset().ChapterDescription())
              .value_or(""));
    // The label is found by its node's name, so renaming "Number" in the template would stop the
    // numbers being set. Counting starts at 1: card 0 shows 1.
    if (engine::Node* number = card.FindRecursive("Number"))
      if (auto* label = number->GetComponent<engine::Label>())
        label->SetText(InterfaceTexts::Format("chapterNumber", std::to_string(i + 1)));
  }
}

void ChapterSelectPanel::ShowCardProgress() {
  // Every chapter has its card: the finished ones marked, the ones not yet open veiled.
  const int last = ChapterSystem::LastOpenedChapterIndex();
  for (size_t i = 0; i < instantiatedChaptersList.size(); ++i) {
    const int index = static_cast<int>(i);
    instantiatedChaptersList[i]->SetActive(true);
    // With `last` at 2, cards 0 and 1 are done, card 2 is open and card 3 is locked. When `last`
    // is past the final card, all of them are done.
    if (ChapterPreviewPanel* card = CardAt(index))
      card->ShowProgress(index < last   ? ChapterPreviewPanel::Progress::Done
                         : index > last ? ChapterPreviewPanel::Progress::Locked
                                        : ChapterPreviewPanel::Progress::Open,
                         index);
  }
  const bool several = VisibleCardCount() > 1;
  if (swipeHint) swipeHint->SetActive(several);
  if (pageDots) pageDots->SetActive(several);
  // Laid out at once, since ShowPanel goes on to set the scroll position in the same call.
  if (storiesPreviewContainer) engine::RebuildLayoutImmediate(*storiesPreviewContainer);
}

void ChapterSelectPanel::ShowPanel(const std::any& data, bool /*panelOpenedOnTop*/) {
  if (restartChapterQuestionPanel) restartChapterQuestionPanel->SetActive(false);
  CreateCards();
  // The language may have changed since the cards were last shown.
  if (cardsLanguageRevision != LocalizationManager::LanguageRevision()) ShowCardTexts();
  if (!instantiatedChaptersList.empty()) ShowCardProgress();
  AnalyticsSystem::SendChaptersButtonPressEvent();
  // The base is told false whatever the caller passed. SnapToSelected follows, as it counts the
  // cards that ShowCardProgress has activated.
  UIPanel::ShowPanel(data, false);
  SnapToSelected();
}

void ChapterSelectPanel::ClosePanel(const std::function<void()>& onComplete) {
  // The count sent with the question's close event covers one showing of the panel, so it starts
  // again from 0.
  restartQuestionPanelOpenedCount = 0;
  StopScrollSnapping();
  UIPanel::ClosePanel(onComplete);
}

int ChapterSelectPanel::VisibleCardCount() const {
  int count = 0;
  for (const engine::Node* card : instantiatedChaptersList)
    if (card->ActiveSelf()) ++count;
  return count;
}

float ChapterSelectPanel::ScrollValue() const {
  return scrollRect ? scrollRect->HorizontalNormalizedPosition() : 0.0f;
}

void ChapterSelectPanel::SetScrollValue(float value) {
  if (scrollRect) scrollRect->SetHorizontalNormalizedPosition(value);
}

ChapterPreviewPanel* ChapterSelectPanel::CardAt(int index) const {
  if (index < 0 || index >= static_cast<int>(instantiatedChaptersList.size())) return nullptr;
  return instantiatedChaptersList[static_cast<size_t>(index)]->GetComponent<ChapterPreviewPanel>();
}

void ChapterSelectPanel::LightPageDot(int index) {
  // Update calls this in every frame of a drag, so an unchanged index returns early. `litDot`
  // starts at -1, which makes the first real index paint all the dots.
  if (index == litDot) return;
  litDot = index;
  for (size_t i = 0; i < dots.size(); ++i)
    if (dots[i]) dots[i]->SetColor(static_cast<int>(i) == index ? currentDotColour : dotColour);
}

int ChapterSelectPanel::NearestCard() const {
  const int visible = VisibleCardCount();
  // Halves go to the even neighbour.
  return visible > 1
             ? static_cast<int>(std::nearbyint(ScrollValue() * static_cast<float>(visible - 1)))
             : 0;
}

void ChapterSelectPanel::SetButtons(bool join, bool restart, bool resume) {
  if (joinChapterButton) joinChapterButton->GetNode().SetActive(join);
  if (restartChapterButton) restartChapterButton->GetNode().SetActive(restart);
  if (resumeChapterButton) resumeChapterButton->GetNode().SetActive(resume);
  // Restart alone (a finished chapter) takes the middle, where start stands; beside resume, its
  // own half.
  if (!restartChapterButton || !joinChapterButton) return;
  engine::RectTransform& place = engine::EnsureRectTransform(restartChapterButton->GetNode());
  // The authored place is read once, before the first move; a later read could find the button
  // already in the middle and lose its own half.
  if (!restartBesideResume) restartBesideResume = {place.AnchoredPosition(), place.SizeDelta()};
  const engine::RectTransform& middle = engine::EnsureRectTransform(joinChapterButton->GetNode());
  const bool alone = restart && !resume;
  place.SetAnchoredPosition(alone ? middle.AnchoredPosition() : restartBesideResume->first);
  place.SetSizeDelta(alone ? middle.SizeDelta() : restartBesideResume->second);
}

// Puts the strip in place at once, without the wait that Snap has. With a save it picks the
// current chapter, otherwise the last opened one. With 5 cards, index 2 scrolls to 2 / 4 = 0.5; an
// index of 5, past the end, becomes 4 and scrolls to 1.
void ChapterSelectPanel::SnapToSelected() {
  const int last = ChapterSystem::LastOpenedChapterIndex();
  const int visible = VisibleCardCount();
  int index = ChapterSystem::IsSaveExists() ? ChapterSystem::CurrentChapterIndex() : last;
  // Past the last card once the campaign's last chapter is finished (without an ending): the
  // strip rests on that chapter, which can be played again.
  if (visible > 0) index = std::min(index, visible - 1);
  // A single card has nowhere to scroll.
  SetScrollValue(visible > 1 ? static_cast<float>(index) / static_cast<float>(visible - 1) : 0.0f);
  if (!CardAt(index)) return;
  currentChapterIndex = index;
  LightPageDot(index);
  // The first match wins: a chapter not yet open offers nothing, the saved one restart and resume,
  // the last opened one start, and an earlier one restart alone. A save in the last opened chapter
  // therefore shows resume, not start.
  if (index > last) {
    SetButtons(false, false, false);
  } else if (ChapterSystem::IsSaveExists() &&
             index == ChapterSystem::CurrentChapterState().CurrentChapterIndex) {
    SetButtons(false, true, true);
  } else if (index >= last) {
    engine::Log::Information("Current Chapter: " + std::to_string(index) +
                             "; Last Opened Chapter: " + std::to_string(last));
    SetButtons(true, false, false);
  } else {
    SetButtons(false, true, false);
  }
}

void ChapterSelectPanel::Update() {
  if (!scrollRect) return;
  const bool dragging = scrollRect->IsDragging();
  // The two edges of a drag drive the snapping: a grab stops it, so that it does not pull against
  // the player, and a release starts it. `wasDragging` must change only after both tests.
  if (dragging && !wasDragging) StopScrollSnapping();
  if (!dragging && wasDragging) StartScrollSnapping();
  wasDragging = dragging;
  // The dot follows the card nearest the middle while the strip moves.
  if (dragging || IsSnapping()) LightPageDot(NearestCard());
}

void ChapterSelectPanel::StartScrollSnapping() {
  StopScrollSnapping();
  snapping = StartRoutine(Snap(this));
}

void ChapterSelectPanel::StopScrollSnapping() {
  StopRoutine(snapping);
  snapping = {};
}

bool ChapterSelectPanel::IsSnapping() const { return snapping.IsRunning(); }

// Lets the strip glide until its horizontal speed is down to SnapSpeed, then moves it exactly onto
// the nearest card and sets the buttons. Until then the buttons still belong to the card chosen
// before.
engine::Routine ChapterSelectPanel::Snap(ChapterSelectPanel* self) {
  while (self->scrollRect && std::fabs(self->scrollRect->Velocity().x) > SnapSpeed)
    co_await engine::WaitFrame{};
  const int visible = self->VisibleCardCount();
  const int index = self->NearestCard();
  // Without this the speed left over, up to SnapSpeed, could carry the strip off the card again.
  if (self->scrollRect) self->scrollRect->StopMovement();
  self->SetScrollValue(visible > 1 ? static_cast<float>(index) / static_cast<float>(visible - 1)
                                   : 0.0f);
  if (!self->CardAt(index)) co_return;
  self->currentChapterIndex = index;
  self->LightPageDot(index);
  const int last = ChapterSystem::LastOpenedChapterIndex();
  if (index > last) {
    self->SetButtons(false, false, false);
  } else if (ChapterSystem::IsSaveExists() && index == last) {
    self->SetButtons(false, true, true);
  } else if (index < last) {
    self->SetButtons(false, true, false);
  } else {
    self->SetButtons(true, false, false);
  }
}

// Start and restart both come through here for the card last settled on. The chapter is selected
// only if OnChapterOpenLoad returns true; by then the state is already Game and the story log link
// has been called.
void ChapterSelectPanel::EnterChapter() {
  GameStateSystem::SetCurrentState(GameState::Game);
  CallLink(StoryLinks::Installed().StoryLog.ClearStoryLog);
  if (SaveSystem::OnChapterOpenLoad()) ChapterSystem::OnChapterSelect(currentChapterIndex);
}

void ChapterSelectPanel::StartStory() { EnterChapter(); }
void ChapterSelectPanel::RestartChapter() { EnterChapter(); }

void ChapterSelectPanel::ResumeStory() {
  if (!SaveSystem::OnChapterOpenLoad()) return;
  AnalyticsSystem::SendContinueButtonPressEvent("chapters_select_panel");
  ChapterSystem::ResumeChapter();
}

void ChapterSelectPanel::OpenRestartQuestionPanel() {
  // Reported by the close event: when the question is opened twice in one showing of the panel,
  // the second close sends 2.
  ++restartQuestionPanelOpenedCount;
  if (restartChapterQuestionPanel) restartChapterQuestionPanel->SetActive(true);
}

void ChapterSelectPanel::CloseRestartQuestionPanel(const std::string& closeSource) {
  AnalyticsSystem::SendDisclaimerPanelCloseEvent("restart_chapter", restartQuestionPanelOpenedCount,
                                                 closeSource);
  if (restartChapterQuestionPanel) restartChapterQuestionPanel->SetActive(false);
}

void ChapterSelectPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  storiesPreviewContainer = map.Remap(storiesPreviewContainer);
  scrollRect = map.Remap(scrollRect);
  swipeHint = map.Remap(swipeHint);
  pageDots = map.Remap(pageDots);
  for (engine::Image*& dot : dots) dot = map.Remap(dot);
  joinChapterButton = map.Remap(joinChapterButton);
  restartChapterButton = map.Remap(restartChapterButton);
  resumeChapterButton = map.Remap(resumeChapterButton);
  restartChapterQuestionPanel = map.Remap(restartChapterQuestionPanel);
}

// Chapter complete.

void ChapterCompletePanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  // OpenNextChapter goes to the last opened index in both cases; only the wording tells a new
  // chapter from a replay.
  if (openNextChapterText)
    ShowInterfaceText(*openNextChapterText,
                      ChapterSystem::IsNewChapter() ? NextChapterKey : RestartChapterKey);
  // After the campaign's last chapter there is no chapter to open.
  if (openNextChapterButton)
    openNextChapterButton->SetActive(
        ChapterSystem::ChapterPresetAt(ChapterSystem::LastOpenedChapterIndex()) != nullptr);
}

void ChapterCompletePanel::OpenNextChapter() {
  GameStateSystem::SetCurrentState(GameState::Game);
  ChapterSystem::OnChapterSelect(ChapterSystem::LastOpenedChapterIndex());
  ClosePanel([] {});
}

// Makes no ClosePanel call, unlike OpenNextChapter: it sets the state, then asks for the main menu
// screen by message.
void ChapterCompletePanel::QuitToMainMenu() {
  GameStateSystem::SetCurrentState(GameState::Menu);
  ShowPanelAction request;
  request.PanelType = UIPanelType::MainMenuScreen;
  PublisherSubscriber::Publish(request);
}

void ChapterCompletePanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  openNextChapterText = map.Remap(openNextChapterText);
  openNextChapterButton = map.Remap(openNextChapterButton);
}

}  // namespace game
