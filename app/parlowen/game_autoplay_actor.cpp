/*
 * Plays the game's screens by itself, with at most one tap per call. Each call first lets the
 * cooldown run out, then looks for something to tap in a fixed order: choice buttons, the open
 * chat, cutscene and ending buttons, and last an input area. The first that can be reached is
 * tapped, the cooldown is set and the call ends. When nothing can be reached the cooldown stays at
 * zero, so the next call looks again.
 */
#include "app/parlowen/game_autoplay_actor.hpp"

#include <vector>

#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/sdl/frontend.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_area.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/messenger/active_chat_panel.hpp"
#include "game/presentation/cutscene_panel.hpp"
#include "game/presentation/ending_panel.hpp"
#include "game/messenger/message_choice_panel.hpp"
#include "game/ui/choice_button.hpp"

namespace parlowen {

namespace {

// Frames to leave between taps: a quarter of a second, longer than a box's fade-in.
constexpr int FramesBetweenTaps = 15;
// Twice the gap between ordinary taps, so half a second at the same frame rate.
constexpr int FramesAfterChoice = 30;

// A node counts as reachable when the hit test at its centre lands on it or on something inside
// it. A label drawn on a button therefore does not hide it, while a panel lying over the centre
// does.
bool Reachable(engine::sdl::Frontend& frontend, const engine::Node& node) {
  if (!node.ActiveInHierarchy()) return false;
  const engine::Node* hit = frontend.GetEngine().Events().HitTest(engine::NodeRect(node).Center());
  return hit && (hit == &node || hit->IsDescendantOf(node));
}

}  // namespace

void GameAutoplayActor::Act(engine::sdl::Frontend& frontend, ChoicePolicy& policy, Transcript& transcript) {
  // With a cooldown of 15, the next 15 calls count down to zero and the sixteenth looks at the
  // screen again.
  if (cooldown_ > 0) {
    --cooldown_;
    return;
  }
  engine::Scene& scene = frontend.GetScene();

  std::vector<const game::ChoiceButton*> choices;
  for (const game::ChoiceButton* choice : scene.FindObjectsOfType<game::ChoiceButton>()) {
    const auto* button = choice->GetComponent<engine::Button>();
    // Buttons that are disabled or covered are left out before the policy picks, so its index
    // counts just those a tap can reach.
    if (button && button->IsInteractable() && Reachable(frontend, choice->GetNode())) choices.push_back(choice);
  }
  if (!choices.empty()) {
    // Answers in the chat and the blog were announced with the story's record; in person the
    // buttons are all there is.
    if (game::ChapterSystem::CurrentStoryMode() == game::StoryMode::InPerson) {
      std::vector<std::string> options;
      // A button without a label adds an empty text, which keeps the options in step with the
      // indexes of choices.
      for (const auto* choice : choices) options.push_back(choice->choiceText ? choice->choiceText->Text() : "");
      transcript.Choices(game::ToString(game::StoryMode::InPerson), options);
    }
    // The index is used below without a check, so the policy has to return 0 to size - 1; the list
    // is not empty here.
    const int index = policy.Pick(choices.size());
    transcript.Choose(index);
    frontend.Tap(engine::NodeRect(choices[static_cast<size_t>(index)]->GetNode()).Center());
    cooldown_ = FramesAfterChoice;
    return;
  }

  // The open chat: answer when the answers overlay is up, open it when it is offered, leave the
  // chat when it offers its exit.
  for (const game::ActiveChatPanel* chat : scene.FindObjectsOfType<game::ActiveChatPanel>()) {
    if (!chat->GetNode().ActiveInHierarchy()) continue;
    if (chat->messageChoicePanel && chat->messageChoicePanel->GetNode().ActiveInHierarchy()) {
      std::vector<const engine::Node*> answers;
      for (const auto& button : chat->messageChoicePanel->ChoiceButtons()) {
        if (button && button->IsInteractable() && Reachable(frontend, button->GetNode())) answers.push_back(&button->GetNode());
      }
      // When the overlay is up but no answer can be reached, the search goes on to the two buttons
      // below.
      if (!answers.empty()) {
        const int index = policy.Pick(answers.size());
        transcript.Choose(index);
        frontend.Tap(engine::NodeRect(*answers[static_cast<size_t>(index)]).Center());
        cooldown_ = FramesAfterChoice;
        return;
      }
    }
    // The button that opens the answers comes before the exit, so answers on offer are opened
    // before the chat is left.
    const engine::Node* offered[] = {chat->openChoicePanelButton ? &chat->openChoicePanelButton->GetNode() : nullptr,
                                     chat->exitChatButtonObject};
    for (const engine::Node* button : offered) {
      if (button && Reachable(frontend, *button)) {
        frontend.Tap(engine::NodeRect(*button).Center());
        cooldown_ = FramesBetweenTaps;
        return;
      }
    }
  }

  // A cutscene or an ending goes on with its own button.
  std::vector<const engine::Node*> continues;
  // These pointers may be null; the loop below checks them before use.
  for (const game::CutscenePanel* panel : scene.FindObjectsOfType<game::CutscenePanel>()) continues.push_back(panel->continueButton);
  for (const game::EndingPanel* panel : scene.FindObjectsOfType<game::EndingPanel>()) continues.push_back(panel->getNextTextButton);
  for (const engine::Node* button : continues) {
    if (button && Reachable(frontend, *button)) {
      frontend.Tap(engine::NodeRect(*button).Center());
      cooldown_ = FramesBetweenTaps;
      return;
    }
  }

  // Tried last, so that a tap on the scene never takes the place of a button that could be
  // reached.
  for (const engine::InputArea* area : scene.FindObjectsOfType<engine::InputArea>()) {
    if (area->IsActiveAndEnabled() && Reachable(frontend, area->GetNode())) {
      frontend.Tap(engine::NodeRect(area->GetNode()).Center());
      cooldown_ = FramesBetweenTaps;
      return;
    }
  }
}

}  // namespace parlowen
