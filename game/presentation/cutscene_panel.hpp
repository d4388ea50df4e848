#pragma once

#include <memory>
#include <string>

#include "engine/routines/routine.hpp"
#include "engine/scene/object.hpp"
#include "game/ui/ui_panel.hpp"

namespace engine {
class Label;
class Node;
class RectTransform;
}  // namespace engine

namespace game {

class CutscenePreset;
class CutscenesContainer;

// Shows an authored cutscene by tag and offers to continue after 5 seconds of real time.
class CutscenePanel : public engine::ComponentOf<CutscenePanel, UIPanel> {
 public:
  static constexpr double ContinuePauseSeconds = 5.0;

  // Authored.
  std::shared_ptr<const CutscenesContainer> cutscenesContainer;
  engine::Node* cutsceneRoot = nullptr;
  engine::Node* continueButton = nullptr;
  engine::Label* captionText = nullptr;  // the cutscene's caption; its band hidden without one
  // The pause before the continue button, as a bar that fills: its track and the filling part.
  engine::Node* pauseBar = nullptr;
  engine::RectTransform* pauseBarFill = nullptr;
  std::string cutsceneAnimationType;  // not used

  // The tag of the cutscene being shown, or "" after it was left (one value for the program).
  static const std::string& CutsceneTag();
  static void SetCutsceneTag(std::string tag);

  engine::Node* LoadedCutscene() const { return loadedCutscene.Get(); }

  // The payload is a ShowCutscenePanelData.
  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  // Back to the in-person scene and on with the story.
  void ContinueStory();

  // Writes "CSCT" with the game-state save (in Cutscene mode, when a tag is set) and reads it
  // back at the first chapter opening.
  static void RegisterSaveParticipant();

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  static engine::Routine ShowContinueAfterPause(CutscenePanel* self);
  static engine::Routine FillPauseBar(CutscenePanel* self);
  void ShowCaption(const CutscenePreset* preset);

  engine::Handle<engine::Node> loadedCutscene;
  int showCount = 0;
};

}  // namespace game
