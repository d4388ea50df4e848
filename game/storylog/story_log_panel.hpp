#pragma once

#include "engine/routines/routine.hpp"
#include "game/ui/ui_panel.hpp"

namespace engine {
class OpacityGroup;
class RectTransform;
class ScrollView;
}  // namespace engine

namespace game {

// The story log on screen: the column of past lines, scrolled to the newest ones, faded in.
class StoryLogPanel : public engine::ComponentOf<StoryLogPanel, UIPanel> {
 public:
  engine::ScrollView* logScroll = nullptr;
  engine::OpacityGroup* contentCanvasGroup = nullptr;
  engine::RectTransform* contentRectTransform = nullptr;

  void ShowPanel(const std::any& data, bool panelOpenedOnTop) override;
  void ClosePanel(const std::function<void()>& onComplete) override;

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  static engine::Routine ScrollDownAndFadeIn(StoryLogPanel* self);
};

}  // namespace game
