#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

// The analytics events the story sends. Until the analytics system takes them, each is recorded
// in SeamLog; this file is the one place that changes when it does.
namespace StoryAnalytics {
void SendEndingReachedEvent(const std::string& endingTag);
void SendChoiceMadeEvent(const std::string& choiceTagAndText);
void SendVariablesStateEvent(const std::string& eventSource);
void SendPublishPublicationButtonPressEvent(const std::string& publicationTag,
                                            const std::vector<std::pair<std::string, std::string>>& variables,
                                            const std::string& publicationType);
}  // namespace StoryAnalytics

}  // namespace game
