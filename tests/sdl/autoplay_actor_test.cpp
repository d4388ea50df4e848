// The automatic player on a small scene of answer buttons and an input area.
#ifdef PARLOWEN_HAS_GAME
#include "app/parlowen/game_autoplay_actor.hpp"

#include <gtest/gtest.h>

#include <sstream>

#include "app/parlowen/scene_builder.hpp"
#include "engine/scene/node.hpp"
#include "engine/sdl/frontend.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_area.hpp"
#include "engine/ui/label.hpp"
#include "game/chapters/chapter_system.hpp"
#include "game/ui/choice_button.hpp"

namespace parlowen {
namespace {

// Drives one actor by hand, an Act and then a Frame per turn, first with three answers over a
// full-size input area and then with the answers hidden. Picks come back through the choice
// callbacks and taps through the area's listener, while the transcript collects the events in
// memory.
TEST(GameAutoplayActor, PicksAnswersByPolicyAndOtherwiseTapsTheScene) {
  std::string error;
  auto frontend = engine::sdl::Frontend::Create({}, error);
  ASSERT_NE(frontend, nullptr) << error;
  engine::Node& root = CreateCanvasRoot(frontend->GetScene(), "Root");
  int taps = 0;
  // Added before the buttons and as large as the scene, so it lies under them and counts a tap
  // only where no answer takes it.
  auto& area = PlacedNode(root, "Input", {0, 0, 1080, 1920}).AddComponent<engine::InputArea>();
  area.onClick.AddListener([&taps](const engine::PointerEventData&) { ++taps; });

  std::vector<int> picked;
  std::vector<engine::Node*> answers;
  for (int i = 0; i < 3; ++i) {
    // Tops at 1200, 1350 and 1500 with a height of 120 leave gaps of 30, so no two answers
    // overlap.
    engine::Button& button = AddButton(root, "Answer" + std::to_string(i), {100, 1200.0f + 150.0f * i, 880, 120},
                                       "Ответ " + std::to_string(i), engine::Color::White());
    auto& choice = button.GetNode().AddComponent<game::ChoiceButton>();
    choice.choiceText = button.GetNode().GetComponentInChildren<engine::Label>();
    // The index is captured by value, so each callback still reports its own answer after the loop
    // ends.
    choice.LoadChoice({"Ответ " + std::to_string(i), game::ChoiceType::SimpleChoice}, [&picked, i] { picked.push_back(i); });
    answers.push_back(&button.GetNode());
  }
  game::ChapterSystem::SetCurrentStoryMode(game::StoryMode::InPerson);

  std::ostringstream out;
  Transcript transcript(out);
  auto policy = *ChoicePolicy::Parse("cycle");
  GameAutoplayActor actor;
  // Stops at the second pick; 100 frames is only the limit if picks never come.
  for (int frame = 0; frame < 100 && picked.size() < 2; ++frame) {
    actor.Act(*frontend, policy, transcript);
    frontend->Frame();
  }
  EXPECT_EQ(picked, (std::vector<int>{0, 1}));
  EXPECT_EQ(taps, 0);  // the answers were on top
  EXPECT_NE(out.str().find("{\"event\":\"choices\",\"mode\":\"InPerson\",\"options\":[\"Ответ 0\",\"Ответ 1\",\"Ответ 2\"]}"),
            std::string::npos);
  EXPECT_NE(out.str().find("{\"event\":\"choose\",\"index\":1}"), std::string::npos);

  // No answers up: the scene is tapped, with pauses between taps.
  for (engine::Node* answer : answers) answer->SetActive(false);
  for (int frame = 0; frame < 60; ++frame) {
    actor.Act(*frontend, policy, transcript);
    frontend->Frame();
  }
  EXPECT_GE(taps, 2);
  // Five taps in 60 frames is one per 12 on average; tapping every frame would fail here.
  EXPECT_LE(taps, 5);
  // The mode is set through the class, not an object of this test, so it would otherwise carry
  // over into later tests.
  game::ChapterSystem::SetCurrentStoryMode(game::StoryMode::None);
}

}  // namespace
}  // namespace parlowen
#endif
