/*
 * Lets the keyboard play by turning keys into taps at the centre of controls, which then take the
 * same route through the event system as a pointer's. Update does the work each frame: it fetches
 * the engine the other methods rely on, moves the focus, handles confirm and answer keys, scrolls,
 * and places the focus ring last. An answer key may first have to open the answers, so its number
 * stays pending over several frames until it is picked, refused or timed out.
 */
#include "game/scene/keyboard_play.hpp"

#include <algorithm>
#include <cmath>

#include "engine/frame/engine.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/scene/clone_map.hpp"
#include "engine/scene/node.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "game/blog/publication_choice_panel.hpp"
#include "game/blog/publication_write_panel.hpp"
#include "game/core/game_services.hpp"
#include "game/messenger/active_chat_panel.hpp"
#include "game/messenger/message_choice_panel.hpp"
#include "game/presentation/cutscene_panel.hpp"
#include "game/presentation/ending_panel.hpp"
#include "game/story/story_manager.hpp"
#include "game/ui/choice_button.hpp"
#include "game/ui/ui_builder.hpp"
#include "game/ui/ui_panel_system.hpp"

namespace game {
namespace {

// A pointer of its own, so that a key's tap never mixes with the mouse's.
constexpr int KeyPointer = 90;
// How long an answer asked for waits for its answers to open and settle (frames).
constexpr int AnswerWaitFrames = 120;

// Null when the panel is missing, hidden or without a T, so one test covers all three.
template <class T>
T* VisibleAs(const UIPanelSystem& panels, UIPanelType type) {
  UIPanel* panel = panels.Find(type);
  return panel && panel->IsVisible() ? panel->GetComponent<T>() : nullptr;
}

// A node without a Button counts as usable, since a plain tap area has no interactable state to
// refuse with.
bool Usable(const engine::Node& node) {
  const auto* button = node.GetComponent<engine::Button>();
  return !button || button->IsInteractable();
}

}  // namespace

// False until Update has found an engine, which also shields Tap: its callers test Reachable
// first. A hit on a child of the node counts, as a label may lie over its button.
bool KeyboardPlay::Reachable(const engine::Node& node) const {
  if (!engine_ || !node.ActiveInHierarchy()) return false;
  const engine::Node* hit = engine_->Events().HitTest(engine::NodeRect(node).Center());
  return hit && (hit == &node || hit->IsDescendantOf(node));
}

// Queues down and up at the same point, making a complete tap. Needs a non-null engine_. The
// pointer number differs from pointer 0, whose press clears the focus in Update, so a key's own
// tap leaves the focus where it is.
void KeyboardPlay::Tap(const engine::Node& node) {
  const engine::Vec2 centre = engine::NodeRect(node).Center();
  engine_->Events().Queue(engine::EventSystem::InputKind::Down, centre, KeyPointer);
  engine_->Events().Queue(engine::EventSystem::InputKind::Up, centre, KeyPointer);
}

// Collects the ways forward with an ending first, then a cutscene, then the in-person input, and
// taps the first that is both reachable and usable. Null entries are passed over, and false means
// nothing could be tapped.
bool KeyboardPlay::GoOn() {
  const UIPanelSystem* panels = scene.panelSystem.Get();
  if (!panels) return false;
  std::vector<const engine::Node*> ways;
  if (const auto* ending = VisibleAs<EndingPanel>(*panels, UIPanelType::EndingPanel))
    ways.push_back(ending->getNextTextButton);
  if (const auto* cutscene = VisibleAs<CutscenePanel>(*panels, UIPanelType::CutscenePanel))
    ways.push_back(cutscene->continueButton);
  ways.push_back(scene.inPersonInput.Get());
  for (const engine::Node* way : ways) {
    if (way && Reachable(*way) && Usable(*way)) {
      Tap(*way);
      return true;
    }
  }
  return false;
}

// Tries the open chat, then the post writer, then the in-person story, stopping at the first that
// is visible. Picked means a tap was queued, Waiting asks Update to try again on later frames, and
// None drops the request. `mayOpen` is true only for the key press itself.
KeyboardPlay::Answer KeyboardPlay::PickAnswer(int number, bool mayOpen) {
  const UIPanelSystem* panels = scene.panelSystem.Get();
  if (!panels) return Answer::None;
  // Keys count from 1 and the lists from 0, so key 3 selects index 2.
  const size_t index = static_cast<size_t>(number - 1);
  // The answers on the screen, all of them reachable (none still fading in or laid out).
  const auto pickAmong = [&](const std::vector<const engine::Node*>& answers) {
    // Checked before reachability: key 7 among 3 answers gives index 6 and is refused at once
    // instead of staying pending.
    if (index >= answers.size()) return Answer::None;
    for (const engine::Node* answer : answers)
      if (!answer || !Reachable(*answer)) return Answer::Waiting;
    Tap(*answers[index]);
    return Answer::Picked;
  };
  const auto opens = [&](const engine::Node* button) {
    // A retry only waits here; without this the opening button would be tapped again on every
    // frame until the answers came.
    if (!mayOpen) return Answer::Waiting;
    if (!button || !Reachable(*button) || !Usable(*button)) return Answer::None;
    Tap(*button);
    return Answer::Waiting;
  };
  if (const auto* chat = VisibleAs<ActiveChatPanel>(*panels, UIPanelType::ActiveChatPanel)) {
    const MessageChoicePanel* answers = chat->settings.messageChoicePanel;
    if (answers && answers->GetNode().ActiveInHierarchy() && !answers->ChoiceButtons().empty()) {
      std::vector<const engine::Node*> nodes;
      // A missing button stays in the list as null to keep each number on its own answer;
      // pickAmong then reports Waiting.
      for (const auto& button : answers->ChoiceButtons())
        nodes.push_back(button ? &button->GetNode() : nullptr);
      return pickAmong(nodes);
    }
    // Outside the choice state there is nothing to open, so the number is dropped.
    return chat->State() == MessengerState::Choice
               ? opens(chat->settings.activeOpenChoicePanelButtonObject)
               : Answer::None;
  }
  if (const auto* writer =
          VisibleAs<PublicationWritePanel>(*panels, UIPanelType::PublicationWritePanel)) {
    const PublicationChoicePanel* phrases = writer->postChoicePanel;
    if (phrases && phrases->GetNode().ActiveInHierarchy() && !phrases->LoadedChoices().empty()) {
      std::vector<const engine::Node*> nodes;
      for (const ChoiceButton* button : phrases->LoadedChoices())
        nodes.push_back(button ? &button->GetNode() : nullptr);
      return pickAmong(nodes);
    }
    return writer->IsRevealing() ? Answer::None : opens(writer->openChoicesButton);
  }
  const StoryManager* story = scene.storyManager.Get();
  if (!story || !story->IsMakingChoice() || story->ChoicesList().empty()) return Answer::None;
  // The choice exists but its text is still appearing, so the number is kept for later.
  if (!story->IsAllContentShown()) return Answer::Waiting;
  std::vector<const engine::Node*> nodes;
  for (const auto& button : story->ChoicesList())
    nodes.push_back(button ? &button->GetNode() : nullptr);
  return pickAmong(nodes);
}

// Gives the first vertical, enabled list whose middle can be hit, or null. It uses engine_
// directly, so it relies on Update having found one.
engine::ScrollView* KeyboardPlay::ScrollTarget() const {
  const UIPanelSystem* panels = scene.panelSystem.Get();
  if (!panels) return nullptr;
  // The panel on top first; a list is taken when a tap in its middle would reach it.
  std::vector<UIPanel*> visible = panels->VisiblePanels();
  for (auto panel = visible.rbegin(); panel != visible.rend(); ++panel) {
    for (engine::ScrollView* view :
         (*panel)->GetNode().GetComponentsInChildren<engine::ScrollView>()) {
      if (!view->vertical || !view->IsActiveAndEnabled()) continue;
      const engine::Node* hit =
          engine_->Events().HitTest(engine::NodeRect(view->GetNode()).Center());
      if (hit && (hit == &view->GetNode() || hit->IsDescendantOf(view->GetNode()))) return view;
    }
  }
  return nullptr;
}

// Searches every root of the scene, not just the panels, and keeps buttons that would take a tap
// now. The list is made afresh on each call, so it follows whatever is on the screen.
std::vector<engine::Node*> KeyboardPlay::Focusable() const {
  std::vector<engine::Node*> buttons;
  const engine::Scene* current = GetScene();
  if (!current || !engine_) return buttons;
  for (size_t i = 0; i < current->RootCount(); ++i) {
    for (engine::Button* button : current->Root(i).GetComponentsInChildren<engine::Button>()) {
      engine::Node& node = button->GetNode();
      if (button->IsInteractable() && Reachable(node)) buttons.push_back(&node);
    }
  }
  // Reading order: by rows from the top, then from the left.
  std::stable_sort(buttons.begin(), buttons.end(), [](engine::Node* a, engine::Node* b) {
    const engine::Rect ra = engine::NodeRect(*a), rb = engine::NodeRect(*b);
    // Tops within one unit count as the same row: 100.0 and 100.6 are ordered by x, while 100 and
    // 102 are ordered by y.
    if (std::abs(ra.y - rb.y) > 1.0f) return ra.y < rb.y;
    return ra.x < rb.x;
  });
  return buttons;
}

void KeyboardPlay::MoveFocus(bool backwards) {
  const std::vector<engine::Node*> buttons = Focusable();
  if (buttons.empty()) {
    focused_ = {};
    return;
  }
  auto at = std::find(buttons.begin(), buttons.end(), focused_.Get());
  size_t next = 0;
  // With no focus, or one that has left the list, Tab starts at the first button and Shift+Tab at
  // the last.
  if (at == buttons.end()) {
    next = backwards ? buttons.size() - 1 : 0;
  } else {
    const size_t here = static_cast<size_t>(at - buttons.begin());
    // Wraps at both ends: among 4 buttons, back from 0 gives (0 + 3) % 4 = 3 and forward from 3
    // gives 0. Adding size - 1 avoids taking one from an unsigned zero.
    next = backwards ? (here + buttons.size() - 1) % buttons.size() : (here + 1) % buttons.size();
  }
  focused_ = buttons[next];
}

// Runs every frame so that the ring follows a button that moves or changes size. A focus that can
// no longer be reached is dropped here, and the ring is hidden with it.
void KeyboardPlay::PlaceRing() {
  if (!focusRing) return;
  engine::Node* focused = focused_.Get();
  if (focused && !Reachable(*focused)) {
    focused_ = {};
    focused = nullptr;
  }
  if (!focused) {
    if (focusRing->ActiveSelf()) focusRing->SetActive(false);
    return;
  }
  const engine::Rect rect = engine::NodeRect(*focused);
  // The ring lies outside the button. If gap and thickness came to 10 together, a button at x 50
  // and 200 wide would get a ring at x 40, 220 wide.
  const float out = RingGap + RingThickness;
  auto& ring = engine::EnsureRectTransform(*focusRing);
  ring.PlaceAlong(0, rect.x - out, rect.width + 2 * out);
  ring.PlaceAlong(1, rect.y - out, rect.height + 2 * out);
  if (!focusRing->ActiveSelf()) focusRing->SetActive(true);
}

void KeyboardPlay::Update() {
  engine_ = GameServices::Engine();
  if (!engine_) return;
  const engine::Keyboard& keys = engine_->Keys();
  using engine::Key;
  // A tap of the pointer goes where the player points: the focus is the keyboard's alone.
  if (engine_->Events().IsPressed(0)) focused_ = {};

  if (keys.WasPressedThisFrame(Key::Tab)) MoveFocus(keys.IsHeld(Key::Shift));
  const bool press = keys.WasPressedThisFrame(Key::Return) || keys.WasPressedThisFrame(Key::Space);
  engine::Node* focused = focused_.Get();
  // A usable focused button takes Return or Space; without one the same keys move the story on, as
  // the Right key does.
  if (press && focused && Reachable(*focused) && Usable(*focused)) {
    Tap(*focused);
  } else if (press || keys.WasPressedThisFrame(Key::Right)) {
    GoOn();
  }

  bool numberPressed = false;
  for (int number = 1; number <= 9; ++number) {
    if (!keys.WasPressedThisFrame(engine::DigitKey(number))) continue;
    numberPressed = true;
    // Say key 2 opens a chat's answers: Waiting stores 2, and later frames retry it without
    // opening again. Picked or None clears it, as does the 120th retry that still waits. A new
    // number key replaces the pending one and restarts the count.
    pendingAnswer_ = PickAnswer(number, true) == Answer::Waiting ? number : 0;
    pendingFrames_ = AnswerWaitFrames;
  }
  // An answer asked for while its answers were coming is picked once they are there.
  if (!numberPressed && pendingAnswer_ > 0 &&
      (PickAnswer(pendingAnswer_, false) != Answer::Waiting || --pendingFrames_ <= 0))
    pendingAnswer_ = 0;

  // Up gives 1, Down gives -1, and both together cancel out.
  const int scroll =
      (keys.WasPressedThisFrame(Key::Up) ? 1 : 0) - (keys.WasPressedThisFrame(Key::Down) ? 1 : 0);
  if (scroll != 0)
    if (engine::ScrollView* view = ScrollTarget()) view->Nudge(static_cast<float>(scroll) * 0.5f);
  PlaceRing();
}

void KeyboardPlay::RemapReferences(const engine::CloneMap& map) {
  // The copy has to point at the ring the map gives for it, or it would go on moving the
  // original's.
  focusRing = map.Remap(focusRing);
}

namespace {

// Four bars inside `ring`, `inset` from its edges; they never take a tap.
void AddBars(engine::Node& ring, const UiBuilder& ui, std::string_view colour, float inset,
             float thickness) {
  struct Bar {
    const char* name;
    engine::Vec2 anchorMin, anchorMax, size, position;
  };
  // The distance from the ring's edge to the centre line of a bar. For a thickness of 8, the dark
  // bars have inset 0 and centre 4; the light ones have inset 2, thickness 4 and centre 2 + 2 = 4,
  // so they run along the middle of the dark ones.
  const float middle = inset + thickness * 0.5f;
  const Bar bars[] = {
      {"Top", {0, 0}, {1, 0}, {-2 * inset, thickness}, {0, middle}},
      {"Bottom", {0, 1}, {1, 1}, {-2 * inset, thickness}, {0, -middle}},
      {"Left", {0, 0}, {0, 1}, {thickness, -2 * inset}, {middle, 0}},
      {"Right", {1, 0}, {1, 1}, {thickness, -2 * inset}, {-middle, 0}},
  };
  // Each bar is anchored along a whole side, so its size on that axis is relative to the ring: -2
  // * inset shortens it by the inset at both ends, and the bars stretch when PlaceRing resizes the
  // ring.
  for (const Bar& bar : bars) {
    engine::Node& node = ring.CreateChild(std::string(colour) + " " + bar.name);
    auto& transform = engine::EnsureRectTransform(node);
    transform.SetAnchors(bar.anchorMin, bar.anchorMax);
    transform.SetSizeDelta(bar.size);
    transform.SetAnchoredPosition(bar.position);
    // A bar that took hits could cover the centre of a neighbouring button and make it
    // unreachable.
    ui.Fill(node, colour).SetRaycastEnabled(false);
  }
}

}  // namespace

// Makes the component's node and the ring as separate children of the UI root, so hiding the ring
// does not stop Update. The ring's 100 by 100 rectangle is only a start: it stays hidden until
// PlaceRing fits it to a focused button.
KeyboardPlay& BuildKeyboardPlay(engine::Node& uiRoot, const UiBuilder& ui, const MainScene& built) {
  engine::Node& holder = uiRoot.CreateChild("Keyboard Play");
  auto& play = holder.AddComponent<KeyboardPlay>();
  play.scene = built;
  // A dark ring round a light one: seen on the light cards and on the dark screens alike.
  engine::Node& ring = ui.Placed(uiRoot, "Focus Ring", {0, 0, 100, 100});
  AddBars(ring, ui, "night", 0, KeyboardPlay::RingThickness);
  AddBars(ring, ui, "lamp", KeyboardPlay::RingThickness * 0.25f,
          KeyboardPlay::RingThickness * 0.5f);
  ring.SetActive(false);
  play.focusRing = &ring;
  return play;
}

}  // namespace game
