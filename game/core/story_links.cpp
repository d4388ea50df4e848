#include "game/core/story_links.hpp"

namespace game {

StoryLinks& StoryLinks::Installed() {
  static StoryLinks links;
  return links;
}

}  // namespace game
