/*
 * Gives all callers the same StoryLinks, held in the process state.
 */
#include "game/core/story_links.hpp"

#include "game/core/process_state.hpp"

namespace game {

StoryLinks& StoryLinks::Installed() { return ProcessState::Current().Get<StoryLinks>(); }

}  // namespace game
