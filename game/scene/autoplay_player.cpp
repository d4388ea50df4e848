#include "game/scene/autoplay_player.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/story/story_manager.hpp"
#include "game/ui/chapter_panels.hpp"
#include "game/ui/choice_button.hpp"
#include "game/ui/ui_panel_system.hpp"

namespace game {
namespace {

bool Visible(const UIPanelSystem& panels, UIPanelType type) {
  const UIPanel* panel = panels.Find(type);
  return panel && panel->IsVisible();
}

bool Active(const engine::Handle<engine::Node>& node) { return node && node->ActiveInHierarchy(); }

}  // namespace

AutoplayPlayer::AutoplayPlayer(MainScene scene, const engine::EventSystem& events, int cooldownFrames)
    : scene_(std::move(scene)), events_(events), cooldownFrames_(cooldownFrames) {}

bool AutoplayPlayer::Reachable(const engine::Node& node) const {
  if (!node.ActiveInHierarchy()) return false;
  const engine::Node* hit = events_.HitTest(engine::NodeRect(node).Center());
  return hit && (hit == &node || hit->IsDescendantOf(node));
}

bool AutoplayPlayer::TapIfReachable(engine::Node* node, Step& step) const {
  if (!node || !Reachable(*node)) return false;
  step.tap = node;
  return true;
}

AutoplayPlayer::Step AutoplayPlayer::Next(const std::function<int(std::size_t)>& pick) {
  Step step;
  if (wait_ > 0) {
    --wait_;
    return step;
  }
  const UIPanelSystem* panels = scene_.panelSystem.Get();
  if (!panels) return step;

  step.menu = Active(scene_.restartYesButton) || Visible(*panels, UIPanelType::ChapterCompletePanel) ||
              Visible(*panels, UIPanelType::HelloTherePanel) || Visible(*panels, UIPanelType::ChapterSelectPanel) ||
              Visible(*panels, UIPanelType::MainMenuScreen);
  if (Active(scene_.restartYesButton)) {
    TapIfReachable(scene_.restartYesButton.Get(), step);
  } else if (Visible(*panels, UIPanelType::ChapterCompletePanel)) {
    if (Active(scene_.nextChapterButton)) {
      TapIfReachable(scene_.nextChapterButton.Get(), step);
    } else if (!campaignOverReported_) {
      campaignOverReported_ = true;
      step.campaignOver = true;
    }
  } else if (Visible(*panels, UIPanelType::HelloTherePanel)) {
    TapIfReachable(scene_.helloNextButton.Get(), step);
  } else if (Visible(*panels, UIPanelType::ChapterSelectPanel)) {
    if (!TapIfReachable(scene_.startChapterButton.Get(), step) &&
        !TapIfReachable(scene_.resumeChapterButton.Get(), step))
      TapIfReachable(scene_.restartChapterButton.Get(), step);
  } else if (Visible(*panels, UIPanelType::MainMenuScreen)) {
    if (!TapIfReachable(scene_.resumeButton.Get(), step)) TapIfReachable(scene_.chaptersButton.Get(), step);
  } else if (Visible(*panels, UIPanelType::HUDScreen) && panels->VisiblePanels().size() == 1) {
    const StoryManager* driver = scene_.storyManager.Get();
    if (driver && driver->HasStory()) {
      const auto& buttons = driver->ChoicesList();
      if (driver->IsMakingChoice() && !buttons.empty()) {
        if (driver->IsAllContentShown()) {
          std::vector<engine::Node*> nodes;
          for (const auto& button : buttons) {
            if (!button) continue;
            nodes.push_back(&button->GetNode());
            step.choices.push_back(button->choiceText ? button->choiceText->Text() : std::string());
          }
          if (!nodes.empty() && Reachable(*nodes.front())) {
            int index = pick(nodes.size());
            if (index < 0 || index >= static_cast<int>(nodes.size())) index = 0;
            if (TapIfReachable(nodes[static_cast<size_t>(index)], step)) step.chosen = index;
          }
          if (step.chosen < 0) step.choices.clear();
        }
      } else {
        TapIfReachable(scene_.inPersonInput.Get(), step);
      }
    }
  }
  if (step.tap) wait_ = cooldownFrames_;
  return step;
}

}  // namespace game
