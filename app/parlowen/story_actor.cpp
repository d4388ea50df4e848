#include "app/parlowen/story_actor.hpp"

#include "engine/sdl/frontend.hpp"
#include "engine/ui/rect_transform.hpp"

namespace parlowen {

StoryActor::StoryActor(const game::MainScene& scene, engine::sdl::Frontend& frontend,
                       AutoplayTracker& tracker, Ask ask)
    : player_(scene, frontend.GetEngine().Events()), tracker_(tracker), ask_(std::move(ask)) {}

void StoryActor::Act(engine::sdl::Frontend& frontend, ChoicePolicy& policy,
                     Transcript& transcript) {
  const double now = frontend.GetEngine().GetTime().GameTime();
  const auto pick = [&](game::StoryMode mode, const std::vector<std::string>& choices) {
    // The chat's and the blog's offers reach the transcript with the story's record; in
    // person the buttons are all there is.
    if (mode == game::StoryMode::InPerson) transcript.Choices(game::ToString(mode), choices);
    if (!ask_) return policy.Pick(choices.size());
    const std::optional<int> answer = ask_(choices.size());
    if (!answer) tracker_.OnQuit();
    // Time spent thinking is not time stuck.
    tracker_.OnProgress(now);
    return answer.value_or(-1);
  };
  const game::AutoplayPlayer::Step step = player_.Next(pick);
  waitShown_ = step.waitShown;
  if (step.waitShown) transcript.Countdown(step.countdown);
  // A countdown on the screen that moves is a wait, not a stuck game.
  if (step.waitMoved) tracker_.OnProgress(now);
  if (step.campaignOver) tracker_.OnEnding();
  if (step.chosen >= 0) transcript.Choose(step.chosen);
  if (step.tap) frontend.Tap(engine::NodeRect(*step.tap).Center());
}

}  // namespace parlowen
