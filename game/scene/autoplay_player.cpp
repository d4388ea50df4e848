/*
 * Decides, one call to Next per frame, which control to tap, and describes it in a Step; the
 * caller does the tapping. Next compares the countdowns, sits out the cooldown, then asks the
 * menus, the full-screen panels, the phone panels and the in-person scene in that order. The first
 * group that finds its screen up claims the frame, even when it has nothing to tap yet, so
 * controls underneath are left alone. Between calls it keeps the cooldown, the last countdown text
 * and whether the campaign's end was reported.
 */
#include "game/scene/autoplay_player.hpp"

#include "engine/scene/node.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/blog/blog_panel.hpp"
#include "game/blog/publication_choice_panel.hpp"
#include "game/blog/publication_write_panel.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/messenger/active_chat_panel.hpp"
#include "game/messenger/message_choice_panel.hpp"
#include "game/presentation/cutscene_panel.hpp"
#include "game/presentation/ending_panel.hpp"
#include "game/story/story_manager.hpp"
#include "game/timers/generic_timer_panel.hpp"
#include "game/timers/traveling_timer_panel.hpp"
#include "game/ui/chapter_panels.hpp"
#include "game/ui/choice_button.hpp"
#include "game/ui/ui_panel_system.hpp"

namespace game {
namespace {

// Gives null both for a panel that is not there and for a hidden one, so callers need a single
// test.
const UIPanel* VisiblePanel(const UIPanelSystem& panels, UIPanelType type) {
  const UIPanel* panel = panels.Find(type);
  return panel && panel->IsVisible() ? panel : nullptr;
}

bool Visible(const UIPanelSystem& panels, UIPanelType type) {
  return VisiblePanel(panels, type) != nullptr;
}

// Also null when the visible panel carries no component of type T.
template <class T>
const T* VisibleAs(const UIPanelSystem& panels, UIPanelType type) {
  const UIPanel* panel = VisiblePanel(panels, type);
  return panel ? panel->GetComponent<T>() : nullptr;
}

bool Active(const engine::Handle<engine::Node>& node) { return node && node->ActiveInHierarchy(); }
bool Active(const engine::Node* node) { return node && node->ActiveInHierarchy(); }

std::string TextOf(const engine::Label* label) { return label ? label->Text() : std::string(); }

std::string CaptionOf(const engine::Node& button) {
  const auto* caption = button.GetComponentInChildren<engine::Label>();
  return TextOf(caption);
}

// The index counts from zero: with 5 chapters, index 4 gives 4 + 1 >= 5 and is the last, while
// index 3 is not.
bool IsLastChapter() {
  return ChapterSystem::CurrentChapterIndex() + 1 >=
         static_cast<int>(ChapterSystem::ChapterPresetsList().size());
}

}  // namespace

AutoplayPlayer::AutoplayPlayer(MainScene scene, const engine::EventSystem& events,
                               int cooldownFrames)
    : scene_(std::move(scene)), events_(events), cooldownFrames_(cooldownFrames) {}

// Asks the event system what lies at the centre. A hit on a descendant counts, since a button's
// label or picture may be what is struck; anything else covering the centre makes the node
// unreachable.
bool AutoplayPlayer::Reachable(const engine::Node& node) const {
  if (!node.ActiveInHierarchy()) return false;
  const engine::Node* hit = events_.HitTest(engine::NodeRect(node).Center());
  return hit && (hit == &node || hit->IsDescendantOf(node));
}

// Leaves the step untouched when it returns false, which lets callers chain fallbacks: the next
// control is tried only if this one was refused. A null node is simply refused.
bool AutoplayPlayer::TapIfReachable(engine::Node* node, Step& step) const {
  if (!node || !Reachable(*node)) return false;
  // A button that would not take the tap yet (an answers button before its answers came).
  if (const auto* button = node->GetComponent<engine::Button>();
      button && !button->IsInteractable())
    return false;
  step.tap = node;
  return true;
}

// `texts` must run parallel to `buttons`, as the index picked from the captions selects the
// button. `pick` is not called until every button is reachable, so a policy that asks a person is
// not asked about a half-shown list. False leaves the step unchanged and the question comes up
// again on a later call.
bool AutoplayPlayer::PickAnswer(const std::vector<engine::Node*>& buttons,
                                std::vector<std::string> texts, StoryMode mode, const Pick& pick,
                                Step& step) const {
  if (buttons.empty()) return false;
  // All of them, or wait: answers still fading in or laid out are not taken half-shown.
  for (const engine::Node* button : buttons)
    if (!Reachable(*button)) return false;
  int index = pick(mode, texts);
  if (index < 0) return false;  // nobody picked (a person at a terminal closed its input)
  // An index past the end falls back to the first answer: 5 among 3 buttons becomes 0.
  if (index >= static_cast<int>(buttons.size())) index = 0;
  step.tap = buttons[static_cast<size_t>(index)];
  step.chosen = index;
  // Moved only now, because `pick` had to read the captions first.
  step.choices = std::move(texts);
  step.choiceMode = mode;
  return true;
}

// Returns true whenever one of these screens is up, tapped or not, which keeps the later groups
// from acting behind it. The branches run in the same order as the test above them, with the
// restart confirmation first because it must be answered before the screen it belongs to.
bool AutoplayPlayer::PlayMenus(const UIPanelSystem& panels, Step& step) {
  step.menu = Active(scene_.restartYesButton) ||
              Visible(panels, UIPanelType::ChapterCompletePanel) ||
              Visible(panels, UIPanelType::HelloTherePanel) ||
              Visible(panels, UIPanelType::ChapterSelectPanel) ||
              Visible(panels, UIPanelType::MainMenuScreen);
  if (!step.menu) return false;
  if (Active(scene_.restartYesButton)) {
    TapIfReachable(scene_.restartYesButton.Get(), step);
  } else if (Visible(panels, UIPanelType::ChapterCompletePanel)) {
    if (Active(scene_.nextChapterButton)) {
      TapIfReachable(scene_.nextChapterButton.Get(), step);
    } else if (!campaignOverReported_) {
      // The flag is shared with PlayFullScreen, so the end of the campaign appears in one Step
      // only, whichever screen notices it first. Later calls still claim the frame but carry
      // neither a tap nor the report.
      campaignOverReported_ = true;
      step.campaignOver = true;
    }
  } else if (Visible(panels, UIPanelType::HelloTherePanel)) {
    TapIfReachable(scene_.helloNextButton.Get(), step);
  } else if (Visible(panels, UIPanelType::ChapterSelectPanel)) {
    // Takes the first of start, resume and restart that accepts a tap; restart comes last, so it
    // is used only when the other two are refused.
    if (!TapIfReachable(scene_.startChapterButton.Get(), step) &&
        !TapIfReachable(scene_.resumeChapterButton.Get(), step))
      TapIfReachable(scene_.restartChapterButton.Get(), step);
  } else if (Visible(panels, UIPanelType::MainMenuScreen)) {
    if (!TapIfReachable(scene_.resumeButton.Get(), step))
      TapIfReachable(scene_.chaptersButton.Get(), step);
  }
  return true;
}

// A visible panel of these four claims the frame even while its button is not ready, so the player
// waits instead of tapping what lies beneath. False means that none of them is visible.
bool AutoplayPlayer::PlayFullScreen(const UIPanelSystem& panels, Step& step) {
  if (const auto* ending = VisibleAs<EndingPanel>(panels, UIPanelType::EndingPanel)) {
    // While there is more text this button wins; quitting is considered only once it can no longer
    // be tapped.
    if (TapIfReachable(ending->getNextTextButton, step)) return true;
    if (Active(ending->quitToMenuButton)) {
      // The ending is told. After the last chapter the campaign is over; otherwise on through
      // the menu, which offers the next chapter.
      if (!IsLastChapter()) {
        TapIfReachable(ending->quitToMenuButton, step);
      } else if (!campaignOverReported_) {
        campaignOverReported_ = true;
        step.campaignOver = true;
      }
    }
    return true;
  }
  if (const auto* cutscene = VisibleAs<CutscenePanel>(panels, UIPanelType::CutscenePanel)) {
    TapIfReachable(cutscene->continueButton, step);
    return true;
  }
  if (const auto* timer = VisibleAs<GenericTimerPanel>(panels, UIPanelType::GenericTimerPanel)) {
    // Waits out the countdown; the advert that would shorten it is a player's own choice.
    TapIfReachable(timer->finishButton, step);
    return true;
  }
  if (const auto* travel = VisibleAs<TravelingTimerPanel>(panels, UIPanelType::TravelTimerPanel)) {
    TapIfReachable(travel->finishButton, step);
    return true;
  }
  return false;
}

// Handles the open chat, then the post writer, then the feed; the first visible one claims the
// frame. Open answers come before any other control of the same panel, and leaving the panel is
// the last resort.
bool AutoplayPlayer::PlayPhone(const UIPanelSystem& panels, const Pick& pick, Step& step) const {
  if (const auto* chat = VisibleAs<ActiveChatPanel>(panels, UIPanelType::ActiveChatPanel)) {
    const MessageChoicePanel* answers = chat->settings.messageChoicePanel;
    if (answers && answers->GetNode().ActiveInHierarchy()) {
      std::vector<engine::Node*> buttons;
      std::vector<std::string> texts;
      // A missing button is skipped in both lists at once, keeping captions and buttons aligned.
      // The chosen index therefore counts the buttons that exist.
      for (const auto& button : answers->ChoiceButtons()) {
        if (!button) continue;
        buttons.push_back(&button->GetNode());
        texts.push_back(CaptionOf(button->GetNode()));
      }
      PickAnswer(buttons, std::move(texts), StoryMode::Messenger, pick, step);
      return true;
    }
    // The answers once the chat has settled on them: the line before them is placed and the
    // chat waits for a pick (until then it may offer the same answers once more).
    if (chat->State() == MessengerState::Choice &&
        TapIfReachable(chat->settings.activeOpenChoicePanelButtonObject, step))
      return true;
    // Reached when the chat is not waiting for a pick or its answers button refuses the tap;
    // leaving is then tried, and an unreachable exit just means another look next time.
    TapIfReachable(chat->settings.exitChatButtonObject, step);
    return true;
  }
  if (const auto* writer =
          VisibleAs<PublicationWritePanel>(panels, UIPanelType::PublicationWritePanel)) {
    const PublicationChoicePanel* phrases = writer->postChoicePanel;
    // An open panel with no phrases loaded does not count as a choice; the code below then handles
    // the writer's own buttons.
    if (phrases && phrases->GetNode().ActiveInHierarchy() && !phrases->LoadedChoices().empty()) {
      std::vector<engine::Node*> buttons;
      std::vector<std::string> texts;
      for (const ChoiceButton* button : phrases->LoadedChoices()) {
        if (!button) continue;
        buttons.push_back(&button->GetNode());
        texts.push_back(TextOf(button->choiceText));
      }
      PickAnswer(buttons, std::move(texts), StoryMode::Blog, pick, step);
      return true;
    }
    // Nothing is tapped while the text is being revealed. Afterwards the choices are opened, or,
    // if that button refuses, the writer is left.
    if (!writer->IsRevealing() && !TapIfReachable(writer->openChoicesButton, step))
      TapIfReachable(writer->backButton, step);
    return true;
  }
  if (const auto* feed = VisibleAs<BlogPanel>(panels, UIPanelType::BlogPanel)) {
    // The back button returns once the queued post is out.
    TapIfReachable(feed->backButton, step);
    return true;
  }
  return false;
}

void AutoplayPlayer::PlayInPerson(const UIPanelSystem& panels, const Pick& pick, Step& step) const {
  // The HUD must be the only visible panel: any second one makes the count 2 and holds the
  // in-person scene still.
  if (!Visible(panels, UIPanelType::HUDScreen) || panels.VisiblePanels().size() != 1) return;
  const StoryManager* driver = scene_.storyManager.Get();
  if (!driver || !driver->HasStory()) return;
  const auto& buttons = driver->ChoicesList();
  if (driver->IsMakingChoice() && !buttons.empty()) {
    // Returns without tapping, so that the choice waits for its text and the scene's input is not
    // tapped meanwhile.
    if (!driver->IsAllContentShown()) return;
    std::vector<engine::Node*> nodes;
    std::vector<std::string> texts;
    for (const auto& button : buttons) {
      if (!button) continue;
      nodes.push_back(&button->GetNode());
      texts.push_back(TextOf(button->choiceText));
    }
    PickAnswer(nodes, std::move(texts), StoryMode::InPerson, pick, step);
    return;
  }
  TapIfReachable(scene_.inPersonInput.Get(), step);
}

// Joins the texts of all running countdowns into one string and compares it with the previous
// call's. If "timer:0:10" becomes "timer:0:09", the wait has moved; the same text twice means it
// is shown but has not moved. A countdown that has just appeared also counts as moved, since it
// differs from the empty string kept before.
void AutoplayPlayer::WatchWaits(const UIPanelSystem& panels, Step& step) {
  // What the visible countdowns read: while it changes, the wait on the screen is moving.
  std::string countdown;
  const auto reads = [&](const char* what, const std::string& text) {
    // Keeps the first text that is not empty, while the joined string below covers them all.
    if (step.countdown.empty()) step.countdown = text;
    countdown += what + text;
  };
  if (const auto* timer = VisibleAs<GenericTimerPanel>(panels, UIPanelType::GenericTimerPanel);
      timer && !Active(timer->finishButton))
    reads("timer:", TextOf(timer->timerStateText));
  if (const auto* travel = VisibleAs<TravelingTimerPanel>(panels, UIPanelType::TravelTimerPanel);
      travel && !Active(travel->finishButton))
    reads("travel:", TextOf(travel->remainingTimeText));
  if (const auto* feed = VisibleAs<BlogPanel>(panels, UIPanelType::BlogPanel)) {
    for (const PublicationButton* post :
         feed->GetNode().GetComponentsInChildren<PublicationButton>())
      if (Active(post->publishingRemainTimerObject))
        reads("post:", TextOf(post->publishingRemainTime));
  }
  step.waitShown = !countdown.empty();
  step.waitMoved = step.waitShown && countdown != lastCountdown_;
  // Stored even when empty, so that a countdown which goes away and returns with the same text
  // counts as moved again.
  lastCountdown_ = std::move(countdown);
}

// The countdowns are watched before the cooldown check, so their changes are noticed on frames
// without a tap too. During the cooldown `menu` stays false even if a menu is up, because
// PlayMenus has not run. Without a panel system the step comes back empty.
AutoplayPlayer::Step AutoplayPlayer::Next(const Pick& pick) {
  Step step;
  const UIPanelSystem* panels = scene_.panelSystem.Get();
  if (!panels) return step;
  WatchWaits(*panels, step);
  // With a cooldown of 12, the 12 calls after a tap return here and the 13th looks at the screen
  // again.
  if (wait_ > 0) {
    --wait_;
    return step;
  }
  if (!PlayMenus(*panels, step) && !PlayFullScreen(*panels, step) &&
      !PlayPhone(*panels, pick, step))
    PlayInPerson(*panels, pick, step);
  // Answers count as well, since PickAnswer sets the tap; a step that only reports the campaign's
  // end starts no cooldown.
  if (step.tap) wait_ = cooldownFrames_;
  return step;
}

}  // namespace game
