#pragma once

#include <string>

#include "game/core/actions/action_kinds.hpp"
#include "game/core/types/comments_form.hpp"
#include "ink/story.hpp"

namespace game {

// Clear the text being written.
struct ClearBlogAction {
  using Kind = IEmptyAction;
};

// Publish the queued publication at once.
struct PublishQueuedPublicationNowAction {
  using Kind = IEmptyAction;
};

// Start the queued publication's countdown and the comments' queue again after a resume; what
// was left of each goes on from where it stopped.
struct CheckBlogQueuesAction {
  using Kind = IEmptyAction;
};

struct PlaceBlogTextContentAction {
  using Kind = IParameterizedAction;
  std::string TextContent = {};
};

struct DoPublicationChoiceAction {
  using Kind = IParameterizedAction;
  ink::Choice SelectedChoice = {};
};

struct SendPublicationPostAction {
  using Kind = IParameterizedAction;
  std::string PublicationTag = {};
  std::string PublicationType = {};
};

struct ShowAddedPublicationCommentAction {
  using Kind = IParameterizedAction;
  CommentsForm Comment = {};
};

}  // namespace game
