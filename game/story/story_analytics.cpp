#include "game/story/story_analytics.hpp"

#include "game/story/seam_log.hpp"

namespace game::StoryAnalytics {

void SendEndingReachedEvent(const std::string& endingTag) {
  SeamLog::Record("Analytics.EndingReached(" + endingTag + ")");
}

void SendChoiceMadeEvent(const std::string& choiceTagAndText) {
  SeamLog::Record("Analytics.ChoiceMade(" + choiceTagAndText + ")");
}

void SendVariablesStateEvent(const std::string& eventSource) {
  SeamLog::Record("Analytics.VariablesState(" + eventSource + ")");
}

void SendPublishPublicationButtonPressEvent(const std::string& publicationTag,
                                            const std::vector<std::pair<std::string, std::string>>& variables,
                                            const std::string& publicationType) {
  std::string text = "Analytics.PublishPublication(" + publicationTag;
  for (const auto& [name, value] : variables) text += ", " + name + "=" + value;
  SeamLog::Record(text + ", " + publicationType + ")");
}

}  // namespace game::StoryAnalytics
