#include "app/parlowen/story_actor.hpp"

#include "engine/sdl/frontend.hpp"
#include "engine/ui/rect_transform.hpp"

namespace parlowen {

StoryActor::StoryActor(const game::MainScene& scene, engine::sdl::Frontend& frontend, AutoplayTracker& tracker)
    : player_(scene, frontend.GetEngine().Events()), tracker_(tracker) {}

void StoryActor::Act(engine::sdl::Frontend& frontend, ChoicePolicy& policy, Transcript& transcript) {
  const game::AutoplayPlayer::Step step = player_.Next([&policy](size_t count) { return policy.Pick(count); });
  waitShown_ = step.waitShown;
  // A countdown on the screen that moves is a wait, not a stuck game.
  if (step.waitMoved) tracker_.OnProgress(frontend.GetEngine().GetTime().GameTime());
  if (step.campaignOver) tracker_.OnEnding();
  if (step.chosen >= 0) {
    // The chat's and the blog's offers reach the transcript with the story's record.
    if (step.choiceMode == game::StoryMode::InPerson)
      transcript.Choices(game::ToString(game::StoryMode::InPerson), step.choices);
    transcript.Choose(step.chosen);
  }
  if (step.tap) frontend.Tap(engine::NodeRect(*step.tap).Center());
}

}  // namespace parlowen
