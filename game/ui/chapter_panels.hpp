#pragma once

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/color.hpp"
#include "engine/math/vec2.hpp"
#include "engine/routines/routine.hpp"
#include "engine/scene/component.hpp"
#include "game/core/types/chapter_container_preset.hpp"
#include "game/ui/ui_panel.hpp"

namespace engine {
class Button;
class Image;
class Label;
class Node;
class ScrollView;
}  // namespace engine

namespace game {

// One card of the chapter selection strip.
class ChapterPreviewPanel : public engine::ComponentOf<ChapterPreviewPanel> {
 public:
  engine::Label* chapterNameText = nullptr;
  engine::Label* chapterDescriptionText = nullptr;
  engine::Image* chapterPreviewBg = nullptr;
  engine::Node* doneMark = nullptr;     // on a finished chapter
  engine::Node* lockedVeil = nullptr;   // over a chapter not yet open
  engine::Label* lockedText = nullptr;  // on the veil: which chapter opens this one

  enum class Progress { Open, Done, Locked };

  void SetChapterData(const ChapterContainerPreset& preset);
  // The card's marks for the chapter at `index`: done, open or not yet open.
  void ShowProgress(Progress progress, int index);
  Progress ShownProgress() const { return shownProgress; }
  const ChapterContainerPreset& ChapterPreset() const { return chapterPreset; }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  ChapterContainerPreset chapterPreset;
  Progress shownProgress = Progress::Open;
};

// Chapter selection: one card per chapter in a horizontal strip that snaps to a card (the ones
// not yet open veiled), a dot per card under it, and start, restart (after a confirmation) or
// resume for the card in the middle.
class ChapterSelectPanel : public engine::ComponentOf<ChapterSelectPanel, UIPanel> {
 public:
  // The strip's speed (canvas units a second) below which it snaps.
  static constexpr float SnapSpeed = 55.0f;

  engine::Node* storiesPreviewContainer = nullptr;
  const engine::Node* chapterPreviewTemplate = nullptr;  // holds a ChapterPreviewPanel
  engine::ScrollView* scrollRect = nullptr;
  engine::Node* swipeHint = nullptr;  // shown only when there is more than one card
  engine::Node* pageDots = nullptr;   // the row of dots, one per card, the current one lit
  const engine::Node* pageDotTemplate = nullptr;  // holds an Image
  engine::Color dotColour;
  engine::Color currentDotColour;
  engine::Button* joinChapterButton = nullptr;
  engine::Button* restartChapterButton = nullptr;
  engine::Button* resumeChapterButton = nullptr;
  engine::Node* restartChapterQuestionPanel = nullptr;

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void ClosePanel(const std::function<void()>& onComplete) override;

  void StartStory();
  void OpenRestartQuestionPanel();
  void ResumeStory();
  void RestartChapter();
  void CloseRestartQuestionPanel(const std::string& closeSource);
  void StartScrollSnapping();
  void StopScrollSnapping();

  int CurrentChapterIndex() const { return currentChapterIndex; }
  int RestartQuestionPanelOpenedCount() const { return restartQuestionPanelOpenedCount; }
  const std::vector<engine::Node*>& InstantiatedChapters() const {
    return instantiatedChaptersList;
  }
  // The strip's position (0 = first card, 1 = last visible card).
  float ScrollValue() const;
  bool IsSnapping() const;
  // The dots under the strip, one per card, and which one is lit (-1: none).
  const std::vector<engine::Image*>& PageDots() const { return dots; }
  int LitPageDot() const { return litDot; }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void CreateCards();
  // The cards' titles, descriptions and numbers in the selected language.
  void ShowCardTexts();
  void ShowCardProgress();
  int NearestCard() const;
  void SnapToSelected();
  int VisibleCardCount() const;
  void SetScrollValue(float value);
  ChapterPreviewPanel* CardAt(int index) const;
  void SetButtons(bool join, bool restart, bool resume);
  void LightPageDot(int index);
  void EnterChapter();
  static engine::Routine Snap(ChapterSelectPanel* self);

  std::vector<engine::Node*> instantiatedChaptersList;
  std::vector<engine::Image*> dots;
  int litDot = -1;
  int currentChapterIndex = 0;
  int restartQuestionPanelOpenedCount = 0;
  bool cardsCreated = false;
  int cardsLanguageRevision = -1;
  bool wasDragging = false;
  engine::RoutineHandle snapping;
  // Where the restart button stands beside resume (its authored place), as position and size.
  std::optional<std::pair<engine::Vec2, engine::Vec2>> restartBesideResume;
};

// Shown when a chapter ends: the next chapter (or the restart of the furthest one) and the way
// back to the main menu.
class ChapterCompletePanel : public engine::ComponentOf<ChapterCompletePanel, UIPanel> {
 public:
  // The interface texts of the button: a new chapter follows, or the furthest one is replayed.
  static constexpr const char* NextChapterKey = "chapterNext";
  static constexpr const char* RestartChapterKey = "chapterReplayLast";

  engine::Label* openNextChapterText = nullptr;
  engine::Node* openNextChapterButton = nullptr;

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void OpenNextChapter();
  void QuitToMainMenu();

  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace game
