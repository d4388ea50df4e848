/*
 * Runs the ending screen, where story lines arrive as SendEndingTextAction and type out one at a
 * time. ShowPanel sets the picture and title for the ending id, while OnSendEndingText replaces
 * the text and picks the buttons by game state. GetNextText first completes a line that is still
 * typing and otherwise publishes the input action that asks for the next one. RestartChapter and
 * QuitToMenu set the game state before they move on.
 */
#include "game/presentation/ending_panel.hpp"

#include "engine/log/log.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/content_place.hpp"
#include "game/core/game_state_system.hpp"
#include "game/core/types/show_ending_panel_data.hpp"
#include "game/ui/interface_text_label.hpp"
#include "game/ui/reading_settings.hpp"

namespace game {

void EndingPanel::Subscribe() {
  // Both the builder and Awake call this, so a second call must not subscribe again, or a line
  // would be handled twice.
  if (!subscriptions.Empty()) return;
  subscriptions.Add<SendEndingTextAction>({this, &EndingPanel::OnSendEndingText}, true);
}

void EndingPanel::Unsubscribe() { subscriptions.Clear(); }

void EndingPanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  if (const auto* request = std::any_cast<ShowEndingPanelData>(&data); request && endingPicture) {
    if (auto found = pictures.find(request->EndingId); found != pictures.end()) {
      endingPicture->SetPicture(found->second);
    } else {
      engine::Log::Error("Ending: there is no ending " + request->EndingId +
                         " among the ending pictures" + ContentPlace::Suffix());
    }
  }
  if (const auto* request = std::any_cast<ShowEndingPanelData>(&data); request && titleText) {
    const auto found = titleKeys.find(request->EndingId);
    const bool titled = found != titleKeys.end();
    // Unlike the picture, which stays when the id is unknown, the title band is hidden for an id
    // without a title.
    if (engine::Node* band = titleText->GetNode().Parent()) band->SetActive(titled);
    if (titled) ShowInterfaceText(*titleText, found->second);
  }
  UIPanel::ShowPanel(data, panelOpenedOnTop);
}

void EndingPanel::OnSendEndingText(const SendEndingTextAction& line) {
  if (contentText) contentText->SetText(line.ContentText);
  if (contentRoot) engine::RebuildLayoutImmediate(*contentRoot);
  const bool finished = GameStateSystem::CurrentState() == GameState::ChapterComplete;
  // The old routine must end before a new line starts, or two routines would advance the same
  // typing and double its speed.
  StopRoutine(typeOut);
  typeOut = {};
  typing.Stop();
  // The line the ending closes on, kept after the story is gone, shows whole.
  if (contentText && !finished && GetNode().ActiveInHierarchy()) {
    // Typing starts only on a visible panel before the chapter is complete; otherwise the text set
    // above stands whole.
    typing.Start(*contentText,
                 ReadingSettings::CharactersPerSecond(ReadingSettings::Current().textSpeed));
    if (typing.IsTyping()) typeOut = StartRoutine(TypeOut(this));
  }
  if (getNextTextButton) getNextTextButton->SetActive(!finished);
  if (restartChapterButton) restartChapterButton->SetActive(finished);
  if (quitToMenuButton) quitToMenuButton->SetActive(finished);
}

void EndingPanel::GetNextText() {
  if (typing.IsTyping()) {
    typing.Finish();
    return;
  }
  PublisherSubscriber::Publish<InputWasReleasedAction>();
}

engine::Routine EndingPanel::TypeOut(EndingPanel* self) {
  while (self->typing.IsTyping()) {
    // Waiting comes first, so the line advances only by the time of frames after the one that
    // started it.
    co_await engine::WaitFrame{};
    self->typing.Advance(self->GetNode().GetScene()->GetTime().DeltaTime());
  }
}

void EndingPanel::RestartChapter() {
  // The state must leave ChapterComplete before the chapter opens, since OnSendEndingText reads it
  // and would treat a new ending line as the closing one.
  GameStateSystem::SetCurrentState(GameState::Game);
  ChapterSystem::OnChapterSelect(ChapterSystem::LastOpenedChapterIndex());
  ClosePanel({});
}

void EndingPanel::QuitToMenu() {
  GameStateSystem::SetCurrentState(GameState::Menu);
  ShowPanelAction menu;
  menu.PanelType = UIPanelType::MainMenuScreen;
  PublisherSubscriber::Publish(menu);
}

void EndingPanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  contentText = map.Remap(contentText);
  getNextTextButton = map.Remap(getNextTextButton);
  restartChapterButton = map.Remap(restartChapterButton);
  quitToMenuButton = map.Remap(quitToMenuButton);
  contentRoot = map.Remap(contentRoot);
  endingPicture = map.Remap(endingPicture);
  titleText = map.Remap(titleText);
}

}  // namespace game
