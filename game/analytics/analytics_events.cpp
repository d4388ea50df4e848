/*
 * Turns game moments into analytics events. The methods take the common parameters, append their
 * own through With, build a readable line from Head and the same values, and pass both to Send,
 * which logs the line and forwards the event once the service is ready. The "session_time"
 * parameter is measured at the call, while many debug lines show the time stored when the game
 * last went to the background, so the two can differ.
 */
#include <fmt/format.h>

#include "game/analytics/analytics_detail.hpp"
#include "game/analytics/analytics_system.hpp"
#include "game/analytics/variables_state_text.hpp"
#include "game/chapters/chapter_system.hpp"

namespace game {

namespace {

using analytics_detail::AnalyticsParameters;
using analytics_detail::CommonParameters;
using analytics_detail::Current;
using analytics_detail::CurrentSessionTime;
using analytics_detail::Head;
using analytics_detail::Send;

// The session time the debug lines show for events that report the stored value: the length of
// the session measured when the game last went to the background.
int StoredSessionTime() { return Current().sessionTimeInSeconds; }

// Takes the list by value and appends the extras, so the common parameters stay in front: four
// common ones and one extra give five. Names are not compared, so a repeated name would be added
// as a second entry.
AnalyticsParameters With(AnalyticsParameters parameters,
                         std::initializer_list<engine::AnalyticsParameter> extra) {
  parameters.insert(parameters.end(), extra.begin(), extra.end());
  return parameters;
}

// Spelled with a capital letter, unlike fmt's own "true" and "false"; the options event sends
// these words as text.
const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

// An event with only the common parameters whose debug line shows the stored session time.
void SendPlain(std::string_view eventName, std::string_view label) {
  // With 40 seconds gone in this session and 12 stored from the last one, the service receives 40
  // and the log line shows 12. Before the first move to the background the line shows 0.
  Send(eventName, CommonParameters(),
       Head(label) + fmt::format(" SessionTime:{};", StoredSessionTime()));
}

// The debug line shows the list object, not what it holds.
constexpr const char* ParameterListText = "List[AnalyticsParameter]";

}  // namespace

void AnalyticsSystem::SendMainMenuEntryEvent() {
  // The clock is read twice, once for the parameter and once for the line, so around a full second
  // the two may differ by one.
  Send("main_menu_entry", CommonParameters(),
       Head("MainMenuEntry") + fmt::format(" SessionTime:{};", CurrentSessionTime()));
}

void AnalyticsSystem::SendChaptersButtonPressEvent() {
  Send("chapters_button_click", CommonParameters(),
       Head("ChaptersButtonPress") + fmt::format(" SessionTime:{};", CurrentSessionTime()));
}

void AnalyticsSystem::SendContinueButtonPressEvent(const std::string& sourceClick) {
  // The source is given by the caller and goes unchanged into both the event and the line.
  Send("continue_button_click", With(CommonParameters(), {{"click_source", sourceClick}}),
       Head("ContinueButtonPress") +
           fmt::format(" SessionTime:{}; SourceClick:{};", CurrentSessionTime(), sourceClick));
}

void AnalyticsSystem::SendOptionsButtonPressEvent(const std::string& callSource) {
  Send("options_button_click", With(CommonParameters(), {{"source", callSource}}),
       Head("OptionsButtonClick") +
           fmt::format(" SessionTime:{}; Source:{};", CurrentSessionTime(), callSource));
}

void AnalyticsSystem::SendOptionsPanelClosedEvent(bool soundState, bool notificationsState) {
  const std::string sound = TrueOrFalse(soundState);
  const std::string notifications = TrueOrFalse(notificationsState);
  // One pair of strings serves both the parameters and the line, so the log shows exactly the
  // words that were sent.
  Send(OptionsPanelClosedEventName,
       With(CommonParameters(), {{"sound_state", sound}, {"notifications_state", notifications}}),
       Head("OptionsPanelClosed") +
           fmt::format(" SessionTime:{}; SoundState:{}; NotificationsState:{};",
                       StoredSessionTime(), sound, notifications));
}

void AnalyticsSystem::SendDisclaimerPanelCloseEvent(const std::string& disclaimerType,
                                                    std::int64_t wasOpenedTime,
                                                    const std::string& closeType) {
  // Despite its name, wasOpenedTime is sent as a number of openings, "was_opened_n_times", and not
  // as a time. The caller does the counting; nothing is added up here.
  Send(DisclaimerPanelCloseEventName,
       With(CommonParameters(), {{"disclaimer_type", disclaimerType},
                                 {"was_opened_n_times", wasOpenedTime},
                                 {"close_source", closeType}}),
       Head("DisclaimerPanelClose") +
           fmt::format(" SessionTime:{}; DisclaimerType{}; WasOpenedTime:{}; CloseType:{};",
                       StoredSessionTime(), disclaimerType, wasOpenedTime, closeType));
}

void AnalyticsSystem::SendBackToMainMenuEvent() { SendPlain("back_to_mm", "BackToMainMenu"); }

// AnalyticsSystem::InstallHooks hands this method to ChapterSystem as its new chapter report, so
// its signature has to fit that callback.
void AnalyticsSystem::SendNewChapterOpenEvent(int chapterIndex) {
  // Nothing counts chapter openings: the count is always 0.
  Send("new_chapter_open",
       With(CommonParameters(), {{"chapter_index", std::int64_t{chapterIndex}}}),
       Head("NewChapterOpen") +
           fmt::format(" SessionTime:{}; ChapterIndex:{}; ChapterOpenedNTimes:{};",
                       StoredSessionTime(), chapterIndex, 0));
}

void AnalyticsSystem::SendEndingReachedEvent(const std::string& endingTag) {
  // The 0 is a fixed number in the log line only; the event carries the ending's tag and no count.
  Send("ending_reached", With(CommonParameters(), {{"ending_tag", endingTag}}),
       Head("EndingReached") + fmt::format(" SessionTime:{}; EndingTag:{}; EndingReachedNTimes:{};",
                                           StoredSessionTime(), endingTag, 0));
}

// Fills in the story mode that ChapterSystem has at this moment, so call it before the mode
// changes if the choice belongs to the old one.
void AnalyticsSystem::SendChoiceMadeEvent(const std::string& choiceTagAndText) {
  SendChoiceMadeEvent(ChapterSystem::CurrentStoryMode(), choiceTagAndText);
}

// Takes the mode from the caller and does not ask ChapterSystem, which lets a caller report a
// choice for a mode that is no longer current.
void AnalyticsSystem::SendChoiceMadeEvent(StoryMode currentStoryMode,
                                          const std::string& choiceTagAndText) {
  const std::string mode(ToString(currentStoryMode));
  Send("choice_made",
       With(CommonParameters(),
            {{"current_story_mode", mode}, {"choice_tag_string", choiceTagAndText}}),
       Head("ChoiceMadeEvent") +
           fmt::format(" SessionTime:{}; CurrentStoryMode:{}; ChoiceTagAndString:{};",
                       StoredSessionTime(), mode, choiceTagAndText));
}

// The events sent through SendPlain have two names: the service gets the first and the log shows
// the second. A press sent as "log_b_press" is found in the log under "OpenLogPanelClick".
void AnalyticsSystem::SendLogButtonPressEvent() { SendPlain("log_b_press", "OpenLogPanelClick"); }
void AnalyticsSystem::SendLogOpenedEvent() { SendPlain("log_p_open", "LogPanelOpened"); }
void AnalyticsSystem::SendLogPanelCloseEvent() { SendPlain("log_p_close", "LogPanelClosed"); }
void AnalyticsSystem::SendOpenPhoneMenuEvent() { SendPlain("phone_open", "OpenPhonePanel"); }
void AnalyticsSystem::SendOpenMessengerPanelEvent() {
  SendPlain("messenger_open", "OpenMessengerPanel");
}
void AnalyticsSystem::SendOpenBlogPanelEvent() { SendPlain("blog_open", "OpenBlogPanel"); }

void AnalyticsSystem::SendOpenChatPreviewPanelEvent(const std::string& chatTag) {
  // The tag is an extra parameter, so this event cannot go through SendPlain, which sends the
  // common ones alone.
  Send("chat_open", With(CommonParameters(), {{"chat_tag", chatTag}}),
       Head("OpenChatPreviewPanel") +
           fmt::format(" SessionTime:{}; ChatTag:{};", StoredSessionTime(), chatTag));
}

void AnalyticsSystem::SendOpenPublicationPreviewPanelEvent(const std::string& publicationName) {
  Send("publication_open", With(CommonParameters(), {{"publication_name", publicationName}}),
       Head("OpenPublicationPreviewPanel") + fmt::format(" SessionTime:{}; PublicationName:{};",
                                                         StoredSessionTime(), publicationName));
}

void AnalyticsSystem::SendPublishPublicationButtonPressEvent(
    const std::string& publicationTag,
    const std::vector<std::pair<std::string, std::string>>& publicationVariablesData,
    const std::string& publicationType) {
  // The fixed part is six parameters: four common ones, the tag and the type. Three variables make
  // nine.
  AnalyticsParameters parameters =
      With(CommonParameters(),
           {{"publication_tag", publicationTag}, {"publication_type", publicationType}});
  // The variable names become parameter names as they are, so the set of parameters depends on the
  // publication. An empty list adds nothing and the event still goes out.
  for (const auto& [name, value] : publicationVariablesData) parameters.push_back({name, value});
  // The line holds a fixed text in place of the variables, so their values can be seen in the
  // event but not in the log.
  Send("publish_button", parameters,
       Head("PublishPublicationButtonPress") +
           fmt::format(" SessionTime:{}; PublicationTag:{}; PublicationVariablesData:{}; "
                       "PublicationType:{};",
                       StoredSessionTime(), publicationTag, ParameterListText, publicationType));
}

// Reads the chapter index and the variables from ChapterSystem at the moment of the call; the
// overload below works on what it is given.
void AnalyticsSystem::SendVariablesStateEvent(const std::string& eventSource) {
  SendVariablesStateEvent(ChapterSystem::CurrentChapterIndex(), ChapterSystem::StoryVariable(),
                          eventSource);
}

void AnalyticsSystem::SendVariablesStateEvent(int chapterIndex,
                                              const std::vector<StoryVariable>& variables,
                                              const std::string& eventSource) {
  // Six parameters come first, and the story variables follow in the order of their list; with no
  // variables the six are sent alone.
  AnalyticsParameters parameters =
      With(CommonParameters(),
           {{"chapter_index", std::int64_t{chapterIndex}}, {"event_source", eventSource}});
  for (const StoryVariable& variable : variables) {
    const std::string& value = variable.VariableValue();
    // An empty value is sent as the word "nothing", so the variable still appears in the event
    // with a readable value. The substitute is made for the parameter only: VariablesStateText
    // below gets the unchanged variables.
    parameters.push_back({variable.VariableName(), value.empty() ? std::string("nothing") : value});
  }
  Send("variables_state", parameters,
       Head("VariablesState") +
           fmt::format(" SessionTime:{}; ChapterIndex:{}; EventSource:{}; VariablesState:{};",
                       StoredSessionTime(), chapterIndex, eventSource,
                       VariablesStateText(variables)));
}

}  // namespace game
