/*
 * Plays a cutscene inside a panel and holds the player there until a real-time pause has passed.
 * ShowPanel stores the requested tag, instantiates the matching template under the cutscene root
 * and starts two routines: one reveals the continue button after the pause, the other fills the
 * pause bar meanwhile. ContinueStory then hands control back to the story and closes the panel,
 * unless the story has shown it again in between. The tag lives in CutscenePanelState, so the save
 * participant can reach it without a panel.
 */
#include "game/presentation/cutscene_panel.hpp"

#include <algorithm>

#include "engine/log/log.hpp"
#include "engine/save/save_store.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/actions/story_actions.hpp"
#include "game/core/actions/ui_actions.hpp"
#include "game/core/bus/publisher_subscriber.hpp"
#include "game/core/save_keys.hpp"
#include "game/core/save_system.hpp"
#include "game/core/types/show_cutscene_panel_data.hpp"
#include "game/presentation/cutscene_panel_state.hpp"
#include "game/presentation/cutscene_preset.hpp"
#include "game/story/story_lines_parser.hpp"
#include "game/ui/interface_text_label.hpp"

namespace game {

const std::string& CutscenePanel::CutsceneTag() { return CutscenePanelState::CutsceneTag(); }
void CutscenePanel::SetCutsceneTag(std::string tag) {
  CutscenePanelState::SetCutsceneTag(std::move(tag));
}

void CutscenePanel::ShowPanel(const std::any& data, bool panelOpenedOnTop) {
  UIPanel::ShowPanel(data, panelOpenedOnTop);
  // Counts every showing, so ContinueStory can tell whether the story reopened this panel while
  // its actions were being published.
  ++showCount;
  if (continueButton) continueButton->SetActive(false);
  // A payload of another type gives null here; the tag and animation type then become empty
  // instead of keeping the last request's values.
  const auto* request = std::any_cast<ShowCutscenePanelData>(&data);
  SetCutsceneTag(request ? request->CutsceneTag : std::string());
  cutsceneAnimationType = request ? request->AnimationType : std::string();

  if (engine::Node* previous = loadedCutscene.Get()) previous->Destroy();
  loadedCutscene = nullptr;
  const CutscenePreset* found =
      cutscenesContainer ? cutscenesContainer->Find(CutsceneTag()) : nullptr;
  if (found && GetScene()) {
    engine::Node& copy =
        GetScene()->Instantiate(found->GetNode(), cutsceneRoot ? cutsceneRoot : &GetNode());
    copy.SetActive(true);
    loadedCutscene = &copy;
  } else {
    // Nothing to watch, but the story must not be stuck: the continue button still comes.
    engine::Log::Error("Cutscene: there is no cutscene with the tag \"" + CutsceneTag() + "\"");
  }
  ShowCaption(found);
  // Routines of an earlier showing must stop first: a pause started 4 seconds ago would otherwise
  // bring up this cutscene's button after 1 second.
  StopAllRoutines();
  StartRoutine(ShowContinueAfterPause(this));
  StartRoutine(FillPauseBar(this));
}

void CutscenePanel::ShowCaption(const CutscenePreset* preset) {
  if (!captionText) return;
  const bool shown = preset && !preset->captionKey.empty();
  if (engine::Node* band = captionText->GetNode().Parent()) band->SetActive(shown);
  if (shown) ShowInterfaceText(*captionText, preset->captionKey);
}

engine::Routine CutscenePanel::ShowContinueAfterPause(CutscenePanel* self) {
  co_await engine::WaitSecondsRealtime{ContinuePauseSeconds};
  if (self->pauseBar) self->pauseBar->SetActive(false);
  if (self->continueButton) self->continueButton->SetActive(true);
}

// The bar fills with the pause's real time, so the player sees that the button is coming.
engine::Routine CutscenePanel::FillPauseBar(CutscenePanel* self) {
  if (!self->pauseBar || !self->pauseBarFill || !self->GetScene()) co_return;
  self->pauseBar->SetActive(true);
  const double start = self->GetScene()->GetTime().RealtimeSinceStartup();
  // The loop ends when ShowContinueAfterPause hides the bar; reaching a full bar does not stop it.
  while (self->pauseBar->ActiveSelf()) {
    const double elapsed = self->GetScene()->GetTime().RealtimeSinceStartup() - start;
    // At 2 of the 5 seconds the fraction is 0.4, so the fill spans the first 40% of its track; min
    // keeps a late frame from pushing it past the end.
    const auto fraction = static_cast<float>(std::min(1.0, elapsed / ContinuePauseSeconds));
    self->pauseBarFill->SetAnchors({0, 0}, {fraction, 1});
    co_await engine::WaitFrame{};
  }
}

void CutscenePanel::ContinueStory() {
  // The handle and the count are taken before publishing, because a listener may call ShowPanel at
  // once and replace both.
  const engine::Handle<engine::Node> shown = loadedCutscene;
  const int shownCount = showCount;
  StoryLinesParser::SetInPerson();
  ShowPanelAction hud;
  hud.PanelType = UIPanelType::HUDScreen;
  PublisherSubscriber::Publish(hud);
  PublisherSubscriber::Publish<InputWasReleasedAction>();
  if (engine::Node* node = shown.Get()) node->Destroy();
  // The next line may have opened the next cutscene already; it stays.
  if (showCount != shownCount) return;
  // Clearing the tag only after the check keeps the next cutscene's tag intact; an empty tag also
  // makes the save skip its key.
  loadedCutscene = nullptr;
  SetCutsceneTag("");
  ClosePanel({});
}

void CutscenePanel::RegisterSaveParticipant() {
  SaveSystem::SetParticipant(
      SaveSystem::Participant::Cutscene,
      {[](SaveWriter& writer) {
         if (!CutsceneTag().empty()) writer.Save(SaveKeys::CutsceneSaveCutsceneTag, CutsceneTag());
       },
       [](engine::SaveStore& store) {
         // A save without the key loads as an empty tag, which replaces whatever tag the program
         // held.
         SetCutsceneTag(store.Load<std::string>(SaveKeys::CutsceneSaveCutsceneTag, ""));
       }});
}

void CutscenePanel::RemapReferences(const engine::CloneMap& map) {
  UIPanel::RemapReferences(map);
  cutsceneRoot = map.Remap(cutsceneRoot);
  continueButton = map.Remap(continueButton);
  captionText = map.Remap(captionText);
  pauseBar = map.Remap(pauseBar);
  pauseBarFill = map.Remap(pauseBarFill);
}

}  // namespace game
